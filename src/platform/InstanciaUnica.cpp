#include "InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace
{
const QByteArray kPedido = "ativar\n";
constexpr int kEspera = 2000;
// The copy that took the lock an instant ago may not listen yet.
constexpr int kEsperaVencedora = 5000;

QString caminhoDaTrava(const QString& chave)
{
    // The session's own folder when there is one; the socket's folder otherwise.
    QString pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::tempPath();
    return QDir(pasta).filePath(chave + QStringLiteral(".lock"));
}
} // namespace

QString InstanciaUnica::caminhoTrava(const QString& chave)
{
    return caminhoDaTrava(chave);
}

QString InstanciaUnica::chavePadrao()
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty())
        usuario = QDir::homePath();
    const QByteArray resumo =
        QCryptographicHash::hash(usuario.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("brisvel-") + QString::fromLatin1(resumo);
}

InstanciaUnica::InstanciaUnica(QString chave, QObject* parent)
    : QObject(parent), m_chave(std::move(chave))
{
}

InstanciaUnica::~InstanciaUnica()
{
    // Stop answering before the lock lets the next copy in.
    delete m_servidor;
    m_servidor = nullptr;
    m_trava.reset();
}

bool InstanciaUnica::avisaOutra(int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_chave);
        if (socket.waitForConnected(kEspera)) {
            socket.write(kPedido);
            socket.waitForBytesWritten(kEspera);
            // Wait for the answer so the request is not lost when this process ends at once.
            socket.waitForReadyRead(kEspera);
            socket.disconnectFromServer();
            return true;
        }
        if (prazo.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool InstanciaUnica::escuta()
{
    auto* servidor = new QLocalServer(this);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours: a socket of this name was left by a copy that is gone.
    QLocalServer::removeServer(m_chave);
    if (!servidor->listen(m_chave)) {
        delete servidor;
        return false;
    }
    m_servidor = servidor;
    connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atendeConexao);
    return true;
}

bool InstanciaUnica::primeira()
{
    if (m_trava || m_servidor)
        return true;
    // The lock decides who runs: taking it is atomic, so of several copies started in the
    // same instant exactly one wins. It is held for the whole run (never stale by age); the
    // lock of a copy that crashed names a process that is gone and is taken over.
    auto trava = std::make_unique<QLockFile>(caminhoDaTrava(m_chave));
    trava->setStaleLockTime(0);
    if (trava->tryLock(0)) {
        m_trava = std::move(trava);
        // Not listening only costs the bringing to the front; this is still the one copy.
        escuta();
        return true;
    }
    if (trava->error() == QLockFile::LockFailedError) {
        avisaOutra(kEsperaVencedora);
        return false;
    }
    // No lock file can be made here: the socket alone decides, as well as it can.
    if (avisaOutra(0))
        return false;
    auto* servidor = new QLocalServer(this);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor->listen(m_chave)) {
        delete servidor;
        return !avisaOutra(kEspera);
    }
    m_servidor = servidor;
    connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atendeConexao);
    return true;
}

void InstanciaUnica::atendeConexao()
{
    while (QLocalSocket* socket = m_servidor->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().contains(kPedido))
                return;
            socket->write("ok\n");
            socket->flush();
            emit ativacaoPedida();
        });
    }
}
