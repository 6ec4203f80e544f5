/*
 * Starts the program: one instance only, then the REST and database modules, demo comandas when a
 * demo store was just created, the printing module over the system printers, and finally the main
 * frame. Once FormCreate accepts, the order entry creator and the menu openers are registered.
 * They capture objects on main's stack that live through the whole event loop. The program ends
 * when the frame closes, or at once when FormCreate refuses.
 */
#include "AbridoresCadastro.h"
#include "AbridoresKit.h"
#include "AbridoresRelatorios.h"
#include "AbridoresRelatorios2.h"
#include "AbridoresWeb.h"
#include "ServicosOrcamento.h"
#include "TfrmBrisvel.h"
#include "data/LojaDemo.h"
#include "data/TDMXAL.h"
#include "desk/TfmImpBrisvel.h"
#include "identification/InteracaoComIdentificacao.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Balanca.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/ImpressorasSistema.h"
#include "platform/InstanciaUnica.h"
#include "printing/ImpressaoProducao.h"
#include "printing/TDMImpressao.h"
#include "reports/TfrmImprimeDav.h"
#include "registration/TfrmCadObservacao.h"
#include "registration/TfrmPesquisaObsCmd.h"
#include "settings/Configuracao.h"
#include "ui/CaixaMensagem.h"
#include "ui/TFrmPesquisaProd.h"
#include "ui/TraducaoQt.h"
#include "web/TRestPadrao.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before any window, so number and date formats use Brazilian Portuguese throughout.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    carregaTraducaoQt(app);

    // A second start only brings the running copy to the front.
    InstanciaUnica instancia;
    if (!instancia.primeira())
        return 0;

    TDMRest dmRest;
    // Set before FormCreate, whose version check returns at once when REST is null.
    ConfigGeral.REST = &dmRest;
    TDMXAL dmxal;
    defineDMXAL(&dmxal);
    const QString erro = dmxal.DataModuleCreate();
    // A failed database start is only reported; FormCreate then sees no connection and skips the
    // store steps.
    if (!erro.isEmpty())
        MensagemErro(erro);
    else if (dmxal.criouLojaDemo()) {
        try {
            // The demo comandas go in one transaction; a failure is reported and the start goes
            // on.
            dmxal.emTransacao([&] { LojaDemo::comandas(dmxal); });
        } catch (const Falha& f) {
            MensagemErro(f.mensagem());
        }
    }

    auto impressoras = criaImpressorasCups();
    TDMImpressao dmImpressao(*impressoras, ConfigGeral);
    defineDMImpressao(&dmImpressao);

    TfrmBrisvel principal;
    // False means an inactive terminal or an update asking to end: leave before the event loop.
    if (!principal.FormCreate(&dmxal))
        return 0;
    InteracaoComIdentificacao interacao(dmxal, ConfigGeral, 1, &principal);
    // Each call builds new services. codLoja and codTerm are copied when the window is created,
    // while the product search and DAV printing read principal.CODLOJA at each use.
    principal.defineCriadorAtendimento(
        [&](QChar tipo) -> QWidget* {
            ServicosAtendimento s;
            s.dm = &dmxal;
            s.interacao = &interacao;
            s.codLoja = principal.CODLOJA;
            s.codTerm = principal.COD_TERM;
            s.pesquisaProduto = [&]() {
                TFrmPesquisaProd pesquisa(dmxal, principal.CODLOJA, &principal);
                pesquisa.exec();
                return pesquisa.CodProd.toInt();
            };
            s.imprimeProducao = [&](int documento, QChar t, const ConfigAtendimento& c) {
                try {
                    ImpressaoProducao(dmxal, dmImpressao, c, relogio())
                        .ImprimeBrisvel(documento, QString(t));
                    // The answer tells the order window whether production printing succeeded; a
                    // failure has already been shown.
                    return true;
                } catch (const Falha& f) {
                    interacao.erro(f.mensagem());
                    return false;
                }
            };
            s.observacaoItem = [&] { return TfrmPesquisaObsCmd::escolhe(dmxal, &principal); };
            s.abreMesa = [&](QChar t, const QString& cartao, double taxa) {
                TfmImpBrisvel mesa({dmxal, interacao, principal.CODLOJA, taxa,
                                    ConfigGeral.PrefixoComanda, &dmImpressao, &ConfigGeral},
                                   QString(t), &principal);
                mesa.abreCartao(cartao);
                mesa.exec();
            };
            defineVinculoConsumidor(s, dmxal, principal);
            s.criaBalanca = [](const ConfigAtendimento& c) {
                // The configured port number becomes a COM name, for example 3 gives "COM3".
                return criaBalancaSerial(QStringLiteral("COM%1").arg(c.BalancaPorta),
                                         modeloBalanca(c.BalancaModelo));
            };
            servicosOrcamento(s, dmxal, dmImpressao, interacao);
            s.imprimeDav = [&dmxal, &principal](int numero, bool clienteCompleto) {
                TfrmImprimeDav::imprime(dmxal, principal.CODLOJA, numero, clienteCompleto,
                                        &principal);
            };
            preencheServicosKit(s, dmxal, *impressoras, interacao, &principal);
            try {
                // A failing constructor is reported and null is returned, so abreAtendimento keeps
                // no window.
                auto* janela = new TfrmAtendimento(tipo, s);
                janela->show();
                return janela;
            } catch (const Falha& f) {
                interacao.erro(f.mensagem());
                return nullptr;
            }
        },
        QStringLiteral("CDPK"));
    principal.defineAbridor(JanelaMenu::CadObservacao, [&] {
        TfrmCadObservacao janela(dmxal, &principal);
        janela.exec();
    });
    registraKits(principal, dmxal);
    registraWeb(principal);
    registraCadastros(principal, dmxal, interacao, *impressoras);
    registraRelatorios(principal, dmxal, dmImpressao);
    registraRelatorios2(principal, dmxal, dmImpressao);
    QObject::connect(&instancia, &InstanciaUnica::ativacaoPedida, &principal,
                     [&principal] { TrazParaFrente(principal); });
    // Closing the frame ends the event loop and main returns its result.
    QObject::connect(&principal, &TfrmBrisvel::fechada, &app, &QApplication::quit);
    principal.show();
    return app.exec();
}
