/*
 * Adds four report windows to the main menu through one template. On each click, abre fills
 * ServicosRelatorio from the main window's store code and company name, which are read at that
 * moment. It then runs the window modally and frees it on return.
 */
#include "AbridoresRelatorios.h"

#include "TfrmBrisvel.h"
#include "reports/TFrmRelCancelamentos.h"
#include "reports/TFrmRelComandasAbertas.h"
#include "reports/TFrmRelProdutosVendidos.h"
#include "reports/TfrmRelProdutFunc.h"
#include "settings/Configuracao.h"
#include "ui/TfrmPesquisaFunc.h"

namespace
{
template <typename Janela> void abre(TfrmBrisvel& principal, TDMXAL& dm, TDMImpressao& impressao)
{
    ServicosRelatorio s;
    s.dm = &dm;
    s.codLoja = principal.CODLOJA;
    s.empresa = principal.RSOCIAL;
    s.impressao = &impressao;
    s.config = &ConfigGeral;
    // The employee search runs modally, and its iCodigo after closing is what the report receives.
    s.pesquisaFuncionario = [&dm, &principal] {
        TfrmPesquisaFunc pesquisa(dm, principal.CODLOJA, &principal);
        pesquisa.exec();
        return pesquisa.iCodigo;
    };
    Janela janela(s, &principal);
    janela.exec();
}
} // namespace

void registraRelatorios(TfrmBrisvel& principal, TDMXAL& dm, TDMImpressao& impressao)
{
    // The pointers are copied into each opener. The objects they point to must live as long as the
    // main window keeps its openers.
    auto* p = &principal;
    auto* d = &dm;
    auto* i = &impressao;
    principal.defineAbridor(JanelaMenu::RelComandasAbertas,
                            [=] { abre<TFrmRelComandasAbertas>(*p, *d, *i); });
    principal.defineAbridor(JanelaMenu::RelProdutosVendidos,
                            [=] { abre<TFrmRelProdutosVendidos>(*p, *d, *i); });
    principal.defineAbridor(JanelaMenu::RelCancelamentos,
                            [=] { abre<TFrmRelCancelamentos>(*p, *d, *i); });
    principal.defineAbridor(JanelaMenu::RelProdutFunc,
                            [=] { abre<TfrmRelProdutFunc>(*p, *d, *i); });
}
