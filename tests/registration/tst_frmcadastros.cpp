/*
 * Drives the registration windows with real clicks and key presses on a test database, then checks
 * both the widgets and the stored rows. CaixaMensagem is used through setNextAnswer, which queues
 * answers that close each message box, and exibidas, which keeps the boxes shown; clicaComMensagem
 * and ultimaMensagem turn those boxes into strings to compare. init queues answers and cleanup
 * resets them, so boxes from one slot never carry into the next. Each slot opens its own database
 * and shows the window with mostra, so focus checks and key clicks reach an active window.
 */
#include "data/LojaDemo.h"
#include "platform/Utilidades.h"
#include "registration/TfrmBloqueioCartela.h"
#include "registration/TfrmCadTerminal.h"
#include "registration/TfrmConsumidorComanda.h"
#include "registration/TfrmPesquisaComandaBloq.h"
#include "support/Janelas.h"
#include "support/TestSupport.h"
#include "ui/BarraCadastro.h"
#include "ui/CaixaMensagem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{
// Clicks the button and expects exactly one new box, returning "title: text". Any other count
// returns "<n mensagens>", so the failed comparison shows how many boxes appeared.
QString clicaComMensagem(QToolButton* botao)
{
    const qsizetype antes = CaixaMensagem::exibidas().size();
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(botao, Qt::LeftButton);
    const auto& exibidas = CaixaMensagem::exibidas();
    if (exibidas.size() != antes + 1)
        return u("<%1 mensagens>").arg(exibidas.size() - antes);
    return exibidas.last().titulo + u(": ") + exibidas.last().texto;
}

// Returns the text of the newest box, or an empty string when none was shown since the last reset.
QString ultimaMensagem()
{
    const auto& e = CaixaMensagem::exibidas();
    return e.isEmpty() ? QString() : e.last().texto;
}

void mostra(QWidget& janela)
{
    janela.show();
    janela.activateWindow();
    // Waiting for activation lets later focus checks and key clicks land in this window. A failure
    // here returns from this helper only, not from the calling slot.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
}

QVariant um(TDMXAL& dm, const QString& sql)
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q);
    return q.next() ? q.value(0) : QVariant();
}

void enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}
} // namespace

class TstFrmCadastros : public QObject
{
    Q_OBJECT

private slots:
    // The twenty Ok answers cover every box a slot may raise without queuing its own answer.
    void init()
    {
        CaixaMensagem::reset();
        for (int i = 0; i < 20; ++i)
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    }
    void cleanup() { CaixaMensagem::reset(); }

    void terminal()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmCadTerminal janela(*dm);
        mostra(janela);
        BarraCadastro& barra = *janela.ToolBar1;
        QTest::mouseClick(barra.TBNovo, Qt::LeftButton);
        // QTRY_ polls, because focus moves only after events have been processed.
        QTRY_VERIFY(janela.DBEdit1->hasFocus());
        // A new terminal starts inactive, without scale, table identification or printing.
        for (QGroupBox* g : {janela.rgAtivo, janela.rgBalanca, janela.rgEnviaPcoBal, janela.rgMesa,
                             janela.rgImprime})
            QCOMPARE(TfrmCadTerminal::valorSwitch(g), u("F"));
        // Attendant identification is enabled only while the attendant switch is on, and the
        // password group is enabled and disabled along with it.
        QVERIFY(!janela.rgIdentificaVendedor->isEnabled());
        achar<QRadioButton>(janela.rgVendedor, "rgVendedorSim")->click();
        QVERIFY(janela.rgIdentificaVendedor->isEnabled() && janela.rgSenhaVendedor->isEnabled());
        achar<QRadioButton>(janela.rgVendedor, "rgVendedorNao")->click();
        QVERIFY(!janela.rgSenhaVendedor->isEnabled());
        QTest::keyClicks(janela.DBEdit2, u("12a3"));
        // DBEdit2 accepts digits only, so "12a3" becomes "123".
        QCOMPARE(janela.DBEdit2->text(), u("123"));

        // The code of an existing terminal brings that terminal instead of a duplicate.
        QTest::keyClicks(janela.DBEdit1, u("1"));
        // Enter on the code of existing terminal 1 loads that terminal and drops the unfinished
        // new record, which leaves the window browsing.
        enter(janela.DBEdit1);
        QTRY_COMPARE(janela.codigo(), 1);
        QCOMPARE(janela.estado(), JanelaCadastro::Estado::Navegando);
        QCOMPARE(janela.edDescricao->text(), u("CAIXA"));
        QVERIFY(barra.TBNovo->isEnabled() && !barra.TBSalvar->isEnabled());

        // Editing: leaving the unchanged code keeps what was typed elsewhere.
        QTest::mouseClick(barra.TBAlterar, Qt::LeftButton);
        janela.edDescricao->setFocus();
        janela.edDescricao->clear();
        QTest::keyClicks(janela.edDescricao, u("caixa central"));
        janela.DBEdit1->setFocus();
        enter(janela.DBEdit1);
        // The description is upper-cased as it is typed.
        QCOMPARE(janela.edDescricao->text(), u("CAIXA CENTRAL"));
        QCOMPARE(janela.estado(), JanelaCadastro::Estado::Editando);
        QCOMPARE(clicaComMensagem(barra.TBSalvar), u("Orlix: Operação realizada com sucesso!"));
        QCOMPARE(um(*dm, u("SELECT DESCRICAO FROM CMD_TERMINAIS WHERE COD_TERM = 1")).toString(),
                 u("CAIXA CENTRAL"));

        // A new terminal without list is refused and stays in editing with its values.
        QTest::mouseClick(barra.TBNovo, Qt::LeftButton);
        QTest::keyClicks(janela.DBEdit1, u("5"));
        janela.edDescricao->setFocus();
        QTest::keyClicks(janela.edDescricao, u("salao"));
        QCOMPARE(clicaComMensagem(barra.TBSalvar), u("Orlix: Lista inválida!"));
        QCOMPARE(janela.estado(), JanelaCadastro::Estado::Inserindo);
        QCOMPARE(janela.edDescricao->text(), u("SALAO"));
        // Index 0 of the list combo is a valid list, so choosing it is all the refused save
        // needed.
        janela.DBLookupLista->setCurrentIndex(0);
        QCOMPARE(clicaComMensagem(barra.TBSalvar), u("Orlix: Operação realizada com sucesso!"));
        QCOMPARE(janela.codigo(), 5);
        QCOMPARE(clicaComMensagem(barra.TBDeletar), u("Orlix: Exclusão efetuada com sucesso!"));
        // The delete removes the row of the terminal created above.
        QCOMPARE(um(*dm, u("SELECT COUNT(*) FROM CMD_TERMINAIS WHERE COD_TERM = 5")).toInt(), 0);
    }

    // New, type another card, cancel, delete: the block shown is the one removed and freed.
    void bloqueioNovoCancelaExclui()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmBloqueioCartela janela(*dm, 1);
        mostra(janela);
        // Card 99 is blocked in the test data, and abreBloqueio shows it.
        QVERIFY(janela.abreBloqueio(99));
        QCOMPARE(janela.edComanda->text(), u("99"));
        QTest::mouseClick(janela.TBNovo, Qt::LeftButton);
        QTRY_VERIFY(janela.edComanda->hasFocus());
        QTest::keyClicks(janela.edComanda, u("12"));
        QTest::mouseClick(janela.TBCancelar, Qt::LeftButton);
        // Cancel puts back the shown 99 instead of the typed 12, so the delete that follows acts
        // on 99.
        QCOMPARE(janela.edComanda->text(), u("99"));
        QTest::mouseClick(janela.TBDeletar, Qt::LeftButton);
        QCOMPARE(um(*dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA = 99")).toInt(),
                 0);
        QCOMPARE(um(*dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = 99")).toString(),
                 u("F"));
        // Card 12 stays F, which shows the cancelled new block wrote nothing.
        QCOMPARE(um(*dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = 12")).toString(),
                 u("F"));
        QCOMPARE(janela.edComanda->text(), QString());
    }

    void bloqueioSalva_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // prefix of the box shown; empty: saved
        // A blank field gets its own message. Malformed numbers get the numeroCartela message
        // prefix, 99 is already blocked, and " 500 " is trimmed and saved. The message column
        // holds a prefix of the text shown.
        QTest::newRow("vazia") << u("  ") << u("É necessário informar uma comanda!");
        QTest::newRow("negativa") << u("-5") << u("Erro ao verificar comanda existe ");
        QTest::newRow("expoente") << u("1e3") << u("Erro ao verificar comanda existe ");
        QTest::newRow("20 dígitos")
            << u("12345678901234567890") << u("Erro ao verificar comanda existe ");
        QTest::newRow("já bloqueada") << u("99") << u("Comanda já bloqueada");
        QTest::newRow("nova") << u(" 500 ") << QString();
    }
    void bloqueioSalva()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmBloqueioCartela janela(*dm, 1);
        mostra(janela);
        const int antes = um(*dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO")).toInt();
        QTest::mouseClick(janela.TBNovo, Qt::LeftButton);
        QTest::keyClicks(janela.edComanda, texto);
        // The reset drops the answers queued by init and the boxes already recorded, so exibidas
        // will hold only boxes raised by the save.
        CaixaMensagem::reset();
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(janela.TBSalvar, Qt::LeftButton);
        // A success shows no box, sets 500 to T in the registry, shows the trimmed number, leaves
        // edit mode and adds one grid row.
        if (mensagem.isEmpty()) {
            QVERIFY(CaixaMensagem::exibidas().isEmpty());
            QCOMPARE(um(*dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = 500")).toString(),
                     u("T"));
            QCOMPARE(janela.edComanda->text(), u("500"));
            QVERIFY(!janela.DsPadrao()->editando());
            QCOMPARE(janela.dbgEmbalagens->model()->rowCount(), antes + 1);
            return;
        }
        QVERIFY2(ultimaMensagem().startsWith(mensagem), qPrintable(ultimaMensagem()));
        QCOMPARE(um(*dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO")).toInt(), antes);
        // A refused save stays in edit mode, and Cancel ends it before the slot finishes.
        QVERIFY(janela.DsPadrao()->editando());
        QTest::mouseClick(janela.TBCancelar, Qt::LeftButton);
    }

    // The blocked-card search shows the day of each block, not the stored text.
    void pesquisaBloqueioMostraData()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // lerDia reads the stored DATA value as a day, and the grid must show that same day as
        // dd/MM/yyyy.
        const QDate dia =
            TDMXAL::lerDia(um(*dm, u("SELECT DATA FROM CART_BLOQUEIO WHERE COD_CARTELA = 99")));
        QVERIFY(dia.isValid());
        TfrmPesquisaComandaBloq pesquisa(*dm, 1, nullptr);
        mostra(pesquisa);
        QAbstractItemModel* m = pesquisa.DBGrid->model();
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u("Data Bloqueio"));
        int linha = -1;
        // The row used is the last one whose first column is 99.
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == u("99"))
                linha = i;
        QVERIFY(linha >= 0);
        QCOMPARE(m->index(linha, 1).data().toString(), dia.toString(u("dd/MM/yyyy")));
    }

    // Editing a shown block: another free card moves the block and leaves the registry alone.
    void bloqueioAltera_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("apagadoAntes"); // another terminal removed the block meanwhile
        QTest::addColumn<QString>("mensagem");  // empty: saved
        // A free card takes the block. Keeping 99, or moving to 140, which is already blocked, is
        // refused. A block deleted elsewhere before Save gives the not-found message.
        QTest::newRow("outra comanda") << u("501") << false << QString();
        QTest::newRow("a mesma") << u("99") << false << u("Comanda já bloqueada");
        QTest::newRow("outra já bloqueada") << u("140") << false << u("Comanda já bloqueada");
        QTest::newRow("apagado em outro terminal")
            << u("501") << true << u("Registro não encontrado ou alterado por outro usuário");
    }
    void bloqueioAltera()
    {
        QFETCH(QString, texto);
        QFETCH(bool, apagadoAntes);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmBloqueioCartela janela(*dm, 1);
        mostra(janela);
        QVERIFY(janela.abreBloqueio(99));
        QTest::mouseClick(janela.TBAlterar, Qt::LeftButton);
        QVERIFY(janela.DsPadrao()->editando());
        janela.edComanda->clear();
        QTest::keyClicks(janela.edComanda, texto);
        // The delete runs after editing has started and before Save, just as another terminal
        // would do it.
        if (apagadoAntes)
            dm->ExecutaSQL(u("DELETE FROM CART_BLOQUEIO WHERE COD_CARTELA = 99"));
        CaixaMensagem::reset();
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(janela.TBSalvar, Qt::LeftButton);
        // Returns -1 when the count query gives no row.
        const auto bloqueios = [&](int n) {
            QSqlQuery q;
            dm->ExecutaSQL(u("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA = :n"), q,
                           {{u("n"), n}});
            return q.next() ? q.value(0).toInt() : -1;
        };
        if (mensagem.isEmpty()) {
            QVERIFY2(CaixaMensagem::exibidas().isEmpty(), qPrintable(ultimaMensagem()));
            QCOMPARE(bloqueios(99), 0);
            QCOMPARE(bloqueios(501), 1);
            QCOMPARE(janela.edComanda->text(), u("501"));
            QVERIFY(!janela.DsPadrao()->editando());
        } else {
            QVERIFY2(ultimaMensagem().startsWith(mensagem), qPrintable(ultimaMensagem()));
            QCOMPARE(bloqueios(501), 0);
            // A refused edit leaves the block on 99 in place, unless the delete above already
            // removed it.
            QCOMPARE(bloqueios(99), apagadoAntes ? 0 : 1);
            QVERIFY(janela.DsPadrao()->editando());
        }
        // The card registry is kept by blocking and unblocking, never by an edit.
        QCOMPARE(um(*dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = 99")).toString(),
                 u("T"));
        // Card 501 has no registry row before or after the move, so an edit never creates one.
        QCOMPARE(um(*dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = 501")).toString(),
                 QString());
    }

    // Enter walks the four fields and saves on the last; a card in use is refused.
    void consumidorPeloEnter()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        LojaDemo::comandas(*dm);
        TfrmConsumidorComanda janela(*dm, 1);
        mostra(janela);
        QTRY_VERIFY(janela.EditCodigo->hasFocus());
        // DBEdit2 is already filled when the window opens.
        QVERIFY(!janela.DBEdit2->text().isEmpty());

        QTest::keyClicks(janela.EditCodigo, u("7"));
        enter(janela.EditCodigo);
        QTRY_VERIFY(janela.EditNome->hasFocus());
        // The in-use warning is shown, yet focus still moves on to the name.
        QCOMPARE(ultimaMensagem(), u("A comanda está em uso!\r\rComanda: 0007\rTotal:   30,80"));

        janela.EditCodigo->setFocus();
        janela.EditCodigo->clear();
        QTest::keyClicks(janela.EditCodigo, u("8"));
        enter(janela.EditCodigo);
        // Enter on an empty name still moves on; the contact is only required when saving from the
        // last field.
        enter(janela.EditNome);
        QTRY_VERIFY(janela.EditTelefone->hasFocus());
        enter(janela.EditTelefone);
        QTRY_VERIFY(janela.DBEdit1->hasFocus());
        CaixaMensagem::reset();
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        // Enter on DBEdit1, the fourth field, saves the record.
        enter(janela.DBEdit1);
        // The contact empty: refused, the typed data kept.
        QCOMPARE(ultimaMensagem(), u("O contato é obrigatório!"));
        QCOMPARE(janela.EditCodigo->text(), u("8"));
        QTRY_VERIFY(janela.EditNome->hasFocus());
        QTest::keyClicks(janela.EditNome, u("ana souza"));
        enter(janela.EditNome);
        QTest::keyClicks(janela.EditTelefone, u("83999990000"));
        enter(janela.EditTelefone);
        QTest::keyClicks(janela.DBEdit1, u("123.456"));
        CaixaMensagem::reset();
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        enter(janela.DBEdit1);
        QCOMPARE(ultimaMensagem(), u("Comanda vinculada com secesso!"));
        // The contact is stored in upper case, while the phone and document are stored as typed.
        QCOMPARE(um(*dm, u("SELECT CONTATO || '/' || TELEFONE || '/' || DOCUMENTO_CONSUMIDOR FROM "
                           "CMD_CONSUMIDOR WHERE NUM_COMANDA = 8"))
                     .toString(),
                 u("ANA SOUZA/83999990000/123.456"));
        // A new record, ready for the next card.
        QCOMPARE(janela.EditCodigo->text(), QString());
        QTRY_VERIFY(janela.EditCodigo->hasFocus());
        // The window stays in edit mode on a new, empty record.
        QVERIFY(janela.DsPadrao()->editando());
    }

    // A saved link is deleted by its own ID even when another terminal linked the card since.
    void consumidorSalvaEExclui()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmConsumidorComanda janela(*dm, 1);
        mostra(janela);
        QTest::keyClicks(janela.EditCodigo, u("9"));
        // The name is set directly and the save is done by clicking, without going through Enter.
        janela.EditNome->setText(u("PRIMEIRO"));
        QTest::mouseClick(janela.TBSalvar, Qt::LeftButton);
        // After the save, id() holds the id of the saved row.
        const int id = janela.id();
        QVERIFY(id > 0);
        // A second link to card 9 is written directly, as another terminal would do it.
        dm->ExecutaSQL(u("INSERT INTO CMD_CONSUMIDOR (NUM_COMANDA, CONTATO, COD_LOJA) VALUES (9, "
                         "'OUTRO TERMINAL', 1)"));
        QCOMPARE(clicaComMensagem(janela.TBDeletar), u("Orlix: Exclusão efetuada com sucesso!"));
        // Only the window's own row is deleted, so the other terminal's link remains.
        QCOMPARE(um(*dm, u("SELECT CONTATO FROM CMD_CONSUMIDOR WHERE NUM_COMANDA = 9")).toString(),
                 u("OUTRO TERMINAL"));
        // After the delete, the window's id goes back to 0.
        QCOMPARE(janela.id(), 0);
    }
};

QTEST_MAIN(TstFrmCadastros)
#include "tst_frmcadastros.moc"
