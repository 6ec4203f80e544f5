/*
 * Connects main menu entries to registration windows and gives order entry its consumer button.
 * Each opener is a lambda stored through defineAbridor and runs on every click of its menu item.
 * Most openers build a dialog on the stack and run it modally, so it is destroyed as soon as exec
 * returns. The card blocking window is the exception: it lives as a child of the frame's window
 * area and is tracked through a shared guarded pointer. The lambdas hold references to dm,
 * interacao, impressoras and principal, so those objects must outlive the main window's openers.
 */
#include "AbridoresCadastro.h"

#include "TfrmBrisvel.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "printing/TfrmClassificaLista.h"
#include "printing/TfrmPortaImpressao.h"
#include "printing/TfrmVinculaImpressoraDptoSubDpto.h"
#include "registration/TfrmBloqueioCartela.h"
#include "registration/TfrmCadTerminal.h"
#include "registration/TfrmConsumidorComanda.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

void registraCadastros(TfrmBrisvel& principal, TDMXAL& dm, Interacao& interacao,
                       const ImpressorasSistema& impressoras)
{
    // The printer port window opens only after an employee whose record allows CHK_SANGRIAS
    // identifies; a cancelled or refused identification returns without opening anything.
    principal.defineAbridor(JanelaMenu::PortaImpressao, [&] {
        PedidoIdentificacao pedido;
        pedido.titulo = u(" Senha de Funcionário");
        pedido.campoPermissao = u("CHK_SANGRIAS");
        if (!interacao.identificaFuncionario(pedido).identificado)
            return;
        TfrmPortaImpressao janela(dm, impressoras.nomes(), &principal);
        janela.exec();
    });
    principal.defineAbridor(JanelaMenu::ClassificaLista, [&] {
        TfrmClassificaLista janela(dm, principal.CODLOJA, &principal);
        janela.exec();
    });
    principal.defineAbridor(JanelaMenu::VinculaImpressoraDptoSubDpto, [&] {
        TfrmVinculaImpressoraDptoSubDpto janela(dm, &principal);
        janela.exec();
    });
    principal.defineAbridor(JanelaMenu::CadTerminal, [&] {
        TfrmCadTerminal janela(dm, &principal);
        janela.exec();
    });
    // A child window of the frame; a second choice of the menu brings the open one forward.
    auto aberta = std::make_shared<QPointer<QMdiSubWindow>>();
    // The shared_ptr is captured by value, so the guarded pointer outlives this function and is
    // shared by every click. QPointer turns null once the sub-window is deleted, and the next
    // click then builds a new one.
    principal.defineAbridor(JanelaMenu::BloqueioCartela, [&principal, &dm, aberta] {
        if (*aberta) {
            principal.areaJanelas()->setActiveSubWindow(*aberta);
            return;
        }
        // No parent is given here because addSubWindow reparents the widget into the sub-window.
        auto* janela = new TfrmBloqueioCartela(dm, principal.CODLOJA);
        QMdiSubWindow* sub = principal.areaJanelas()->addSubWindow(janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Accepting or rejecting the dialog closes the sub-window. With WA_DeleteOnClose this
        // deletes the sub-window and its widget, which nulls the pointer kept in aberta.
        QObject::connect(janela, &QDialog::finished, sub, &QMdiSubWindow::close);
        *aberta = sub;
        sub->show();
    });
}

void defineVinculoConsumidor(ServicosAtendimento& servicos, TDMXAL& dm, TfrmBrisvel& principal)
{
    // atendimento may be null, and then only the modal window runs. Otherwise the order entry
    // window is moved so its centre lands on the main window's centre. For example, a main window
    // centred at (500,400) and a 200×100 window whose rect centre is (99,49) give a top-left of
    // (401,351).
    servicos.vinculaConsumidor = [&dm, &principal](QWidget* atendimento) {
        TfrmConsumidorComanda janela(dm, principal.CODLOJA, atendimento);
        janela.exec();
        if (atendimento)
            atendimento->move(principal.geometry().center() - atendimento->rect().center());
    };
}
