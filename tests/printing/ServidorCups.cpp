/*
 * Starts a private CUPS scheduler for tests inside a temporary directory, with its own
 * configuration, spool and a shell backend that appends each job to a file under out. The
 * constructor builds the tree, writes both configuration files, launches cupsd and waits for its
 * socket. No failure throws: each one leaves a message in m_erro, so callers check erro() before
 * anything else. Afterwards adicionaFila creates queues whose device URI names saida(nome),
 * executa runs CUPS tools against this server, and esperaSaida polls a queue's file until a job
 * has landed. The destructor stops the daemon.
 */
#include "ServidorCups.h"

#include "platform/Utilidades.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace
{
// Writes the text as UTF-8 and gives true only when the file opened and every encoded byte was
// written.
bool escreve(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) == texto.toUtf8().size();
}

// A backend that appends each job to the file named by its device URI "captura:/path".
const char* const kBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct captura \"Unknown\" \"Captura\"';"
    " exit 0; fi\n"
    "umask 022\n"
    "out=\"${DEVICE_URI#captura:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";
} // namespace

ServidorCups::ServidorCups()
{
    const QString cupsd = u("/usr/sbin/cupsd");
    // Without cupsd nothing can serve jobs, and without lpadmin no queue can be made, so the
    // object stays unusable and only m_erro says why.
    if (!QFileInfo(cupsd).isExecutable() || !QFileInfo(u("/usr/sbin/lpadmin")).isExecutable()) {
        m_erro = u("cupsd ou lpadmin não instalado (pacotes cups-daemon e cups-client)");
        return;
    }
    const QString d = m_dir.path();
    // The temporary directory is made traversable by group and others, so the scheduler's
    // unprivileged processes can reach the subdirectories inside it.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther);
    QDir dir(d);
    for (const char* p : {"spool", "tmp", "cache", "state", "log", "out", "serverbin/backend"})
        dir.mkpath(u(p));
    // The queue's backend runs as the unprivileged CUPS user: it must write these.
    for (const char* p : {"out", "tmp", "spool"})
        QFile::setPermissions(dir.filePath(u(p)), QFileDevice::Permissions(0x7777));
    // ServerBin points into this tree, so the system's helper directories are linked in beside the
    // test backend; any that does not exist is skipped.
    for (const char* p : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"})
        if (QFileInfo::exists(u("/usr/lib/cups/") + u(p)))
            QFile::link(u("/usr/lib/cups/") + u(p), dir.filePath(u("serverbin/") + u(p)));
    const QString backend = dir.filePath(u("serverbin/backend/captura"));
    escreve(backend, u(kBackend));
    // In Qt's flags 0x7755 lets the owner write and everyone read and execute; the backend must be
    // executable for the scheduler to run it.
    QFile::setPermissions(backend, QFileDevice::Permissions(0x7755));
    // Every directory and log of the daemon is placed under the temporary tree through %1.
    escreve(dir.filePath(u("cups-files.conf")),
            u("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
              "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
              "PageLog %1/log/page_log\nServerBin %1/serverbin\nSystemGroup root\n"
              "Sandboxing Relaxed\n")
                .arg(d));
    // Listens only on socket(), a file path, with no authentication and access for all, so the
    // test's commands can administer queues without credentials.
    escreve(dir.filePath(u("cupsd.conf")),
            u("Listen %1\nBrowsing No\nDefaultAuthType None\nLogLevel warn\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(socket()));
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so it remains this QProcess's child and the destructor can
    // stop it.
    m_cupsd.start(cupsd, {u("-f"), u("-c"), dir.filePath(u("cupsd.conf")), u("-s"),
                          dir.filePath(u("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(5000)) {
        m_erro = u("cupsd não iniciou: ") + m_cupsd.errorString();
        return;
    }
    // The daemon takes time to accept requests. The wait polls every 50 ms and ends when the
    // socket file appears, when cupsd exits, or after 10 s.
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(socket()) && m_cupsd.state() == QProcess::Running &&
           t.elapsed() < 10000)
        QThread::msleep(50);
    // Channels were merged above, so readAll returns everything cupsd printed, which explains the
    // failure.
    if (!QFileInfo::exists(socket()))
        m_erro = u("cupsd não abriu o socket: ") + QString::fromLocal8Bit(m_cupsd.readAll());
}

ServidorCups::~ServidorCups()
{
    // Asks cupsd to terminate, kills it after 5 s without an exit, then waits a little longer, so
    // the daemon does not outlive the test.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

QString ServidorCups::saida(const QString& nome) const
{
    // The backend appends, so every job of one queue piles into this single file; each queue name
    // has its own file.
    return m_dir.filePath(u("out/") + nome + u(".prn"));
}

bool ServidorCups::executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    // "-h socket()" directs every CUPS tool to this private server rather than the system one.
    p.start(programa, QStringList{u("-h"), socket()} + argumentos);
    // Gives false on a 10 s timeout, a crash or a nonzero exit code.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServidorCups::adicionaFila(const QString& nome)
{
    // -E enables the queue and makes it accept jobs. The captura: prefix selects the shell
    // backend, which strips it to get the output path.
    return executa(u("/usr/sbin/lpadmin"),
                   {u("-p"), nome, u("-E"), u("-v"), u("captura:") + saida(nome)});
}

QByteArray ServidorCups::esperaSaida(const QString& nome, int ms) const
{
    QElapsedTimer t;
    t.start();
    // -1 means no size seen yet, so the first poll can never count as stable.
    qint64 tamanho = -1;
    while (t.elapsed() < ms) {
        const QFileInfo info(saida(nome));
        // A job counts as complete once the file is non-empty and its size did not change across
        // one 200 ms pause. For example, sizes 0, 512, 512 stop the loop on the third poll.
        if (info.exists() && info.size() > 0 && info.size() == tamanho)
            break;
        tamanho = info.exists() ? info.size() : -1;
        QThread::msleep(200);
    }
    // After a timeout, whatever is present is returned and may be partial; a missing file gives an
    // empty array.
    QFile f(saida(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
