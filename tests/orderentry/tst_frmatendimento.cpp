/*
 * Drives TfrmAtendimento through key presses and mouse clicks on a shown window, then checks its
 * fields, item grid, comanda list, printing and the rows it writes to CMD_NOTA in a test database.
 * Each test builds an Ambiente, which writes Atendimento.ini and wires ServicosAtendimento to the
 * database, to a scripted interaction that records warnings and errors, and to a print callback
 * that records each document and can be made to fail. Focus changes and list refreshes are awaited
 * with QTRY macros, which poll until the condition holds. GradeItens is also tested alone, with
 * rows fed to mostra.
 */
#include "orderentry/GradeItens.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

class TstFrmAtendimento : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Declared before janela, so these are destroyed after it (members go in reverse order);
        // the window is handed pointers to dm and interacao through ServicosAtendimento.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        // Document number of each print attempt, failed ones included.
        QList<int> impressos;
        bool impressoraFalha = false; // the printer answers with an error
        std::unique_ptr<TfrmAtendimento> janela;
        // The default ini accepts cards 1 to 100, prints and shows the total; tests that need the
        // table panel pass their own text.
        explicit Ambiente(const QByteArray& ini = "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\n"
                                                  "Imprime=Sim\nExibeValorTotal=Sim\n")
        {
            pasta.escreve(u("Atendimento.ini"), ini);
            ServicosAtendimento s;
            s.dm = dm.get();
            s.interacao = &interacao;
            s.codTerm = 3;
            // Records the document and, when told to fail, reports the error through the same
            // interaction the tests read and returns false; the print test shows that a false
            // leaves the comanda on screen.
            s.imprimeProducao = [this](int doc, QChar, const ConfigAtendimento&) {
                impressos << doc;
                if (impressoraFalha)
                    interacao.erro(u("Problemas ao realizar impressão sem papel"));
                return !impressoraFalha;
            };
            janela = std::make_unique<TfrmAtendimento>(QLatin1Char('C'), s);
            // The unique_ptr owns the window, so closing it with Esc must only hide it; deleting
            // on close would leave the pointer to delete it again.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->show();
            janela->activateWindow();
            // Key clicks and focus checks need the active window; the test fails here if it never
            // becomes active.
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        // Each lookup goes through achar with the widget's object name.
        QLineEdit* edit(const char* nome) { return achar<QLineEdit>(janela.get(), nome); }
        QTableWidget* grade(const char* nome) { return achar<QTableWidget>(janela.get(), nome); }
        QTableView* lista() { return achar<QTableView>(janela.get(), "cxGrid1"); }
        int linhasDaLista() { return lista()->model()->rowCount(); }
        QString daLista(int linha, int coluna)
        {
            return lista()->model()->index(linha, coluna).data().toString();
        }
        // Waits until the window has moved the focus into the field before typing and pressing
        // Return, so each step runs only once the window is ready for it.
        void digita(const char* campo, const QString& texto)
        {
            QLineEdit* e = edit(campo);
            QTRY_VERIFY(e->hasFocus());
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        }
    };

private slots:
    void umaComandaDoCartaoAoItem()
    {
        Ambiente a;
        QVERIFY(a.edit("EditComanda")->hasFocus());
        a.digita("EditComanda", u("012"));
        // Typed as 012, shown as 12: leading zeros are dropped.
        QCOMPARE(a.edit("EditComanda")->text(), u("12"));
        a.digita("edProduto", u("24"));
        // A product sold by unit gets quantity 1 proposed.
        QCOMPARE(a.edit("edQuant")->text(), u("1"));
        QCOMPARE(a.edit("DBEdit6")->text(), u("CHOPE PILSEN 300ML"));
        // The typed 3 replaces the proposed 1, as the 3,000 below shows.
        QTest::keyClicks(a.edit("edQuant"), u("3"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        QTableWidget* itens = a.grade("dbgEmbalagens");
        QCOMPARE(itens->rowCount(), 1);
        QCOMPARE(itens->item(0, 1)->text(), u("CHOPE PILSEN 300ML"));
        QCOMPARE(itens->item(0, 2)->text(), u("3,000"));
        // Three units give 26,70, that is 8,90 each.
        QCOMPARE(achar<QLabel>(a.janela.get(), "lblTotal")->text(), u("26,70"));
        QCOMPARE(a.linhasDaLista(), 1);
        // Column 1 of the list holds the comanda number.
        QCOMPARE(a.daLista(0, 1), u("12"));

        // A scanned barcode goes in at once with quantity 1.
        QTest::keyClicks(a.edit("edProduto"), u("7894900011517"));
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Return);
        // Polls until the scanned item's row appears.
        QTRY_COMPARE(itens->rowCount(), 2);
        QVERIFY(a.interacao.atencoes.isEmpty());

        // Esc in the product field prints the new items and frees the screen.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Escape);
        // One print for the comanda's new items.
        QCOMPARE(a.impressos.size(), 1);
        QCOMPARE(a.edit("EditComanda")->text(), QString());
        QCOMPARE(itens->rowCount(), 0);
        QTRY_VERIFY(a.edit("EditComanda")->hasFocus());
    }

    // The row of this comanda shows at once; another terminal's comanda joins the list when
    // the whole list is read again, right after the attendant pauses.
    void listaSegueOsOutrosTerminais()
    {
        Ambiente a;
        // A second connection on the same database folder acts as another terminal.
        auto outro = abreBancoTeste(a.pasta);
        a.digita("EditComanda", u("12"));
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        QCOMPARE(a.linhasDaLista(), 1);
        const QDateTime agora(QDate::currentDate(), QTime(19, 0));
        // Writes comanda 77 with one item, stamped today at 19:00, through that connection.
        novoItem(*outro, novaNota(*outro, 77, agora), 77, agora);
        // Not shown yet: the list is not read again the moment the row is written.
        QCOMPARE(a.linhasDaLista(), 1);
        QTRY_COMPARE(a.linhasDaLista(), 2);
        QCOMPARE(a.daLista(0, 1), u("77"));
        QCOMPARE(a.daLista(1, 1), u("12"));
        // The current comanda, now on row 1, stays selected after the list is read again.
        QVERIFY(a.lista()->selectionModel()->isRowSelected(1, {}));
    }

    void produtoDesconhecidoEQuantidadePorUnidade()
    {
        Ambiente a;
        a.digita("EditComanda", u("13"));
        a.digita("edProduto", u("777"));
        // The unknown code raises one warning and leaves its text in the product field, hence the
        // clear below.
        QCOMPARE(a.interacao.atencoes, QStringList{u("Produto não encontrado!")});
        QVERIFY(a.edit("edProduto")->hasFocus());
        a.edit("edProduto")->clear();
        a.digita("edProduto", u("24"));
        QLineEdit* quant = a.edit("edQuant");
        quant->clear();
        // A unit product takes no decimal separator.
        QTest::keyClicks(quant, u("2,5"));
        // The comma is rejected and the digits kept: 2,5 becomes 25.
        QCOMPARE(quant->text(), u("25"));
        // Pasted text obeys the same rule (paste inserts the clipboard's text this way).
        quant->clear();
        quant->insert(u("1.000"));
        // An insertion containing a separator is refused whole, not stripped down to 1000.
        QCOMPARE(quant->text(), QString());
        quant->insert(u("12"));
        QCOMPARE(quant->text(), u("12"));
    }

    // A ticket that cannot print leaves the comanda on screen; Esc tries again.
    void impressaoQueFalhaMantemODocumento()
    {
        Ambiente a;
        // Every print fails until this is reset.
        a.impressoraFalha = true;
        a.digita("EditComanda", u("16"));
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Escape);
        QCOMPARE(a.impressos.size(), 1);
        QCOMPARE(a.interacao.erros, QStringList{u("Problemas ao realizar impressão sem papel")});
        // The comanda and its item stay on screen after the failed print.
        QCOMPARE(a.edit("EditComanda")->text(), u("16"));
        QCOMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        QVERIFY(a.edit("edProduto")->hasFocus());

        a.impressoraFalha = false;
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Escape);
        // The second attempt succeeds: two prints in all, and the screen is freed.
        QCOMPARE(a.impressos.size(), 2);
        QCOMPARE(a.edit("EditComanda")->text(), QString());
        QTRY_VERIFY(a.edit("EditComanda")->hasFocus());
    }

    void tabNaoMudaOFocoEF9LimpaATela()
    {
        Ambiente a;
        a.digita("EditComanda", u("14"));
        // With no items yet, Tab leaves the focus in the product field.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Tab);
        QVERIFY(a.edit("edProduto")->hasFocus());
        a.digita("edProduto", u("1"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        // From an empty product field, Tab goes into the grid that has items.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Tab);
        QTRY_VERIFY(a.grade("dbgEmbalagens")->hasFocus());
        // F9 is sent to the window itself and clears it whichever widget has focus.
        QTest::keyClick(a.janela.get(), Qt::Key_F9);
        QCOMPARE(a.grade("dbgEmbalagens")->rowCount(), 0);
        QTRY_VERIFY(a.edit("EditComanda")->hasFocus());
    }

    void cartaoForaDoIntervaloEEscFecha()
    {
        Ambiente a;
        a.digita("EditComanda", u("150"));
        // 150 is outside the 1 to 100 range from the default ini; the message, trailing space
        // included, is compared exactly.
        QCOMPARE(a.interacao.atencoes, QStringList{u("Intervalo de cartão inválido! ")});
        QVERIFY(a.edit("EditComanda")->hasFocus());
        // Leaving the card field for the product field opens the card again: refused again,
        // and the focus comes back to the card.
        QTest::mouseClick(a.edit("edProduto"), Qt::LeftButton);
        QTRY_COMPARE(a.interacao.atencoes, QStringList(2, u("Intervalo de cartão inválido! ")));
        QCOMPARE(a.grade("dbgEmbalagens")->rowCount(), 0);
        // No CMD_NOTA row was created for the refused card.
        QSqlQuery q;
        a.dm->ExecutaSQL(u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 150"), q);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QTRY_VERIFY(a.edit("EditComanda")->hasFocus());
        QTest::keyClick(a.edit("EditComanda"), Qt::Key_Escape);
        // Esc in the card field closes the window, which only hides it since deletion on close is
        // off.
        QTRY_VERIFY(!a.janela->isVisible());
    }

    void listaAbreDocumentoEF12UsaAJanelaMaisRecente()
    {
        // This ini sets only the table option and gives no card range lines.
        Ambiente a("[ATENDIMENTO]\nCartaoMesa=Sim\n");
        a.digita("EditComanda", u("30"));
        // Esc leaves the table panel that CartaoMesa opens after the card.
        QTest::keyClick(a.edit("edMesa"), Qt::Key_Escape);
        a.digita("edProduto", u("1"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.linhasDaLista(), 1);
        QTest::keyClick(a.janela.get(), Qt::Key_F9);
        QCOMPARE(a.grade("dbgEmbalagens")->rowCount(), 0);

        // A click on the open list loads that comanda.
        QTableView* lista = a.lista();
        // Clicks the centre of the first row's comanda cell.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(0, 1)).center());
        QCOMPARE(a.edit("EditComanda")->text(), u("30"));
        QCOMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        QVERIFY(a.janela->persistencia().StatusItem == u("I"));

        // F12 shows the table panel of the newest window only.
        QWidget* painel = achar<QWidget>(a.janela.get(), "pnIdentificaMesa");
        QTest::keyClick(a.edit("EditComanda"), Qt::Key_F12);
        QVERIFY(painel->isVisible());
        QTest::keyClick(a.edit("edMesa"), Qt::Key_Escape);
        QVERIFY(!painel->isVisible());
        {
            ServicosAtendimento s;
            s.dm = a.dm.get();
            s.interacao = &a.interacao;
            // Constructed after janela and never shown, yet maisRecente returns it.
            TfrmAtendimento outra(QLatin1Char('C'), s);
            QCOMPARE(TfrmAtendimento::maisRecente(), &outra);
            // F12 pressed on the first window acts on the newest one, whose header is empty.
            QTest::keyClick(a.janela.get(), Qt::Key_F12);
            QVERIFY(!painel->isVisible()); // the newest window has no header loaded
        }
        // The newest window is gone: F12 touches nothing that no longer exists.
        QVERIFY(!TfrmAtendimento::maisRecente());
        // Once outra is destroyed, F12 has no newest window to act on; the test needs only that
        // this returns.
        QTest::keyClick(a.janela.get(), Qt::Key_F12);
    }

    // The grid keeps the cells it shows and sets again only what changed: a row that was
    // printed or cancelled and no longer is loses its colour, changed texts show, rows left
    // over go.
    void gradeMostradaDeNovoSoTrocaOQueMudou()
    {
        // Builds a row of document 1 with code 20 + item, price 2 and total 2 × quantity; impresso
        // and cancelado fill STS_IMP_ITENS and CHK_CANCELADO.
        auto linha = [](int item, const char* descricao, double qtde, const char* impresso,
                        const char* cancelado) {
            LinhaItem l;
            l.DOCUMENTO = 1;
            l.NUM_ITEM = item;
            l.COD_PROD = 20 + item;
            l.DESCRICAO = u(descricao);
            l.VLR_QTDE = qtde;
            l.VLR_PRECO = 2;
            l.VLR_TOTAL = 2 * qtde;
            l.STS_IMP_ITENS = u(impresso);
            l.CHK_CANCELADO = u(cancelado);
            return l;
        };
        // Foreground of the description column; an invalid QVariant means no colour was set.
        auto cor = [](QTableWidget* g, int linha) {
            return g->item(linha, 1)->data(Qt::ForegroundRole);
        };
        GradeItens grade;
        QTableWidget* g = grade.grade();
        // A printed row (T in STS_IMP_ITENS), a cancelled row (T in CHK_CANCELADO) and a plain
        // one; the second argument is the total for lblTotal.
        grade.mostra({linha(1, "AGUA", 1, "T", "F"), linha(2, "CHOPE", 2, "F", "T"),
                      linha(3, "SUCO", 3, "F", "F")},
                     10);
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(cor(g, 0).value<QBrush>().color(), QColor(0x00, 0x6A, 0x00));
        QCOMPARE(cor(g, 1).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!cor(g, 2).isValid());

        // Item 3 moves to row 0 with quantity 5: its texts change, the third row goes, and row 0
        // and row 1, printed and cancelled before, lose their colour.
        grade.mostra({linha(3, "SUCO", 5, "F", "F"), linha(4, "TORTA", 1, "F", "F")}, 12);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->item(0, 0)->text(), u("23"));
        QCOMPARE(g->item(0, 1)->text(), u("SUCO"));
        QCOMPARE(g->item(0, 2)->text(), u("5,000"));
        QCOMPARE(g->item(1, 1)->text(), u("TORTA"));
        QVERIFY(!cor(g, 0).isValid());
        QVERIFY(!cor(g, 1).isValid());
        // The total 12 is shown with two decimals after a comma.
        QCOMPARE(achar<QLabel>(&grade, "lblTotal")->text(), u("12,00"));

        // The marks come back on the same rows and a third row is added below.
        grade.mostra({linha(3, "SUCO", 5, "T", "F"), linha(4, "TORTA", 1, "F", "T"),
                      linha(5, "VINHO", 1, "F", "F")},
                     12);
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(cor(g, 0).value<QBrush>().color(), QColor(0x00, 0x6A, 0x00));
        QCOMPARE(cor(g, 1).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(g->item(2, 1)->text(), u("VINHO"));
        QVERIFY(!cor(g, 2).isValid());
    }

    void painelDeMesa()
    {
        // CartaoMesa=Sim opens the table panel after a card is entered.
        Ambiente a("[ATENDIMENTO]\nCartaoMesa=Sim\n");
        a.digita("EditComanda", u("21"));
        QWidget* painel = achar<QWidget>(a.janela.get(), "pnIdentificaMesa");
        QTRY_VERIFY(painel->isVisible());
        a.digita("edMesa", u("8"));
        QTest::keyClicks(a.edit("edNumOcupante"), u("4"));
        QTest::keyClick(a.edit("edNumOcupante"), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Gravar"
        QTRY_VERIFY(!painel->isVisible());
        a.digita("edProduto", u("1"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        QSqlQuery q;
        // Table 8 and 4 occupants are on the comanda's CMD_NOTA row once an item has been stored.
        a.dm->ExecutaSQL(u("SELECT MESA, NUM_OCUPANTE FROM CMD_NOTA WHERE NUM_COMANDA = 21"), q);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 8);
        QCOMPARE(q.value(1).toInt(), 4);
        QCOMPARE(achar<QLineEdit>(a.janela.get(), "edMesaAtual")->text(), u("8"));

        // The next card's panel starts empty: Enter, Enter, Enter stores nothing on card 21.
        QTest::keyClick(a.janela.get(), Qt::Key_F9);
        a.digita("EditComanda", u("22"));
        QTRY_VERIFY(painel->isVisible());
        QCOMPARE(a.edit("edMesa")->text(), QString());
        QCOMPARE(a.edit("edNumOcupante")->text(), QString());
        QTest::keyClick(a.edit("edMesa"), Qt::Key_Return);
        QTest::keyClick(a.edit("edNumOcupante"), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        a.digita("edProduto", u("1"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.grade("dbgEmbalagens")->rowCount(), 1);
        // Gives a null QVariant both when MESA is null and when no row exists for the card.
        auto mesaDe = [&](int cartao) {
            QSqlQuery m;
            a.dm->ExecutaSQL(u("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = :c"), m,
                             {{u("c"), cartao}});
            return m.next() ? m.value(0) : QVariant();
        };
        QCOMPARE(mesaDe(21).toInt(), 8);
        QVERIFY(mesaDe(22).isNull());

        // Card 21 again: its table is offered; leaving with Esc keeps it through the next item.
        QTest::keyClick(a.janela.get(), Qt::Key_F9);
        a.digita("EditComanda", u("21"));
        QTRY_VERIFY(painel->isVisible());
        QCOMPARE(a.edit("edMesa")->text(), u("8"));
        QCOMPARE(a.edit("edNumOcupante")->text(), u("4"));
        // Esc on the offered panel keeps table 8 on card 21.
        QTest::keyClick(a.edit("edMesa"), Qt::Key_Escape);
        a.digita("edProduto", u("1"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.grade("dbgEmbalagens")->rowCount(), 2);
        QCOMPARE(mesaDe(21).toInt(), 8);
    }
};

// Builds the full application that the shown windows need.
QTEST_MAIN(TstFrmAtendimento)
#include "tst_frmatendimento.moc"
