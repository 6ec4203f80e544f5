/*
 * Drives the desk window TfmImpBrisvel with keys and mouse clicks against a test database that the
 * Ambiente fixture seeds. Each slot builds its own Ambiente, or its own database and window, and
 * loads a card through the card field or abreCartao. It then checks what the window shows (grid
 * rows, the total and service labels, the current tab, focus) and what is left in CMD_ITEM and
 * CMD_NOTA. Confirmations and employee identifications are queued on InteracaoRoteirizada before
 * the action that takes them, and the messages it records are compared afterwards. A few slots use
 * the real password dialog, the print module or the order-entry window in place of the scripted
 * parts.
 */
#include "desk/TfmImpBrisvel.h"
#include "identification/InteracaoComIdentificacao.h"
#include "identification/TFrmSenhaFun.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Utilidades.h"
#include "printing/ImpressorasGravadas.h"
#include "printing/TDMImpressao.h"
#include "registration/DialogoModal.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace
{
// Every header and item in this file is written with this fixed timestamp, so the rows do not
// depend on the clock when the test runs.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(20, 0));

} // namespace

// QtTest runs each private slot below as one test case, and a slot ending in _data supplies the
// rows for the slot of the same name.
class TstFrmImpBrisvel : public QObject
{
    Q_OBJECT

    // Card 5 with two items, card 6 with one, the group 21-22.
    struct Ambiente {
        // The folder is declared before dm because members are built in declaration order and
        // abreBancoTeste opens the database in it; they are destroyed in reverse order, so the
        // window goes before the interaction object and the database it refers to.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        // The window keeps a reference to this object for confirmations (respostas),
        // identifications and the messages, questions, warnings and errors it reports, so the
        // object has to outlive janela.
        InteracaoRoteirizada interacao;
        // Built only at the end of the constructor, after every row exists, so the window's first
        // reads see the seeded data.
        std::unique_ptr<TfmImpBrisvel> janela;
        // c5 is card 5's document; g21 is card 21's document, whose number also serves as the
        // group code of 21 and 22.
        int c5 = 0, g21 = 0;
        // AUTONUM of card 5's two items, used to ask the database which card each item is on after
        // an action.
        qint64 chope5 = 0, lata5 = 0;

        // tipo is handed to the window as its document type (see formaPorTipo); ini becomes the
        // content of Atendimento.ini.
        explicit Ambiente(const char* tipo = "C", const QByteArray& ini = "[ATENDIMENTO]\n")
        {
            pasta.escreve(u("Atendimento.ini"), ini);
            // Both tables are emptied, so the grid and the totals see only the rows written below.
            dm->ExecutaSQL(u("DELETE FROM CMD_ITEM"));
            dm->ExecutaSQL(u("DELETE FROM CMD_NOTA"));
            c5 = novaNota(*dm, 5, kAgora);
            // Card 5: 2 × 11,90 + 1 × 7,00 = 30,80 total and 2,38 + 0,70 = 3,08 service, the
            // values cartaoEAbasPeloTeclado reads on lbTotal and lbServico.
            chope5 = novoItem(*dm, c5, 5, kAgora, {24, 2, 11.9, 2.38});
            lata5 = novoItem(*dm, c5, 5, kAgora, {30, 1, 7, 0.7});
            const int c6 = novaNota(*dm, 6, kAgora);
            // Card 6's only item has no service, so servicoPeloBotao starts from R$0,00.
            novoItem(*dm, c6, 6, kAgora, {30, 1, 7, 0});
            g21 = novaNota(*dm, 21, kAgora);
            novoItem(*dm, g21, 21, kAgora, {24, 1, 11.9, 0});
            const int g22 = novaNota(*dm, 22, kAgora);
            novoItem(*dm, g22, 22, kAgora, {24, 1, 11.9, 0});
            // Both headers get COD_VINCULO = g21, which makes 21 and 22 one group; loading either
            // card shows the items of both.
            dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_VINCULO = :g WHERE DOCUMENTO IN (:a, :b)"),
                           {{u("g"), g21}, {u("a"), g21}, {u("b"), g22}});
            // The fourth Contexto field is the service rate (f7DoAtendimento passes its configured
            // rate there); 10 here is why a 7,00 item gets 0,70 in servicoPeloBotao.
            janela = std::make_unique<TfmImpBrisvel>(
                TfmImpBrisvel::Contexto{*dm, interacao, 1, 10, QString()}, u(tipo));
            janela->show();
            janela->activateWindow();
            // The focus checks in every slot need an active window; if this wait fails, QVERIFY
            // returns from the constructor and marks the test as failed.
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        // Finds a child widget of the window by objectName, so the tests address widgets by their
        // designer names.
        template <typename T> T* w(const char* nome) { return achar<T>(janela.get(), nome); }
        QTableWidget* grade() { return w<QTableWidget>("DBGrid1"); }
        QTabWidget* abas() { return w<QTabWidget>("PageComanda"); }
        QString abaAtual() { return abas()->currentWidget()->objectName(); }
        // The comanda number an item is on now.
        QVariant valor(const char* sql, const Parametros& p = {})
        {
            QSqlQuery q;
            dm->ExecutaSQL(u(sql), q, p);
            // Returns the first column of the first row, or a null QVariant when the query returns
            // nothing; callers test isNull to see that a column was never set.
            return q.next() ? q.value(0) : QVariant();
        }
        int numeroDo(qint64 autonum)
        {
            return valor("SELECT NUM_COMANDA FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), autonum}})
                .toInt();
        }
        QString rotulo(const char* nome) { return w<QLabel>(nome)->text(); }
        // Types into the card field like a cashier: waits for the field to take focus, types the
        // number, then Enter loads it.
        void carrega(const QString& texto)
        {
            QLineEdit* e = janela->edCart;
            QTRY_VERIFY(e->hasFocus());
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        }
    };

private slots:
    void cartaoEAbasPeloTeclado()
    {
        Ambiente a;
        a.carrega(u("005"));
        // "005" is shown as 5: the leading zeros are dropped when the card loads.
        QCOMPARE(a.janela->edCart->text(), u("5"));
        QCOMPARE(a.grade()->rowCount(), 2);
        // Column 2 of the grid holds the product description; row 0 is chope5, the first item
        // written.
        QCOMPARE(a.grade()->item(0, 2)->text(), u("CHOPE PILSEN 300ML"));
        QCOMPARE(a.w<QLabel>("lbTotal")->text(), u("R$30,80"));
        QCOMPARE(a.w<QLabel>("lbServico")->text(), u("R$3,08"));
        // Card 5 is not in a group, so the group label stays hidden.
        QVERIFY(!a.w<QLabel>("lbGrupo1")->isVisible());
        // Once a card has loaded, focus moves from the card field to the grid.
        QTRY_VERIFY(a.grade()->hasFocus());
        // Without the printer module the bill button stays off.
        QVERIFY(!a.w<QPushButton>("btConfere")->isEnabled());

        // F5 opens the item transfer tab and F6 the item cancel tab, both for the grid's current
        // row.
        QTest::keyClick(a.grade(), Qt::Key_F5);
        QCOMPARE(a.abaAtual(), u("TabTransfere"));
        QTest::keyClick(a.grade(), Qt::Key_F6);
        QCOMPARE(a.abaAtual(), u("TabCancela"));
        // Back on the comanda tab the others are locked again.
        QTest::keyClick(a.grade(), Qt::Key_Escape);
        QCOMPARE(a.abaAtual(), u("TabComanda"));
        // Tab 1 is disabled again, so the transfer and cancel tabs are reachable only through
        // their keys while a card is shown.
        QVERIFY(!a.abas()->isTabEnabled(1));
        QTRY_VERIFY(a.janela->edCart->hasFocus());
        // F7 works from the card field too and puts focus in the destination of the transfer of
        // every item; Escape there returns to the card field.
        QTest::keyClick(a.janela->edCart, Qt::Key_F7);
        QCOMPARE(a.abaAtual(), u("TabTransfereTudo"));
        QTRY_VERIFY(a.w<QLineEdit>("edDestinoTudo")->hasFocus());
        QTest::keyClick(a.w<QLineEdit>("edDestinoTudo"), Qt::Key_Escape);
        QTRY_VERIFY(a.janela->edCart->hasFocus());
        // Enter on the grid leads to the service button.
        a.grade()->setFocus();
        QTest::keyClick(a.grade(), Qt::Key_Return);
        // The first row of formaPorTipo shows the service button in this configuration; when it is
        // hidden, Enter leads to btAgrupar instead.
        QVERIFY(a.w<QPushButton>("btAddServico")->hasFocus());
        a.janela->edCart->setFocus();
        QTest::keyClick(a.janela->edCart, Qt::Key_Escape);
        QVERIFY(!a.janela->isVisible());
        // Escape in the card field closes the whole window with a rejected result.
        QCOMPARE(a.janela->result(), int(QDialog::Rejected));
    }

    void transfereComEnterNoDestino()
    {
        Ambiente a;
        a.carrega(u("5"));
        QTRY_VERIFY(a.grade()->hasFocus());
        QTest::keyClick(a.grade(), Qt::Key_F5);
        auto* destino = a.w<QLineEdit>("edDestino");
        destino->setFocus();
        QTest::keyClicks(destino, u("30"));
        // Enter in the destination field does not transfer: it only moves focus to the transfer
        // button, and Space on the button does the transfer.
        QTest::keyClick(destino, Qt::Key_Return);
        auto* bt = a.w<QPushButton>("btTransfere");
        QVERIFY(bt->hasFocus());
        // The transfer asks for an employee identification; {true, 3} is queued before the key
        // press, and with nothing queued no item moves (the "funcionário desistiu" row below).
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::keyClick(bt, Qt::Key_Space);
        QCOMPARE(a.interacao.mensagens, QStringList{u("Item transferido com sucesso!")});
        // chope5 was the current row and moved to 30, so only lata5 is left on card 5.
        QCOMPARE(a.grade()->rowCount(), 1);
        QCOMPARE(a.abaAtual(), u("TabComanda"));
        // After a successful transfer the window returns to the comanda tab and enables the cancel
        // tab.
        QVERIFY(a.abas()->isTabEnabled(a.abas()->indexOf(a.w<QWidget>("TabCancela"))));
    }

    // A refused or failed transfer redraws the grid; the retry acts on the item the cashier
    // chose, or on nothing when that item is gone, never on the first row.
    void transferenciaRefeitaNoItemEscolhido_data()
    {
        QTest::addColumn<bool>("identifica");
        QTest::addColumn<QString>("destino");
        // The other connection's statement takes lata5's AUTONUM as :a.
        QTest::addColumn<QString>("outro"); // what another terminal does before the click
        QTest::addColumn<QString>("aviso"); // what the retry says; empty: it moves the item
        QTest::newRow("funcionário desistiu") << false << u("30") << QString() << QString();
        // Destination 5 is the card already shown, so this attempt is refused.
        QTest::newRow("destino recusado") << true << u("5") << QString() << QString();
        QTest::newRow("item cancelado no caixa")
            << true << u("30") << u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE AUTONUM = :a")
            << u("Este item está cancelado é não pode ser transferido!");
        QTest::newRow("item levado por outro terminal")
            << true << u("30") << u("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE AUTONUM = :a")
            << GestaoComandas::mensagemItemSumiu();
    }
    void transferenciaRefeitaNoItemEscolhido()
    {
        QFETCH(bool, identifica);
        QFETCH(QString, destino);
        QFETCH(QString, outro);
        QFETCH(QString, aviso);
        Ambiente a;
        a.carrega(u("5"));
        QTRY_VERIFY(a.grade()->hasFocus());
        // Down makes lata5 (row 1) the chosen item, so the retry can be told apart from an action
        // on row 0, chope5.
        QTest::keyClick(a.grade(), Qt::Key_Down);
        QCOMPARE(a.grade()->currentRow(), 1);
        QTest::keyClick(a.grade(), Qt::Key_F5);
        // The transfer tab's label shows the chosen item, and it starts with the 30 written as
        // lata5's first field.
        QVERIFY(a.rotulo("lbItemTransfere").startsWith(u("30  ")));
        auto* edDestino = a.w<QLineEdit>("edDestino");
        QTest::keyClicks(edDestino, destino);
        if (!outro.isEmpty())
            abreBancoTeste(a.pasta)->ExecutaSQL(outro, {{u("a"), a.lata5}});
        if (identifica)
            a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        auto* bt = a.w<QPushButton>("btTransfere");
        QTest::mouseClick(bt, Qt::LeftButton);
        // Whatever made the first click fail, chope5 never moves and the window stays on the
        // transfer tab for another try.
        QCOMPARE(a.numeroDo(a.chope5), 5);
        QCOMPARE(a.abaAtual(), u("TabTransfere"));

        a.interacao.mensagens.clear();
        edDestino->setText(u("30"));
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        // The retry has a valid destination and an identification, so only the state of lata5
        // decides what happens.
        QTest::mouseClick(bt, Qt::LeftButton);
        // chope5 stays on 5 in every row, so the retry after the redraw did not fall back to row
        // 0.
        QCOMPARE(a.numeroDo(a.chope5), 5);
        if (aviso.isEmpty()) {
            QCOMPARE(a.interacao.mensagens, QStringList{u("Item transferido com sucesso!")});
            QCOMPARE(a.numeroDo(a.lata5), 30);
        } else {
            QCOMPARE(a.interacao.mensagens, QStringList{aviso});
            // When lata5 was cancelled or settled elsewhere, the retry reports it and moves
            // nothing.
            QCOMPARE(a.numeroDo(a.lata5), 5);
        }
    }

    // A cancel the employee did not allow stays on its tab and its item.
    void cancelamentoRecusadoFicaNoItem()
    {
        Ambiente a;
        a.carrega(u("5"));
        QTRY_VERIFY(a.grade()->hasFocus());
        QTest::keyClick(a.grade(), Qt::Key_Down);
        QTest::keyClick(a.grade(), Qt::Key_F6);
        auto* bt = a.w<QPushButton>("btCancela");
        // Nothing is queued, so the identification fails; the window reports it and keeps the
        // cancel tab and row 1.
        QTest::mouseClick(bt, Qt::LeftButton);
        QCOMPARE(a.interacao.mensagens, QStringList{u("O Item não foi cancelado!")});
        QCOMPARE(a.abaAtual(), u("TabCancela"));
        QCOMPARE(a.grade()->currentRow(), 1);
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::mouseClick(bt, Qt::LeftButton);
        // With an identification queued, the same click cancels lata5, the row still chosen.
        QCOMPARE(a.interacao.mensagens.last(), u("Item cancelado com sucesso!"));
        QCOMPARE(
            a.valor("SELECT CHK_CANCELADO FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), a.lata5}})
                .toString(),
            u("T"));
        // chope5's CHK_CANCELADO is still null, so the cancel touched only the chosen row.
        QVERIFY(
            a.valor("SELECT CHK_CANCELADO FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), a.chope5}})
                .isNull());
    }

    // A number typed without Enter is not what the desk shows: F7 moves the shown comanda.
    void transfereTudoDaComandaMostrada()
    {
        Ambiente a;
        a.carrega(u("5"));
        QTRY_VERIFY(a.grade()->hasFocus());
        a.janela->edCart->setFocus();
        a.janela->edCart->selectAll();
        // The 6 is typed over the selected text without Enter, so the desk still shows card 5.
        QTest::keyClicks(a.janela->edCart, u("6"));
        QTest::keyClick(a.janela->edCart, Qt::Key_F7);
        QCOMPARE(a.abaAtual(), u("TabTransfereTudo"));
        // The tab names the card being moved as the one shown (5), not the text in the field.
        QCOMPARE(a.rotulo("lbAtualTudo"), u("Atual: 5"));
        QTest::keyClicks(a.w<QLineEdit>("edDestinoTudo"), u("40"));
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::mouseClick(a.w<QPushButton>("btTransfereTudo"), Qt::LeftButton);
        QCOMPARE(a.interacao.mensagens, QStringList{u("Itens transferidos com sucesso!")});
        QCOMPARE(a.numeroDo(a.chope5), 40);
        QCOMPARE(a.numeroDo(a.lata5), 40);
        // Card 6 keeps its own single item; only card 5's two items went to 40.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 6").toInt(), 1);
        // The card field shows 5 again, the card that is on screen.
        QCOMPARE(a.janela->edCart->text(), u("5"));
    }

    // Cancelling the typed member of a group leaves the rest of the group on the desk, and
    // "Transfere tudo" then moves every member left.
    void grupoFicaNaMesa()
    {
        Ambiente a;
        // Typing 21 loads the whole group: one row for 21's item and one for 22's.
        a.carrega(u("21"));
        QTRY_VERIFY(a.grade()->hasFocus());
        QCOMPARE(a.grade()->rowCount(), 2);
        QCOMPARE(a.grade()->item(0, 0)->text(), u("21"));
        // F8 cancels the typed member's document and asks first for a confirmation, then for an
        // identification; both are queued here.
        a.interacao.respostas << true;
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::keyClick(a.grade(), Qt::Key_F8);
        QCOMPARE(a.interacao.mensagens.last(), u("Comanda cancelada com sucesso!"));
        // With 21 closed, the desk switches to 22 and keeps showing the group.
        QCOMPARE(a.janela->edCart->text(), u("22"));
        QCOMPARE(a.grade()->rowCount(), 1);
        QCOMPARE(a.grade()->item(0, 0)->text(), u("22"));
        QVERIFY(a.w<QLabel>("lbGrupo1")->isVisible());
        // R$11,90 is 22's single item of 1 × 11,90, the only one left in the group.
        QCOMPARE(a.rotulo("lbTotal"), u("R$11,90"));
    }

    void f8CancelaODocumento()
    {
        Ambiente a;
        // F8 with no card loaded only reports that no comanda was given; it asks nothing.
        QTest::keyClick(a.janela->edCart, Qt::Key_F8);
        QCOMPARE(a.interacao.mensagens, QStringList{u("Nenhuma comanda foi informada.")});
        a.carrega(u("5"));
        a.interacao.respostas << true;
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::keyClick(a.grade(), Qt::Key_F8);
        // The confirmation question uses \r as its line break.
        QCOMPARE(a.interacao.perguntas, QStringList{u("Atenção!\rConfirma o cancelamento ?")});
        QCOMPARE(a.interacao.mensagens.last(), u("Comanda cancelada com sucesso!"));
        QCOMPARE(a.grade()->rowCount(), 0);
        // The grid is empty but lbTotal still shows card 5's earlier 30,80; the cancel does not
        // clear that label.
        QCOMPARE(a.w<QLabel>("lbTotal")->text(), u("R$30,80"));
    }

    // The checkout settled the comanda meanwhile: nothing is cancelled, the desk shows it gone.
    void f8EmComandaBaixadaNoCaixa()
    {
        Ambiente a;
        a.carrega(u("5"));
        // A second connection settles card 5's header after the window has read it, as the
        // checkout would.
        auto caixa = abreBancoTeste(a.pasta);
        caixa->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                          {{u("d"), a.c5}});
        a.interacao.respostas << true;
        a.interacao.identificacoes << ResultadoIdentificacao{true, 3};
        QTest::keyClick(a.grade(), Qt::Key_F8);
        // The window detects the change, shows a warning instead of a success message, and empties
        // the grid.
        QCOMPARE(a.interacao.atencoes, QStringList{GestaoComandas::mensagemAlterada()});
        QVERIFY(a.interacao.mensagens.isEmpty());
        QCOMPARE(a.grade()->rowCount(), 0);
        QSqlQuery q;
        a.dm->ExecutaSQL(u("SELECT CHK_CANCELADO FROM CMD_NOTA WHERE DOCUMENTO = :d"), q,
                         {{u("d"), a.c5}});
        QVERIFY(q.next());
        // CHK_CANCELADO of the header is still null, so the settled document was not cancelled on
        // top.
        QVERIFY(q.value(0).isNull());
    }

    void grupoEPainelDeAgrupar()
    {
        Ambiente a;
        a.carrega(u("22"));
        QVERIFY(a.w<QLabel>("lbGrupo1")->isVisible());
        QCOMPARE(a.w<QLabel>("lbGrupo1")->text(), u("Grupo de 2 comandas"));
        // The members are listed in number order, each followed by " | ".
        QCOMPARE(a.w<QLabel>("lbGrupo2")->text(), u("21 | 22 | "));
        QCOMPARE(a.grade()->rowCount(), 2);

        // btAgrupar opens the grouping panel inside the window, with focus on the number field.
        QTest::mouseClick(a.w<QPushButton>("btAgrupar"), Qt::LeftButton);
        auto* painel = a.w<QWidget>("pnAgrupar");
        QVERIFY(painel->isVisible());
        auto* numero = a.w<QLineEdit>("edAddComandaAgrupar");
        QTRY_VERIFY(numero->hasFocus());
        // cxGrid1 lists the free comandas (5 and 6) and cxGrid2 the existing groups (only 21-22).
        QCOMPARE(a.w<QTableWidget>("cxGrid1")->rowCount(), 2);
        QCOMPARE(a.w<QTableWidget>("cxGrid2")->rowCount(), 1);
        QTest::keyClicks(numero, u("6"));
        QTest::keyClick(numero, Qt::Key_Return);
        // Adding a free number with Enter starts a new group, so cxGrid2 now has two rows.
        QCOMPARE(a.w<QTableWidget>("cxGrid2")->rowCount(), 2);
        QCOMPARE(a.w<QPlainTextEdit>("Memo1")->toPlainText(), u("6, "));
        QTest::keyClicks(numero, u("5"));
        QTest::keyClick(numero, Qt::Key_Return);
        // 5 joins the same group and the memo lists its members in number order.
        QCOMPARE(a.w<QPlainTextEdit>("Memo1")->toPlainText(), u("5, 6, "));
        QTest::keyClicks(numero, u("77"));
        QTest::keyClick(numero, Qt::Key_Return);
        // An unknown number only reports that it was not found; the memo does not change.
        QCOMPARE(a.interacao.mensagens.last(), u("Comanda não encontrada."));
        // F1 starts a new group, F2 dissolves the chosen one.
        QTest::keyClick(numero, Qt::Key_F1);
        // F1 clears the memo to start another group.
        QCOMPARE(a.w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
        a.w<QTableWidget>("cxGrid2")->setCurrentCell(0, 0);
        // Choosing row 0 of cxGrid2 shows that group's members again: the new 5-6 group is listed
        // first.
        QCOMPARE(a.w<QPlainTextEdit>("Memo1")->toPlainText(), u("5, 6, "));
        a.interacao.respostas << true;
        // F2 dissolves the chosen group after a confirmation, which is queued just before.
        QTest::keyClick(numero, Qt::Key_F2);
        QCOMPARE(a.w<QTableWidget>("cxGrid2")->rowCount(), 1);
        // Escape closes only the panel; the window stays open.
        QTest::keyClick(numero, Qt::Key_Escape);
        QVERIFY(!painel->isVisible());
        QVERIFY(a.janela->isVisible());
    }

    void servicoPeloBotao()
    {
        Ambiente a;
        a.carrega(u("6"));
        QCOMPARE(a.w<QLabel>("lbServico")->text(), u("R$0,00"));
        a.interacao.respostas << true;
        QTest::mouseClick(a.w<QPushButton>("btAddServico"), Qt::LeftButton);
        // Service at the window's rate of 10 on the 7,00 item: 0,70.
        QCOMPARE(a.w<QLabel>("lbServico")->text(), u("R$0,70"));
        QTest::mouseClick(a.w<QPushButton>("btRemServico"), Qt::LeftButton);
        // Removing sets the service label back to R$0,00.
        QCOMPARE(a.w<QLabel>("lbServico")->text(), u("R$0,00"));
    }

    void formaPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("abas");
        QTest::addColumn<bool>("servico");
        QTest::addColumn<bool>("agrupar");
        QTest::newRow("comanda") << u("C") << QByteArray("[ATENDIMENTO]\n") << u("Comanda:")
                                 << u("Gestão de Comandas") << 4 << true << true;
        // The value sIm, in mixed case, is enough to hide the service button while keeping
        // btAgrupar.
        QTest::newRow("sem botão de serviço")
            << u("C") << QByteArray("[ATENDIMENTO]\nNaoMostrarBotaoServico=sIm\n") << u("Comanda:")
            << u("Gestão de Comandas") << 4 << false << true;
        // Quote, kit and pre-sale documents are given no ini at all, and the form then has two
        // tabs instead of four.
        QTest::newRow("orçamento") << u("D") << QByteArray() << u("Orçamento")
                                   << u("Gestão de Comandas") << 2 << false << false;
        QTest::newRow("kit") << u("K") << QByteArray() << u("Kit ") << u("Controle de Kit") << 2
                             << false << false;
        QTest::newRow("pré-venda") << u("P") << QByteArray() << u("Pre Venda")
                                   << u("Gestão de Comandas") << 2 << true << true;
    }
    void formaPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QByteArray, ini);
        QFETCH(QString, legenda);
        QFETCH(QString, titulo);
        QFETCH(int, abas);
        QFETCH(bool, servico);
        QFETCH(bool, agrupar);
        // qPrintable's pointer stays valid until the end of this full expression, which includes
        // the whole Ambiente constructor.
        Ambiente a(qPrintable(tipo), ini);
        QCOMPARE(a.w<QLabel>("Label7")->text(), legenda);
        QCOMPARE(a.janela->windowTitle(), titulo);
        QCOMPARE(a.abas()->count(), abas);
        QCOMPARE(a.w<QPushButton>("btAddServico")->isVisibleTo(a.janela.get()), servico);
        QCOMPARE(a.w<QPushButton>("btAgrupar")->isVisibleTo(a.janela.get()), agrupar);
        if (tipo == u("K"))
            QCOMPARE(a.abas()->tabText(0), u("Kit"));
        // When the service button is hidden, Enter on the grid goes on to btAgrupar instead.
        if (!servico && agrupar) {
            a.carrega(u("5"));
            QTRY_VERIFY(a.grade()->hasFocus());
            QTest::keyClick(a.grade(), Qt::Key_Return);
            QVERIFY(a.w<QPushButton>("btAgrupar")->hasFocus());
        }
    }

    // The real employee dialog: 4 may cancel an item, the box tells the result.
    void cancelaComDialogoDeSenha()
    {
        PastaTeste pasta;
        pasta.escreve(u("Atendimento.ini"), "[ATENDIMENTO]\n");
        auto dm = abreBancoTeste(pasta);
        // The first item is written with novoItem's defaults; lata is the second and has service
        // 0,70.
        const int doc = novaNota(*dm, 5, kAgora);
        novoItem(*dm, doc, 5, kAgora);
        const qint64 lata = novoItem(*dm, doc, 5, kAgora, {30, 1, 7, 0.7});
        TConfigGeral config;
        // InteracaoComIdentificacao opens the real TFrmSenhaFun and message boxes instead of
        // returning queued answers.
        InteracaoComIdentificacao interacao(*dm, config, 1);
        TfmImpBrisvel janela({*dm, interacao, 1, 10, QString()}, u("C"));
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.abreCartao(u("5"));
        auto* grade = achar<QTableWidget>(&janela, "DBGrid1");
        grade->setFocus();
        // Row 1 is lata, the item the slot expects to be cancelled.
        grade->setCurrentCell(1, 0);
        QTest::keyClick(grade, Qt::Key_F6);
        CaixaMensagem::reset();
        // The message box that reports the cancel is answered with Ok in advance, so it does not
        // block the test.
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QString titulo;
        // quandoModal registers a callback that runs when the password dialog opens modally; it
        // types employee 4's code and password, each followed by Enter.
        quandoModal<TFrmSenhaFun>([&](TFrmSenhaFun* d) {
            titulo = d->windowTitle();
            QTest::keyClicks(d->edCodigo, u("4"));
            QTest::keyClick(d->edCodigo, Qt::Key_Return);
            QTest::keyClicks(d->edSenha, u("4444"));
            QTest::keyClick(d->edSenha, Qt::Key_Return);
        });
        QTest::mouseClick(achar<QPushButton>(&janela, "btCancela"), Qt::LeftButton);
        QCOMPARE(titulo, u(" Senha de Funcionário"));
        QCOMPARE(CaixaMensagem::exibidas().last().texto, u("Item cancelado com sucesso!"));
        // The catalogue query qrContaItensVivos counts the card's live items: only the first one
        // is left.
        QCOMPARE(
            dm->escalar(
                  u("qrContaItensVivos"),
                  {{u("psCart"), 5}, {u("PLOJA"), 1}, {u("pTipo"), u("C")}, {u("pTipo2"), u("C")}})
                .toInt(),
            1);
        QSqlQuery q;
        dm->ExecutaSQL(u("SELECT COD_FUN_CANC FROM CMD_ITEM WHERE AUTONUM = :a"), q,
                       {{u("a"), lata}});
        QVERIFY(q.next());
        // The cancelled item records the employee who allowed it, 4.
        QCOMPARE(q.value(0).toInt(), 4);
        QCOMPARE(grade->rowCount(), 1);
    }

    // "Conferência" opens the print panel on the preselected printer; Enter leads to
    // "Sintético"; a printed bill closes the panel, a failure leaves it open.
    void conferencia()
    {
        Ambiente a;
        // One active printer named CAIXA is registered, and it is also the installed and the
        // default printer below.
        a.dm->ExecutaSQL(u("INSERT INTO CMD_IMPRESSAO (COD_IMP, DESCRICAO, PORTA_IMPRESSAO, "
                           "COLUNAS, ESP_RODAPE, CHK_ATIVO) VALUES (9, 'CAIXA', 'CAIXA', 40, 0, "
                           "'T')"));
        ImpressorasGravadas impressoras;
        impressoras.instaladas = {u("CAIXA")};
        TConfigGeral geral;
        geral.impressora_padrao = u("CAIXA");
        // Only a window built with the print module (dmImpressao and geral in Contexto) can enable
        // btConfere; Ambiente's own window has neither.
        TDMImpressao dmImpressao(impressoras, geral);
        TfmImpBrisvel janela({*a.dm, a.interacao, 1, 10, QString(), &dmImpressao, &geral}, u("C"));
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        auto* bt = achar<QPushButton>(&janela, "btConfere");
        QVERIFY(!bt->isEnabled());
        janela.abreCartao(u("5"));
        // The bill button is enabled only once a card with items is loaded.
        QVERIFY(bt->isEnabled());
        QTest::mouseClick(bt, Qt::LeftButton);
        auto* painel = achar<QWidget>(&janela, "pnImpressao");
        QVERIFY(painel->isVisible());
        auto* cb = achar<QComboBox>(&janela, "cbImpressora");
        QCOMPARE(cb->currentText(), u("CAIXA"));
        QTRY_VERIFY(cb->hasFocus());
        QTest::keyClick(cb, Qt::Key_Return);
        auto* rateio = achar<QLineEdit>(&janela, "edRateio");
        // The split field starts at 1, and Enter there leads to the summary print button.
        QCOMPARE(rateio->text(), u("1"));
        QVERIFY(rateio->hasFocus());
        QTest::keyClick(rateio, Qt::Key_Return);
        auto* sint = achar<QPushButton>(&janela, "btImprimirSint");
        QVERIFY(sint->hasFocus());

        // Making the printer throw shows that a failure is reported once as an error and leaves
        // the panel open for another try.
        impressoras.aoImprimir = [](const ImpressorasGravadas::Trabalho&) {
            throw Falha(u("Impressora CAIXA desligada"));
        };
        QTest::keyClick(sint, Qt::Key_Space);
        QCOMPARE(a.interacao.erros.size(), 1);
        QVERIFY(painel->isVisible());

        impressoras.aoImprimir = nullptr;
        QTest::keyClick(sint, Qt::Key_Space);
        QCOMPARE(a.interacao.mensagens.last(), u("Impressão realizada com sucesso!"));
        QVERIFY(!painel->isVisible());
        // Only the successful attempt left a job, and its lines include the item description.
        QCOMPARE(impressoras.trabalhos.size(), 1);
        QVERIFY(impressoras.trabalhos.first().linhas.join(u("\n")).contains(u("CHOPE PILSEN")));

        // Esc closes the panel before anything else.
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(painel->isVisible());
        // Escape on the printer combo closes the print panel and leaves the window open.
        QTest::keyClick(cb, Qt::Key_Escape);
        QVERIFY(!painel->isVisible());
        QVERIFY(janela.isVisible());
    }

    // F7 of order entry opens the desk on its card; on return the card field is free again.
    void f7DoAtendimento()
    {
        PastaTeste pasta;
        // The order-entry window reads the card range and a service rate of 12,5, written with a
        // comma, from this ini.
        pasta.escreve(u("Atendimento.ini"),
                      "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\nTaxaServico=12,5\n");
        auto dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        const int doc = novaNota(*dm, 12, kAgora);
        novoItem(*dm, doc, 12, kAgora);
        QString visto;
        ServicosAtendimento s;
        s.dm = dm.get();
        s.interacao = &interacao;
        // Order entry opens the desk through this callback; the test builds a real desk with the
        // rate it receives and records what the desk shows.
        s.abreMesa = [&](QChar t, const QString& cartao, double taxa) {
            TfmImpBrisvel mesa({*dm, interacao, 1, taxa, QString()}, QString(t));
            mesa.abreCartao(cartao);
            // singleShot(0) runs once exec's event loop has started: it records rate, card and row
            // count, then rejects so that exec returns.
            QTimer::singleShot(0, &mesa, [&] {
                visto = QString::number(taxa) + u(" ") + mesa.edCart->text() + u(" ") +
                        QString::number(achar<QTableWidget>(&mesa, "DBGrid1")->rowCount());
                mesa.reject();
            });
            mesa.exec();
        };
        TfrmAtendimento janela(QLatin1Char('C'), s);
        // janela lives on the stack, so delete-on-close has to be off or closing it would delete a
        // stack object.
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        auto* cartao = achar<QLineEdit>(&janela, "EditComanda");
        QTRY_VERIFY(cartao->hasFocus());
        QTest::keyClicks(cartao, u("012"));
        QTest::keyClick(cartao, Qt::Key_Return);
        QTest::keyClick(&janela, Qt::Key_F7);
        // "12.5 12 1": the ini's rate reached the desk, "012" loaded as card 12, and the card has
        // one item.
        QCOMPARE(visto, u("12.5 12 1"));
        // After the desk closes, order entry clears its card field and takes focus back.
        QCOMPARE(cartao->text(), QString());
        QTRY_VERIFY(cartao->hasFocus());
    }
};

// QTEST_MAIN builds a QApplication, which the widgets and focus checks need.
QTEST_MAIN(TstFrmImpBrisvel)
#include "tst_frmimpbrisvel.moc"
