#include "VerificacaoVersao.h"

#include "AvisosWeb.h"
#include "JSONUtils.h"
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
const QString kFormato = QStringLiteral("dd/MM/yyyy");
} // namespace

VersaoPublicada ConsultaVersao(const QString& sigla)
{
    if (!ConfigGeral.REST)
        throw Falha(QStringLiteral("Serviço de versões não configurado."));
    const std::optional<QJsonObject> o = ConfigGeral.REST->GetVersaoApp(sigla);
    if (!o)
        throw Falha(QStringLiteral("O serviço de versões não respondeu."));
    VersaoPublicada v;
    if (o->isEmpty())
        return v;
    v.versao = JSONToVariant(TipoCampo::ftInteger, o->value(QStringLiteral("VERSAO_APP"))).toInt();
    v.automatica = JSONToStr(o->value(QStringLiteral("CHK_UPDATE_AUTO"))) == QStringLiteral("T");
    return v;
}

int VersaoServidor(const QString& sigla)
{
    return ConsultaVersao(sigla).versao;
}

VerificacaoDiaria::VerificacaoDiaria(const Clock& relogio, AvisosWeb& avisos)
    : consulta([] { return ConsultaVersao(QStringLiteral("ZLO")); }), m_relogio(relogio),
      m_avisos(avisos)
{
}

void VerificacaoDiaria::executa(int verApp, bool& updAuto)
{
    const QDate hoje = m_relogio.hoje();
    const QString ontem = hoje.addDays(-1).toString(kFormato);
    try {
        if (!QFileInfo::exists(PastaPrograma() + kArquivoControle))
            GravaIni(kArquivoControle, kSecao, kChave, ontem);
        // A date that cannot be read counts as a day not yet checked.
        const QDate ultima =
            QDate::fromString(LeIni(kArquivoControle, kSecao, kChave, ontem).trimmed(), kFormato);
        if (ultima == hoje)
            return;
        const VersaoPublicada publicada = consulta();
        if (publicada.automatica)
            updAuto = *publicada.automatica;
        if (verApp < publicada.versao) {
            // The date stays: the offer comes again at every start until the update is made.
            if (updAuto) {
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
        GravaIni(kArquivoControle, kSecao, kChave, hoje.toString(kFormato));
    } catch (const Falha& f) {
        m_avisos.aviso(IconeAviso::Erro, QString(),
                       QStringLiteral("Falha ao verificar atualizações do aplicativo, não foi "
                                      "possível estabelecer a conexão com a internet! --- ") +
                           f.mensagem());
    }
}
