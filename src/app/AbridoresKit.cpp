/*
 * Puts the kit price maintenance window on the main menu and fills the kit entries of
 * ServicosAtendimento. Both the menu and the order entry service open that window through
 * abreManutencaoPreco, which uses the global clock. Kit printing builds an ImpressaoKit for each
 * call and passes it a wait that keeps the event loop running.
 */
#include "AbridoresKit.h"

#include "TfrmBrisvel.h"
#include "orderentry/TfrmAtendimento.h"
#include "orderentry/TfrmManutencaoPrecoKit.h"
#include "platform/Clock.h"
#include "printing/EtiquetaKit.h"

#include <QEventLoop>
#include <QTimer>

namespace
{
void abreManutencaoPreco(TDMXAL& dm, int codLoja, QWidget* pai)
{
    TfrmManutencaoPrecoKit janela(dm, relogio(), codLoja, pai);
    janela.exec();
}
} // namespace

void registraKits(TfrmBrisvel& principal, TDMXAL& dm)
{
    principal.defineAbridor(JanelaMenu::ManutencaoPrecoKit, [&principal, &dm] {
        abreManutencaoPreco(dm, principal.CODLOJA, &principal);
    });
}

void preencheServicosKit(ServicosAtendimento& s, TDMXAL& dm, ImpressorasSistema& impressoras,
                         Interacao& interacao, QWidget* pai)
{
    // The store code is copied now, so both lambdas keep the value s had when it was filled, even
    // if s.codLoja changes later.
    const int codLoja = s.codLoja;
    s.manutencaoPrecoKit = [&dm, codLoja, pai] { abreManutencaoPreco(dm, codLoja, pai); };
    // dm, impressoras and interacao are held by reference and must outlive s. The kit model is
    // upper-cased before it reaches the printer.
    s.imprimeKit = [&dm, &impressoras, &interacao, codLoja](int documento, QChar tipo,
                                                            const ConfigAtendimento& c) {
        // The wait between copies keeps the windows painting and their timers running.
        auto espera = [](int ms) {
            // A nested event loop that the single-shot timer quits after ms milliseconds. A zero
            // wait returns on the next pass of the loop.
            QEventLoop laco;
            QTimer::singleShot(ms, &laco, &QEventLoop::quit);
            laco.exec();
        };
        ImpressaoKit(dm, impressoras, interacao, relogio(), espera)
            .ImprimeCopias(documento, tipo, codLoja,
                           {c.KitModelo.toUpper(), c.Qtde_Espaco_Imp, c.Intervalo_impressao});
    };
}
