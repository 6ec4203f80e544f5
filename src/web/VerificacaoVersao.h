#pragma once

#include <QString>
#include <functional>
#include <optional>

class AvisosWeb;
class Clock;

inline const QString kArquivoControle = QStringLiteral("Zulo_Control.ini");

// What the version service publishes for an application.
struct VersaoPublicada {
    int versao = -1;                // -1 when the answer object has no members
    std::optional<bool> automatica; // CHK_UPDATE_AUTO = "T"; nothing when not answered
};

// The start of the program waits no longer than this for the version service, whole answer
// included, and reads no more than kLimiteRespostaVersao bytes of it.
inline constexpr int kPrazoVerificacaoMs = 5000;
inline constexpr qint64 kLimiteRespostaVersao = 64 * 1024;

// Asks ConfigGeral.REST for the published version; raises Falha when the service gave no
// answer object. prazoMs > 0 bounds the whole question, and the answer's size.
VersaoPublicada ConsultaVersao(const QString& sigla, int prazoMs = 0);
// The published version number of the application (see ConsultaVersao).
int VersaoServidor(const QString& sigla);

// The check made once a day at start: asks the service only when Zulo_Control.ini does not
// hold today; a newer version is offered (or installed at once when the service says so),
// otherwise today is written. Failures are shown and start-up goes on.
class VerificacaoDiaria
{
public:
    VerificacaoDiaria(const Clock& relogio, AvisosWeb& avisos);

    // ConsultaVersao("ZLO", kPrazoVerificacaoMs) by default
    std::function<VersaoPublicada()> consulta;
    std::function<void()> atualizaSemPerguntar; // the update window's action, run at once
    std::function<void()> abreAtualizacao;      // the update window, modal

    // updAuto receives the service's automatic flag when it answered one.
    void executa(int verApp, bool& updAuto);

    // What the updater left from the last update, shown once; a failure rests the check
    // until tomorrow, so that an update that cannot be installed is not retried at every
    // start. Leftover staging folders are removed.
    void mostraResultadoAnterior();

private:
    const Clock& m_relogio;
    AvisosWeb& m_avisos;
};
