/*
 * Keeps printers and printing lists through named queries of the data module: each method hands
 * its parameters to one query and maps the result columns by position into the plain structs.
 * Every save passes the description through validada first, so a blank one raises
 * DescricaoInvalida before any query runs, and a valid one is stored in capitals, cut to the
 * column size; ports are only cut. A read with a code of zero or less returns nothing without
 * querying.
 */
#include "CadastroImpressao.h"

#include "data/GravaLinha.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

namespace
{
// Whitespace alone counts as blank, but the text kept is the untrimmed one in capitals: " abc"
// with size 50 becomes " ABC".
QString validada(const QString& descricao, int tamanho)
{
    if (descricao.trimmed().isEmpty())
        throw DescricaoInvalida();
    // left() only cuts; a description of 60 characters is stored as its first 50.
    return descricao.toUpper().left(tamanho);
}
} // namespace

DescricaoInvalida::DescricaoInvalida() : Falha(u("Descrição inválida!")) {}

std::optional<Impressora> CadastroImpressoras::procura(int codigo)
{
    if (codigo <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("qrImpressoras"), {{u("pcod"), codigo}});
    if (!q.next())
        return std::nullopt;
    // Columns by position: code, description, port, in the order the query selects them.
    return Impressora{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QList<Impressora> CadastroImpressoras::todas()
{
    QList<Impressora> lista;
    QSqlQuery q = m_dm.executa(u("qrListarTodasImpressoras"));
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return lista;
}

int CadastroImpressoras::insere(const QString& descricao, const QString& porta)
{
    // Validated before the insert so nothing is written for a blank description; the query's
    // single value is the new code.
    const QString texto = validada(descricao, kTamanhoDescricao);
    return m_dm
        .escalar(u("qrInsereImpressora"),
                 {{u("DESCRICAO"), texto}, {u("PORTA_IMPRESSAO"), porta.left(kTamanhoPorta)}})
        .toInt();
}

void CadastroImpressoras::altera(const Impressora& impressora)
{
    executaUmaLinha(m_dm, u("qrAlteraImpressora"),
                    {{u("DESCRICAO"), validada(impressora.descricao, kTamanhoDescricao)},
                     {u("PORTA_IMPRESSAO"), impressora.porta.left(kTamanhoPorta)},
                     {u("COD_IMP"), impressora.codigo}});
}

void CadastroImpressoras::exclui(int codigo)
{
    // The query's result is not examined here.
    m_dm.executa(u("qrExcluiImpressora"), {{u("COD_IMP"), codigo}});
}

std::optional<ListaImpressao> CadastroListas::procura(int codigo)
{
    if (codigo <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("qrClassificaLista"), {{u("pcod"), codigo}});
    if (!q.next())
        return std::nullopt;
    // Columns by position: code, then description.
    return ListaImpressao{q.value(0).toInt(), q.value(1).toString()};
}

QList<ListaImpressao> CadastroListas::todas()
{
    QList<ListaImpressao> lista;
    QSqlQuery q = m_dm.executa(u("qrExibirLista"));
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

int CadastroListas::insere(const QString& descricao)
{
    return m_dm
        .escalar(u("qrInsereLista"), {{u("DESCRICAO"), validada(descricao, kTamanhoDescricao)}})
        .toInt();
}

void CadastroListas::altera(const ListaImpressao& lista)
{
    executaUmaLinha(m_dm, u("qrAlteraLista"),
                    {{u("DESCRICAO"), validada(lista.descricao, kTamanhoDescricao)},
                     {u("COD_LISTA"), lista.codigo}});
}

void CadastroListas::exclui(int codigo)
{
    m_dm.executa(u("qrExcluiLista"), {{u("COD_LISTA"), codigo}});
}
