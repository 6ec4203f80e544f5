#include "CatalogoPartes.h"

// Table, terminal, condominium, quote, tracking and kit reports, and the quote form.
// Money is rounded with ROUND, which both engines read alike; dates and times are formatted
// by the program, so no statement converts them to text.

namespace
{

// A comanda's occupants count once, however many item rows it has: the items are summed per
// document first, then the documents per day and table.
constexpr const char* ksqlTicketMedioMesa = R"sql(
    SELECT T.DATA, T.MESA, SUM(T.OCUPANTES) AS OCUPANTES,
        ROUND(SUM(T.TOTAL), 2) AS TOTAL,
        CASE WHEN SUM(T.OCUPANTES) > 0
            THEN ROUND(SUM(T.TOTAL) * 1.0 / SUM(T.OCUPANTES), 2)
            ELSE 0 END AS TK_MEDIO
    FROM (
        SELECT N.DOCUMENTO, N.DATA, N.MESA, N.NUM_OCUPANTE AS OCUPANTES,
            SUM(I.VLR_QTDE * I.VLR_PRECO) AS TOTAL
        FROM CMD_NOTA N
            INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
        WHERE N.MESA BETWEEN :iMesa AND :fMesa
            AND N.DATA BETWEEN :iData AND :fData
            AND N.CUPOM IS NOT NULL
            AND COALESCE(N.CHK_CANCELADO, 'F') = 'F'
            AND COALESCE(I.CHK_CANCELADO, 'F') = 'F'
            AND COALESCE(N.NUM_OCUPANTE, 0) > 0
        GROUP BY N.DOCUMENTO, N.DATA, N.MESA, N.NUM_OCUPANTE
    ) T
    GROUP BY T.DATA, T.MESA
    ORDER BY T.DATA, T.MESA
)sql";

// The same per-document step: TOTCLIENTE adds each comanda's occupants once. The product's
// description is the one of the comanda's store.
constexpr const char* ksqlAnaliseProd = R"sql(
    SELECT T.DATA, T.COD_PROD, P.DESCRICAO, SUM(T.OCORRENCIAS) AS OCORRENCIA_PROD,
        ROUND(SUM(T.QTDE), 3) AS QTDE, SUM(T.OCUPANTES) AS TOTCLIENTE
    FROM (
        SELECT N.DOCUMENTO, N.DATA, N.COD_LOJA, I.COD_PROD, N.NUM_OCUPANTE AS OCUPANTES,
            COUNT(I.COD_PROD) AS OCORRENCIAS, SUM(I.VLR_QTDE) AS QTDE
        FROM CMD_NOTA N
            INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
        WHERE I.COD_PROD = :IPROD
            AND N.DATA BETWEEN :IDATA AND :FDATA
            AND N.CUPOM IS NOT NULL
            AND COALESCE(N.CHK_CANCELADO, 'F') = 'F'
            AND COALESCE(I.CHK_CANCELADO, 'F') = 'F'
            AND COALESCE(N.NUM_OCUPANTE, 0) > 0
        GROUP BY N.DOCUMENTO, N.DATA, N.COD_LOJA, I.COD_PROD, N.NUM_OCUPANTE
    ) T
        INNER JOIN PRODUTO P ON P.COD_PROD = T.COD_PROD AND P.COD_LOJA = T.COD_LOJA
    GROUP BY T.DATA, T.COD_PROD, P.DESCRICAO
    ORDER BY T.DATA
)sql";

// Typed search texts are literal: "%" and "_" match themselves.
constexpr const char* kRelMesaProdutoCodigo = R"sql(
    SELECT *
    FROM PRODUTO
    WHERE CHK_ATIVO = 'T'
        AND COD_PROD = :pProd
        AND COD_LOJA = :pLoja
)sql";

// The caller sends :pProd as a LIKE pattern whose literal "%" and "_" carry a backslash, the
// declared escape. For example, sending '50\%%' finds descriptions that begin with "50%".
// DESCRICAO is compared as stored, without UPPER, so case follows the column's collation.
constexpr const char* kRelMesaProdutoDescricao = R"sql(
    SELECT COD_PROD, DESCRICAO
    FROM PRODUTO
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :pLoja
        AND DESCRICAO LIKE :pProd ESCAPE '\'
    ORDER BY DESCRICAO
)sql";

// All active products of the store, with the same two columns and order as the description search.
constexpr const char* kRelMesaProdutoTodos = R"sql(
    SELECT COD_PROD, DESCRICAO
    FROM PRODUTO
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :pLoja
    ORDER BY DESCRICAO
)sql";

// Only the column side is upper-cased, so :texto must arrive in upper case. For example, typed
// "ana" sent as 'ANA%' finds "Ana Paula", while 'ana%' finds nothing wherever the comparison is
// case-sensitive.
constexpr const char* kRelDocPesqFuncionario = R"sql(
    SELECT cod_func, nome
    FROM FUNCIONARIO
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
        AND UPPER(nome) LIKE :texto ESCAPE '\'
    ORDER BY nome
)sql";

// All active employees of the store in name order; the same columns as the filtered search.
constexpr const char* kRelDocPesqFuncionarioTodos = R"sql(
    SELECT cod_func, nome
    FROM FUNCIONARIO
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
    ORDER BY nome
)sql";

// Customers come back with their code aliased to cod_func, so the same two columns, cod_func and
// nome, serve a list whether it shows employees, customers or terminals. The pattern rules match
// the employee search: an upper-case :texto with a backslash escape.
constexpr const char* kRelDocPesqCliente = R"sql(
    SELECT cod_cli AS cod_func, nome
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
        AND UPPER(nome) LIKE :texto ESCAPE '\'
    ORDER BY nome
)sql";

// All active customers of the store, with the same aliasing as the filtered search.
constexpr const char* kRelDocPesqClienteTodos = R"sql(
    SELECT cod_cli AS cod_func, nome
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
    ORDER BY nome
)sql";

// Terminals alias their code to cod_func and their description to nome. Unlike the other searches,
// they sort by code rather than by name.
constexpr const char* kRelDocPesqTerminal = R"sql(
    SELECT cod_term AS cod_func, descricao AS nome
    FROM CMD_TERMINAIS
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
        AND UPPER(descricao) LIKE :texto ESCAPE '\'
    ORDER BY cod_term
)sql";

// All active terminals of the store, ordered by code.
constexpr const char* kRelDocPesqTerminalTodos = R"sql(
    SELECT cod_term AS cod_func, descricao AS nome
    FROM CMD_TERMINAIS
    WHERE CHK_ATIVO = 'T'
        AND COD_LOJA = :loja
    ORDER BY cod_term
)sql";

// Every customer type, with no store or active-flag filter, in description order.
constexpr const char* kRelCondominioGrupos = R"sql(
    SELECT cod_tipo_cli, descricao
    FROM cliente_tipo
    ORDER BY descricao
)sql";

// Every store and document type that carried the number; names from the document's store.
constexpr const char* ksqlRastreamentoComanda = R"sql(
    SELECT N.NUM_COMANDA, N.DOCUMENTO, N.CUPOM, N.DATA AS DATA_NOTA, N.HORA AS HORA_NOTA,
        N.COD_FUN_CANC,
        (SELECT F.NOME FROM FUNCIONARIO F
            WHERE F.COD_FUNC = N.COD_FUN_CANC AND F.COD_LOJA = N.COD_LOJA) AS NOME_FUNC_CANC,
        CASE WHEN N.CHK_BAIXA = 'T' THEN 'SIM' ELSE 'NÃO' END AS CMD_BAIXADA,
        CASE WHEN N.CHK_CANCELADO = 'T' THEN 'SIM' ELSE 'NÃO' END AS CMD_CANCELADA,
        N.HORA_FINAL, I.COD_PROD AS COD_PROD,
        (SELECT P.DESCRICAO FROM PRODUTO P
            WHERE P.COD_PROD = I.COD_PROD AND P.COD_LOJA = N.COD_LOJA) AS DESCRICAO_PRODUTO,
        ROUND(I.VLR_PRECO, 2) AS ITEM_PRECO, ROUND(I.VLR_QTDE, 3) AS ITEM_QUANTIDADE,
        ROUND(I.VLR_TOTAL, 2) AS ITEM_TOTAL, I.DATA AS ITEM_DATA, I.HORA AS ITEM_HORA,
        I.COD_VEND,
        (SELECT F.NOME FROM FUNCIONARIO F
            WHERE F.COD_FUNC = I.COD_VEND AND F.COD_LOJA = N.COD_LOJA) AS ITEM_NOME_VEND,
        CASE WHEN I.CHK_BAIXA = 'T' THEN 'SIM' ELSE 'NÃO' END AS ITEM_BAIXADO,
        CASE WHEN I.CHK_CANCELADO = 'T' THEN 'SIM' ELSE 'NÃO' END AS ITEM_CANCELADO,
        I.TERMINAL
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
    WHERE N.NUM_COMANDA = :comanda
        AND CAST(N.DATA AS DATE) BETWEEN :dataIni AND :dataFin
    ORDER BY N.DOCUMENTO, I.NUM_ITEM
)sql";
// SQLite form: DATE() cuts both the stored value and the two parameters down to the day. A row
// stamped late on the final day still falls inside the range, and parameters sent with a time part
// compare by their date alone.
constexpr const char* ksqlRastreamentoComanda_SQLite = R"sql(
    SELECT N.NUM_COMANDA, N.DOCUMENTO, N.CUPOM, N.DATA AS DATA_NOTA, N.HORA AS HORA_NOTA,
        N.COD_FUN_CANC,
        (SELECT F.NOME FROM FUNCIONARIO F
            WHERE F.COD_FUNC = N.COD_FUN_CANC AND F.COD_LOJA = N.COD_LOJA) AS NOME_FUNC_CANC,
        CASE WHEN N.CHK_BAIXA = 'T' THEN 'SIM' ELSE 'NÃO' END AS CMD_BAIXADA,
        CASE WHEN N.CHK_CANCELADO = 'T' THEN 'SIM' ELSE 'NÃO' END AS CMD_CANCELADA,
        N.HORA_FINAL, I.COD_PROD AS COD_PROD,
        (SELECT P.DESCRICAO FROM PRODUTO P
            WHERE P.COD_PROD = I.COD_PROD AND P.COD_LOJA = N.COD_LOJA) AS DESCRICAO_PRODUTO,
        ROUND(I.VLR_PRECO, 2) AS ITEM_PRECO, ROUND(I.VLR_QTDE, 3) AS ITEM_QUANTIDADE,
        ROUND(I.VLR_TOTAL, 2) AS ITEM_TOTAL, I.DATA AS ITEM_DATA, I.HORA AS ITEM_HORA,
        I.COD_VEND,
        (SELECT F.NOME FROM FUNCIONARIO F
            WHERE F.COD_FUNC = I.COD_VEND AND F.COD_LOJA = N.COD_LOJA) AS ITEM_NOME_VEND,
        CASE WHEN I.CHK_BAIXA = 'T' THEN 'SIM' ELSE 'NÃO' END AS ITEM_BAIXADO,
        CASE WHEN I.CHK_CANCELADO = 'T' THEN 'SIM' ELSE 'NÃO' END AS ITEM_CANCELADO,
        I.TERMINAL
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
    WHERE N.NUM_COMANDA = :comanda
        AND DATE(N.DATA) BETWEEN DATE(:dataIni) AND DATE(:dataFin)
    ORDER BY N.DOCUMENTO, I.NUM_ITEM
)sql";

// One line per open kit; its document is part of the key, so two kits that share a number
// never merge. QTDE_KIT counts the kit's open lines, cancelled ones included.
constexpr const char* ksqlRelKitSintetico = R"sql(
    SELECT CN.NUM_COMANDA, CN.CONTATO, CN.DATA, SUM(CI.VLR_TOTAL) AS TOTAL,
        COUNT(CN.NUM_COMANDA) AS QTDE_KIT
    FROM CMD_NOTA CN
        INNER JOIN CMD_ITEM CI ON CN.DOCUMENTO = CI.DOCUMENTO
    WHERE CN.NUM_COMANDA BETWEEN :PDOCINI AND :PDOCFIN
        AND CN.COD_LOJA = :PLOJA
        AND CN.DATA BETWEEN :PDATAINI AND :PDATAFIN
        AND (CN.FLG_TIPO_DOC = 'K' OR CN.FLG_TIPO_DOC = 'T')
        AND CI.CHK_BAIXA = 'F'
        AND CN.CHK_BAIXA = 'F'
    GROUP BY CN.NUM_COMANDA, CN.DOCUMENTO, CN.CONTATO, CN.DATA
    ORDER BY CN.NUM_COMANDA, CN.DOCUMENTO
)sql";

// One row per open item of the open kits, under the same filters as the summary. Cancelled items
// stay in, since only CHK_BAIXA is checked. The INNER JOIN to PRODUTO uses the comanda's store, so
// an item whose product has no row there appears in the summary's total but not here.
constexpr const char* ksqlRelKitAnalitico = R"sql(
    SELECT CN.NUM_COMANDA, CN.CONTATO, CN.DATA, CI.COD_PROD, P.DESCRICAO, CI.VLR_QTDE,
        CI.VLR_PRECO, CI.VLR_TOTAL, P.FLG_UNIDADE_VENDA
    FROM CMD_NOTA CN
        INNER JOIN CMD_ITEM CI ON CN.DOCUMENTO = CI.DOCUMENTO
        INNER JOIN PRODUTO P ON CI.COD_PROD = P.COD_PROD AND P.COD_LOJA = CN.COD_LOJA
    WHERE CN.NUM_COMANDA BETWEEN :PDOCINI AND :PDOCFIN
        AND CN.COD_LOJA = :PLOJA
        AND CN.DATA BETWEEN :PDATAINI AND :PDATAFIN
        AND (CN.FLG_TIPO_DOC = 'K' OR CN.FLG_TIPO_DOC = 'T')
        AND CI.CHK_BAIXA = 'F'
        AND CN.CHK_BAIXA = 'F'
    ORDER BY CN.NUM_COMANDA, CN.DOCUMENTO, CI.COD_PROD
)sql";

// An open quote with its open lines; cancelled lines print marked and add nothing.
constexpr const char* ksqlRelDav = R"sql(
    SELECT N.NUM_COMANDA, N.DOCUMENTO, N.CNPJ_CPF, N.CONTATO, N.COD_CLI, C.ENDERECO, C.BAIRRO,
        C.CIDADE, C.UF, C.TELEFONE, C.COMPLEMENTO, I.OBS AS OBS_PROD, C.OBS,
        I.HORA, N.DATA, I.COD_PROD, ROUND(I.VLR_QTDE, 3) AS QUANTIDADE,
        ROUND(I.VLR_PRECO, 2) AS PCO_UNIT, ROUND(I.VLR_TOTAL, 2) AS PCO_TOTAL,
        (SELECT P.DESCRICAO FROM PRODUTO P
            WHERE P.COD_PROD = I.COD_PROD AND P.COD_LOJA = N.COD_LOJA) AS DESC_PROD,
        CASE WHEN I.CHK_CANCELADO = 'T' THEN 'SIM' ELSE 'NÃO' END AS CANCELADO,
        CASE WHEN (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
            THEN ROUND(I.VLR_TOTAL, 2) ELSE 0 END AS TOT_REAL
    FROM (CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO)
        LEFT JOIN CLIENTE C ON N.COD_CLI = C.COD_CLI AND C.COD_LOJA = N.COD_LOJA
    WHERE N.NUM_COMANDA = :pDAV
        AND N.FLG_TIPO_DOC = 'D'
        AND N.CHK_BAIXA = 'F'
        AND I.CHK_BAIXA = 'F'
    ORDER BY I.HORA, I.COD_PROD
)sql";

// The kit search lists the store's open kits only, not every document of the history.
constexpr const char* kRelKitsPesquisa = R"sql(
    SELECT NUM_COMANDA, CONTATO, DATA
    FROM CMD_NOTA
    WHERE COD_LOJA = :loja
        AND FLG_TIPO_DOC IN ('K', 'T')
        AND CHK_BAIXA = 'F'
        AND CAST(NUM_COMANDA AS VARCHAR(20)) LIKE :texto
    ORDER BY NUM_COMANDA
)sql";

// All open kits of the store. The filtered search matches the number as text, so a caller's '12%'
// lists kits 12, 120 and 1234.
constexpr const char* kRelKitsPesquisaTodos = R"sql(
    SELECT NUM_COMANDA, CONTATO, DATA
    FROM CMD_NOTA
    WHERE COD_LOJA = :loja
        AND FLG_TIPO_DOC IN ('K', 'T')
        AND CHK_BAIXA = 'F'
    ORDER BY NUM_COMANDA
)sql";

} // namespace

// Builds a new list on each call from the UTF-8 literals; each first argument is the name callers
// look the statement up by.
QList<InstrucaoSql> CatalogoPartes::relatorios2()
{
    // Apart from sqlRastreamentoComanda, every text here is written once for all engines. None of
    // these entries fills the PostgreSQL slot.
    return {
        mesma("sqlTicketMedioMesa", ksqlTicketMedioMesa),
        mesma("sqlAnaliseProd", ksqlAnaliseProd),
        mesma("relMesaProdutoCodigo", kRelMesaProdutoCodigo),
        mesma("relMesaProdutoDescricao", kRelMesaProdutoDescricao),
        mesma("relMesaProdutoTodos", kRelMesaProdutoTodos),
        mesma("relDocPesqFuncionario", kRelDocPesqFuncionario),
        mesma("relDocPesqFuncionarioTodos", kRelDocPesqFuncionarioTodos),
        mesma("relDocPesqCliente", kRelDocPesqCliente),
        mesma("relDocPesqClienteTodos", kRelDocPesqClienteTodos),
        mesma("relDocPesqTerminal", kRelDocPesqTerminal),
        mesma("relDocPesqTerminalTodos", kRelDocPesqTerminalTodos),
        mesma("relCondominioGrupos", kRelCondominioGrupos),
        duas("sqlRastreamentoComanda", ksqlRastreamentoComanda, ksqlRastreamentoComanda_SQLite),
        mesma("sqlRelKitSintetico", ksqlRelKitSintetico),
        mesma("sqlRelKitAnalitico", ksqlRelKitAnalitico),
        mesma("sqlRelDav", ksqlRelDav),
        mesma("relKitsPesquisa", kRelKitsPesquisa),
        mesma("relKitsPesquisaTodos", kRelKitsPesquisaTodos),
    };
}
