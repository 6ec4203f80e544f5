/*
 * Drives three printing setup windows through real clicks and keystrokes against a test database,
 * then checks both what the widgets show and what the tables hold. The anonymous helpers cover the
 * common moves: showing a window and waiting for it, clicking a toolbar button while counting the
 * message boxes it raises, finding and clicking a grid row, and reading a single count back
 * through the data module. Each slot opens its own test folder and database, so rows inserted or
 * deleted in one slot never reach another. init clears the recorded message boxes before every
 * slot.
 */
#include "ServidorCups.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"
#include "printing/TfrmClassificaLista.h"
#include "printing/TfrmPortaImpressao.h"
#include "printing/TfrmVinculaImpressoraDptoSubDpto.h"
#include "support/Janelas.h"
#include "support/TestSupport.h"
#include "ui/BarraCadastro.h"
#include "ui/CaixaMensagem.h"
#include "ui/ConjuntoDados.h"
#include "ui/TComboTree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace
{
// Clicks a button whose action shows one message, and returns it as "title: text".
QString clicaComMensagem(QToolButton* botao)
{
    // The record of shown messages grows within a slot, so counting first lets the check see only
    // what this click raised.
    const qsizetype antes = CaixaMensagem::exibidas().size();
    // The answer is queued before the click because the box is shown from inside the button's
    // handler, before mouseClick returns.
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(botao, Qt::LeftButton);
    const auto& exibidas = CaixaMensagem::exibidas();
    // Zero or several new messages return a marker such as "<0 mensagens>" instead of a text, so
    // the caller's comparison fails and shows the count.
    if (exibidas.size() != antes + 1)
        return u("<%1 mensagens>").arg(exibidas.size() - antes);
    return exibidas.last().titulo + u(": ") + exibidas.last().texto;
}

void mostra(QWidget& janela)
{
    janela.show();
    janela.activateWindow();
    // The later focus checks depend on an active window; without this wait, hasFocus can stay
    // false for the whole slot.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
}

// Returns the first row whose column 0 is the list, column 3 the sub-department and column 2
// COZINHA, or -1 when no row matches.
int linhaDaGrade(QTableView* grade, const QString& lista, const QString& sub)
{
    auto* m = grade->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == lista && m->index(r, 3).data().toString() == sub &&
            m->index(r, 2).data().toString() == u("COZINHA"))
            return r;
    return -1;
}

void clicaLinha(QTableView* grade, int linha)
{
    // Scrolling comes first because a row outside the viewport has no visible rectangle to click.
    grade->scrollTo(grade->model()->index(linha, 0));
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    // visualRect is in viewport coordinates, so the click goes to the viewport, not to the table
    // widget itself.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
}

// Reads the first column of the first row, which suits a single COUNT(*) query.
int conta(TDMXAL& dm, const QString& sql)
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q);
    q.next();
    return q.value(0).toInt();
}
} // namespace

class TstFrmImpressoras : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every slot, so messages counted in one slot never carry over from
    // the one before.
    void init() { CaixaMensagem::reset(); }

    // New routing row by keys alone: the tree unfolds over the grid, "sob" finds the desserts
    // department, Enter chooses it, and the list and printer follow.
    void roteamentoPelaArvore()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmVinculaImpressoraDptoSubDpto janela(*dm);
        mostra(janela);
        auto* combo = janela.ComboTree1;
        QVERIFY(janela.pnCombotree->isVisible());
        QVERIFY(!janela.ToolBar1->TBVisulizar->isVisible());
        // Kept so that the save can be checked to add exactly one grid row.
        const int linhas = janela.DBGrid1->model()->rowCount();

        // New hides the department panel and disables the grid, so a click on the grid cannot move
        // the record while a row is being typed.
        QTest::mouseClick(janela.ToolBar1->TBNovo, Qt::LeftButton);
        QVERIFY(!janela.pnCombotree->isVisible());
        QVERIFY(!janela.DBGrid1->isEnabled());
        QTRY_VERIFY(combo->edit->hasFocus());
        // The first Down opens the tree while focus stays in the edit; the second Down moves focus
        // into the tree.
        QTest::keyClick(combo->edit, Qt::Key_Down);
        QVERIFY(combo->aberto());
        // The dropped tree fills the window below the combo's top, less 40 px, and the tree is 41
        // px shorter than the combo. For example, a 600 px window with the combo at y 100 gives a
        // 460 px combo and a 419 px tree.
        QCOMPARE(combo->height(), janela.height() - combo->y() - 40);
        QCOMPARE(combo->tree->height(), combo->height() - 41);
        // Dropped over the grid.
        QVERIFY(combo->geometry().bottom() > janela.DBGrid1->mapTo(&janela, QPoint(0, 0)).y());
        QTest::keyClick(combo->edit, Qt::Key_Down);
        QTRY_VERIFY(combo->tree->hasFocus());
        // The typed keys build an upper-case search text in status, and the first node matching it
        // becomes current.
        QTest::keyClicks(combo->tree, u("sob"));
        QCOMPARE(combo->status->text(), u("SOB"));
        QCOMPARE(combo->AtualNode()->text(0), u("4 - SOBREMESAS"));
        QTest::keyClick(combo->tree, Qt::Key_Return);
        QVERIFY(!combo->aberto());
        QCOMPARE(combo->edit->text(), u("4 - SOBREMESAS"));
        // Choosing a top-level department sets Depart to its code and leaves SubDepart at 0.
        QCOMPARE(combo->Depart, 4);
        QCOMPARE(combo->SubDepart, 0);
        QTRY_VERIFY(combo->edit->hasFocus());

        // Return moves focus along the form: from the combo to the list lookup, and from the list
        // to the printer lookup.
        QTest::keyClick(combo->edit, Qt::Key_Return);
        QTRY_VERIFY(janela.DBLookupLista->hasFocus());
        // One Down from the empty lookup reaches SALÃO; the printer lookup needs two to reach BAR.
        QTest::keyClick(janela.DBLookupLista, Qt::Key_Down);
        QCOMPARE(janela.DBLookupLista->currentText(), u("SALÃO"));
        QTest::keyClick(janela.DBLookupLista, Qt::Key_Return);
        QTRY_VERIFY(janela.DBLookupImpressora->hasFocus());
        QTest::keyClick(janela.DBLookupImpressora, Qt::Key_Down);
        QTest::keyClick(janela.DBLookupImpressora, Qt::Key_Down);
        QCOMPARE(janela.DBLookupImpressora->currentText(), u("BAR"));

        // The table check below asks for list 1, department 4, sub 0 and printer 2, the codes the
        // chosen SALÃO and BAR carry in the seeded data.
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar),
                 u("Orlix: Inclusão efetuada com sucesso!"));
        // A department alone stores sub-department 0.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM WHERE COD_LISTA = 1 "
                              "AND COD_DEPART = 4 AND COD_SUBDEPART = 0 AND COD_IMP = 2")),
                 1);
        QCOMPARE(janela.DBGrid1->model()->rowCount(), linhas + 1);
        QVERIFY(janela.DBGrid1->isEnabled());
        QVERIFY(janela.pnCombotree->isVisible());
        QCOMPARE(janela.pnCombotree->text(), u("4 - SOBREMESAS"));
        // After the insert the window holds the new row's id, so later actions work on it.
        QVERIFY(janela.id() > 0);

        // The same row again in the same list is refused, the typed values kept.
        QTest::mouseClick(janela.ToolBar1->TBNovo, Qt::LeftButton);
        // A save checks the list, then the department, then the printer, then duplicates. Each
        // following step fixes one field to reach the next message.
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar), u("Orlix: Lista inválida!"));
        QTRY_VERIFY(janela.DBLookupLista->hasFocus());
        // List index 0, the fourth top-level department and printer index 1 rebuild the row just
        // saved, so the final save meets the duplicate check.
        janela.DBLookupLista->setCurrentIndex(0);
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar), u("Orlix: Departamento inválido!"));
        combo->abre();
        combo->escolhe(combo->tree->topLevelItem(3));
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar), u("Orlix: Impressora inválida!"));
        janela.DBLookupImpressora->setCurrentIndex(1);
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar), u("Orlix: Registro já cadastrado!"));
        // A refused save leaves the window inserting with the typed values kept, so the user can
        // correct and save again.
        QCOMPARE(janela.estado(), JanelaCadastro::Estado::Inserindo);
        QCOMPARE(janela.DBLookupImpressora->currentText(), u("BAR"));
        // Cancel ends the insert and brings the department panel back.
        QTest::mouseClick(janela.ToolBar1->TBCancelar, Qt::LeftButton);
        QVERIFY(janela.pnCombotree->isVisible());
    }

    // Department 1 / sub 1 / COZINHA is routed in SALÃO and in DELIVERY: a click shows the
    // clicked row, and delete removes it alone.
    void cliqueEExclusaoComVinculoEmDuasListas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmVinculaImpressoraDptoSubDpto janela(*dm);
        mostra(janela);
        // Department 1, sub 1, COZINHA exists in two lists; this picks the DELIVERY one, not the
        // first match.
        const int linha = linhaDaGrade(janela.DBGrid1, u("DELIVERY"), u("PETISCOS"));
        QVERIFY(linha >= 0);
        clicaLinha(janela.DBGrid1, linha);
        QCOMPARE(janela.DBLookupLista->currentText(), u("DELIVERY"));
        QCOMPARE(janela.pnCombotree->text(), u("1 - COZINHA / 1 - PETISCOS"));
        // List code 2 shows that the form loaded the clicked row, not the SALÃO row with the same
        // department and sub.
        QCOMPARE(janela.registro()->valor(u("COD_LISTA")).toInt(), 2);
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBDeletar),
                 u("Orlix: Exclusão efetuada com sucesso!"));
        // The count does not filter by list, so 1 means that the SALÃO row survived and only the
        // clicked row went.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM WHERE COD_DEPART = 1 "
                              "AND COD_SUBDEPART = 1 AND COD_IMP = 1")),
                 1);
        QCOMPARE(linhaDaGrade(janela.DBGrid1, u("DELIVERY"), u("PETISCOS")), -1);
        QVERIFY(linhaDaGrade(janela.DBGrid1, u("SALÃO"), u("PETISCOS")) >= 0);

        // Changing only the list of a row is refused as a duplicate.
        clicaLinha(janela.DBGrid1, linhaDaGrade(janela.DBGrid1, u("SALÃO"), u("PRATOS")));
        // Alter disables the grid as New does, so the edited row cannot change under the form.
        QTest::mouseClick(janela.ToolBar1->TBAlterar, Qt::LeftButton);
        QVERIFY(!janela.DBGrid1->isEnabled());
        janela.DBLookupLista->setCurrentIndex(janela.DBLookupLista->findText(u("DELIVERY")));
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar), u("Orlix: Registro já cadastrado!"));
        // A refused edit stays in Editando and does not fall back to browsing.
        QCOMPARE(janela.estado(), JanelaCadastro::Estado::Editando);
    }

    // The port choice lists the installed printers (a CUPS scheduler of the test's own) and
    // takes a typed target too.
    void impressorasComCups()
    {
        // ServidorCups runs a scheduler for this test only; a non-empty erro() skips the slot
        // instead of failing it.
        ServidorCups cups;
        if (!cups.erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina; a lista de impressoras "
                               "instaladas não foi testada: ") +
                             cups.erro()));
        // CUPS_SERVER points the CUPS client at the test scheduler and is set before
        // criaImpressorasCups lists the queues.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        QVERIFY(cups.adicionaFila(u("COZINHA_FRIA")));
        const auto sistema = criaImpressorasCups();
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The installed queue names are handed to the window, which offers them in cbPorta next to
        // typed targets.
        TfrmPortaImpressao janela(*dm, sistema->nomes());
        mostra(janela);
        QVERIFY(janela.cbPorta->findText(u("COZINHA_FRIA")) >= 0);
        // The seeded database holds three printers.
        QCOMPARE(janela.DBGrid1->model()->rowCount(), 3);

        QTest::mouseClick(janela.ToolBar1->TBNovo, Qt::LeftButton);
        QVERIFY(!janela.DBGrid1->isEnabled());
        QTRY_VERIFY(janela.edDescricao->hasFocus());
        // Typed as "fria", the description is stored upper-cased, as the query below with 'FRIA'
        // shows.
        QTest::keyClicks(janela.edDescricao, u("fria"));
        QTest::keyClick(janela.edDescricao, Qt::Key_Return);
        QTRY_VERIFY(janela.cbPorta->hasFocus());
        janela.cbPorta->setCurrentIndex(janela.cbPorta->findText(u("COZINHA_FRIA")));
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar),
                 u("Orlix: Inclusão efetuada com sucesso!"));
        QCOMPARE(janela.DBGrid1->model()->rowCount(), 4);
        // codigo() holds the new printer's code, which must be above the three seeded ones.
        const int nova = janela.codigo();
        QVERIFY(nova > 3);

        // Edit right after the save acts on the new row; a typed port is kept as typed.
        QTest::mouseClick(janela.ToolBar1->TBAlterar, Qt::LeftButton);
        // setEditText puts a target that is not in the list into the editable combo, and the save
        // must store it as typed.
        janela.cbPorta->setEditText(u("tcp://10.0.0.9:9100"));
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar),
                 u("Orlix: Alteração efetuada com sucesso!"));
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_IMPRESSAO WHERE DESCRICAO = 'FRIA' AND "
                              "PORTA_IMPRESSAO = 'tcp://10.0.0.9:9100'")),
                 1);
        // Saving an edit with nothing changed gives its own message instead of a success.
        QTest::mouseClick(janela.ToolBar1->TBAlterar, Qt::LeftButton);
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBSalvar),
                 u("Orlix: Nenhum registro alterado!"));
        // Delete acts on the current row right after the save, and afterwards codigo() falls back
        // to 0 with the grid at three rows again.
        QCOMPARE(clicaComMensagem(janela.ToolBar1->TBDeletar),
                 u("Orlix: Exclusão efetuada com sucesso!"));
        QCOMPARE(janela.DBGrid1->model()->rowCount(), 3);
        QCOMPARE(janela.codigo(), 0);
    }

    // List 1 still has routing rows, so its delete is refused with one critical message, and both
    // the row and the loaded code stay.
    void listaComVinculosNaoExclui()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        TfrmClassificaLista janela(*dm, 1);
        mostra(janela);
        janela.abreRegistro(1);
        QCOMPARE(janela.edDescricao->text(), u("SALÃO"));
        // The Ok answer closes the critical box; no confirmation is expected before it, as the
        // single shown message proves.
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(janela.ToolBar1->TBDeletar, Qt::LeftButton);
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Critical);
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO WHERE COD_LISTA = 1")), 1);
        QCOMPARE(janela.codigo(), 1);
    }
};

// QTEST_MAIN builds a full GUI application here, which the shown windows need.
QTEST_MAIN(TstFrmImpressoras)
#include "tst_frmimpressoras.moc"
