// The page of the installed-printer road, drawn into a PDF file whose text positions are read
// back with pdftotext.
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstPaginaLinhas : public QObject
{
    Q_OBJECT
private slots:
    void comecaNaAreaImprimivel_data();
    void comecaNaAreaImprimivel();
};

void TstPaginaLinhas::comecaNaAreaImprimivel_data()
{
    QTest::addColumn<double>("esquerda"); // mm
    QTest::addColumn<double>("topo");
    QTest::newRow("sem margens") << 0.0 << 0.0;
    // What a printer that cannot reach the paper's edge declares.
    QTest::newRow("margens do equipamento") << 15.0 << 10.0;
}

// The first line starts at the printable area's top-left corner, not at the paper's edge
// (where the head of a printer with hardware margins cannot print the first column).
void TstPaginaLinhas::comecaNaAreaImprimivel()
{
    QFETCH(double, esquerda);
    QFETCH(double, topo);
    const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) ausente: as posições da página não foram conferidas");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u("pagina.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    QVERIFY(printer.setPageMargins(QMarginsF(esquerda, topo, 5, 5), QPageLayout::Millimeter));
    QVERIFY(desenhaLinhas(printer, {u("PRIMEIRA LINHA"), u("SEGUNDA")}, std::nullopt));

    QProcess p;
    p.start(pdftotext, {u("-bbox"), arquivo, u("-")});
    QVERIFY(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palavra(
        u("<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\"[^>]*>PRIMEIRA</word>"));
    const auto m = palavra.match(html);
    QVERIFY2(m.hasMatch(), qPrintable(html));
    const double pontosPorMm = 72.0 / 25.4;
    const double x = m.captured(1).toDouble() / pontosPorMm;
    const double y = m.captured(2).toDouble() / pontosPorMm;
    // The glyph box starts a little inside the drawing origin.
    QVERIFY2(x >= esquerda - 0.5 && x < esquerda + 3, qPrintable(QString::number(x)));
    QVERIFY2(y >= topo - 0.5 && y < topo + 5, qPrintable(QString::number(y)));
}

QTEST_MAIN(TstPaginaLinhas)
#include "tst_paginalinhas.moc"
