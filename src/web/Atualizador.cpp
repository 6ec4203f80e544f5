#include "Atualizador.h"

#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslConfiguration>

#ifndef BRISVEL_UPDATE_URL_PADRAO
#define BRISVEL_UPDATE_URL_PADRAO "https://servicos.brisvel.com.br"
#endif

namespace
{
const QString kTitulo = QStringLiteral("Atualização");
const QString kUpdater = QStringLiteral("AtualizaSys.exe");
const QString kUpdaterBaixado = QStringLiteral("AtualizaSys.ex");
const QString kPacote = QStringLiteral("atualizazul.pak");
const QString kFalhaBaixar = QStringLiteral("Não foi possivel atualizar o aplicativo!");

bool ehHttps(const QUrl& url)
{
    return url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// A request over https only, trusting the system's CAs plus the one named by BRISVEL_UPDATE_CA.
QNetworkRequest pedidoSeguro(const QUrl& url, int tempoLimiteMs)
{
    QNetworkRequest req(url);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QString ca = qEnvironmentVariable("BRISVEL_UPDATE_CA");
    if (!ca.isEmpty())
        conf.addCaCertificates(ca, QSsl::Pem);
    req.setSslConfiguration(conf);
    req.setTransferTimeout(tempoLimiteMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::UserVerifiedRedirectPolicy);
    return req;
}

// Runs a reply to its end without taking the user's input; a redirect away from https ends it
// as refused.
void aguarda(QNetworkReply* r, bool& recusado)
{
    QObject::connect(r, &QNetworkReply::redirected, r, [r, &recusado](const QUrl& destino) {
        if (ehHttps(destino)) {
            emit r->redirectAllowed();
        } else {
            recusado = true;
            r->abort();
        }
    });
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    if (!r->isFinished())
        laco.exec(QEventLoop::ExcludeUserInputEvents);
}

ResultadoBaixa classifica(QNetworkReply* r, bool recusado)
{
    if (recusado || r->error() == QNetworkReply::SslHandshakeFailedError)
        return ResultadoBaixa::Recusado;
    return ResultadoBaixa::Falhou;
}

bool sucesso(QNetworkReply* r)
{
    return r->error() == QNetworkReply::NoError &&
           r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}
} // namespace

QString UrlAtualizacao()
{
    const QString url = qEnvironmentVariable("BRISVEL_UPDATE_URL");
    return url.isEmpty() ? QStringLiteral(BRISVEL_UPDATE_URL_PADRAO) : url;
}

Atualizador::Atualizador(AvisosWeb& avisos, const Clock& relogio, QObject* parent)
    : QObject(parent), urlBase(UrlAtualizacao()), programa(QCoreApplication::applicationFilePath()),
      iniciaProcesso([](const QString& exe, const QString& pasta) {
          return QProcess::startDetached(exe, {}, pasta);
      }),
      m_avisos(avisos), m_relogio(relogio)
{
}

void Atualizador::aviso(IconeAviso icone, const QString& texto)
{
    m_avisos.aviso(icone, kTitulo, texto);
}

QByteArray Atualizador::hashPublicado(const QString& endereco, ResultadoBaixa& falha)
{
    QNetworkAccessManager rede;
    QNetworkReply* r = rede.get(pedidoSeguro(QUrl(endereco), tempoLimiteMs));
    bool recusado = false;
    aguarda(r, recusado);
    // Only the start of the file matters: "<64 hex digits>  name" or the digits alone.
    const QByteArray texto = r->isOpen() ? r->read(4096) : QByteArray();
    const bool ok = sucesso(r);
    const bool semResposta = !r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    falha = semResposta ? classifica(r, recusado) : ResultadoBaixa::Recusado;
    delete r;
    if (!ok)
        return QByteArray();
    static const QRegularExpression hex(QStringLiteral("^\\s*([0-9a-fA-F]{64})(\\s|$)"));
    const QRegularExpressionMatch m = hex.match(QString::fromLatin1(texto));
    if (!m.hasMatch()) {
        falha = ResultadoBaixa::Recusado;
        return QByteArray();
    }
    return m.captured(1).toLower().toLatin1();
}

ResultadoBaixa Atualizador::BaixaArquivo(const QString& sUrl, const QString& sFile)
{
    m_baixando = true;
    struct Fim {
        Atualizador* a;
        ~Fim()
        {
            a->m_baixando = false;
            emit a->fimDownload();
        }
    } fim{this};
    emit inicioDownload(sFile);

    const QUrl url(sUrl);
    if (!ehHttps(url))
        return ResultadoBaixa::Recusado;
    ResultadoBaixa falha = ResultadoBaixa::Recusado;
    const QByteArray esperado = hashPublicado(sUrl + QStringLiteral(".sha256"), falha);
    if (esperado.isEmpty())
        return falha;

    // Written beside the old file and put in its place only when whole and matching.
    QSaveFile arquivo(PastaPrograma() + sFile);
    if (!arquivo.open(QIODevice::WriteOnly))
        return ResultadoBaixa::Falhou;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    bool gravou = true;
    QNetworkAccessManager rede;
    QNetworkReply* r = rede.get(pedidoSeguro(url, tempoLimiteMs));
    r->setReadBufferSize(1 << 20);
    connect(r, &QNetworkReply::readyRead, r, [&] {
        const QByteArray pedaco = r->readAll();
        hash.addData(pedaco);
        gravou = gravou && arquivo.write(pedaco) == pedaco.size();
    });
    connect(r, &QNetworkReply::downloadProgress, this, &Atualizador::progresso);
    bool recusado = false;
    aguarda(r, recusado);
    const QByteArray resto = r->isOpen() ? r->readAll() : QByteArray();
    hash.addData(resto);
    gravou = gravou && arquivo.write(resto) == resto.size();
    const bool ok = sucesso(r);
    const ResultadoBaixa motivo = classifica(r, recusado);
    delete r;
    if (!ok || !gravou) {
        arquivo.cancelWriting();
        return motivo;
    }
    if (hash.result().toHex() != esperado) {
        arquivo.cancelWriting();
        return ResultadoBaixa::Recusado;
    }
    if (!arquivo.commit())
        return ResultadoBaixa::Falhou;
    return ResultadoBaixa::Baixado;
}

bool Atualizador::BitBtn1Click()
{
    if (m_baixando)
        return false;
    const QString pasta = PastaPrograma();
    const QString base = urlBase.endsWith(QLatin1Char('/')) ? urlBase.chopped(1) : urlBase;
    const QString caminho = base + QStringLiteral("/update/");

    // The updater is fetched only when missing; a fetch that gets no answer is silent.
    if (!QFile::exists(pasta + kUpdater)) {
        const ResultadoBaixa r = BaixaArquivo(caminho + kUpdaterBaixado, kUpdaterBaixado);
        if (r == ResultadoBaixa::Recusado) {
            aviso(IconeAviso::Atencao, kFalhaBaixar);
            return false;
        }
        if (r == ResultadoBaixa::Baixado) {
            QFile baixado(pasta + kUpdaterBaixado);
            if (!baixado.rename(pasta + kUpdater))
                aviso(IconeAviso::Informacao, QStringLiteral("Falha ao renomear arquivo!"));
            else
                baixado.setPermissions(baixado.permissions() | QFileDevice::ExeOwner |
                                       QFileDevice::ExeGroup | QFileDevice::ExeUser);
        }
    }

    const QString hashPacote = pasta + kPacote + QStringLiteral(".sha256");
    if (BaixaArquivo(caminho + kPacote, kPacote) != ResultadoBaixa::Baixado) {
        aviso(IconeAviso::Atencao, kFalhaBaixar);
        return false;
    }
    try {
        // The updater checks the package again against this hash before installing it.
        QFile pacote(pasta + kPacote);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!pacote.open(QIODevice::ReadOnly) || !hash.addData(&pacote))
            throw Falha(kFalhaBaixar);
        QSaveFile arquivoHash(hashPacote);
        if (!arquivoHash.open(QIODevice::WriteOnly))
            throw Falha(kFalhaBaixar);
        arquivoHash.write(hash.result().toHex() + "  " + kPacote.toUtf8() + '\n');
        if (!arquivoHash.commit())
            throw Falha(kFalhaBaixar);

        aviso(IconeAviso::Informacao,
              QStringLiteral("Arquivo baixado com sucesso!\rTecle enter para fechar o aplicativo "
                             "e iniciar a atualização..."));
        const QString ini = QStringLiteral("AtualizaSys.ini");
        const QString secao = QStringLiteral("Atualizacao");
        GravaIni(ini, secao, QStringLiteral("Pacote"), kPacote);
        GravaIni(ini, secao, QStringLiteral("Ativo"), QStringLiteral("Sim"));
        GravaIni(ini, secao, QStringLiteral("Mover"), pasta + programa);
    } catch (const Falha&) {
        aviso(IconeAviso::Atencao, kFalhaBaixar);
        return false;
    }

    if (!iniciaProcesso || !iniciaProcesso(pasta + kUpdater, pasta)) {
        aviso(IconeAviso::Atencao, QStringLiteral("Falha ao atualizar o aplicativo!"));
        return false;
    }
    try {
        GravaIni(QStringLiteral("Xal_Versao.ini"), QStringLiteral("Data_Verifica"),
                 QStringLiteral("Data"), m_relogio.hoje().toString(QStringLiteral("MM/dd/yyyy")));
    } catch (const Falha&) {
        // Nothing reads this file; the update goes on.
    }
    if (encerraPrograma)
        encerraPrograma();
    return true;
}
