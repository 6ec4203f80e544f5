// Work run off the window's thread: its own connection to the same database, progress,
// cancellation that leaves nothing open, and failures handed back to the caller.
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"
#include "reports/TrabalhoFundo.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

namespace
{
// The terminal code is the only bound value, and 77 is the row contaItens counts, so a count of 0
// afterwards shows the insert did not survive.
const QString kInsere = u("INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, COD_LOJA) "
                          "VALUES (:t, 'TRABALHO', 'T', 1)");

// Counts the rows left by kInsere with t = 77: 0 after a cancelled transaction, 1 after the
// window's own insert.
int contaItens(TDMXAL& dm)
{
    return dm.escalarTexto(u("SELECT COUNT(*) FROM CMD_TERMINAIS WHERE COD_TERM = 77")).toInt();
}

// Scans every Qt SQL connection name for the "trabalho" prefix, so the tests can check that no
// such connection remains once the work has ended.
bool conexaoDeTrabalhoAberta()
{
    for (const QString& n : QSqlDatabase::connectionNames())
        if (n.startsWith(u("trabalho")))
            return true;
    return false;
}

// Runs the work to its end, the caller's event loop turning meanwhile.
void espera(TrabalhoFundo& t)
{
    // The spy is connected before inicia, so a terminado emitted very soon is still recorded.
    QSignalSpy terminou(&t, &TrabalhoFundo::terminado);
    t.inicia();
    QVERIFY(terminou.wait(20000));
}
} // namespace

class TstTrabalhoFundo : public QObject
{
    Q_OBJECT

    PastaTeste m_pasta;
    // A fresh database for each test, opened in init and released in cleanup.
    std::unique_ptr<TDMXAL> m_dm;

private slots:
    void init() { m_dm = abreBancoTeste(m_pasta); }
    void cleanup() { m_dm.reset(); }

    void leNaConexaoPropria()
    {
        // Taken on the test's thread so the body can show that it ran on another one.
        QThread* janela = QThread::currentThread();
        QThread* fundo = nullptr;
        int produtos = -1;
        TrabalhoFundo t(m_dm.get(), [&](TDMXAL* dm, Andamento& a) {
            // The body gets a TDMXAL other than m_dm but on the same engine: its own connection to
            // the same database.
            QVERIFY(dm && dm != m_dm.get());
            QCOMPARE(dm->motor(), m_dm->motor());
            fundo = QThread::currentThread();
            a.etapa(u("Lendo os dados..."), 10);
            a.avanca(4);
            produtos = dm->escalarTexto(u("SELECT COUNT(*) FROM PRODUTO")).toInt();
        });
        espera(t);
        t.conclui();
        QVERIFY(fundo && fundo != janela);
        QCOMPARE(produtos, m_dm->escalarTexto(u("SELECT COUNT(*) FROM PRODUTO")).toInt());
        QVERIFY(produtos > 0);
        QCOMPARE(t.andamento().textoEtapa(), u("Lendo os dados..."));
        QCOMPARE(t.andamento().feito(), qint64(4));
        QCOMPARE(t.andamento().total(), qint64(10));
        // Both the class's own counter and Qt's list of connection names must be empty.
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
        QVERIFY(!conexaoDeTrabalhoAberta());
    }

    // Cancelled in the middle of a write transaction: rolled back, the connection closed, the
    // database free for the window's own writes.
    void cancelaNoMeioDaTransacao()
    {
        // Atomic because the background body writes it while the test thread polls it.
        std::atomic<bool> dentro{false};
        TrabalhoFundo t(m_dm.get(), [&](TDMXAL* dm, Andamento& a) {
            dm->emTransacao([&] {
                dm->ExecutaSQL(kInsere, {{u("t"), 77}});
                dentro = true;
                // The loop has no exit of its own; the test expects cancela to end it through
                // confere, which is polled every 2 ms.
                for (;;) {
                    a.confere();
                    QThread::msleep(2);
                }
            });
        });
        QSignalSpy terminou(&t, &TrabalhoFundo::terminado);
        t.inicia();
        // Waits until the insert has run, so the cancel lands inside the open transaction.
        QTRY_VERIFY_WITH_TIMEOUT(dentro.load(), 20000);
        QVERIFY(t.emCurso());
        t.cancela();
        QVERIFY(terminou.wait(20000));
        QVERIFY(!t.emCurso());
        // Cancellation reaches the caller as a Cancelado thrown by conclui.
        QVERIFY_THROWS_EXCEPTION(Cancelado, t.conclui());
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
        QVERIFY(!conexaoDeTrabalhoAberta());
        // 0 shows that the insert made before the cancel was rolled back.
        QCOMPARE(contaItens(*m_dm), 0);
        // Nothing holds the write lock: the window writes at once.
        m_dm->emTransacao([&] { m_dm->ExecutaSQL(kInsere, {{u("t"), 77}}); });
        QCOMPARE(contaItens(*m_dm), 1);
    }

    // Two rows: with nullptr in place of the database, the body must receive a null dm.
    void falhaVoltaAoChamador_data()
    {
        QTest::addColumn<bool>("comBanco");
        QTest::newRow("com banco") << true;
        QTest::newRow("sem banco") << false;
    }
    void falhaVoltaAoChamador()
    {
        QFETCH(bool, comBanco);
        bool recebeuBanco = false;
        TrabalhoFundo t(comBanco ? m_dm.get() : nullptr, [&](TDMXAL* dm, Andamento&) {
            recebeuBanco = dm != nullptr;
            throw Falha(u("Erro ao executar comando\rfalhou"));
        });
        espera(t);
        QCOMPARE(recebeuBanco, comBanco);
        try {
            t.conclui();
            // Reached only if conclui returned instead of rethrowing the Falha thrown in the body.
            QFAIL("the failure was lost");
        } catch (const Falha& f) {
            // The message, including its carriage return, must come back unchanged.
            QCOMPARE(f.mensagem(), u("Erro ao executar comando\rfalhou"));
        }
        QCOMPARE(TrabalhoFundo::conexoesAbertas(), 0);
    }

    // A database that cannot be opened again is a failure of the work, not a crash.
    void bancoSumiu()
    {
        // Only the SQLite case has a file path that can be pointed at a missing file.
        if (m_dm->motor() != Motor::SQLite)
            QSKIP("the file case");
        DescricaoConexao d = m_dm->descricaoConexao();
        TDMXAL outro(u("outro"));
        d.texto = m_pasta.caminho(u("nao-existe.db"));
        QString erro = outro.abreSegundaConexao(d);
        // The failure comes back as returned error text, not as an exception, and its prefix is
        // compared exactly as written.
        QVERIFY(erro.startsWith(u("Problemas ao estabelecer conexão com o bando de dados")));
        // A failed open must not leave a new file behind.
        QVERIFY(!QFile::exists(d.texto));
    }
};

QTEST_MAIN(TstTrabalhoFundo)
#include "tst_trabalhofundo.moc"
