/*
 * Exercises the kit search window against a scratch database seeded with five CMD_NOTA rows. Only
 * 1501 and 1502 are store 1, open (CHK_BAIXA 'F') and of type K or T, so the grid must open with
 * exactly those two. pesquisa types each data row's text into EditPesquisa, presses Return, then
 * checks the grid's first column and how many message boxes were raised. escolhaEFechamento checks
 * that a double-click puts the number in iCodigo and hides the window, while Escape hides it with
 * iCodigo left at 0.
 */
#include "support/Janelas.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"
#include "ui/TFrmPesqKits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// The kit search of the kit report: the store's open kits, digits searched, the chosen number.
class TstPesqKits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Clears the recorded message boxes so each test counts only the boxes it raised itself.
    void init() { CaixaMensagem::reset(); }
    void cleanupTestCase();
    void pesquisa_data();
    void pesquisa();
    void escolhaEFechamento();

private:
    // The window must be exposed and active before keys and clicks are sent, otherwise the
    // simulated input may reach no widget.
    void mostra(QWidget& janela)
    {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }
    // Reads every row of column c as text from the grid's model, top to bottom, so whole columns
    // can be compared with expected lists.
    static QStringList coluna(QTableView* grade, int c)
    {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, c).data().toString();
        return r;
    }

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
};

void TstPesqKits::initTestCase()
{
    m_pasta = std::make_unique<PastaTeste>();
    m_dm = abreBancoTeste(*m_pasta);
    // 1601 is closed, 1503 belongs to store 2 and 1504 is type C with no contact; none of the
    // three may appear in store 1's list.
    const char* linhas[] = {
        "(1501, 1, 'K', 'F', 'KIT CHURRASCO')",
        "(1502, 1, 'T', 'F', 'KIT PETISCOS')",
        "(1601, 1, 'K', 'T', 'KIT FECHADO')",
        "(1503, 2, 'K', 'F', 'KIT OUTRA LOJA')",
        "(1504, 1, 'C', 'F', NULL)",
    };
    for (const char* l : linhas)
        m_dm->ExecutaSQL(u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, CHK_BAIXA, "
                           "CONTATO) VALUES ") +
                         u(l));
}

void TstPesqKits::cleanupTestCase()
{
    m_dm.reset();
    m_pasta.reset();
}

void TstPesqKits::pesquisa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("kits");
    QTest::newRow("vazio") << "" << QStringList{u("1501"), u("1502")};
    QTest::newRow("digitos") << "1502" << QStringList{u("1502")};
    QTest::newRow("texto em volta") << "KIT 150" << QStringList{u("1501"), u("1502")};
    QTest::newRow("nada") << "16" << QStringList();
    // Quote, percent and underscore carry no digits and must act neither as SQL nor as LIKE
    // wildcards, so the full list stays.
    QTest::newRow("aspas e curinga") << "'%_" << QStringList{u("1501"), u("1502")};
}

void TstPesqKits::pesquisa()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, kits);
    TFrmPesqKits janela(*m_dm, 1);
    QCOMPARE(janela.windowTitle(), u("Consulta Kits"));
    mostra(janela);
    QCOMPARE(coluna(janela.DBGrid, 0), (QStringList{u("1501"), u("1502")}));
    QCOMPARE(coluna(janela.DBGrid, 1), (QStringList{u("KIT CHURRASCO"), u("KIT PETISCOS")}));
    // Preanswers the empty-result box that only the "16" row raises; rows that find kits must
    // raise none, as the count check below shows.
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    janela.EditPesquisa->setFocus();
    QTest::keyClicks(janela.EditPesquisa, texto);
    QTest::keyClick(janela.EditPesquisa, Qt::Key_Return);
    QCOMPARE(coluna(janela.DBGrid, 0), kits);
    QCOMPARE(CaixaMensagem::exibidas().size(), kits.isEmpty() ? 1 : 0);
    QVERIFY(janela.isVisible());
}

void TstPesqKits::escolhaEFechamento()
{
    {
        TFrmPesqKits janela(*m_dm, 1);
        mostra(janela);
        // Row 1 holds 1502 in the grid's opening order; the single click selects it before the
        // double-click chooses it.
        const QRect r = janela.DBGrid->visualRect(janela.DBGrid->model()->index(1, 0));
        QTest::mouseClick(janela.DBGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(janela.DBGrid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(janela.iCodigo, 1502);
        QVERIFY(!janela.isVisible());
    }
    TFrmPesqKits janela(*m_dm, 1);
    mostra(janela);
    QTest::keyClick(janela.EditPesquisa, Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
    QCOMPARE(janela.iCodigo, 0);
}

QTEST_MAIN(TstPesqKits)
#include "tst_pesqkits.moc"
