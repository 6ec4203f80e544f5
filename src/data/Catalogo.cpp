#include "Catalogo.h"
#include "CatalogoPartes.h"

#include "platform/Falha.h"

#include <QHash>

// Statements of start-up, the store and configuration, and the standard record and search
// windows; every other area keeps its own in a catalogue file of its own (CatalogoPartes.h).
namespace
{

using CatalogoPartes::duas;
using CatalogoPartes::mesma;
using CatalogoPartes::tres;

constexpr const char* kSqlConfig = R"sql(
    SELECT *
    FROM CONFIGURACAO
)sql";

constexpr const char* kSqlLoja = R"sql(
    select *
    from LOJA
    where COD_LOJA = :PCOD_LOJA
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
        mesma("SqlConfig", kSqlConfig),
        mesma("SqlLoja", kSqlLoja),
        mesma("qrPrimeiraLoja", kqrPrimeiraLoja),
        mesma("qrTerminalToken", kqrTerminalToken),
        duas("qrRegistraTerminal", kqrRegistraTerminal, kqrRegistraTerminal_SQLite),
        mesma("qrSenhaSuporte", kqrSenhaSuporte),
        mesma("qrAtualizaSenhaSuporte", kqrAtualizaSenhaSuporte),
        mesma("qrFunc", kqrFunc),
        mesma("qrConfere", kqrConfere),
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
    // Every statement a screen runs is looked up here: a hash made once, not a walk of the list.
    static const QHash<QString, const InstrucaoSql*> porNome = [] {
        QHash<QString, const InstrucaoSql*> h;
        for (const InstrucaoSql& i : todas())
            if (!h.contains(i.nome))
                h.insert(i.nome, &i);
        return h;
    }();
    if (const auto it = porNome.constFind(nome); it != porNome.cend())
        return **it;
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
    const QString acima =
        QString::fromUtf8(kAcimaDoMaior).replace(QStringLiteral("{TRAVA}"), trava);
    const QString proximo =
        QString::fromUtf8(kProximoDoBloco).replace(QStringLiteral("{ACIMA_DO_MAIOR}"), acima);
    return QString::fromUtf8(texto).replace(QStringLiteral("{PROXIMO_DO_BLOCO}"), proximo);
}
} // namespace CatalogoPartes
