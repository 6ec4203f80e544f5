// A conference bill through a real CUPS scheduler: the receipt printer's raw queue gets the
// ESC/POS bytes, an installed queue gets a page with the bill's text.
#include "desk/ImpressaoConta.h"
#include "platform/CodePage.h"
#include "platform/Utilidades.h"
#include "printing/ServidorCups.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QtTest>

class TstContaCups : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServidorCups> m_cups;
    std::unique_ptr<ImpressorasSistema> m_impressoras;
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    TConfigGeral m_config;
    FixedClock m_relogio{QDateTime(QDate(2026, 12, 12), QTime(20, 15))};
    OrigemConta m_origem;

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<ServidorCups>();
        if (!m_cups->erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina; a conta pela fila do sistema "
                               "não foi testada: ") +
                             m_cups->erro()));
        // Set before criaImpressorasCups so that CUPS clients in this process reach the test
        // scheduler's socket instead of the machine's own scheduler.
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        QVERIFY(m_cups->adicionaFila(u("CUPOM")));
        QVERIFY(m_cups->adicionaFila(u("CAIXA")));
        m_impressoras = criaImpressorasCups();
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm && m_dm->conectado());
        const QDateTime quando(QDate(2026, 12, 12), QTime(19, 0));
        const int doc = novaNota(*m_dm, 31, quando);
        // The bill's only item, so it alone produces the 22,00 total that paginaNaFilaInstalada
        // looks for in the page text.
        QVERIFY(novoItem(*m_dm, doc, 31, quando, DadosItem(1, 2, 10.0, 2.0)) > 0);
        m_origem = {doc, 0, 31, QString()};
        m_config.posprinter_modelo = u("EPSON");
        m_config.posprinter_corte = u("TOTAL");
        m_config.posprinter_avanco = 0;
        // The receipt printer is the CUPOM queue, which cupomPelaFilaRaw reads back as raw bytes.
        m_config.posprinter_impressora = u("CUPOM");
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the database before its folder, and the printer
        // list before the scheduler it queries.
        m_dm.reset();
        m_pasta.reset();
        m_impressoras.reset();
        m_cups.reset();
    }

    void cupomPelaFilaRaw()
    {
        TDMImpressao impressao(*m_impressoras, m_config);
        ImpressaoConta conta(*m_dm, impressao, m_config, m_relogio, 1, u("C"));
        // Asks for two copies, although the expected output below holds a single block.
        const ResultadoConta r = conta.imprimeSintetico(m_origem, u("2"), u("CUPOM"));
        QCOMPARE(r.mensagem, u("Impressão realizada com sucesso!"));
        // Expects a fixed byte prefix, then the returned bill lines encoded in CP850 with a final
        // newline, then a fixed suffix. The comparison holds only if the raw queue passes the
        // bytes through unchanged.
        QCOMPARE(m_cups->esperaSaida(u("CUPOM")),
                 QByteArray::fromHex("1b40 1b3314 1b7402") +
                     CodePage::paraCp850(r.linhas.join(u("\n")) + u("\n")) +
                     QByteArray::fromHex("1b6405 1d5600"));
    }

    void paginaNaFilaInstalada()
    {
        TDMImpressao impressao(*m_impressoras, m_config);
        ImpressaoConta conta(*m_dm, impressao, m_config, m_relogio, 1, u("C"));
        const ResultadoConta r = conta.imprimeAnalitico(m_origem, u("1"), u("CAIXA"));
        QCOMPARE(r.situacao, SituacaoConta::Impressa);
        const QByteArray pdf = m_cups->esperaSaida(u("CAIXA"));
        // On failure, the message shows the first 40 bytes of whatever arrived at the queue.
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente: o texto da página não foi conferido");
        QProcess p;
        // The -layout option keeps column spacing, so the padded "VALOR TOTAL:    22,00" can
        // match. The two "-" arguments read the PDF from stdin and write the text to stdout.
        p.start(pdftotext, {u("-layout"), u("-"), u("-")});
        p.write(pdf);
        p.closeWriteChannel();
        // Waits at most 20 seconds, then checks whatever output has been read by then.
        p.waitForFinished(20000);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(u("CONFERÊNCIA DE CONTA")) &&
                     texto.contains(u("VALOR TOTAL:    22,00")) &&
                     texto.contains(u("SERVIÇO ESPONTÂNEO NÃO SERÁ INCLUÍDO")),
                 qPrintable(texto));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstContaCups)
#include "tst_contacups.moc"
