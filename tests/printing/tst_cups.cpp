// The installed-printer road and the raw queue through a real CUPS scheduler started by the
// test, with queues whose jobs the test reads back.
#include "ServidorCups.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "printing/ImpressaoOrcamento.h"
#include "printing/TDMImpressao.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QtTest>

namespace
{
// The text of a PDF job, or "" when pdftotext is missing.
QString textoDoPdf(const QByteArray& pdf)
{
    // Without pdftotext, the empty result lets callers skip their text checks instead of failing.
    const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess p;
    // -layout keeps columns as they appear on the page; the two dashes read the PDF from stdin and
    // write the text to stdout, so no temporary file is needed.
    p.start(pdftotext, {u("-layout"), u("-"), u("-")});
    // Closing the write channel signals end of input, which pdftotext needs before it can finish.
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// One scheduler serves the whole run: initTestCase starts it and adds BAR and COZINHA. Most later
// tests add a queue name of their own, so esperaSaida reads only their job.
class TstCups : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServidorCups> m_cups;
    // Created in initTestCase after CUPS_SERVER is set and the queues exist.
    std::unique_ptr<ImpressorasSistema> m_impressoras;
    // Receipt settings shared by every TDMImpressao the tests build.
    TConfigGeral m_config;

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<ServidorCups>();
        // A machine without cupsd or lpadmin skips the run instead of failing it.
        if (!m_cups->erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina; a impressão pela fila do "
                               "sistema não foi testada: ") +
                             m_cups->erro()));
        // libcups clients read CUPS_SERVER, so jobs from this process go to the private scheduler.
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        QVERIFY(m_cups->adicionaFila(u("BAR")));
        QVERIFY(m_cups->adicionaFila(u("COZINHA")));
        // BAR becomes the default queue, which receives jobs whose name matches no queue.
        QVERIFY(m_cups->executa(u("/usr/sbin/lpadmin"), {u("-d"), u("BAR")}));
        m_impressoras = criaImpressorasCups();
        m_config.posprinter_modelo = u("EPSON");
        m_config.posprinter_corte = u("TOTAL");
        m_config.posprinter_avanco = 1;
    }

    void listaAsFilas()
    {
        const QStringList nomes = m_impressoras->nomes();
        // The joined names go into the failure message, so a mismatch shows what the server
        // listed.
        QVERIFY2(nomes.contains(u("BAR")) && nomes.contains(u("COZINHA")),
                 qPrintable(nomes.join(u(","))));
    }

    // A UNC name finds the queue by its share name; the lines are drawn on the page.
    void ticketNaFila()
    {
        PastaTeste pasta;
        TDMImpressao dm(*m_impressoras, m_config);
        dm.ImprimeLinhas(u("\\\\SRV\\COZINHA"), {u(" Cartao..: 0012 Data....: 10/12/2026 14:35"),
                                                 u("0001-BATATA FRITA"), u("QTDE: 2")});
        const QByteArray pdf = m_cups->esperaSaida(u("COZINHA"));
        // A job that is not a PDF shows its first 40 bytes in the failure message.
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString texto = textoDoPdf(pdf);
        if (texto.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente: o texto da página não foi conferido");
        QVERIFY2(texto.contains(u("Cartao..: 0012 Data....: 10/12/2026 14:35")) &&
                     texto.contains(u("0001-BATATA FRITA")) && texto.contains(u("QTDE: 2")),
                 qPrintable(texto));
    }

    // A stored name with another letter case matches no queue: the default queue prints it.
    void semCorrespondenciaVaiParaAPadrao()
    {
        PastaTeste pasta;
        TDMImpressao dm(*m_impressoras, m_config);
        // "cozinha" differs from COZINHA only in letter case, so the job is read from BAR's file,
        // the default queue.
        dm.ImprimeLinhas(u("cozinha"), {u("CONTA 77")}, QFont(u("Consolas")));
        const QByteArray pdf = m_cups->esperaSaida(u("BAR"));
        QVERIFY(pdf.startsWith("%PDF"));
        const QString texto = textoDoPdf(pdf);
        // The text is checked only when pdftotext exists; the PDF header check above still runs
        // without it.
        if (!texto.isEmpty())
            QVERIFY(texto.contains(u("CONTA 77")));
    }

    // A ticket longer than the page goes on in a new page; no line is lost past its end.
    void ticketLongoContinuaNaPagina()
    {
        PastaTeste pasta;
        QVERIFY(m_cups->adicionaFila(u("LONGA")));
        QStringList linhas;
        // Numbers are padded to three digits (001 to 200), so "LINHA 001" cannot match inside
        // another number.
        for (int i = 1; i <= 200; ++i)
            linhas << u("LINHA %1").arg(i, 3, 10, QLatin1Char('0'));
        TDMImpressao dm(*m_impressoras, m_config);
        dm.ImprimeLinhas(u("LONGA"), linhas);
        const QString texto = textoDoPdf(m_cups->esperaSaida(u("LONGA")));
        if (texto.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente: o texto da página não foi conferido");
        QVERIFY(texto.contains(u("LINHA 001")) && texto.contains(u("LINHA 200")));
        // pdftotext ends each page with a form feed, 0x0C, so two or more of them mean the text
        // went past one page.
        QVERIFY2(texto.count(QChar(0x0C)) >= 2, "one page only");
    }

    // The receipt road through a raw queue: the ESC/POS bytes arrive unchanged.
    void filaRaw()
    {
        PastaTeste pasta;
        QVERIFY(m_cups->adicionaFila(u("CAIXA")));
        TDMImpressao dm(*m_impressoras, m_config);
        dm.ConfigurarACBrPos(u("CAIXA"), u("RAW"), 40);
        QCOMPARE(dm.ImprimirACBrPos({u("PÃO")}), u("Impressão finalizada."));
        // The whole byte stream is compared, so any byte added, dropped or changed on the way
        // fails the test.
        QCOMPARE(m_cups->esperaSaida(u("CAIXA")),
                 QByteArray::fromHex("1b40 1b3314 1b7402 50c74f0a 0a 1b6405 1d5600"));
    }

    // A queue that refuses jobs gives a message naming it.
    void filaRecusando()
    {
        PastaTeste pasta;
        QVERIFY(m_cups->adicionaFila(u("RECUSA")));
        // cupsreject leaves the queue enabled but makes it refuse new jobs.
        QVERIFY(m_cups->executa(u("/usr/sbin/cupsreject"), {u("RECUSA")}));
        TDMImpressao dm(*m_impressoras, m_config);
        dm.ConfigurarACBrPos(u("RECUSA"), u("RAW"), 40);
        try {
            dm.ImprimirACBrPos({u("X")});
            QFAIL("no failure");
        } catch (const Falha& f) {
            // Only the prefix is fixed; whatever follows it is left free.
            QVERIFY2(f.mensagem().startsWith(
                         u("Erro ao imprimir ACBrPos: Não foi possível imprimir na fila RECUSA: ")),
                     qPrintable(f.mensagem()));
        }
    }

    // The installed-printer road refuses a queue that refuses jobs or is stopped, instead of
    // leaving the ticket where no one sees it.
    void filaParadaOuRecusando_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("mensagem");
        // The two rows give the two states, refusing jobs and stopped, and each state must produce
        // its own message.
        QTest::newRow("recusando")
            << u("/usr/sbin/cupsreject") << u("A impressora PARADA não está aceitando trabalhos");
        QTest::newRow("parada") << u("/usr/sbin/cupsdisable")
                                << u("A impressora PARADA está parada (fora de linha)");
    }

    void filaParadaOuRecusando()
    {
        QFETCH(QString, comando);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        // Both data rows use the same queue name and then apply their own command to it.
        QVERIFY(m_cups->adicionaFila(u("PARADA")));
        QVERIFY(m_cups->executa(comando, {u("PARADA")}));
        TDMImpressao dm(*m_impressoras, m_config);
        try {
            dm.ImprimeLinhas(u("PARADA"), {u("X")});
            QFAIL("no failure");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), mensagem);
        }
    }

    // A quote's 40-column print-out through a real queue, and a stopped queue's message.
    void orcamentoNaFila()
    {
        PastaTeste pasta;
        auto banco = abreBancoTeste(pasta);
        QVERIFY(m_cups->adicionaFila(u("ORCAMENTO")));
        // Demo printer 1 is pointed at the new queue, so the quote's print-out is sent there.
        banco->ExecutaSQL(u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = 'ORCAMENTO' WHERE "
                            "COD_IMP = 1"));
        const QDateTime quando(QDate(2026, 12, 12), QTime(10, 0));
        // The document and its item are dated at the same instant as the fixed clock below, so the
        // printed output does not depend on when the test runs.
        const int doc = novaNota(*banco, 200001, quando, u("D"));
        ::novoItem(*banco, doc, 200001, quando);
        TDMImpressao dm(*m_impressoras, m_config);
        InteracaoRoteirizada interacao;
        ConfigAtendimento config;
        config.ImpFonteNome = u("Liberation Mono");
        config.ImpFonteTamanho = 8;
        FixedClock relogio(quando);
        ImpressaoOrcamento impressao(*banco, dm, interacao, config, relogio);
        impressao.ImprimeDocumentoColunas(doc, QLatin1Char('D'));
        const QByteArray pdf = m_cups->esperaSaida(u("ORCAMENTO"));
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString texto = textoDoPdf(pdf);
        if (!texto.isEmpty())
            QVERIFY2(texto.contains(u("Num.: 200001")) && texto.contains(u("CHOPE PILSEN 300M")),
                     qPrintable(texto));

        // After the queue is disabled, the same print must fail, with the stopped-queue text
        // behind the general print-problem prefix.
        QVERIFY(m_cups->executa(u("/usr/sbin/cupsdisable"), {u("ORCAMENTO")}));
        try {
            impressao.ImprimeDocumentoColunas(doc, QLatin1Char('D'));
            QFAIL("no failure");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), u("Problemas ao realizar impressão A impressora ORCAMENTO está "
                                     "parada (fora de linha)"));
        }
    }

    void cleanupTestCase()
    {
        // The printer list is released first, then the scheduler, whose destructor stops cupsd.
        m_impressoras.reset();
        m_cups.reset();
    }
};

QTEST_MAIN(TstCups)
#include "tst_cups.moc"
