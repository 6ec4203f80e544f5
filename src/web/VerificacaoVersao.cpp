/*
 * Asks the version service for an application's published version and runs the once-a-day start-up
 * check. ConsultaVersao uses ConfigGeral.REST, optionally bounded by a TRestPadrao::Prazo, and
 * turns the JSON answer into a VersaoPublicada. VerificacaoDiaria keeps the date of the last
 * completed check in kArquivoControle, section Data_Verifica, key Data. executa compares that date
 * with the Clock's today, calls consulta, and either offers or starts an update through its
 * callbacks or writes today's date. mostraResultadoAnterior reports what the last installation
 * left behind and, after a failure, writes today's date so executa skips the check until tomorrow.
 */
#include "VerificacaoVersao.h"

#include "AvisosWeb.h"
#include "Instalador.h"
#include "JSONUtils.h"
#include "MetadadosAtualizacao.h"
#include "TRestPadrao.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "settings/Configuracao.h"

#include <QFileInfo>

namespace
{
const QString kSecao = QStringLiteral("Data_Verifica");
const QString kChave = QStringLiteral("Data");
// The same format writes and reads the date; a stored date in any other layout fails to parse.
const QString kFormato = QStringLiteral("dd/MM/yyyy");
} // namespace

VersaoPublicada ConsultaVersao(const QString& sigla, int prazoMs)
{
    if (!ConfigGeral.REST)
        throw Falha(QStringLiteral("Serviço de versões não configurado."));
    // The Prazo lives until the function returns, so its bound covers the GetVersaoApp call below;
    // with prazoMs 0 no bound is set.
    std::optional<TRestPadrao::Prazo> prazo;
    if (prazoMs > 0)
        prazo.emplace(*ConfigGeral.REST, prazoMs, kLimiteRespostaVersao);
    const std::optional<QJsonObject> o = ConfigGeral.REST->GetVersaoApp(sigla);
    // The timeout message is chosen only when a bound existed and it ran out. prazoMs/1000 is
    // integer division: 5000 gives 5 and 2500 gives 2.
    if (!o && prazo && prazo->esgotado())
        throw Falha(QStringLiteral("O serviço de versões não respondeu em %1 segundos.")
                        .arg(prazoMs / 1000));
    if (!o)
        throw Falha(QStringLiteral("O serviço de versões não respondeu."));
    VersaoPublicada v;
    // An empty object is a valid answer: versao stays -1 and automatica stays empty.
    if (o->isEmpty())
        return v;
    v.versao = JSONToVariant(TipoCampo::ftInteger, o->value(QStringLiteral("VERSAO_APP"))).toInt();
    // Any text other than exactly "T" gives false.
    v.automatica = JSONToStr(o->value(QStringLiteral("CHK_UPDATE_AUTO"))) == QStringLiteral("T");
    return v;
}

int VersaoServidor(const QString& sigla)
{
    // No time bound here, since prazoMs keeps its default of 0.
    return ConsultaVersao(sigla).versao;
}

VerificacaoDiaria::VerificacaoDiaria(const Clock& relogio, AvisosWeb& avisos)
    : consulta([] { return ConsultaVersao(QStringLiteral("ZLO"), kPrazoVerificacaoMs); }),
      m_relogio(relogio), m_avisos(avisos)
{
}

void VerificacaoDiaria::mostraResultadoAnterior()
{
    const QString pasta = PastaPrograma();
    // While the updater is still due to run its folders are its own.
    if (LeIni(QStringLiteral("AtualizaSys.ini"), QStringLiteral("Atualizacao"),
              QStringLiteral("Ativo"), QString())
            .toUpper() == QStringLiteral("SIM"))
        return;
    // Leftover folders are removed before the result is read, and only when no update is pending.
    LimpaRestosAtualizacao(pasta);
    const std::optional<ResultadoInstalacao> r = RetiraResultadoInstalacao(pasta);
    if (!r)
        return;
    if (r->instalada) {
        m_avisos.aviso(IconeAviso::Informacao, QStringLiteral("Atualização do Sistema"),
                       QStringLiteral("Sistema atualizado para a versão %1.").arg(r->versao));
        return;
    }
    m_avisos.aviso(
        IconeAviso::Atencao, QStringLiteral("Atualização do Sistema"),
        QStringLiteral("A atualização falhou: %1. A versão anterior foi mantida.").arg(r->motivo));
    try {
        // Writing today makes executa see ultima == hoje and skip the check today. A failure to
        // write is ignored because the warning has already been shown.
        GravaIni(kArquivoControle, kSecao, kChave, m_relogio.hoje().toString(kFormato));
    } catch (const Falha&) {
    }
}

void VerificacaoDiaria::executa(int verApp, bool& updAuto)
{
    const QDate hoje = m_relogio.hoje();
    // Yesterday is both the value of a new control file and the fallback when the key is missing,
    // so neither case ever matches today.
    const QString ontem = hoje.addDays(-1).toString(kFormato);
    try {
        if (!QFileInfo::exists(PastaPrograma() + kArquivoControle))
            GravaIni(kArquivoControle, kSecao, kChave, ontem);
        // A date that cannot be read counts as a day not yet checked.
        const QDate ultima =
            QDate::fromString(LeIni(kArquivoControle, kSecao, kChave, ontem).trimmed(), kFormato);
        if (ultima == hoje)
            return;
        // A Falha from here skips writing the date, so the check is retried at the next start.
        const VersaoPublicada publicada = consulta();
        if (publicada.automatica)
            updAuto = *publicada.automatica;
        // A version this machine installed once is not offered again, even when its package did
        // not raise the program's own version: that would ask at every start.
        if (verApp < publicada.versao && publicada.versao > VersaoJaInstalada()) {
            // The date stays: the offer comes again at every start until the update is made.
            if (updAuto) {
                // Both callbacks are optional; an unset callback is skipped silently.
                if (atualizaSemPerguntar)
                    atualizaSemPerguntar();
            } else if (m_avisos.pergunta(
                           QStringLiteral("Atualização do Sistema"),
                           QStringLiteral("Nova versão do sistema disponível para "
                                          "download!\rDeseja atualizar seu sistema?"))) {
                if (abreAtualizacao)
                    abreAtualizacao();
            }
            return;
        }
        // Reached only when there is nothing newer to offer.
        GravaIni(kArquivoControle, kSecao, kChave, hoje.toString(kFormato));
    } catch (const Falha& f) {
        // The error is shown with no title and swallowed, so start-up continues.
        m_avisos.aviso(IconeAviso::Erro, QString(),
                       QStringLiteral("Falha ao verificar atualizações do aplicativo, não foi "
                                      "possível estabelecer a conexão com a internet! --- ") +
                           f.mensagem());
    }
}
