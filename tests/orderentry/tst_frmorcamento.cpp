/*
 * Drives the order entry window (TfrmAtendimento) the way an attendant would, with key and mouse
 * clicks on named child widgets, and checks both what the widgets show and what is written to
 * CMD_NOTA and CMD_ITEM. Each test builds an Ambiente. It writes an Atendimento.ini into a test
 * folder, opens the database there, plugs scripted interaction and print callbacks into
 * ServicosAtendimento, and shows the window active. The print callbacks only record what would be
 * printed, so tests compare davImpressos and textosImpressos instead of printing.
 * InteracaoRoteirizada collects messages, warnings and errors and answers identification requests
 * from answers the test sets beforehand. Some tests set fields of the global ConfigGeral around
 * the window's construction and set them back afterwards.
 */
#include "orderentry/TfrmAtendimento.h"
#include "platform/Arquivos.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// The order entry window as a quote ("Orçamento"): the customer group, its keys and panels.
class TstFrmOrcamento : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Test folder holding the ini and the database; it is declared first because dm's
        // initializer reads it.
        PastaTeste pasta;
        // Default member initializers run in declaration order, so this runs after pasta exists
        // and before the constructor body writes the ini.
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        // Handed to the window by pointer; janela is declared after it and so is destroyed before
        // it, which keeps the pointer valid for the window's whole life.
        InteracaoRoteirizada interacao;
        // Numbers passed to imprimeDav, in call order; stays empty when the DAV printer is not
        // installed.
        QList<int> davImpressos;
        QStringList textosImpressos; // "L" (entry layout) or "C" (columns) + document
        // Declared last so it is destroyed first, while the database and the interaction it uses
        // still exist.
        std::unique_ptr<TfrmAtendimento> janela;
        // The default ini only sets CodigoCliente; comImpressaoDav false leaves imprimeDav unset;
        // tipo is handed to the window, and the tests use 'D' for quotes, 'P' for pre-sales and
        // 'C' for comandas.
        explicit Ambiente(const QByteArray& ini = "[ATENDIMENTO]\nCodigoCliente=3\n",
                          bool comImpressaoDav = true, QChar tipo = QLatin1Char('D'))
        {
            // Written before the window is built, so the settings it reads while starting come
            // from this text.
            pasta.escreve(u("Atendimento.ini"), ini);
            ServicosAtendimento s;
            s.dm = dm.get();
            s.interacao = &interacao;
            if (comImpressaoDav)
                s.imprimeDav = [this](int numero, bool) { davImpressos << numero; };
            s.imprimeTextoOrcamento = [this](int doc, QChar, bool lancamento,
                                             const ConfigAtendimento&) {
                // Builds one entry per print, for example "L7" for the entry layout of document 7
                // or "C7" for the column layout.
                textosImpressos << (lancamento ? u("L") : u("C")) + QString::number(doc);
            };
            janela = std::make_unique<TfrmAtendimento>(tipo, s);
            // The unique_ptr owns the window; with delete-on-close on, Esc closing the window
            // would delete it under the pointer, and escNoTipoFechaAJanela could not ask whether
            // it is still visible.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->show();
            janela->activateWindow();
            // Key events only behave like real typing once the window is active, so nothing is
            // typed before this.
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        QLineEdit* edit(const char* nome) { return achar<QLineEdit>(janela.get(), nome); }
        QComboBox* cbTipo() { return achar<QComboBox>(janela.get(), "cbTipo"); }
        // Text of the number label, nine digits padded with zeros; "000000000" is what the tests
        // expect while no number has been drawn.
        QString numero() { return achar<QLabel>(janela.get(), "lbNumComanda")->text(); }
        QTableWidget* itens() { return achar<QTableWidget>(janela.get(), "dbgEmbalagens"); }
        QTableView* lista() { return achar<QTableView>(janela.get(), "cxGrid1"); }
        // Digits only, so masked fields compare without their punctuation: "11.222.333/0001-81"
        // gives "11222333000181".
        QString digitos(const char* campo) { return SomenteNumeros(edit(campo)->text()); }
        // Polls until the window's own key handling has moved focus here, then types and confirms
        // with Return; an empty text just presses Return and accepts what the field holds.
        void digita(QWidget* campo, const QString& texto)
        {
            QTRY_VERIFY(campo->hasFocus());
            QTest::keyClicks(campo, texto);
            QTest::keyClick(campo, Qt::Key_Return);
        }
        void digita(const char* campo, const QString& texto) { digita(edit(campo), texto); }
        // Enter from the person type through the phone: the document is started.
        void iniciaPeloTelefone()
        {
            // Accepts the proposed customer fields with Return, one field after the other, which
            // makes the window start the document.
            QTRY_VERIFY(cbTipo()->hasFocus());
            QTest::keyClick(cbTipo(), Qt::Key_Return);
            QTest::keyClick(edit("edDocumento"), Qt::Key_Return);
            QTest::keyClick(edit("edContato"), Qt::Key_Return);
            QTest::keyClick(edit("edTelefone"), Qt::Key_Return);
            auto* entrega = achar<QDateEdit>(janela.get(), "edDataEntrega");
            // The delivery date field is shown only under some settings; when hidden, Return on
            // the phone already leads to the product.
            if (entrega->isVisible()) {
                QTRY_VERIFY(entrega->hasFocus());
                QTest::keyClick(entrega, Qt::Key_Return);
            }
            QTRY_VERIFY(edit("edProduto")->hasFocus());
        }
        void clicaNaLista(int linha)
        {
            // Column 1 of the open list holds the document number, so the click lands on the
            // number's cell at the given row.
            QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {},
                              lista()->visualRect(lista()->model()->index(linha, 1)).center());
        }
        // Returns the first column of the first row, or an invalid QVariant when there is no row,
        // so toInt() then gives 0.
        QVariant valor(const char* sql)
        {
            QSqlQuery q;
            dm->ExecutaSQL(u(sql), q);
            return q.next() ? q.value(0) : QVariant();
        }
    };

private slots:
    // Follows one quote from start to finish: customer 4 fills the group and proposes 000200001,
    // the first item writes the header, Esc clears the screen, the list reloads it, F8 prints it
    // and customer 2 starts 000200002.
    void vidaDeUmOrcamento()
    {
        Ambiente a;
        QCOMPARE(achar<QWidget>(a.janela.get(), "Panel7")->property("title").toString(),
                 u("Orçamentos Abertos"));
        QVERIFY(!achar<QWidget>(a.janela.get(), "grpBrisvel")->isVisible());
        a.digita("edCliente", u("4"));
        // The company's row fills the group and a number is proposed.
        QCOMPARE(a.cbTipo()->currentText(), u("Jurídica"));
        QCOMPARE(a.digitos("edDocumento"), u("11222333000181"));
        QCOMPARE(a.edit("edDocumento")->text(), u("11.222.333/0001-81"));
        QCOMPARE(a.edit("edContato")->text(), u("EVENTOS LITORAL LTDA"));
        QCOMPARE(a.edit("edTelefone")->text(), u("(83)3245-1000"));
        QCOMPARE(a.numero(), u("000200001"));
        // Confirms each group field in turn; each QTRY waits for the window to move focus before
        // the next Return.
        QTRY_VERIFY(a.cbTipo()->hasFocus());
        QTest::keyClick(a.cbTipo(), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edDocumento")->hasFocus());
        QTest::keyClick(a.edit("edDocumento"), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edContato")->hasFocus());
        QTest::keyClick(a.edit("edContato"), Qt::Key_Return);
        a.digita("edTelefone", QString());
        // No header exists before the first item.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 0);

        // The customer's price applies from the first item on.
        a.digita("edProduto", u("37"));
        QTRY_VERIFY(a.edit("edQuant")->hasFocus());
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        QCOMPARE(a.itens()->rowCount(), 1);
        // 10.5 is customer 4's price for product 37; clienteDaPesquisaComecaOutroOrcamento gets
        // 12.0 for customer 2 on the same product.
        QCOMPARE(a.valor("SELECT VLR_PRECO FROM CMD_ITEM").toDouble(), 10.5);
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        // The second item takes the proposed quantity without waiting for focus, so the row count
        // is polled instead.
        QTRY_COMPARE(a.itens()->rowCount(), 2);
        QSqlQuery q;
        // The header must hold the group as shown: number 200001 for the label 000200001, the
        // phone without mask "8332451000", and type "D" from the window type.
        a.dm->ExecutaSQL(u("SELECT NUM_COMANDA, COD_CLI, CONTATO, CNPJ_CPF, TELEFONE, "
                           "FLG_TIPO_DOC FROM CMD_NOTA"),
                         q);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 200001);
        QCOMPARE(q.value(1).toInt(), 4);
        QCOMPARE(q.value(2).toString(), u("EVENTOS LITORAL LTDA"));
        QCOMPARE(q.value(3).toString(), u("11222333000181"));
        QCOMPARE(q.value(4).toString(), u("8332451000"));
        QCOMPARE(q.value(5).toString(), u("D"));
        // Releases the result set before the window runs its next statements.
        q.finish();
        // The open list is filled after the header is written, so its count is polled.
        QTRY_COMPARE(a.lista()->model()->rowCount(), 1);
        QCOMPARE(a.lista()->model()->index(0, 1).data().toString(), u("200001"));

        // Esc in the product field frees the screen; the list brings the quote back.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_Escape);
        QTRY_VERIFY(a.edit("edCliente")->hasFocus());
        QCOMPARE(a.itens()->rowCount(), 0);
        QCOMPARE(a.edit("edCliente")->text(), QString());
        QCOMPARE(a.numero(), u("000000000"));
        // Loading from the list brings back the items, the customer fields and the number in one
        // click.
        a.clicaNaLista(0);
        QCOMPARE(a.itens()->rowCount(), 2);
        QCOMPARE(a.edit("edCliente")->text(), u("4"));
        QCOMPARE(a.cbTipo()->currentText(), u("Jurídica"));
        QCOMPARE(a.edit("edContato")->text(), u("EVENTOS LITORAL LTDA"));
        QCOMPARE(a.numero(), u("000200001"));

        // F8 prints the loaded quote; another customer's code starts a new quote.
        // F8 from the customer field prints without touching the customer.
        a.edit("edCliente")->setFocus();
        // No ImpColunas in the ini, so F8 goes to imprimeDav with the loaded number.
        QTest::keyClick(a.edit("edCliente"), Qt::Key_F8);
        QCOMPARE(a.davImpressos, QList<int>{200001});
        QCOMPARE(a.edit("edContato")->text(), u("EVENTOS LITORAL LTDA"));
        a.edit("edCliente")->setFocus();
        // Backspace removes the "4", so the next keys give "2" and not "42".
        QTest::keyClick(a.edit("edCliente"), Qt::Key_Backspace);
        a.digita("edCliente", u("2"));
        // A customer other than the loaded quote's draws the next number and empties the items
        // grid.
        QCOMPARE(a.numero(), u("000200002"));
        QCOMPARE(a.itens()->rowCount(), 0);
        // A customer whose phone is a mobile number keeps all of its 11 digits.
        QCOMPARE(a.digitos("edTelefone"), u("83988776655"));
        a.edit("edProduto")->setFocus();
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        // The first quote keeps both of its items; the new item belongs to 200002 only.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 200001").toInt(), 2);
        QCOMPARE(a.valor("SELECT TELEFONE FROM CMD_NOTA WHERE NUM_COMANDA = 200002").toString(),
                 u("83988776655"));
        // The whole flow must run without any warning or error dialog.
        QVERIFY(a.interacao.atencoes.isEmpty());
        QVERIFY(a.interacao.erros.isEmpty());
    }

    // Each row gives the typed code, the single message expected (empty means none), the number
    // shown afterwards and whether the search panel opens.
    void teclasDoCliente_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("pesquisa");
        // Letters, like a code of eleven nines, end with no message and no number drawn.
        QTest::newRow("letras") << u("abc") << QString() << u("000000000") << false;
        QTest::newRow("negativo") << u("-5") << u("Código inválido.") << u("000000000") << false;
        QTest::newRow("grande demais") << u("99999999999") << QString() << u("000000000") << false;
        QTest::newRow("inexistente")
            << u("77") << u("Nenhum cliente encontrado.") << u("000000000") << false;
        // An empty code keeps the default customer path and draws a number at once.
        QTest::newRow("vazio sorteia numero") << QString() << QString() << u("000200001") << false;
        QTest::newRow("zero abre a pesquisa") << u("0") << QString() << u("000000000") << true;
    }
    // After the keys, focus lands in the search field when the panel opens, back in a cleared
    // customer field when nothing was drawn, and on the person type otherwise.
    void teclasDoCliente()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, numero);
        QFETCH(bool, pesquisa);
        Ambiente a;
        a.digita("edCliente", digitado);
        // The whole list is compared, so any second message fails the row.
        QCOMPARE(a.interacao.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(a.numero(), numero);
        QCOMPARE(achar<QWidget>(a.janela.get(), "pnPesquisaCliente")->isVisible(), pesquisa);
        if (pesquisa)
            QTRY_VERIFY(a.edit("EditPesquisa")->hasFocus());
        else if (numero == u("000000000")) {
            QCOMPARE(a.edit("edCliente")->text(), QString());
            QTRY_VERIFY(a.edit("edCliente")->hasFocus());
        } else {
            QTRY_VERIFY(a.cbTipo()->hasFocus());
        }
    }

    // A customer picked in the search grid fills the code but draws no number until the group is
    // confirmed, unlike typing the code, which draws at once in vidaDeUmOrcamento.
    void pesquisaDeClienteNaoSorteiaNumero()
    {
        Ambiente a;
        a.digita("edCliente", u("0"));
        a.digita("EditPesquisa", u("xyz"));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Nenhum cliente encontrado.")});
        // digita only appends, so the old text is cleared first.
        a.edit("EditPesquisa")->clear();
        a.digita("EditPesquisa", u("eve"));
        // The search text is shown in upper case.
        QCOMPARE(a.edit("EditPesquisa")->text(), u("EVE"));
        auto* grade = achar<QTableView>(a.janela.get(), "DBGridCliente");
        // With a match, focus moves to the grid, here with the single customer that matches.
        QTRY_VERIFY(grade->hasFocus());
        QCOMPARE(grade->model()->rowCount(), 1);
        QTest::keyClick(grade, Qt::Key_Return);
        QVERIFY(!achar<QWidget>(a.janela.get(), "pnPesquisaCliente")->isVisible());
        QCOMPARE(a.edit("edCliente")->text(), u("4"));
        QTRY_VERIFY(a.cbTipo()->hasFocus());
        QCOMPARE(a.numero(), u("000000000"));
        // The number comes when the last field is confirmed.
        QTest::keyClick(a.cbTipo(), Qt::Key_Return);
        QTest::keyClick(a.edit("edDocumento"), Qt::Key_Return);
        QTest::keyClick(a.edit("edContato"), Qt::Key_Return);
        QTest::keyClick(a.edit("edTelefone"), Qt::Key_Return);
        // Return on the phone is what draws the number here.
        QCOMPARE(a.numero(), u("000200001"));
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
    }

    void localizaOrcamentoPorF3()
    {
        Ambiente a;
        const QDateTime agora(QDate::currentDate(), QTime(10, 0));
        // novaNota returns the DOCUMENTO key, which the following statements use to find the
        // header.
        const int aberto = novaNota(*a.dm, 200005, agora, u("D"));
        novoItem(*a.dm, aberto, 200005, agora);
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CONTATO = 'ANA', CNPJ_CPF = '52998224725' "
                           "WHERE DOCUMENTO = :d"),
                         {{u("d"), aberto}});
        const int fechado = novaNota(*a.dm, 200004, agora, u("D"));
        novoItem(*a.dm, fechado, 200004, agora);
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CONTATO = 'ANA', CHK_BAIXA = 'T' WHERE "
                           "DOCUMENTO = :d"),
                         {{u("d"), fechado}});
        // Pressing SpeedButton2 fills the open list; the settled quote 200004 is left out, so one
        // row shows.
        QTest::keyClick(achar<QPushButton>(a.janela.get(), "SpeedButton2"), Qt::Key_Space);
        QTRY_COMPARE(a.lista()->model()->rowCount(), 1);
        // F3 opens the locate panel with focus in the value field.
        QTest::keyClick(a.janela.get(), Qt::Key_F3);
        auto* painel = achar<QWidget>(a.janela.get(), "pnLocaliza");
        QVERIFY(painel->isVisible());
        QTRY_VERIFY(a.edit("edValor")->hasFocus());
        auto* resultado = achar<QTableWidget>(a.janela.get(), "DBGrid1");
        // Clicks and then double-clicks the centre of column 0 of the given result row.
        auto duploClique = [&](int linha) {
            const QPoint p = resultado->visualItemRect(resultado->item(linha, 0)).center();
            QTest::mouseClick(resultado->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(resultado->viewport(), Qt::LeftButton, {}, p);
        };

        // The settled quote is found but is not among the open ones: nothing is loaded.
        a.digita("edValor", u("200004"));
        QCOMPARE(resultado->rowCount(), 1);
        duploClique(0);
        // Exactly one message tells the attendant, and nothing is loaded: no items and an empty
        // EditComanda.
        QCOMPARE(a.interacao.mensagens.size(), 1);
        QCOMPARE(a.itens()->rowCount(), 0);
        QVERIFY(a.janela->persistencia().EditComanda.isEmpty());

        QTest::keyClick(a.janela.get(), Qt::Key_F3);
        a.digita("edValor", u("200005"));
        QCOMPARE(resultado->rowCount(), 1);
        duploClique(0);
        // Double-clicking an open quote closes the panel and loads it; its 11-digit document makes
        // the type "Física".
        QVERIFY(!painel->isVisible());
        QCOMPARE(a.itens()->rowCount(), 1);
        QCOMPARE(a.numero(), u("0000200005"));
        QCOMPARE(a.edit("edContato")->text(), u("ANA"));
        QCOMPARE(a.cbTipo()->currentText(), u("Física"));

        // Esc in the value leaves the panel.
        QTest::keyClick(a.janela.get(), Qt::Key_F3);
        QTest::keyClick(a.edit("edValor"), Qt::Key_Escape);
        QVERIFY(!painel->isVisible());
    }

    void escNoTipoFechaAJanela()
    {
        // An empty code moves on to the person type.
        Ambiente a;
        a.digita("edCliente", QString());
        QTRY_VERIFY(a.cbTipo()->hasFocus());
        QTest::keyClick(a.cbTipo(), Qt::Key_Escape);
        // Esc in the person type closes the window; the object itself stays alive because
        // delete-on-close is off.
        QTRY_VERIFY(!a.janela->isVisible());
    }

    void semImpressaoOBotaoFicaDesligado()
    {
        // Without imprimeDav the print button starts disabled, and F8 must not raise an error
        // either.
        Ambiente a("[ATENDIMENTO]\nCodigoCliente=3\n", false);
        auto* bt = achar<QPushButton>(a.janela.get(), "btImprimeOrc");
        QVERIFY(!bt->isEnabled());
        QTest::keyClick(a.janela.get(), Qt::Key_F8);
        QVERIFY(a.interacao.erros.isEmpty());
    }

    void senhaDoClienteDeixaOsCamposSoParaLer()
    {
        // SenhaCliente=Sim locks the type and contact fields and shows the open-date group
        // starting today.
        Ambiente a("[ATENDIMENTO]\nCodigoCliente=3\nSenhaCliente=Sim\n");
        QVERIFY(!a.cbTipo()->isEnabled());
        QVERIFY(a.edit("edContato")->isReadOnly());
        QVERIFY(achar<QWidget>(a.janela.get(), "gbDataAberto")->isVisible());
        QCOMPARE(achar<QDateEdit>(a.janela.get(), "edDataIni")->date(), QDate::currentDate());
        // An empty code draws nothing with the password on.
        a.digita("edCliente", QString());
        // With the password setting an empty code draws nothing, while without it the same key
        // draws 000200001.
        QCOMPARE(a.numero(), u("000000000"));
        a.digita("edCliente", u("4"));
        // A typed code goes straight to the product, skipping the group fields.
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        // Confirmed by the customer, the first item is written.
        a.interacao.identificacoes = {{true, 4}};
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        QCOMPARE(a.interacao.pedidos.size(), 1);
        QCOMPARE(a.interacao.pedidos[0].clienteEsperado, 4);
    }
    void precoDigitadoEDataDeEntrega()
    {
        // MostrarPreco puts the price field into the entry path.
        Ambiente a("[ATENDIMENTO]\nCodigoCliente=3\n[ORÇAMENTO]\nMostrarPreco=Sim\n"
                   "[IMPRESSAO]\nImpColunas=Sim\n");
        a.digita("edCliente", QString());
        QTRY_VERIFY(a.cbTipo()->hasFocus());
        QTest::keyClick(a.cbTipo(), Qt::Key_Return);
        // keyClicks rather than digita, since the document field gets its text without a focus
        // check.
        QTest::keyClicks(a.edit("edDocumento"), u("52998224725"));
        QTest::keyClick(a.edit("edDocumento"), Qt::Key_Return);
        a.digita("edContato", u("maria"));
        // Gives queued events time to run before the upper-cased text is read.
        QTest::qWait(20);
        QCOMPARE(a.edit("edContato")->text(), u("MARIA"));
        // A mobile number typed by hand keeps its eleventh digit.
        QTest::keyClicks(a.edit("edTelefone"), u("83988776655"));
        QCOMPARE(a.digitos("edTelefone"), u("83988776655"));
        QTest::keyClick(a.edit("edTelefone"), Qt::Key_Return);
        auto* entrega = achar<QDateEdit>(a.janela.get(), "edDataEntrega");
        QTRY_VERIFY(entrega->hasFocus());
        QTest::keyClick(entrega, Qt::Key_Return);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        QCOMPARE(a.numero(), u("000200001"));

        // The typed code proposes the price; a price of 0 is refused when leaving the field.
        a.digita("edProduto", u("24"));
        QTRY_VERIFY(a.edit("edPreco")->hasFocus());
        // The product's price is proposed, so the field never starts at 0.
        QVERIFY(a.edit("edPreco")->text() != u("0"));
        // setText bypasses the keys; the check runs when Return leaves the field, warns and puts
        // focus back.
        a.edit("edPreco")->setText(u("0"));
        QTest::keyClick(a.edit("edPreco"), Qt::Key_Return);
        QTRY_COMPARE(a.interacao.atencoes,
                     QStringList{u("Produto Deve Possuir um Preço Maior Que Zero")});
        QTRY_VERIFY(a.edit("edPreco")->hasFocus());
        // The comma is the decimal separator: "9,5" is stored as 9.5.
        a.edit("edPreco")->setText(u("9,5"));
        QTest::keyClick(a.edit("edPreco"), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edQuant")->hasFocus());
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        QCOMPARE(a.valor("SELECT VLR_PRECO FROM CMD_ITEM").toDouble(), 9.5);
        QCOMPARE(a.valor("SELECT TELEFONE FROM CMD_NOTA").toString(), u("83988776655"));
        // The confirmed delivery date is written to the header.
        QVERIFY(!a.valor("SELECT DATA_ENTREGA FROM CMD_NOTA").isNull());
        // Esc in the quantity goes back to the customer.
        a.edit("edQuant")->setFocus();
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Escape);
        QTRY_VERIFY(a.edit("edCliente")->hasFocus());
    }

    // The condominium flag with ImpColunas uses the entry layout "L", ImpColunas alone the column
    // layout "C", and neither goes to the DAV printer.
    void escolhaDaImpressao_data()
    {
        QTest::addColumn<bool>("condominioColunas");
        QTest::addColumn<bool>("impColunas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("lancamento do condominio") << true << true << u("L");
        QTest::newRow("colunas") << false << true << u("C");
        QTest::newRow("janela do DAV") << false << false << u("DAV");
    }
    // The global flag is true only while the window is built and while the button is clicked, and
    // false after each, so it does not carry over into later tests.
    void escolhaDaImpressao()
    {
        QFETCH(bool, condominioColunas);
        QFETCH(bool, impColunas);
        QFETCH(QString, esperado);
        ConfigGeral.CondominioImpColunas = condominioColunas;
        Ambiente a(impColunas ? "[ATENDIMENTO]\nCodigoCliente=3\n[IMPRESSAO]\nImpColunas=Sim\n"
                              : "[ATENDIMENTO]\nCodigoCliente=3\n");
        ConfigGeral.CondominioImpColunas = false;
        // Nothing loaded: nothing printed, and the attendant is told so.
        QTest::keyClick(a.janela.get(), Qt::Key_F8);
        QVERIFY(a.textosImpressos.isEmpty() && a.davImpressos.isEmpty());
        QCOMPARE(a.interacao.mensagens, QStringList{u("Nenhum orçamento carregado para imprimir.")});
        // Typing the customer code draws the number; focus is then put on the product directly.
        a.digita("edCliente", u("4"));
        a.edit("edProduto")->setFocus();
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        ConfigGeral.CondominioImpColunas = condominioColunas;
        achar<QPushButton>(a.janela.get(), "btImprimeOrc")->click();
        ConfigGeral.CondominioImpColunas = false;
        // Text prints get the document key while the DAV print gets the number 200001, so both are
        // checked against different values.
        const int doc = a.valor("SELECT DOCUMENTO FROM CMD_NOTA").toInt();
        if (esperado == u("DAV")) {
            QCOMPARE(a.davImpressos, QList<int>{200001});
            QVERIFY(a.textosImpressos.isEmpty());
        } else {
            QCOMPARE(a.textosImpressos, QStringList{esperado + QString::number(doc)});
            QVERIFY(a.davImpressos.isEmpty());
        }
    }

    void condominioEOpcoesDaPesquisa()
    {
        // Condominium mode is set only for the construction; the titles and the customer label
        // change to their condominium wording.
        ConfigGeral.Condominio = true;
        Ambiente a;
        ConfigGeral.Condominio = false;
        QCOMPARE(achar<QWidget>(a.janela.get(), "grpDav")->property("title").toString(),
                 u("Lançamento"));
        QCOMPARE(achar<QWidget>(a.janela.get(), "Panel7")->property("title").toString(),
                 u("Lançamentos Abertos"));
        QCOMPARE(achar<QLabel>(a.janela.get(), "lblCliente")->text(), u("Morador"));
        QTest::keyClick(a.janela.get(), Qt::Key_F3);
        QLineEdit* valor = a.edit("edValor");
        QTest::keyClicks(valor, u("123"));
        auto* opcoes = achar<QWidget>(a.janela.get(), "rgPesquisa");
        // The options come from findChildren in child order; the test expects four buttons.
        const auto botoes = opcoes->findChildren<QAbstractButton*>();
        QCOMPARE(botoes.size(), 4);
        // Each option clears the value and sets its mask.
        botoes[2]->click();
        // The typed "123" is cleared; an empty masked field reports only its separators, so the
        // text is "..-".
        QCOMPARE(valor->text(), u("..-"));
        QCOMPARE(valor->inputMask(), u("999.999.999-99;_"));
        QVERIFY(valor->hasFocus());
        botoes[3]->click();
        // The next option uses the 14-digit mask, and the one at index 1 has no mask at all.
        QCOMPARE(valor->inputMask(), u("99.999.999/9999-99;_"));
        botoes[1]->click();
        QCOMPARE(valor->inputMask(), QString());
    }

    // The pre-sale window prints through the text layouts: the entry one, or the column one
    // with ImpColunas.
    void preVendaImprime_data()
    {
        QTest::addColumn<bool>("impColunas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("lancamento") << false << u("L");
        QTest::newRow("colunas") << true << u("C");
    }
    // Pre-sale window ('P'): F8 with nothing loaded only gives a message; after an item, F8 and
    // the button each print one text with the document key, and the DAV printer is never called.
    void preVendaImprime()
    {
        QFETCH(bool, impColunas);
        QFETCH(QString, esperado);
        Ambiente a(impColunas ? "[ATENDIMENTO]\nCodigoClientePre=1\n[IMPRESSAO]\nImpColunas=Sim\n"
                              : "[ATENDIMENTO]\nCodigoClientePre=1\n",
                   true, QLatin1Char('P'));
        auto* bt = achar<QPushButton>(a.janela.get(), "btImprimeOrc");
        QVERIFY(bt->isVisible());
        QVERIFY(bt->isEnabled());
        QTest::keyClick(a.janela.get(), Qt::Key_F8);
        QCOMPARE(a.interacao.mensagens,
                 QStringList{u("Nenhuma pré venda carregada para imprimir.")});
        a.iniciaPeloTelefone();
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        QTest::keyClick(a.edit("edProduto"), Qt::Key_F8);
        const int doc = a.valor("SELECT DOCUMENTO FROM CMD_NOTA").toInt();
        QCOMPARE(a.textosImpressos, QStringList{esperado + QString::number(doc)});
        bt->click();
        QCOMPARE(a.textosImpressos.size(), 2);
        QVERIFY(a.davImpressos.isEmpty());
    }

    // Another terminal stored the pre-sale number this window proposed: the list's row or the
    // number typed in the card field opens that pre-sale.
    void preVendaComONumeroProposto_data()
    {
        QTest::addColumn<bool>("daLista");
        QTest::newRow("linha da lista") << true;
        QTest::newRow("numero digitado") << false;
    }
    void preVendaComONumeroProposto()
    {
        QFETCH(bool, daLista);
        // CodigoClientePre=1 with type 'P'; the window proposes 000000001 before any header
        // exists.
        Ambiente a("[ATENDIMENTO]\nCodigoClientePre=1\n", true, QLatin1Char('P'));
        a.iniciaPeloTelefone();
        QCOMPARE(a.numero(), u("000000001"));
        const QDateTime agora = QDateTime::currentDateTime();
        // The header is written directly, as another terminal would, with the same number the
        // window proposed.
        const int doc = novaNota(*a.dm, 1, agora, u("P"));
        novoItem(*a.dm, doc, 1, agora);
        // Refreshes the open list so it shows the inserted pre-sale.
        a.janela->ComandasAbertas();
        QTRY_COMPARE(a.lista()->model()->rowCount(), 1);
        if (daLista) {
            a.clicaNaLista(0);
        } else {
            a.edit("EditComanda")->setFocus();
            a.edit("EditComanda")->clear();
            // The number typed in the card field opens the existing pre-sale just like the list
            // row.
            a.digita("EditComanda", u("1"));
        }
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 2);
        // The new item joins the existing header, so there is still one header and the number
        // stays 000000001.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 1);
        QCOMPARE(a.numero(), u("000000001"));
    }

    // A search over every customer shows its first page at once and fetches the next as the
    // grid goes down; the last customer by name is reached with the keys and chosen.
    void pesquisaLongaBuscaAoDescer()
    {
        // 450 active customers, codes 1000 to 1449, named in reverse: code 1000 is "ZULU 449", the
        // last by name.
        Ambiente a;
        // One transaction for all the inserts.
        a.dm->emTransacao([&] {
            for (int i = 0; i < 450; ++i)
                a.dm->ExecutaSQL(u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO) "
                                   "VALUES (:c, 1, :n, 'T')"),
                                 {{u("c"), 1000 + i},
                                  {u("n"), u("ZULU %1").arg(449 - i, 3, 10, QLatin1Char('0'))}});
        });
        const int total = a.valor("SELECT COUNT(*) FROM CLIENTE WHERE CHK_ATIVO = 'T'").toInt();
        a.digita("edCliente", u("0"));
        a.digita("EditPesquisa", QString());
        auto* grade = achar<QTableView>(a.janela.get(), "DBGridCliente");
        QTRY_VERIFY(grade->hasFocus());
        // The first page holds fewer than all customers.
        QVERIFY(grade->model()->rowCount() < total);
        // Each Ctrl+End reaches the grid's end and can fetch another page; events are processed in
        // between, and 20 tries bound the loop.
        for (int i = 0; i < 20 && grade->model()->rowCount() < total; ++i) {
            QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        QCOMPARE(grade->model()->rowCount(), total);
        QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
        // With every row loaded, Ctrl+End lands on the last row, whose name column is "ZULU 449".
        QCOMPARE(grade->currentIndex().row(), total - 1);
        QCOMPARE(grade->model()->index(total - 1, 1).data().toString(), u("ZULU 449"));
        QTest::keyClick(grade, Qt::Key_Return);
        // Choosing that row puts code 1000 in the customer field.
        QCOMPARE(a.edit("edCliente")->text(), u("1000"));
    }

    // A customer chosen in the search grid for a quote of another customer: the quote on
    // screen stays as it is and the next item starts a new one at the new customer's price.
    void clienteDaPesquisaComecaOutroOrcamento()
    {
        // A quote for customer 4 with product 37 gets 000200001 and one item.
        Ambiente a;
        a.digita("edCliente", u("4"));
        a.edit("edProduto")->setFocus();
        a.digita("edProduto", u("37"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        QCOMPARE(a.numero(), u("000200001"));

        a.edit("edCliente")->setFocus();
        // The search button opens the panel; "jos" leads to customer 2.
        achar<QToolButton>(a.janela.get(), "btCliente")->click();
        a.digita("EditPesquisa", u("jos"));
        auto* grade = achar<QTableView>(a.janela.get(), "DBGridCliente");
        QTRY_VERIFY(grade->hasFocus());
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(a.edit("edCliente")->text(), u("2"));
        // The new customer clears the screen: no number and no items, while quote 200001 stays
        // untouched in the database.
        QCOMPARE(a.numero(), u("000000000"));
        QCOMPARE(a.itens()->rowCount(), 0);
        QTRY_VERIFY(a.cbTipo()->hasFocus());
        a.iniciaPeloTelefone();
        // Confirming the group draws 000200002.
        QCOMPARE(a.numero(), u("000200002"));
        a.digita("edProduto", u("37"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        // The new quote takes customer 2's price, 12.0, against 10.5 for customer 4.
        QCOMPARE(a.valor("SELECT VLR_PRECO FROM CMD_ITEM WHERE NUM_COMANDA = 200002").toDouble(),
                 12.0);
        QCOMPARE(a.valor("SELECT COD_CLI FROM CMD_NOTA WHERE NUM_COMANDA = 200002").toInt(), 2);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 200001").toInt(), 1);
    }

    // With a card prefix, confirming the customer fields of a loaded quote keeps it.
    void prefixoNaoLargaOOrcamento()
    {
        // Sets the global card prefix for this test.
        ConfigGeral.PrefixoComanda = u("C");
        // The destructor clears the prefix when the test leaves, also when a failed check returns
        // early.
        struct Restaura {
            ~Restaura() { ConfigGeral.PrefixoComanda.clear(); }
        } restaura;
        Ambiente a;
        const QDateTime agora = QDateTime::currentDateTime();
        // Quote 200001 is written directly with a contact and an 11-digit document, then loaded
        // from the list.
        const int doc = novaNota(*a.dm, 200001, agora, u("D"));
        novoItem(*a.dm, doc, 200001, agora);
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CONTATO = 'ANA', CNPJ_CPF = '52998224725' "
                           "WHERE DOCUMENTO = :d"),
                         {{u("d"), doc}});
        a.janela->ComandasAbertas();
        QTRY_COMPARE(a.lista()->model()->rowCount(), 1);
        a.clicaNaLista(0);
        QCOMPARE(a.itens()->rowCount(), 1);
        a.cbTipo()->setFocus();
        // Confirming the group fields of the loaded quote keeps it on screen with the same number
        // and its item.
        a.iniciaPeloTelefone();
        QCOMPARE(a.numero(), u("000200001"));
        QCOMPARE(a.itens()->rowCount(), 1);
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 2);
        // The new item joins the loaded quote's header instead of starting another one.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 1);
    }

    void condicaoDePrecoNaComanda()
    {
        // Comanda window ('C') with cards 1 to 100 and no DAV printer.
        Ambiente a("[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\n", false, QLatin1Char('C'));
        auto* bt = achar<QPushButton>(a.janela.get(), "btCondicaoPreco");
        auto* lista = achar<QComboBox>(a.janela.get(), "cbCondicaoPreco");
        QCOMPARE(bt->toolTip(), u("Atribuir uma condição de preço"));
        // Three price conditions are offered.
        QCOMPARE(lista->count(), 3);
        QTest::mouseClick(bt, Qt::LeftButton);
        // Before any item the button only tells the attendant to add one.
        QCOMPARE(a.interacao.mensagens, QStringList{u("Adicione primeiro um item à comanda.")});
        // Card 12 is opened and gets one item.
        a.digita("EditComanda", u("12"));
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        // A refused employee leaves the list covered.
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(!lista->isVisible());
        // Queues an accepting identification for employee 3 before the click that asks for it.
        a.interacao.identificacoes = {{true, 3}};
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(lista->isVisible());
        QVERIFY(!bt->isVisible());
        lista->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's pick
        // would.
        emit lista->activated(1);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        // Index 1 of the list is stored as condition code 2 on the header.
        QCOMPARE(a.valor("SELECT COD_CONDICAO_PRECO FROM CMD_NOTA").toInt(), 2);
        // The next comanda asks again.
        QTest::keyClick(a.janela.get(), Qt::Key_F9);
        QVERIFY(bt->isVisible());
        QVERIFY(!lista->isVisible());
    }

    // The list uncovered for one comanda is covered again when another one is opened without
    // clearing the screen: Esc back to the card and another card, or a row of the open list.
    void condicaoCobertaNoutraComanda_data()
    {
        QTest::addColumn<bool>("daLista");
        QTest::newRow("outro cartao depois do Esc") << false;
        QTest::newRow("linha da lista") << true;
    }
    void condicaoCobertaNoutraComanda()
    {
        QFETCH(bool, daLista);
        // Same comanda setup; card 13 is created directly with one item before card 12 gets its
        // item and the list is uncovered.
        Ambiente a("[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\n", false, QLatin1Char('C'));
        auto* bt = achar<QPushButton>(a.janela.get(), "btCondicaoPreco");
        auto* lista = achar<QComboBox>(a.janela.get(), "cbCondicaoPreco");
        const QDateTime agora = QDateTime::currentDateTime();
        const int doc13 = novaNota(*a.dm, 13, agora);
        novoItem(*a.dm, doc13, 13, agora);
        a.digita("EditComanda", u("12"));
        a.digita("edProduto", u("24"));
        QTest::keyClick(a.edit("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        a.interacao.identificacoes = {{true, 3}};
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(lista->isVisible());
        if (daLista) {
            a.janela->ComandasAbertas();
            QTRY_COMPARE(a.lista()->model()->rowCount(), 2);
            // The list's row order is not fixed, so the row whose column 1 holds 13 is picked.
            const int linha =
                a.lista()->model()->index(0, 1).data().toInt() == 13 ? 0 : 1;
            a.clicaNaLista(linha);
        } else {
            a.edit("edProduto")->setFocus();
            a.digita("edProduto", u("24"));
            QTRY_VERIFY(a.edit("edQuant")->hasFocus());
            // Esc in the quantity returns to the card field without clearing the screen.
            QTest::keyClick(a.edit("edQuant"), Qt::Key_Escape);
            QTRY_VERIFY(a.edit("EditComanda")->hasFocus());
            // Selecting all makes "13" replace "12" instead of appending to it.
            a.edit("EditComanda")->selectAll();
            a.digita("EditComanda", u("13"));
        }
        QTRY_COMPARE(a.itens()->rowCount(), 1);
        // Card 13 is now loaded with its own single item, the list is covered and the button is
        // back.
        QCOMPARE(a.janela->persistencia().numeroCartao(), 13);
        QVERIFY(!lista->isVisible());
        QVERIFY(bt->isVisible());
        // A choice forced on the covered list writes nothing.
        lista->setCurrentIndex(1);
        emit lista->activated(1);
        // The forced pick writes no condition on any header and raises exactly one warning.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE COD_CONDICAO_PRECO IS NOT NULL")
                     .toInt(),
                 0);
        QCOMPARE(a.interacao.atencoes.size(), 1);
    }
};

// Builds a full application object, since the tests show widgets.
QTEST_MAIN(TstFrmOrcamento)
#include "tst_frmorcamento.moc"
