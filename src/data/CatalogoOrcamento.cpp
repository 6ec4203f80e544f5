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

// A page of the search panel, in name order, after the last row shown (:pNome, :pCod,
// :pLoja; from the start with '' and the lowest codes). By name: the active customers whose
// name is LIKE :pCli (the typed text and "%"), found through the range :pDe to :pAte that the
// caller derives from the typed start, compared without regard to case.
constexpr const char* kcdsPesquisaCliNome = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM (
        SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA,
            ROW_NUMBER() OVER (ORDER BY NOME, COD_CLI, COD_LOJA) AS LINHA
        FROM CLIENTE
        WHERE CHK_ATIVO = 'T'
            AND NOME LIKE :pCli
            AND (NOME > :pNome
                OR (NOME = :pNome
                    AND (COD_CLI > :pCod OR (COD_CLI = :pCod AND COD_LOJA > :pLoja))))
    ) C
    WHERE LINHA <= :pLimite
    ORDER BY LINHA
)sql";
// The PTBR collation orders by letters without case, so the typed start is one range.
constexpr const char* kcdsPesquisaCliNome_SQLite = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM CLIENTE INDEXED BY IX_CLIENTE_NOME_PREFIXO
    WHERE NOME COLLATE PTBR >= :pDe
        AND NOME COLLATE PTBR < :pAte
        AND NOME LIKE :pCli
        AND CHK_ATIVO = 'T'
        AND (NOME, COD_CLI, COD_LOJA) > (:pNome, :pCod, :pLoja)
    ORDER BY NOME, COD_CLI, COD_LOJA
    LIMIT :pLimite
)sql";
// LIKE runs as ILIKE, which no plain index serves; the range goes over the upper-case name in
// byte order, as the index holds it.
constexpr const char* kcdsPesquisaCliNome_Postgres = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM CLIENTE
    WHERE UPPER(NOME) COLLATE "C" >= :pDe
        AND UPPER(NOME) COLLATE "C" < :pAte
        AND NOME LIKE :pCli
        AND CHK_ATIVO = 'T'
        AND (NOME, COD_CLI, COD_LOJA) > (:pNome, :pCod, :pLoja)
    ORDER BY NOME, COD_CLI, COD_LOJA
    LIMIT :pLimite
)sql";

// Every active customer with a name, a page at a time in the order of IX_CLIENTE_NOME.
constexpr const char* kcdsPesquisaCliTodos = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM (
        SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA,
            ROW_NUMBER() OVER (ORDER BY NOME, COD_CLI, COD_LOJA) AS LINHA
        FROM CLIENTE
        WHERE CHK_ATIVO = 'T'
            AND (NOME > :pNome
                OR (NOME = :pNome
                    AND (COD_CLI > :pCod OR (COD_CLI = :pCod AND COD_LOJA > :pLoja))))
    ) C
    WHERE LINHA <= :pLimite
    ORDER BY LINHA
)sql";
constexpr const char* kcdsPesquisaCliTodos_SQLite = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND (NOME, COD_CLI, COD_LOJA) > (:pNome, :pCod, :pLoja)
    ORDER BY NOME, COD_CLI, COD_LOJA
    LIMIT :pLimite
)sql";

// Active customers without a name: the full list shows them where the engine sorts NULL.
constexpr const char* kcdsPesquisaCliSemNome = R"sql(
    SELECT COD_CLI, NOME, CNPJ_CPF, TELEFONE, flg_tipo_pessoa, COD_LOJA
    FROM CLIENTE
    WHERE CHK_ATIVO = 'T'
        AND NOME IS NULL
    ORDER BY COD_CLI, COD_LOJA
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
        tres("cdsPesquisaCliNome", kcdsPesquisaCliNome, kcdsPesquisaCliNome_SQLite,
             kcdsPesquisaCliNome_Postgres),
        duas("cdsPesquisaCliTodos", kcdsPesquisaCliTodos, kcdsPesquisaCliTodos_SQLite),
        mesma("cdsPesquisaCliSemNome", kcdsPesquisaCliSemNome),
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
