#include "CatalogoPartes.h"

// Comanda desk: conference bills, the desk grid, transfers, cancelling, grouping and service.
namespace
{

// Conference bills of the comanda desk.
constexpr const char* kqrExibeImpressoras = R"sql(
    SELECT PORTA_IMPRESSAO
    FROM CMD_IMPRESSAO
    ORDER BY COD_IMP
)sql";

// One line per product and unit price of the open, live items of the document or its group,
// of the desk's type and store only (a kit desk passes both kit types).
constexpr const char* kqrConfSint = R"sql(
    SELECT P.COD_PROD, P.DESCRICAO, CI.VLR_PRECO,
        SUM(CI.VLR_QTDE) AS VLR_QTDE,
        SUM(CI.VLR_TOTAL) AS VLR_TOTAL,
        SUM(CI.ACRESCIMO) AS ACRESCIMO
    FROM CMD_NOTA CN
        INNER JOIN CMD_ITEM CI ON CN.DOCUMENTO = CI.DOCUMENTO
        INNER JOIN PRODUTO P ON CI.COD_PROD = P.COD_PROD
            AND P.COD_LOJA = CN.COD_LOJA
    WHERE (CN.DOCUMENTO = :p1 OR CN.COD_VINCULO = :p2)
        AND CN.COD_LOJA = :pLoja
        AND CN.FLG_TIPO_DOC IN (:pTipo, :pTipoKit)
        AND CN.CHK_BAIXA = 'F'
        AND CI.CHK_BAIXA = 'F'
        AND COALESCE(CN.CHK_CANCELADO, 'F') = 'F'
        AND COALESCE(CI.CHK_CANCELADO, 'F') = 'F'
    GROUP BY P.COD_PROD, P.DESCRICAO, CI.VLR_PRECO
    ORDER BY P.COD_PROD, CI.VLR_PRECO
)sql";

// Every open, live item of the document or its group in entry order, with its attendant.
constexpr const char* kqrConfAnal = R"sql(
    SELECT CI.AUTONUM, P.COD_PROD, P.DESCRICAO, CI.VLR_PRECO, CI.VLR_QTDE, CI.VLR_TOTAL,
        CI.ACRESCIMO, CI.NUM_COMANDA, CI.DATA, CI.HORA, F.NOME
    FROM CMD_NOTA CN
        INNER JOIN CMD_ITEM CI ON CN.DOCUMENTO = CI.DOCUMENTO
        INNER JOIN PRODUTO P ON CI.COD_PROD = P.COD_PROD
            AND P.COD_LOJA = CN.COD_LOJA
        LEFT JOIN FUNCIONARIO F ON CI.COD_VEND = F.COD_FUNC
            AND F.COD_LOJA = CN.COD_LOJA
    WHERE (CN.DOCUMENTO = :p1 OR CN.COD_VINCULO = :p2)
        AND CN.COD_LOJA = :pLoja
        AND CN.FLG_TIPO_DOC IN (:pTipo, :pTipoKit)
        AND CN.CHK_BAIXA = 'F'
        AND CI.CHK_BAIXA = 'F'
        AND COALESCE(CN.CHK_CANCELADO, 'F') = 'F'
        AND COALESCE(CI.CHK_CANCELADO, 'F') = 'F'
    ORDER BY CI.AUTONUM
)sql";

// Comanda desk. Every statement takes the desk's document type (a kit desk passes K and T)
// and store; a number is never mixed up with a quote or kit of the same number.
constexpr const char* kqrMostrarGrupo = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT CAST(M.NUM_COMANDA AS VARCHAR(12)) + ' | '
            FROM CMD_NOTA M
            WHERE M.COD_VINCULO = CN.COD_VINCULO
                AND M.CHK_BAIXA = 'F'
                AND COALESCE(M.DELIVERYWEB, 0) <= 0
                AND M.COD_LOJA = :PLOJA
            ORDER BY M.NUM_COMANDA
            FOR XML PATH('')
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND CN.COD_VINCULO IN (
            SELECT TOP 1 G.COD_VINCULO
            FROM CMD_NOTA G
            WHERE G.NUM_COMANDA = :p1
                AND G.CHK_BAIXA = 'F'
                AND COALESCE(G.COD_VINCULO, 0) > 0
                AND G.COD_LOJA = :PLOJA
                AND (G.FLG_TIPO_DOC = :pTipo OR G.FLG_TIPO_DOC = :pTipo2)
            ORDER BY G.DOCUMENTO
        )
    GROUP BY CN.COD_VINCULO
)sql";
constexpr const char* kqrMostrarGrupo_SQLite = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT GROUP_CONCAT(L.n, '')
            FROM (
                SELECT CAST(M.NUM_COMANDA AS TEXT) || ' | ' AS n
                FROM CMD_NOTA M
                WHERE M.COD_VINCULO = CN.COD_VINCULO
                    AND M.CHK_BAIXA = 'F'
                    AND COALESCE(M.DELIVERYWEB, 0) <= 0
                    AND M.COD_LOJA = :PLOJA
                ORDER BY M.NUM_COMANDA
            ) L
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND CN.COD_VINCULO IN (
            SELECT G.COD_VINCULO
            FROM CMD_NOTA G
            WHERE G.NUM_COMANDA = :p1
                AND G.CHK_BAIXA = 'F'
                AND COALESCE(G.COD_VINCULO, 0) > 0
                AND G.COD_LOJA = :PLOJA
                AND (G.FLG_TIPO_DOC = :pTipo OR G.FLG_TIPO_DOC = :pTipo2)
            ORDER BY G.DOCUMENTO
            LIMIT 1
        )
    GROUP BY CN.COD_VINCULO
)sql";
constexpr const char* kqrMostrarGrupo_Postgres = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT STRING_AGG(CAST(M.NUM_COMANDA AS TEXT) || ' | ', '' ORDER BY M.NUM_COMANDA)
            FROM CMD_NOTA M
            WHERE M.COD_VINCULO = CN.COD_VINCULO
                AND M.CHK_BAIXA = 'F'
                AND COALESCE(M.DELIVERYWEB, 0) <= 0
                AND M.COD_LOJA = :PLOJA
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND CN.COD_VINCULO IN (
            SELECT G.COD_VINCULO
            FROM CMD_NOTA G
            WHERE G.NUM_COMANDA = :p1
                AND G.CHK_BAIXA = 'F'
                AND COALESCE(G.COD_VINCULO, 0) > 0
                AND G.COD_LOJA = :PLOJA
                AND (G.FLG_TIPO_DOC = :pTipo OR G.FLG_TIPO_DOC = :pTipo2)
            ORDER BY G.DOCUMENTO
            LIMIT 1
        )
    GROUP BY CN.COD_VINCULO
)sql";

// The desk's grid: the open items of the number or of its group, cancelled ones included.
constexpr const char* kqrGridCmd = R"sql(
    SELECT CMD_NOTA.DOCUMENTO, CMD_NOTA.NUM_COMANDA, CMD_NOTA.DATA, CMD_NOTA.HORA,
        CMD_ITEM.COD_PROD, PRODUTO.DESCRICAO, CMD_ITEM.VLR_QTDE, CMD_ITEM.VLR_PRECO,
        CMD_ITEM.COD_VEND, CMD_ITEM.CMD_ORIGEM, CMD_ITEM.CHK_CANCELADO, CMD_ITEM.AUTONUM,
        CMD_ITEM.ACRESCIMO, CMD_NOTA.COO, CMD_NOTA.MESA, CMD_NOTA.COD_VINCULO,
        CMD_ITEM.VLR_TOTAL, CMD_NOTA.DELIVERYWEB
    FROM CMD_NOTA
        INNER JOIN CMD_ITEM ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
        INNER JOIN PRODUTO ON CMD_ITEM.COD_PROD = PRODUTO.COD_PROD
            AND PRODUTO.COD_LOJA = CMD_NOTA.COD_LOJA
    WHERE (CMD_NOTA.NUM_COMANDA = :psCart OR CMD_NOTA.COD_VINCULO = :psVinc)
        AND CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_ITEM.CHK_BAIXA = 'F'
        AND CMD_NOTA.COD_LOJA = :PLOJA
        AND (CMD_NOTA.FLG_TIPO_DOC = :pTipo OR CMD_NOTA.FLG_TIPO_DOC = :pTipo2)
    ORDER BY CMD_ITEM.NUM_COMANDA, CMD_ITEM.NUM_ITEM, CMD_ITEM.AUTONUM
)sql";

// The open document of a destination number, of the desk's type and store.
constexpr const char* kqrCmd = R"sql(
    SELECT CMD_NOTA.DOCUMENTO, CMD_NOTA.NUM_COMANDA, CMD_NOTA.DATA, CMD_NOTA.HORA,
        CMD_NOTA.COD_LOJA, CMD_NOTA.FLG_TIPO_DOC
    FROM CMD_NOTA
    WHERE CMD_NOTA.NUM_COMANDA = :piCart
        AND CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_NOTA.COD_LOJA = :PLOJA
        AND (CMD_NOTA.FLG_TIPO_DOC = :pTipo OR CMD_NOTA.FLG_TIPO_DOC = :pTipo2)
    ORDER BY CMD_NOTA.DOCUMENTO
)sql";

// Moves one item, still open in its open source, into the open destination, numbered as order
// entry numbers the card's items and under the same lock: no two items share a number.
constexpr const char* kqrTransfereItem = R"sql(
    UPDATE CMD_ITEM
    SET DOCUMENTO = :pDestino,
        CMD_ORIGEM = :pOrigem,
        NUM_COMANDA = :pNumDestino,
        NUM_ITEM = COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M WITH (UPDLOCK, HOLDLOCK)
            WHERE M.NUM_COMANDA = :pNumDestino
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :PLOJA
        ), 0) + 1
    WHERE AUTONUM = :pAutonum
        AND DOCUMENTO = :pDocOrigem
        AND CHK_BAIXA = 'F'
        AND (:pComCancelados = 1 OR CHK_CANCELADO IS NULL OR CHK_CANCELADO = 'F')
        AND EXISTS (
            SELECT 1
            FROM CMD_NOTA D WITH (UPDLOCK, HOLDLOCK)
            WHERE D.DOCUMENTO = :pDestino
                AND D.CHK_BAIXA = 'F'
        )
        AND EXISTS (
            SELECT 1
            FROM CMD_NOTA S WITH (UPDLOCK, HOLDLOCK)
            WHERE S.DOCUMENTO = :pDocOrigem
                AND S.CHK_BAIXA = 'F'
        )
)sql";
constexpr const char* kqrTransfereItem_SQLite = R"sql(
    UPDATE CMD_ITEM
    SET DOCUMENTO = :pDestino,
        CMD_ORIGEM = :pOrigem,
        NUM_COMANDA = :pNumDestino,
        NUM_ITEM = COALESCE((
            SELECT MAX(M.NUM_ITEM)
            FROM CMD_ITEM M
            WHERE M.NUM_COMANDA = :pNumDestino
                AND M.NUM_ITEM > 0
                AND M.COD_LOJA = :PLOJA
        ), 0) + 1
    WHERE AUTONUM = :pAutonum
        AND DOCUMENTO = :pDocOrigem
        AND CHK_BAIXA = 'F'
        AND (:pComCancelados = 1 OR CHK_CANCELADO IS NULL OR CHK_CANCELADO = 'F')
        AND EXISTS (
            SELECT 1
            FROM CMD_NOTA D
            WHERE D.DOCUMENTO = :pDestino
                AND D.CHK_BAIXA = 'F'
        )
        AND EXISTS (
            SELECT 1
            FROM CMD_NOTA S
            WHERE S.DOCUMENTO = :pDocOrigem
                AND S.CHK_BAIXA = 'F'
        )
)sql";

// The open items of an open document, for moving them all.
constexpr const char* kqrItensAbertosNota = R"sql(
    SELECT CMD_ITEM.AUTONUM
    FROM CMD_ITEM
        INNER JOIN CMD_NOTA ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
    WHERE CMD_ITEM.DOCUMENTO = :pDoc
        AND CMD_ITEM.CHK_BAIXA = 'F'
        AND CMD_NOTA.CHK_BAIXA = 'F'
    ORDER BY CMD_ITEM.NUM_ITEM, CMD_ITEM.AUTONUM
)sql";

// The open source documents of a number (the typed comanda of the desk).
constexpr const char* kqrNotasAbertas = R"sql(
    SELECT DOCUMENTO
    FROM CMD_NOTA
    WHERE NUM_COMANDA = :psCart
        AND CHK_BAIXA = 'F'
        AND COD_LOJA = :PLOJA
        AND (FLG_TIPO_DOC = :pTipo OR FLG_TIPO_DOC = :pTipo2)
    ORDER BY DOCUMENTO
)sql";

// Closes a source only when none of its items is open any more, in the same statement.
constexpr const char* kqrFechaOrigem = R"sql(
    UPDATE CMD_NOTA
    SET CHK_BAIXA = 'T'
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
        AND NOT EXISTS (
            SELECT 1
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = :pDoc
                AND I.CHK_BAIXA = 'F'
        )
)sql";

// Live items of the typed comanda's open documents.
constexpr const char* kqrContaItensVivos = R"sql(
    SELECT COUNT(CMD_ITEM.AUTONUM) AS CANCELADO
    FROM CMD_ITEM
        INNER JOIN CMD_NOTA ON CMD_NOTA.DOCUMENTO = CMD_ITEM.DOCUMENTO
    WHERE CMD_NOTA.NUM_COMANDA = :psCart
        AND CMD_NOTA.CHK_BAIXA = 'F'
        AND CMD_NOTA.COD_LOJA = :PLOJA
        AND (CMD_NOTA.FLG_TIPO_DOC = :pTipo OR CMD_NOTA.FLG_TIPO_DOC = :pTipo2)
        AND CMD_ITEM.CHK_BAIXA = 'F'
        AND (CMD_ITEM.CHK_CANCELADO IS NULL OR CMD_ITEM.CHK_CANCELADO = 'F')
)sql";

constexpr const char* kqrCancelaItem = R"sql(
    UPDATE CMD_ITEM
    SET CHK_CANCELADO = 'T', COD_FUN_CANC = :pFunc, CHK_BAIXA = 'T'
    WHERE AUTONUM = :pAutonum
        AND DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
        AND (CHK_CANCELADO IS NULL OR CHK_CANCELADO = 'F')
        AND EXISTS (
            SELECT 1
            FROM CMD_NOTA N
            WHERE N.DOCUMENTO = :pDoc
                AND N.CHK_BAIXA = 'F'
        )
)sql";

constexpr const char* kqrCancelaNota = R"sql(
    UPDATE CMD_NOTA
    SET CHK_CANCELADO = 'T', CHK_BAIXA = 'T', COD_FUN_CANC = :pFunc
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
)sql";

// Items cancelled or settled before keep their own canceller.
constexpr const char* kqrCancelaItensNota = R"sql(
    UPDATE CMD_ITEM
    SET CHK_BAIXA = 'T', CHK_CANCELADO = 'T', COD_FUN_CANC = :pFunc
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
)sql";

// Grouping panel: open documents of no group, and the groups with their members.
constexpr const char* kqrCmdAgrupar = R"sql(
    SELECT NUM_COMANDA, DOCUMENTO
    FROM CMD_NOTA
    WHERE CHK_BAIXA = 'F'
        AND COALESCE(DELIVERYWEB, 0) <= 0
        AND COALESCE(COD_VINCULO, 0) <= 0
        AND COD_LOJA = :PLOJA
        AND (FLG_TIPO_DOC = :pTipo OR FLG_TIPO_DOC = :pTipo2)
    ORDER BY NUM_COMANDA, DOCUMENTO
)sql";
// "+" keeps SQLite off the card-number index, which would walk the whole history for the
// order: the open documents' index finds the few open ones.
constexpr const char* kqrCmdAgrupar_SQLite = R"sql(
    SELECT NUM_COMANDA, DOCUMENTO
    FROM CMD_NOTA
    WHERE CHK_BAIXA = 'F'
        AND COALESCE(DELIVERYWEB, 0) <= 0
        AND COALESCE(COD_VINCULO, 0) <= 0
        AND COD_LOJA = :PLOJA
        AND (FLG_TIPO_DOC = :pTipo OR FLG_TIPO_DOC = :pTipo2)
    ORDER BY +NUM_COMANDA, DOCUMENTO
)sql";

// " Qtde" counts the open members; the list names every member, closed ones included. On
// SQLite "+" keeps the grouping off the group index, which holds the whole grouped history.
constexpr const char* kqrCmdAgrupadas = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT CAST(M.NUM_COMANDA AS VARCHAR(12)) + ', '
            FROM CMD_NOTA M
            WHERE M.COD_VINCULO = CN.COD_VINCULO
            ORDER BY M.NUM_COMANDA
            FOR XML PATH('')
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND (CN.FLG_TIPO_DOC = :pTipo OR CN.FLG_TIPO_DOC = :pTipo2)
    GROUP BY CN.COD_VINCULO
    ORDER BY CN.COD_VINCULO
)sql";
constexpr const char* kqrCmdAgrupadas_SQLite = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT GROUP_CONCAT(L.n, '')
            FROM (
                SELECT CAST(M.NUM_COMANDA AS TEXT) || ', ' AS n
                FROM CMD_NOTA M
                WHERE M.COD_VINCULO = CN.COD_VINCULO
                ORDER BY M.NUM_COMANDA
            ) L
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND (CN.FLG_TIPO_DOC = :pTipo OR CN.FLG_TIPO_DOC = :pTipo2)
    GROUP BY +CN.COD_VINCULO
    ORDER BY CN.COD_VINCULO
)sql";
constexpr const char* kqrCmdAgrupadas_Postgres = R"sql(
    SELECT CN.COD_VINCULO, COUNT(1) AS qtde,
        (
            SELECT STRING_AGG(CAST(M.NUM_COMANDA AS TEXT) || ', ', '' ORDER BY M.NUM_COMANDA)
            FROM CMD_NOTA M
            WHERE M.COD_VINCULO = CN.COD_VINCULO
        ) AS comandas
    FROM CMD_NOTA CN
    WHERE COALESCE(CN.COD_VINCULO, 0) > 0
        AND CN.CHK_BAIXA = 'F'
        AND COALESCE(CN.DELIVERYWEB, 0) <= 0
        AND CN.COD_LOJA = :PLOJA
        AND (CN.FLG_TIPO_DOC = :pTipo OR CN.FLG_TIPO_DOC = :pTipo2)
    GROUP BY CN.COD_VINCULO
    ORDER BY CN.COD_VINCULO
)sql";

// Only an open document of no group joins.
constexpr const char* kqrAgrupaComanda = R"sql(
    UPDATE CMD_NOTA
    SET COD_VINCULO = :pVinculo
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
        AND COALESCE(COD_VINCULO, 0) <= 0
)sql";

constexpr const char* kqrDesagrupa = R"sql(
    UPDATE CMD_NOTA
    SET COD_VINCULO = NULL
    WHERE COD_VINCULO = :pVinculo
)sql";

// One percentage replaces the service of every item of the open document or open members.
constexpr const char* kqrServico = R"sql(
    UPDATE CMD_ITEM
    SET ACRESCIMO = VLR_TOTAL * :pPerc / 100
    WHERE DOCUMENTO IN (
        SELECT N.DOCUMENTO
        FROM CMD_NOTA N
        WHERE N.CHK_BAIXA = 'F'
            AND (N.DOCUMENTO = :pDoc OR (:pVinculo > 0 AND N.COD_VINCULO = :pVinculo))
    )
)sql";

} // namespace

QList<InstrucaoSql> CatalogoPartes::mesa()
{
    return {
        mesma("qrExibeImpressoras", kqrExibeImpressoras),
        mesma("qrConfSint", kqrConfSint),
        mesma("qrConfAnal", kqrConfAnal),
        tres("qrMostrarGrupo", kqrMostrarGrupo, kqrMostrarGrupo_SQLite, kqrMostrarGrupo_Postgres),
        mesma("qrGridCmd", kqrGridCmd),
        mesma("qrCmd", kqrCmd),
        duas("qrTransfereItem", kqrTransfereItem, kqrTransfereItem_SQLite),
        mesma("qrItensAbertosNota", kqrItensAbertosNota),
        mesma("qrNotasAbertas", kqrNotasAbertas),
        mesma("qrFechaOrigem", kqrFechaOrigem),
        mesma("qrContaItensVivos", kqrContaItensVivos),
        mesma("qrCancelaItem", kqrCancelaItem),
        mesma("qrCancelaNota", kqrCancelaNota),
        mesma("qrCancelaItensNota", kqrCancelaItensNota),
        duas("qrCmdAgrupar", kqrCmdAgrupar, kqrCmdAgrupar_SQLite),
        tres("qrCmdAgrupadas", kqrCmdAgrupadas, kqrCmdAgrupadas_SQLite, kqrCmdAgrupadas_Postgres),
        mesma("qrAgrupaComanda", kqrAgrupaComanda),
        mesma("qrDesagrupa", kqrDesagrupa),
        mesma("qrServico", kqrServico),
    };
}
