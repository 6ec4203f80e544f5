#include "Catalogo.h"
#include "CatalogoPartes.h"

#include "platform/Falha.h"

namespace
{

InstrucaoSql mesma(const char* nome, const char* texto)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(texto), QString(), QString()};
}

// Where neither form runs on PostgreSQL, a third one for it.
InstrucaoSql tres(const char* nome, const char* sqlServer, const char* sqlite, const char* postgres)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(sqlServer), QString::fromUtf8(sqlite),
            QString::fromUtf8(postgres)};
}

InstrucaoSql duas(const char* nome, const char* sqlServer, const char* sqlite)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(sqlServer), QString::fromUtf8(sqlite),
            QString()};
}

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

constexpr const char* kSqlConfig = R"sql(
    SELECT *
    FROM CONFIGURACAO
)sql";

constexpr const char* kSqlLoja = R"sql(
    select *
    from LOJA
    where COD_LOJA = :PCOD_LOJA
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
    OUTPUT INSERTED.AUTONUM, INSERTED.NUM_ITEM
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
    RETURNING AUTONUM, NUM_ITEM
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

// Production printing: routing, tickets, marks and the print queue.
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

constexpr const char* kqrAtualizaImpControle = R"sql(
    UPDATE IMP_CONTROLE
    SET FLG_IMPRESSAO = 'P',
        IMPRESSORA = COALESCE(:IMPRESSORA, IMPRESSORA),
        COD_LISTA = COALESCE(:COD_LISTA, COD_LISTA)
    WHERE ID_TABELA = 3
        AND TIPO_IMPRESSAO = 'COZINHA'
        AND DOCUMENTO = :DOCUMENTO
)sql";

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

// Start-up and main window.
constexpr const char* kqrPrimeiraLoja = R"sql(
    SELECT COD_LOJA
    FROM LOJA
)sql";

constexpr const char* kqrTerminalToken = R"sql(
    SELECT COD_TERM, CHK_ATIVO
    FROM CMD_TERMINAIS
    WHERE TOKEN = :TOKEN
)sql";

// Self-registration from 256 upward; the read of the maximum is locked on the server so
// two new terminals starting together do not draw the same code.
constexpr const char* kqrRegistraTerminal = R"sql(
    INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, TOKEN)
    SELECT N.COD, 'DESKTOP', 'T', :TOKEN
    FROM (
        SELECT CASE
                WHEN COALESCE(MAX(COD_TERM), 0) + 1 >= 256 THEN COALESCE(MAX(COD_TERM), 0) + 1
                ELSE 256
            END AS COD
        FROM CMD_TERMINAIS WITH (UPDLOCK, HOLDLOCK)
    ) N
    WHERE NOT EXISTS (
        SELECT 1
        FROM CMD_TERMINAIS
        WHERE TOKEN = :TOKEN
    )
)sql";
constexpr const char* kqrRegistraTerminal_SQLite = R"sql(
    INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, TOKEN)
    SELECT N.COD, 'DESKTOP', 'T', :TOKEN
    FROM (
        SELECT CASE
                WHEN COALESCE(MAX(COD_TERM), 0) + 1 >= 256 THEN COALESCE(MAX(COD_TERM), 0) + 1
                ELSE 256
            END AS COD
        FROM CMD_TERMINAIS
    ) N
    WHERE NOT EXISTS (
        SELECT 1
        FROM CMD_TERMINAIS
        WHERE TOKEN = :TOKEN
    )
)sql";

constexpr const char* kqrSenhaSuporte = R"sql(
    SELECT SENHA
    FROM SENHA
    WHERE COD_LOJA = :COD_LOJA
        AND CODIGO = 1000
        AND FLG_ORIGEM = 'F'
)sql";

constexpr const char* kqrAtualizaSenhaSuporte = R"sql(
    UPDATE SENHA
    SET SENHA = :SENHA
    WHERE COD_LOJA = :COD_LOJA
        AND CODIGO = 1000
        AND FLG_ORIGEM = 'F'
)sql";

constexpr const char* kqrFunc = R"sql(
    SELECT NOME
    FROM FUNCIONARIO
    WHERE COD_FUNC = :iCod
)sql";

constexpr const char* kqrConfere = R"sql(
    SELECT CHK_SANGRIAS, SENHA
    FROM SENHA
    WHERE CODIGO = :icod
        AND FLG_ORIGEM = 'F'
        AND COD_LOJA = :PLOJA
)sql";

// Identification of employees and customers, and the fingerprint templates.
constexpr const char* kdspSenhaFun = R"sql(
    SELECT FUNCIONARIO.NOME, FUNCIONARIO.COD_FUNC, FUNCIONARIO.Codigo_Barras
    FROM FUNCIONARIO
    WHERE (FUNCIONARIO.COD_FUNC = :piCodFun OR FUNCIONARIO.Codigo_Barras = :psBar)
        AND FUNCIONARIO.COD_LOJA = :piCodLoja
        AND FUNCIONARIO.DATA_AFASTAMENTO IS NULL
)sql";

constexpr const char* kdspSH = R"sql(
    SELECT *
    FROM SENHA
    WHERE SENHA.FLG_ORIGEM = 'F'
        AND SENHA.CODIGO = :piCodFun
        AND SENHA.COD_LOJA = :piCodLoja
)sql";

constexpr const char* kcdsSenhaFuncBio = R"sql(
    SELECT SENHA
    FROM SENHA
    WHERE CODIGO = :icod
        AND FLG_ORIGEM = 'F'
)sql";

// A customer by code in any store, or by badge in this store.
constexpr const char* kdspSenhaCli = R"sql(
    SELECT NOME, COD_CLI, Codigo_Barras
    FROM CLIENTE
    WHERE COD_CLI = :piCodFun
        OR (Codigo_Barras = :psBar AND COD_LOJA = :piCodLoja)
)sql";

constexpr const char* kdspSenha = R"sql(
    SELECT *
    FROM SENHA
    WHERE SENHA.FLG_ORIGEM = 'C'
        AND SENHA.CODIGO = :piCodFun
        AND SENHA.COD_LOJA = :piCodLoja
)sql";

constexpr const char* kcdsSenhaCliBio = R"sql(
    SELECT SENHA
    FROM SENHA
    WHERE CODIGO = :icod
        AND FLG_ORIGEM = 'C'
)sql";

constexpr const char* kCdsVerifica = R"sql(
    SELECT C.COD_CLI, S.SENHA, C.Codigo_Barras
    FROM CLIENTE C
        INNER JOIN SENHA S ON C.COD_CLI = S.CODIGO
    WHERE S.FLG_ORIGEM = 'C'
        AND S.CODIGO = :codCli
)sql";

constexpr const char* kcdsAcessoEnroll = R"sql(
    SELECT TEMPLATE, COD_FUN, COD_CLI
    FROM Enroll
    WHERE COD_FUN IS NOT NULL
        OR COD_CLI IS NOT NULL
)sql";

// Standard record window and search windows.
constexpr const char* kEsquemaColunas = R"sql(
    SELECT COLUMN_NAME
    FROM INFORMATION_SCHEMA.COLUMNS
    WHERE TABLE_NAME = :tabela
    ORDER BY ORDINAL_POSITION
)sql";
constexpr const char* kEsquemaColunas_SQLite = R"sql(
    SELECT name
    FROM pragma_table_info(:tabela)
)sql";
constexpr const char* kEsquemaColunas_Postgres = R"sql(
    SELECT UPPER(column_name)
    FROM information_schema.columns
    WHERE table_schema = current_schema()
        AND table_name = LOWER(:tabela)
    ORDER BY ordinal_position
)sql";

constexpr const char* kConfiguracaoLoja = R"sql(
    SELECT *
    FROM CONFIGURACAO
    WHERE COD_LOJA = :PCOD_LOJA
)sql";

constexpr const char* kProcuraFuncCodigo = R"sql(
    SELECT *
    FROM FUNCIONARIO
    WHERE COD_LOJA = :loja
        AND COD_FUNC = :codigo
)sql";

constexpr const char* kProcuraFuncBarras = R"sql(
    SELECT *
    FROM FUNCIONARIO
    WHERE COD_LOJA = :loja
        AND CODIGO_BARRAS = :barras
)sql";

constexpr const char* kProcuraBarrasVinculada = R"sql(
    SELECT *
    FROM BARRAS_VINCULADA
    WHERE COD_LOJA = :loja
        AND CODIGO_BARRAS = :barras
)sql";

// Active sale products whose code is the text or whose description, barcodes or
// reference contain it; the promotion price on the days of the promotion.
constexpr const char* kSqlPesquisa_Prod = R"sql(
    SELECT PRODUTO.COD_PROD,
        PRODUTO.DESCRICAO,
        PRODUTO.FLG_UNIDADE_VENDA,
        PRODUTO.CODIGO_BARRAS,
        COALESCE(PRODUTO.QTDE_DEPOSITO, 0) + COALESCE(PRODUTO.QTDE_ESTOQUE_LOJA, 0) AS ESTOQUE,
        CASE
            WHEN PRODUTO.DATA_PROM_INICIAL <= :hoje AND PRODUTO.DATA_PROM_FINAL >= :hoje
                THEN PRODUTO.VLR_PRECO_PROMOCAO
            ELSE PRODUTO.VLR_PRECO
        END AS VLR_PRECO
    FROM PRODUTO
    WHERE PRODUTO.COD_LOJA = :loja
        AND (
            PRODUTO.COD_PROD = :Cod
            OR PRODUTO.DESCRICAO LIKE :Desc ESCAPE '\'
            OR PRODUTO.CODIGO_BARRAS LIKE :Barras ESCAPE '\'
            OR PRODUTO.BARRAS_EMBALAGEM LIKE :BarrasEmb ESCAPE '\'
            OR PRODUTO.REFERENCIA_FORN LIKE :RefForn ESCAPE '\'
        )
        AND PRODUTO.CHK_ATIVO = 'T'
        AND (PRODUTO.FLG_TIPO_PRODUTO = 'V' OR PRODUTO.FLG_TIPO_PRODUTO = 'S')
    ORDER BY PRODUTO.DESCRICAO
)sql";

QList<InstrucaoSql> monta()
{
    return {
        mesma("SqlVerifica", kSqlVerifica),
        mesma("SqlConfig", kSqlConfig),
        mesma("SqlLoja", kSqlLoja),
        mesma("qrInsertCmdNota", kqrInsertCmdNota),
        duas("qrInsereCmdNota", kqrInsereCmdNota, kqrInsereCmdNota_SQLite),
        blocoDuas("qrInsereNotaBloco", kqrInsereNotaBloco, kqrInsereNotaBloco_SQLite),
        blocoDuas("qrProximoDoBloco", kqrProximoDoBloco, kqrProximoDoBloco),
        duas("qrInsereCmdItem", kqrInsereCmdItem, kqrInsereCmdItem_SQLite),
        mesma("qrCmdItensGrid", kqrCmdItensGrid),
        mesma("qrMax", kqrMax),
        mesma("cdsComandasAbertas", kcdsComandasAbertas),
        mesma("qrTotalizaCmd", kqrTotalizaCmd),
        mesma("qrTotalCmd", kqrTotalCmd),
        mesma("qrInsereMesa", kqrInsereMesa),
        mesma("qrIdentificaFunc", kqrIdentificaFunc),
        duas("qrChekMesaFechada", kqrChekMesaFechada, kqrChekMesaFechada_SQLite),
        mesma("qrReabreComanda", kqrReabreComanda),
        mesma("qrAtualizaHora", kqrAtualizaHora),
        mesma("qrImpressorasCmd", kqrImpressorasCmd),
        mesma("qrQuorviPrinter", kqrQuorviPrinter),
        mesma("qrImpressao", kqrImpressao),
        mesma("qrUpdImpItens", kqrUpdImpItens),
        duas("qrInsereImpControle", kqrInsereImpControle, kqrInsereImpControle_SQLite),
        mesma("qrAtualizaImpControle", kqrAtualizaImpControle),
        mesma("qrExibeImpressoras", kqrExibeImpressoras),
        mesma("qrConfSint", kqrConfSint),
        mesma("qrConfAnal", kqrConfAnal),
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
        mesma("qrPrimeiraLoja", kqrPrimeiraLoja),
        mesma("qrTerminalToken", kqrTerminalToken),
        duas("qrRegistraTerminal", kqrRegistraTerminal, kqrRegistraTerminal_SQLite),
        mesma("qrSenhaSuporte", kqrSenhaSuporte),
        mesma("qrAtualizaSenhaSuporte", kqrAtualizaSenhaSuporte),
        mesma("qrFunc", kqrFunc),
        mesma("qrConfere", kqrConfere),
        mesma("dspSenhaFun", kdspSenhaFun),
        mesma("dspSH", kdspSH),
        mesma("cdsSenhaFuncBio", kcdsSenhaFuncBio),
        mesma("dspSenhaCli", kdspSenhaCli),
        mesma("dspSenha", kdspSenha),
        mesma("cdsSenhaCliBio", kcdsSenhaCliBio),
        mesma("CdsVerifica", kCdsVerifica),
        mesma("cdsAcessoEnroll", kcdsAcessoEnroll),
        tres("EsquemaColunas", kEsquemaColunas, kEsquemaColunas_SQLite, kEsquemaColunas_Postgres),
        mesma("ConfiguracaoLoja", kConfiguracaoLoja),
        mesma("ProcuraFuncCodigo", kProcuraFuncCodigo),
        mesma("ProcuraFuncBarras", kProcuraFuncBarras),
        mesma("ProcuraBarrasVinculada", kProcuraBarrasVinculada),
        mesma("SqlPesquisa_Prod", kSqlPesquisa_Prod),
    };
}

} // namespace

namespace Catalogo
{

const QList<InstrucaoSql>& todas()
{
    static const QList<InstrucaoSql> lista = [] {
        QList<InstrucaoSql> l = monta();
        // Each area of the program keeps its statements in a file of its own.
        for (const auto& parte : CatalogoPartes::todas())
            l += parte();
        return l;
    }();
    return lista;
}

const InstrucaoSql& instrucao(const QString& nome)
{
    for (const InstrucaoSql& i : todas())
        if (i.nome == nome)
            return i;
    throw Falha(QStringLiteral("Instrução desconhecida: ") + nome);
}

QString texto(const QString& nome, Motor motor)
{
    const InstrucaoSql& i = instrucao(nome);
    if (motor == Motor::PostgreSQL && !i.postgres.isEmpty())
        return i.postgres;
    // The SQLite form is the portable one (RETURNING, LIMIT, no table hints).
    if (motor != Motor::SqlServer && !i.sqlite.isEmpty())
        return i.sqlite;
    return i.sqlServer;
}

} // namespace Catalogo

namespace CatalogoPartes
{
namespace
{
// The highest number of the block plus one, or its first number when it holds none.
constexpr const char* kAcimaDoMaior = R"sql((
                SELECT COALESCE(MAX(N.NUM_COMANDA), :pPrimeiro - 1) + 1 AS PROXIMO
                FROM CMD_NOTA N{TRAVA}
                WHERE N.NUM_COMANDA BETWEEN :pPrimeiro AND :pUltimo
            ) M)sql";

// The first free number is the one above the highest, or the one above a blocked card that
// lies beyond it.
constexpr const char* kProximoDoBloco = R"sql((
        SELECT MIN(C.PROXIMO) AS PROXIMO
        FROM (
            SELECT M.PROXIMO
            FROM {ACIMA_DO_MAIOR}
            UNION ALL
            SELECT X.COD_CARTELA + 1
            FROM CART_BLOQUEIO X
                CROSS JOIN {ACIMA_DO_MAIOR}
            WHERE X.COD_CARTELA >= M.PROXIMO
                AND X.COD_CARTELA < :pUltimo
        ) C
        WHERE C.PROXIMO <= :pUltimo
            AND NOT EXISTS (
                SELECT 1
                FROM CART_BLOQUEIO Y
                WHERE Y.COD_CARTELA = C.PROXIMO
            )
    ))sql";
} // namespace

QString comProximoDoBloco(const char* texto, Motor motor)
{
    const QString trava =
        motor == Motor::SqlServer ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
    const QString acima = QString::fromUtf8(kAcimaDoMaior).replace(QStringLiteral("{TRAVA}"), trava);
    const QString proximo = QString::fromUtf8(kProximoDoBloco).replace(QStringLiteral("{ACIMA_DO_MAIOR}"), acima);
    return QString::fromUtf8(texto).replace(QStringLiteral("{PROXIMO_DO_BLOCO}"), proximo);
}
} // namespace CatalogoPartes
