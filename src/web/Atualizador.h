#pragma once

#include "AvisosWeb.h"
#include "MetadadosAtualizacao.h"

#include <QObject>
#include <QString>
#include <functional>

class Clock;
class QNetworkReply;
class QUrl;

// Address of the update server: BRISVEL_UPDATE_URL, or the one chosen at build time.
QString UrlAtualizacao();

enum class ResultadoBaixa {
    Baixado,   // received whole and matching what the maker signed
    Falhou,    // no answer, cut, stalled, too slow, an HTTP error or the file could not be written
    Recusado,  // not https, untrusted certificate, redirect off https, longer than signed, hash
               // different
    Cancelado, // the user pressed Esc
};

// The update action of the update window. First the maker's signed metadata
// (atualizacao.json and its minisign signature) is fetched and checked against the public key
// built into the program; only then the updater (when missing or different from the signed one)
// and the package are fetched, each only over https, up to its signed length and checked
// against its signed SHA-256. Then the updater's instructions are written, the updater is
// started and the program ends. Anything refused installs nothing and says why.
class Atualizador : public QObject
{
    Q_OBJECT
public:
    Atualizador(AvisosWeb& avisos, const Clock& relogio, QObject* parent = nullptr);

    QString urlBase;                   // update server, without the "/update/" path
    int tempoLimiteMs = 30000;         // a download silent this long has failed
    qint64 pisoBytesPorSegundo = 1024; // a download slower than this ...
    int janelaLentaMs = 30000;         // ... over this long has failed
    QString programa;                  // full file name of the running program
    int verApp = 0;                    // the installed version
    QString chavePublica;              // minisign public key line of the maker
    // Starts the updater; false when it could not be started.
    std::function<bool(const QString& executavel, const QString& pasta)> iniciaProcesso;
    // Ends the program after the updater started.
    std::function<void()> encerraPrograma;

    // The update; true when the updater was started and the program is ending.
    bool BitBtn1Click();
    // Downloads sUrl into the file sFile of the program folder, up to the signed length and
    // checked against the signed hash; nothing is written unless it matches.
    ResultadoBaixa BaixaArquivo(const QString& sUrl, const QString& sFile,
                                const ArquivoAssinado& assinado);
    // Fetches at most limite bytes into memory (the metadata and its signature).
    ResultadoBaixa BaixaTexto(const QString& sUrl, qint64 limite, QByteArray& texto);
    bool baixando() const { return m_baixando; }
    // Ends the running download as cancelled (Esc).
    void cancela();
    // Why the last download was not Baixado.
    QString motivo() const { return m_motivo; }

signals:
    void inicioDownload(const QString& arquivo);
    void progresso(qint64 recebidos, qint64 total);
    void fimDownload();

private:
    // excesso: why a body above limite is refused.
    ResultadoBaixa transfere(const QUrl& url, qint64 limite, const QString& excesso,
                             const std::function<bool(const QByteArray&)>& recebe);
    bool recusa(const QString& motivo);
    void aviso(IconeAviso icone, const QString& texto);

    AvisosWeb& m_avisos;
    const Clock& m_relogio;
    bool m_baixando = false;
    bool m_cancelado = false;
    QNetworkReply* m_resposta = nullptr;
    QString m_motivo;
};
