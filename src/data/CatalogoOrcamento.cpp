#include "CatalogoPartes.h"

namespace
{
// Customers of quotes: by code, and the search panel by the start of the name or all.
constexpr const char* kcdsPesquisaCli = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND COD_CLI = :pCli
)sql";

constexpr const char* kcdsPesquisaCliNome = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND NOME LIKE :pCli
    ORDER BY NOME, COD_CLI
)sql";

constexpr const char* kcdsPesquisaCliTodos = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
    ORDER BY NOME, COD_CLI
)sql";

// The quote search: every store and state, by number, contact or tax id.
constexpr const char* kcdsLocalizaNumero = R"sql(
    SELECT CONTATO, NUM_COMANDA, DATA, HORA, HORA_FINAL,
        CASE WHEN COALESCE(COO, 0) > 0 THEN 'Em Fechamento' ELSE 'Aberta' END AS status
    FROM CMD_NOTA
    WHERE FLG_TIPO_DOC = 'D'
        AND NUM_COMANDA = :pValor
)sql";

// The typed text is matched literally: "%" and "_" in it are escaped by the caller.
constexpr const char* kcdsLocalizaNome = R"sql(
    SELECT CONTATO, NUM_COMANDA, DATA, HORA, HORA_FINAL,
        CASE WHEN COALESCE(COO, 0) > 0 THEN 'Em Fechamento' ELSE 'Aberta' END AS status
    FROM CMD_NOTA
    WHERE FLG_TIPO_DOC = 'D'
        AND CONTATO LIKE :pValor ESCAPE '!'
)sql";

constexpr const char* kcdsLocalizaDocumento = R"sql(
    SELECT CONTATO, NUM_COMANDA, DATA, HORA, HORA_FINAL,
        CASE WHEN COALESCE(COO, 0) > 0 THEN 'Em Fechamento' ELSE 'Aberta' END AS status
    FROM CMD_NOTA
    WHERE FLG_TIPO_DOC = 'D'
        AND CNPJ_CPF = :pValor
)sql";

// Price conditions a comanda may receive, and the one column written into its open header.
constexpr const char* kcdsCondicaoPreco = R"sql(
    SELECT COD_CONDICAO_PRECO, DESCRICAO
    FROM CONDICAO_PRECO
    WHERE CHK_ATIVO = 'T'
    ORDER BY COD_CONDICAO_PRECO
)sql";

constexpr const char* kqrGravaCondicaoPreco = R"sql(
    UPDATE CMD_NOTA
    SET COD_CONDICAO_PRECO = :pCondicao
    WHERE DOCUMENTO = :pDoc
        AND CHK_BAIXA = 'F'
)sql";

// Quote print-outs: the first printer row, and the live items not yet printed.
constexpr const char* kqrImpressoraOrcamento = R"sql(
    SELECT TOP 1 PORTA_IMPRESSAO AS IMPRESSORA
    FROM CMD_IMPRESSAO
    ORDER BY COD_IMP
)sql";
constexpr const char* kqrImpressoraOrcamento_SQLite = R"sql(
    SELECT PORTA_IMPRESSAO AS IMPRESSORA
    FROM CMD_IMPRESSAO
    ORDER BY COD_IMP
    LIMIT 1
)sql";

// One row per item; items of the same minute keep the order they were entered in.
constexpr const char* kqrItensOrcamento = R"sql(
    SELECT (SELECT MAX(RAZAO_SOCIAL) FROM LOJA WHERE COD_LOJA = 1) AS RAZAO,
        (SELECT MAX(NOME_REDUZIDO) FROM LOJA WHERE COD_LOJA = 1) AS NOME_LOJA,
        (SELECT MAX(TELEFONE) FROM LOJA WHERE COD_LOJA = 1) AS TELEFONE_LOJA,
        P.COD_PROD, I.NUM_COMANDA, I.OBS, P.DESCRICAO, P.FLG_UNIDADE_VENDA AS UNIDADE,
        CONVERT(DECIMAL(18, 3), I.VLR_QTDE) AS QUANT,
        CONVERT(VARCHAR(5), I.HORA, 108) AS HORA_ITEM, I.COD_VEND, I.NUM_ITEM, I.VLR_PRECO,
        I.VLR_TOTAL, N.DATA_ENTREGA, N.DATA, N.COD_CLI, N.CONTATO,
        (SELECT MAX(NOME) FROM FUNCIONARIO WHERE COD_FUNC = I.COD_VEND) AS NOME
    FROM CMD_ITEM I
        JOIN CMD_NOTA N ON I.DOCUMENTO = N.DOCUMENTO
        JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = :pTIPO
        AND I.DOCUMENTO = :pDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND (I.STS_IMP_ITENS = 'F' OR I.STS_IMP_ITENS IS NULL)
    ORDER BY HORA_ITEM, I.NUM_ITEM
)sql";
constexpr const char* kqrItensOrcamento_SQLite = R"sql(
    SELECT (SELECT MAX(RAZAO_SOCIAL) FROM LOJA WHERE COD_LOJA = 1) AS RAZAO,
        (SELECT MAX(NOME_REDUZIDO) FROM LOJA WHERE COD_LOJA = 1) AS NOME_LOJA,
        (SELECT MAX(TELEFONE) FROM LOJA WHERE COD_LOJA = 1) AS TELEFONE_LOJA,
        P.COD_PROD, I.NUM_COMANDA, I.OBS, P.DESCRICAO, P.FLG_UNIDADE_VENDA AS UNIDADE,
        ROUND(I.VLR_QTDE, 3) AS QUANT, SUBSTR(I.HORA, 12, 5) AS HORA_ITEM, I.COD_VEND,
        I.NUM_ITEM, I.VLR_PRECO, I.VLR_TOTAL, N.DATA_ENTREGA, N.DATA, N.COD_CLI, N.CONTATO,
        (SELECT MAX(NOME) FROM FUNCIONARIO WHERE COD_FUNC = I.COD_VEND) AS NOME
    FROM CMD_ITEM I
        JOIN CMD_NOTA N ON I.DOCUMENTO = N.DOCUMENTO
        JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = :pTIPO
        AND I.DOCUMENTO = :pDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND (I.STS_IMP_ITENS = 'F' OR I.STS_IMP_ITENS IS NULL)
    ORDER BY HORA_ITEM, I.NUM_ITEM
)sql";
constexpr const char* kqrItensOrcamento_Postgres = R"sql(
    SELECT (SELECT MAX(RAZAO_SOCIAL) FROM LOJA WHERE COD_LOJA = 1) AS RAZAO,
        (SELECT MAX(NOME_REDUZIDO) FROM LOJA WHERE COD_LOJA = 1) AS NOME_LOJA,
        (SELECT MAX(TELEFONE) FROM LOJA WHERE COD_LOJA = 1) AS TELEFONE_LOJA,
        P.COD_PROD, I.NUM_COMANDA, I.OBS, P.DESCRICAO, P.FLG_UNIDADE_VENDA AS UNIDADE,
        ROUND(I.VLR_QTDE, 3) AS QUANT, TO_CHAR(I.HORA, 'HH24:MI') AS HORA_ITEM, I.COD_VEND,
        I.NUM_ITEM, I.VLR_PRECO, I.VLR_TOTAL, N.DATA_ENTREGA, N.DATA, N.COD_CLI, N.CONTATO,
        (SELECT MAX(NOME) FROM FUNCIONARIO WHERE COD_FUNC = I.COD_VEND) AS NOME
    FROM CMD_ITEM I
        JOIN CMD_NOTA N ON I.DOCUMENTO = N.DOCUMENTO
        JOIN PRODUTO P ON P.COD_PROD = I.COD_PROD AND P.COD_LOJA = I.COD_LOJA
    WHERE N.FLG_TIPO_DOC = :pTIPO
        AND I.DOCUMENTO = :pDOC
        AND (I.CHK_CANCELADO = 'F' OR I.CHK_CANCELADO IS NULL)
        AND (I.STS_IMP_ITENS = 'F' OR I.STS_IMP_ITENS IS NULL)
    ORDER BY HORA_ITEM, I.NUM_ITEM
)sql";
} // namespace

QList<InstrucaoSql> CatalogoPartes::orcamento()
{
    return {
        mesma("cdsPesquisaCli", kcdsPesquisaCli),
        mesma("cdsPesquisaCliNome", kcdsPesquisaCliNome),
        mesma("cdsPesquisaCliTodos", kcdsPesquisaCliTodos),
        mesma("cdsLocalizaNumero", kcdsLocalizaNumero),
        mesma("cdsLocalizaNome", kcdsLocalizaNome),
        mesma("cdsLocalizaDocumento", kcdsLocalizaDocumento),
        mesma("cdsCondicaoPreco", kcdsCondicaoPreco),
        mesma("qrGravaCondicaoPreco", kqrGravaCondicaoPreco),
        duas("qrImpressoraOrcamento", kqrImpressoraOrcamento, kqrImpressoraOrcamento_SQLite),
        tres("qrItensOrcamento", kqrItensOrcamento, kqrItensOrcamento_SQLite,
             kqrItensOrcamento_Postgres),
    };
}
