/*
 * Supplies the report statements: open comandas with their products, the highest comanda number,
 * cancellations per comanda and per item, launched and cancelled items per employee, and sales
 * totals by product, department and subdepartment. Each constant holds SQL text with named
 * parameters, and relatorios() pairs every text with the name callers ask for. The three sales
 * totals share one parameter set: :p1..:p2 is the date range, :p3..:p4 the employee range,
 * :p5..:p6 the time-of-day window and :p7 the store whose product and department rows are used.
 * They differ by engine only in how the hour is cut out of vi.hora_saida, so each comes in SQL
 * Server, SQLite and PostgreSQL forms.
 */
#include "CatalogoPartes.h"

namespace
{

// Open comandas with their products; the product is the one of the item's store.
constexpr const char* kRelComandasAbertas = R"sql(
    SELECT C.NUM_COMANDA, C.DATA, C.HORA, C.HORA_FINAL,
        CASE WHEN COALESCE(C.COO, 0) > 0 THEN 'EM FECHAMENTO' ELSE 'ABERTA' END AS STATUS,
        I.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA,
        SUM(I.VLR_QTDE) AS QTDE,
        AVG(I.VLR_PRECO) AS PRECO,
        SUM(I.VLR_TOTAL) AS TOTAL
    FROM CMD_NOTA C
        INNER JOIN CMD_ITEM I ON C.DOCUMENTO = I.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE C.CHK_BAIXA = 'F'
        AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
        AND (C.DELIVERYWEB IS NULL OR 0 = :IPDELIVERY)
        AND C.NUM_COMANDA BETWEEN :COMANDAINI AND :COMANDAFIN
        AND COALESCE(C.COO, 0) <= 0
        AND C.FLG_TIPO_DOC = 'C'
    GROUP BY C.COD_CLI, C.NUM_COMANDA, C.DATA, C.COD_FUNC, C.HORA, C.HORA_FINAL,
        C.FLG_TIPO_DOC, C.CNPJ_CPF, C.CONTATO, C.TELEFONE, C.COO, C.DELIVERYWEB,
        C.DATA_ENTREGA, I.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA
    ORDER BY C.NUM_COMANDA DESC, MIN(I.NUM_ITEM)
)sql";

// The highest comanda number: the greater of the web-delivery and the overall maximum.
constexpr const char* kRelCancelMaxComanda = R"sql(
    SELECT MAX(CMD) AS CMD
    FROM (
        SELECT MAX(NUM_COMANDA) AS CMD
        FROM CMD_NOTA
        WHERE DELIVERYWEB IS NOT NULL AND FLG_TIPO_DOC = 'C'
        UNION
        SELECT MAX(NUM_COMANDA) AS CMD
        FROM CMD_NOTA
        WHERE FLG_TIPO_DOC = 'C'
    ) TAB
)sql";

// Comandas cancelled as a whole; the employee is the one of the comanda's store.
constexpr const char* kRelCancelPorComanda = R"sql(
    SELECT C.DOCUMENTO, C.NUM_COMANDA, SUM(I.VLR_TOTAL) AS TOTAL, C.DATA, C.HORA,
        C.COD_FUN_CANC,
        (
            SELECT MAX(F.NOME)
            FROM FUNCIONARIO F
            WHERE F.COD_FUNC = C.COD_FUN_CANC AND F.COD_LOJA = C.COD_LOJA
        ) AS NOME
    FROM CMD_NOTA C
        INNER JOIN CMD_ITEM I ON C.DOCUMENTO = I.DOCUMENTO
    WHERE C.CHK_CANCELADO = 'T'
        AND C.FLG_TIPO_DOC = 'C'
        AND C.DATA BETWEEN :iData AND :fData
        AND C.NUM_COMANDA BETWEEN :iDoc AND :fDoc
    GROUP BY C.DOCUMENTO, C.COD_CLI, C.NUM_COMANDA, C.DATA, C.COD_FUN_CANC, C.HORA, C.COD_LOJA
    ORDER BY C.DATA, C.NUM_COMANDA, C.DOCUMENTO
)sql";

// Single items cancelled from comandas that are not cancelled themselves.
constexpr const char* kRelCancelPorItem = R"sql(
    SELECT C.DOCUMENTO, C.NUM_COMANDA, I.VLR_TOTAL AS TOTAL, C.DATA, C.HORA, I.COD_FUN_CANC,
        (
            SELECT MAX(F.NOME)
            FROM FUNCIONARIO F
            WHERE F.COD_FUNC = I.COD_FUN_CANC AND F.COD_LOJA = I.COD_LOJA
        ) AS NOME,
        P.COD_PROD, P.DESCRICAO
    FROM CMD_NOTA C
        INNER JOIN CMD_ITEM I ON C.DOCUMENTO = I.DOCUMENTO
        INNER JOIN PRODUTO P ON I.COD_PROD = P.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE I.CHK_CANCELADO = 'T'
        AND COALESCE(C.CHK_CANCELADO, 'F') <> 'T'
        AND C.FLG_TIPO_DOC = 'C'
        AND C.DATA BETWEEN :iData AND :fData
        AND C.NUM_COMANDA BETWEEN :iDoc AND :fDoc
    ORDER BY C.DATA, C.NUM_COMANDA, C.DOCUMENTO, I.NUM_ITEM
)sql";

// Items launched and cancelled per employee of the store in a period. An employee whose
// every item was cancelled is listed too (no items left: no share).
constexpr const char* ksqlRelFuncPerc = R"sql(
    SELECT CI.COD_VEND, F.NOME,
        SUM(CASE WHEN COALESCE(CI.CHK_CANCELADO, 'F') = 'F' THEN 1 ELSE 0 END) AS QUANT_TOTAL,
        SUM(CASE WHEN COALESCE(CI.CHK_CANCELADO, 'F') = 'T' THEN 1 ELSE 0 END) AS QUANT_CANCEL
    FROM CMD_ITEM CI
        INNER JOIN CMD_NOTA CN ON CN.DOCUMENTO = CI.DOCUMENTO
        INNER JOIN FUNCIONARIO F ON CI.COD_VEND = F.COD_FUNC AND F.COD_LOJA = CI.COD_LOJA
    WHERE CI.COD_LOJA = :PCODLOJA
        AND CI.COD_VEND BETWEEN :PCLIINI AND :PCLIFIN
        AND CI.DATA BETWEEN :PDATAINI AND :PDATAFIN
    GROUP BY CI.COD_VEND, F.NOME
    ORDER BY CI.COD_VEND
)sql";

// Sold items of sales not excluded, by period, employee and time of day (on every day of the
// period, a plain between). Product and department are those of the current store (:p7).
constexpr const char* kqrRelProdutosVendidos = R"sql(
    SELECT p.cod_prod, p.descricao, SUM(vi.qtde_saida) AS qtde,
        SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CONVERT(TIME, vi.hora_saida, 108) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_prod, p.descricao
    ORDER BY p.descricao
)sql";

// SQLite form: time() turns the stored hour, or the time part of a full date and time, into
// 'HH:MM:SS' text, so :p5 and :p6 must be text in that same shape for BETWEEN to compare them. For
// example, '08:00:00' to '12:30:00' keeps a sale at '09:15:00'. A window that crosses midnight,
// such as '22:00:00' to '02:00:00', has its lower end above its upper end, so BETWEEN matches
// nothing.
constexpr const char* kqrRelProdutosVendidos_SQLite = R"sql(
    SELECT p.cod_prod, p.descricao, SUM(vi.qtde_saida) AS qtde,
        SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND time(vi.hora_saida) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_prod, p.descricao
    ORDER BY p.descricao
)sql";
// PostgreSQL form: the column and both parameters are cast to TIME, so the window is compared as
// time values rather than text. A bound '08:00' becomes 08:00:00. The window applies on every day
// of :p1..:p2, not as one span from the first moment to the last.
constexpr const char* kqrRelProdutosVendidos_Postgres = R"sql(
    SELECT p.cod_prod, p.descricao, SUM(vi.qtde_saida) AS qtde,
        SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CAST(vi.hora_saida AS TIME) BETWEEN CAST(:p5 AS TIME) AND CAST(:p6 AS TIME)
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_prod, p.descricao
    ORDER BY p.descricao
)sql";

// Totals per department of the products sold, under the same filters as the product totals. The
// LEFT JOIN keeps products whose department has no DEPARTAMENTO row in the store; they are
// labelled 'SEM DEPARTAMENTO'. Products with a null cod_depart fall into one group of their own.
// ORDER BY 2 sorts by the description column, so the label sorts among the real department names.
constexpr const char* kqrRelDepVendidos = R"sql(
    SELECT p.cod_depart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CONVERT(TIME, vi.hora_saida, 108) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, d.descricao
    ORDER BY 2
)sql";

// SQLite form: the same statement, with the hour filter written through time() as in the SQLite
// product totals.
constexpr const char* kqrRelDepVendidos_SQLite = R"sql(
    SELECT p.cod_depart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND time(vi.hora_saida) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, d.descricao
    ORDER BY 2
)sql";
// PostgreSQL form: the same statement, with the hour filter cast to TIME on both sides as in the
// PostgreSQL product totals.
constexpr const char* kqrRelDepVendidos_Postgres = R"sql(
    SELECT p.cod_depart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CAST(vi.hora_saida AS TIME) BETWEEN CAST(:p5 AS TIME) AND CAST(:p6 AS TIME)
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, d.descricao
    ORDER BY 2
)sql";

// Totals per department and subdepartment. SUB_DEPARTAMENTO is matched by the two codes without a
// store column. When no subdepartment row exists, its description falls back to the department's;
// with neither row, descricao_subdepart is null while descricao_depart shows 'SEM DEPARTAMENTO'.
// ORDER BY 3 sorts by the department label only, so a department's subdepartments come out
// together, but the query fixes no order among them.
constexpr const char* kqrRelSubDepVendidos = R"sql(
    SELECT p.cod_depart, p.cod_subdepart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        COALESCE(sd.dsc_subdepart, d.descricao) AS descricao_subdepart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
        LEFT JOIN SUB_DEPARTAMENTO sd ON p.cod_depart = sd.cod_depart
            AND p.cod_subdepart = sd.cod_subdepart
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CONVERT(TIME, vi.hora_saida, 108) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, p.cod_subdepart, d.descricao, sd.dsc_subdepart
    ORDER BY 3
)sql";

// SQLite form: differs from the SQL Server text only in the time() hour filter.
constexpr const char* kqrRelSubDepVendidos_SQLite = R"sql(
    SELECT p.cod_depart, p.cod_subdepart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        COALESCE(sd.dsc_subdepart, d.descricao) AS descricao_subdepart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
        LEFT JOIN SUB_DEPARTAMENTO sd ON p.cod_depart = sd.cod_depart
            AND p.cod_subdepart = sd.cod_subdepart
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND time(vi.hora_saida) BETWEEN :p5 AND :p6
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, p.cod_subdepart, d.descricao, sd.dsc_subdepart
    ORDER BY 3
)sql";
// PostgreSQL form: differs only in the TIME casts of the hour filter.
constexpr const char* kqrRelSubDepVendidos_Postgres = R"sql(
    SELECT p.cod_depart, p.cod_subdepart,
        COALESCE(d.descricao, 'SEM DEPARTAMENTO') AS descricao_depart,
        COALESCE(sd.dsc_subdepart, d.descricao) AS descricao_subdepart,
        SUM(vi.qtde_saida) AS qtde, SUM(vi.vlr_preco_total) AS total
    FROM vnd_nota vn
        INNER JOIN vnd_item vi ON vn.cod_vnd_nota = vi.cod_vnd_nota
        INNER JOIN PRODUTO p ON vi.cod_prod = p.cod_prod AND p.COD_LOJA = :p7
        LEFT JOIN DEPARTAMENTO d ON p.cod_depart = d.cod_depart AND d.COD_LOJA = p.COD_LOJA
        LEFT JOIN SUB_DEPARTAMENTO sd ON p.cod_depart = sd.cod_depart
            AND p.cod_subdepart = sd.cod_subdepart
    WHERE vi.data_saida BETWEEN :p1 AND :p2
        AND vi.cod_func BETWEEN :p3 AND :p4
        AND CAST(vi.hora_saida AS TIME) BETWEEN CAST(:p5 AS TIME) AND CAST(:p6 AS TIME)
        AND COALESCE(vi.chk_excluido, 'F') = 'F'
        AND COALESCE(vn.chk_cupom_excluido, 'F') = 'F'
    GROUP BY p.cod_depart, p.cod_subdepart, d.descricao, sd.dsc_subdepart
    ORDER BY 3
)sql";

} // namespace

// Builds a new list on each call, turning every UTF-8 literal into a QString through mesma or
// tres. The first argument of each entry is the name a caller looks the statement up by, so
// renaming one here breaks the lookup.
QList<InstrucaoSql> CatalogoPartes::relatorios()
{
    // The five statements written in portable SQL go through mesma, which fills only the first
    // text and leaves the SQLite and PostgreSQL slots empty. The three sales totals go through
    // tres because their hour filter differs per engine.
    return {
        mesma("RelComandasAbertas", kRelComandasAbertas),
        mesma("RelCancelMaxComanda", kRelCancelMaxComanda),
        mesma("RelCancelPorComanda", kRelCancelPorComanda),
        mesma("RelCancelPorItem", kRelCancelPorItem),
        mesma("sqlRelFuncPerc", ksqlRelFuncPerc),
        tres("qrRelProdutosVendidos", kqrRelProdutosVendidos, kqrRelProdutosVendidos_SQLite,
             kqrRelProdutosVendidos_Postgres),
        tres("qrRelDepVendidos", kqrRelDepVendidos, kqrRelDepVendidos_SQLite,
             kqrRelDepVendidos_Postgres),
        tres("qrRelSubDepVendidos", kqrRelSubDepVendidos, kqrRelSubDepVendidos_SQLite,
             kqrRelSubDepVendidos_Postgres),
    };
}
