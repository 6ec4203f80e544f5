/*
 * Holds the SQL of production printing and hands it to the catalog through impressao(). A run
 * finds the ports with qrImpressorasCmd, which also returns the document's highest AUTONUM as
 * ULTIMO. For each port, qrImpressao reads the items not yet ticketed up to that number, sorted by
 * sale unit and item number. qrUpdImpItens then marks them using the same bound, so an item
 * entered during the run waits for the next one. The IMP_CONTROLE queue keeps one COZINHA row per
 * document: the insert writes it when missing, and the update sets an existing one's flag back to
 * 'P'.
 */
#include "CatalogoPartes.h"

// Production printing: routing, tickets, marks and the print queue.
namespace
{

// The ports that have live routed items of the document, each port text once. Routing rows
// serve a product by department and subdepartment, lists described DELIVERY left out; the
// terminal's printing list is an optional condition: no list (or no terminal row) means every
// list.
constexpr const char* kqrImpressorasCmd = R"sql(
    SELECT I.NUM_COMANDA,
        ID.PORTA_IMPRESSAO AS IMPRESSORA,
        (SELECT C.MESA FROM CMD_NOTA C WHERE C.DOCUMENTO = I.DOCUMENTO) AS Mesa,
        (SELECT MAX(U.AUTONUM) FROM CMD_ITEM U WHERE U.DOCUMENTO = I.DOCUMENTO) AS ULTIMO
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD
        INNER JOIN CMD_NOTA N ON N.DOCUMENTO = I.DOCUMENTO
        INNER JOIN (
            SELECT L.COD_DEPART, L.COD_SUBDEPART, IM.PORTA_IMPRESSAO
            FROM CMD_LISTA_IMPRESSAO_ITEM L
                INNER JOIN CMD_LISTA_IMPRESSAO LI ON LI.COD_LISTA = L.COD_LISTA
                INNER JOIN CMD_IMPRESSAO IM ON L.COD_IMP = IM.COD_IMP
            WHERE UPPER(LI.DESCRICAO) <> 'DELIVERY'
                AND (
                    L.COD_LISTA = (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :ID_TERMINAL
                    )
                    OR (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :ID_TERMINAL
                    ) IS NULL
                )
        ) ID ON ID.COD_DEPART = P.COD_DEPART
            AND COALESCE(ID.COD_SUBDEPART, 0) = COALESCE(P.COD_SUBDEPART, 0)
    WHERE I.DOCUMENTO = :IDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND N.FLG_TIPO_DOC = :STS
    GROUP BY I.NUM_COMANDA, ID.PORTA_IMPRESSAO, I.DOCUMENTO
    ORDER BY ID.PORTA_IMPRESSAO
)sql";

// Same routing and filters as qrImpressorasCmd, but each row gives the document and the terminal's
// print list code, which is NULL when the terminal has no row or no list. Subdepartments match
// through COALESCE to 0: a routing row without a subdepartment serves a product whose
// subdepartment is NULL or 0, and never one with subdepartment 5. UPPER makes the DELIVERY
// exclusion case-blind, so a list described Delivery is skipped as well.
constexpr const char* kqrQuorviPrinter = R"sql(
    SELECT I.DOCUMENTO,
        ID.PORTA_IMPRESSAO AS IMPRESSORA,
        (SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :ID_TERMINAL) AS COD_LISTA
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD
        INNER JOIN CMD_NOTA N ON N.DOCUMENTO = I.DOCUMENTO
        INNER JOIN (
            SELECT L.COD_DEPART, L.COD_SUBDEPART, IM.PORTA_IMPRESSAO
            FROM CMD_LISTA_IMPRESSAO_ITEM L
                INNER JOIN CMD_LISTA_IMPRESSAO LI ON LI.COD_LISTA = L.COD_LISTA
                INNER JOIN CMD_IMPRESSAO IM ON L.COD_IMP = IM.COD_IMP
            WHERE UPPER(LI.DESCRICAO) <> 'DELIVERY'
                AND (
                    L.COD_LISTA = (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :ID_TERMINAL
                    )
                    OR (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :ID_TERMINAL
                    ) IS NULL
                )
        ) ID ON ID.COD_DEPART = P.COD_DEPART
            AND COALESCE(ID.COD_SUBDEPART, 0) = COALESCE(P.COD_SUBDEPART, 0)
    WHERE I.DOCUMENTO = :IDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND N.FLG_TIPO_DOC = :STS
    GROUP BY I.NUM_COMANDA, ID.PORTA_IMPRESSAO, I.DOCUMENTO
    ORDER BY ID.PORTA_IMPRESSAO
)sql";

// The live items of the document still waiting for their ticket, read at the run's start
// (AUTONUM up to pUltimo), that the port serves.
constexpr const char* kqrImpressao = R"sql(
    SELECT (SELECT MAX(RAZAO_SOCIAL) FROM LOJA WHERE COD_LOJA = 1) AS RAZAO,
        P.COD_PROD,
        I.NUM_COMANDA,
        I.OBS,
        P.DESCRICAO,
        P.FLG_UNIDADE_VENDA AS UNIDADE,
        CAST(I.VLR_QTDE AS DECIMAL(18,3)) AS QUANT,
        CAST(:sImpressora AS VARCHAR(128)) AS IMPRESSORA,
        I.NUM_ITEM,
        I.HORA AS HORA_ITEM,
        I.COD_VEND,
        (SELECT MAX(F.NOME) FROM FUNCIONARIO F WHERE F.COD_FUNC = I.COD_VEND) AS NOME,
        COALESCE(I.COD_VEND, 0) AS COD_VEND_FILTER,
        I.AUTONUM
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD
        INNER JOIN CMD_NOTA N ON N.DOCUMENTO = I.DOCUMENTO
    WHERE N.FLG_TIPO_DOC = :sTipoDoc
        AND I.DOCUMENTO = :pComanda
        AND I.AUTONUM <= :pUltimo
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND (I.STS_IMP_ITENS = 'F' OR I.STS_IMP_ITENS IS NULL)
        AND EXISTS (
            SELECT 1
            FROM CMD_LISTA_IMPRESSAO_ITEM L
                INNER JOIN CMD_LISTA_IMPRESSAO LI ON LI.COD_LISTA = L.COD_LISTA
                INNER JOIN CMD_IMPRESSAO IM ON L.COD_IMP = IM.COD_IMP
            WHERE UPPER(LI.DESCRICAO) <> 'DELIVERY'
                AND L.COD_DEPART = P.COD_DEPART
                AND COALESCE(L.COD_SUBDEPART, 0) = COALESCE(P.COD_SUBDEPART, 0)
                AND UPPER(IM.PORTA_IMPRESSAO) = UPPER(:sImpressora)
                AND (
                    L.COD_LISTA = (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :iTerminal
                    )
                    OR (
                        SELECT T.COD_IMPRESSAO FROM CMD_TERMINAIS T WHERE T.COD_TERM = :iTerminal
                    ) IS NULL
                )
        )
    ORDER BY 6, I.NUM_ITEM
)sql";

// Marks the items of the document that the run read, never one added after it.
constexpr const char* kqrUpdImpItens = R"sql(
    UPDATE CMD_ITEM
    SET STS_IMP_ITENS = 'T'
    WHERE DOCUMENTO = :pDOC
        AND AUTONUM <= :pUltimo
        AND (STS_IMP_ITENS = 'F' OR STS_IMP_ITENS IS NULL)
)sql";

// The queue row of a document, written only when there is none yet.
constexpr const char* kqrInsereImpControle = R"sql(
    INSERT INTO IMP_CONTROLE (DATA, ID_TABELA, TIPO_IMPRESSAO, DOCUMENTO, FLG_IMPRESSAO,
        IMPRESSORA, COD_LISTA)
    SELECT :DATA, 3, 'COZINHA', :DOCUMENTO, 'P', :IMPRESSORA, :COD_LISTA
    WHERE NOT EXISTS (
        SELECT 1
        FROM IMP_CONTROLE WITH (UPDLOCK, HOLDLOCK)
        WHERE ID_TABELA = 3
            AND TIPO_IMPRESSAO = 'COZINHA'
            AND DOCUMENTO = :DOCUMENTO
    )
)sql";
// The same insert without the UPDLOCK, HOLDLOCK hint, which is SQL Server syntax. On SQL Server
// that hint keeps the range read by NOT EXISTS locked until the transaction ends, so a second run
// for the same document waits and then finds the row instead of adding another.
constexpr const char* kqrInsereImpControle_SQLite = R"sql(
    INSERT INTO IMP_CONTROLE (DATA, ID_TABELA, TIPO_IMPRESSAO, DOCUMENTO, FLG_IMPRESSAO,
        IMPRESSORA, COD_LISTA)
    SELECT :DATA, 3, 'COZINHA', :DOCUMENTO, 'P', :IMPRESSORA, :COD_LISTA
    WHERE NOT EXISTS (
        SELECT 1
        FROM IMP_CONTROLE
        WHERE ID_TABELA = 3
            AND TIPO_IMPRESSAO = 'COZINHA'
            AND DOCUMENTO = :DOCUMENTO
    )
)sql";

// Does nothing when the document has no queue row, just as the insert does nothing when it has
// one, so running both leaves one row flagged 'P'. A NULL printer or list keeps the stored value:
// binding IMPRESSORA = NULL and COD_LISTA = 4 leaves the port unchanged and sets the list to 4.
// This lets the NULL COD_LISTA of qrQuorviPrinter pass through without erasing the stored list.
constexpr const char* kqrAtualizaImpControle = R"sql(
    UPDATE IMP_CONTROLE
    SET FLG_IMPRESSAO = 'P',
        IMPRESSORA = COALESCE(:IMPRESSORA, IMPRESSORA),
        COD_LISTA = COALESCE(:COD_LISTA, COD_LISTA)
    WHERE ID_TABELA = 3
        AND TIPO_IMPRESSAO = 'COZINHA'
        AND DOCUMENTO = :DOCUMENTO
)sql";

} // namespace

// Only qrInsereImpControle is built with two texts, the second without the SQL Server lock hint;
// every other statement is given a single text through mesma.
QList<InstrucaoSql> CatalogoPartes::impressao()
{
    return {
        mesma("qrImpressorasCmd", kqrImpressorasCmd),
        mesma("qrQuorviPrinter", kqrQuorviPrinter),
        mesma("qrImpressao", kqrImpressao),
        mesma("qrUpdImpItens", kqrUpdImpItens),
        duas("qrInsereImpControle", kqrInsereImpControle, kqrInsereImpControle_SQLite),
        mesma("qrAtualizaImpControle", kqrAtualizaImpControle),
    };
}
