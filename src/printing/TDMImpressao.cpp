/*
 * Sends text print-outs to a printer in one of three ways: appending to a "file:" destination,
 * encoding ESC/POS bytes for a direct port through ConfigurarACBrPos and ImprimirACBrPos, or
 * handing the lines to an installed system printer found by name. ConfigurarACBrPos must run
 * before ImprimirACBrPos: it closes any open destination, reads model, cut and feed from the
 * general settings, opens the new destination and keeps it in m_destino. Each activation, send and
 * error is appended to ACBrPosLog.txt in the program folder. One instance can be registered as the
 * shared module that DMImpressao returns.
 */
#include "TDMImpressao.h"

#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QFile>

namespace
{
// Set by defineDMImpressao and reset to null only by the destructor of the registered instance.
TDMImpressao* g_impressao = nullptr;

// The share name of a UNC path: the text after the last backslash, "" without one.
QString ultimaParte(const QString& nome)
{
    const qsizetype i = nome.lastIndexOf(QLatin1Char('\\'));
    // For example "\\srv\cozinha" gives "cozinha", and "cozinha" gives "".
    return i < 0 ? QString() : nome.mid(i + 1);
}
} // namespace

TDMImpressao* DMImpressao()
{
    return g_impressao;
}
void defineDMImpressao(TDMImpressao* modulo)
{
    g_impressao = modulo;
}

TDMImpressao::TDMImpressao(ImpressorasSistema& impressoras, const TConfigGeral& config)
    : m_impressoras(impressoras), m_config(config)
{
}

TDMImpressao::~TDMImpressao()
{
    // The destination is closed first, then the global is cleared only when it points at this
    // instance.
    desativa();
    if (g_impressao == this)
        g_impressao = nullptr;
}

QString TDMImpressao::PortaRealImpressao(const QString& PortaBancoDados) const
{
    // A stored port with a backslash is compared by its share name only, so "\\pc\BAR" matches an
    // installed "BAR" or "\\srv\BAR"; comparison is case-sensitive.
    const QString alvo = PortaBancoDados.contains(QLatin1Char('\\')) ? ultimaParte(PortaBancoDados)
                                                                     : PortaBancoDados;
    for (const QString& instalada : m_impressoras.nomes()) {
        const QString n = instalada.left(50);
        // Each installed name is cut to 50 characters before comparing, and that cut name is what
        // is returned; no match returns "".
        if (alvo == ultimaParte(n) || alvo == n)
            return n;
    }
    return QString();
}

void TDMImpressao::registra(const QString& texto) const
{
    QFile log(PastaPrograma() + u("ACBrPosLog.txt"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a log that cannot be written never stops a print
    log.write((relogio().agora().toString(u("dd/MM/yyyy HH:mm:ss")) + u(" - ") + m_porta +
               u(" - ") + texto + QLatin1Char('\n'))
                  .toUtf8());
}

void TDMImpressao::desativa()
{
    if (m_destino)
        m_destino->fecha();
    m_destino.reset();
}

void TDMImpressao::ConfigurarACBrPos(const QString& nome, const QString& prefixo, int colunas)
{
    try {
        // Closing first means a failed open leaves m_destino empty, and ImprimirACBrPos then
        // raises "Impressora não configurada".
        desativa();
        vModelo = m_config.posprinter_modelo.toUpper();
        vCorte = m_config.posprinter_corte.toUpper();
        vAvanco = m_config.posprinter_avanco;
        // A full cut only when the upper-cased setting is exactly "TOTAL"; any other value leaves
        // it off.
        m_encoder.corteTotal = vCorte == QLatin1String("TOTAL");
        m_encoder.modelo = modeloEscPos(vModelo);
        m_encoder.linhasEntreCupons = 5;
        m_encoder.espacoLinhas = 20;
        m_colunas = colunas;
        m_porta = prefixo.isEmpty() ? nome : prefixo + QLatin1Char(':') + nome;
        auto destino = criaDestinoBytes(m_porta);
        // Opened before being stored, so m_destino only ever holds a destination that opened.
        destino->abre();
        m_destino = std::move(destino);
        registra(u("Ativada, modelo ") + vModelo + u(", colunas ") + QString::number(colunas));
    } catch (const Falha& f) {
        registra(u("Erro: ") + f.mensagem());
        throw Falha(u("Erro ao configurar ACBrPos: ") + f.mensagem());
    }
}

QString TDMImpressao::ImprimirACBrPos(const QStringList& texto)
{
    try {
        if (!m_destino)
            throw Falha(u("Impressora não configurada"));
        QStringList linhas = texto;
        // vAvanco blank lines of feed, then the cut tag; zero or a negative value adds no feed.
        for (int i = 0; i < vAvanco; ++i)
            linhas.append(QString());
        linhas.append(kTagCorte);
        const QByteArray bytes = m_encoder.codifica(linhas);
        m_destino->envia(bytes);
        registra(QString::number(bytes.size()) + u(" bytes enviados"));
    } catch (const Falha& f) {
        registra(u("Erro: ") + f.mensagem());
        throw Falha(u("Erro ao imprimir ACBrPos: ") + f.mensagem());
    }
    return u("Impressão finalizada.");
}

void TDMImpressao::portaEscPos(const QString& impressora, QString* nome, QString* prefixo)
{
    *nome = impressora;
    // "COM" plus at most two more characters counts as serial: "COM1" and "COM12" do, "COM123"
    // does not; the prefix test ignores case.
    const bool serial =
        impressora.startsWith(u("COM"), Qt::CaseInsensitive) && impressora.size() < 6;
    *prefixo = serial || portaDireta(impressora) ? QString() : u("RAW");
}

QString TDMImpressao::ImprimeEscPos(const QStringList& linhas)
{
    QString nome, prefixo;
    portaEscPos(m_config.posprinter_impressora, &nome, &prefixo);
    // Reconfigured on every call, so changed settings apply on the next print.
    ConfigurarACBrPos(nome, prefixo, 40);
    return ImprimirACBrPos(linhas);
}

void TDMImpressao::ImprimeLinhas(const QString& portaBanco, const QStringList& linhas,
                                 const std::optional<QFont>& fonte)
{
    // The "file:" check comes first and ignores case.
    if (portaBanco.startsWith(u("file:"), Qt::CaseInsensitive)) {
        // A file stands for a text printer: the ticket is appended as it would read on paper.
        auto destino = criaDestinoBytes(portaBanco);
        destino->envia((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        destino->fecha();
        return;
    }
    // A direct port gets ESC/POS at 40 columns; the text ImprimirACBrPos returns is not used here.
    if (portaDireta(portaBanco)) {
        ConfigurarACBrPos(portaBanco, QString(), 40);
        ImprimirACBrPos(linhas);
        return;
    }
    const QString nome = PortaRealImpressao(portaBanco);
    const QStringList instaladas = m_impressoras.nomes();
    qsizetype indice = -1;
    // PortaRealImpressao returns a name cut to 50 characters, so installed names are cut the same
    // way and compared case-insensitively; the full installed name is what gets passed on, or an
    // empty name when none matches.
    for (qsizetype i = 0; i < instaladas.size() && indice < 0; ++i)
        if (instaladas[i].left(50).compare(nome, Qt::CaseInsensitive) == 0)
            indice = i;
    m_impressoras.imprimeLinhas(indice >= 0 ? instaladas[indice] : QString(), linhas, fonte);
}
