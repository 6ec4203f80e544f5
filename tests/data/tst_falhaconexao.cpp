/*
 * Checks falhaDeConexao, which sorts a QSqlError into an outage or a refusal. It does this first
 * against hand-built errors for each driver, then against real SQLite and PostgreSQL failures.
 * roda runs one statement through TDMXAL::ExecutaSQL and reports SemServidor for a FalhaConexao,
 * Recusa for any other Falha, and Nada for success, so the real-failure tests check the same split
 * by exception type. Servidor pairs the shared PostgreSQL test server with a fresh demo database.
 * servidor() returns null when the server is not installed, has no port, or gave no database name,
 * and the PostgreSQL cases are then skipped.
 */
#include "data/FalhaConexao.h"
#include "data/TDMXAL.h"
#include "platform/FonteConexao.h"
#include "platform/Utilidades.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpServer>
#include <QtTest>

// Which failures mean "the server is out of reach" and which are the server's answer. The
// PostgreSQL errors are produced for real on the run's own server: stopped, killed, refused.
class TstFalhaConexao : public QObject
{
    Q_OBJECT

    enum class Resultado { Nada, Recusa, SemServidor };

    // Runs a statement and tells how it failed.
    static Resultado roda(TDMXAL& dm, const QString& sql, QString* texto = nullptr)
    {
        try {
            dm.ExecutaSQL(sql);
        } catch (const FalhaConexao& f) {
            if (texto)
                *texto = f.mensagem();
            return Resultado::SemServidor;
        } catch (const Falha& f) {
            if (texto)
                *texto = f.mensagem();
            return Resultado::Recusa;
        }
        return Resultado::Nada;
    }

    struct Servidor {
        PastaTeste pasta;
        // A reference to the shared process-wide server, which Servidor does not own.
        ServidorPostgres& pg = ServidorPostgres::compartilhado();
        QString banco;
        // Opens a named connection on this database. An open error aborts the whole run through
        // qFatal instead of failing a single test.
        std::unique_ptr<TDMXAL> abre(const QString& nome)
        {
            auto dm = std::make_unique<TDMXAL>(nome);
            const QString e = dm->DataModuleCreate(interpretaConexao(pg.conexao(banco)));
            if (!e.isEmpty())
                qFatal("%s", qPrintable(e));
            return dm;
        }
    };

    static std::unique_ptr<Servidor> servidor()
    {
        auto s = std::make_unique<Servidor>();
        if (!s->pg.instalado() || s->pg.porta() == 0)
            return nullptr;
        s->banco = s->pg.novoBancoDemo();
        // An empty name means the demo database could not be created, which is treated like having
        // no server.
        return s->banco.isEmpty() ? nullptr : std::move(s);
    }

private slots:
    // Errors as the drivers hand them over: PostgreSQL (SQLSTATE as the native code, none when
    // the client library itself gave up), SQL Server over ODBC (states in the text or the
    // code, FreeTDS and Windows socket numbers), SQLite.
    void classifica_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("semServidor");
        // Short names for the two error types the rows use.
        const int stmt = QSqlError::StatementError, con = QSqlError::ConnectionError;
        QTest::newRow("pg servidor fechou") << u("Unable to create query")
            << u("server closed the connection unexpectedly\n\tThis probably means the server "
                 "terminated abnormally\n\tbefore or while processing the request.")
            << stmt << QString() << true;
        QTest::newRow("pg sem conexao") << u("Unable to create query")
            << u("no connection to the server\n") << stmt << QString() << true;
        QTest::newRow("pg recusada") << u("Unable to connect")
            << u("connection to server at \"127.0.0.1\", port 1 failed: Connection refused")
            << con << QString() << true;
        QTest::newRow("pg tempo esgotado") << u("Unable to connect") << u("timeout expired")
            << con << QString() << true;
        QTest::newRow("pg administrador 57P01") << u("Unable to create query")
            << u("FATAL:  terminating connection due to administrator command") << stmt
            << u("57P01") << true;
        QTest::newRow("pg desligando 57P03") << u("Unable to connect")
            << u("FATAL:  the database system is shutting down") << con << u("57P03") << true;
        // The driver text is empty here. The SQLSTATE class 08 code alone marks the failure as an
        // outage.
        QTest::newRow("pg classe 08") << QString() << u("connection failure") << stmt
            << u("08006") << true;
        QTest::newRow("pg chave unica") << u("Unable to create query")
            << u("ERROR:  duplicate key value violates unique constraint \"x\"") << stmt
            << u("23505") << false;
        QTest::newRow("pg sintaxe") << u("Unable to create query")
            << u("ERROR:  syntax error at or near \"SELEC\"") << stmt << u("42601") << false;
        QTest::newRow("pg espera de bloqueio") << u("Unable to create query")
            << u("ERROR:  canceling statement due to lock timeout") << stmt << u("55P03")
            << false;
        QTest::newRow("pg tempo do comando") << u("Unable to create query")
            << u("ERROR:  canceling statement due to statement timeout") << stmt << u("57014")
            << false;
        // The words "connection refused" appear in a trigger's own error, but the server's P0001
        // code makes it a refusal. The code outweighs the words in the text.
        QTest::newRow("pg gatilho recusa") << u("Unable to create query")
            << u("ERROR:  Comanda Bloqueada! connection refused") << stmt << u("P0001") << false;
        QTest::newRow("odbc link 08S01") << u("QODBC: Unable to execute statement")
            << u("[FreeTDS][SQL Server]Communication link failure") << stmt << u("08S01")
            << true;
        // The native code is 0, so the state written at the end of the text decides the case.
        QTest::newRow("odbc estado no texto") << u("QODBC: Unable to connect")
            << u("[unixODBC][FreeTDS][SQL Server]Unable to connect to data source 08001")
            << con << u("0") << true;
        QTest::newRow("odbc freetds 20009") << u("QODBC: Unable to connect")
            << u("[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or "
                 "does not exist")
            << con << u("20009") << true;
        QTest::newRow("odbc socket 10054") << u("QODBC: Unable to execute statement")
            << u("[Microsoft][ODBC Driver 18 for SQL Server]TCP Provider: An existing "
                 "connection was forcibly closed by the remote host.")
            << stmt << u("10054") << true;
        // A command timeout is the server's answer, not an outage, even though its state is found
        // in the text the same way.
        QTest::newRow("odbc tempo do comando HYT00") << u("QODBC: Unable to execute statement")
            << u("[FreeTDS][SQL Server]Query timeout expired HYT00") << stmt << u("0") << false;
        QTest::newRow("odbc espera de bloqueio 1222") << u("QODBC: Unable to execute statement")
            << u("[FreeTDS][SQL Server]Lock request time out period exceeded.") << stmt
            << u("1222") << false;
        QTest::newRow("odbc chave 2627") << u("QODBC: Unable to execute statement")
            << u("[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_X'. 23000")
            << stmt << u("2627") << false;
        QTest::newRow("odbc sintaxe 102") << u("QODBC: Unable to execute statement")
            << u("[FreeTDS][SQL Server]Incorrect syntax near 'X'. 42000") << stmt << u("102")
            << false;
        // As Qt's SQLite driver files it: a connection error.
        QTest::newRow("sqlite restricao") << u("Unable to fetch row")
            << u("UNIQUE constraint failed: T.A") << con << u("1555") << false;
        // A connection error with no code and no text counts as an outage.
        QTest::newRow("conexao sem codigo") << u("Unable to open database") << QString() << con
            << QString() << true;
        QTest::newRow("sqlite ocupado") << u("Unable to fetch row") << u("database is locked")
            << stmt << u("5") << false;
        QTest::newRow("sem erro") << QString() << QString() << int(QSqlError::NoError)
            << QString() << false;
    }
    void classifica()
    {
        QFETCH(QString, driver);
        QFETCH(QString, banco);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(bool, semServidor);
        // Builds the QSqlError from the row's fields and compares falhaDeConexao's verdict with
        // the expected one.
        QCOMPARE(falhaDeConexao(
                     QSqlError(driver, banco, static_cast<QSqlError::ErrorType>(tipo), codigo)),
                 semServidor);
    }

    // SQLite's real refusals are the server's answer, never an outage.
    void recusasSqliteNaoSaoQueda()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta, false);
        dm->ExecutaSQL(u("CREATE TABLE T (A INTEGER PRIMARY KEY)"));
        dm->ExecutaSQL(u("INSERT INTO T (A) VALUES (1)"));
        // A duplicate key, a syntax error and an unknown table must all come back as refusals.
        QCOMPARE(roda(*dm, u("INSERT INTO T (A) VALUES (1)")), Resultado::Recusa);
        QCOMPARE(roda(*dm, u("SELEC 1")), Resultado::Recusa);
        QCOMPARE(roda(*dm, u("SELECT X FROM NADA")), Resultado::Recusa);
    }

    void errosReaisPostgres_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("semServidor");
        QTest::newRow("chave unica") << u("chave") << false;
        QTest::newRow("sintaxe") << u("sintaxe") << false;
        QTest::newRow("espera de bloqueio") << u("bloqueio") << false;
        QTest::newRow("tempo do comando") << u("tempo") << false;
        QTest::newRow("porta fechada") << u("porta") << true;
        QTest::newRow("sessao encerrada") << u("encerrada") << true;
        QTest::newRow("servidor parado") << u("parado") << true;
    }
    void errosReaisPostgres()
    {
        QFETCH(QString, caso);
        QFETCH(bool, semServidor);
        auto s = servidor();
        if (!s)
            QSKIP("servidor PostgreSQL de teste indisponível");
        // Each case provokes one real failure on a fresh demo database, keeping the driver text
        // for the log.
        auto dm = s->abre(u("falha_pg"));
        QString texto;
        Resultado r = Resultado::Nada;
        if (caso == u("chave")) {
            dm->ExecutaSQL(u("CREATE TABLE T (A INTEGER PRIMARY KEY)"));
            dm->ExecutaSQL(u("INSERT INTO T (A) VALUES (1)"));
            r = roda(*dm, u("INSERT INTO T (A) VALUES (1)"), &texto);
        } else if (caso == u("sintaxe")) {
            r = roda(*dm, u("SELEC 1"), &texto);
        } else if (caso == u("bloqueio")) {
            // A second connection keeps LOJA's rows under FOR UPDATE in an open transaction. With
            // a 200 ms lock wait, the update gives up waiting, which must count as a refusal. The
            // rollback afterwards releases the rows.
            auto outro = s->abre(u("falha_pg_outro"));
            outro->ExecutaSQL(u("BEGIN"));
            outro->ExecutaSQL(u("SELECT * FROM LOJA FOR UPDATE"));
            dm->defineEsperaBloqueio(200);
            r = roda(*dm, u("UPDATE LOJA SET COD_LOJA = COD_LOJA"), &texto);
            outro->ExecutaSQL(u("ROLLBACK"));
        } else if (caso == u("tempo")) {
            dm->ExecutaSQL(u("SET statement_timeout = 100"));
            r = roda(*dm, u("SELECT pg_sleep(2)"), &texto);
        } else if (caso == u("porta")) {
            // Binding port 0 yields a free port. Closing the listener leaves nothing there, so the
            // connection is refused.
            QTcpServer livre;
            QVERIFY(livre.listen(QHostAddress::LocalHost, 0));
            const int porta = livre.serverPort();
            livre.close();
            // A bare QPSQL connection is used here, and its open error is classified directly with
            // falhaDeConexao.
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QPSQL"), u("porta_fechada"));
            db.setHostName(u("127.0.0.1"));
            db.setPort(porta);
            db.setDatabaseName(s->banco);
            QVERIFY(!db.open());
            texto = db.lastError().text();
            r = falhaDeConexao(db.lastError()) ? Resultado::SemServidor : Resultado::Recusa;
            // The handle is released before removeDatabase, because Qt warns when a connection
            // that is still referenced is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(u("porta_fechada"));
        } else if (caso == u("encerrada")) {
            auto outro = s->abre(u("falha_pg_outro"));
            // The other connection ends this connection's backend by its process id. The next
            // statement then finds the session closed.
            const QVariant pid = dm->escalarTexto(u("SELECT pg_backend_pid()"));
            outro->ExecutaSQL(u("SELECT pg_terminate_backend(:p)"), {{u("p"), pid}});
            r = roda(*dm, u("SELECT 1"), &texto);
            // The terminal comes back on the same server without a restart.
            QCOMPARE(dm->reconecta(), QString());
            QCOMPARE(roda(*dm, u("SELECT 1")), Resultado::Nada);
        } else if (caso == u("parado")) {
            // Stopping the shared server makes both the statement in flight and the next one
            // outages, and reconnecting must fail. Restarting and reconnecting must then read the
            // demo data back.
            QVERIFY(s->pg.para());
            r = roda(*dm, u("SELECT COUNT(*) FROM LOJA"), &texto);
            // The next statement meets no connection at all: still an outage.
            QString segundo;
            QCOMPARE(roda(*dm, u("SELECT 1"), &segundo), Resultado::SemServidor);
            QVERIFY2(!dm->reconecta().isEmpty(), "reconnected to a stopped server");
            QVERIFY(s->pg.inicia());
            QCOMPARE(dm->reconecta(), QString());
            QCOMPARE(dm->escalarTexto(u("SELECT COUNT(*) FROM LOJA")).toInt(), 1);
        }
        // The driver's text for each case is written to the log on one line.
        qInfo("%s: %s", qPrintable(caso), qPrintable(texto.simplified()));
        QCOMPARE(r, semServidor ? Resultado::SemServidor : Resultado::Recusa);
    }
};

QTEST_GUILESS_MAIN(TstFalhaConexao)
#include "tst_falhaconexao.moc"
