/*
 * Drives the observation registration window through its tool bar as a user would, against a fresh
 * test database for each test function. Each test builds an Ambiente, which opens the database,
 * shows the window and waits until it is active. Its helpers report which tool bar buttons are
 * enabled and which message a click produced. CaixaMensagem keeps the list of messages shown, with
 * answers set in advance through setNextAnswer, and init resets that list before every test.
 * Results are checked both on the window and by reading the CMD_OBS table, through Observacoes or
 * plain SQL.
 */
#include "DialogoModal.h"
#include "orderentry/Observacoes.h"
#include "platform/Utilidades.h"
#include "registration/TfrmCadObservacao.h"
#include "registration/TfrmPesqCmdObs.h"
#include "support/TestSupport.h"
#include "ui/BarraCadastro.h"
#include "ui/CaixaMensagem.h"

#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{
using Estado = TfrmCadObservacao::Estado;
} // namespace

class TstFrmCadObservacao : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Members are built in declaration order, so the folder exists before the database is
        // opened in it, and the database exists before the window that takes it by reference.
        // Destruction runs the other way, so the window goes first.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        TfrmCadObservacao janela{*dm};
        Ambiente()
        {
            janela.show();
            janela.activateWindow();
            // The keyboard steps below need the window to hold focus, so construction waits until
            // it is active.
            QVERIFY(QTest::qWaitForWindowActive(&janela));
        }
        BarraCadastro& barra() { return *janela.ToolBar1; }
        // Clicks a button whose action shows one message, and returns the message.
        QString clicaComMensagem(QToolButton* botao)
        {
            // Counting before the click keeps only the messages this click caused, and answering
            // Ok in advance lets the box return. When a click shows no message or several, the
            // result reads like "<0 mensagens>", so the comparison fails with a readable value
            // instead of an old message.
            const qsizetype antes = CaixaMensagem::exibidas().size();
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(botao, Qt::LeftButton);
            const auto& exibidas = CaixaMensagem::exibidas();
            if (exibidas.size() != antes + 1)
                return u("<%1 mensagens>").arg(exibidas.size() - antes);
            return exibidas.last().titulo + u(": ") + exibidas.last().texto;
        }
        // Which buttons are enabled, in tool bar order.
        QString habilitados()
        {
            QString r;
            // Each button gives one character, '1' when it is enabled, in the fixed order New,
            // Save, Edit, Cancel, Delete, View, Exit.
            for (QToolButton* b :
                 {barra().TBNovo, barra().TBSalvar, barra().TBAlterar, barra().TBCancelar,
                  barra().TBDeletar, barra().TBVisulizar, barra().TBSair})
                r += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return r;
        }
    };

    // While browsing, New, Edit, Delete, View and Exit are on and Save and Cancel are off, which
    // gives "1010111". While inserting or editing, only Save and Cancel are on, which gives
    // "0101000".
    static constexpr const char* kNavegando = "1010111";
    static constexpr const char* kEditando = "0101000";

private slots:
    // Every test counts messages from zero, so the list left by the previous test is cleared.
    void init() { CaixaMensagem::reset(); }

    void incluiRecusaBrancoAlteraEExclui()
    {
        Ambiente a;
        QCOMPARE(a.janela.windowTitle(), u("Cadastro de Observação"));
        // Opens without a record: editing and deleting have nothing to act on.
        QCOMPARE(a.habilitados(), u(kNavegando));
        QVERIFY(!a.janela.PanelCentral->isEnabled());
        // Edit and Delete stay enabled when there is no record, but clicking them must change
        // neither the state nor the buttons, and must show no message.
        QTest::mouseClick(a.barra().TBAlterar, Qt::LeftButton);
        QTest::mouseClick(a.barra().TBDeletar, Qt::LeftButton);
        QCOMPARE(a.janela.estado(), Estado::Navegando);
        QCOMPARE(a.habilitados(), u(kNavegando));
        QVERIFY(CaixaMensagem::exibidas().isEmpty());

        QTest::mouseClick(a.barra().TBNovo, Qt::LeftButton);
        QCOMPARE(a.habilitados(), u(kEditando));
        QTRY_VERIFY(a.janela.edDescricao->hasFocus());
        // A text made only of blanks is refused. The insert stays open and focus returns to the
        // field.
        QTest::keyClicks(a.janela.edDescricao, u("   "));
        QCOMPARE(a.clicaComMensagem(a.barra().TBSalvar), u("Orlix: Observação inválida!"));
        QCOMPARE(a.janela.estado(), Estado::Inserindo);
        QCOMPARE(a.habilitados(), u(kEditando));
        QTRY_VERIFY(a.janela.edDescricao->hasFocus());

        // Blanks around a valid text are kept; letters go in upper case.
        QTest::keyClicks(a.janela.edDescricao, u("sem cebola  "));
        // The refused blanks are still in the field, so this typing is appended to them. The
        // stored text is therefore three blanks, the words in upper case, then two trailing
        // blanks.
        QCOMPARE(a.clicaComMensagem(a.barra().TBSalvar),
                 u("Orlix: Inclusão efetuada com sucesso!"));
        QCOMPARE(a.habilitados(), u(kNavegando));
        QVERIFY(!a.janela.PanelCentral->isEnabled());
        const int cod = a.janela.codigo();
        // The seeded table holds 8 rows, so a new record's code is expected above them.
        QVERIFY(cod > 8);
        Observacoes obs(*a.dm);
        QCOMPARE(obs.texto(cod), u("   SEM CEBOLA  "));

        // Saving an edit that changed nothing reports that no record was altered, and the window
        // still returns to browsing.
        QTest::mouseClick(a.barra().TBAlterar, Qt::LeftButton);
        QCOMPARE(a.janela.estado(), Estado::Editando);
        QCOMPARE(a.clicaComMensagem(a.barra().TBSalvar), u("Orlix: Nenhum registro alterado!"));
        QCOMPARE(a.habilitados(), u(kNavegando));

        QTest::mouseClick(a.barra().TBAlterar, Qt::LeftButton);
        QTRY_VERIFY(a.janela.edDescricao->hasFocus());
        // The field is cleared first because typing appends to its current text.
        a.janela.edDescricao->clear();
        QTest::keyClicks(a.janela.edDescricao, u("sem cebola roxa"));
        QCOMPARE(a.clicaComMensagem(a.barra().TBSalvar),
                 u("Orlix: Alteração efetuada com sucesso!"));
        QCOMPARE(obs.texto(cod), u("SEM CEBOLA ROXA"));
        QCOMPARE(a.habilitados(), u(kNavegando));

        // After a successful delete the window drops the record, leaving code 0 and an empty
        // field.
        QCOMPARE(a.clicaComMensagem(a.barra().TBDeletar),
                 u("Orlix: Exclusão efetuada com sucesso!"));
        QVERIFY(!obs.procura(cod).has_value());
        QCOMPARE(a.janela.codigo(), 0);
        QCOMPARE(a.janela.edDescricao->text(), QString());
    }

    // An edit may not blank a ready-made observation either.
    void alteracaoEmBrancoRecusada()
    {
        Ambiente a;
        // The search dialog's steps are set up before the click that opens it. The single click
        // selects the third row (index 2) and the double click picks it, which loads code 3.
        quandoModal<TfrmPesqCmdObs>([](TfrmPesqCmdObs* p) {
            const QTableView* g = p->DBGrid;
            const QRect r = g->visualRect(g->model()->index(2, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        });
        QTest::mouseClick(a.barra().TBVisulizar, Qt::LeftButton);
        QCOMPARE(a.janela.codigo(), 3);
        QCOMPARE(a.janela.edDescricao->text(), u("AO PONTO"));
        QTest::mouseClick(a.barra().TBAlterar, Qt::LeftButton);
        // Emptying the field on an existing record must be refused just like a blank insert. The
        // window stays in Editando and the stored text is not touched.
        a.janela.edDescricao->clear();
        QCOMPARE(a.clicaComMensagem(a.barra().TBSalvar), u("Orlix: Observação inválida!"));
        QCOMPARE(a.janela.estado(), Estado::Editando);
        QCOMPARE(Observacoes(*a.dm).texto(3), u("AO PONTO"));
        // Cancel puts the stored text back in the field.
        QTest::mouseClick(a.barra().TBCancelar, Qt::LeftButton);
        QCOMPARE(a.janela.edDescricao->text(), u("AO PONTO"));
        QCOMPARE(a.habilitados(), u(kNavegando));

        // A search closed without a choice leaves the window without a record.
        quandoModal<TfrmPesqCmdObs>(
            [](TfrmPesqCmdObs* p) { QTest::keyClick(p->EditPesquisa, Qt::Key_Escape); });
        QTest::mouseClick(a.barra().TBVisulizar, Qt::LeftButton);
        QCOMPARE(a.janela.codigo(), 0);
        QCOMPARE(a.janela.edDescricao->text(), QString());
    }

    // A refused delete shows the server's error and leaves the record on the window.
    void exclusaoRecusadaMantemORegistro()
    {
        Ambiente a;
        // The trigger makes every delete on CMD_OBS fail with a known message, so the test can
        // check how the window handles a failed delete.
        a.dm->ExecutaSQL(u("CREATE TRIGGER obs_em_uso BEFORE DELETE ON CMD_OBS "
                           "BEGIN SELECT RAISE(ABORT, 'observacao em uso'); END"));
        quandoModal<TfrmPesqCmdObs>([](TfrmPesqCmdObs* p) {
            // Filtering on "sem gelo" leaves the wanted row first, and that row carries code 5.
            QTest::keyClicks(p->EditPesquisa, u("sem gelo"));
            QTest::keyClick(p->EditPesquisa, Qt::Key_Return);
            const QRect r = p->DBGrid->visualRect(p->DBGrid->model()->index(0, 0));
            QTest::mouseClick(p->DBGrid->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(p->DBGrid->viewport(), Qt::LeftButton, {}, r.center());
        });
        QTest::mouseClick(a.barra().TBVisulizar, Qt::LeftButton);
        QCOMPARE(a.janela.codigo(), 5);
        // This answer is for the error box the failed delete shows. That box is the only message
        // recorded, and it has the critical icon and the server's text.
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(a.barra().TBDeletar, Qt::LeftButton);
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Critical);
        QVERIFY(CaixaMensagem::exibidas().first().texto.contains(u("observacao em uso")));
        QCOMPARE(a.janela.codigo(), 5);
        QCOMPARE(a.janela.edDescricao->text(), u("SEM GELO"));
        QCOMPARE(Observacoes(*a.dm).texto(5), u("SEM GELO"));
        QCOMPARE(a.habilitados(), u(kNavegando));
    }

    // Esc belongs to the field while a record is typed; once browsing, it closes the window.
    void escNoCampoNaoFechaECancelarDescarta()
    {
        Ambiente a;
        QTest::mouseClick(a.barra().TBNovo, Qt::LeftButton);
        QTRY_VERIFY(a.janela.edDescricao->hasFocus());
        QTest::keyClicks(a.janela.edDescricao, u("meio a meio"));
        QTest::keyClick(a.janela.edDescricao, Qt::Key_Escape);
        QVERIFY(a.janela.isVisible());
        QCOMPARE(a.janela.estado(), Estado::Inserindo);
        QTest::mouseClick(a.barra().TBCancelar, Qt::LeftButton);
        QCOMPARE(a.janela.estado(), Estado::Navegando);
        QCOMPARE(a.janela.edDescricao->text(), QString());
        // Counting the rows proves that Cancel wrote nothing, since the table still holds its 8
        // seeded rows.
        QSqlQuery q;
        a.dm->ExecutaSQL(u("SELECT COUNT(*) FROM CMD_OBS"), q);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 8);
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        // With the insert cancelled the window is browsing, so the same Esc key now closes it.
        QTest::keyClick(&a.janela, Qt::Key_Escape);
        QVERIFY(!a.janela.isVisible());
    }
};

QTEST_MAIN(TstFrmCadObservacao)
#include "tst_frmcadobservacao.moc"
