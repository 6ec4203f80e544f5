// A banded report printed as one job on a queue of a CUPS scheduler of the test's own, read
// back from the PDF the queue wrote.
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "printing/ServidorCups.h"
#include "reports/LayoutPadrao.h"
#include "reports/PreviaRelatorio.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TstRelatorioCups : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServidorCups> m_cups;

private slots:
    void initTestCase()
    {
        // ServidorCups starts a scheduler of the test's own; a non-empty erro() means it could not
        // start, and every test in the class is skipped.
        m_cups = std::make_unique<ServidorCups>();
        if (!m_cups->erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina: ") + m_cups->erro()));
        // CUPS_SERVER points the CUPS client calls made by this process at that scheduler's socket
        // instead of the machine's own.
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        QVERIFY(m_cups->adicionaFila(u("ESCRITORIO")));
    }

    void umTrabalhoComOTextoDoRelatorio()
    {
        // Eighty rows of height 5 are meant to run past one page; the title must then appear
        // exactly twice in the extracted text.
        FonteTabela dados({u("COD"), u("NOME")});
        for (int i = 1; i <= 80; ++i)
            dados.adiciona({i, QStringLiteral("Linha %1 do relatório").arg(i)});
        Relatorio::OpcoesPadrao o;
        o.empresa = u("BAR TESTE");
        o.titulo = u("Relatório na Fila");
        Relatorio::Layout l = Relatorio::layoutPadrao(o);
        l.detalhe.altura = 5;
        l.detalhe.campo(QRectF(0, 0, 20, 5), u("COD"));
        l.detalhe.campo(QRectF(22, 0, 100, 5), u("NOME"));
        // imprime sends the report straight to the named queue, and esperaSaida waits for the PDF
        // that queue writes out.
        PreviaRelatorio::imprime(l, dados, u("ESCRITORIO"));
        const QByteArray pdf = m_cups->esperaSaida(u("ESCRITORIO"));
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente");
        QProcess p;
        // '-' as input and output makes pdftotext read the PDF from stdin and write text to
        // stdout; -layout keeps each report line on one text line.
        p.start(pdftotext, {u("-layout"), u("-"), u("-")});
        p.write(pdf);
        p.closeWriteChannel();
        // Waits at most 20 seconds; a hung tool leaves the text empty and the checks below fail on
        // it.
        p.waitForFinished(20000);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(u("Relatório na Fila")) &&
                     texto.contains(u("Linha 80 do relatório")) && texto.contains(u("BAR TESTE")),
                 qPrintable(texto));
        QCOMPARE(texto.count(u("Relatório na Fila")), 2);
    }

    void filaQueNaoImprimeFalha_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("mensagem");
        // cupsreject makes a queue refuse new jobs and cupsdisable stops it; the row with no
        // command never creates NENHUMA at all.
        QTest::newRow("recusando") << u("/usr/sbin/cupsreject") << u("RECUSA")
                                   << u("A impressora RECUSA não está aceitando trabalhos");
        QTest::newRow("parada") << u("/usr/sbin/cupsdisable") << u("PARADA")
                                << u("A impressora PARADA está parada (fora de linha)");
        QTest::newRow("inexistente")
            << QString() << u("NENHUMA") << u("Impressora não encontrada: NENHUMA");
    }
    // Nothing is reported printed that did not reach a queue that will print it.
    void filaQueNaoImprimeFalha()
    {
        QFETCH(QString, comando);
        QFETCH(QString, fila);
        QFETCH(QString, mensagem);
        if (!comando.isEmpty()) {
            QVERIFY(m_cups->adicionaFila(fila));
            QVERIFY(m_cups->executa(comando, {fila}));
        }
        FonteTabela dados({u("A")});
        dados.adiciona({1});
        const Relatorio::Layout l = Relatorio::layoutPadrao(Relatorio::OpcoesPadrao{});
        // imprime must throw Falha with the exact message; returning normally fails the row.
        try {
            PreviaRelatorio::imprime(l, dados, fila);
            QFAIL("impresso");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), mensagem);
        }
    }

    void botaoImprimirDaPrevia_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("mensagem"); // empty: printed
        QTest::newRow("fila boa") << QString() << u("PREVIA") << QString();
        QTest::newRow("recusando") << u("/usr/sbin/cupsreject") << u("PREVIA_RECUSA")
                                   << u("A impressora PREVIA_RECUSA não está aceitando trabalhos");
        QTest::newRow("parada") << u("/usr/sbin/cupsdisable") << u("PREVIA_PARADA")
                                << u("A impressora PREVIA_PARADA está parada (fora de linha)");
    }
    // The preview's own print button goes the checked way: a queue that will not print is
    // told in an error box and the preview stays open; a good one gets the job, on the page
    // the preview was turned to, and the preview closes.
    void botaoImprimirDaPrevia()
    {
        QFETCH(QString, comando);
        QFETCH(QString, fila);
        QFETCH(QString, mensagem);
        // Each row uses its own queue name, so a rejecting or stopped queue from an earlier row
        // cannot affect a later one.
        QVERIFY(m_cups->adicionaFila(fila));
        if (!comando.isEmpty())
            QVERIFY(m_cups->executa(comando, {fila}));
        CaixaMensagem::reset();
        // OK answers the error box the failing rows raise; the good row must raise no box at all.
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        FonteTabela dados({u("NOME")});
        dados.adiciona({u("Linha única da prévia")});
        Relatorio::OpcoesPadrao o;
        o.titulo = u("Impresso pela Prévia");
        const Relatorio::Layout l = Relatorio::layoutPadrao(o);
        // Stands in for the printer dialog: selects the row's queue and returns true so printing
        // goes ahead.
        PreviaRelatorio::defineEscolhaImpressora([&](QPrinter* p) {
            p->setPrinterName(fila);
            return true;
        });
        bool abertaDepois = false;
        // Runs while the preview is shown: turns it to landscape, presses its Print, records
        // whether it stayed open, then closes it so mostra returns. Actions are matched by their
        // English text.
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            for (QAction* a : d->findChildren<QAction*>())
                if (a->text() == u("Landscape"))
                    a->trigger();
            for (QAction* a : d->findChildren<QAction*>())
                if (a->text() == u("Print"))
                    a->trigger();
            abertaDepois = d->isVisible();
            d->close();
        });
        PreviaRelatorio::mostra(l, dados);
        // Clears both hooks so later rows and tests get the normal printer dialog and preview.
        PreviaRelatorio::defineAoMostrar({});
        PreviaRelatorio::defineEscolhaImpressora({});
        if (!mensagem.isEmpty()) {
            QVERIFY(abertaDepois);
            QCOMPARE(CaixaMensagem::exibidas().size(), 1);
            QCOMPARE(CaixaMensagem::exibidas().first().texto, mensagem);
            // No output file from the queue shows that nothing was printed.
            QVERIFY(!QFile::exists(m_cups->saida(fila)));
            return;
        }
        QVERIFY(!abertaDepois);
        QVERIFY(CaixaMensagem::exibidas().isEmpty());
        const QByteArray pdf = m_cups->esperaSaida(fila);
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString pdfinfo = QStandardPaths::findExecutable(u("pdfinfo"));
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo ausente");
        QProcess p;
        p.start(pdfinfo, {u("-")});
        p.write(pdf);
        p.closeWriteChannel();
        p.waitForFinished(20000);
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // pdfinfo reports the page size as width x height; a width above the height shows the
        // landscape turn reached the printed job.
        const QRegularExpression re(u("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
        const auto m = re.match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY2(m.captured(1).toDouble() > m.captured(2).toDouble(), qPrintable(info));
    }
};

QTEST_MAIN(TstRelatorioCups)
#include "tst_relatoriocups.moc"
