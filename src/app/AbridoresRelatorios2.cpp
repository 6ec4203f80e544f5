/*
 * Adds the second group of report windows to the main menu. A small factory helper builds the
 * shared services at click time and runs each report modally. The kit report also gets a kit
 * search, and the DAV printing window is built directly from dm and the store code.
 */
#include "AbridoresRelatorios2.h"

#include "TfrmBrisvel.h"
#include "reports/TFrmRelAnaliseProdutoMesa.h"
#include "reports/TFrmRelDocumentos.h"
#include "reports/TFrmRelKit.h"
#include "reports/TfrmImprimeDav.h"
#include "reports/TfrmRastreamentoComanda.h"
#include "reports/TfrmuRelTicketMedioMesa.h"
#include "settings/Configuracao.h"
#include "ui/TFrmPesqKits.h"

void registraRelatorios2(TfrmBrisvel& principal, TDMXAL& dm, TDMImpressao& impressao)
{
    // Read when the menu item is clicked: the store and company are known by then.
    auto servicos = [&principal, &dm, &impressao] {
        ServicosRelatorio s;
        s.dm = &dm;
        s.codLoja = principal.CODLOJA;
        s.empresa = principal.RSOCIAL;
        s.impressao = &impressao;
        s.config = &ConfigGeral;
        return s;
    };
    // Report windows are modal, one at a time, and freed when closed.
    auto abre = [&principal, servicos](JanelaMenu qual, auto criar) {
        principal.defineAbridor(qual, [&principal, servicos, criar] {
            auto janela = criar(servicos(), &principal);
            janela->exec();
        });
    };
    abre(JanelaMenu::RelTicketMedioMesa, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TfrmuRelTicketMedioMesa>(s, p);
    });
    abre(JanelaMenu::RelAnaliseProdutoMesa, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TFrmRelAnaliseProdutoMesa>(s, p);
    });
    abre(JanelaMenu::RelOrcamento, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TFrmRelOrcamento>(s, p);
    });
    abre(JanelaMenu::RelCondominio, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TFrmRelCondominio>(s, p);
    });
    abre(JanelaMenu::RelTerminais, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TFrmRelTerminais>(s, p);
    });
    abre(JanelaMenu::RastreamentoComanda, [](const ServicosRelatorio& s, QWidget* p) {
        return std::make_unique<TfrmRastreamentoComanda>(s, p);
    });
    // The kit report gets a search callback that runs the kit search modally and returns the kit
    // code chosen there.
    abre(JanelaMenu::RelKit, [&dm, &principal](const ServicosRelatorio& s, QWidget* p) {
        auto pesquisa = [&dm, &principal] {
            TFrmPesqKits janela(dm, principal.CODLOJA, &principal);
            janela.exec();
            return janela.iCodigo;
        };
        return std::make_unique<TFrmRelKit>(s, pesquisa, p);
    });
    // This window does not use ServicosRelatorio. It takes dm, the store code and
    // ClienteCompletoAtendimento directly.
    principal.defineAbridor(JanelaMenu::ImprimeDav, [&principal, &dm] {
        TfrmImprimeDav janela(dm, principal.CODLOJA, ClienteCompletoAtendimento, &principal);
        janela.exec();
    });
}
