// The report frame windows under a real display: keys, the order group, the waiting panel,
// the preview and the export button.
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "reports/DialogoAguarde.h"
#include "reports/DialogosExportacaoJanela.h"
#include "reports/LayoutPadrao.h"
#include "reports/Meses.h"
#include "reports/PreviaRelatorio.h"
#include "reports/TFrmRelPadraoNovo.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace
{
// A period report over the products: "Executar" refuses a bad start date, otherwise fills
// the set; "Visualizar" previews it; "Gerar Excel" exports it.
class RelatorioTeste : public TFrmRelPadraoNovo
{
public:
    using TFrmRelPadraoNovo::TFrmRelPadraoNovo;
    // The waiting panel is hidden again by the time the click returns, so its state is recorded
    // while Executar is still running.
    bool aguardeVisivelDurante = false;

protected:
    // The base handler runs first; the tests show the waiting panel visible at that point. After
    // the warning, AbortoSilencioso ends the run: the frame hides the panel and records no error.
    void TBExecutarClick() override
    {
        TFrmRelPadraoNovo::TBExecutarClick();
        aguardeVisivelDurante = pnAguarde->isVisible();
        if (!leData(edDataIni->text()).isValid()) {
            interacao().atencao(u("Data Inicial inválido!"));
            throw AbortoSilencioso();
        }
        // Queries PRODUTO on COD_PROD between the two range boxes. A box that holds no number
        // converts to 0.
        PesquisaPadrao(u("PRODUTO"), u("COD_PROD"), EdInicial->text().toLongLong(),
                       EdFinal->text().toLongLong(), u("DESCRICAO"));
    }
    // Visualizar runs Executar first so the set is filled, then builds a detail band 5 high with
    // the code and the description side by side before previewing.
    void ToolButton2Click() override
    {
        TFrmRelPadraoNovo::ToolButton2Click();
        TBExecutarClick();
        ppRelPadrao.detalhe.altura = 5;
        ppRelPadrao.detalhe.campo(QRectF(0, 0, 20, 5), u("COD_PROD"));
        ppRelPadrao.detalhe.campo(QRectF(22, 0, 100, 5), u("DESCRICAO"));
        visualiza(ppRelPadrao);
    }
    // Executar fills the set first; the workbook is then named after the window title.
    void TBExcelClick() override
    {
        TFrmRelPadraoNovo::TBExcelClick();
        TBExecutarClick();
        GerarExcel(*CdsRelPadrao, windowTitle());
    }
};
} // namespace

// Each test gets a new folder and database in init. cleanup resets every static hook, so no test
// sees the callbacks of another.
class TstFrmRelPadrao : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    InteracaoRoteirizada m_interacao;
    // 17/02/2024 at 10:00. This gives the February 2024 period defaults and the "10h00m00s" in the
    // workbook names.
    FixedClock m_relogio{QDateTime(QDate(2024, 2, 17), QTime(10, 0))};

    // Store 1, with a scripted interaction so that messages are recorded rather than shown.
    ServicosRelatorio servicos()
    {
        ServicosRelatorio s;
        s.dm = m_dm.get();
        s.codLoja = 1;
        s.interacao = &m_interacao;
        return s;
    }

private slots:
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>();
        // The database is opened inside the new test folder.
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm);
        m_interacao = InteracaoRoteirizada();
        // Clears the message boxes recorded or scripted by the previous test.
        CaixaMensagem::reset();
        // Reports read the time from this clock rather than from the system.
        defineRelogio(&m_relogio);
    }
    void cleanup()
    {
        // The hooks are cleared before the database is dropped, and the database is reset before
        // the folder so that the folder outlives the connection.
        defineRelogio(nullptr);
        PreviaRelatorio::defineAoMostrar({});
        DialogosExportacaoJanela::defineAbridor({});
        DialogoAguarde::defineAoMostrar({});
        TrabalhoFundo::defineAntesDosPassos({});
        m_dm.reset();
        m_pasta.reset();
    }

    void criacaoLeEmpresaEMes()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The company name comes from the test database at creation.
        QCOMPARE(j.LblEmpresa, u("BAR E RESTAURANTE MARÉ ALTA LTDA"));
        // The period defaults to the clock's month, 01/02 to 29/02, since 2024 is a leap year.
        QCOMPARE(j.edDataIni->text(), u("01/02/2024"));
        QCOMPARE(j.edDataFin->text(), u("29/02/2024"));
        QCOMPARE(j.EdInicial->text(), u("1"));
        // The code range defaults to 1 to 99999999, which covers every product.
        QCOMPARE(j.EdFinal->text(), u("99999999"));
        QVERIFY(!j.pnAguarde->isVisible());
        QCOMPARE(j.y(), 150);
        QCOMPARE(j.Caption_MargMark(), u("Mark-up"));
        // The letter list, joined into a single string for comparison.
        QCOMPARE(TFrmRelPadrao::ABC().join(QString()), u("ABCDEFGHIJLMNOPQRSTUVXZWYK"));
    }

    void letrasIgnoradasEnterAvanca()
    {
        RelatorioTeste j(servicos());
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.EdInicial->setFocus();
        j.EdInicial->selectAll();
        // Typed letters and the minus sign are dropped one key at a time, leaving only the digits.
        QTest::keyClicks(j.EdInicial, u("1a2-b3"));
        QCOMPARE(j.EdInicial->text(), u("123"));
        QTest::keyClick(j.EdInicial, Qt::Key_Backspace);
        QCOMPARE(j.EdInicial->text(), u("12"));
        // Enter moves focus to the next box instead of running the report.
        QTest::keyClick(j.EdInicial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.EdFinal);
        // Pasted letters are refused as typed ones are.
        j.EdFinal->selectAll();
        // Inserted text that holds letters is refused whole: the old value stays, and the digits
        // are not kept either.
        j.EdFinal->insert(u("12ab"));
        QCOMPARE(j.EdFinal->text(), u("99999999"));
    }

    void escFecha()
    {
        RelatorioTeste j(servicos());
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.edDataIni->setFocus();
        // Esc from any box closes the window.
        QTest::keyClick(j.edDataIni, Qt::Key_Escape);
        QVERIFY(!j.isVisible());
    }

    void ordemEmNegrito()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The chosen order option is shown in bold; a click moves both the choice and the bold to
        // the other option.
        QVERIFY(j.RGOrdem->item(0)->font().bold());
        QVERIFY(!j.RGOrdem->item(1)->font().bold());
        QTest::mouseClick(j.RGOrdem->item(1), Qt::LeftButton);
        QCOMPARE(j.RGOrdem->ItemIndex(), 1);
        QVERIFY(!j.RGOrdem->item(0)->font().bold());
        QVERIFY(j.RGOrdem->item(1)->font().bold());
    }

    void aguardeEscondidoAposVerificacaoRecusada()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // There is no 31 February, so Executar refuses the start date.
        j.edDataIni->setText(u("31/02/2024"));
        QTest::mouseClick(j.TBExecutar, Qt::LeftButton);
        // The panel was up during the run and is hidden after the refusal. The only message is the
        // warning, and no error is recorded.
        QVERIFY(j.aguardeVisivelDurante);
        QVERIFY(!j.pnAguarde->isVisible());
        QCOMPARE(m_interacao.atencoes, QStringList{u("Data Inicial inválido!")});
        QVERIFY(m_interacao.erros.isEmpty());
    }

    void visualizarAbrePreviaMaximizadaACem()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        bool viu = false;
        // The hook runs when the preview dialog is shown. It checks the dialog, then closes it so
        // the click can return.
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            viu = true;
            QVERIFY(d->windowState() & Qt::WindowMaximized);
            auto* w = d->findChild<QPrintPreviewWidget*>();
            QVERIFY(w);
            // A zoom factor of 1.0 is 100%.
            QCOMPARE(w->zoomFactor(), 1.0);
            QVERIFY(w->pageCount() >= 1);
            d->close();
        });
        // Visualizar runs Executar and then opens the preview.
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QVERIFY(viu);
        // The waiting panel is hidden once the preview is closed.
        QVERIFY(!j.pnAguarde->isVisible());
    }

    // Each workbook is a new file named with the date and time: a second export in the same
    // second gets a number, and the first one is left as it was.
    void gerarExcelAbreAPlanilha()
    {
        RelatorioTeste j(servicos());
        j.setWindowTitle(u("Produtos"));
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QStringList abertos;
        // Opening is replaced by recording, so no external program starts.
        DialogosExportacaoJanela::defineAbridor([&](const QString& c) { abertos << c; });
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        // The name is the window title plus the fixed clock's date and time.
        const QString primeiro = m_pasta->caminho(u("Produtos 17-02-2024 10h00m00s.xlsx"));
        QCOMPARE(abertos, QStringList{primeiro});
        QVERIFY(QFile::exists(primeiro));
        QFile f(primeiro);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        // A second export within the same second gets " (2)"; the clock is then moved one second
        // on, so the third name has no number.
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        m_relogio.define(QDateTime(QDate(2024, 2, 17), QTime(10, 0, 1)));
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        QCOMPARE(
            abertos,
            (QStringList{primeiro, m_pasta->caminho(u("Produtos 17-02-2024 10h00m00s (2).xlsx")),
                         m_pasta->caminho(u("Produtos 17-02-2024 10h00m01s.xlsx"))}));
        // The first workbook is read again to show the later exports did not overwrite it.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QVERIFY(m_interacao.erros.isEmpty());
    }

    // The workbook is written on a worker under "Aguarde...": the window's loop keeps
    // turning meanwhile, and "Cancelar" leaves no workbook, whole or partial, in the folder
    // and opens nothing; the next export runs to its end.
    void gerarExcelCancelado()
    {
        RelatorioTeste j(servicos());
        j.setWindowTitle(u("Produtos"));
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QStringList abertos;
        DialogosExportacaoJanela::defineAbridor([&](const QString& c) { abertos << c; });
        // The worker spins until it is cancelled, so the export can only end through Cancelar.
        TrabalhoFundo::defineAntesDosPassos([](Andamento& a) {
            while (!a.cancelado())
                QThread::msleep(2);
        });
        // tiquesEsperando starts at -1, so the check fails if the waiting dialog is never shown.
        int tiques = 0, tiquesEsperando = -1;
        QTimer relogio;
        // A 5 ms timer: during the 100 ms wait, 5 or more ticks show that the event loop kept
        // running while the worker was held.
        relogio.setInterval(5);
        connect(&relogio, &QTimer::timeout, this, [&] { ++tiques; });
        relogio.start();
        // While the dialog is up: wait 100 ms with events processed, then press Cancelar.
        DialogoAguarde::defineAoMostrar([&](DialogoAguarde* d) {
            const int antes = tiques;
            QTest::qWait(100);
            tiquesEsperando = tiques - antes;
            d->btCancelar->click();
        });
        // A snapshot of the program folder, hidden files included, taken so that any whole or
        // partial file left by the cancelled export would show as a difference.
        const QStringList antes = QDir(PastaPrograma()).entryList(QDir::Files | QDir::Hidden);
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        QVERIFY2(tiquesEsperando >= 5, qPrintable(QString::number(tiquesEsperando)));
        QCOMPARE(QDir(PastaPrograma()).entryList(QDir::Files | QDir::Hidden), antes);
        QCOMPARE(abertos, QStringList());
        QVERIFY(m_interacao.erros.isEmpty());
        // Cancelling shows no message box.
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        QVERIFY(!j.pnAguarde->isVisible());

        // Without the hooks, the next export is neither held nor cancelled.
        TrabalhoFundo::defineAntesDosPassos({});
        DialogoAguarde::defineAoMostrar({});
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        QCOMPARE(abertos.size(), 1);
        // The exact time in the name is not checked here, only the title prefix and the extension.
        QVERIFY(abertos[0].startsWith(m_pasta->caminho(u("Produtos "))));
        QVERIFY(abertos[0].endsWith(u(".xlsx")));
        QVERIFY(QFile::exists(abertos[0]));
    }

    void previaGiradaOuEmOutroPapelPaginaDeNovo_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::newRow("botão paisagem") << u("paisagem");
        QTest::newRow("papel A5 da configuração") << u("A5");
    }
    // The preview's own buttons change its printer's page; the report is laid out again on
    // that page (more, shorter pages here) and the page stays as chosen.
    void previaGiradaOuEmOutroPapelPaginaDeNovo()
    {
        QFETCH(QString, mudanca);
        FonteTabela dados({u("COD")});
        // 300 detail rows 5 high fill several pages, so a smaller page shows up as a higher page
        // count.
        for (int i = 0; i < 300; ++i)
            dados.adiciona({i});
        Relatorio::Layout l = Relatorio::layoutPadrao(Relatorio::OpcoesPadrao{});
        l.detalhe.altura = 5;
        l.detalhe.campo(QRectF(0, 0, 20, 5), u("COD"));
        int antes = 0, depois = 0;
        QPageLayout pagina;
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            auto* w = d->findChild<QPrintPreviewWidget*>();
            QVERIFY(w);
            antes = w->pageCount();
            // The preview toolbar's landscape action is found by its text, "Landscape".
            if (mudanca == u("paisagem")) {
                QAction* paisagem = nullptr;
                for (QAction* a : d->findChildren<QAction*>())
                    if (a->text() == u("Landscape"))
                        paisagem = a;
                QVERIFY(paisagem);
                paisagem->trigger();
            } else {
                // What the page set-up dialog does when accepted.
                d->printer()->setPageSize(QPageSize(QPageSize::A5));
                // The preview has to be told to lay the pages out again once the printer's page
                // changes.
                w->updatePreview();
            }
            // Lets the new layout finish before the page count is read again.
            QCoreApplication::processEvents();
            depois = w->pageCount();
            // The printer's page is captured before the dialog closes, to show the change was
            // kept.
            pagina = d->printer()->pageLayout();
            d->close();
        });
        // mostra returns once the hook has closed the dialog.
        PreviaRelatorio::mostra(l, dados);
        QVERIFY(antes > 0);
        QVERIFY2(depois > antes, qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(depois)));
        if (mudanca == u("paisagem"))
            QCOMPARE(pagina.orientation(), QPageLayout::Landscape);
        else
            QCOMPARE(pagina.pageSize().id(), QPageSize::A5);
    }
};

QTEST_MAIN(TstFrmRelPadrao)
#include "tst_frmrelpadrao.moc"
