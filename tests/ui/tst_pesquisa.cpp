/*
 * Opens the three search windows on the demo shop database and uses them as a user would: typing,
 * pressing Return, Down and Esc, and double clicking rows. The database is made once for the case
 * with an added employee of store 2, and message boxes are reset before each test and answered
 * with Ok in advance. The employee window filters by a typed prefix, the simple window searches a
 * whole table from a field, and the product window takes typing on its grid. Each window hands
 * back its choice in its own member: iCodigo, CodPesquisa() or CodProd.
 */
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"
#include "ui/TFrmPesquisaProd.h"
#include "ui/TFrmPesquisaSimples.h"
#include "ui/TfrmPesquisaFunc.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// The search windows on the demo shop: employees, item observations (a lighter window on a
// whole table) and the product type-ahead.
class TstPesquisa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pesquisaFuncionario_data();
    void pesquisaFuncionario();
    void funcionarioEscolhidoComDuploClique();
    void lojaVaziaSemAviso();
    void pesquisaSimples_data();
    void pesquisaSimples();
    void pesquisaSimplesDuploClique();
    void produtoDigitacao();
    void produtoEscolhido();
    void produtoArrastadoPeloPainel();

private:
    // Shows the window and waits until it is exposed and active, so focus checks and key events
    // work.
    template <typename J> void mostra(J& janela)
    {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }
    // Clears first so earlier text does not join the new search.
    void digitaEEnter(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The text of column c in every row, as the model gives it.
    QStringList coluna(QTableView* grade, int c)
    {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, c).data().toString();
        return r;
    }
    // A click at the centre of the row's first cell, then a double click on the same point.
    void duploClique(QTableView* grade, int linha)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Texts of the boxes recorded since init last reset them.
    QStringList textos() const
    {
        QStringList t;
        for (const auto& e : CaixaMensagem::exibidas())
            t << e.texto;
        return t;
    }

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
};

void TstPesquisa::initTestCase()
{
    m_pasta = std::make_unique<PastaTeste>();
    m_dm = abreBancoTeste(*m_pasta);
    // An employee of another store never shows.
    m_dm->ExecutaSQL(QStringLiteral(
        "INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) VALUES (7, 2, 'ANA DE OUTRA LOJA')"));
}

void TstPesquisa::init()
{
    CaixaMensagem::reset();
}

void TstPesquisa::cleanupTestCase()
{
    m_dm.reset();
    m_pasta.reset();
}

// Each row is what is typed and the names expected in column 1 after Return. A quote or a percent
// sign finds nothing and gives the not-found message, like any other text without matches.
void TstPesquisa::pesquisaFuncionario_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("prefixo, em maiusculas")
        << "ana" << QStringList{QStringLiteral("ANA PAULA SOUZA")};
    QTest::newRow("acento") << QString::fromUtf8("joão")
                            << QStringList{QString::fromUtf8("JOÃO PEDRO ALVES")};
    QTest::newRow("nada") << "zz" << QStringList();
    QTest::newRow("aspas") << "d'a" << QStringList();
    QTest::newRow("curinga") << "%" << QStringList();
}

void TstPesquisa::pesquisaFuncionario()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    TfrmPesquisaFunc janela(*m_dm, 1);
    QCOMPARE(janela.windowTitle(), QString::fromUtf8("Pesquisa de Funcionários"));
    mostra(janela);
    QCOMPARE(janela.DBGrid->model()->rowCount(), 7); // the whole store
    QCOMPARE(QApplication::focusWidget(), janela.EditPesquisa);
    // Set before typing, for the not-found box a search may show.
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    janela.EditPesquisa->setFocus();
    // keyClick takes a char, so characters past ASCII are sent as a key event carrying the text.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(janela.EditPesquisa, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, janela.EditPesquisa, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    // The field uppercases what is typed.
    QCOMPARE(janela.EditPesquisa->text(), texto.toUpper());
    QTest::keyClick(janela.EditPesquisa, Qt::Key_Return);
    QCOMPARE(coluna(janela.DBGrid, 1), nomes);
    if (nomes.isEmpty()) {
        // The not-found text repeats the uppercased search between brackets, and focus stays in
        // the field.
        QCOMPARE(textos(),
                 QStringList{QString::fromUtf8("Informação.!\rNenhum registro encontrado com [ ") +
                             texto.toUpper() + QStringLiteral(" ]")});
        QCOMPARE(QApplication::focusWidget(), janela.EditPesquisa);
    } else {
        QCOMPARE(textos(), QStringList());
        // Down from the field moves focus into the grid.
        QTest::keyClick(janela.EditPesquisa, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), janela.DBGrid);
    }
    QVERIFY(janela.isVisible());
}

void TstPesquisa::funcionarioEscolhidoComDuploClique()
{
    TfrmPesquisaFunc janela(*m_dm, 1);
    mostra(janela);
    QCOMPARE(janela.DBGrid->model()->headerData(0, Qt::Horizontal).toString(),
             QString::fromUtf8("Código"));
    // Found by name, so the row does not depend on the grid's order.
    const int linha = coluna(janela.DBGrid, 1).indexOf(QString::fromUtf8("MARIA JOSÉ FERREIRA"));
    QVERIFY(linha >= 0);
    duploClique(janela.DBGrid, linha);
    // The double click sets iCodigo to the row's code, 3, and closes the window.
    QCOMPARE(janela.iCodigo, 3);
    QVERIFY(!janela.isVisible());
}

// A store without rows lists nothing when the field is empty, at showing or on Enter, and says
// nothing; only a typed text that finds nothing is a failed search.
void TstPesquisa::lojaVaziaSemAviso()
{
    // Store 9 has no employees.
    TfrmPesquisaFunc janela(*m_dm, 9);
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    mostra(janela);
    QCOMPARE(janela.DBGrid->model()->rowCount(), 0);
    QTest::keyClick(janela.EditPesquisa, Qt::Key_Return);
    QCOMPARE(textos(), QStringList());
    digitaEEnter(janela.EditPesquisa, QStringLiteral("ANA"));
    QCOMPARE(textos(), QStringList{QString::fromUtf8(
                           "Informação.!\rNenhum registro encontrado com [ ANA ]")});
    QVERIFY(janela.isVisible());
}

// The table has 8 rows, and an empty text lists them all. SEM_ finds nothing because the
// underscore is matched as a plain character, not as the one-character wildcard of LIKE.
void TstPesquisa::pesquisaSimples_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("linhas");
    QTest::newRow("vazio lista a tabela") << "" << 8;
    QTest::newRow("prefixo") << "sem" << 4;
    QTest::newRow("acento") << QString::fromUtf8("molho à") << 1;
    QTest::newRow("sublinhado nao e curinga") << "SEM_" << 0;
}

void TstPesquisa::pesquisaSimples()
{
    QFETCH(QString, texto);
    QFETCH(int, linhas);
    TFrmPesquisaSimples janela(*m_dm, QStringLiteral("CMD_OBS"), QStringLiteral("OBSERVACAO"),
                               QStringLiteral("COD_OBS"));
    mostra(janela);
    QCOMPARE(janela.DBGrid->model()->rowCount(), 8);
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    // Set directly, already uppercased, without key events.
    janela.EditPesquisa->setText(texto.toUpper());
    QTest::keyClick(janela.EditPesquisa, Qt::Key_Return);
    QCOMPARE(janela.DBGrid->model()->rowCount(), linhas);
    // A box appears only when nothing is found, titled Orlix.
    QCOMPARE(CaixaMensagem::exibidas().size(), linhas ? 0 : 1);
    if (!linhas)
        QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Orlix"));
}

void TstPesquisa::pesquisaSimplesDuploClique()
{
    TFrmPesquisaSimples janela(*m_dm, QStringLiteral("CMD_OBS"), QStringLiteral("OBSERVACAO"),
                               QStringLiteral("COD_OBS"));
    mostra(janela);
    // Position 1 holds code 2.
    duploClique(janela.DBGrid, 1);
    QCOMPARE(janela.CodPesquisa(), 2);
    QVERIFY(!janela.isVisible());

    // An empty grid: closing by double click chooses nothing.
    TFrmPesquisaSimples vazia(*m_dm, QStringLiteral("CMD_OBS"), QStringLiteral("OBSERVACAO"),
                              QStringLiteral("COD_OBS"));
    mostra(vazia);
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    vazia.EditPesquisa->setText(QStringLiteral("NADA"));
    QTest::keyClick(vazia.EditPesquisa, Qt::Key_Return);
    QTest::mouseDClick(vazia.DBGrid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(vazia.CodPesquisa(), 0);
    QVERIFY(!vazia.isVisible());
}

void TstPesquisa::produtoDigitacao()
{
    TFrmPesquisaProd janela(*m_dm, 1);
    mostra(janela);
    // Focus starts on the grid, not on an edit: keys typed there build the search text.
    QCOMPARE(QApplication::focusWidget(), janela.DBGrid);
    QTest::keyClicks(janela.DBGrid, QStringLiteral("abc"));
    QCOMPARE(janela.texto(), QStringLiteral("abc"));
    // texto keeps the case typed; the status shows it uppercased after Pesquisa: .
    QCOMPARE(janela.textoStatus(0), QStringLiteral("Pesquisa: ABC"));
    QTest::keyClick(janela.DBGrid, Qt::Key_Backspace);
    QCOMPARE(janela.texto(), QStringLiteral("ab"));
    QCOMPARE(janela.textoStatus(0), QStringLiteral("Pesquisa: AB"));
    QCOMPARE(janela.textoStatus(1), QStringLiteral("  [ Esc ] - Sair"));
    // Two more backspaces empty the text before typing again.
    QTest::keyClick(janela.DBGrid, Qt::Key_Backspace);
    QTest::keyClick(janela.DBGrid, Qt::Key_Backspace);
    QTest::keyClicks(janela.DBGrid, QStringLiteral("chope p"));
    // Pilsen 300 ml is on promotion today.
    QCOMPARE(coluna(janela.DBGrid, 1), (QStringList{QStringLiteral("CHOPE PILSEN 300ML"),
                                                    QStringLiteral("CHOPE PILSEN 500ML")}));
    // Column 5 holds the price with a comma decimal.
    QCOMPARE(coluna(janela.DBGrid, 5),
             (QStringList{QStringLiteral("8,90"), QStringLiteral("16,90")}));
    // Esc leaves without choosing, so CodProd stays empty.
    QTest::keyClick(janela.DBGrid, Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
    QCOMPARE(janela.CodProd, QString());
}

void TstPesquisa::produtoEscolhido()
{
    TFrmPesquisaProd janela(*m_dm, 1);
    mostra(janela);
    QTest::keyClicks(janela.DBGrid, QStringLiteral("chope"));
    // The row nearest the text on the description order is the current one.
    QCOMPARE(janela.DBGrid->currentIndex().row(), 0);
    QTest::keyClick(janela.DBGrid, Qt::Key_Down);
    // Down moves to the second chope row; Return chooses it and closes the window.
    QTest::keyClick(janela.DBGrid, Qt::Key_Return);
    QCOMPARE(janela.CodProd, QStringLiteral("24"));
    QVERIFY(!janela.isVisible());

    TFrmPesquisaProd outra(*m_dm, 1);
    mostra(outra);
    QTest::keyClicks(outra.DBGrid, QStringLiteral("LN-IPA"));
    // The second search, chosen by double clicking row 0, gives code 38.
    duploClique(outra.DBGrid, 0);
    QCOMPARE(outra.CodProd, QStringLiteral("38"));
}

void TstPesquisa::produtoArrastadoPeloPainel()
{
    TFrmPesquisaProd janela(*m_dm, 1);
    mostra(janela);
    // The window has no frame; dragging Panel1 moves it.
    QVERIFY(janela.windowFlags() & Qt::FramelessWindowHint);
    const QPoint antes = janela.pos();
    QTest::mousePress(janela.Panel1, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(janela.Panel1, QPoint(23, 13));
    QTest::mouseRelease(janela.Panel1, Qt::LeftButton, {}, QPoint(23, 13));
    // A drag of 20 by 10 on the panel moves the window by the same offset; QTRY_COMPARE waits
    // because the move goes through the window system.
    QTRY_COMPARE(janela.pos(), antes + QPoint(20, 10));
    // Released: moving the mouse no longer drags.
    QTest::mouseMove(janela.Panel1, QPoint(40, 20));
    QCOMPARE(janela.pos(), antes + QPoint(20, 10));
}

QTEST_MAIN(TstPesquisa)
#include "tst_pesquisa.moc"
