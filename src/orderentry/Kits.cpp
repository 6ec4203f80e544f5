/*
 * Runs the kit queries through TDMXAL named queries: search by name, description or code, item
 * list, price-difference alert, price check and update, new kit value, copy and rename. Queries
 * that depend on promotions get "agora" and "hoje" from the injected Clock through momento, so
 * tests can set the time. AlertaPcoDifKit keeps its last answer in m_ultima and reuses it while
 * the price version, the day and the next promotion start allow. Copy and price update run inside
 * emTransacao so their statements go together.
 */
#include "Kits.h"

#include "PersistenciaComanda.h"

#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString mensagemSemBlocoKit()
{
    return u("Configure a chave SEQUENCIAL_KIT da seção KIT do arquivo Atendimento.ini com um "
             "número de 1 a 1073.");
}

namespace
{
// Separators are removed before any search, names included: "12.345-6" becomes "123456".
QString limpaValor(QString valor)
{
    for (const char* c : {"/", ".", "\\", "-"})
        valor.remove(u(c));
    return valor;
}

// A LIKE pattern that finds the text anywhere, its wildcards taken as letters.
QString contem(const QString& texto)
{
    QString e;
    for (const QChar c : texto) {
        // Each of ! % _ [ gets a "!" before it: "50%" becomes "%50!%%".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_') ||
            c == QLatin1Char('['))
            e += QLatin1Char('!');
        e += c;
    }
    return u("%") + e + u("%");
}
} // namespace

QList<LinhaKit> Kits::PesquisaKit(Pesquisa opcao, const QString& valor)
{
    const QString limpo = limpaValor(valor);
    QList<LinhaKit> linhas;
    // Text left blank after cleaning returns an empty list without querying.
    if (limpo.trimmed().isEmpty())
        return linhas;
    QString nome;
    Parametros p;
    switch (opcao) {
    case Pesquisa::Nome:
        nome = u("cdsLocalizaKitNome");
        p.insert(u("valor"), contem(limpo));
        break;
    case Pesquisa::Descricao:
        nome = u("cdsLocalizaKitDescricao");
        p.insert(u("valor"), contem(limpo));
        break;
    case Pesquisa::Codigo: {
        bool ok = false;
        const int codigo = limpo.trimmed().toInt(&ok);
        // A code that is not an integer returns an empty list.
        if (!ok)
            return linhas;
        nome = u("cdsLocalizaKitCodigo");
        p.insert(u("codigo"), codigo);
        break;
    }
    }
    QSqlQuery q = m_dm.executa(nome, p);
    // Only description and code searches bring the product; name results leave descricao empty.
    const bool comProduto = opcao != Pesquisa::Nome;
    while (q.next()) {
        const QSqlRecord r = q.record();
        LinhaKit l;
        l.CHK_BAIXA = r.value(u("CHK_BAIXA")).toString();
        l.FLG_TIPO_DOC = r.value(u("FLG_TIPO_DOC")).toString();
        l.TipoKit = r.value(u("TipoKit")).toString();
        l.documento = r.value(u("DOCUMENTO")).toInt();
        l.Total = r.value(u("Total")).toDouble();
        l.NUM_COMANDA = r.value(u("NUM_COMANDA")).toInt();
        l.CONTATO = r.value(u("CONTATO")).toString();
        l.DATA = TDMXAL::lerDia(r.value(u("DATA")));
        l.COD_LOJA = r.value(u("COD_LOJA")).toInt();
        if (comProduto)
            l.descricao =
                r.value(u("COD_PROD")).toString() + u(" - ") + r.value(u("DESCRICAO")).toString();
        linhas.append(l);
    }
    return linhas;
}

QList<ItemKit> Kits::ItensKit(int documento)
{
    QList<ItemKit> itens;
    // Columns are read by position, so the order of the query's select must match ItemKit's
    // fields.
    QSqlQuery q = m_dm.executa(u("cdsItensKit"), {{u("idoc"), documento}});
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toDouble(), q.value(4).toDouble()});
    return itens;
}

namespace
{
Parametros momento(const Clock& relogio)
{
    const QDateTime agora = relogio.agora();
    return {{u("agora"), agora}, {u("hoje"), agora.date()}};
}
} // namespace

bool Kits::verificacaoValida(const QVariant& versao, const QDateTime& agora) const
{
    // A cached answer needs an earlier check and the same non-null price version.
    if (!m_ultima || versao.isNull() || versao != m_ultima->versao)
        return false;
    // A promotion's last day is compared as a date, its beginning as a moment.
    if (agora < m_ultima->momento || agora.date() != m_ultima->momento.date())
        return false;
    // With a promotion starting at 14:00, any call from 14:00 on checks again; an invalid date
    // means no promotion ahead.
    return !m_ultima->proximaPromocao.isValid() || agora < m_ultima->proximaPromocao;
}

bool Kits::AlertaPcoDifKit()
{
    const QDateTime agora = m_relogio.agora();
    // Read before the check: a change committed meanwhile shows as a new version next time.
    const QVariant versao = m_dm.escalar(u("qrVersaoPrecoKit"));
    if (verificacaoValida(versao, agora))
        return m_ultima->diferente;
    const Parametros p = momento(m_relogio);
    UltimaVerificacao v;
    v.versao = versao;
    v.momento = agora;
    // Any valid value returned counts as a price difference.
    v.diferente = m_dm.escalar(u("qrVerificaPcoDifKit"), p).isValid();
    v.proximaPromocao = TDMXAL::lerData(m_dm.escalar(u("qrProximaPromocao"), p));
    // Each new check replaces the cache whole.
    m_ultima = v;
    return v.diferente;
}

QList<DiferencaPreco> Kits::VerificaPrecos()
{
    QList<DiferencaPreco> linhas;
    QSqlQuery q = m_dm.executa(u("CdsVerificaPrecoKit"), momento(m_relogio));
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                       q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble()});
    return linhas;
}

int Kits::AtualizaPrecos()
{
    return m_dm.emTransacao([&] {
        QSqlQuery q = m_dm.executa(u("cdsUpdPco"), momento(m_relogio));
        // The number of rows cdsUpdPco changed is passed back through emTransacao.
        return q.numRowsAffected();
    });
}

double Kits::ValorNovoKit(int documento)
{
    Parametros p = momento(m_relogio);
    p.insert(u("iDoc"), documento);
    return m_dm.escalar(u("cdsValorNovoKit"), p).toDouble();
}

std::optional<CopiaKit> Kits::Copia(int documentoAntigo, bool temporario, const QString& nome,
                                    const BlocoNumeros& bloco)
{
    const QDateTime agora = m_relogio.agora();
    return m_dm.emTransacao([&]() -> std::optional<CopiaKit> {
        QSqlQuery q =
            m_dm.executa(u("qrCopiaKitNota"), {{u("DATA"), agora.date()},
                                               {u("HORA"), agora.time()},
                                               {u("sTipoKit"), temporario ? u("T") : u("K")},
                                               {u("NOVO_CONTATO"), nome},
                                               {u("pPrimeiro"), bloco.primeiro},
                                               {u("pUltimo"), bloco.ultimo},
                                               {u("iDoc"), documentoAntigo}});
        // No row means no copy: the items are not copied and the caller gets nothing.
        if (!q.next())
            return std::nullopt;
        // Column 0 is the new document, column 1 its number, both used as keys for the item copy
        // below.
        CopiaKit c{q.value(0).toInt(), q.value(1).toInt()};
        // Releases the first query's result before the next statement runs on the same connection.
        q.finish();
        Parametros p = momento(m_relogio);
        p.insert(u("MAX_DOC"), c.documento);
        p.insert(u("NUM_COMANDA"), c.numero);
        p.insert(u("DATA"), agora.date());
        p.insert(u("HORA"), agora.time());
        p.insert(u("iDocAntigo"), documentoAntigo);
        m_dm.executa(u("qrCopiaKitItens"), p);
        return c;
    });
}

void Kits::Renomeia(int documento, const QString& nome)
{
    // A single statement run outside emTransacao.
    m_dm.executa(u("qrRenomeiaKit"), {{u("CONTATO"), nome}, {u("DOCUMENTO"), documento}});
}
