/*
 * Writes comanda items tagged with a journal identifier, keeps them in the local journal when the
 * server is unreachable, and later replays that journal. gravaOuGuarda wraps the comanda's
 * aoGravarItem so each written item also queues the statement that stores the identifier, then
 * puts the previous callback back. aplica first looks the identifier up on the server. If it is
 * not found, it inserts the item through a fresh PersistenciaComanda with a silent interaction, a
 * clock fixed at typing time and no prompts. reproduz walks the pending entries, counts outcomes
 * and stops at the first lost connection.
 */
#include "ReproducaoDiario.h"

#include "Observacoes.h"
#include "data/FalhaConexao.h"
#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QUuid>

namespace
{
// Nobody sits at a replay: questions are declined and what order entry would show is kept
// as the reason of a refusal.
class InteracaoDaReproducao : public Interacao
{
public:
    // Every message order entry shows during a replay lands here; aplica joins them into the
    // refusal reason.
    QStringList textos;
    void mensagem(const QString& t) override { textos << t; }
    void atencao(const QString& t) override { textos << t; }
    void erro(const QString& t) override { textos << t; }
    // Questions are answered no, identifications come back unidentified, and numeric or text
    // prompts are cancelled, so a replay never waits for input.
    bool pergunta(const QString&, const QString& t) override
    {
        textos << t;
        return false;
    }
    ResultadoIdentificacao identificaFuncionario(const PedidoIdentificacao&) override
    {
        return {};
    }
    ResultadoIdentificacao identificaCliente(const PedidoIdentificacao&) override { return {}; }
    std::optional<double> numero(const QString&, const QString&, double) override
    {
        return std::nullopt;
    }
    std::optional<QString> texto(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};
} // namespace

GravacaoOuDiario gravaOuGuarda(TDMXAL& dm, PersistenciaComanda& comanda, DiarioLocal& diario,
                               const ProdutoSelecionado& produto, double quantidade, double preco,
                               EntradaDiario modelo)
{
    GravacaoOuDiario r;
    // One identifier per call; it tags the server item and names the journal entry alike.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto anterior = comanda.aoGravarItem;
    // The destructor restores the caller's callback on every exit, including exceptions. The
    // lambda below holds a reference to id, so it must not outlive this call.
    struct Restaura {
        PersistenciaComanda& c;
        std::function<void(int, int)> antes;
        ~Restaura() { c.aoGravarItem = antes; }
    } restaura{comanda, anterior};
    // The previous callback still runs first, so wrapping adds the identifier without replacing
    // earlier behaviour.
    comanda.aoGravarItem = [&dm, &id, anterior](int documento, int numItem) {
        if (anterior)
            anterior(documento, numItem);
        dm.executaDepois(u("SqlIdDiarioDoItem"), {{u("ID_DIARIO"), id},
                                                  {u("DOCUMENTO"), documento},
                                                  {u("NUM_ITEM"), numItem}});
    };
    r.gravacao = comanda.InsereComanda(produto, quantidade, preco);
    // Only comanda cards go on offline: a quote, pre-sale or kit draws its number on the server.
    if (!r.gravacao.semConexao || comanda.tipoDoc() != QLatin1Char('C'))
        return r;
    modelo.id = id;
    modelo.numComanda = comanda.numeroCartao();
    modelo.tipoDoc = comanda.tipoDoc();
    modelo.codProd = produto.COD_PROD;
    modelo.descricao = produto.DESCRICAO;
    modelo.codDepart = produto.COD_DEPART;
    modelo.quantidade = quantidade;
    modelo.preco = preco;
    modelo.estado = EntradaDiario::Estado::Pendente;
    r.idDiario = diario.registra(modelo);
    return r;
}

std::optional<std::pair<int, int>> ReproducaoDiario::itemGravado(const QString& id)
{
    // Only the first row matters; its columns 0 and 1 are the document and the item number.
    QSqlQuery q = m_c.dm.executa(u("qrItemDoDiario"), {{u("ID_DIARIO"), id}});
    if (!q.next())
        return std::nullopt;
    const std::pair<int, int> r{q.value(0).toInt(), q.value(1).toInt()};
    // Any remaining rows are read through and ignored.
    while (q.next()) {
    }
    return r;
}

ReproducaoDiario::Desfecho ReproducaoDiario::aplica(const EntradaDiario& e)
{
    try {
        // An identifier already on the server is only marked, so the item is never written twice.
        // A connection failure here leaves the entry pending.
        if (const auto ja = itemGravado(e.id)) {
            m_c.diario.marcaAplicada(e.id, ja->first, ja->second);
            return Desfecho::JaGravada;
        }
    } catch (const FalhaConexao&) {
        return Desfecho::SemConexao;
    }
    InteracaoDaReproducao interacao;
    // The item is written as of when it was typed: its date, time and surcharge hour.
    FixedClock relogio(e.digitado.isValid() ? e.digitado : QDateTime::currentDateTime());
    // The attendant and the observation were taken at typing; nobody is asked again.
    ConfigAtendimento config = m_c.config;
    config.AtendenteAutomatico = false;
    config.SenhaCliente = false;
    PersistenciaComanda comanda({m_c.dm, interacao, relogio, config, m_c.geral, e.codLoja,
                                 e.terminal},
                                e.tipoDoc);
    comanda.EditComanda = QString::number(e.numComanda);
    // Typed null variants bind SQL NULL with the column's type when no attendant, observation or
    // print mark applies.
    const QVariant semNumero{QMetaType(QMetaType::Int)};
    const QVariant semTexto{QMetaType(QMetaType::QString)};
    // The observation is trimmed and cut to kTamanhoObsItem characters before it is stored.
    const QString obs = e.observacao.trimmed().left(Observacoes::kTamanhoObsItem);
    // The lambda captures e, obs and the null variants by reference. They stay alive because the
    // comanda and its callback end with this call.
    comanda.aoGravarItem = [&](int documento, int numItem) {
        m_c.dm.executaDepois(
            u("SqlMarcaItemDoDiario"),
            {{u("ID_DIARIO"), e.id},
             {u("COD_VEND"), e.codVend > 0 ? QVariant(e.codVend) : semNumero},
             {u("OBS"), obs.isEmpty() ? semTexto : QVariant(obs)},
             // A ticket printed offline is not printed again by the next production print.
             {u("STS_IMP_ITENS"), e.impresso ? QVariant(u("T")) : semTexto},
             {u("DOCUMENTO"), documento},
             {u("NUM_ITEM"), numItem}});
    };
    ProdutoSelecionado produto;
    produto.COD_PROD = e.codProd;
    produto.DESCRICAO = e.descricao;
    produto.VLR_PRECO = e.preco;
    produto.COD_DEPART = e.codDepart;
    const PersistenciaComanda::Gravacao g = comanda.InsereComanda(produto, e.quantidade, e.preco);
    if (g.semConexao)
        return Desfecho::SemConexao;
    // A written item is marked with the document of the header it went into and the item number
    // order entry drew.
    if (g.gravado && comanda.cabecalho) {
        m_c.diario.marcaAplicada(e.id, comanda.cabecalho->DOCUMENTO, g.numItem);
        return Desfecho::Aplicada;
    }
    // A refusal: unless the item is there after all (the key refused a second copy).
    try {
        if (const auto ja = itemGravado(e.id)) {
            m_c.diario.marcaAplicada(e.id, ja->first, ja->second);
            return Desfecho::JaGravada;
        }
    } catch (const FalhaConexao&) {
        return Desfecho::SemConexao;
    }
    QString motivo = interacao.textos.join(u(" ")).trimmed();
    // With no captured message, a generic reason is stored so the refused entry still explains
    // itself.
    if (motivo.isEmpty())
        motivo = u("o item não foi inserido");
    m_c.diario.marcaRecusada(e.id, motivo);
    return Desfecho::Recusada;
}

ReproducaoDiario::Resultado ReproducaoDiario::reproduz(int maximo)
{
    Resultado r;
    int vistas = 0;
    for (const EntradaDiario& e : m_c.diario.pendentes()) {
        // A negative maximo means no limit. The count includes every entry tried, whatever its
        // outcome.
        if (maximo >= 0 && vistas >= maximo)
            break;
        ++vistas;
        switch (aplica(e)) {
        case Desfecho::Aplicada:
            ++r.aplicadas;
            break;
        case Desfecho::JaGravada:
            ++r.jaGravadas;
            break;
        case Desfecho::Recusada:
            ++r.recusadas;
            break;
        // The loop returns at once, so the entries after this one stay pending for the next
        // replay.
        case Desfecho::SemConexao:
            r.semConexao = true;
            return r;
        }
    }
    return r;
}
