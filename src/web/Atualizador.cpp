/*
 * Downloads and installs a program update in a fixed order, driven by BitBtn1Click. It fetches the
 * signed metadata and its signature into memory and checks them. It then refreshes the updater
 * when its hash differs from the signed one, and fetches the package into a QSaveFile. Finally it
 * writes the metadata and AtualizaSys.ini, starts the updater and ends the program. BaixaTexto and
 * BaixaArquivo both go through transfere, which runs one QNetworkReply inside a nested event loop,
 * applying the https-only, size and slowness rules and leaving the reason in m_motivo. The
 * m_baixando flag blocks a second update while one is running; cancela uses m_cancelado and
 * m_resposta to stop the download in progress.
 */
#include "Atualizador.h"

#include "Assinatura.h"
#include "VerificacaoVersao.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "settings/Configuracao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>

#include <cstdio>

#ifndef BRISVEL_UPDATE_URL_PADRAO
#define BRISVEL_UPDATE_URL_PADRAO "https://servicos.brisvel.com.br"
#endif

namespace
{
const QString kTitulo = QStringLiteral("Atualização");
const QString kUpdater = QStringLiteral("AtualizaSys.exe");
// The downloaded updater gets a different name so the existing AtualizaSys.exe stays in place
// until the verified copy is renamed over it.
const QString kUpdaterBaixado = QStringLiteral("AtualizaSys.ex");
const QString kPacote = QStringLiteral("atualizazul.pak");
const QString kFalhaBaixar = QStringLiteral("Não foi possivel atualizar o aplicativo!");
// Maximum size of the signature file, in bytes.
constexpr qint64 kLimiteAssinatura = 4096;

bool ehHttps(const QUrl& url)
{
    return url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// A request over https only, trusting the system's CAs plus the one named by BRISVEL_UPDATE_CA.
QNetworkRequest pedidoSeguro(const QUrl& url, int tempoLimiteMs)
{
    // Redirects are allowed only when transfere confirms them, and a reply with no data for
    // tempoLimiteMs milliseconds is aborted.
    QNetworkRequest req(url);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    // This is a file path; when it is unset, only the default configuration's CAs are trusted.
    const QString ca = qEnvironmentVariable("BRISVEL_UPDATE_CA");
    if (!ca.isEmpty())
        conf.addCaCertificates(ca, QSsl::Pem);
    req.setSslConfiguration(conf);
    req.setTransferTimeout(tempoLimiteMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::UserVerifiedRedirectPolicy);
    return req;
}

// Returns an empty result when the file is missing or unreadable; that never equals a signed hash,
// so the updater is then downloaded.
QByteArray hashDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QByteArray();
    // Lower-case hex, the same form as the signed sha256 text it is compared with.
    return h.result().toHex();
}

// A cancel does not set m_motivo, so its reason text is produced here.
QString textoMotivo(ResultadoBaixa r, const QString& motivo)
{
    if (r == ResultadoBaixa::Cancelado)
        return QStringLiteral("download cancelado");
    return motivo;
}
} // namespace

QString UrlAtualizacao()
{
    const QString url = qEnvironmentVariable("BRISVEL_UPDATE_URL");
    return url.isEmpty() ? QStringLiteral(BRISVEL_UPDATE_URL_PADRAO) : url;
}

Atualizador::Atualizador(AvisosWeb& avisos, const Clock& relogio, QObject* parent)
    : QObject(parent), urlBase(UrlAtualizacao()), programa(QCoreApplication::applicationFilePath()),
      verApp(ConfigGeral.VerApp), chavePublica(ChavePublicaEmbutida()),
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

// Always returns false, so callers can write return recusa(...).
bool Atualizador::recusa(const QString& motivo)
{
    aviso(IconeAviso::Atencao,
          kFalhaBaixar + QStringLiteral("\rMotivo: ") + motivo + QLatin1Char('.'));
    return false;
}

// Can be called while transfere's loop is running: abort finishes the reply and ends the loop. The
// flag also makes later transfers return Cancelado until BitBtn1Click resets it.
void Atualizador::cancela()
{
    m_cancelado = true;
    if (m_resposta)
        m_resposta->abort();
}

ResultadoBaixa Atualizador::transfere(const QUrl& url, qint64 limite, const QString& excesso,
                                      const std::function<bool(const QByteArray&)>& recebe)
{
    m_motivo.clear();
    if (!ehHttps(url)) {
        m_motivo = QStringLiteral("o servidor de atualização não usa https");
        return ResultadoBaixa::Recusado;
    }
    if (m_cancelado)
        return ResultadoBaixa::Cancelado;
    // The manager is local to this call; the reply is deleted before the function returns.
    QNetworkAccessManager rede;
    QNetworkReply* r = rede.get(pedidoSeguro(url, tempoLimiteMs));
    m_resposta = r;
    // Caps Qt's internal buffering at 1 MiB between readyRead signals.
    r->setReadBufferSize(1 << 20);
    bool recusado = false, lento = false, gravou = true;
    qint64 recebidos = 0;
    // Every redirect hop is checked, and a hop that leaves https aborts the download as Recusado.
    connect(r, &QNetworkReply::redirected, r, [&](const QUrl& destino) {
        if (ehHttps(destino)) {
            emit r->redirectAllowed();
        } else {
            recusado = true;
            m_motivo = QStringLiteral("redirecionado para fora do https");
            r->abort();
        }
    });
    // The running total is checked before the chunk is handed over, so no byte past the limit ever
    // reaches recebe. With limite 4096 and 3000 bytes already received, a 2000-byte chunk makes
    // 5000, so it is refused and never passed on.
    const auto le = [&] {
        const QByteArray pedaco = r->readAll();
        if (pedaco.isEmpty() || recusado || !gravou)
            return;
        recebidos += pedaco.size();
        if (recebidos > limite) {
            recusado = true;
            m_motivo = excesso;
            r->abort();
            return;
        }
        if (!recebe(pedaco)) {
            gravou = false;
            m_motivo = QStringLiteral("não foi possível gravar o arquivo");
            r->abort();
        }
    };
    connect(r, &QNetworkReply::readyRead, r, le);
    connect(r, &QNetworkReply::downloadProgress, this, &Atualizador::progresso);

    // Too slow over a whole window ends the download, however steadily the bytes drip.
    QTimer vigia;
    QElapsedTimer relogioJanela;
    relogioJanela.start();
    qint64 marco = 0;
    // The watchdog checks twenty times per window, but never more often than every 50 ms. With a
    // 30000 ms window, that is every 1500 ms.
    vigia.setInterval(qMax(50, janelaLentaMs / 20));
    connect(&vigia, &QTimer::timeout, r, [&] {
        if (relogioJanela.elapsed() < janelaLentaMs)
            return;
        // Multiplying instead of dividing avoids fractions. With a 1024 B/s floor over 30000 ms,
        // at least 30720 bytes must arrive in each window.
        if ((recebidos - marco) * 1000 < pisoBytesPorSegundo * janelaLentaMs) {
            lento = true;
            m_motivo = QStringLiteral("download lento demais");
            r->abort();
            return;
        }
        // When the rate is high enough, the next window is measured from the current count.
        marco = recebidos;
        relogioJanela.restart();
    });
    vigia.start();

    // The window's Esc must reach cancela(), so user input is not excluded here; the update
    // window is modal.
    QEventLoop laco;
    connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // If the reply has already finished, finished will not fire again, so exec would never return.
    if (!r->isFinished())
        laco.exec();
    vigia.stop();
    // Reads any data that arrived after the last readyRead, unless the transfer was already
    // stopped.
    if (r->isOpen() && !recusado && !lento && gravou && !m_cancelado)
        le();
    // The status attribute is valid only when an HTTP response arrived, which separates an HTTP
    // error from a connection failure.
    const bool respondeu = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError erro = r->error();
    const QString textoErro = r->errorString();
    // m_resposta is cleared before the delete so a later cancela cannot abort a deleted reply.
    m_resposta = nullptr;
    delete r;

    // Checks run in this order because an abort also sets a network error, and the abort's own
    // reason must win over the generic connection failure below.
    if (m_cancelado)
        return ResultadoBaixa::Cancelado;
    if (recusado)
        return ResultadoBaixa::Recusado;
    if (lento || !gravou)
        return ResultadoBaixa::Falhou;
    if (erro == QNetworkReply::SslHandshakeFailedError) {
        m_motivo = QStringLiteral("certificado do servidor recusado");
        return ResultadoBaixa::Recusado;
    }
    if (erro != QNetworkReply::NoError || status != 200) {
        // A 404 gives "o servidor respondeu HTTP 404"; no response at all gives the connection
        // failure with Qt's error text.
        m_motivo = respondeu && status != 200
                       ? QStringLiteral("o servidor respondeu HTTP %1").arg(status)
                       : QStringLiteral("falha de conexão (%1)").arg(textoErro);
        return ResultadoBaixa::Falhou;
    }
    return ResultadoBaixa::Baixado;
}

ResultadoBaixa Atualizador::BaixaTexto(const QString& sUrl, qint64 limite, QByteArray& texto)
{
    texto.clear();
    m_baixando = true;
    const QString nome = QUrl(sUrl).fileName();
    const ResultadoBaixa r =
        transfere(QUrl(sUrl), limite, nome + QStringLiteral(" acima de %1 KB").arg(limite / 1024),
                  [&texto](const QByteArray& pedaco) {
                      texto += pedaco;
                      return true;
                  });
    m_baixando = false;
    return r;
}

ResultadoBaixa Atualizador::BaixaArquivo(const QString& sUrl, const QString& sFile,
                                         const ArquivoAssinado& assinado)
{
    m_baixando = true;
    // The destructor clears m_baixando and emits fimDownload on every return, including the early
    // ones.
    struct Fim {
        Atualizador* a;
        ~Fim()
        {
            a->m_baixando = false;
            emit a->fimDownload();
        }
    } fim{this};
    emit inicioDownload(sFile);

    // Written beside the old file and put in its place only when whole and matching.
    QSaveFile arquivo(PastaPrograma() + sFile);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        m_motivo = QStringLiteral("não foi possível gravar ") + sFile;
        return ResultadoBaixa::Falhou;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 tamanho = 0;
    const ResultadoBaixa r =
        transfere(QUrl(sUrl), assinado.tamanho, sFile + QStringLiteral(" é maior que o assinado"),
                  [&](const QByteArray& pedaco) {
                      hash.addData(pedaco);
                      tamanho += pedaco.size();
                      return arquivo.write(pedaco) == pedaco.size();
                  });
    if (r != ResultadoBaixa::Baixado) {
        arquivo.cancelWriting();
        return r;
    }
    // A shorter body passes transfere but fails here, as does any body whose hash differs.
    if (tamanho != assinado.tamanho || hash.result().toHex() != assinado.sha256) {
        arquivo.cancelWriting();
        m_motivo = sFile + QStringLiteral(" não confere com o hash assinado");
        return ResultadoBaixa::Recusado;
    }
    if (!arquivo.commit()) {
        m_motivo = QStringLiteral("não foi possível gravar ") + sFile;
        return ResultadoBaixa::Falhou;
    }
    return ResultadoBaixa::Baixado;
}

bool Atualizador::BitBtn1Click()
{
    // A second call during a download does nothing.
    if (m_baixando)
        return false;
    m_cancelado = false;
    const QString pasta = PastaPrograma();
    // One trailing slash is removed, so the URL is built the same way with or without it.
    const QString base = urlBase.endsWith(QLatin1Char('/')) ? urlBase.chopped(1) : urlBase;
    const QString caminho = base + QStringLiteral("/update/");

    // A build without the maker's key can verify nothing, so it asks for nothing.
    if (chavePublica.trimmed().isEmpty())
        return recusa(
            QStringLiteral("este programa foi compilado sem a chave pública de atualização"));
    // Nothing is fetched for installing before the maker's signed metadata is accepted.
    QByteArray json, assinatura;
    // The signature is fetched only if the metadata arrived, and nothing else is fetched until
    // both are checked.
    ResultadoBaixa r = BaixaTexto(caminho + kMetadados, kLimiteMetadados, json);
    if (r == ResultadoBaixa::Baixado)
        r = BaixaTexto(caminho + kMetadadosAssinatura, kLimiteAssinatura, assinatura);
    if (r != ResultadoBaixa::Baixado)
        return recusa(textoMotivo(r, m_motivo));
    QString erro;
    const std::optional<MetadadosAtualizacao> m = LeMetadados(json, assinatura, chavePublica, erro);
    if (!m)
        return recusa(erro);
    if (m->versao <= VersaoJaInstalada()) {
        // A package that did not raise the program's version would be offered at every start:
        // say so once, and the check rests until tomorrow.
        const QString chave = QStringLiteral("Avisada");
        // The notice appears only when this version differs from the one stored last, so each
        // version is announced once. Storing the version and today's date follows, and errors
        // while storing are ignored.
        if (LeIni(kArquivoControle, QStringLiteral("Atualizacao"), chave, QString()) !=
            QString::number(m->versao)) {
            aviso(IconeAviso::Informacao,
                  QStringLiteral("A versão %1 já foi instalada neste computador e não será "
                                 "instalada de novo.")
                      .arg(m->versao));
        }
        try {
            GravaIni(kArquivoControle, QStringLiteral("Atualizacao"), chave,
                     QString::number(m->versao));
            GravaIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                     m_relogio.hoje().toString(QStringLiteral("dd/MM/yyyy")));
        } catch (const Falha&) {
        }
        return false;
    }
    // Further acceptance checks use the current time, the installed verApp and the version
    // accepted earlier.
    erro = AceitaMetadados(*m, m_relogio.agora(), verApp, VersaoAceita());
    if (!erro.isEmpty())
        return recusa(erro);

    // The updater is replaced when it differs from the one the maker signed.
    if (m->atualizador && hashDoArquivo(pasta + kUpdater) != m->atualizador->sha256) {
        r = BaixaArquivo(caminho + kUpdaterBaixado, kUpdaterBaixado, *m->atualizador);
        if (r != ResultadoBaixa::Baixado)
            return recusa(textoMotivo(r, m_motivo));
        const QString baixado = pasta + kUpdaterBaixado;
        // Adds the execute permission so the renamed file can be started.
        QFile::setPermissions(baixado, QFile::permissions(baixado) | QFileDevice::ExeOwner |
                                           QFileDevice::ExeGroup | QFileDevice::ExeUser);
        // std::rename puts the verified file in place of the old updater. A failure is only
        // reported, and the update goes on with the updater already there.
        if (std::rename(QFile::encodeName(baixado).constData(),
                        QFile::encodeName(pasta + kUpdater).constData()) != 0)
            aviso(IconeAviso::Informacao, QStringLiteral("Falha ao renomear arquivo!"));
    }

    r = BaixaArquivo(caminho + kPacote, kPacote, m->pacote);
    if (r != ResultadoBaixa::Baixado)
        return recusa(textoMotivo(r, m_motivo));
    try {
        // The updater verifies the same signed metadata again before installing.
        for (const auto& [nome, dados] :
             {std::pair{kMetadados, json}, std::pair{kMetadadosAssinatura, assinatura}}) {
            QSaveFile f(pasta + nome);
            if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
                throw Falha(QStringLiteral("não foi possível gravar ") + nome);
        }
        // Removes any .sha256 file left beside the package.
        QFile::remove(pasta + kPacote + QStringLiteral(".sha256"));
        GravaVersaoAceita(m->versao);

        aviso(IconeAviso::Informacao,
              QStringLiteral("Arquivo baixado com sucesso!\rTecle enter para fechar o aplicativo "
                             "e iniciar a atualização..."));
        const QString ini = QStringLiteral("AtualizaSys.ini");
        const QString secao = QStringLiteral("Atualizacao");
        // These are the updater's instructions: which package to install, that an install is
        // pending, and the Mover entry pasta + programa.
        GravaIni(ini, secao, QStringLiteral("Pacote"), kPacote);
        GravaIni(ini, secao, QStringLiteral("Ativo"), QStringLiteral("Sim"));
        GravaIni(ini, secao, QStringLiteral("Mover"), pasta + programa);
    } catch (const Falha& f) {
        return recusa(f.mensagem());
    }

    // If the hook is unset or the start fails, the files written above stay in place and false is
    // returned.
    if (!iniciaProcesso || !iniciaProcesso(pasta + kUpdater, pasta)) {
        aviso(IconeAviso::Atencao, QStringLiteral("Falha ao atualizar o aplicativo!"));
        return false;
    }
    try {
        // This file stores the date as MM/dd/yyyy, while the control file above uses dd/MM/yyyy.
        GravaIni(QStringLiteral("Xal_Versao.ini"), QStringLiteral("Data_Verifica"),
                 QStringLiteral("Data"), m_relogio.hoje().toString(QStringLiteral("MM/dd/yyyy")));
    } catch (const Falha&) {
        // Nothing reads this file; the update goes on.
    }
    // The hook is optional; true is returned whether or not it is set.
    if (encerraPrograma)
        encerraPrograma();
    return true;
}
