/*
 * Checks the boxes of the ticket-per-table and product-analysis windows and opens their catalogue
 * statements. It also sums the ticket rows into totals, resolves a product code typed in the box
 * and fills the product search. Checks run in a fixed order, numbers then dates, and the first
 * failure throws FalhaCampo before the set is closed. entraProduto leaves the window untouched and
 * answers an action for the caller to carry out.
 */
#include "RelatoriosMesa.h"

#include "FalhaCampo.h"
#include "data/Catalogo.h"
#include "ui/ConjuntoDados.h"
#include "ui/Esquema.h"

namespace
{
QString u8(const char* t)
{
    return QString::fromUtf8(t);
}

// The start date is checked first, so with both invalid the focus goes to edDataIni.
void confereDatas(const QDate& ini, const QDate& fin)
{
    if (!ini.isValid())
        throw FalhaCampo(u8("edDataIni"), u8("Data incial inválida!"));
    if (!fin.isValid())
        throw FalhaCampo(u8("edDataFin"), u8("Data incial inválida!"));
}
} // namespace

namespace RelatoriosMesa
{

void executaTicket(ConjuntoDados& cds, const QString& mesaInicial, const QString& mesaFinal,
                   const QDate& dataIni, const QDate& dataFin)
{
    // Table numbers are taken from the digits of each box.
    const auto ini = LeituraCampos::inteiroDosDigitos(mesaInicial);
    if (!ini)
        throw FalhaCampo(u8("EdInicial"), u8("O número da mesa não foi informado!"));
    const auto fin = LeituraCampos::inteiroDosDigitos(mesaFinal);
    if (!fin)
        throw FalhaCampo(u8("EdFinal"), u8("O número da mesa não foi informado!"));
    confereDatas(dataIni, dataFin);
    // Closed only after every check has passed.
    cds.fecha();
    cds.abre(Catalogo::texto(u8("sqlTicketMedioMesa"), cds.dm().motor()),
             {{u8("iMesa"), *ini},
              {u8("fMesa"), *fin},
              {u8("iData"), QDateTime(dataIni, QTime(0, 0))},
              {u8("fData"), QDateTime(dataFin, QTime(0, 0))}});
}

Totais totaisTicket(const ConjuntoDados& cds)
{
    Totais t;
    // Sums over every row currently held in cds.
    for (int i = 0; i < cds.quantidade(); ++i) {
        t.total += cds.valor(i, u8("TOTAL")).toDouble();
        t.clientes += cds.valor(i, u8("OCUPANTES")).toLongLong();
    }
    // The guard keeps ticket at 0 with no customers; e.g. a total of 300.0 over 12 occupants gives
    // 25.0.
    if (t.clientes > 0)
        t.ticket = t.total / static_cast<double>(t.clientes);
    return t;
}

void executaAnalise(ConjuntoDados& cds, const QString& produto, const QDate& dataIni,
                    const QDate& dataFin)
{
    const auto cod = LeituraCampos::inteiroDosDigitos(produto);
    if (!cod)
        throw FalhaCampo(u8("edProd"), u8("O Produto não foi informado!"));
    confereDatas(dataIni, dataFin);
    cds.fecha();
    cds.abre(Catalogo::texto(u8("sqlAnaliseProd"), cds.dm().motor()),
             {{u8("IPROD"), *cod},
              {u8("IDATA"), QDateTime(dataIni, QTime(0, 0))},
              {u8("FDATA"), QDateTime(dataFin, QTime(0, 0))}});
}

EntradaProduto entraProduto(TDMXAL& dm, int codLoja, const QString& texto)
{
    using A = EntradaProduto::Acao;
    // Trimmed text decides the action: blank or "0" opens the search, "abc" clears, "-5" is
    // invalid, and a value beyond int answers not found without querying.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {A::AbrePesquisa, 0, {}};
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return {A::Limpa, 0, {}};
    if (n == 0)
        return {A::AbrePesquisa, 0, {}};
    if (n < 0)
        return {A::CodigoInvalido, 0, {}};
    if (n > std::numeric_limits<int>::max())
        return {A::NaoEncontrado, 0, {}};
    QSqlQuery q = dm.executa(u8("relMesaProdutoCodigo"),
                             {{u8("pProd"), static_cast<int>(n)}, {u8("pLoja"), codLoja}});
    // Stays not found when the query returns no row.
    EntradaProduto r{A::NaoEncontrado, 0, {}};
    if (q.next())
        r = {A::Encontrado, q.value(u8("COD_PROD")).toInt(), q.value(u8("DESCRICAO")).toString()};
    q.finish();
    return r;
}

int pesquisaProdutos(ConjuntoDados& cds, int codLoja, const QString& texto)
{
    cds.fecha();
    // Empty text lists all the store's products; otherwise the escaped text plus % is bound as a
    // prefix. Unlike the documents search, it is not upper-cased here.
    if (texto.isEmpty())
        cds.abre(Catalogo::texto(u8("relMesaProdutoTodos"), cds.dm().motor()),
                 {{u8("pLoja"), codLoja}});
    else
        cds.abre(Catalogo::texto(u8("relMesaProdutoDescricao"), cds.dm().motor()),
                 {{u8("pLoja"), codLoja}, {u8("pProd"), escapaLike(texto) + QLatin1Char('%')}});
    return cds.quantidade();
}

} // namespace RelatoriosMesa
