#include "ServidorWeb.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>

namespace
{
bool geraAutoAssinado(const QString& cert, const QString& chave, const QString& nomeAlternativo)
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave,
             QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), QStringLiteral("/CN=Brisvel teste"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + nomeAlternativo});
    // The certificate is valid for 2 days and its key has no passphrase (-nodes); the alternative
    // name decides which host it matches.
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

QString linhaDe(QProcess& p)
{
    // Waits for a full line; 20 seconds with no data gives an empty string, which parses to an
    // empty object.
    while (!p.canReadLine())
        if (!p.waitForReadyRead(20000))
            return QString();
    return QString::fromUtf8(p.readLine()).trimmed();
}
} // namespace

const Certificados& Certificados::padrao()
{
    // Both statics are built on the first call, and the static folder keeps the files for the rest
    // of the process.
    static QTemporaryDir pasta;
    static const Certificados c = [] {
        Certificados r;
        const auto em = [](const char* nome) { return pasta.filePath(QString::fromLatin1(nome)); };
        r.cert = em("cert.pem"), r.chave = em("chave.pem");
        r.certOutroHost = em("outro.pem"), r.chaveOutroHost = em("outro-chave.pem");
        r.certVencido = em("vencido.pem"), r.chaveVencida = em("vencido-chave.pem");
        // No HTTPS test can run without the certificates, so the process stops here.
        if (!geraAutoAssinado(r.cert, r.chave, QStringLiteral("IP:127.0.0.1")) ||
            !geraAutoAssinado(r.certOutroHost, r.chaveOutroHost, QStringLiteral("DNS:localhost")))
            qFatal("openssl could not make the test certificates");
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral(CERTIFICADO_VENCIDO), r.certVencido, r.chaveVencida});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qFatal("could not make the expired certificate");
        return r;
    }();
    return c;
}

ServidorWeb::ServidorWeb(const QString& cert, const QString& chave)
{
    QStringList args{QStringLiteral(SERVIDOR_WEB)};
    if (!cert.isEmpty())
        args << QStringLiteral("--cert") << cert << QStringLiteral("--chave") << chave;
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral("python3"), args);
    // If the process does not start, no port line is read.
    if (!m_processo.waitForStarted(20000))
        return;
    // The first output line must be a JSON object with http and https ports; a missing key reads
    // as 0.
    const QJsonObject portas = QJsonDocument::fromJson(linhaDe(m_processo).toUtf8()).object();
    m_portaHttp = portas.value(QStringLiteral("http")).toInt();
    m_portaHttps = portas.value(QStringLiteral("https")).toInt();
}

ServidorWeb::~ServidorWeb()
{
    // Closing the server's input lets it end by itself; it is killed only if it is still running
    // after 3 seconds.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(3000)) {
        m_processo.kill();
        m_processo.waitForFinished(3000);
    }
}

QString ServidorWeb::http() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_portaHttp);
}

QString ServidorWeb::https() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_portaHttps);
}

QJsonObject ServidorWeb::comando(const QJsonObject& c)
{
    // Each command ends with a newline to match the line-by-line reading on both sides.
    m_processo.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n');
    m_processo.waitForBytesWritten(5000);
    return QJsonDocument::fromJson(linhaDe(m_processo).toUtf8()).object();
}

void ServidorWeb::responde(const QString& caminho, const QJsonArray& respostas)
{
    comando({{QStringLiteral("cmd"), QStringLiteral("responde")},
             {QStringLiteral("caminho"), caminho},
             {QStringLiteral("respostas"), respostas}});
}

QJsonArray ServidorWeb::pedidos()
{
    return comando({{QStringLiteral("cmd"), QStringLiteral("pedidos")}})
        .value(QStringLiteral("pedidos"))
        .toArray();
}

void ServidorWeb::limpa()
{
    comando({{QStringLiteral("cmd"), QStringLiteral("limpa")}});
}

// Listening on port 0 lets the system pick a free port, which is then closed, so nothing listens
// there unless another program takes it meanwhile.
int ServidorWeb::portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int porta = s.serverPort();
    s.close();
    return porta;
}
