#include "CatalogoPartes.h"

// Order entry: card headers and items, the open list, the table, seals, blocked cards,
// item entry (product lookup and price), observations and the cancelled-card check.
namespace
{

InstrucaoSql blocoDuas(const char* nome, const char* sqlServer, const char* sqlite)
{
    return {QString::fromUtf8(nome), CatalogoPartes::comProximoDoBloco(sqlServer, Motor::SqlServer),
            CatalogoPartes::comProximoDoBloco(sqlite, Motor::SQLite), QString()};
}

constexpr const char* kSqlVerifica = R"sql(
    SELECT P.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA,
        CAST(I.VLR_QTDE AS DECIMAL(18,3)) AS VLR_QTDE,
        CAST(I.VLR_TOTAL AS DECIMAL(18,2)) AS VLR_TOTAL
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD
    WHERE COALESCE(CHK_CANCELADO,'F') = 'F'
        AND COALESCE(CHK_BAIXA,'F') = 'F'
        AND I.DOCUMENTO = :idoc
    ORDER BY I.NUM_ITEM
)sql";

constexpr const char* kqrInsertCmdNota = R"sql(
    SELECT NUM_OCUPANTE, MESA, CMD_NOTA.COD_CLI, CMD_NOTA.NUM_COMANDA, CMD_NOTA.COD_FUNC,
        CMD_NOTA.DATA, CMD_NOTA.HORA, CMD_NOTA.CHK_BAIXA, CMD_NOTA.COD_LOJA,
        CMD_ITEM.CHK_CANCELADO, CMD_NOTA.DOCUMENTO, CMD_NOTA.HORA_FINAL, CMD_NOTA.FLG_TIPO_DOC,
        CMD_NOTA.CNPJ_CPF, CMD_NOTA.CONTATO, CMD_NOTA.TELEFONE, CMD_NOTA.COO,
        CMD_NOTA.DATA_ENTREGA, CMD_NOTA.COD_CONDICAO_PRECO
    FROM CMD_NOTA
        LEFT JOIN CMD_ITEM ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
    WHERE CMD_NOTA.NUM_COMANDA = :PNUM_COMANDA
        AND CMD_NOTA.COD_LOJA = :PLOJA
        AND CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_NOTA.FLG_TIPO_DOC = :pTipo_Doc
)sql";

// A new header only when, within the same statement, no open header of that number
// and type exists: two terminals opening the same card get one header.
constexpr const char* kqrInsereCmdNota = R"sql(
    INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, COD_CLI,
        CNPJ_CPF, CONTATO, TELEFONE, DATA_ENTREGA, COD_CONDICAO_PRECO)
    OUTPUT INSERTED.DOCUMENTO
    SELECT :NUM_COMANDA, :COD_LOJA, :FLG_TIPO_DOC, :DATA, :HORA, 'F', :COD_CLI, :CNPJ_CPF,
        :CONTATO, :TELEFONE, :DATA_ENTREGA, :COD_CONDICAO_PRECO
    WHERE NOT EXISTS (
        SELECT 1
        FROM CMD_NOTA WITH (UPDLOCK, HOLDLOCK)
        WHERE NUM_COMANDA = :NUM_COMANDA
            AND COD_LOJA = :COD_LOJA
            AND FLG_TIPO_DOC = :FLG_TIPO_DOC
            AND CHK_BAIXA = 'F'
    )
)sql";
constexpr const char* kqrInsereCmdNota_SQLite = R"sql(
    INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, COD_CLI,
        CNPJ_CPF, CONTATO, TELEFONE, DATA_ENTREGA, COD_CONDICAO_PRECO)
    SELECT :NUM_COMANDA, :COD_LOJA, :FLG_TIPO_DOC, :DATA, :HORA, 'F', :COD_CLI, :CNPJ_CPF,
        :CONTATO, :TELEFONE, :DATA_ENTREGA, :COD_CONDICAO_PRECO
    WHERE NOT EXISTS (
        SELECT 1
        FROM CMD_NOTA
        WHERE NUM_COMANDA = :NUM_COMANDA
            AND COD_LOJA = :COD_LOJA
            AND FLG_TIPO_DOC = :FLG_TIPO_DOC
            AND CHK_BAIXA = 'F'
    )
    RETURNING DOCUMENTO
)sql";

// A new header with the next number of a block (quotes, pre-sales, kits), drawn and
// written in one step; no row when the block is full.
constexpr const char* kqrInsereNotaBloco = R"sql(
    INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, COD_CLI,
        CNPJ_CPF, CONTATO, TELEFONE, DATA_ENTREGA, COD_CONDICAO_PRECO)
    OUTPUT INSERTED.DOCUMENTO, INSERTED.NUM_COMANDA
    SELECT B.PROXIMO, :COD_LOJA, :FLG_TIPO_DOC, :DATA, :HORA, 'F', :COD_CLI, :CNPJ_CPF,
        :CONTATO, :TELEFONE, :DATA_ENTREGA, :COD_CONDICAO_PRECO
    FROM {PROXIMO_DO_BLOCO} B
    WHERE B.PROXIMO IS NOT NULL
)sql";
constexpr const char* kqrInsereNotaBloco_SQLite = R"sql(
    INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, COD_CLI,
        CNPJ_CPF, CONTATO, TELEFONE, DATA_ENTREGA, COD_CONDICAO_PRECO)
    SELECT B.PROXIMO, :COD_LOJA, :FLG_TIPO_DOC, :DATA, :HORA, 'F', :COD_CLI, :CNPJ_CPF,
        :CONTATO, :TELEFONE, :DATA_ENTREGA, :COD_CONDICAO_PRECO
    FROM {PROXIMO_DO_BLOCO} B
    WHERE B.PROXIMO IS NOT NULL
    RETURNING DOCUMENTO, NUM_COMANDA
)sql";

// The number a new quote, pre-sale or kit is offered; null when its block is full.
constexpr const char* kqrProximoDoBloco = R"sql(
    SELECT B.PROXIMO
    FROM {PROXIMO_DO_BLOCO} B
)sql";

// One item with the card's next item number, drawn and written in one step, and only
// while its header exists and is still open: an item never lands in a document the
// checkout has settled or another terminal has removed.
constexpr const char* kqrInsereCmdItem = R"sql(
    INSERT INTO CMD_ITEM (DOCUMENTO, CHK_BAIXA, COD_LOJA, NUM_COMANDA, NUM_ITEM, COD_PROD,
        VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, COD_VEND, FLG_STATUS, ACRESCIMO, TERMINAL)
    OUTPUT INSERTED.AUTONUM, INSERTED.NUM_ITEM, INSERTED.NUM_COMANDA, INSERTED.DATA,
        INSERTED.COD_PROD, INSERTED.VLR_QTDE, INSERTED.VLR_PRECO, INSERTED.VLR_TOTAL,
        INSERTED.CHK_CANCELADO
    SELECT N.DOCUMENTO, 'F', :PLOJA, :NUM_COMANDA,
        COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M WITH (UPDLOCK, HOLDLOCK)
            WHERE M.NUM_COMANDA = :NUM_COMANDA
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :PLOJA
        ), 0) + 1,
        :COD_PROD, :VLR_QTDE, :VLR_PRECO, :VLR_TOTAL, :DATA, :HORA, :COD_VEND, :FLG_STATUS,
        :ACRESCIMO, :TERMINAL
    FROM CMD_NOTA N WITH (UPDLOCK, HOLDLOCK)
    WHERE N.DOCUMENTO = :DOCUMENTO
        AND N.CHK_BAIXA = 'F'
)sql";
constexpr const char* kqrInsereCmdItem_SQLite = R"sql(
    INSERT INTO CMD_ITEM (DOCUMENTO, CHK_BAIXA, COD_LOJA, NUM_COMANDA, NUM_ITEM, COD_PROD,
        VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, COD_VEND, FLG_STATUS, ACRESCIMO, TERMINAL)
    SELECT N.DOCUMENTO, 'F', :PLOJA, :NUM_COMANDA,
        COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M
            WHERE M.NUM_COMANDA = :NUM_COMANDA
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :PLOJA
        ), 0) + 1,
        :COD_PROD, :VLR_QTDE, :VLR_PRECO, :VLR_TOTAL, :DATA, :HORA, :COD_VEND, :FLG_STATUS,
        :ACRESCIMO, :TERMINAL
    FROM CMD_NOTA N
    WHERE N.DOCUMENTO = :DOCUMENTO
        AND N.CHK_BAIXA = 'F'
    RETURNING AUTONUM, NUM_ITEM, NUM_COMANDA, DATA, COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL,
        CHK_CANCELADO
)sql";

// What an item needs from its open header, card, product and department, in one read: the
// header's sealed columns and whether it is closing, whether the card is blocked, the
// product's sealed columns, the surcharge, and the card's next item number. No row when the
// header was settled or removed. The header stays locked to the end of the transaction (on
// PostgreSQL by the lock sent before this read), so the number drawn here is still free and
// the header still open when the item is written.
constexpr const char* kqrAntesDoItem = R"sql(
    SELECT N.NUM_COMANDA, N.DATA, N.CNPJ_CPF, N.CONTATO, N.COO, N.ECF,
        CASE WHEN COALESCE(N.COO, 0) > 0 AND N.COD_LOJA = :ILOJA THEN 1 ELSE 0 END AS FECHADA,
        CASE WHEN EXISTS (SELECT 1 FROM CART_BLOQUEIO B WHERE B.COD_CARTELA = :pCartela)
            THEN 1 ELSE 0 END AS BLOQUEADO,
        P.DESCRICAO, P.FLG_UNIDADE_VENDA, P.FLG_SITUACAO_TRIB, S.PERCENTUAL AS VLR_ICMS,
        D.PERC_ACRESCIMO,
        COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M WITH (UPDLOCK, HOLDLOCK)
            WHERE M.NUM_COMANDA = :pCartela
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :ILOJA
        ), 0) + 1 AS PROXIMO_ITEM
    FROM ((CMD_NOTA N WITH (UPDLOCK, HOLDLOCK)
        LEFT JOIN PRODUTO P ON P.COD_PROD = :COD_PROD)
        LEFT JOIN ICMS S ON P.COD_ICMS = S.COD_ICMS)
        LEFT JOIN DEPARTAMENTO D ON D.COD_DEPART = :IDEP AND D.COD_LOJA = :ILOJA
    WHERE N.DOCUMENTO = :DOCUMENTO
        AND N.CHK_BAIXA = 'F'
)sql";
constexpr const char* kqrAntesDoItem_SQLite = R"sql(
    SELECT N.NUM_COMANDA, N.DATA, N.CNPJ_CPF, N.CONTATO, N.COO, N.ECF,
        CASE WHEN COALESCE(N.COO, 0) > 0 AND N.COD_LOJA = :ILOJA THEN 1 ELSE 0 END AS FECHADA,
        CASE WHEN EXISTS (SELECT 1 FROM CART_BLOQUEIO B WHERE B.COD_CARTELA = :pCartela)
            THEN 1 ELSE 0 END AS BLOQUEADO,
        P.DESCRICAO, P.FLG_UNIDADE_VENDA, P.FLG_SITUACAO_TRIB, S.PERCENTUAL AS VLR_ICMS,
        D.PERC_ACRESCIMO,
        COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M
            WHERE M.NUM_COMANDA = :pCartela
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :ILOJA
        ), 0) + 1 AS PROXIMO_ITEM
    FROM ((CMD_NOTA N
        LEFT JOIN PRODUTO P ON P.COD_PROD = :COD_PROD)
        LEFT JOIN ICMS S ON P.COD_ICMS = S.COD_ICMS)
        LEFT JOIN DEPARTAMENTO D ON D.COD_DEPART = :IDEP AND D.COD_LOJA = :ILOJA
    WHERE N.DOCUMENTO = :DOCUMENTO
        AND N.CHK_BAIXA = 'F'
)sql";

// The item with the number and seal worked out from qrAntesDoItem, under the lock that read
// took: it is written with the transaction's end. CHK_CANCELADO is written as the seal took
// it, whatever default a shop's table gives the column. The open header is checked again.
constexpr const char* kqrInsereItemSelado = R"sql(
    INSERT INTO CMD_ITEM (DOCUMENTO, CHK_BAIXA, COD_LOJA, NUM_COMANDA, NUM_ITEM, COD_PROD,
        VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, COD_VEND, FLG_STATUS, ACRESCIMO, TERMINAL,
        CHK_CANCELADO, AUTENTICA)
    SELECT N.DOCUMENTO, 'F', :PLOJA, :NUM_COMANDA, :NUM_ITEM, :COD_PROD, :VLR_QTDE, :VLR_PRECO,
        :VLR_TOTAL, :DATA, :HORA, :COD_VEND, :FLG_STATUS, :ACRESCIMO, :TERMINAL, NULL, :AUTENTICA
    FROM CMD_NOTA N
    WHERE N.DOCUMENTO = :DOCUMENTO
        AND N.CHK_BAIXA = 'F'
)sql";

constexpr const char* kqrCmdItensGrid = R"sql(
    SELECT I.COD_VEND, I.NUM_COMANDA, I.DOCUMENTO, I.NUM_ITEM, I.COD_PROD, P.DESCRICAO,
        I.VLR_QTDE, I.VLR_TOTAL, I.CHK_CANCELADO, I.VLR_PRECO, I.OBS, I.STS_IMP_ITENS
    FROM CMD_ITEM I, CMD_NOTA N, PRODUTO P
    WHERE N.DOCUMENTO = I.DOCUMENTO
        AND N.DOCUMENTO = :PDOCUMENTO
        AND I.COD_LOJA = :PLOJA
        AND P.COD_PROD = I.COD_PROD
        AND (N.FLG_TIPO_DOC = :sTipoDoc OR N.FLG_TIPO_DOC = :sTipoDoc1)
        AND I.CHK_BAIXA = 'F'
        AND N.CHK_BAIXA = 'F'
)sql";

// The grid's rows with the card's total (qrTotalizaCmd) on each.
constexpr const char* kqrCmdItensGridETotal = R"sql(
    SELECT I.COD_VEND, I.NUM_COMANDA, I.DOCUMENTO, I.NUM_ITEM, I.COD_PROD, P.DESCRICAO,
        I.VLR_QTDE, I.VLR_TOTAL, I.CHK_CANCELADO, I.VLR_PRECO, I.OBS, I.STS_IMP_ITENS,
        (SELECT SUM(TI.VLR_TOTAL)
            FROM CMD_NOTA TN
                INNER JOIN CMD_ITEM TI ON TN.DOCUMENTO = TI.DOCUMENTO
            WHERE TN.CHK_BAIXA = 'F'
                AND TI.CHK_BAIXA = 'F'
                AND (TI.CHK_CANCELADO = 'F' OR TI.CHK_CANCELADO IS NULL)
                AND TN.FLG_TIPO_DOC = :sTipoDoc
                AND COALESCE(TN.DELIVERYWEB, 0) <= 0
                AND TN.NUM_COMANDA = :psCart
                AND TN.COD_LOJA = :PLOJA) AS TOTAL_CARTAO
    FROM CMD_ITEM I, CMD_NOTA N, PRODUTO P
    WHERE N.DOCUMENTO = I.DOCUMENTO
        AND N.DOCUMENTO = :PDOCUMENTO
        AND I.COD_LOJA = :PLOJA
        AND P.COD_PROD = I.COD_PROD
        AND (N.FLG_TIPO_DOC = :sTipoDoc OR N.FLG_TIPO_DOC = :sTipoDoc1)
        AND I.CHK_BAIXA = 'F'
        AND N.CHK_BAIXA = 'F'
)sql";

constexpr const char* kqrMax = R"sql(
    SELECT MAX(NUM_ITEM) AS MaxIt
    FROM CMD_ITEM
    WHERE NUM_COMANDA = :piCart
        AND NUM_ITEM > 0
        AND COD_LOJA = :piLoja
)sql";

// The open list: the 1200 highest numbers of the store, period and window type (a kit window
// passes K and T) that still have a live item; the type is chosen before the cut so that many
// open quotes never push the comandas out of the list. Each open header is tested and summed
// through its own items, so the cost follows the open headers, never the history.
constexpr const char* kcdsComandasAbertas = R"sql(
    SELECT *
    FROM (
        SELECT ROW_NUMBER() OVER (ORDER BY C.NUM_COMANDA DESC) AS cod,
            C.COD_CLI,
            C.NUM_COMANDA,
            (
                SELECT SUM(I.VLR_TOTAL)
                FROM CMD_ITEM I
                WHERE I.DOCUMENTO = C.DOCUMENTO
                    AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
            ) AS TOTAL,
            C.DATA,
            C.COD_FUNC,
            (SELECT MAX(NOME) FROM FUNCIONARIO WHERE COD_FUNC = C.COD_FUNC) AS NOME_FUNC,
            C.HORA,
            C.HORA_FINAL,
            C.FLG_TIPO_DOC,
            C.CNPJ_CPF,
            C.CONTATO,
            C.TELEFONE,
            COALESCE(C.DATA_ENTREGA, C.DATA) AS DATA_ENTREGA,
            CASE WHEN COALESCE(C.COO, 0) > 0 THEN 'Em Fechamento' ELSE 'Aberta' END AS status,
            CASE WHEN C.FLG_TIPO_DOC = 'T' THEN 'T' ELSE 'P' END AS TipoKit,
            C.DELIVERYWEB
        FROM CMD_NOTA C
        WHERE C.COD_LOJA = :PLOJA
            AND C.CHK_BAIXA = 'F'
            AND (C.DELIVERYWEB IS NULL OR 0 = :pDelivery)
            AND C.DATA BETWEEN :pIni AND :pFim
            AND (C.FLG_TIPO_DOC = :pTipo OR C.FLG_TIPO_DOC = :pTipo2)
            AND EXISTS (
                SELECT 1
                FROM CMD_ITEM I
                WHERE I.DOCUMENTO = C.DOCUMENTO
                    AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
            )
    ) T
    WHERE cod <= 1200
    ORDER BY NUM_COMANDA DESC
)sql";

// The same list where a row limit is written LIMIT: the open headers of the store are walked by
// number, highest first, through IX_CMD_NOTA_LISTA, and the walk stops at the 1200th that
// qualifies, so no header is sorted and no total is summed beyond the cut. On SQLite the unary
// plus keeps the period off the date index, which the planner of a file never analysed would
// otherwise pick, sorting every open header of the store by number. PostgreSQL, which has no
// unary plus for a date and keeps its own statistics, takes the text without it.
// Only the columns the window reads come back, and the total, shown only by a kit window, is
// summed only when asked (:pComTotal): each row then costs one probe of its items, not three.
constexpr const char* kcdsComandasAbertas_SQLite = R"sql(
    SELECT
        C.COD_CLI,
        C.NUM_COMANDA,
        CASE WHEN :pComTotal = 1 THEN (
            SELECT SUM(I.VLR_TOTAL)
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = C.DOCUMENTO
                AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
        ) END AS TOTAL,
        C.DATA,
        C.HORA,
        C.HORA_FINAL,
        C.FLG_TIPO_DOC,
        C.CNPJ_CPF,
        C.CONTATO,
        C.TELEFONE,
        COALESCE(C.DATA_ENTREGA, C.DATA) AS DATA_ENTREGA,
        CASE WHEN COALESCE(C.COO, 0) > 0 THEN 'Em Fechamento' ELSE 'Aberta' END AS status,
        CASE WHEN C.FLG_TIPO_DOC = 'T' THEN 'T' ELSE 'P' END AS TipoKit
    FROM CMD_NOTA C
    WHERE C.COD_LOJA = :PLOJA
        AND C.CHK_BAIXA = 'F'
        AND (C.DELIVERYWEB IS NULL OR 0 = :pDelivery)
        AND +C.DATA BETWEEN :pIni AND :pFim
        AND (C.FLG_TIPO_DOC = :pTipo OR C.FLG_TIPO_DOC = :pTipo2)
        AND EXISTS (
            SELECT 1
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = C.DOCUMENTO
                AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
        )
    ORDER BY C.NUM_COMANDA DESC
    LIMIT 1200
)sql";

constexpr const char* kqrTotalizaCmd = R"sql(
    SELECT SUM(CMD_ITEM.VLR_TOTAL) AS SomaTotal
    FROM CMD_NOTA
        INNER JOIN CMD_ITEM ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
    WHERE CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_ITEM.CHK_BAIXA = 'F'
        AND (CMD_ITEM.CHK_CANCELADO = 'F' OR CMD_ITEM.CHK_CANCELADO IS NULL)
        AND CMD_NOTA.FLG_TIPO_DOC = :sTipoDoc
        AND COALESCE(CMD_NOTA.DELIVERYWEB, 0) <= 0
        AND CMD_NOTA.NUM_COMANDA = :psCart
        AND CMD_NOTA.COD_LOJA = :PLOJA
    GROUP BY CMD_NOTA.NUM_COMANDA
)sql";

constexpr const char* kqrTotalCmd = R"sql(
    SELECT SUM(CMD_ITEM.VLR_TOTAL) AS SomaTotal, SUM(CMD_ITEM.ACRESCIMO) AS Servico
    FROM CMD_NOTA
        INNER JOIN CMD_ITEM ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
    WHERE CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_ITEM.CHK_BAIXA = 'F'
        AND (CMD_ITEM.CHK_CANCELADO = 'F' OR CMD_ITEM.CHK_CANCELADO IS NULL)
        AND COALESCE(CMD_NOTA.DELIVERYWEB, 0) <= 0
        AND (CMD_NOTA.NUM_COMANDA = :psCart OR CMD_NOTA.COD_VINCULO = :psVinc)
        AND (CMD_NOTA.FLG_TIPO_DOC = :psTipoDoc OR CMD_NOTA.FLG_TIPO_DOC = :psTipoDoc2)
        AND CMD_NOTA.COD_LOJA = :PLOJA
)sql";

// Header writes of the order entry touch only a header still open.
constexpr const char* kqrInsereMesa = R"sql(
    UPDATE CMD_NOTA
    SET MESA = :pMesa, NUM_OCUPANTE = :pnum_ocupante
    WHERE DOCUMENTO = :pDOC
        AND CHK_BAIXA = 'F'
)sql";

constexpr const char* kqrIdentificaFunc = R"sql(
    UPDATE CMD_ITEM
    SET COD_VEND = :iVend
    WHERE DOCUMENTO = :iDoc
        AND NUM_ITEM = :iTem
        AND COD_PROD = :iProd
)sql";

constexpr const char* kqrChekMesaFechada = R"sql(
    SELECT TOP 1 1 AS ck
    FROM CMD_NOTA
    WHERE DOCUMENTO = :idoc
        AND ISNULL(COO, 0) > 0
        AND COD_LOJA = :iLoja
)sql";
constexpr const char* kqrChekMesaFechada_SQLite = R"sql(
    SELECT 1 AS ck
    FROM CMD_NOTA
    WHERE DOCUMENTO = :idoc
        AND COALESCE(COO, 0) > 0
        AND COD_LOJA = :iLoja
    LIMIT 1
)sql";

// Only a header still open: one settled meanwhile keeps its closing data.
constexpr const char* kqrReabreComanda = R"sql(
    UPDATE CMD_NOTA
    SET COO = 0
    WHERE DOCUMENTO = :iDoc
        AND CHK_BAIXA = 'F'
)sql";

constexpr const char* kqrAtualizaHora = R"sql(
    UPDATE CMD_NOTA
    SET HORA_FINAL = :pHora
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
)sql";

constexpr const char* kcdsPercAcresimoDepart = R"sql(
    SELECT PERC_ACRESCIMO
    FROM DEPARTAMENTO
    WHERE COD_DEPART = :IDEP
        AND COD_LOJA = :ILOJA
)sql";

constexpr const char* kqrMaxCodDav = R"sql(
    SELECT MAX(NUM_COMANDA) AS COD
    FROM CMD_NOTA
    WHERE NUM_COMANDA BETWEEN ((:pDav * 2000000) - 1999999) AND (:pDavF * 2000000)
)sql";

constexpr const char* kqrMaxNumComandaDav = R"sql(
    SELECT MAX(NUM_COMANDA) AS COD
    FROM CMD_NOTA
    WHERE NUM_COMANDA BETWEEN ((:pDav * 100000) - 99999) AND (:pDavF * 100000)
)sql";

// Order entry: seals, blocked cards, attendant.
constexpr const char* kSqlSeloItem = R"sql(
    SELECT I.NUM_COMANDA, I.DATA, I.NUM_ITEM, I.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA,
        P.FLG_SITUACAO_TRIB, S.PERCENTUAL AS VLR_ICMS, I.VLR_QTDE, I.VLR_PRECO, I.VLR_TOTAL,
        I.CHK_CANCELADO
    FROM (CMD_ITEM I
        LEFT JOIN PRODUTO P ON I.COD_PROD = P.COD_PROD)
        LEFT JOIN ICMS S ON P.COD_ICMS = S.COD_ICMS
    WHERE I.DOCUMENTO = :DOCUMENTO
        AND I.NUM_ITEM = :NUM_ITEM
)sql";

constexpr const char* kSqlAtualizaSeloItem = R"sql(
    UPDATE CMD_ITEM
    SET AUTENTICA = :AUTENTICA
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
)sql";

constexpr const char* kSqlSeloNota = R"sql(
    SELECT NUM_COMANDA, DATA, CNPJ_CPF, CONTATO, COO, ECF
    FROM CMD_NOTA
    WHERE DOCUMENTO = :DOCUMENTO
)sql";

constexpr const char* kSqlAtualizaSeloNota = R"sql(
    UPDATE CMD_NOTA
    SET AUTENTICA = :AUTENTICA
    WHERE DOCUMENTO = :DOCUMENTO
        AND CHK_BAIXA = 'F'
)sql";

constexpr const char* kqrCartaoBloqueado = R"sql(
    SELECT TOP 1 1 AS cod
    FROM CART_BLOQUEIO
    WHERE COD_CARTELA = :pCartela
)sql";
constexpr const char* kqrCartaoBloqueado_SQLite = R"sql(
    SELECT 1 AS cod
    FROM CART_BLOQUEIO
    WHERE COD_CARTELA = :pCartela
    LIMIT 1
)sql";

constexpr const char* kqrItemAtendente = R"sql(
    SELECT COD_VEND, COD_PROD
    FROM CMD_ITEM
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
)sql";

constexpr const char* kqrRemoveItem = R"sql(
    DELETE FROM CMD_ITEM
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
        AND COD_PROD = :COD_PROD
)sql";

// The header goes only when no item is left, checked in the same statement: an item
// another terminal has just added keeps it.
constexpr const char* kqrRemoveNotaVazia = R"sql(
    DELETE FROM CMD_NOTA
    WHERE DOCUMENTO = :DOCUMENTO
        AND CHK_BAIXA = 'F'
        AND NOT EXISTS (
            SELECT 1
            FROM CMD_ITEM WITH (UPDLOCK, HOLDLOCK)
            WHERE CMD_ITEM.DOCUMENTO = :DOCUMENTO
        )
)sql";
constexpr const char* kqrRemoveNotaVazia_SQLite = R"sql(
    DELETE FROM CMD_NOTA
    WHERE DOCUMENTO = :DOCUMENTO
        AND CHK_BAIXA = 'F'
        AND NOT EXISTS (
            SELECT 1
            FROM CMD_ITEM
            WHERE CMD_ITEM.DOCUMENTO = :DOCUMENTO
        )
)sql";

constexpr const char* kqrFuncionarioLoja = R"sql(
    SELECT COD_FUNC, NOME
    FROM FUNCIONARIO
    WHERE COD_FUNC = :COD_FUNC
        AND COD_LOJA = :COD_LOJA
)sql";

constexpr const char* kqrDataHoraNota = R"sql(
    SELECT COALESCE(C.DATA_ENTREGA, C.DATA) AS DATA, C.HORA_FINAL
    FROM CMD_NOTA C
    WHERE C.DOCUMENTO = :DOCUMENTO
        AND C.CHK_BAIXA = 'F'
        AND EXISTS (
            SELECT 1
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = C.DOCUMENTO
                AND (I.CHK_CANCELADO IS NULL OR I.CHK_CANCELADO = 'F')
        )
)sql";

// Item entry: product lookup and the price to charge.
constexpr const char* kqrBarrasVinculada = R"sql(
    SELECT COD_PROD
    FROM BARRAS_VINCULADA
    WHERE COD_LOJA = :COD_LOJA
        AND CODIGO_BARRAS = :CODIGO_BARRAS
)sql";

constexpr const char* kqrProdutoPorBarras = R"sql(
    SELECT COALESCE(QTDE_ESTOQUE_LOJA, 0) + COALESCE(QTDE_DEPOSITO, 0) AS Estoque,
        COD_PROD, DESCRICAO, VLR_PRECO, VLR_ULTIMO_CUSTO, FLG_UNIDADE_VENDA, COD_DEPART
    FROM PRODUTO
    WHERE CODIGO_BARRAS = :CODIGO_BARRAS
        AND COD_LOJA = :COD_LOJA
)sql";

constexpr const char* kqrProdutoPorCodigo = R"sql(
    SELECT COALESCE(QTDE_ESTOQUE_LOJA, 0) + COALESCE(QTDE_DEPOSITO, 0) AS Estoque,
        COD_PROD, DESCRICAO, VLR_PRECO, VLR_ULTIMO_CUSTO, FLG_UNIDADE_VENDA, COD_DEPART
    FROM PRODUTO
    WHERE COD_PROD = :COD_PROD
        AND COD_LOJA = :COD_LOJA
)sql";

constexpr const char* kqrPrecoDiferenciado = R"sql(
    SELECT PRECO_DIFERENCIADO.VLR_PRECO AS VLR_PRECO_DIF,
        PRECO_DIFERENCIADO.COD_CLI,
        PRECO_DIFERENCIADO.COD_PROD,
        PRODUTO.DESCRICAO,
        PRODUTO.FLG_UNIDADE_VENDA
    FROM PRECO_DIFERENCIADO
        INNER JOIN PRODUTO ON PRECO_DIFERENCIADO.COD_PROD = PRODUTO.COD_PROD
            AND PRODUTO.COD_LOJA = PRECO_DIFERENCIADO.COD_LOJA
    WHERE PRECO_DIFERENCIADO.COD_LOJA = :PCOD_LOJA
        AND PRECO_DIFERENCIADO.COD_PROD = :PCOD_PROD
        AND PRECO_DIFERENCIADO.COD_CLI = :PCOD_CLI
)sql";

constexpr const char* kqrPrecoPromocao = R"sql(
    SELECT COD_PROD, DESCRICAO, VLR_PRECO, VLR_PRECO_PROMOCAO, FLG_UNIDADE_VENDA,
        DATA_PROM_INICIAL, DATA_PROM_FINAL
    FROM PRODUTO
    WHERE COD_LOJA = :PCOD_LOJA
        AND COD_PROD = :PCOD_PROD
        AND DATA_PROM_INICIAL <= :PINI
        AND DATA_PROM_FINAL >= :PFIN
)sql";

constexpr const char* kqrConfiguracaoLoja = R"sql(
    SELECT COD_BAL, LIMITE_QTDE
    FROM CONFIGURACAO
    WHERE COD_LOJA = :COD_LOJA
)sql";

// Ready-made item observations and the observation of an item.
constexpr const char* kqrObservacao = R"sql(
    SELECT *
    FROM CMD_OBS
    WHERE COD_OBS = :PCOD_OBS
)sql";

constexpr const char* kqrListaObservacoes = R"sql(
    SELECT *
    FROM CMD_OBS
    ORDER BY COD_OBS
)sql";

constexpr const char* kqrInsereObservacao = R"sql(
    INSERT INTO CMD_OBS (OBSERVACAO)
    OUTPUT INSERTED.COD_OBS
    VALUES (:OBSERVACAO)
)sql";
constexpr const char* kqrInsereObservacao_SQLite = R"sql(
    INSERT INTO CMD_OBS (OBSERVACAO)
    VALUES (:OBSERVACAO)
    RETURNING COD_OBS
)sql";

constexpr const char* kqrAlteraObservacao = R"sql(
    UPDATE CMD_OBS
    SET OBSERVACAO = :OBSERVACAO
    WHERE COD_OBS = :COD_OBS
)sql";

constexpr const char* kqrExcluiObservacao = R"sql(
    DELETE FROM CMD_OBS
    WHERE COD_OBS = :COD_OBS
)sql";

constexpr const char* kqrGravaObsItem = R"sql(
    UPDATE CMD_ITEM
    SET OBS = :OBS
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
)sql";

// Every item of the document cancelled; a document without items counts as cancelled.
constexpr const char* kComandaCancelada = R"sql(
    SELECT TOP 1 1 AS cod
    FROM CMD_ITEM
    WHERE DOCUMENTO = :iDoc
    HAVING COUNT(*) = (
        SELECT COUNT(*)
        FROM CMD_ITEM
        WHERE DOCUMENTO = :iDoc
            AND CHK_CANCELADO = 'T'
    )
)sql";
constexpr const char* kComandaCancelada_SQLite = R"sql(
    SELECT 1 AS cod
    WHERE (
        SELECT COUNT(*)
        FROM CMD_ITEM
        WHERE DOCUMENTO = :iDoc
    ) = (
        SELECT COUNT(*)
        FROM CMD_ITEM
        WHERE DOCUMENTO = :iDoc
            AND CHK_CANCELADO = 'T'
    )
)sql";

InstrucaoSql listaDeAbertas()
{
    InstrucaoSql i = CatalogoPartes::tres("cdsComandasAbertas", kcdsComandasAbertas,
                                          kcdsComandasAbertas_SQLite, kcdsComandasAbertas_SQLite);
    i.postgres.replace(QStringLiteral("+C.DATA"), QStringLiteral("C.DATA"));
    return i;
}

} // namespace

QList<InstrucaoSql> CatalogoPartes::atendimento()
{
    return {
        mesma("SqlVerifica", kSqlVerifica),
        mesma("qrInsertCmdNota", kqrInsertCmdNota),
        duas("qrInsereCmdNota", kqrInsereCmdNota, kqrInsereCmdNota_SQLite),
        blocoDuas("qrInsereNotaBloco", kqrInsereNotaBloco, kqrInsereNotaBloco_SQLite),
        blocoDuas("qrProximoDoBloco", kqrProximoDoBloco, kqrProximoDoBloco),
        duas("qrInsereCmdItem", kqrInsereCmdItem, kqrInsereCmdItem_SQLite),
        mesma("qrCmdItensGrid", kqrCmdItensGrid),
        mesma("qrCmdItensGridETotal", kqrCmdItensGridETotal),
        mesma("qrMax", kqrMax),
        listaDeAbertas(),
        mesma("qrTotalizaCmd", kqrTotalizaCmd),
        mesma("qrTotalCmd", kqrTotalCmd),
        mesma("qrInsereMesa", kqrInsereMesa),
        mesma("qrIdentificaFunc", kqrIdentificaFunc),
        duas("qrChekMesaFechada", kqrChekMesaFechada, kqrChekMesaFechada_SQLite),
        mesma("qrReabreComanda", kqrReabreComanda),
        mesma("qrAtualizaHora", kqrAtualizaHora),
        duas("qrAntesDoItem", kqrAntesDoItem, kqrAntesDoItem_SQLite),
        mesma("qrInsereItemSelado", kqrInsereItemSelado),
        mesma("cdsPercAcresimoDepart", kcdsPercAcresimoDepart),
        mesma("qrMaxCodDav", kqrMaxCodDav),
        mesma("qrMaxNumComandaDav", kqrMaxNumComandaDav),
        mesma("SqlSeloItem", kSqlSeloItem),
        mesma("SqlAtualizaSeloItem", kSqlAtualizaSeloItem),
        mesma("SqlSeloNota", kSqlSeloNota),
        mesma("SqlAtualizaSeloNota", kSqlAtualizaSeloNota),
        duas("qrCartaoBloqueado", kqrCartaoBloqueado, kqrCartaoBloqueado_SQLite),
        mesma("qrItemAtendente", kqrItemAtendente),
        mesma("qrRemoveItem", kqrRemoveItem),
        duas("qrRemoveNotaVazia", kqrRemoveNotaVazia, kqrRemoveNotaVazia_SQLite),
        mesma("qrFuncionarioLoja", kqrFuncionarioLoja),
        mesma("qrDataHoraNota", kqrDataHoraNota),
        mesma("qrBarrasVinculada", kqrBarrasVinculada),
        mesma("qrProdutoPorBarras", kqrProdutoPorBarras),
        mesma("qrProdutoPorCodigo", kqrProdutoPorCodigo),
        mesma("qrPrecoDiferenciado", kqrPrecoDiferenciado),
        mesma("qrPrecoPromocao", kqrPrecoPromocao),
        mesma("qrConfiguracaoLoja", kqrConfiguracaoLoja),
        mesma("qrObservacao", kqrObservacao),
        mesma("qrListaObservacoes", kqrListaObservacoes),
        duas("qrInsereObservacao", kqrInsereObservacao, kqrInsereObservacao_SQLite),
        mesma("qrAlteraObservacao", kqrAlteraObservacao),
        mesma("qrExcluiObservacao", kqrExcluiObservacao),
        mesma("qrGravaObsItem", kqrGravaObsItem),
        duas("ComandaCancelada", kComandaCancelada, kComandaCancelada_SQLite),
    };
}
