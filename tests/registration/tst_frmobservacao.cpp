/*
 * Tests the dialog that returns a note for an order item, and the search of ready-made
 * observations that feeds it. escolheCom sets up the steps for the modal dialog and then calls
 * escolhe, so each test gets the dialog's result as an optional string, empty when nothing was
 * chosen. A single database is opened for the whole class in initTestCase, so a test that changes
 * rows puts them back before it ends.
 */
#include "DialogoModal.h"
#include "platform/Utilidades.h"
#include "registration/TfrmPesqCmdObs.h"
#include "registration/TfrmPesquisaObsCmd.h"
#include "support/TestSupport.h"
#include "ui/BarraCadastro.h"
#include "ui/CaixaMensagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{
// The single click selects the row, then the double click on the same point picks it.
void duploClique(QTableView* grade, int linha)
{
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
}

// Opens the dialog modally, runs the steps on it and returns what it chose.
std::optional<QString> escolheCom(TDMXAL& dm, std::function<void(TfrmPesquisaObsCmd*)> passos)
{
    // The steps are set up before escolhe opens the dialog, so they run on that dialog.
    quandoModal<TfrmPesquisaObsCmd>(std::move(passos));
    return TfrmPesquisaObsCmd::escolhe(dm, nullptr);
}
} // namespace

class TstFrmObservacao : public QObject
{
    Q_OBJECT

    PastaTeste m_pasta;
    std::unique_ptr<TDMXAL> m_dm;

private slots:
    void initTestCase() { m_dm = abreBancoTeste(m_pasta); }
    void init() { CaixaMensagem::reset(); }

    // Rows with tecla 0 press the save button instead of a key. The dialog keeps the text exactly
    // as typed, blanks and case included, and cuts it at 60 characters: 70 x's come back as 60.
    void dialogoDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("escolheu");
        QTest::addColumn<QString>("observacao");
        const int enter = Qt::Key_Return;
        QTest::newRow("texto como digitado") << u(" sem sal ") << enter << true << u(" sem sal ");
        QTest::newRow("enter vazio nada escolhe") << QString() << enter << false << QString();
        QTest::newRow("enter em branco nada escolhe") << u("   ") << enter << false << QString();
        QTest::newRow("no maximo 60")
            << QString(70, QLatin1Char('x')) << enter << true << QString(60, QLatin1Char('x'));
        QTest::newRow("esc sai sem escolher")
            << u("sem gelo") << int(Qt::Key_Escape) << false << QString();
        // The save button keeps the field as it is, also empty (the item loses its note).
        QTest::newRow("salvar vazio") << QString() << 0 << true << QString();
        QTest::newRow("salvar texto") << u("bem passado") << 0 << true << u("bem passado");
    }

    void dialogoDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        QFETCH(bool, escolheu);
        QFETCH(QString, observacao);
        // The field must have focus as soon as the dialog opens, so focus is read before any
        // typing.
        bool focado = false;
        const std::optional<QString> r = escolheCom(*m_dm, [&](TfrmPesquisaObsCmd* d) {
            focado = d->edObs->hasFocus();
            QTest::keyClicks(d->edObs, digitado);
            if (tecla)
                QTest::keyClick(d->edObs, Qt::Key(tecla));
            else
                d->ToolBar1->TBSalvar->click();
            // Steps that leave the dialog open, such as Enter on blanks, reject it here so escolhe
            // returns and its result can be compared.
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        QVERIFY(focado);
        QCOMPARE(r.has_value(), escolheu);
        QCOMPARE(r.value_or(QString()), observacao);
    }

    void dialogoMostraSoSalvarEStatus()
    {
        // Only the save button of the shared tool bar may be visible, and the status bar must show
        // exactly two labels, in order.
        TfrmPesquisaObsCmd d(*m_dm);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), u("Observação"));
        QCOMPARE(d.BitBtn1->text(), u("Pesquisar"));
        QStringList visiveis;
        for (QToolButton* b : d.ToolBar1->findChildren<QToolButton*>())
            if (b->isVisible())
                visiveis << b->toolTip();
        QCOMPARE(visiveis, QStringList{u("Salvar registro")});
        QStringList status;
        for (QLabel* l : d.StatusBar1->findChildren<QLabel*>())
            status << l->text();
        QCOMPARE(status, (QStringList{u("[ Esc = Sair ]"), u("  Enter para Salvar")}));
    }

    // A ready-made observation comes into the field, where it can still be changed.
    void escolheProntaPelaPesquisa()
    {
        bool voltouAoCampo = false;
        int achadas = -1;
        const std::optional<QString> r = escolheCom(*m_dm, [&](TfrmPesquisaObsCmd* d) {
            // The search opens modally from inside the dialog, so its steps are set up within the
            // dialog's steps, before the Pesquisar click.
            quandoModal<TfrmPesqCmdObs>([&](TfrmPesqCmdObs* p) {
                QTest::keyClicks(p->EditPesquisa, u("bem"));
                QTest::keyClick(p->EditPesquisa, Qt::Key_Return);
                achadas = p->DBGrid->model()->rowCount();
                duploClique(p->DBGrid, 0);
            });
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            // After a pick, focus must be back in the field with the cursor at the end, because
            // the appended text ends up after the chosen one.
            voltouAoCampo = d->focusWidget() == d->edObs;
            QTest::keyClicks(d->edObs, u(", sem sal"));
            QTest::keyClick(d->edObs, Qt::Key_Return);
        });
        QCOMPARE(achadas, 1);
        QVERIFY(voltouAoCampo);
        // The picked text arrives in upper case, as stored, while the typed addition keeps its own
        // case.
        QCOMPARE(r, std::optional<QString>(u("BEM PASSADO, sem sal")));
    }

    void pesquisaFechadaSemEscolhaMantemOCampo()
    {
        QString depois;
        escolheCom(*m_dm, [&](TfrmPesquisaObsCmd* d) {
            QTest::keyClicks(d->edObs, u("meu texto"));
            // Esc closes the search without a pick, and the text already typed must survive.
            quandoModal<TfrmPesqCmdObs>(
                [](TfrmPesqCmdObs* p) { QTest::keyClick(p->EditPesquisa, Qt::Key_Escape); });
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            depois = d->edObs->text();
            d->done(QDialog::Rejected);
        });
        QCOMPARE(depois, u("meu texto"));
    }

    // Inactive observations are offered as well; every column of the table is shown.
    void pesquisaListaTodas()
    {
        // Code 4 is made inactive to show that the search still lists it: all 8 rows appear, and
        // row index 3 gives code 4. The flag is set back at the end because the database is shared
        // with the other tests.
        m_dm->ExecutaSQL(u("UPDATE CMD_OBS SET CHK_ATIVO = 'F' WHERE COD_OBS = 4"));
        TfrmPesqCmdObs p(*m_dm);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.windowTitle(), u("Observação"));
        QCOMPARE(p.lbPesquisa->text(), u("Pesquisar por Observação"));
        QCOMPARE(p.DBGrid->model()->rowCount(), 8);
        QStringList colunas;
        for (int c = 0; c < p.DBGrid->model()->columnCount(); ++c)
            colunas << p.DBGrid->model()->headerData(c, Qt::Horizontal).toString().toUpper();
        QVERIFY(colunas.contains(u("COD_OBS")));
        QVERIFY(colunas.contains(u("CHK_ATIVO")));
        duploClique(p.DBGrid, 3);
        QCOMPARE(p.CodPesquisa(), 4);
        m_dm->ExecutaSQL(u("UPDATE CMD_OBS SET CHK_ATIVO = 'T' WHERE COD_OBS = 4"));
    }
};

QTEST_MAIN(TstFrmObservacao)
#include "tst_frmobservacao.moc"
