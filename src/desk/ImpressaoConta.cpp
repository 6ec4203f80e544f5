/*
 * Builds and prints the desk's conference bill. imprime is the entry point: it asks texto for the
 * lines, and texto reads the items through itens, a synthetic or analytic query filtered by
 * document, group, store and desk type. texto then adds the store name, the clock's time and the
 * comanda label and hands everything to TextoConta::linhas. envia sends the lines either to the
 * receipt printer or to the named printer. impressoras fills the printer choice separately, either
 * from the settings or from qrExibeImpressoras. The data module, printing module, settings and
 * clock are held by reference, so they must outlive the object.
 */
#include "ImpressaoConta.h"

#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QSqlQuery>
#include <QSqlRecord>

ImpressaoConta::ImpressaoConta(TDMXAL& dm, TDMImpressao& impressao, const TConfigGeral& config,
                               const Clock& clock, int codLoja, QString tipoForm)
    : m_dm(dm), m_impressao(impressao), m_config(config), m_clock(clock), m_codLoja(codLoja),
      m_tipoForm(std::move(tipoForm))
{
}

ListaImpressoras ImpressaoConta::impressoras() const
{
    ListaImpressoras r;
    // A forced receipt printer replaces the whole list, so the query and the default-printer
    // lookup below are skipped.
    if (m_config.ForcarEscPos && !m_config.posprinter_impressora.isEmpty()) {
        r.nomes = {m_config.posprinter_impressora};
        r.indice = 0;
        return r;
    }
    try {
        QSqlQuery q = m_dm.executa(u("qrExibeImpressoras"));
        while (q.next())
            r.nomes.append(q.value(0).toString());
    } catch (const Falha&) {
        // The desk opens without printers rather than not at all.
        r.nomes.clear();
    }
    // indexOf gives -1 when impressora_padrao is not among the names. With names {A, B} and
    // default C, the index falls to 0; an empty list keeps -1.
    r.indice = static_cast<int>(r.nomes.indexOf(m_config.impressora_padrao));
    if (r.indice < 0 && !r.nomes.isEmpty())
        r.indice = 0;
    return r;
}

QList<ItemConta> ImpressaoConta::itens(TipoConta tipo, const OrigemConta& origem) const
{
    // A kit desk works on both kit types; every other desk on its own type only.
    const bool kit = m_tipoForm == QLatin1String("K");
    // A codVinculo of 0 or less goes to p2 as -1. pTipoKit is T on a kit desk and otherwise
    // repeats the desk's own type.
    const Parametros p{{u("p1"), origem.documento},
                       {u("p2"), origem.codVinculo < 1 ? -1 : origem.codVinculo},
                       {u("pLoja"), m_codLoja},
                       {u("pTipo"), m_tipoForm},
                       {u("pTipoKit"), kit ? u("T") : m_tipoForm}};
    const bool sintetico = tipo == TipoConta::Sintetico;
    QSqlQuery q = m_dm.executa(sintetico ? u("qrConfSint") : u("qrConfAnal"), p);
    QList<ItemConta> r;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        ItemConta item;
        item.codProd = rec.value(u("COD_PROD")).toInt();
        item.descricao = rec.value(u("DESCRICAO")).toString();
        item.preco = Decimal::deVariant(rec.value(u("VLR_PRECO")));
        item.quantidade = Decimal::deVariant(rec.value(u("VLR_QTDE")));
        item.total = Decimal::deVariant(rec.value(u("VLR_TOTAL")));
        item.acrescimo = Decimal::deVariant(rec.value(u("ACRESCIMO")));
        // Comanda number, time and attendant are read only from the analytic query; synthetic
        // items keep their defaults.
        if (!sintetico) {
            item.numComanda = rec.value(u("NUM_COMANDA")).toString();
            item.hora = TDMXAL::lerHora(rec.value(u("HORA")));
            item.atendente = rec.value(u("NOME")).toString();
        }
        r.append(item);
    }
    return r;
}

QString ImpressaoConta::nomeLoja() const
{
    QSqlQuery q = m_dm.executa(u("SqlLoja"), {{u("PCOD_LOJA"), m_codLoja}});
    // Keeps at most the first 40 characters of RAZAO_SOCIAL; gives an empty string when the store
    // has no row.
    return q.next() ? q.record().value(u("RAZAO_SOCIAL")).toString().left(40) : QString();
}

QStringList ImpressaoConta::texto(TipoConta tipo, const OrigemConta& origem,
                                  const QString& rateio) const
{
    DadosConta dados;
    dados.tipo = tipo;
    dados.itens = itens(tipo, origem);
    // No rows means no bill. Returning here skips the store read and lets imprime report SemItens.
    if (dados.itens.isEmpty())
        return {};
    dados.loja = nomeLoja();
    dados.momento = m_clock.agora();
    // The group label is used only when codVinculo is positive; otherwise an empty label goes to
    // TextoConta::comandas along with the comanda number.
    dados.comandas = TextoConta::comandas(origem.codVinculo > 0 ? origem.grupo : QString(),
                                          QString::number(origem.numComanda));
    dados.rateio = rateio;
    dados.mensagemAdicional = m_config.MensagemAdicionalConferencia;
    return TextoConta::linhas(dados);
}

void ImpressaoConta::envia(const QStringList& linhas, const QString& impressora)
{
    // An empty entry never means the receipt printer: that needs a port set in the settings.
    if (!m_config.posprinter_impressora.isEmpty() && impressora == m_config.posprinter_impressora)
        m_impressao.ImprimeEscPos(linhas);
    else
        m_impressao.ImprimeLinhas(impressora, linhas, QFont(u("Consolas")));
}

ResultadoConta ImpressaoConta::imprime(TipoConta tipo, const OrigemConta& origem,
                                       const QString& rateio, const QString& impressora)
{
    ResultadoConta r;
    // A document of 0 or less means an empty grid: the result stays Nada with no message, and
    // nothing is read.
    if (origem.documento <= 0)
        return r;
    try {
        r.linhas = texto(tipo, origem, rateio);
        if (r.linhas.isEmpty()) {
            r.situacao = SituacaoConta::SemItens;
            r.mensagem = u("Nenhum item para ser impresso.");
            return r;
        }
        envia(r.linhas, impressora);
        r.situacao = SituacaoConta::Impressa;
        r.mensagem = u("Impressão realizada com sucesso!");
    } catch (const Falha& f) {
        r.situacao = SituacaoConta::Falhou;
        r.mensagem = f.mensagem();
    } catch (const std::exception& e) {
        r.situacao = SituacaoConta::Falhou;
        r.mensagem = QString::fromUtf8(e.what());
    }
    return r;
}
