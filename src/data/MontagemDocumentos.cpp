/*
 * Builds the SQL text for the quote, condominium and terminal report windows from one Escolha.
 * principal picks the window's select and appends the state filter, the date and code ranges, the
 * optional customer-group list, the closing of the range's open parenthesis and the ordering.
 * sintetico reuses the state, range and closing pieces under a grouped select that gives one total
 * per note and terminal. The pieces only make sense in that order: estado starts the WHERE, faixa
 * leaves a parenthesis open and fechamento closes it. todasEscolhas lists every combination the
 * windows offer, so each resulting text can be checked.
 */
#include "MontagemDocumentos.h"

// Names come from the document's store: a code kept in two stores gives one name, not two
// rows (or a sub-select error on the server). The customer join matches the store as well.

namespace
{

using MontagemDocumentos::Escolha;
using MontagemDocumentos::Janela;

// The statement texts contain non-ASCII literals ('NÃO'), so they are decoded as UTF-8.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

constexpr const char* kSelectOrcamento = R"sql(SELECT CN.num_comanda, CN.documento, CI.cod_vend,
    (SELECT nome FROM funcionario WHERE cod_func = CI.cod_vend AND cod_loja = CN.cod_loja) AS func,
    CN.cod_cli, CN.contato AS cli, CN.data, CN.hora, CI.num_item, CI.cod_prod,
    (SELECT descricao FROM produto WHERE cod_prod = CI.cod_prod AND cod_loja = CN.cod_loja)
        AS descricao,
    CI.vlr_qtde, CI.vlr_preco, CI.vlr_total,
    CASE WHEN CN.chk_baixa = 'T' THEN 'SIM' ELSE 'NÃO' END AS baixado,
    CASE WHEN CN.chk_cancelado = 'T' THEN 'SIM' ELSE 'NÃO' END AS cancelado
FROM CMD_NOTA AS CN
    INNER JOIN CMD_ITEM AS CI ON CN.documento = CI.documento
)sql";

// The LEFT JOIN keeps documents without a registered customer, with the C columns NULL. MAX keeps
// the group's description to a single value even if the code appears in more than one cliente_tipo
// row.
constexpr const char* kSelectCondominio = R"sql(SELECT CN.num_comanda, CN.documento, CI.cod_vend,
    (SELECT nome FROM funcionario WHERE cod_func = CI.cod_vend AND cod_loja = CN.cod_loja) AS func,
    CN.cod_cli, CN.contato AS cli, CN.data, CN.hora, CI.num_item, CI.cod_prod,
    (SELECT descricao FROM produto WHERE cod_prod = CI.cod_prod AND cod_loja = CN.cod_loja)
        AS descricao,
    CI.vlr_qtde, CI.vlr_preco, CI.vlr_total,
    CASE WHEN CN.chk_baixa = 'T' THEN 'SIM' ELSE 'NÃO' END AS baixado,
    CASE WHEN CN.chk_cancelado = 'T' THEN 'SIM' ELSE 'NÃO' END AS cancelado,
    C.cod_tipo_cli,
    (SELECT MAX(descricao) FROM cliente_tipo WHERE cod_tipo_cli = C.cod_tipo_cli)
        AS cod_tipo_desc
FROM (CMD_NOTA AS CN
    INNER JOIN CMD_ITEM AS CI ON CN.documento = CI.documento)
    LEFT JOIN CLIENTE AS C ON CN.cod_cli = C.cod_cli AND C.cod_loja = CN.cod_loja
)sql";

// "baixado" and "cancelado" are the item's flags here.
constexpr const char* kSelectTerminais = R"sql(SELECT CN.num_comanda, CN.documento, CI.cod_vend,
    (SELECT nome FROM funcionario WHERE cod_func = CI.cod_vend AND cod_loja = CN.cod_loja) AS func,
    CN.cod_cli, CN.contato AS cli, CI.terminal, CT.cod_term, CT.descricao AS desc_term,
    CN.data, CN.hora AS CNHORA, CI.hora AS HORA, CI.num_item, CI.cod_prod,
    (SELECT descricao FROM produto WHERE cod_prod = CI.cod_prod AND cod_loja = CN.cod_loja)
        AS descricao,
    CI.vlr_qtde, CI.vlr_preco, CI.vlr_total,
    CASE WHEN CI.chk_baixa = 'T' THEN 'SIM' ELSE 'NÃO' END AS baixado,
    CASE WHEN CI.chk_cancelado = 'T' THEN 'SIM' ELSE 'NÃO' END AS cancelado
FROM (CMD_NOTA AS CN
    INNER JOIN CMD_ITEM AS CI ON CN.documento = CI.documento)
    LEFT JOIN CMD_TERMINAIS AS CT ON CI.terminal = CT.cod_term
)sql";

// SUM adds only the items that pass the state filter, so the default filter leaves cancelled items
// out of the total.
constexpr const char* kSelectTerminaisSintetico = R"sql(SELECT CN.data, CN.hora, CN.num_comanda,
    SUM(CI.vlr_total) AS vlr_total, CN.cupom, CN.documento, CT.cod_term,
    CT.descricao AS desc_term,
    CASE WHEN CN.chk_baixa = 'T' THEN 'SIM' ELSE 'NÃO' END AS baixado,
    CASE WHEN CN.chk_cancelado = 'T' THEN 'SIM' ELSE 'NÃO' END AS cancelado
FROM (CMD_NOTA AS CN
    INNER JOIN CMD_ITEM AS CI ON CN.documento = CI.documento)
    LEFT JOIN CMD_TERMINAIS AS CT ON CI.terminal = CT.cod_term
)sql";

// A NULL flag counts as not cancelled. The trailing space lets the next piece be appended
// directly.
constexpr const char* kItemVivo = "((CI.chk_cancelado != 'T') or (CI.chk_cancelado is null)) ";
constexpr const char* kNotaViva = "((CN.chk_cancelado != 'T') or (CN.chk_cancelado is null)) ";
// A NULL settled flag counts as open, whereas kNotaBaixada below requires exactly 'T'.
constexpr const char* kNotaAberta = "((CN.chk_baixa != 'T') or (CN.chk_baixa is null)) ";
constexpr const char* kNotaBaixada = "((CN.chk_baixa = 'T')) ";

// The state condition of "Filtrar". "Cancelados" is whole documents for quotes, cancelled
// items for the terminals.
QString estado(const Escolha& e)
{
    const bool terminais = e.janela == Janela::Terminais;
    // The terminal report lists table comandas ('C'); the other two windows list quotes ('D').
    const QString tipo = terminais ? t("(CN.flg_tipo_doc = 'C') ") : t("(CN.flg_tipo_doc = 'D') ");
    const QString e_ = t("AND ");
    switch (e.filtrar) {
    case 1:
        return t("WHERE ") + t(kItemVivo) + e_ + t(kNotaAberta) + e_ + t(kNotaViva) + e_ + tipo;
    case 2:
        return t("WHERE ") + t(kItemVivo) + e_ + t(kNotaBaixada) + e_ + t(kNotaViva) + e_ + tipo;
    case 3:
        return terminais ? t("WHERE ((CI.chk_cancelado = 'T')) AND ") + tipo
                         : t("WHERE ((CN.chk_cancelado = 'T')) AND ") + tipo;
    // Covers 0 ("all") and any other index: only live items of live documents.
    default:
        return t("WHERE ") + t(kItemVivo) + e_ + t(kNotaViva) + e_ + tipo;
    }
}

// Every variant starts with AND, because estado ends without one. Every variant also leaves an
// outer parenthesis open around the last range, for fechamento to close.
QString faixa(const Escolha& e)
{
    switch (e.janela) {
    case Janela::Orcamento:
        return t("AND (CN.data between :pDataIni and :pDataFin) AND (CI.cod_vend between "
                 ":pCod_func_Ini and :pCod_func_Fin) AND ((CN.cod_cli between :pCod_cli_Ini and "
                 ":pCod_cli_Fin) ");
    case Janela::Condominio:
        return t("AND (CN.data between :pDataIni and :pDataFin) AND ((CN.cod_cli between "
                 ":pCod_cli_Ini and :pCod_cli_Fin) ");
    case Janela::Terminais:
        break;
    }
    // Reached by Terminais through the break, and by any other window value.
    return t("AND (CN.data between :pDataIni and :pDataFin) AND (CI.cod_vend between "
             ":pCod_func_Ini and :pCod_func_Fin) AND ((CI.terminal between :pterm_ini and "
             ":pterm_fin) ");
}

QString grupo(const Escolha& e)
{
    if (e.janela != Janela::Condominio || e.grupos.isEmpty())
        return QString();
    QStringList marcas;
    for (int i = 0; i < e.grupos.size(); ++i)
        marcas << QStringLiteral(":pGrupo%1").arg(i);
    // This lands inside faixa's open parenthesis. With inicioZero, AND binds tighter than the OR
    // that follows, so rows without a customer also pass.
    return t(" and C.cod_tipo_cli in (") + marcas.join(QLatin1Char(',')) + t(") ");
}

QString fechamento(const Escolha& e)
{
    // A range start of exactly "0" also admits rows whose customer (or terminal) is NULL.
    if (!e.inicioZero)
        return t(") ");
    return e.janela == Janela::Terminais ? t(" OR (CI.terminal is null)) ")
                                         : t(" OR (CN.cod_cli is null)) ");
}

// Each grouping of a layout has its keys in the order: one comanda, employee or terminal
// never falls into two groups with two partial totals.
QString ordenacao(const Escolha& e)
{
    switch (e.janela) {
    // Rows without a customer come first on every engine (PostgreSQL sorts NULL last).
    case Janela::Orcamento:
        // Grouping 2 groups by customer: listar 1 keeps each comanda's lines together, and any
        // other value sorts by product within each customer.
        if (e.ordem == 2)
            return e.listar == 1 ? t(" ORDER BY "
                                     "CASE WHEN CN.cod_cli IS NULL THEN 0 ELSE 1 END, CN.cod_cli, CN.num_comanda, CN.documento, "
                                     "CI.cod_prod ")
                                 : t(" ORDER BY "
                                     "CASE WHEN CN.cod_cli IS NULL THEN 0 ELSE 1 END, CN.cod_cli, CI.cod_prod ");
        // Grouping 1 groups by seller within each day.
        if (e.ordem == 1)
            return t(" ORDER BY CN.data, CI.cod_vend, CN.num_comanda, CN.documento, CI.num_item ");
        return t(" ORDER BY CN.data, CN.num_comanda, CN.documento, CI.num_item ");
    case Janela::Condominio:
        // listar 1 sorts by day, group and product; 2 by group, customer and product; 3 by product
        // alone; any other value lists each document's items in order within day and group.
        switch (e.listar) {
        case 1:
            return t(" order by CN.data, CASE WHEN C.cod_tipo_cli IS NULL THEN 0 ELSE 1 END, C.cod_tipo_cli, CI.cod_prod ");
        case 2:
            return t(" order by CASE WHEN C.cod_tipo_cli IS NULL THEN 0 ELSE 1 END, C.cod_tipo_cli, C.cod_cli, CI.cod_prod ");
        case 3:
            return t(" order by CI.cod_prod ");
        default:
            return t(" order by CN.data, CASE WHEN C.cod_tipo_cli IS NULL THEN 0 ELSE 1 END, C.cod_tipo_cli, CN.num_comanda, CN.documento, "
                     "CI.num_item ");
        }
    case Janela::Terminais:
        break;
    }
    // Order 1 keeps each comanda together within its terminal; otherwise items follow their own
    // time.
    return e.ordem == 1 ? t(" order by CN.data, CT.cod_term, CN.num_comanda, CI.hora ")
                        : t(" order by CN.data, CT.cod_term, CI.hora ");
}

} // namespace

namespace MontagemDocumentos
{

QString principal(const Escolha& e)
{
    // Any window that is neither quotes nor condominium gets the terminal select.
    const char* select = e.janela == Janela::Orcamento    ? kSelectOrcamento
                         : e.janela == Janela::Condominio ? kSelectCondominio
                                                          : kSelectTerminais;
    return t(select) + estado(e) + faixa(e) + grupo(e) + fechamento(e) + ordenacao(e);
}

QString sintetico(const Escolha& e)
{
    // Only the terminal window has a summary. Callers get an empty string for the others.
    if (e.janela != Janela::Terminais)
        return QString();
    // The group list is omitted because it applies only to condominiums. GROUP BY follows the
    // closing parenthesis and names every non-aggregated column, including the two flags the CASE
    // expressions read.
    return t(kSelectTerminaisSintetico) + estado(e) + faixa(e) + fechamento(e) +
           t("group by CN.data, CN.hora, CN.num_comanda, CN.cupom, CN.documento, CN.chk_baixa, "
             "CN.chk_cancelado, CT.cod_term, CT.descricao ") +
           (e.ordem == 1 ? t(" order by CN.data, CT.cod_term, CN.num_comanda, CN.hora ")
                         : t(" order by CN.data, CT.cod_term, CN.hora "));
}

Parametros parametrosGrupos(const QList<int>& grupos)
{
    Parametros p;
    // Keys carry no colon and use grupo()'s numbering: {3, 7} gives pGrupo0 = 3 and pGrupo1 = 7.
    for (int i = 0; i < grupos.size(); ++i)
        p.insert(QStringLiteral("pGrupo%1").arg(i), grupos[i]);
    return p;
}

QList<Escolha> todasEscolhas()
{
    QList<Escolha> lista;
    for (Janela j : {Janela::Orcamento, Janela::Condominio, Janela::Terminais}) {
        // Counts: quotes 2 × 4 × 3 × 2 = 48, condominium 4 × 4 × 1 × 2 = 32 (each also with groups
        // {3, 7}, making 64), and terminals 2 × 4 × 2 × 2 = 32, for 144 choices in all.
        const int listar = j == Janela::Condominio ? 4 : 2;
        const int ordens = j == Janela::Orcamento ? 3 : j == Janela::Terminais ? 2 : 1;
        for (int l = 0; l < listar; ++l)
            for (int f = 0; f < 4; ++f)
                for (int o = 0; o < ordens; ++o)
                    for (bool zero : {false, true}) {
                        lista.append({j, l, f, o, zero, {}});
                        // The group list is filled only for condominium choices, the one window
                        // grupo() uses it for.
                        if (j == Janela::Condominio)
                            lista.append({j, l, f, o, zero, {3, 7}});
                    }
    }
    return lista;
}

} // namespace MontagemDocumentos
