#pragma once

#include "AvisosWeb.h"

#include <QObject>
#include <QString>
#include <functional>

class Clock;

// Address of the update server: BRISVEL_UPDATE_URL, or the one chosen at build time.
QString UrlAtualizacao();

enum class ResultadoBaixa {
    Baixado,  // received whole and its SHA-256 matches the published one
    Falhou,   // no answer, cut, stalled, an HTTP error or the file could not be written
    Recusado, // not https, untrusted certificate, redirect off https, hash missing or different
};

// The update action of the update window: fetches the updater when it is missing and the
// package, each only over https with a validated certificate and checked against the SHA-256
// published beside it; writes the updater's instructions, starts it and ends the program.
// A download that fails or is refused replaces nothing.
class Atualizador : public QObject
{
    Q_OBJECT
public:
    Atualizador(AvisosWeb& avisos, const Clock& relogio, QObject* parent = nullptr);

    QString urlBase;           // update server, without the "/update/" path
    int tempoLimiteMs = 30000; // a download silent this long has failed
    QString programa;          // full file name of the running program
    // Starts the updater; false when it could not be started.
    std::function<bool(const QString& executavel, const QString& pasta)> iniciaProcesso;
    // Ends the program after the updater started.
    std::function<void()> encerraPrograma;

    // The update; true when the updater was started and the program is ending.
    bool BitBtn1Click();
    // Downloads sUrl into the file sFile of the program folder, verified as described above.
    ResultadoBaixa BaixaArquivo(const QString& sUrl, const QString& sFile);
    bool baixando() const { return m_baixando; }

signals:
    void inicioDownload(const QString& arquivo);
    void progresso(qint64 recebidos, qint64 total);
    void fimDownload();

private:
    // The SHA-256 published at endereco (hex, lower case); empty when there is none.
    QByteArray hashPublicado(const QString& endereco, ResultadoBaixa& falha);
    void aviso(IconeAviso icone, const QString& texto);

    AvisosWeb& m_avisos;
    const Clock& m_relogio;
    bool m_baixando = false;
};
