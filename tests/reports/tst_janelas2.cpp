// The table, document, tracking and kit report windows and the quote form under a real
// display: typed keys, the Enter chain, the search panels, the messages and the previews.
#include "LeituraExportacao.h"
#include "Relatorios2Fixture.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "reports/DialogoAguarde.h"
#include "reports/DialogosExportacaoJanela.h"
#include "reports/FonteConjunto.h"
#include "reports/GradeFormatada.h"
#include "reports/ListaMarcavel.h"
#include "reports/MotorRelatorio.h"
#include "reports/PaginasEmAndamento.h"
#include "reports/PreviaProgressiva.h"
#include "reports/PreviaRelatorio.h"
#include "reports/TFrmRelAnaliseProdutoMesa.h"
#include "reports/TFrmRelDocumentos.h"
#include "reports/TFrmRelKit.h"
#include "reports/TfrmImprimeDav.h"
#include "reports/TfrmRastreamentoComanda.h"
#include "reports/TfrmuRelTicketMedioMesa.h"
#include "reports/layouts/LayoutsRelatorios2.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "ui/CaixaMensagem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Each test starts from a new Banco holding the fixture plus two settled comandas with tables. The
// preview hooks set in init count every preview and close it; cleanup clears all hooks.
class TstJanelas2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Banco> m_banco;
    InteracaoRoteirizada m_interacao;
    // The clock is fixed at kDia, 10/12/2026, at 10:00; every report period defaults from it.
    FixedClock m_relogio{QDateTime(kDia, QTime(10, 0))};
    // Counts previews of both kinds, the plain one and the progressive one.
    int m_previas = 0;

    ServicosRelatorio servicos()
    {
        ServicosRelatorio s;
        s.dm = m_banco->dm.get();
        s.codLoja = 1;
        s.interacao = &m_interacao;
        return s;
    }
    // The window is activated and the test waits until it is active, so that key clicks reach it.
    static void mostra(QWidget& j)
    {
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
    }
    // Reads each row's display text in column c, so values are compared as the grid formats them.
    static QStringList coluna(QTableView* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << g->model()->index(i, c).data().toString();
        return r;
    }
    // A single click selects the row first; the double click at the same point then chooses it.
    static void duploClique(QTableView* g, int linha)
    {
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The box is cleared with a key rather than with setText, and the text is then typed key by
    // key, so each key goes through the box's filter.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    }
    // A comanda of 150 items on terminal 1: the analytic terminal report runs to several
    // pages.
    void comandaLonga()
    {
        QList<Item> itens;
        for (int i = 0; i < 150; ++i)
            itens << Item{24, 1, 10};
        m_banco->doc({20, "C"}, itens);
    }
    // A widget on a toolbar is shown or hidden through its action, so the action's visibility is
    // read. A widget that is not on the bar counts as not visible.
    static bool visivelNaBarra(QToolBar* barra, QWidget* w)
    {
        for (QAction* a : barra->actions())
            if (barra->widgetForAction(a) == w)
                return a->isVisible();
        return false;
    }

private slots:
    void init()
    {
        m_banco = std::make_unique<Banco>();
        documentosFixture(*m_banco);
        // Comanda 1: settled, coupon 900, table 5, 4 occupants, on kDia, 10 × 10 = 100.
        m_banco->doc({1, "C", {}, true, false, 900, 5, 4}, {{24, 10, 10}});
        // Comanda 2: table 3, 2 occupants, the day before, 4 × 10 = 40. Per occupant this gives 40
        // / 2 = 20,00 and 100 / 4 = 25,00, the ticket values the grid shows.
        m_banco->doc({2, "C", {}, true, false, 901, 3, 2, kDia.addDays(-1)}, {{24, 4, 10}});
        m_interacao = InteracaoRoteirizada();
        CaixaMensagem::reset();
        defineRelogio(&m_relogio);
        m_previas = 0;
        PreviaRelatorio::defineAoMostrar([this](QPrintPreviewDialog* d) {
            ++m_previas;
            d->close();
        });
        // The progressive preview is closed only once its layout is complete, so the worker always
        // finishes.
        PreviaProgressiva::defineAoMostrar([this](PreviaProgressiva* d) {
            ++m_previas;
            QTRY_VERIFY(d->completa());
            d->close();
        });
    }
    void cleanup()
    {
        defineRelogio(nullptr);
        PreviaRelatorio::defineAoMostrar({});
        PreviaProgressiva::defineAoMostrar({});
        PreviaProgressiva::defineEscolhaArquivo({});
        PreviaRelatorio::defineEscolhaImpressora({});
        PaginasEmAndamento::defineAposEntrega({});
        DialogoAguarde::defineAoMostrar({});
        TrabalhoFundo::defineAntesDosPassos({});
        m_banco.reset();
    }

    void ticketExecutarEVisualizar()
    {
        TfrmuRelTicketMedioMesa j(servicos());
        mostra(j);
        QCOMPARE(j.windowTitle(), u("Relatório de Ticket Médio por Mesa"));
        QCOMPARE(j.GroupBox4->title(), u(" Mesa: "));
        // This window hides "Gerar Excel" and the order group.
        QVERIFY(!j.TBExcel->isVisible());
        QVERIFY(!j.RGOrdem->isVisible());
        // Before "Executar", "Visualizar" prints nothing.
        j.ToolButton2->click();
        QCOMPARE(m_previas, 0);
        j.TBExecutar->click();
        QCOMPARE(m_interacao.erros, QStringList());
        // Two rows, one per comanda with a table: 09/12 with a ticket of 20,00 and 10/12 with
        // 25,00.
        QCOMPARE(j.cxGrid1->model()->rowCount(), 2);
        QCOMPARE(coluna(j.cxGrid1, 0), (QStringList{u("09/12/2026"), u("10/12/2026")}));
        QCOMPARE(coluna(j.cxGrid1, 4), (QStringList{u("20,00"), u("25,00")}));
        // "Data" sorts by date (descending puts the 10th first); "Mesa" does not sort.
        j.cxGrid1->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(coluna(j.cxGrid1, 0), (QStringList{u("10/12/2026"), u("09/12/2026")}));
        // The Mesa column does not sort: 5 stays before 3, the order left by the descending date
        // sort.
        j.cxGrid1->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(coluna(j.cxGrid1, 1), (QStringList{u("5"), u("3")}));
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QVERIFY(!j.pnAguarde->isVisible());
    }

    void ticketMensagens_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // An empty table number is refused, and focus goes to the table box.
        QTest::newRow("mesa") << ""
                              << "01/12/2026"
                              << "O número da mesa não foi informado!"
                              << "EdInicial";
        // An impossible start date is refused, and focus goes to the start date box; the message
        // text is kept exactly as the window writes it.
        QTest::newRow("data") << "1"
                              << "31/02/2026"
                              << "Data incial inválida!"
                              << "edDataIni";
    }
    void ticketMensagens()
    {
        QFETCH(QString, ini);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TfrmuRelTicketMedioMesa j(servicos());
        mostra(j);
        j.EdInicial->setText(ini);
        j.edDataIni->setText(data);
        j.TBExecutar->click();
        QCOMPARE(m_interacao.erros, QStringList{mensagem});
        // Focus goes to the box at fault, and the set is left closed.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QVERIFY(!j.pnAguarde->isVisible());
        QVERIFY(!j.CdsRelPadrao->ativo());
    }

    void analiseEntradaProduto()
    {
        TFrmRelAnaliseProdutoMesa j(servicos());
        mostra(j);
        QCOMPARE(j.windowTitle(), u("Análise de Produto"));
        QVERIFY(!j.EdInicial->isVisible());
        QVERIFY(!j.pnPesquisaCliente->isVisible());
        // A negative code gives "Código inválido." and empties the box, which keeps focus.
        digita(j.edProd, u("-5"));
        QTest::keyClick(j.edProd, Qt::Key_Return);
        QCOMPARE(m_interacao.mensagens, QStringList{u("Código inválido.")});
        QCOMPARE(j.edProd->text(), QString());
        QCOMPARE(QApplication::focusWidget(), j.edProd);
        // Letters are dropped as typed, so Enter finds an empty box and says nothing; the message
        // count stays at one.
        digita(j.edProd, u("abc"));
        QTest::keyClick(j.edProd, Qt::Key_Return);
        QCOMPARE(j.edProd->text(), QString());
        QCOMPARE(m_interacao.mensagens.size(), 1);
        digita(j.edProd, u("9999"));
        QTest::keyClick(j.edProd, Qt::Key_Return);
        QCOMPARE(m_interacao.mensagens.last(), u("Nenhum produto foi encontrado."));
        // A code that exists shows its description and stays in the box.
        digita(j.edProd, u("24"));
        QTest::keyClick(j.edProd, Qt::Key_Return);
        QCOMPARE(j.DBEdit1->text(), u("CHOPE PILSEN 300ML"));
        QCOMPARE(j.edProd->text(), u("24"));

        // "0" opens the search panel 55 pixels under the box.
        digita(j.edProd, u("0"));
        QTest::keyClick(j.edProd, Qt::Key_Return);
        QVERIFY(j.pnPesquisaCliente->isVisible());
        const QPoint canto = j.edProd->mapTo(&j, QPoint(0, 0));
        // The panel's corner is at the box's left edge, 55 pixels below the box's top edge, in
        // window coordinates.
        QCOMPARE(j.pnPesquisaCliente->pos(), QPoint(canto.x(), canto.y() + 55));
        QCOMPARE(QApplication::focusWidget(), j.EditPesquisa);
        QTest::keyClicks(j.EditPesquisa, u("caipi"));
        // Typed letters are turned into capitals.
        QCOMPARE(j.EditPesquisa->text(), u("CAIPI"));
        QTest::keyClick(j.EditPesquisa, Qt::Key_Return);
        // Enter searches and moves focus to the result grid; only the two products containing
        // "CAIPI" are listed.
        QCOMPARE(QApplication::focusWidget(), j.DBGridProduto);
        QCOMPARE(coluna(j.DBGridProduto, 1),
                 (QStringList{u("CAIPIRINHA DE LIMÃO"), u("CAIPIROSKA DE MORANGO")}));
        // Choosing the second row, code 21, fills the box, hides the panel and moves focus on to
        // the start date.
        duploClique(j.DBGridProduto, 1);
        QCOMPARE(j.edProd->text(), u("21"));
        QVERIFY(!j.pnPesquisaCliente->isVisible());
        QCOMPARE(QApplication::focusWidget(), j.edDataIni);
        // Nothing found keeps the panel; "Sair" hides it.
        j.btProd->click();
        digita(j.EditPesquisa, u("ZZZ"));
        QTest::keyClick(j.EditPesquisa, Qt::Key_Return);
        QCOMPARE(m_interacao.mensagens.last(), u("Nenhum produto foi encontrado."));
        QVERIFY(j.pnPesquisaCliente->isVisible());
        j.btSairPesquisaCliente->click();
        QVERIFY(!j.pnPesquisaCliente->isVisible());

        j.edProd->setText(u("24"));
        j.edDataIni->setText(u("01/12/2026"));
        j.TBExecutar->click();
        // Product 24 from 01/12/2026 gives two rows in the grid.
        QCOMPARE(coluna(j.cxGrid1, 5), (QStringList{u("2"), u("4")}));
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
    }

    void terminaisCadeiaEnter()
    {
        TFrmRelTerminais j(servicos());
        mostra(j);
        // This window sets no title.
        QCOMPARE(j.windowTitle(), QString());
        QCOMPARE(j.GroupBox2->title(), u(" Terminal "));
        // The segment boxes of this report are its terminal boxes.
        QCOMPARE(j.edSegIni->objectName(), u("edTermIni"));
        // The period runs from one month before the clock's day up to that day.
        QCOMPARE(j.edDataIni->text(), u("10/11/2026"));
        QCOMPARE(j.edDataFin->text(), u("10/12/2026"));
        QCOMPARE(j.RGOrdem->itens(), (QStringList{u("Hora"), u("Comanda")}));
        QCOMPARE(j.Listar->itens(), (QStringList{u("Analítico"), u("Sintético")}));
        // ToolButton7 is hidden on the toolbar through its action.
        QVERIFY(!visivelNaBarra(j.ToolBar2, j.ToolButton7));
        QCOMPARE(QApplication::focusWidget(), j.EdInicial);
        // The focused start box refuses a letter, so its default of 1 stays.
        QTest::keyClicks(j.EdInicial, u("a"));
        QCOMPARE(j.EdInicial->text(), u("1"));
        // Enter moves focus in this order, from the final code to the final date.
        const QList<QWidget*> cadeia{j.EdFinal, j.edSegIni, j.edSegFin, j.edDataIni, j.edDataFin};
        for (QWidget* proximo : cadeia) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), proximo);
        }
        QCOMPARE(m_previas, 0);
        // Enter on the final date runs Visualizar, with the analytic layout as the default.
        QTest::keyClick(j.edDataFin, Qt::Key_Return);
        QCOMPARE(m_previas, 1);
        QCOMPARE(int(j.ultimoLayout()), int(RelatoriosDocumentos::Layout::TermAnalitico));
        QCOMPARE(j.CdsRelPadrao->quantidade(), 7);
        QCOMPARE(j.cdsRelSint->quantidade(), 6);
        // The header shows the period as "start a end".
        QCOMPARE(j.ppHeaderBand1BeforeGenerate(), u("10/11/2026 a 10/12/2026"));
        // A box that is no whole number: the conversion error, nothing opened.
        j.edSegFin->setText(u("9'9"));
        // The set is closed first, so that its being inactive afterwards shows the failed run
        // opened nothing.
        j.CdsRelPadrao->fecha();
        j.ToolButton2->click();
        QCOMPARE(m_interacao.erros, QStringList{u("'9'9' não é um valor inteiro válido")});
        QVERIFY(!j.CdsRelPadrao->ativo());
        QCOMPARE(m_previas, 1);
        // Esc closes this window.
        QTest::keyClick(j.edDataIni, Qt::Key_Escape);
        QVERIFY(!j.isVisible());
    }

    // "Visualizar" runs the statement and the page layout on a worker: while it is held
    // there the window's event loop keeps turning under "Aguarde...", and the preview shows
    // the pages the rows make when laid out on the window's own thread.
    void terminaisEmSegundoPlano()
    {
        TFrmRelTerminais j(servicos());
        mostra(j);
        std::atomic<bool> solta{false};
        // The worker waits before its steps until it is released or cancelled.
        TrabalhoFundo::defineAntesDosPassos([&](Andamento& a) {
            while (!solta && !a.cancelado())
                QThread::msleep(2);
        });
        int tiques = 0;
        QTimer relogio;
        relogio.setInterval(5);
        connect(&relogio, &QTimer::timeout, this, [&] { ++tiques; });
        relogio.start();
        int tiquesEsperando = 0;
        QStringList vistos;
        DialogoAguarde::defineAoMostrar([&](DialogoAguarde* d) {
            const int antes = tiques;
            QTest::qWait(100);
            tiquesEsperando = tiques - antes;
            // Records the label, the button text, whether the progress bar is visible and whether
            // the dialog is modal, and then releases the worker.
            vistos << d->lbAguarde->text() << d->btCancelar->text()
                   << QString::number(d->pbAndamento->isVisible()) << QString::number(d->isModal());
            solta = true;
        });
        int paginas = -1;
        PreviaProgressiva::defineAoMostrar([&](PreviaProgressiva* d) {
            ++m_previas;
            QTRY_VERIFY(d->completa());
            paginas = d->totalPaginas();
            d->close();
        });
        // The click returns only after the preview has been closed.
        j.ToolButton2->click();
        QVERIFY2(tiquesEsperando >= 5, qPrintable(QString::number(tiquesEsperando)));
        QCOMPARE(vistos, (QStringList{u("Aguarde..."), u("Cancelar"), u("1"), u("1")}));
        QCOMPARE(m_interacao.erros, QStringList());
        QCOMPARE(m_previas, 1);
        QCOMPARE(j.CdsRelPadrao->quantidade(), 7);
        QCOMPARE(j.cdsRelSint->quantidade(), 6);
        // The worker's database connection is closed once it finishes.
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
        const Relatorio::Layout l = j.layoutImpressao(RelatoriosDocumentos::Layout::TermAnalitico);
        const FonteConjunto dados(*j.CdsRelPadrao);
        // The same rows laid out here on the window's thread give the reference page count.
        MotorRelatorio aqui(l, dados);
        aqui.paginar();
        QCOMPARE(paginas, aqui.totalPaginas());
    }

    // "Cancelar" (or Esc) stops the worker: no preview, no message, the rows as they were,
    // its connection closed, and the window ready for the next report.
    void terminaisCancelar_data()
    {
        QTest::addColumn<bool>("comEsc");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Esc") << true;
    }
    void terminaisCancelar()
    {
        QFETCH(bool, comEsc);
        TFrmRelTerminais j(servicos());
        mostra(j);
        // An atomic flag, because the worker writes it and the test thread reads it.
        std::atomic<bool> cancelado{false};
        TrabalhoFundo::defineAntesDosPassos([&](Andamento& a) {
            while (!a.cancelado())
                QThread::msleep(2);
            cancelado = true;
        });
        DialogoAguarde::defineAoMostrar([&](DialogoAguarde* d) {
            // Esc on the waiting dialog acts as Cancelar.
            if (comEsc)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->btCancelar->click();
        });
        j.ToolButton2->click();
        QVERIFY(cancelado.load());
        QCOMPARE(m_previas, 0);
        QCOMPARE(m_interacao.erros, QStringList());
        // The set is left as before the run, inactive.
        QVERIFY(!j.CdsRelPadrao->ativo());
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
        // The waiting dialog is gone from the window's children, not merely hidden.
        QVERIFY(j.findChildren<DialogoAguarde*>().isEmpty());
        QVERIFY(j.isVisible());

        TrabalhoFundo::defineAntesDosPassos({});
        DialogoAguarde::defineAoMostrar({});
        // With the hooks cleared, the same window runs the report to the end.
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QCOMPARE(j.CdsRelPadrao->quantidade(), 7);
    }

    // A report of several pages: the preview is up on page 1 while the worker is held after
    // handing it over; once released the count grows to the pages a layout made here gives,
    // with the same texts, and the page keys move through them.
    void terminaisPreviaAntesDoFim()
    {
        comandaLonga();
        TFrmRelTerminais j(servicos());
        mostra(j);
        std::atomic<bool> solta{false};
        // Runs after each page is handed to the preview; page 1 is held until the release or a
        // cancel.
        PaginasEmAndamento::defineAposEntrega([&](int pagina, const Andamento* a) {
            while (pagina == 1 && !solta && !a->cancelado())
                QThread::msleep(2);
        });
        int noInicio = -1, paginaNoInicio = -1, paginas = -1;
        // These start at the opposite of the expected values, so they fail unless the hook really
        // ran.
        bool completaNoInicio = true, imprimeNoInicio = true, pintada = false;
        QString totalNoInicio, totalNoFim;
        QList<QStringList> textos;
        QList<int> aposTeclas;
        PreviaProgressiva::defineAoMostrar([&](PreviaProgressiva* d) {
            ++m_previas;
            noInicio = d->totalPaginas();
            paginaNoInicio = d->paginaAtual();
            completaNoInicio = d->completa();
            // Neither printing nor PDF is available while the pages are still being laid out.
            imprimeNoInicio = d->acImprimir->isEnabled() || d->acPdf->isEnabled();
            totalNoInicio = d->lbTotal->text();
            // Every second pixel is scanned for one that is not white, which shows that page 1 was
            // painted.
            const QImage img = d->imagem();
            for (int y = 0; !pintada && y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2)
                    if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                        pintada = true;
                        break;
                    }
            solta = true;
            QTRY_VERIFY(d->completa());
            paginas = d->totalPaginas();
            totalNoFim = d->lbTotal->text();
            for (int p = 1; p <= paginas; ++p)
                textos << d->motor().textos(p);
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            // PgDn goes 1→2 and 2→3, PgUp back to 2, End to the last page, Home to page 1.
            for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End,
                              Qt::Key_Home}) {
                QTest::keyClick(d, k);
                aposTeclas << d->paginaAtual();
            }
            d->close();
        });
        j.ToolButton2->click();
        QCOMPARE(m_interacao.erros, QStringList());
        QCOMPARE(m_previas, 1);
        QCOMPARE(noInicio, 1);
        QCOMPARE(paginaNoInicio, 1);
        QVERIFY(!completaNoInicio);
        QVERIFY(!imprimeNoInicio);
        QVERIFY(pintada);
        QCOMPARE(totalNoInicio, u(" de 1 (montando as páginas...) "));
        const Relatorio::Layout l = j.layoutImpressao(RelatoriosDocumentos::Layout::TermAnalitico);
        const FonteConjunto dados(*j.CdsRelPadrao);
        MotorRelatorio aqui(l, dados);
        aqui.paginar();
        // At least three pages, so that the two PgDn presses land on distinct pages.
        QVERIFY(aqui.totalPaginas() >= 3);
        QCOMPARE(paginas, aqui.totalPaginas());
        QCOMPARE(totalNoFim, u(" de %1 ").arg(paginas));
        for (int p = 1; p <= paginas; ++p)
            QCOMPARE(textos.value(p - 1), aqui.textos(p));
        QCOMPARE(aposTeclas, (QList<int>{2, 3, 2, paginas, 1}));
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
    }

    // Closing the preview (button or Esc) while the worker still lays pages out cancels it:
    // no message, its connection closed, no preview left, the window ready again.
    void terminaisFechaPreviaNoMeio_data()
    {
        QTest::addColumn<bool>("comEsc");
        QTest::newRow("fechar") << false;
        QTest::newRow("Esc") << true;
    }
    void terminaisFechaPreviaNoMeio()
    {
        QFETCH(bool, comEsc);
        comandaLonga();
        TFrmRelTerminais j(servicos());
        mostra(j);
        std::atomic<bool> cancelou{false};
        // After page 1 the worker waits only for a cancel, so it ends through closing the preview
        // alone.
        PaginasEmAndamento::defineAposEntrega([&](int pagina, const Andamento* a) {
            if (pagina != 1)
                return;
            while (!a->cancelado())
                QThread::msleep(2);
            cancelou = true;
        });
        int total = -1;
        PreviaProgressiva::defineAoMostrar([&](PreviaProgressiva* d) {
            ++m_previas;
            total = d->totalPaginas();
            if (comEsc) {
                d->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d));
                QTest::keyClick(d, Qt::Key_Escape);
            } else
                d->close();
        });
        j.ToolButton2->click();
        QVERIFY(cancelou.load());
        QCOMPARE(m_previas, 1);
        // Only page 1 was known when the preview was closed.
        QCOMPARE(total, 1);
        QCOMPARE(m_interacao.erros, QStringList());
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
        // The preview is gone from the window's children.
        QVERIFY(j.findChildren<PreviaProgressiva*>().isEmpty());
        QVERIFY(j.isVisible());

        PaginasEmAndamento::defineAposEntrega({});
        // Back to the default behaviour: wait for the complete layout, then close.
        PreviaProgressiva::defineAoMostrar([this](PreviaProgressiva* d) {
            ++m_previas;
            QTRY_VERIFY(d->completa());
            d->close();
        });
        j.ToolButton2->click();
        QCOMPARE(m_previas, 2);
        QCOMPARE(m_interacao.erros, QStringList());
    }

    // The preview's PDF runs on a worker under "Aguarde...": the window's loop keeps turning,
    // "Cancelar" leaves neither the file nor a partial one in its folder; run to its end it
    // writes the whole file.
    void terminaisExportaPdf()
    {
        TFrmRelTerminais j(servicos());
        mostra(j);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(u("terminais.pdf"));
        // The file choice is answered with a fixed path in a temporary folder.
        PreviaProgressiva::defineEscolhaArquivo([&] { return arquivo; });
        int tiques = 0;
        QTimer relogio;
        relogio.setInterval(5);
        connect(&relogio, &QTimer::timeout, this, [&] { ++tiques; });
        int tiquesEsperando = -1;
        bool existiaAposCancelar = true, gerado = false;
        // Starts non-empty, so that the hook must run for the check on leftovers to pass.
        QStringList sobras{u("?")};
        PreviaProgressiva::defineAoMostrar([&](PreviaProgressiva* d) {
            ++m_previas;
            QTRY_VERIFY(d->completa());
            // Set only once the preview is complete, so they hold the PDF export and not the page
            // layout.
            TrabalhoFundo::defineAntesDosPassos([](Andamento& a) {
                while (!a.cancelado())
                    QThread::msleep(2);
            });
            DialogoAguarde::defineAoMostrar([&](DialogoAguarde* a) {
                const int antes = tiques;
                QTest::qWait(100);
                tiquesEsperando = tiques - antes;
                a->btCancelar->click();
            });
            // The timer runs only while the PDF is being exported.
            relogio.start();
            d->acPdf->trigger();
            relogio.stop();
            existiaAposCancelar = QFile::exists(arquivo);
            // Hidden and system files are listed too, so a partial file cannot escape the check.
            sobras = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            TrabalhoFundo::defineAntesDosPassos({});
            DialogoAguarde::defineAoMostrar({});
            // Without the hooks, the second export writes the whole file.
            d->acPdf->trigger();
            gerado = QFile::exists(arquivo);
            d->close();
        });
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QVERIFY2(tiquesEsperando >= 5, qPrintable(QString::number(tiquesEsperando)));
        QVERIFY(!existiaAposCancelar);
        QCOMPARE(sobras, QStringList());
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        QVERIFY(gerado);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-".
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
    }

    // The preview's zoom paints the page larger and smaller; printing waits for the whole
    // layout, then prints on the page chosen in the print dialog (laid out again for a
    // landscape page) and closes the preview.
    void terminaisZoomEImpressao()
    {
        comandaLonga();
        TFrmRelTerminais j(servicos());
        mostra(j);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(u("impresso.pdf"));
        int paginasRetrato = 0, paginasPaisagem = 0;
        // Stands in for the print dialog: PDF output to a file on a landscape page, answered as
        // accepted.
        PreviaRelatorio::defineEscolhaImpressora([&](QPrinter* p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(arquivo);
            p->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        QList<int> larguras;
        bool aberta = true;
        PreviaProgressiva::defineAoMostrar([&](PreviaProgressiva* d) {
            ++m_previas;
            QTRY_VERIFY(d->completa());
            paginasRetrato = d->totalPaginas();
            // Widths at the start, after one zoom in, and after two zoom outs. Each step scales by
            // 1.25, so 800 becomes 1000 and then 640.
            larguras << d->imagem().width();
            d->acAmplia->trigger();
            larguras << d->imagem().width();
            d->acReduz->trigger();
            d->acReduz->trigger();
            larguras << d->imagem().width();
            // Printing waits for the whole layout and closes the preview; the page count is then
            // read from the landscape layout.
            d->acImprimir->trigger();
            paginasPaisagem = d->totalPaginas();
            aberta = d->isVisible();
        });
        j.ToolButton2->click();
        // Cleared at once, so that no other test prints to this file.
        PreviaRelatorio::defineEscolhaImpressora({});
        QCOMPARE(m_previas, 1);
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        QCOMPARE(larguras.size(), 3);
        // Allows 2 pixels for rounding.
        QVERIFY(std::abs(larguras[1] - larguras[0] * 1.25) <= 2);
        QVERIFY(std::abs(larguras[2] - larguras[0] / 1.25) <= 2);
        QVERIFY(!aberta);
        QVERIFY(QFile::exists(arquivo));
        QVERIFY(paginasPaisagem > paginasRetrato);
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
    }

    void painelPesquisa()
    {
        TFrmRelTerminais j(servicos());
        mostra(j);
        j.SpeedButton2->click();
        QVERIFY(j.pnPesquisa->isVisible());
        // The panel opens at (20, 10) in the window.
        QCOMPARE(j.pnPesquisa->pos(), QPoint(20, 10));
        QCOMPARE(j.lbPesquisa->text(), u("Terminal"));
        QCOMPARE(QApplication::focusWidget(), j.EditPesquisa);
        // Only SALÃO, the description the fixture gives terminal 2, contains "SAL".
        QTest::keyClicks(j.EditPesquisa, u("sal"));
        QTest::keyClick(j.EditPesquisa, Qt::Key_Return);
        QCOMPARE(coluna(j.DBGrid, 1), QStringList{u("SALÃO")});
        // The chosen terminal fills both ends of the terminal range.
        duploClique(j.DBGrid, 0);
        QCOMPARE(j.edSegIni->text(), u("2"));
        QCOMPARE(j.edSegFin->text(), u("2"));
        QVERIFY(!j.pnPesquisa->isVisible());
        j.SpeedButton1->click();
        // The employee search uses the same panel, with a new caption and an emptied box.
        QCOMPARE(j.lbPesquisa->text(), u("Funcionário"));
        QCOMPARE(j.EditPesquisa->text(), QString());
        // A search with an apostrophe finds nothing and raises no error.
        QTest::keyClicks(j.EditPesquisa, u("d'a"));
        QTest::keyClick(j.EditPesquisa, Qt::Key_Return);
        QCOMPARE(j.DBGrid->model()->rowCount(), 0);
        QTest::keyClick(j.EditPesquisa, Qt::Key_Backspace);
        QTest::keyClick(j.EditPesquisa, Qt::Key_Backspace);
        QTest::keyClick(j.EditPesquisa, Qt::Key_Backspace);
        // After three Backspaces the text is empty, and the search lists 7 rows.
        QTest::keyClick(j.EditPesquisa, Qt::Key_Return);
        QCOMPARE(j.DBGrid->model()->rowCount(), 7);
        j.btSairPesquisaCliente->click();
        QVERIFY(!j.pnPesquisa->isVisible());
        // The code range boxes are left as they were.
        QCOMPARE(j.EdInicial->text(), u("1"));
    }

    void condominioEOrcamento()
    {
        TFrmRelCondominio c(servicos());
        mostra(c);
        QVERIFY(!c.GroupBox4->isVisible());
        QVERIFY(!c.RGOrdem->isVisible());
        QCOMPARE(c.Listar->itens().size(), 4);
        QCOMPARE(c.cxCheckComboBox1->texto(), u("Todos"));
        QCOMPARE(c.cxCheckComboBox1->count(), 2);
        QCOMPARE(c.cxCheckComboBox1->itemText(0), u("2-     (MORADOR)"));
        QCOMPARE(QApplication::focusWidget(), c.edSegIni);
        c.cxCheckComboBox1->marca(0, true);
        // Ticking the first entry selects group 2.
        QCOMPARE(c.entrada().escolha.grupos, QList<int>{2});
        // The third listing option gives the overall synthetic condominium layout.
        c.Listar->setItemIndex(2);
        c.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QCOMPARE(int(c.ultimoLayout()), int(RelatoriosDocumentos::Layout::CondSintGeral));
        // Customer 3's settled quote and the quote without customer (start "0").
        QCOMPARE(c.CdsRelPadrao->quantidade(), 2);
        c.close();

        TFrmRelOrcamento o(servicos());
        mostra(o);
        QCOMPARE(o.RGOrdem->title(), u(" Agrupar: "));
        QCOMPARE(o.GroupBox2->title(), u(" Cliente "));
        // The second grouping and the second listing, starting from customer 1, give the
        // per-employee synthetic layout and 3 rows.
        o.RGOrdem->setItemIndex(1);
        o.Listar->setItemIndex(1);
        o.edSegIni->setText(u("1"));
        o.ToolButton2->click();
        QCOMPARE(int(o.ultimoLayout()), int(RelatoriosDocumentos::Layout::SinteticoFuncionario));
        QCOMPARE(o.CdsRelPadrao->quantidade(), 3);
    }

    void rastreamento()
    {
        TfrmRastreamentoComanda j(servicos());
        mostra(j);
        QCOMPARE(j.windowTitle(), u("Rastreamento de Comanda"));
        // Both dates default to the clock's day.
        QCOMPARE(j.Inicial->text(), u("10/12/2026"));
        QCOMPARE(j.Final->text(), u("10/12/2026"));
        QVERIFY(!j.EdFinal->isVisible());
        QVERIFY(!j.ToolButton6->isEnabled());
        QCOMPARE(j.EdInicial->maxLength(), 20);
        j.EdInicial->setFocus();
        QTest::keyClicks(j.EdInicial, u("0a0b7"));
        // Letters are dropped as typed; the leading zeros stay.
        QCOMPARE(j.EdInicial->text(), u("007"));
        // "007" finds comanda 7 and opens a preview.
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QCOMPARE(j.periodo(), u(" Período: 10/12/2026 a 10/12/2026"));
        // Text set directly skips the typing filter. Nothing is found, which is reported as a
        // message, not as an error.
        j.EdInicial->setText(u("nº 55 colado"));
        j.ToolButton2->click();
        QCOMPARE(m_interacao.mensagens, QStringList{u("Nenhum Registro foi encontrado.")});
        j.EdInicial->clear();
        j.ToolButton2->click();
        // An empty comanda is refused as an error, and focus returns to its box.
        QCOMPARE(m_interacao.erros, QStringList{u("Comanda não informada!")});
        QCOMPARE(QApplication::focusWidget(), j.EdInicial);
        j.EdInicial->setText(u("7"));
        j.Final->setText(u("31/02/2026"));
        j.ToolButton2->click();
        // An impossible final date gets the same wording as a bad start date, but focus goes to
        // the final date box.
        QCOMPARE(m_interacao.erros.last(), u("Data incial inválida!"));
        QCOMPARE(QApplication::focusWidget(), j.Final);
        QCOMPARE(m_previas, 1);
    }

    void kit()
    {
        // Kit 500: document type "K", on kDia, store 1, named through its contact, with two lines.
        m_banco->doc({500, "K", {}, false, false, {}, {}, {}, kDia, 1, "KIT FESTA"},
                     {{24, 2, 10}, {30, 5, 7}});
        int escolha = 0;
        // The function given stands for the kit search; it returns the chosen number, and 0 means
        // nothing was chosen.
        TFrmRelKit j(servicos(), [&escolha] { return escolha; });
        mostra(j);
        QCOMPARE(j.windowTitle(), u("Relatório de Kits"));
        QCOMPARE(j.RGOrdem->itens(), (QStringList{u("Analítico"), u("Sintético")}));
        // The search closed without a choice leaves the range as it was.
        j.ToolButton3->click();
        QCOMPARE(j.EdInicial->text(), u("1"));
        escolha = 500;
        j.ToolButton3->click();
        // A chosen kit fills both ends of the range.
        QCOMPARE(j.EdInicial->text(), u("500"));
        QCOMPARE(j.EdFinal->text(), u("500"));
        j.TBExecutar->click();
        // The analytic grid is shown, one row per line of the kit.
        QVERIFY(j.grdAnalitico->isVisible());
        QVERIFY(!j.cxGrid1->isVisible());
        QCOMPARE(j.grdAnalitico->model()->rowCount(), 2);
        // The second option switches to the synthetic grid when the report runs.
        j.RGOrdem->setItemIndex(1);
        j.ToolButton2->click();
        QCOMPARE(m_previas, 1);
        QVERIFY(j.cxGrid1->isVisible());
        QCOMPARE(coluna(j.cxGrid1, 3), QStringList{u("2")});
        j.EdInicial->clear();
        j.TBExecutar->click();
        // An empty start is refused with this warning, and focus goes back to the box.
        QCOMPARE(m_interacao.atencoes, QStringList{u("Grupo financeiro inválido!")});
        QCOMPARE(QApplication::focusWidget(), j.EdInicial);
        QVERIFY(!j.pnAguarde->isVisible());
        j.EdInicial->setText(u("501"));
        j.EdFinal->setText(u("600"));
        j.TBExecutar->click();
        // A range with no kit is reported as a warning.
        QCOMPARE(m_interacao.atencoes.last(), u("Nenhum Registro Encontrado!"));
    }

    void kitExportaOQueAGradeMostra_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<bool>("planilha");
        QTest::newRow("analítico, planilha") << 0 << true;
        QTest::newRow("sintético, planilha") << 1 << true;
        QTest::newRow("analítico, arquivo compatível") << 0 << false;
        QTest::newRow("sintético, arquivo compatível") << 1 << false;
    }
    // "Gerar Excel" writes the grid's captions in row 1 and each cell as the grid shows it
    // (dates day first, amounts in Brazilian notation), in the workbook and in the semicolon
    // file offered when no workbook can be made.
    void kitExportaOQueAGradeMostra()
    {
        QFETCH(int, ordem);
        QFETCH(bool, planilha);
        m_banco->doc({500, "K", {}, false, false, {}, {}, {}, kDia, 1, "KIT FESTA"},
                     {{24, 2, 10.5}, {30, 1234.5, 7}});
        TFrmRelKit j(servicos(), [] { return 0; });
        mostra(j);
        j.RGOrdem->setItemIndex(ordem);
        QString aberto;
        DialogosExportacaoJanela::defineAbridor([&](const QString& c) { aberto = c; });
        // The expected name: the program folder, the window title, the clock's date and 10h00m00s.
        const QString titulo = PastaPrograma() + u("Relatório de Kits ") +
                               kDia.toString(u("dd-MM-yyyy")) + u(" 10h00m00s");
        if (!planilha) {
            // A link to a folder that is not there: the workbook cannot be made where the
            // name is free, and the semicolon file is offered.
            QVERIFY(QFile::link(PastaPrograma() + u("ausente/planilha.xlsx"), titulo + u(".xlsx")));
            // Answers in order: Ok to the error, Yes to the offer of a compatible file, Ok to the
            // success box.
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
            CaixaMensagem::setNextAnswer(QMessageBox::Yes);
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        }
        j.TBExcel->click();
        DialogosExportacaoJanela::defineAbridor({});
        QVERIFY2(m_interacao.erros.isEmpty(), qPrintable(m_interacao.erros.join(u("|"))));
        QTableView* grade = ordem == 0 ? j.grdAnalitico : j.cxGrid1;
        // The expected rows are the grid's header and its rows, as displayed.
        QList<QStringList> esperado = leitura::grade(*grade->model());
        // The analytic grid has a header and two lines; the synthetic one has a header and a
        // single row.
        QCOMPARE(esperado.size(), ordem == 0 ? 3 : 2);
        // The first data row shows the date day first.
        QVERIFY(esperado[1].contains(kDia.toString(u("dd/MM/yyyy"))));
        QList<QStringList> lido;
        if (planilha) {
            QCOMPARE(aberto, titulo + u(".xlsx"));
            QString erro;
            const auto p = leitura::planilha(aberto, &erro);
            if (!p)
                QSKIP(qPrintable(u("openpyxl indisponível: ") + erro));
            lido = *p;
            // Row 2 stays empty.
            QCOMPARE(lido.value(1).join(QString()), QString());
            // Without the empty row 2, the workbook's rows line up with the grid's.
            lido.removeAt(1);
        } else {
            QVERIFY(aberto.isEmpty());
            // The semicolon file is named after the title with no extension.
            lido = leitura::csv(titulo);
        }
        QCOMPARE(lido, esperado);
    }

    // A period box that holds no date stops the kit report with the box's text, focused,
    // and nothing is opened.
    void kitDataInvalida_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::newRow("inicial") << u("edDataIni");
        QTest::newRow("final") << u("edDataFin");
    }
    void kitDataInvalida()
    {
        QFETCH(QString, caixa);
        m_banco->doc({500, "K", {}, false, false, {}, {}, {}, kDia, 1, "KIT FESTA"}, {{24, 2, 10}});
        TFrmRelKit j(servicos(), [] { return 0; });
        mostra(j);
        auto* e = j.findChild<QLineEdit*>(caixa);
        QVERIFY(e);
        e->setText(u("31/02/2026"));
        // All three buttons check the dates before doing anything.
        for (QToolButton* b : {j.TBExecutar, j.ToolButton2, j.TBExcel}) {
            // A new interaction for each button, so each button's single message is checked alone.
            m_interacao = InteracaoRoteirizada();
            b->click();
            QCOMPARE(m_interacao.atencoes, QStringList{u("'31/02/2026' não é uma data válida")});
            QCOMPARE(QApplication::focusWidget(), e);
            QVERIFY(!j.cdsRelAnalitico->ativo() && !j.CdsRelPadrao->ativo());
            QVERIFY(!j.pnAguarde->isVisible());
        }
        QCOMPARE(m_previas, 0);
    }

    void imprimeDav()
    {
        // Opened from the database, store 1, with the flag set to true.
        TfrmImprimeDav j(*m_banco->dm, 1, true);
        mostra(j);
        QCOMPARE(j.windowTitle(), u("Imprime Dav"));
        QCOMPARE(QApplication::focusWidget(), j.edInicial);
        QVERIFY(!j.TBSalvar->isVisible());
        digita(j.edInicial, u("101"));
        // Enter prints quote 101, an open quote.
        QTest::keyClick(j.edInicial, Qt::Key_Return);
        QCOMPARE(m_previas, 1);
        QCOMPARE(j.LblEmpresa, u("BAR E RESTAURANTE MARÉ ALTA LTDA"));
        // The title band is 260 pixels, converted to the layout's units.
        QCOMPARE(j.ppRelRed().titulo.altura, LayoutsRelatorios2::pxMm(260));
        // A settled quote, a comanda's number: nothing printed, nothing said.
        for (const char* n : {"102", "7", "0"}) {
            digita(j.edInicial, u(n));
            QTest::keyClick(j.edInicial, Qt::Key_Return);
        }
        QCOMPARE(m_previas, 1);
        QCOMPARE(CaixaMensagem::exibidas().size(), 0);
        // Esc leaves this window open; only Sair closes it.
        QTest::keyClick(j.edInicial, Qt::Key_Escape);
        QVERIFY(j.isVisible());
        j.TBSair->click();
        QVERIFY(!j.isVisible());
        // The order entry window's print.
        TfrmImprimeDav::imprime(*m_banco->dm, 1, 104, false);
        QCOMPARE(m_previas, 2);
    }
};

QTEST_MAIN(TstJanelas2)
#include "tst_janelas2.moc"
