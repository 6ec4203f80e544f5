/*
 * Starts and manages one throwaway PostgreSQL cluster for the test process and hands out databases
 * on it. The constructor finds initdb and pg_ctl, creates the cluster in a temporary folder and
 * starts it on a free port. It also leaves a shell watcher that stops the cluster once the process
 * is gone. Any failure leaves its reason in m_erro and m_porta at 0, and the later calls check
 * m_porta first. Commands run through rodaComoPostgres, which switches to the postgres user under
 * root. Databases are created over one reused admin connection; demo ones are copies of a template
 * cached per date and program folder.
 */
#include "ServidorPostgres.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace
{
// The superuser that initdb creates and the user of every connection made here; with trust
// authentication no password goes with it.
const char* const kUsuario = "brisvel";

// Full path of a server program, or "" when no version folder has it. Folders are tried in reverse
// name order, and the first executable found wins.
QString programaPostgres(const char* nome)
{
    // Debian keeps the server programs out of PATH, one folder per major version.
    const QStringList versoes =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::Reversed);
    for (const QString& v : versoes) {
        const QString caminho =
            QStringLiteral("/usr/lib/postgresql/") + v + QStringLiteral("/bin/") + QLatin1String(nome);
        if (QFileInfo(caminho).isExecutable())
            return caminho;
    }
    return QString();
}

// A port the system has just reported free, or 0 when even listening fails. The socket closes when
// s goes out of scope, so another process may take the port before the server does; the
// constructor therefore tries up to five times.
int portaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}
} // namespace

bool testeEmPostgres()
{
    return qEnvironmentVariable("BRISVEL_TESTE_MOTOR").compare(QLatin1String("postgresql"),
                                                              Qt::CaseInsensitive) == 0;
}

ServidorPostgres& ServidorPostgres::compartilhado()
{
    // Created with new because the constructor is private; the static owner destroys it at normal
    // exit, and the destructor then stops the cluster.
    static std::unique_ptr<ServidorPostgres> servidor(new ServidorPostgres());
    return *servidor;
}

bool ServidorPostgres::rodaComoPostgres(const QString& programa, const QStringList& argumentos,
                                        QString* saida)
{
    QProcess p;
    // Merged channels let saida and the error text hold stdout and stderr together.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Under root the program runs as postgres through runuser, because the cluster's folders
    // belong to that user.
    if (m_comoPostgres)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                            programa} +
                    argumentos);
    else
        p.start(programa, argumentos);
    // Success needs all three: finished within 120 seconds, no crash, and exit code 0; a timeout
    // counts as failure.
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                    p.exitCode() == 0;
    const QString texto = QString::fromLocal8Bit(p.readAll());
    if (saida)
        *saida = texto;
    // Only a failure writes m_erro; a success leaves any earlier message in place.
    if (!ok)
        m_erro = programa + QStringLiteral(" falhou: ") + texto.right(2000) + p.errorString();
    return ok;
}

ServidorPostgres::ServidorPostgres()
{
    const QString initdb = programaPostgres("initdb");
    const QString pgCtl = programaPostgres("pg_ctl");
    if (initdb.isEmpty() || pgCtl.isEmpty()) {
        m_erro = QStringLiteral("PostgreSQL não instalado (pacote postgresql): initdb e pg_ctl "
                                "não encontrados em /usr/lib/postgresql");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_erro = QStringLiteral("driver QPSQL não instalado (pacote libqt6sql6-psql)");
        return;
    }
    // Root runs the server as postgres; any other user runs it as itself.
    m_comoPostgres = ::geteuid() == 0;
    const passwd* pw = m_comoPostgres ? ::getpwnam("postgres") : nullptr;
    if (m_comoPostgres && !pw) {
        m_erro = QStringLiteral("usuário postgres inexistente (pacote postgresql)");
        return;
    }
    // From here on instalado() is true even if initdb or the start fails later; such failures only
    // leave m_porta at 0 and the reason in m_erro.
    m_instalado = true;
    m_bin = QFileInfo(initdb).path();
    const QString d = m_dir.path();
    QFile::setPermissions(d, QFileDevice::Permissions(0x7755));
    m_dados = d + QStringLiteral("/dados");
    const QString soquete = d + QStringLiteral("/sock");
    QDir().mkpath(m_dados);
    QDir().mkpath(soquete);
    // pw is set only under root; the postgres user must own the data and socket folders it writes
    // to.
    if (pw)
        for (const QString& p : {m_dados, soquete})
            if (::chown(QFile::encodeName(p).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                m_erro = QStringLiteral("não foi possível entregar ") + p +
                         QStringLiteral(" ao usuário postgres");
                return;
            }
    // Creates the cluster with the fixed superuser, password-free trust auth, UTF-8 and the
    // C.UTF-8 locale; -N skips syncing to disk.
    if (!rodaComoPostgres(initdb, {QStringLiteral("-D"), m_dados, QStringLiteral("-U"),
                                   QLatin1String(kUsuario), QStringLiteral("--auth=trust"),
                                   QStringLiteral("-E"), QStringLiteral("UTF8"),
                                   QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")}))
        return;
    // Each try takes a fresh port and the loop stops at the first start that works; after five
    // failures m_erro holds the last pg_ctl output.
    for (int tentativa = 0; tentativa < 5 && m_porta == 0; ++tentativa) {
        const int porta = portaLivre();
        // A throwaway cluster: no flush to disk is worth its time.
        const QString opcoes =
            QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                           "-c synchronous_commit=off -c full_page_writes=off "
                           "-c max_connections=60")
                .arg(porta)
                .arg(soquete);
        // -w waits until the server accepts connections, so executa can connect right away. The
        // options are kept so inicia restarts on the same port and socket.
        if (rodaComoPostgres(pgCtl, {QStringLiteral("-D"), m_dados, QStringLiteral("-o"), opcoes,
                                     QStringLiteral("-l"), m_dados + QStringLiteral("/log"),
                                     QStringLiteral("-w"), QStringLiteral("start")})) {
            m_porta = porta;
            m_opcoes = opcoes;
        }
    }
    if (m_porta == 0)
        return;
    // Stopped with the test process, even when it dies without running destructors (the
    // watcher runs as postgres, which may not signal a root process: it looks in /proc).
    const QString vigia =
        QStringLiteral("while [ -d /proc/%1 ]; do sleep 1; done; %2 -D %3 -m immediate "
                       "stop >/dev/null 2>&1")
            .arg(::getpid())
            .arg(pgCtl, m_dados);
    // startDetached, so the watcher outlives this process.
    if (m_comoPostgres)
        QProcess::startDetached(QStringLiteral("runuser"),
                                {QStringLiteral("-u"), QStringLiteral("postgres"),
                                 QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                 vigia});
    else
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), vigia});
    // Clears the messages left by failed start attempts, so erro() reads "" once the server is up.
    m_erro.clear();
}

ServidorPostgres::~ServidorPostgres()
{
    // Only a started server is stopped; the output is discarded and the result ignored.
    if (m_porta == 0)
        return;
    const QString pgCtl = m_bin + QStringLiteral("/pg_ctl");
    const QString cmd =
        QStringLiteral("%1%2 -D %3 -m immediate stop >/dev/null 2>&1")
            .arg(m_comoPostgres ? QStringLiteral("runuser -u postgres -- ") : QString(), pgCtl,
                 m_dados);
    [[maybe_unused]] const int r = std::system(cmd.toLocal8Bit().constData());
}

QString ServidorPostgres::conexao(const QString& banco) const
{
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
        .arg(QLatin1String(kUsuario))
        .arg(m_porta)
        .arg(banco);
}

// Runs one statement on the maintenance database "postgres" over a named connection that is
// created once and reused. A failure to open or to run puts the driver's text in m_erro and
// returns false.
bool ServidorPostgres::executa(const QString& sql)
{
    const QString nome = QStringLiteral("servidor_postgres_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(nome)
                              ? QSqlDatabase::database(nome, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_porta);
        db.setUserName(QLatin1String(kUsuario));
        db.setDatabaseName(QStringLiteral("postgres"));
        // An open connection is used as it is; a closed one, on the first call or after inicia, is
        // opened again.
        if (!db.isOpen() && !db.open()) {
            m_erro = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        ok = q.exec(sql);
        if (!ok)
            m_erro = q.lastError().text();
    }
    return ok;
}

QString ServidorPostgres::novoBancoVazio()
{
    if (m_porta == 0)
        return QString();
    // The counter grows even when creation fails, so no name repeats within the process: teste_1,
    // teste_2 and so on.
    const QString nome = QStringLiteral("teste_%1").arg(++m_contador);
    // template0 makes a database with nothing copied from template1.
    return executa(QStringLiteral("CREATE DATABASE ") + nome + QStringLiteral(" TEMPLATE template0"))
               ? nome
               : QString();
}

QString ServidorPostgres::novoBancoDemo()
{
    if (m_porta == 0)
        return QString();
    // The demo shop holds today's dates and printer files in the program folder.
    const QString chave = relogio().hoje().toString(Qt::ISODate) + PastaPrograma();
    QString modelo = m_modelos.value(chave);
    // On the first use of a key, a new empty database is filled by the data module and then serves
    // as the template.
    if (modelo.isEmpty()) {
        modelo = novoBancoVazio();
        if (modelo.isEmpty())
            return QString();
        {
            // Scoped so the module and its connection are closed before the copy below; PostgreSQL
            // refuses to copy a template database that has other sessions connected.
            TDMXAL dm(QStringLiteral("servidor_postgres_modelo"));
            const QString e = dm.DataModuleCreate(interpretaConexao(conexao(modelo)));
            // A failed fill is not cached, so the next call tries again with yet another database.
            if (!e.isEmpty()) {
                m_erro = e;
                return QString();
            }
        }
        m_modelos.insert(chave, modelo);
    }
    const QString nome = QStringLiteral("teste_%1").arg(++m_contador);
    // Every demo database for a cached key is a copy of the template, not a new build of the shop.
    return executa(QStringLiteral("CREATE DATABASE ") + nome + QStringLiteral(" TEMPLATE ") + modelo)
               ? nome
               : QString();
}

bool ServidorPostgres::para()
{
    if (m_porta == 0)
        return false;
    // Immediate mode stops without a checkpoint and cuts clients off, as in a crash; -w waits
    // until the server is down.
    return rodaComoPostgres(m_bin + QStringLiteral("/pg_ctl"),
                            {QStringLiteral("-D"), m_dados, QStringLiteral("-m"),
                             QStringLiteral("immediate"), QStringLiteral("-w"),
                             QStringLiteral("stop")});
}

bool ServidorPostgres::inicia()
{
    if (m_porta == 0)
        return false;
    // The admin connection died with the server: the next executa opens it again.
    if (QSqlDatabase::contains(QStringLiteral("servidor_postgres_admin")))
        QSqlDatabase::database(QStringLiteral("servidor_postgres_admin"), false).close();
    // Uses the same options as the first start, so it comes back on the same port and socket and
    // connection texts made earlier stay valid.
    return rodaComoPostgres(m_bin + QStringLiteral("/pg_ctl"),
                            {QStringLiteral("-D"), m_dados, QStringLiteral("-o"), m_opcoes,
                             QStringLiteral("-l"), m_dados + QStringLiteral("/log"),
                             QStringLiteral("-w"), QStringLiteral("start")});
}
