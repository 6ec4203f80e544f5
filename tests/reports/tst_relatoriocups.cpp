// A banded report printed as one job on a queue of a CUPS scheduler of the test's own, read
// back from the PDF the queue wrote.
#include "platform/Utilidades.h"
#include "printing/ServidorCups.h"
#include "reports/LayoutPadrao.h"
#include "reports/PreviaRelatorio.h"
#include "support/TestSupport.h"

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
        m_cups = std::make_unique<ServidorCups>();
        if (!m_cups->erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina: ") + m_cups->erro()));
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        QVERIFY(m_cups->adicionaFila(u("ESCRITORIO")));
    }

    void umTrabalhoComOTextoDoRelatorio()
    {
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
        PreviaRelatorio::imprime(l, dados, u("ESCRITORIO"));
        const QByteArray pdf = m_cups->esperaSaida(u("ESCRITORIO"));
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente");
        QProcess p;
        p.start(pdftotext, {u("-layout"), u("-"), u("-")});
        p.write(pdf);
        p.closeWriteChannel();
        p.waitForFinished(20000);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(u("Relatório na Fila")) &&
                     texto.contains(u("Linha 80 do relatório")) && texto.contains(u("BAR TESTE")),
                 qPrintable(texto));
        QCOMPARE(texto.count(u("Relatório na Fila")), 2);
    }
};

QTEST_MAIN(TstRelatorioCups)
#include "tst_relatoriocups.moc"
