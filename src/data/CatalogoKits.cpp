#include "CatalogoPartes.h"

// Product kits: search, items, prices at the current price, copy, rename and the label.
namespace
{

// The current price of product P: the promotion price from its first moment through its last
// day (the workstation's clock bound as :agora and :hoje), otherwise the regular price; two
// decimals. A promotion without a price is none, as in the item entry.
constexpr const char* kPrecoAtual = R"sql(CASE
            WHEN P.DATA_PROM_INICIAL <= :agora AND P.DATA_PROM_FINAL >= :hoje
                AND P.VLR_PRECO_PROMOCAO > 0
                THEN P.VLR_PRECO_PROMOCAO
            ELSE P.VLR_PRECO
        END)sql";

QString comPreco(const char* texto)
{
    return QString::fromUtf8(texto).replace(QStringLiteral("{PRECO_ATUAL}"),
                                            QString::fromUtf8(kPrecoAtual));
}

InstrucaoSql precoMesma(const char* nome, const char* texto)
{
    return {QString::fromUtf8(nome), comPreco(texto), QString(), QString()};
}

InstrucaoSql precoDuas(const char* nome, const char* sqlServer, const char* sqlite)
{
    return {QString::fromUtf8(nome), comPreco(sqlServer), comPreco(sqlite), QString()};
}

// Some permanent kit, open or closed, holds a line (cancelled ones too) whose price is no
// longer the current price. Walks the permanent kits' lines only, never the history.
constexpr const char* kqrVerificaPcoDifKit = R"sql(
    SELECT TOP 1 1 AS cod
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = 'K'
        AND ROUND({PRECO_ATUAL}, 2) <> ROUND(I.VLR_PRECO, 2)
)sql";
constexpr const char* kqrVerificaPcoDifKit_SQLite = R"sql(
    SELECT 1 AS cod
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = 'K'
        AND ROUND({PRECO_ATUAL}, 2) <> ROUND(I.VLR_PRECO, 2)
    LIMIT 1
)sql";

// Counted up by triggers on every write that can change the check above. The back office's
// SQL Server has none: there the check runs every time.
constexpr const char* kqrVersaoPrecoKit = R"sql(
    SELECT CAST(NULL AS INT) AS VERSAO
)sql";
constexpr const char* kqrVersaoPrecoKit_SQLite = R"sql(
    SELECT VERSAO
    FROM CMD_VERSAO_PRECO_KIT
    WHERE ID = 1
)sql";

// The next moment a promotion begins: the current prices may change then without a write.
constexpr const char* kqrProximaPromocao = R"sql(
    SELECT MIN(DATA_PROM_INICIAL)
    FROM PRODUTO
    WHERE DATA_PROM_INICIAL > :agora
        AND VLR_PRECO_PROMOCAO > 0
)sql";

// One row per permanent kit and product whose kit price is not the current price.
constexpr const char* kCdsVerificaPrecoKit = R"sql(
    SELECT DISTINCT N.NUM_COMANDA, N.CONTATO, P.COD_PROD, P.DESCRICAO,
        ROUND({PRECO_ATUAL}, 2) AS PRECO_ATUAL,
        ROUND(I.VLR_PRECO, 2) AS PRECO_KIT
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM I ON N.DOCUMENTO = I.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = 'K'
        AND ROUND({PRECO_ATUAL}, 2) <> ROUND(I.VLR_PRECO, 2)
    ORDER BY N.CONTATO, N.NUM_COMANDA
)sql";

// The lines of permanent kits take the current price; the total multiplies before rounding.
constexpr const char* kcdsUpdPco = R"sql(
    UPDATE CMD_ITEM
    SET VLR_PRECO = (
            SELECT ROUND({PRECO_ATUAL}, 2)
            FROM PRODUTO P
            WHERE P.COD_PROD = CMD_ITEM.COD_PROD
                AND P.COD_LOJA = CMD_ITEM.COD_LOJA
        ),
        VLR_TOTAL = (
            SELECT ROUND({PRECO_ATUAL} * CMD_ITEM.VLR_QTDE, 2)
            FROM PRODUTO P
            WHERE P.COD_PROD = CMD_ITEM.COD_PROD
                AND P.COD_LOJA = CMD_ITEM.COD_LOJA
        )
    WHERE CMD_ITEM.DOCUMENTO IN (
            SELECT N.DOCUMENTO
            FROM CMD_NOTA N
            WHERE N.FLG_TIPO_DOC = 'K'
        )
        AND EXISTS (
            SELECT 1
            FROM PRODUTO P
            WHERE P.COD_PROD = CMD_ITEM.COD_PROD
                AND P.COD_LOJA = CMD_ITEM.COD_LOJA
                AND ROUND({PRECO_ATUAL}, 2) <> ROUND(CMD_ITEM.VLR_PRECO, 2)
        )
)sql";

// The live lines of a kit at current prices: what its copy will total.
constexpr const char* kcdsValorNovoKit = R"sql(
    SELECT SUM(ROUND({PRECO_ATUAL} * I.VLR_QTDE, 2)) AS VALOR_KIT
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE I.DOCUMENTO = :iDoc
        AND COALESCE(I.CHK_CANCELADO, 'F') = 'F'
)sql";

// The copy's header: the old header's columns with the new type, name, date and the next
// number of the block, drawn in this statement; no row when the block is full. The copy is a
// new open kit: nothing of the old one's closing (receipt, its numbers, printer) comes along.
constexpr const char* kqrCopiaKitNota = R"sql(
    INSERT INTO CMD_NOTA (MESA, CUPOM, COD_FUNC, COD_CLI, DATA, HORA, OBS, CHK_BAIXA,
        COD_FUN_CANC, PROD_CONSUMO, COD_LOJA, CUP_DELIVERY, FLG_STS_ORIGEM, BARRAS, QTDCLI, COO,
        CER, ECF, NUM_COMANDA, TELEFONE, FLG_TIPO_DOC, CNPJ_CPF, CONTATO, HORA_FINAL,
        DELIVERYWEB, CHK_CANCELADO, NUM_SERIE, COO_CUPOM)
    OUTPUT INSERTED.DOCUMENTO, INSERTED.NUM_COMANDA
    SELECT O.MESA, NULL, O.COD_FUNC, O.COD_CLI, :DATA, :HORA, O.OBS, 'F', O.COD_FUN_CANC,
        O.PROD_CONSUMO, O.COD_LOJA, O.CUP_DELIVERY, O.FLG_STS_ORIGEM, O.BARRAS, O.QTDCLI, NULL,
        NULL, NULL, B.PROXIMO, O.TELEFONE, :sTipoKit, O.CNPJ_CPF, :NOVO_CONTATO, :HORA,
        O.DELIVERYWEB, O.CHK_CANCELADO, O.NUM_SERIE, NULL
    FROM CMD_NOTA O
        CROSS JOIN {PROXIMO_DO_BLOCO} B
    WHERE O.DOCUMENTO = :iDoc
        AND B.PROXIMO IS NOT NULL
)sql";
constexpr const char* kqrCopiaKitNota_SQLite = R"sql(
    INSERT INTO CMD_NOTA (MESA, CUPOM, COD_FUNC, COD_CLI, DATA, HORA, OBS, CHK_BAIXA,
        COD_FUN_CANC, PROD_CONSUMO, COD_LOJA, CUP_DELIVERY, FLG_STS_ORIGEM, BARRAS, QTDCLI, COO,
        CER, ECF, NUM_COMANDA, TELEFONE, FLG_TIPO_DOC, CNPJ_CPF, CONTATO, HORA_FINAL,
        DELIVERYWEB, CHK_CANCELADO, NUM_SERIE, COO_CUPOM)
    SELECT O.MESA, NULL, O.COD_FUNC, O.COD_CLI, :DATA, :HORA, O.OBS, 'F', O.COD_FUN_CANC,
        O.PROD_CONSUMO, O.COD_LOJA, O.CUP_DELIVERY, O.FLG_STS_ORIGEM, O.BARRAS, O.QTDCLI, NULL,
        NULL, NULL, B.PROXIMO, O.TELEFONE, :sTipoKit, O.CNPJ_CPF, :NOVO_CONTATO, :HORA,
        O.DELIVERYWEB, O.CHK_CANCELADO, O.NUM_SERIE, NULL
    FROM CMD_NOTA O
        CROSS JOIN {PROXIMO_DO_BLOCO} B
    WHERE O.DOCUMENTO = :iDoc
        AND B.PROXIMO IS NOT NULL
    RETURNING DOCUMENTO, NUM_COMANDA
)sql";

// The copy's lines, cancelled ones included, on the header the copy inserted; like the header
// they carry none of the old kit's receipt numbers.
constexpr const char* kqrCopiaKitItens = R"sql(
    INSERT INTO CMD_ITEM (DOCUMENTO, NUM_ITEM, NUM_COMANDA, COD_PROD, VLR_QTDE, VLR_PRECO,
        VLR_TOTAL, DATA, HORA, CHK_BAIXA, COD_VEND, OBS, FLG_STATUS, COD_FUN_CANC, COD_LOJA,
        ACRESCIMO, TERMINAL, STS_IMP_ITENS, COD_OBS, COD_SITUACAO, DESC_SIT, CMD_ORIGEM,
        CHK_CANCELADO, COO, CER, ECF, DATA_ALTERA)
    SELECT :MAX_DOC, I.NUM_ITEM, :NUM_COMANDA, I.COD_PROD, I.VLR_QTDE,
        ROUND({PRECO_ATUAL}, 2),
        ROUND({PRECO_ATUAL} * I.VLR_QTDE, 2),
        :DATA, :HORA, 'F', I.COD_VEND, I.OBS, I.FLG_STATUS, I.COD_FUN_CANC, I.COD_LOJA,
        I.ACRESCIMO, I.TERMINAL, I.STS_IMP_ITENS, I.COD_OBS, I.COD_SITUACAO, I.DESC_SIT,
        I.CMD_ORIGEM, I.CHK_CANCELADO, NULL, NULL, NULL, I.DATA_ALTERA
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE I.DOCUMENTO = :iDocAntigo
    ORDER BY I.NUM_ITEM
)sql";

// Kit search by name, by product description (permanent kits only) and by product code.
constexpr const char* kcdsLocalizaKitNome = R"sql(
    SELECT N.CHK_BAIXA, N.FLG_TIPO_DOC,
        CASE WHEN N.FLG_TIPO_DOC = 'T' THEN 'Temporário' ELSE 'Permanente' END AS TipoKit,
        N.DOCUMENTO,
        (
            SELECT ROUND(SUM(I.VLR_TOTAL), 2)
            FROM CMD_ITEM I
            WHERE COALESCE(I.CHK_CANCELADO, 'F') = 'F'
                AND I.DOCUMENTO = N.DOCUMENTO
        ) AS Total,
        N.NUM_COMANDA, N.CONTATO, N.DATA, N.COD_LOJA
    FROM CMD_NOTA N
    WHERE COALESCE(N.DELIVERYWEB, 0) <= 0
        AND COALESCE(N.CHK_CANCELADO, 'F') = 'F'
        AND (N.FLG_TIPO_DOC = 'K' OR N.FLG_TIPO_DOC = 'T')
        AND N.CONTATO LIKE :valor ESCAPE '!'
    ORDER BY N.CONTATO
)sql";

constexpr const char* kcdsLocalizaKitDescricao = R"sql(
    SELECT N.CHK_BAIXA, N.FLG_TIPO_DOC,
        CASE WHEN N.FLG_TIPO_DOC = 'T' THEN 'Temporário' ELSE 'Permanente' END AS TipoKit,
        N.DOCUMENTO,
        (
            SELECT ROUND(SUM(I.VLR_TOTAL), 2)
            FROM CMD_ITEM I
            WHERE COALESCE(I.CHK_CANCELADO, 'F') = 'F'
                AND I.DOCUMENTO = N.DOCUMENTO
        ) AS Total,
        N.NUM_COMANDA, N.CONTATO, N.DATA, N.COD_LOJA, P.COD_PROD, P.DESCRICAO
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM CI ON CI.DOCUMENTO = N.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = CI.COD_PROD AND P.COD_LOJA = CI.COD_LOJA
    WHERE COALESCE(N.DELIVERYWEB, 0) <= 0
        AND COALESCE(N.CHK_CANCELADO, 'F') = 'F'
        AND N.FLG_TIPO_DOC = 'K'
        AND P.DESCRICAO LIKE :valor ESCAPE '!'
    ORDER BY N.CONTATO
)sql";

constexpr const char* kcdsLocalizaKitCodigo = R"sql(
    SELECT N.CHK_BAIXA, N.FLG_TIPO_DOC,
        CASE WHEN N.FLG_TIPO_DOC = 'T' THEN 'Temporário' ELSE 'Permanente' END AS TipoKit,
        N.DOCUMENTO,
        (
            SELECT ROUND(SUM(I.VLR_TOTAL), 2)
            FROM CMD_ITEM I
            WHERE COALESCE(I.CHK_CANCELADO, 'F') = 'F'
                AND I.DOCUMENTO = N.DOCUMENTO
        ) AS Total,
        N.NUM_COMANDA, N.CONTATO, N.DATA, N.COD_LOJA, P.COD_PROD, P.DESCRICAO
    FROM CMD_NOTA N
        INNER JOIN CMD_ITEM CI ON CI.DOCUMENTO = N.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = CI.COD_PROD AND P.COD_LOJA = CI.COD_LOJA
    WHERE COALESCE(N.DELIVERYWEB, 0) <= 0
        AND COALESCE(N.CHK_CANCELADO, 'F') = 'F'
        AND (N.FLG_TIPO_DOC = 'K' OR N.FLG_TIPO_DOC = 'T')
        AND P.COD_PROD = :codigo
    ORDER BY N.CONTATO
)sql";

// The live lines of a kit found by the search.
constexpr const char* kcdsItensKit = R"sql(
    SELECT P.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA,
        ROUND(I.VLR_QTDE, 3) AS VLR_QTDE,
        ROUND(I.VLR_TOTAL, 2) AS VLR_TOTAL
    FROM CMD_ITEM I
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE COALESCE(I.CHK_CANCELADO, 'F') = 'F'
        AND I.DOCUMENTO = :idoc
    ORDER BY I.NUM_ITEM
)sql";

// The label of a kit: the first store's names, the header and its live lines.
constexpr const char* kqrImpressaoKit = R"sql(
    SELECT L.NOME_REDUZIDO, L.RAZAO_SOCIAL, N.DATA, N.HORA, I.NUM_COMANDA, P.DESCRICAO,
        P.FLG_UNIDADE_VENDA AS UNIDADE, I.VLR_QTDE AS QUANT, N.CONTATO
    FROM CMD_ITEM I
        INNER JOIN CMD_NOTA N ON I.DOCUMENTO = N.DOCUMENTO
        INNER JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
        LEFT JOIN LOJA L ON L.COD_LOJA = 1
    WHERE (N.FLG_TIPO_DOC = 'K' OR N.FLG_TIPO_DOC = 'T')
        AND I.DOCUMENTO = :IDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
    ORDER BY I.NUM_ITEM
)sql";

constexpr const char* kqrRenomeiaKit = R"sql(
    UPDATE CMD_NOTA
    SET CONTATO = :CONTATO
    WHERE DOCUMENTO = :DOCUMENTO
        AND (FLG_TIPO_DOC = 'K' OR FLG_TIPO_DOC = 'T')
)sql";

} // namespace

QList<InstrucaoSql> CatalogoPartes::kits()
{
    return {
        precoDuas("qrVerificaPcoDifKit", kqrVerificaPcoDifKit, kqrVerificaPcoDifKit_SQLite),
        duas("qrVersaoPrecoKit", kqrVersaoPrecoKit, kqrVersaoPrecoKit_SQLite),
        mesma("qrProximaPromocao", kqrProximaPromocao),
        precoMesma("CdsVerificaPrecoKit", kCdsVerificaPrecoKit),
        precoMesma("cdsUpdPco", kcdsUpdPco),
        precoMesma("cdsValorNovoKit", kcdsValorNovoKit),
        {QStringLiteral("qrCopiaKitNota"),
         CatalogoPartes::comProximoDoBloco(kqrCopiaKitNota, Motor::SqlServer),
         CatalogoPartes::comProximoDoBloco(kqrCopiaKitNota_SQLite, Motor::SQLite), QString()},
        precoMesma("qrCopiaKitItens", kqrCopiaKitItens),
        mesma("cdsLocalizaKitNome", kcdsLocalizaKitNome),
        mesma("cdsLocalizaKitDescricao", kcdsLocalizaKitDescricao),
        mesma("cdsLocalizaKitCodigo", kcdsLocalizaKitCodigo),
        mesma("cdsItensKit", kcdsItensKit),
        mesma("qrImpressaoKit", kqrImpressaoKit),
        mesma("qrRenomeiaKit", kqrRenomeiaKit),
    };
}
