// The kit mode of the order entry window driven by keys, and the copy and price windows.
#include "orderentry/GrupoKit.h"
#include "orderentry/PainelLocalizaKit.h"
#include "orderentry/PainelRenomeiaKit.h"
#include "orderentry/TfrmAtendimento.h"
#include "orderentry/TfrmManutencaoPrecoKit.h"
#include "orderentry/TfrmReplicaKit.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/NovosKits.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace
{
// Typed text, accented letters included (keyClicks knows ASCII only).
void digitaTexto(QWidget* w, const QString& texto)
{
    // Sends each character as its own key click with Key_unknown and the character as the event
    // text, so the field receives it as typed input. This is what lets the first test type "açaí
    // d'água 50%" and watch the field turn it into upper case.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Runs a query through the data module and returns the first column of the first row. With no row
// it returns an invalid QVariant, so toInt() gives 0 and toString() gives an empty string.
QVariant valor(TDMXAL& dm, const char* sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(u(sql), q, p);
    return q.next() ? q.value(0) : QVariant();
}
} // namespace

// Each test builds its own database in a fresh test folder, so no kit or number carries over from
// one test to the next.
class TstFrmKit : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Declared before dm, so the folder exists when abreBancoTeste opens the database inside
        // it in the next member's initializer.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        // Records the alerts (atencoes) and errors (erros) the window reports instead of showing
        // them; the tests compare these lists.
        InteracaoRoteirizada interacao;
        // Collects the document number passed to each print request, so a count of prints can be
        // checked without a printer.
        QList<int> etiquetas;
        int manutencoes = 0;
        // Optional hook run from inside the print callback; f6NaoReentra uses it to press F6 while
        // a print is still running.
        std::function<void()> duranteEtiqueta;
        std::unique_ptr<TfrmAtendimento> janela;
        // The ini gives a card range of 1 to 100 and turns on the default quantity, so Enter on
        // the quantity field accepts an item without typing a number; the kit section defaults to
        // a numbering sequence.
        explicit Ambiente(const QByteArray& kit = "SEQUENCIAL_KIT=1\n")
        {
            // No promotion: kits written at the regular prices raise no alert.
            dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 0"));
            pasta.escreve(u("Atendimento.ini"),
                          "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\nExibeValorTotal=Sim\n"
                          "QuantidadePadraoAutomatica=Sim\n[KIT]\n" +
                              kit);
        }
        // Opens the window in kit mode 'K' with every outside service replaced by a recorder, then
        // waits until it is the active window so key clicks reach the focused field.
        void abre()
        {
            ServicosAtendimento s;
            s.dm = dm.get();
            s.interacao = &interacao;
            s.codTerm = 3;
            s.imprimeKit = [this](int doc, QChar, const ConfigAtendimento&) {
                etiquetas << doc;
                if (duranteEtiqueta)
                    duranteEtiqueta();
            };
            s.manutencaoPrecoKit = [this] { ++manutencoes; };
            janela = std::make_unique<TfrmAtendimento>(QLatin1Char('K'), s);
            // Turned off because the unique_ptr owns the window; with it on, the Esc that closes
            // the window would delete it and the pointer would delete it again.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->show();
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        QLineEdit* edit(const char* nome) { return achar<QLineEdit>(janela.get(), nome); }
        QComboBox* tipo() { return achar<QComboBox>(janela.get(), "cbTipoKit"); }
        QString numero() { return achar<QLabel>(janela.get(), "lblNumeroKit")->text(); }
        QTableWidget* itens() { return achar<QTableWidget>(janela.get(), "dbgEmbalagens"); }
        QTableView* lista() { return achar<QTableView>(janela.get(), "cxGrid1"); }
        QString daLista(int linha, int coluna)
        {
            return lista()->model()->index(linha, coluna).data().toString();
        }
        // Waits for the field to take focus before typing, because the window moves focus through
        // the event loop after each Enter; typing earlier would land in the previous field.
        void digita(const char* campo, const QString& texto)
        {
            QLineEdit* e = edit(campo);
            QTRY_VERIFY(e->hasFocus());
            digitaTexto(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        }
        // Name, Enter, the kind with the arrows, Enter.
        void comecaKit(const QString& nome, bool permanente)
        {
            digita("edNomeKit", nome);
            QTRY_VERIFY(tipo()->hasFocus());
            // The kind list starts on Temporario; Down moves to Permanente and Up stays on or
            // returns to Temporario.
            QTest::keyClick(tipo(), permanente ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(tipo(), Qt::Key_Return);
        }
        // The quantity is left at its default; focus coming back to the product field marks the
        // item as written before the caller checks the grid or the database.
        void item(const QString& produto)
        {
            digita("edProduto", produto);
            QTRY_VERIFY(edit("edQuant")->hasFocus());
            QTest::keyClick(edit("edQuant"), Qt::Key_Return);
            QTRY_VERIFY(edit("edProduto")->hasFocus());
        }
        void pesquisa(const QString& texto)
        {
            // F8 opens the search panel with its search field focused; Enter there runs the
            // search.
            QTest::keyClick(janela.get(), Qt::Key_F8);
            digita("edValorPesqKit", texto);
        }
    };

private slots:
    // Clears the recorded message boxes and queued answers, so exibidas().last() in each test sees
    // only that test's messages.
    void init() { CaixaMensagem::reset(); }

    void doNomeAoItemEPelaPesquisa()
    {
        Ambiente a;
        a.abre();
        QVERIFY(a.edit("edNomeKit")->hasFocus());
        // The list ends with a Tipo column, column 4, which shows P for a permanent kit.
        QCOMPARE(a.lista()->model()->columnCount(), 5);
        QCOMPARE(a.lista()->model()->headerData(4, Qt::Horizontal).toString(), u("Tipo"));
        digitaTexto(a.edit("edNomeKit"), u("açaí d'água 50%"));
        QCOMPARE(a.edit("edNomeKit")->text(), u("AÇAÍ D'ÁGUA 50%"));
        QTest::keyClick(a.edit("edNomeKit"), Qt::Key_Return);
        QTRY_VERIFY(a.tipo()->hasFocus());
        // Letters do not choose the kind; the arrows do.
        QTest::keyClicks(a.tipo(), u("Permanente"));
        QCOMPARE(a.tipo()->currentText(), u("Temporario"));
        QTest::keyClick(a.tipo(), Qt::Key_Down);
        QCOMPARE(a.tipo()->currentText(), u("Permanente"));
        QTest::keyClick(a.tipo(), Qt::Key_Return);
        QTRY_VERIFY(a.edit("edProduto")->hasFocus());
        // The number is taken and the kit stored as soon as the kind is confirmed, before any item
        // is added; the item below keeps the same number.
        QCOMPARE(a.numero(), u("000001"));
        a.item(u("24"));
        QCOMPARE(a.numero(), u("000001"));
        QCOMPARE(a.itens()->rowCount(), 1);
        QCOMPARE(a.itens()->item(0, 1)->text(), u("CHOPE PILSEN 300ML"));
        QCOMPARE(a.daLista(0, 0), u("1"));
        QCOMPARE(a.daLista(0, 1), u("AÇAÍ D'ÁGUA 50%"));
        QCOMPARE(a.daLista(0, 4), u("P"));
        // A permanent kit is stored with document kind K, so the concatenation reads "K" followed
        // by the upper-case name.
        QCOMPARE(valor(*a.dm, "SELECT FLG_TIPO_DOC || CONTATO FROM CMD_NOTA WHERE NUM_COMANDA = 1")
                     .toString(),
                 u("KAÇAÍ D'ÁGUA 50%"));

        // F6 prints the kit on screen.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_F6);
        QCOMPARE(a.etiquetas.size(), 1);

        // F9 clears; F8, the name and Enter, Enter in the result loads it again.
        QTest::keyClick(a.edit("edProduto"), Qt::Key_F9);
        // After F9 the number goes back to 000000, and F6 with no kit open prints nothing, so the
        // print count stays at 1.
        QCOMPARE(a.numero(), u("000000"));
        QCOMPARE(a.itens()->rowCount(), 0);
        QTest::keyClick(a.edit("edNomeKit"), Qt::Key_F6);
        QCOMPARE(a.etiquetas.size(), 1);
        a.pesquisa(u("açaí"));
        auto* resultado = achar<QTableWidget>(a.janela.get(), "DBGrid2");
        QTRY_VERIFY(resultado->hasFocus());
        QCOMPARE(resultado->rowCount(), 1);
        // DBGrid2 holds the kits found and DBGrid3 the items of the highlighted kit, one each
        // here.
        QCOMPARE(achar<QTableWidget>(a.janela.get(), "DBGrid3")->rowCount(), 1);
        QTest::keyClick(resultado, Qt::Key_Return);
        QVERIFY(!a.janela->painelLocalizaKit()->isVisible());
        QCOMPARE(a.numero(), u("000001"));
        QCOMPARE(a.edit("edNomeKit")->text(), u("AÇAÍ D'ÁGUA 50%"));
        QCOMPARE(a.tipo()->currentText(), u("Permanente"));
        QCOMPARE(a.itens()->rowCount(), 1);
        // Loading the kit through the search raised no alert.
        QVERIFY(a.interacao.atencoes.isEmpty());
    }

    void nomeEmBrancoEBlocoSemNumero_data()
    {
        QTest::addColumn<QByteArray>("kit");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("nome em branco")
            << QByteArray("SEQUENCIAL_KIT=1\n") << u("   ") << u("Informe o nome do Kit");
        // With the sequence turned off there is no block of numbers to draw from, so even a valid
        // name is refused with the no-block message.
        QTest::newRow("SEQUENCIAL_KIT 0")
            << QByteArray("SEQUENCIAL_KIT=0\n") << u("KIT") << mensagemSemBlocoKit();
    }
    // In both rows nothing is stored: no note exists, the number stays at 000000 and focus goes
    // back to the name.
    void nomeEmBrancoEBlocoSemNumero()
    {
        QFETCH(QByteArray, kit);
        QFETCH(QString, nome);
        QFETCH(QString, aviso);
        Ambiente a(kit);
        a.abre();
        a.comecaKit(nome, true);
        QCOMPARE(a.interacao.atencoes, QStringList{aviso});
        QTRY_VERIFY(a.edit("edNomeKit")->hasFocus());
        QCOMPARE(a.numero(), u("000000"));
        QCOMPARE(valor(*a.dm, "SELECT COUNT(*) FROM CMD_NOTA").toInt(), 0);
    }

    // The chosen kit is opened by its number with its own type: a temporary kit in a window
    // started permanent gets its items, and a kit that the list does not show is still the
    // one loaded. Closed kits and kits of another store are refused with a message.
    void escolhaNaPesquisa_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("temporário") << u("TEMPORARIO") << u("Temporario") << 2 << QString();
        // Its only line is cancelled: the list leaves it out, the grid shows the line.
        QTest::newRow("fora da lista") << u("SO CANCELADOS") << u("Permanente") << 1 << QString();
        QTest::newRow("baixado") << u("BAIXADO") << u("Temporario") << 0 << u("Kit já baixado!");
        QTest::newRow("outra loja") << u("OUTRA LOJA") << u("Temporario") << 0
                                    << u("Kit 000007 não está aberto nesta loja!");
    }
    void escolhaNaPesquisa()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(int, itens);
        QFETCH(QString, aviso);
        Ambiente a;
        // The second argument is the kit number: kit 7 is named in the other-store message as
        // 000007.
        novoKit(*a.dm, 3, u("K"), u("PERMANENTE"), {DadosItem(24, 1, 11.9)});
        novoKit(*a.dm, 4, u("T"), u("TEMPORARIO"), {DadosItem(31, 1, 7), DadosItem(24, 1, 11.9)});
        // Every line of kit 5 is cancelled, so the kit has no live lines.
        const int cancelados = novoKit(*a.dm, 5, u("K"), u("SO CANCELADOS"), {DadosItem(31, 1, 7)});
        a.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), cancelados}});
        const int baixado = novoKit(*a.dm, 6, u("T"), u("BAIXADO"), {DadosItem(31, 1, 7)});
        // CHK_BAIXA marks kit 6 as closed; the list count of 2 below shows closed kits are left
        // out as well.
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), baixado}});
        const int outra = novoKit(*a.dm, 7, u("T"), u("OUTRA LOJA"), {DadosItem(31, 1, 7)});
        // Moving kit 7 to store 2 puts it outside the store this window shows, which the list and
        // the refusal message both reflect.
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_LOJA = 2 WHERE DOCUMENTO = :d"),
                         {{u("d"), outra}});
        a.abre();
        // The list shows the kits with live lines of this store; its first row is kit 4,
        // worth its live lines.
        QCOMPARE(a.lista()->model()->rowCount(), 2);
        QCOMPARE(a.daLista(0, 0), u("4"));
        // 18,90 is 7,00 + 11,90, the two live lines of kit 4; row 1 is kit 3 with its single line
        // at 11,90.
        QCOMPARE(a.daLista(0, 3), u("18,90"));
        QCOMPARE(a.daLista(1, 3), u("11,90"));
        a.pesquisa(nome);
        auto* resultado = achar<QTableWidget>(a.janela.get(), "DBGrid2");
        QTRY_VERIFY(resultado->hasFocus());
        QTest::keyClick(resultado, Qt::Key_Return);
        QCOMPARE(a.interacao.atencoes, aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        QCOMPARE(a.itens()->rowCount(), itens);
        if (aviso.isEmpty()) {
            QCOMPARE(a.edit("edNomeKit")->text(), nome);
            QCOMPARE(a.tipo()->currentText(), tipo);
            // The form kind follows the loaded kit, T or K, even though the window was opened as
            // K.
            QCOMPARE(a.janela->StipoForm(),
                     tipo == u("Temporario") ? QLatin1Char('T') : QLatin1Char('K'));
            // The next item goes into the chosen kit.
            a.item(u("40"));
            // The item's note name equals the chosen kit's name, proving the new item went into
            // the loaded kit and not into a new one.
            QCOMPARE(valor(*a.dm, "SELECT N.CONTATO FROM CMD_ITEM I JOIN CMD_NOTA N ON "
                                  "N.DOCUMENTO = I.DOCUMENTO WHERE I.COD_PROD = 40")
                         .toString(),
                     nome);
        } else {
            // A refused kit leaves the window with no kit: the number stays at 000000 and the
            // items grid stays empty.
            QCOMPARE(a.numero(), u("000000"));
        }
    }

    void listaTrocaOTipo()
    {
        Ambiente a;
        novoKit(*a.dm, 4, u("T"), u("TEMPORARIO"), {DadosItem(31, 1, 7), DadosItem(24, 1, 11.9)});
        a.abre();
        QCOMPARE(a.daLista(0, 4), u("T"));
        // A single click on the name cell of row 0 loads that kit, with no search needed.
        QTest::mouseClick(a.lista()->viewport(), Qt::LeftButton, {},
                          a.lista()->visualRect(a.lista()->model()->index(0, 1)).center());
        // Waited for because the load runs after the click event is handled.
        QTRY_COMPARE(a.itens()->rowCount(), 2);
        QCOMPARE(a.janela->StipoForm(), QLatin1Char('T'));
        QCOMPARE(a.tipo()->currentText(), u("Temporario"));
        QCOMPARE(a.numero(), u("000004"));
        // 7,00 + 11,90 = 18,90, the same value the list shows for kit 4.
        QCOMPARE(achar<QLabel>(a.janela.get(), "lblTotal")->text(), u("18,90"));
    }

    void semResultadoEGerarSemKit()
    {
        Ambiente a;
        a.abre();
        a.pesquisa(u("NADA"));
        QCOMPARE(a.interacao.atencoes, QStringList{u("Nehum registro encontrado!")});
        QTRY_VERIFY(a.edit("edValorPesqKit")->hasFocus());
        // F5 asks for a copy, but with no kit found there is nothing to copy and an alert is
        // raised.
        QTest::keyClick(a.edit("edValorPesqKit"), Qt::Key_F5);
        QCOMPARE(a.interacao.atencoes.last(), u("Nenhum Kit foi selecionado!"));
        // Esc in the search field hides the panel and sends focus back to the kit name.
        QTest::keyClick(a.edit("edValorPesqKit"), Qt::Key_Escape);
        QVERIFY(!a.janela->painelLocalizaKit()->isVisible());
        QTRY_VERIFY(a.edit("edNomeKit")->hasFocus());
    }

    // A kit without items changes only the screen; a stored kit is renamed in the database.
    void renomeia()
    {
        Ambiente a;
        a.abre();
        // Typed into the name field without Enter, so no kit is stored yet and the rename only
        // changes the screen.
        QTest::keyClicks(a.edit("edNomeKit"), u("PRIMEIRO"));
        achar<QPushButton>(a.janela.get(), "btRenomearKit")->click();
        QLineEdit* novo = a.edit("edtRenomeiaKit");
        QTRY_VERIFY(novo->hasFocus());
        novo->clear();
        QTest::keyClicks(novo, u("segundo"));
        achar<QPushButton>(a.janela.get(), "BitBtn1")->click();
        // The new name is upper-cased like a typed name, and the database still holds no note.
        QCOMPARE(a.edit("edNomeKit")->text(), u("SEGUNDO"));
        QCOMPARE(valor(*a.dm, "SELECT COUNT(*) FROM CMD_NOTA").toInt(), 0);
        QTest::keyClick(a.edit("edNomeKit"), Qt::Key_Return);
        QTRY_VERIFY(a.tipo()->hasFocus());
        // Enter without an arrow key keeps the default kind, Temporario.
        QTest::keyClick(a.tipo(), Qt::Key_Return);
        a.item(u("24"));
        QCOMPARE(valor(*a.dm, "SELECT CONTATO FROM CMD_NOTA").toString(), u("SEGUNDO"));
        // Now the kit is stored, so a second rename must update CONTATO in the database and
        // refresh the list.
        achar<QPushButton>(a.janela.get(), "btRenomearKit")->click();
        QTRY_VERIFY(novo->hasFocus());
        novo->clear();
        QTest::keyClicks(novo, u("terceiro"));
        achar<QPushButton>(a.janela.get(), "BitBtn1")->click();
        QCOMPARE(valor(*a.dm, "SELECT CONTATO FROM CMD_NOTA").toString(), u("TERCEIRO"));
        QTRY_COMPARE(a.daLista(0, 1), u("TERCEIRO"));
    }

    // The alert follows the stored prices; a failing check is told once.
    void alertaDePreco()
    {
        Ambiente a;
        // Stored at 10,00 while product 24 now sells for 11,90, so the check finds a price
        // difference and shows the red alert.
        const int doc = novoKit(*a.dm, 3, u("K"), u("VELHO"), {DadosItem(24, 1, 10.0)});
        a.abre();
        QToolButton* alerta = achar<QToolButton>(a.janela.get(), "img_red");
        QTRY_VERIFY(alerta->isVisible());
        alerta->click();
        // The alert button calls the price maintenance service exactly once per click.
        QCOMPARE(a.manutencoes, 1);
        a.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET VLR_PRECO = 11.9 WHERE DOCUMENTO = :d"),
                         {{u("d"), doc}});
        // Waited for because the alert is updated by a later check, not at the moment of the
        // update.
        QTRY_VERIFY(!alerta->isVisible());
        // With the table renamed the check's query can no longer find PRODUTO, so the check fails.
        a.dm->ExecutaSQL(u("ALTER TABLE PRODUTO RENAME TO PRODUTO_FORA"));
        // The check runs in full only after a price changes.
        a.dm->ExecutaSQL(u("UPDATE PRODUTO_FORA SET VLR_PRECO = VLR_PRECO WHERE COD_PROD = 24"));
        // The wait gives the check time to run after the price change; over this whole wait
        // exactly one error is expected.
        QTest::qWait(2600);
        QCOMPARE(a.interacao.erros.size(), 1);
    }

    // F6 while the copies wait does not start another run.
    void f6NaoReentra()
    {
        Ambiente a;
        a.abre();
        a.comecaKit(u("KIT"), false);
        a.item(u("24"));
        // Runs inside the first print, so the second F6 arrives while the first run has not
        // returned.
        a.duranteEtiqueta = [&] { QTest::keyClick(a.edit("edProduto"), Qt::Key_F6); };
        QTest::keyClick(a.edit("edProduto"), Qt::Key_F6);
        QCOMPARE(a.etiquetas.size(), 1);
        // The kit started as Temporario is stored with kind T.
        QCOMPARE(valor(*a.dm, "SELECT FLG_TIPO_DOC FROM CMD_NOTA").toString(), u("T"));
    }

    // F5 on a kit found copies it through the copy window; Esc in the name closes the window.
    void copiaPelaPesquisaEEscFecha()
    {
        Ambiente a;
        novoKit(*a.dm, 1, u("T"), u("ORIGEM"), {DadosItem(24, 2, 10.0)});
        a.abre();
        a.pesquisa(u("origem"));
        auto* resultado = achar<QTableWidget>(a.janela.get(), "DBGrid2");
        QTRY_VERIFY(resultado->hasFocus());
        bool viuJanela = false;
        // The F5 below opens the copy window modally and does not return until it closes, so the
        // timer acts from inside that window's event loop. A failed QVERIFY here only leaves the
        // lambda, which is why viuJanela is checked afterwards.
        QTimer::singleShot(200, [&] {
            auto* replica = qobject_cast<TfrmReplicaKit*>(QApplication::activeModalWidget());
            QVERIFY(replica);
            viuJanela = true;
            QCOMPARE(replica->edNomeKit->text(), u("ORIGEM"));
            replica->edNomeKit->setText(u("COPIA"));
            // Queued answer for the success message that Save shows.
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
            replica->TBSalvar->click();
        });
        QTest::keyClick(resultado, Qt::Key_F5);
        QVERIFY(viuJanela);
        // Kit 1 already exists, so the copy gets number 000002.
        QCOMPARE(CaixaMensagem::exibidas().last().texto, u("Kit 000002, gerado com sucesso! "));
        // Without a window manager the window may stay inactive: its focus field is what counts.
        QTRY_COMPARE(a.janela->focusWidget(), a.edit("edValorPesqKit"));
        QTRY_COMPARE(a.lista()->model()->rowCount(), 2);
        QCOMPARE(a.daLista(0, 1), u("COPIA"));
        // The copy is permanent, P, although the source kit was temporary.
        QCOMPARE(a.daLista(0, 4), u("P"));
        QTest::keyClick(a.edit("edValorPesqKit"), Qt::Key_Escape);
        QTRY_COMPARE(a.janela->focusWidget(), a.edit("edNomeKit"));
        // Esc in the name field with no panel open closes the whole window.
        QTest::keyClick(a.edit("edNomeKit"), Qt::Key_Escape);
        QVERIFY(!a.janela->isVisible());
    }

    // The copy window: a blank name is refused, the value counts live lines, the copy is told
    // with its stored number.
    void replica()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 0"));
        // Fixed clock so the copy's stored date does not depend on when the test runs.
        FixedClock relogio(QDateTime(QDate(2026, 12, 11), QTime(12, 0)));
        const int doc =
            novoKit(*dm, 1, u("T"), u("ORIGEM"), {DadosItem(24, 2, 10.0), DadosItem(31, 1, 7.0)});
        // Cancels the line of product 31, leaving only the two units of product 24 live.
        dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE COD_PROD = 31"));
        // The label below shows 000002, the number the last argument returns; 000001 is the source
        // kit's number.
        TfrmReplicaKit janela(*dm, relogio, 1, {u("ORIGEM"), doc, 20.0, u("Temporário"), 1}, 1,
                              [] { return 2; });
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.lblNumeroKit->text(), u("000002"));
        QCOMPARE(janela.lblNumeroAtual->text(), u("000001"));
        // 23,80 is 2 × 11,90: only the live line counts, priced at today's 11,90 rather than its
        // stored 10,00, and the 20.0 passed in is not what is shown.
        QCOMPARE(janela.lblValorNovoKit->text(), u("23,80"));
        QCOMPARE(janela.cbTipoKit->currentText(), u("Permanente"));
        QVERIFY(janela.TBSalvar->isEnabled() && janela.TBCancelar->isEnabled());
        QVERIFY(!janela.TBNovo->isEnabled());
        // A blank name is refused before anything is stored; Ok is queued for that message box.
        janela.edNomeKit->setText(u("  "));
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        janela.TBSalvar->click();
        QCOMPARE(CaixaMensagem::exibidas().last().texto, u("Nome inválido!"));
        janela.edNomeKit->setText(u("cópia"));
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        janela.TBSalvar->click();
        QCOMPARE(CaixaMensagem::exibidas().last().texto, u("Kit 000002, gerado com sucesso! "));
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        // Stored as a permanent kit with the name upper-cased, so the concatenation reads
        // "KCÓPIA".
        QCOMPARE(valor(*dm, "SELECT FLG_TIPO_DOC || CONTATO FROM CMD_NOTA WHERE NUM_COMANDA = 2")
                     .toString(),
                 u("KCÓPIA"));
    }

    void manutencaoDePreco()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 0"));
        FixedClock relogio(QDateTime(QDate(2026, 12, 11), QTime(12, 0)));
        novoKit(*dm, 1, u("K"), u("B KIT"), {DadosItem(24, 2, 10.0)});
        novoKit(*dm, 2, u("K"), u("A KIT"), {DadosItem(31, 1, 6.0)});
        TfrmManutencaoPrecoKit janela(*dm, relogio, 1);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Saving before viewing has no rows to save and shows no message.
        janela.TBSalvar->click();
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        janela.TBVisulizar->click();
        QCOMPARE(janela.grade->rowCount(), 2);
        // A KIT, kit 2, appears in row 0 ahead of kit 1; columns 4 and 5 hold the stored price
        // 6,00 and the current price 7,00.
        QCOMPARE(janela.grade->item(0, 1)->text(), u("A KIT"));
        QCOMPARE(janela.grade->item(0, 4)->text(), u("6,00"));
        QCOMPARE(janela.grade->item(0, 5)->text(), u("7,00"));
        // Two answers are queued: Yes for the confirmation, then Ok for the success message.
        CaixaMensagem::setNextAnswer(QMessageBox::Yes);
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        janela.TBSalvar->click();
        QCOMPARE(CaixaMensagem::exibidas().last().texto,
                 u("Registro(s) atualizado(s) com sucesso!"));
        QCOMPARE(janela.grade->rowCount(), 0);
        // 30,8 is 2 × 11,90 + 1 × 7,00, so both kits now carry current prices.
        QCOMPARE(valor(*dm, "SELECT SUM(VLR_TOTAL) FROM CMD_ITEM").toDouble(), 30.8);
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        // With the prices matched, viewing finds no differences and says so.
        janela.TBVisulizar->click();
        QCOMPARE(CaixaMensagem::exibidas().last().texto,
                 u("Não existem produtos com diferença de preço. "));
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        // Saving with an empty grid reports that nothing was found.
        janela.TBSalvar->click();
        QCOMPARE(CaixaMensagem::exibidas().last().texto, u("Nehum regitro foi encontrado!"));
    }
};

// Creates the QApplication the widgets need and runs every private slot, with init before each
// one.
QTEST_MAIN(TstFrmKit)
#include "tst_frmkit.moc"
