/*
 * Builds an ordered list of schema upgrade steps and runs it against the open connection at every
 * start. Each step pairs one SQL Server batch with an optional function for the other engines, and
 * AtualizaBanco runs exactly one of the two per step according to dm.motor(). Server batches guard
 * themselves with OBJECT_ID or COL_LENGTH tests. The engine-side functions ask the catalog through
 * temColuna or use IF NOT EXISTS, so a second run changes nothing already done. monta fills the
 * list once and passosAtualizacao caches it; the order matters because later steps use tables,
 * columns and views made by earlier ones, and the first Falha stops the run.
 */
#include "AtualizaBanco.h"

#include "Dialeto.h"
#include "TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QDebug>

namespace
{

// Runs the dialect's catalog query with :t bound to the table and :c to the column. It returns
// true only when a first row exists and its count is above zero, so a query that yields no rows
// reads as a missing column. finish() releases the result before the caller issues its own
// statement on the same connection.
bool temColuna(TDMXAL& dm, const char* tabela, const char* coluna)
{
    QSqlQuery q;
    dm.ExecutaSQL(Dialeto::temColuna(dm.motor()), q, {{u("t"), u(tabela)}, {u("c"), u(coluna)}});
    const bool tem = q.next() && q.value(0).toInt() > 0;
    q.finish();
    return tem;
}

// SQLite form of "IF COL_LENGTH(table, column) IS NULL ALTER TABLE ... ADD ...": a missing
// table fails just as it does on the server.
std::function<void(TDMXAL&)> adicionaColuna(const char* tabela, const char* coluna,
                                            const char* tipo)
{
    // The three pointers are captured by value; every caller in this file passes string literals,
    // which live for the whole program, so the stored step can run at any later time. The ALTER
    // runs only when temColuna reports the column absent, so the column is added once however
    // often the step runs.
    return [=](TDMXAL& dm) {
        if (!temColuna(dm, tabela, coluna))
            dm.ExecutaSQL(Dialeto::ddl(dm.motor(), u("ALTER TABLE ") + u(tabela) +
                                                       u(" ADD COLUMN ") + u(coluna) +
                                                       QLatin1Char(' ') + u(tipo)));
    };
}

// Wraps one fixed statement, adapted to the engine by Dialeto::ddl, as a step. Nothing checks the
// catalog first, so the statement itself must tolerate a rerun, as the IF EXISTS and IF NOT EXISTS
// forms used with it do.
std::function<void(TDMXAL&)> executa(const char* sql)
{
    return [=](TDMXAL& dm) { dm.ExecutaSQL(Dialeto::ddl(dm.motor(), u(sql))); };
}

// Joins several steps into one that runs them in list order. Nothing here catches, so the first
// step that throws stops the ones after it. The list is captured by copy, so the returned function
// owns its steps.
std::function<void(TDMXAL&)> todos(QList<std::function<void(TDMXAL&)>> passos)
{
    return [passos](TDMXAL& dm) {
        for (const auto& p : passos)
            p(dm);
    };
}

// Views are dropped and created in one transaction so no reader ever finds one missing.
std::function<void(TDMXAL&)> recriaVisao(const char* nome, const char* corpo)
{
    return [=](TDMXAL& dm) {
        // The view body goes to the engine as written, without Dialeto::ddl, so each body passed
        // here must already be valid on every non-server engine.
        dm.emTransacao([&] {
            dm.ExecutaSQL(u("DROP VIEW IF EXISTS ") + u(nome));
            dm.ExecutaSQL(u("CREATE VIEW ") + u(nome) + u(" AS ") + u(corpo));
        });
    };
}

// One server batch that creates each of its tables only when OBJECT_ID finds none. It mirrors
// criaTabelasSqlite column for column, so a column added to one needs the same change in the other
// and in the column steps for databases that already have the table.
const char* const kCriaTabelasSqlServer =
    "IF OBJECT_ID('PRODUTO_CATEGORIA') IS NULL BEGIN CREATE TABLE PRODUTO_CATEGORIA ( "
    "COD_CATEGORIA INT NOT NULL, DESCRICAO VARCHAR(50) NULL, ORDEM INT NULL, IMAGEM "
    "VARBINARY(MAX) NULL, CHK_ATIVO VARCHAR(1) NULL DEFAULT 'T', CONSTRAINT "
    "PK_PRODUTO_CATEGORIA PRIMARY KEY CLUSTERED (COD_CATEGORIA) ) END "
    "IF OBJECT_ID('CMD_OBS') IS NULL BEGIN CREATE TABLE CMD_OBS ( COD_OBS INT IDENTITY(1,1) "
    "NOT NULL PRIMARY KEY CLUSTERED, OBSERVACAO VARCHAR(100) NULL, ID_DEPARTAMENTO INT NULL, "
    "ID_SUB_DEPARTAMENTO INT NULL, CHK_ATIVO VARCHAR(1) NULL DEFAULT 'T' ) END "
    "IF OBJECT_ID('CMD_IMPRESSAO') IS NULL BEGIN CREATE TABLE CMD_IMPRESSAO ( COD_IMP INT "
    "IDENTITY(1,1) NOT NULL, DESCRICAO VARCHAR(50) NULL, PORTA_IMPRESSAO VARCHAR(128) NULL, "
    "COLUNAS INT NULL, ESP_RODAPE INT NULL, FONTE_NOME VARCHAR(50) NULL, FONTE_TAMANHO INT "
    "NULL, FONTE_ESTILO VARCHAR(50) NULL, CHK_ATIVO VARCHAR(1) NULL DEFAULT 'T', CONSTRAINT "
    "PK_CMD_IMPRESSAO PRIMARY KEY CLUSTERED (COD_IMP) ) END "
    "IF OBJECT_ID('CMD_LISTA_IMPRESSAO') IS NULL BEGIN CREATE TABLE CMD_LISTA_IMPRESSAO ( "
    "COD_LISTA INT IDENTITY(1,1) NOT NULL, DESCRICAO VARCHAR(50) NULL, CHK_ATIVO VARCHAR(1) "
    "NULL DEFAULT 'T', CONSTRAINT PK_CMD_LISTA_IMPRESSAO PRIMARY KEY CLUSTERED (COD_LISTA) ) "
    "END "
    "IF OBJECT_ID('CMD_LISTA_IMPRESSAO_ITEM') IS NULL BEGIN CREATE TABLE "
    "CMD_LISTA_IMPRESSAO_ITEM ( ID INT IDENTITY(1,1) NOT NULL PRIMARY KEY CLUSTERED, "
    "COD_LISTA INT NOT NULL, COD_DEPART INT NULL, COD_SUBDEPART INT NULL, COD_IMP INT NULL, "
    "CHK_ATIVO VARCHAR(1) NULL DEFAULT 'T', CONSTRAINT "
    "FK_CMD_LISTA_IMPRESSAO_ITEM_CMD_LISTA_IMPRESSAO FOREIGN KEY (COD_LISTA) REFERENCES "
    "CMD_LISTA_IMPRESSAO (COD_LISTA), CONSTRAINT UK2_CMD_LISTA_IMPRESSAO_ITEM UNIQUE "
    "(COD_LISTA, COD_DEPART, COD_SUBDEPART, COD_IMP) ) END "
    "IF OBJECT_ID('CMD_CONFIG_MOBILE') IS NULL BEGIN CREATE TABLE CMD_CONFIG_MOBILE ( ID INT "
    "NOT NULL PRIMARY KEY CLUSTERED, QTDE_MESA INT NULL, TIPO_ESTAB VARCHAR(50) NULL, "
    "CALC_COMB CHAR(3) NULL, LISTA_DEPARTAMENTOS VARCHAR(MAX) NULL, LISTA_SUBDEPARTAMENTOS "
    "VARCHAR(MAX) NULL, ESPACOS_IMPRESSAO INT NULL, CARTAO_MESA CHAR(1) NULL, "
    "DEPARTAMENTOS_COMBINADOS VARCHAR(MAX) NULL, IMPRIMIR CHAR(1) NULL, IMPRIMIRPOR CHAR(1) "
    "NULL, FAIXA_INICIAL INT NULL, FAIXA_FINAL INT NULL, ATENDENTE VARCHAR(50) NULL, "
    "COMBINADO CHAR(1) NULL, COD_CLIENTE INT NULL, CHK_CANCELA_ITEM CHAR(1) NULL DEFAULT 'N', "
    "IMPRIMIR_AUTO CHAR(1) NULL, VERIFICA_SENHA_LOGIN CHAR(1) NULL, VERIFICA_QUEBRA_IMPRESSAO "
    "CHAR(1) NULL, CATRACA CHAR(1) NULL, CHK_CANCELA_ITEM_IMPRESSO CHAR(1) NULL, "
    "CHK_QUALIFICAR_PEDIDO CHAR(1) NULL, IMPRIMIR_APOS_INSERIR CHAR(1) NULL, "
    "CHK_LOGIN_CANCELA_ITEM CHAR(1) NULL, CONFIG_JSON VARCHAR(MAX) NULL ) END "
    "IF OBJECT_ID('IMP_CONTROLE') IS NULL BEGIN CREATE TABLE IMP_CONTROLE ( ID INT "
    "IDENTITY(1,1) NOT NULL, DATA DATETIME NOT NULL, ID_TABELA INT NOT NULL, TIPO_IMPRESSAO "
    "VARCHAR(25) NOT NULL, DOCUMENTO VARCHAR(50) NOT NULL, FLG_IMPRESSAO VARCHAR(1) NULL, "
    "RESPOSTA VARCHAR(255) NULL, IMPRESSORA VARCHAR(50) NULL, COD_LISTA INT NULL, CONSTRAINT "
    "PK_IMP_CONTROLE PRIMARY KEY CLUSTERED (ID), CONSTRAINT UK_IMP_CONTROLE UNIQUE "
    "(ID_TABELA, TIPO_IMPRESSAO, DOCUMENTO) ) END ";

// Expands at compile time, by adjacent literal concatenation, into one guarded ALTER; TAB, COL and
// TIPO must therefore be string literals. TIPO sits inside EXEC('...'), so any quote in it is
// doubled, as in ''T''. Example: CAMPO_SQLSERVER("CMD_ITEM", "X", "INT") gives IF
// COL_LENGTH('CMD_ITEM' , 'X') IS NULL BEGIN EXEC ('ALTER TABLE CMD_ITEM ADD X INT') END.
#define CAMPO_SQLSERVER(TAB, COL, TIPO)                                                            \
    "IF COL_LENGTH('" TAB "' , '" COL "') IS NULL BEGIN EXEC ('ALTER TABLE " TAB " ADD " COL       \
    " " TIPO "') END "

// Server counterpart of criaCamposSqlite, in the same order. It adds columns to tables that
// existed before the CREATE TABLE batch and gives an old routing table its identity ID with
// COD_LISTA made NOT NULL. It then replaces the unique key UK_ with UK2_ and adds the later
// columns. Each ALTER is wrapped in EXEC, so it is compiled only when its IF branch runs.
const char* const kCriaCamposSqlServer = CAMPO_SQLSERVER(
    "PRODUTO", "COD_CATEGORIA",
    "INT") CAMPO_SQLSERVER("CMD_OBS", "ID_DEPARTAMENTO",
                           "INT") CAMPO_SQLSERVER("CMD_OBS", "ID_SUB_DEPARTAMENTO", "INT")
    CAMPO_SQLSERVER("CMD_OBS", "CHK_ATIVO", "VARCHAR(1) DEFAULT ''T''") CAMPO_SQLSERVER(
        "CMD_IMPRESSAO", "COLUNAS", "INT") CAMPO_SQLSERVER("CMD_IMPRESSAO", "ESP_RODAPE", "INT")
        CAMPO_SQLSERVER("CMD_IMPRESSAO", "FONTE_NOME",
                        "VARCHAR(50)") CAMPO_SQLSERVER("CMD_IMPRESSAO", "FONTE_TAMANHO", "INT")
            CAMPO_SQLSERVER("CMD_IMPRESSAO", "FONTE_ESTILO", "VARCHAR(50)") CAMPO_SQLSERVER(
                "CMD_IMPRESSAO", "CHK_ATIVO",
                "VARCHAR(1) DEFAULT ''T''") CAMPO_SQLSERVER("CMD_LISTA_IMPRESSAO", "CHK_ATIVO",
                                                            "VARCHAR(1) DEFAULT ''T''")
                CAMPO_SQLSERVER(
                    "CMD_LISTA_IMPRESSAO_ITEM", "CHK_ATIVO",
                    "VARCHAR(1) DEFAULT ''T''") "IF COL_LENGTH('CMD_LISTA_IMPRESSAO_ITEM' , 'ID') "
                                                "IS NULL BEGIN EXEC ('ALTER TABLE "
                                                "CMD_LISTA_IMPRESSAO_ITEM ADD [ID] INT "
                                                "IDENTITY(1,1) NOT NULL PRIMARY KEY') EXEC ('ALTER "
                                                "TABLE CMD_LISTA_IMPRESSAO_ITEM ALTER COLUMN "
                                                "COD_LISTA INT NOT NULL') END "
                                                "IF OBJECT_ID('UK_CMD_LISTA_IMPRESSAO_ITEM') IS "
                                                "NOT NULL BEGIN EXEC ('ALTER TABLE "
                                                "CMD_LISTA_IMPRESSAO_ITEM DROP CONSTRAINT "
                                                "UK_CMD_LISTA_IMPRESSAO_ITEM') END "
                                                "IF OBJECT_ID('UK2_CMD_LISTA_IMPRESSAO_ITEM') IS "
                                                "NULL BEGIN EXEC ('ALTER TABLE "
                                                "CMD_LISTA_IMPRESSAO_ITEM ADD CONSTRAINT "
                                                "UK2_CMD_LISTA_IMPRESSAO_ITEM UNIQUE (COD_LISTA, "
                                                "COD_DEPART, COD_SUBDEPART, COD_IMP)') "
                                                "END " CAMPO_SQLSERVER("CMD_CONFIG_MOBILE",
                                                                       "CONFIG_JSON",
                                                                       "VARCHAR(MAX)")
                                                    CAMPO_SQLSERVER("CMD_ITEM", "ID_ITEM_CARDAPIO",
                                                                    "INT")
                                                        CAMPO_SQLSERVER("CMD_ITEM",
                                                                        "CHK_PRECO_COMANDA",
                                                                        "VARCHAR(1)")
                                                            CAMPO_SQLSERVER("CMD_NOTA",
                                                                            "COD_CONDICAO_PRECO",
                                                                            "INT");

// Creates the seven tables of kCriaTabelasSqlServer, each only when absent, inside one
// dm.emTransacao. The routing item table gets no unique key here; chaveUnicaRoteamento adds it
// later in criaCamposSqlite, after duplicates are removed.
void criaTabelasSqlite(TDMXAL& dm)
{
    static const char* const tabelas[] = {
        "CREATE TABLE IF NOT EXISTS PRODUTO_CATEGORIA (COD_CATEGORIA INTEGER NOT NULL PRIMARY "
        "KEY, DESCRICAO VARCHAR(50), ORDEM INTEGER, IMAGEM BLOB, CHK_ATIVO VARCHAR(1) DEFAULT "
        "'T')",
        "CREATE TABLE IF NOT EXISTS CMD_OBS (COD_OBS INTEGER PRIMARY KEY AUTOINCREMENT, "
        "OBSERVACAO VARCHAR(100), ID_DEPARTAMENTO INTEGER, ID_SUB_DEPARTAMENTO INTEGER, "
        "CHK_ATIVO VARCHAR(1) DEFAULT 'T')",
        "CREATE TABLE IF NOT EXISTS CMD_IMPRESSAO (COD_IMP INTEGER PRIMARY KEY AUTOINCREMENT, "
        "DESCRICAO VARCHAR(50), PORTA_IMPRESSAO VARCHAR(128), COLUNAS INTEGER, ESP_RODAPE "
        "INTEGER, FONTE_NOME VARCHAR(50), FONTE_TAMANHO INTEGER, FONTE_ESTILO VARCHAR(50), "
        "CHK_ATIVO VARCHAR(1) DEFAULT 'T')",
        "CREATE TABLE IF NOT EXISTS CMD_LISTA_IMPRESSAO (COD_LISTA INTEGER PRIMARY KEY "
        "AUTOINCREMENT, DESCRICAO VARCHAR(50), CHK_ATIVO VARCHAR(1) DEFAULT 'T')",
        "CREATE TABLE IF NOT EXISTS CMD_LISTA_IMPRESSAO_ITEM (ID INTEGER PRIMARY KEY "
        "AUTOINCREMENT, COD_LISTA INTEGER NOT NULL REFERENCES CMD_LISTA_IMPRESSAO (COD_LISTA), "
        "COD_DEPART INTEGER, COD_SUBDEPART INTEGER, COD_IMP INTEGER, CHK_ATIVO VARCHAR(1) "
        "DEFAULT 'T')",
        "CREATE TABLE IF NOT EXISTS CMD_CONFIG_MOBILE (ID INTEGER NOT NULL PRIMARY KEY, "
        "QTDE_MESA INTEGER, TIPO_ESTAB VARCHAR(50), CALC_COMB CHAR(3), LISTA_DEPARTAMENTOS "
        "TEXT, LISTA_SUBDEPARTAMENTOS TEXT, ESPACOS_IMPRESSAO INTEGER, CARTAO_MESA CHAR(1), "
        "DEPARTAMENTOS_COMBINADOS TEXT, IMPRIMIR CHAR(1), IMPRIMIRPOR CHAR(1), FAIXA_INICIAL "
        "INTEGER, FAIXA_FINAL INTEGER, ATENDENTE VARCHAR(50), COMBINADO CHAR(1), COD_CLIENTE "
        "INTEGER, CHK_CANCELA_ITEM CHAR(1) DEFAULT 'N', IMPRIMIR_AUTO CHAR(1), "
        "VERIFICA_SENHA_LOGIN CHAR(1), VERIFICA_QUEBRA_IMPRESSAO CHAR(1), CATRACA CHAR(1), "
        "CHK_CANCELA_ITEM_IMPRESSO CHAR(1), CHK_QUALIFICAR_PEDIDO CHAR(1), "
        "IMPRIMIR_APOS_INSERIR CHAR(1), CHK_LOGIN_CANCELA_ITEM CHAR(1), CONFIG_JSON TEXT)",
        "CREATE TABLE IF NOT EXISTS IMP_CONTROLE (ID INTEGER PRIMARY KEY AUTOINCREMENT, DATA "
        "TEXT NOT NULL, ID_TABELA INTEGER NOT NULL, TIPO_IMPRESSAO VARCHAR(25) NOT NULL, "
        "DOCUMENTO VARCHAR(50) NOT NULL, FLG_IMPRESSAO VARCHAR(1), RESPOSTA VARCHAR(255), "
        "IMPRESSORA VARCHAR(50), COD_LISTA INTEGER, CONSTRAINT UK_IMP_CONTROLE UNIQUE "
        "(ID_TABELA, TIPO_IMPRESSAO, DOCUMENTO))",
    };
    dm.emTransacao([&] {
        for (const char* sql : tabelas)
            dm.ExecutaSQL(Dialeto::ddl(dm.motor(), u(sql)));
    });
}

// A routing table of an old installation without its ID column is rebuilt with it.
void recriaListaImpressaoItem(TDMXAL& dm)
{
    // A table made by criaTabelasSqlite already has ID, so this returns on new databases and after
    // the first rebuild; only an older table without the column goes on.
    if (temColuna(dm, "CMD_LISTA_IMPRESSAO_ITEM", "ID"))
        return;
    dm.emTransacao([&] {
        // SQLite's ALTER TABLE cannot add an autoincrement primary key to an existing table, so
        // the table is renamed, recreated with ID, refilled and the old copy dropped, all in one
        // emTransacao.
        dm.ExecutaSQL(
            u("ALTER TABLE CMD_LISTA_IMPRESSAO_ITEM RENAME TO CMD_LISTA_IMPRESSAO_ITEM_ANT"));
        dm.ExecutaSQL(u(
            "CREATE TABLE CMD_LISTA_IMPRESSAO_ITEM (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
            "COD_LISTA INTEGER NOT NULL REFERENCES CMD_LISTA_IMPRESSAO (COD_LISTA), COD_DEPART "
            "INTEGER, COD_SUBDEPART INTEGER, COD_IMP INTEGER, CHK_ATIVO VARCHAR(1) DEFAULT 'T')"));
        // ID is left out of the column list, so every copied row receives a new ID in the order
        // the rows are read from the old table.
        dm.ExecutaSQL(u("INSERT INTO CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, "
                        "COD_SUBDEPART, COD_IMP, CHK_ATIVO) SELECT COD_LISTA, COD_DEPART, "
                        "COD_SUBDEPART, COD_IMP, CHK_ATIVO FROM CMD_LISTA_IMPRESSAO_ITEM_ANT"));
        dm.ExecutaSQL(u("DROP TABLE CMD_LISTA_IMPRESSAO_ITEM_ANT"));
    });
}

// Routing rows repeated before the unique key existed would make its creation fail and stop
// every start: the oldest row of each repetition stays, and each removed row is logged.
void chaveUnicaRoteamento(TDMXAL& dm)
{
    // Once the unique index exists, the cleanup below has already run and nothing more is deleted.
    // PostgreSQL stores unquoted index names in lower case, hence LOWER(:n); other engines look in
    // sqlite_master.
    QSqlQuery existe;
    dm.ExecutaSQL(dm.motor() == Motor::PostgreSQL
                      ? u("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                          "AND indexname = LOWER(:n)")
                      : u("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n"),
                  existe, {{u("n"), u("UK2_CMD_LISTA_IMPRESSAO_ITEM")}});
    if (existe.next() && existe.value(0).toInt() > 0)
        return;
    existe.finish();
    // One WHERE fragment shared by the logging SELECT and the DELETE, so both see the same rows. A
    // row is repeated when an older row, one with a smaller ID, has the same list, department and
    // printer, with NULL sub-departments made equal through -1. Example: IDs 4, 9 and 12 with
    // equal values: 9 and 12 are logged and deleted, 4 stays. Rows whose COD_DEPART or COD_IMP is
    // NULL never match by = and stay.
    const char* const repetidas =
        " FROM CMD_LISTA_IMPRESSAO_ITEM WHERE EXISTS (SELECT 1 FROM CMD_LISTA_IMPRESSAO_ITEM O "
        "WHERE O.COD_LISTA = CMD_LISTA_IMPRESSAO_ITEM.COD_LISTA AND O.COD_DEPART = "
        "CMD_LISTA_IMPRESSAO_ITEM.COD_DEPART AND COALESCE(O.COD_SUBDEPART, -1) = "
        "COALESCE(CMD_LISTA_IMPRESSAO_ITEM.COD_SUBDEPART, -1) AND O.COD_IMP = "
        "CMD_LISTA_IMPRESSAO_ITEM.COD_IMP AND O.ID < CMD_LISTA_IMPRESSAO_ITEM.ID)";
    dm.emTransacao([&] {
        QSqlQuery q;
        // Reads the rows to delete, ordered by ID, so each removal appears in the warning log
        // before the DELETE runs.
        dm.ExecutaSQL(u("SELECT ID, COD_LISTA, COD_DEPART, COD_SUBDEPART, COD_IMP") +
                          u(repetidas) + u(" ORDER BY ID"),
                      q);
        while (q.next())
            qWarning().noquote() << u("Atualização do banco: rota de impressão repetida "
                                      "removida (ID %1, lista %2, departamento %3, "
                                      "subdepartamento %4, impressora %5)")
                                        .arg(q.value(0).toString(), q.value(1).toString(),
                                             q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString());
        // Releases the SELECT on this table before the DELETE writes to it.
        q.finish();
        dm.ExecutaSQL(u("DELETE") + u(repetidas));
        // As on the server, two rows without a sub-department are duplicates.
        dm.ExecutaSQL(u("CREATE UNIQUE INDEX UK2_CMD_LISTA_IMPRESSAO_ITEM ON "
                        "CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, "
                        "COALESCE(COD_SUBDEPART, -1), COD_IMP)"));
    });
}

// The order inside matters: recriaListaImpressaoItem must give the table its ID before
// chaveUnicaRoteamento compares O.ID, and the old UK_ index is dropped before UK2_ is created.
void criaCamposSqlite(TDMXAL& dm)
{
    todos({adicionaColuna("PRODUTO", "COD_CATEGORIA", "INTEGER"),
           adicionaColuna("CMD_OBS", "ID_DEPARTAMENTO", "INTEGER"),
           adicionaColuna("CMD_OBS", "ID_SUB_DEPARTAMENTO", "INTEGER"),
           adicionaColuna("CMD_OBS", "CHK_ATIVO", "VARCHAR(1) DEFAULT 'T'"),
           adicionaColuna("CMD_IMPRESSAO", "COLUNAS", "INTEGER"),
           adicionaColuna("CMD_IMPRESSAO", "ESP_RODAPE", "INTEGER"),
           adicionaColuna("CMD_IMPRESSAO", "FONTE_NOME", "VARCHAR(50)"),
           adicionaColuna("CMD_IMPRESSAO", "FONTE_TAMANHO", "INTEGER"),
           adicionaColuna("CMD_IMPRESSAO", "FONTE_ESTILO", "VARCHAR(50)"),
           adicionaColuna("CMD_IMPRESSAO", "CHK_ATIVO", "VARCHAR(1) DEFAULT 'T'"),
           adicionaColuna("CMD_LISTA_IMPRESSAO", "CHK_ATIVO", "VARCHAR(1) DEFAULT 'T'"),
           adicionaColuna("CMD_LISTA_IMPRESSAO_ITEM", "CHK_ATIVO", "VARCHAR(1) DEFAULT 'T'"),
           recriaListaImpressaoItem, executa("DROP INDEX IF EXISTS UK_CMD_LISTA_IMPRESSAO_ITEM"),
           chaveUnicaRoteamento,
           adicionaColuna("CMD_CONFIG_MOBILE", "CONFIG_JSON", "TEXT"),
           adicionaColuna("CMD_ITEM", "ID_ITEM_CARDAPIO", "INTEGER"),
           adicionaColuna("CMD_ITEM", "CHK_PRECO_COMANDA", "VARCHAR(1)"),
           adicionaColuna("CMD_NOTA", "COD_CONDICAO_PRECO", "INTEGER"),
           // Demo files made before quotes knew the person type of a customer.
           adicionaColuna("CLIENTE", "flg_tipo_pessoa", "CHAR(1)"),
           // The back office has it; demo files made before the employee search need it.
           adicionaColuna("FUNCIONARIO", "CHK_ATIVO", "CHAR(1) DEFAULT 'T'")})(dm);
}

// Moves the kit kind into FLG_TIPO_DOC and then drops FLG_TIPO_KIT, so the column test turns false
// and the migration runs once. Only rows already marked 'K' change: 'P' keeps 'K', and any other
// value, NULL included, becomes 'T'.
void migraTipoKitSqlite(TDMXAL& dm)
{
    if (!temColuna(dm, "CMD_NOTA", "FLG_TIPO_KIT"))
        return;
    dm.emTransacao([&] {
        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET FLG_TIPO_DOC = CASE WHEN FLG_TIPO_KIT = 'P' THEN "
                        "'K' ELSE 'T' END WHERE FLG_TIPO_DOC = 'K'"));
        dm.ExecutaSQL(u("ALTER TABLE CMD_NOTA DROP COLUMN FLG_TIPO_KIT"));
    });
}

// Writes that can change the answer of the kit price check (a product's price or promotion,
// a permanent kit's lines, a document becoming or ceasing to be a permanent kit) count up
// CMD_VERSAO_PRECO_KIT, from any terminal or program: the check runs in full only after one.
const char* const kGatilhosPrecoKitSqlite[] = {
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_PRODUTO_ALT AFTER UPDATE OF COD_PROD, COD_LOJA, "
    "VLR_PRECO, VLR_PRECO_PROMOCAO, DATA_PROM_INICIAL, DATA_PROM_FINAL ON PRODUTO BEGIN "
    "UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_PRODUTO_INS AFTER INSERT ON PRODUTO BEGIN "
    "UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_PRODUTO_EXC AFTER DELETE ON PRODUTO BEGIN "
    "UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_ITEM_INS AFTER INSERT ON CMD_ITEM WHEN EXISTS "
    "(SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = NEW.DOCUMENTO AND FLG_TIPO_DOC = 'K') BEGIN "
    "UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_ITEM_ALT AFTER UPDATE OF DOCUMENTO, COD_PROD, "
    "COD_LOJA, VLR_PRECO ON CMD_ITEM WHEN EXISTS (SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO IN "
    "(OLD.DOCUMENTO, NEW.DOCUMENTO) AND FLG_TIPO_DOC = 'K') BEGIN UPDATE CMD_VERSAO_PRECO_KIT "
    "SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_ITEM_EXC AFTER DELETE ON CMD_ITEM WHEN EXISTS "
    "(SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = OLD.DOCUMENTO AND FLG_TIPO_DOC = 'K') BEGIN "
    "UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_NOTA_INS AFTER INSERT ON CMD_NOTA WHEN "
    "NEW.FLG_TIPO_DOC = 'K' BEGIN UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE "
    "ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_NOTA_ALT AFTER UPDATE OF DOCUMENTO, FLG_TIPO_DOC "
    "ON CMD_NOTA WHEN OLD.FLG_TIPO_DOC = 'K' OR NEW.FLG_TIPO_DOC = 'K' BEGIN UPDATE "
    "CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; END",
    "CREATE TRIGGER IF NOT EXISTS TG_PRECO_KIT_NOTA_EXC AFTER DELETE ON CMD_NOTA WHEN "
    "OLD.FLG_TIPO_DOC = 'K' BEGIN UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE "
    "ID = 1; END",
};

// PostgreSQL has no sub-selects in a trigger's condition: the item trigger asks in its body.
const char* const kGatilhosPrecoKitPostgres[] = {
    "CREATE OR REPLACE FUNCTION TG_PRECO_KIT_F() RETURNS trigger AS $$BEGIN UPDATE "
    "CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; RETURN NULL; END$$ LANGUAGE "
    "plpgsql",
    "CREATE OR REPLACE FUNCTION TG_PRECO_KIT_ITEM_F() RETURNS trigger AS $$BEGIN IF TG_OP <> "
    "'DELETE' THEN IF EXISTS (SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = NEW.DOCUMENTO AND "
    "FLG_TIPO_DOC = 'K') THEN UPDATE CMD_VERSAO_PRECO_KIT SET VERSAO = VERSAO + 1 WHERE ID = 1; "
    "RETURN NULL; END IF; END IF; IF TG_OP <> 'INSERT' THEN IF EXISTS (SELECT 1 FROM CMD_NOTA "
    "WHERE DOCUMENTO = OLD.DOCUMENTO AND FLG_TIPO_DOC = 'K') THEN UPDATE CMD_VERSAO_PRECO_KIT "
    "SET VERSAO = VERSAO + 1 WHERE ID = 1; END IF; END IF; RETURN NULL; END$$ LANGUAGE plpgsql",
    "CREATE TRIGGER TG_PRECO_KIT_PRODUTO AFTER INSERT OR DELETE OR UPDATE OF COD_PROD, "
    "COD_LOJA, VLR_PRECO, VLR_PRECO_PROMOCAO, DATA_PROM_INICIAL, DATA_PROM_FINAL ON PRODUTO "
    "FOR EACH STATEMENT EXECUTE FUNCTION TG_PRECO_KIT_F()",
    "CREATE TRIGGER TG_PRECO_KIT_ITEM AFTER INSERT OR DELETE OR UPDATE OF DOCUMENTO, COD_PROD, "
    "COD_LOJA, VLR_PRECO ON CMD_ITEM FOR EACH ROW EXECUTE FUNCTION TG_PRECO_KIT_ITEM_F()",
    "CREATE TRIGGER TG_PRECO_KIT_NOTA_INS AFTER INSERT ON CMD_NOTA FOR EACH ROW WHEN "
    "(NEW.FLG_TIPO_DOC = 'K') EXECUTE FUNCTION TG_PRECO_KIT_F()",
    "CREATE TRIGGER TG_PRECO_KIT_NOTA_ALT AFTER UPDATE OF DOCUMENTO, FLG_TIPO_DOC ON CMD_NOTA "
    "FOR EACH ROW WHEN (OLD.FLG_TIPO_DOC = 'K' OR NEW.FLG_TIPO_DOC = 'K') EXECUTE FUNCTION "
    "TG_PRECO_KIT_F()",
    "CREATE TRIGGER TG_PRECO_KIT_NOTA_EXC AFTER DELETE ON CMD_NOTA FOR EACH ROW WHEN "
    "(OLD.FLG_TIPO_DOC = 'K') EXECUTE FUNCTION TG_PRECO_KIT_F()",
};

// Keeps a one-row counter at ID 1 that every trigger below increments; ON CONFLICT DO NOTHING,
// which SQLite and PostgreSQL both accept, makes the first run insert 0 and later runs keep the
// current count. This is called only from criaIndicesSqlite, so it never runs on SQL Server.
void criaVersaoPrecoKit(TDMXAL& dm)
{
    dm.ExecutaSQL(u("CREATE TABLE IF NOT EXISTS CMD_VERSAO_PRECO_KIT (ID INTEGER NOT NULL "
                    "PRIMARY KEY, VERSAO BIGINT NOT NULL)"));
    dm.ExecutaSQL(u("INSERT INTO CMD_VERSAO_PRECO_KIT (ID, VERSAO) VALUES (1, 0) ON CONFLICT "
                    "DO NOTHING"));
    // Every engine other than PostgreSQL takes the SQLite triggers. Their IF NOT EXISTS form makes
    // a rerun a no-op, so no presence check is needed on that branch.
    if (dm.motor() != Motor::PostgreSQL) {
        for (const char* sql : kGatilhosPrecoKitSqlite)
            dm.ExecutaSQL(u(sql));
        return;
    }
    // Made once, in one transaction: every start of every terminal runs the upgrade, and
    // replacing triggers would lock the tables against the terminals at work.
    dm.emTransacao([&] {
        // Two terminals starting together: the second finds the triggers made.
        dm.ExecutaSQL(u("SELECT pg_advisory_xact_lock(5, 0)"));
        QSqlQuery q;
        // The PostgreSQL statements below have no IF NOT EXISTS, so presence is tested first. All
        // of them are created in this same emTransacao, so finding the last trigger of the list
        // stands for all of them. Its name is lower case because PostgreSQL stores unquoted names
        // that way.
        dm.ExecutaSQL(u("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'tg_preco_kit_nota_exc'"),
                      q);
        // This return leaves only the lambda, ending the transaction without creating anything.
        if (q.next() && q.value(0).toInt() > 0)
            return;
        q.finish();
        for (const char* sql : kGatilhosPrecoKitPostgres)
            dm.ExecutaSQL(u(sql));
    });
}

// Indexes that keep the per-item statements independent of the size of the history; the
// back office keeps its own on SQL Server.
void criaIndicesSqlite(TDMXAL& dm)
{
    // All use IF NOT EXISTS, so the run at every start creates only the ones that are missing. The
    // statements are sent as written, without Dialeto::ddl.
    static const char* const indices[] = {
        "CREATE INDEX IF NOT EXISTS IX_CMD_ITEM_DOCUMENTO ON CMD_ITEM (DOCUMENTO)",
        "CREATE INDEX IF NOT EXISTS IX_CMD_ITEM_COMANDA ON CMD_ITEM (NUM_COMANDA, COD_LOJA, "
        "NUM_ITEM)",
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_COMANDA ON CMD_NOTA (NUM_COMANDA, COD_LOJA, "
        "FLG_TIPO_DOC, CHK_BAIXA)",
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_ABERTAS ON CMD_NOTA (COD_LOJA, CHK_BAIXA, DATA)",
        // The order entry's open list walks the open headers of a store by number, highest
        // first, and stops at its cut: no sort of the open headers at each reload.
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_LISTA ON CMD_NOTA (COD_LOJA, CHK_BAIXA, "
        "NUM_COMANDA)",
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_VINCULO ON CMD_NOTA (COD_VINCULO)",
        // The kit price check walks the permanent kits only, whatever the history holds.
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_TIPO ON CMD_NOTA (FLG_TIPO_DOC)",
        // The open list sums and tests the live items of each open header from the index alone.
        "CREATE INDEX IF NOT EXISTS IX_CMD_ITEM_VIVOS ON CMD_ITEM (DOCUMENTO, CHK_CANCELADO, "
        "VLR_TOTAL)",
        // Period reports (productivity, cancellations, terminals, tables, quotes, kits) read a
        // period, not the history.
        "CREATE INDEX IF NOT EXISTS IX_CMD_ITEM_LOJA_DATA ON CMD_ITEM (COD_LOJA, DATA)",
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_DATA ON CMD_NOTA (DATA)",
        // The consumer window asks whether a card has an open document: one seek, however
        // many settled documents the card has.
        "CREATE INDEX IF NOT EXISTS IX_CMD_NOTA_EM_USO ON CMD_NOTA (NUM_COMANDA, CHK_BAIXA)",
        // The customer search lists in name order a page at a time.
        "CREATE INDEX IF NOT EXISTS IX_CLIENTE_NOME ON CLIENTE (CHK_ATIVO, NOME, COD_CLI, "
        "COD_LOJA)",
    };
    for (const char* sql : indices)
        dm.ExecutaSQL(u(sql));
    // The typed start of a name, whatever its case: on SQLite through the PTBR collation
    // (registered on every connection of the program), on PostgreSQL through UPPER in the
    // byte order of "C", where a prefix is one range.
    dm.ExecutaSQL(dm.motor() == Motor::PostgreSQL
                      ? u("CREATE INDEX IF NOT EXISTS IX_CLIENTE_NOME_PREFIXO ON CLIENTE "
                          "((UPPER(NOME) COLLATE \"C\"))")
                      : u("CREATE INDEX IF NOT EXISTS IX_CLIENTE_NOME_PREFIXO ON CLIENTE "
                          "(NOME COLLATE PTBR)"));
    // The kit price counter and its triggers are made only through this step, whose server side is
    // the item index batch.
    criaVersaoPrecoKit(dm);
}

// Builds a server-only statement denying read access on one object to the read-only login made in
// the earlier steps. On SQL Server a DENY wins over the read role granted to that login. Example:
// negaLeitura("loja") gives " DENY SELECT ON OBJECT::loja TO " plus the login name and "; ".
QString negaLeitura(const char* objeto)
{
    return u(" DENY SELECT ON OBJECT::") + u(objeto) + u(" TO OrlixAutomacao; ");
}

// soServidor appends a step with a null function, which non-server engines skip; passo pairs a
// server batch with its engine function. Steps run in append order, so a new step must go after
// anything it depends on.
QList<PassoAtualizacao> monta()
{
    QList<PassoAtualizacao> p;
    auto soServidor = [&p](const char* sql) { p.append({u(sql), nullptr}); };
    auto passo = [&p](const char* sql, std::function<void(TDMXAL&)> sqlite) {
        p.append({u(sql), std::move(sqlite)});
    };

    // The function is dropped first because CREATE FUNCTION fails when it already exists; the next
    // step recreates it with the current body.
    soServidor("IF  object_id('UDF_STS_COMANDA','IF') IS NOT NULL DROP FUNCTION UDF_STS_COMANDA");
    soServidor(
        "CREATE FUNCTION UDF_STS_COMANDA (  @NUM_COMANDA VARCHAR(100) ) RETURNS TABLE AS RETURN "
        "( SELECT TOP 1 NUM_COMANDA,DATA,HORA,SUBSTRING(STS,2,20) AS STS FROM ( SELECT "
        "C.NUM_COMANDA, CONVERT(VARCHAR(10),C.DATA,103) DATA, CONVERT(VARCHAR(8),C.HORA,108) "
        "HORA, 'AC' STS FROM CMD_NOTA C WHERE (ISNULL(C.CHK_BAIXA,'F')='F' AND "
        "ISNULL(C.CHK_CANCELADO,'F')='F' ) AND C.NUM_COMANDA=@NUM_COMANDA ) TAB ORDER BY STS  ) ");
    // Same migration on both sides: the server batch tests COL_LENGTH, the engine side tests
    // temColuna, and both drop FLG_TIPO_KIT afterwards.
    passo("if COL_LENGTH('CMD_NOTA','FLG_TIPO_KIT') IS NOT NULL   BEGIN    BEGIN      exec "
          "('UPDATE CMD_NOTA SET FLG_TIPO_DOC = CASE WHEN FLG_TIPO_KIT=''P'' THEN ''K'' ELSE "
          "''T'' END   \tWHERE FLG_TIPO_DOC=''K'' ')    END     BEGIN        exec ('ALTER TABLE "
          "CMD_NOTA DROP COLUMN FLG_TIPO_KIT')    END  END ",
          migraTipoKitSqlite);
    // The login is created only when no login of that name exists; the user, read role, denial of
    // definitions and grants follow in the next steps.
    soServidor("if (Select COUNT(*) FROM sys.syslogins WHERE NAME = 'OrlixAutomacao')=0 EXECUTE "
               "('CREATE LOGIN OrlixAutomacao WITH PASSWORD = ''wudex''')");
    soServidor("if (Select COUNT(*) FROM sys.sysusers WHERE NAME = 'OrlixAutomacao')=0 EXECUTE "
               "('CREATE USER OrlixAutomacao FOR LOGIN  OrlixAutomacao ')");
    soServidor("EXEC sp_addrolemember N'db_datareader', N'OrlixAutomacao'");
    soServidor("deny VIEW DEFINITION to OrlixAutomacao");
    soServidor("Grant Select To OrlixAutomacao");
    soServidor("GRANT SELECT ON UDF_STS_COMANDA TO OrlixAutomacao");
    // Date columns are DATETIME on the server and TEXT on the other engines. This pairing repeats
    // in the column steps below.
    passo("if COL_LENGTH('CMD_NOTA','DATA_CONCLUIDO_DELIVERY') IS NULL  BEGIN    exec ('ALTER "
          "TABLE CMD_NOTA ADD DATA_CONCLUIDO_DELIVERY DATETIME') END ",
          adicionaColuna("CMD_NOTA", "DATA_CONCLUIDO_DELIVERY", "TEXT"));
    passo("if COL_LENGTH('CMD_NOTA','DELIVERYWEB') IS NULL  BEGIN    exec ('ALTER TABLE CMD_NOTA "
          "ADD DELIVERYWEB INT') END if COL_LENGTH('CMD_ITEM','DELIVERYWEB') IS NULL  BEGIN    "
          "exec ('ALTER TABLE CMD_ITEM ADD DELIVERYWEB INT') END ",
          todos({adicionaColuna("CMD_NOTA", "DELIVERYWEB", "INTEGER"),
                 adicionaColuna("CMD_ITEM", "DELIVERYWEB", "INTEGER")}));
    passo("if COL_LENGTH('CMD_TERMINAIS','COD_ATALHOS') IS NULL  BEGIN    exec ('ALTER TABLE "
          "CMD_TERMINAIS ADD COD_ATALHOS INT') END ",
          adicionaColuna("CMD_TERMINAIS", "COD_ATALHOS", "INTEGER"));
    passo("if COL_LENGTH('CMD_TERMINAIS','TOKEN') IS NULL  BEGIN    exec ('ALTER TABLE "
          "CMD_TERMINAIS ADD TOKEN VARCHAR(20)') END ",
          adicionaColuna("CMD_TERMINAIS", "TOKEN", "VARCHAR(20)"));
    passo("if COL_LENGTH('CMD_NOTA','DATA_ENTREGA') IS NULL  BEGIN    exec ('ALTER TABLE "
          "CMD_NOTA ADD DATA_ENTREGA DATETIME') END ",
          adicionaColuna("CMD_NOTA", "DATA_ENTREGA", "TEXT"));
    passo("if COL_LENGTH('CMD_TERMINAIS','CHK_IDENTIFICA_VEND_UMA_VEZ') IS NULL  BEGIN    exec "
          "('ALTER TABLE CMD_TERMINAIS ADD CHK_IDENTIFICA_VEND_UMA_VEZ VARCHAR(1) DEFAULT ''F'' "
          "') END ",
          adicionaColuna("CMD_TERMINAIS", "CHK_IDENTIFICA_VEND_UMA_VEZ", "VARCHAR(1) DEFAULT 'F'"));
    passo("if COL_LENGTH('CMD_TERMINAIS','CHK_VEND_INI_IT') IS NULL  BEGIN    exec ('ALTER "
          "TABLE CMD_TERMINAIS ADD CHK_VEND_INI_IT VARCHAR(1) DEFAULT ''F'' ') END ",
          adicionaColuna("CMD_TERMINAIS", "CHK_VEND_INI_IT", "VARCHAR(1) DEFAULT 'F'"));
    passo("if COL_LENGTH('CMD_TERMINAIS','CHK_SENHA_VEND') IS NULL  BEGIN    exec ('ALTER "
          "TABLE CMD_TERMINAIS ADD CHK_SENHA_VEND VARCHAR(1) DEFAULT ''F'' ') END ",
          adicionaColuna("CMD_TERMINAIS", "CHK_SENHA_VEND", "VARCHAR(1) DEFAULT 'F'"));
    // Steps 18/19, 21/22 and 36/37 drop and create a view; on SQLite each pair is one step.
    soServidor(" IF OBJECT_ID ('VIEW_COMANDA_ABERTAS', 'V') IS NOT NULL   DROP VIEW "
               "VIEW_COMANDA_ABERTAS ");
    // The server drop is the separate step above; on the engine side recriaVisao drops and creates
    // in one transaction. ISNULL becomes COALESCE. The view lists the cards with an open,
    // uncancelled document and every blocked card.
    passo(" CREATE VIEW VIEW_COMANDA_ABERTAS  AS   SELECT     NUM_COMANDA   FROM   CMD_NOTA C   "
          "WHERE (ISNULL(C.CHK_BAIXA,'F')='F' AND ISNULL(C.CHK_CANCELADO,'F')='F' )   UNION ALL "
          "  SELECT COD_CARTELA FROM CART_BLOQUEIO ",
          recriaVisao("VIEW_COMANDA_ABERTAS",
                      "SELECT NUM_COMANDA FROM CMD_NOTA C WHERE (COALESCE(C.CHK_BAIXA,'F')='F' "
                      "AND COALESCE(C.CHK_CANCELADO,'F')='F') UNION ALL SELECT COD_CARTELA "
                      "FROM CART_BLOQUEIO"));
    // Created only when absent on both sides; the engine side uses INTEGER PRIMARY KEY
    // AUTOINCREMENT in place of IDENTITY and TEXT for date and time.
    passo(" IF OBJECT_ID('CMD_CONSUMIDOR') IS NULL  BEGIN  CREATE TABLE [dbo].[CMD_CONSUMIDOR]( "
          "\t[ID] [int] IDENTITY(1,1) NOT NULL, \t[NUM_COMANDA] [int] NULL, \t[DATA] [date] "
          "NULL, \t[HORA] [time](7) NULL, \t[CONTATO] [varchar](250) NULL, "
          "\t[DOCUMENTO_CONSUMIDOR] [varchar](30) NULL, \t[TELEFONE] [varchar](15) NULL, "
          "\t[COD_LOJA] [int] NULL  ) ON [PRIMARY]  END ",
          executa("CREATE TABLE IF NOT EXISTS CMD_CONSUMIDOR (ID INTEGER PRIMARY KEY "
                  "AUTOINCREMENT, NUM_COMANDA INTEGER, DATA TEXT, HORA TEXT, CONTATO "
                  "VARCHAR(250), DOCUMENTO_CONSUMIDOR VARCHAR(30), TELEFONE VARCHAR(15), "
                  "COD_LOJA INTEGER)"));
    soServidor(" IF OBJECT_ID ('VIEW_DRENTAGATE', 'V') IS NOT NULL   DROP VIEW VIEW_DRENTAGATE ");
    // Pads the card number to three digits and gives it a status. Example: 7 gives 007, 42 gives
    // 042, 123 stays 123. The status is B when the card is blocked, else C when it has an open,
    // uncancelled document, else L. The engine side spells LEN and CONVERT as LENGTH and CAST, and
    // + as ||.
    passo(" CREATE VIEW VIEW_DRENTAGATE  AS  SELECT  CASE  WHEN LEN(NUM_COMANDA) = 1 \tTHEN "
          "'00'  ELSE CASE \t\tWHEN LEN(NUM_COMANDA) = 2 \t\t\tTHEN '0' \t\tELSE '' \t\tEND  "
          "END + CONVERT(VARCHAR(10), NUM_COMANDA)  NCOMANDA, CASE WHEN CB.COD_CARTELA>0  THEN "
          "'B' ELSE  CASE WHEN TC.NCOMANDA>0 THEN 'C' ELSE  'L' END END   STATUSCOMANDA  FROM "
          "COMANDA C  LEFT JOIN (SELECT  NUM_COMANDA  NCOMANDA,  'C' STSATUSCOMANDA  FROM  "
          "CMD_NOTA C  WHERE (ISNULL(C.CHK_BAIXA,'F')='F' AND ISNULL(C.CHK_CANCELADO,'F')='F' ) "
          " GROUP BY NUM_COMANDA ) AS TC ON TC.NCOMANDA = C.NUM_COMANDA  LEFT JOIN  "
          "CART_BLOQUEIO AS  CB ON CB.COD_CARTELA =C.NUM_COMANDA ",
          recriaVisao("VIEW_DRENTAGATE",
                      "SELECT CASE WHEN LENGTH(CAST(C.NUM_COMANDA AS TEXT)) = 1 THEN '00' ELSE "
                      "CASE WHEN LENGTH(CAST(C.NUM_COMANDA AS TEXT)) = 2 THEN '0' ELSE '' END "
                      "END || CAST(C.NUM_COMANDA AS TEXT) AS NCOMANDA, CASE WHEN "
                      "CB.COD_CARTELA > 0 THEN 'B' ELSE CASE WHEN TC.NCOMANDA > 0 THEN 'C' ELSE "
                      "'L' END END AS STATUSCOMANDA FROM COMANDA C LEFT JOIN (SELECT NUM_COMANDA "
                      "AS NCOMANDA FROM CMD_NOTA N WHERE (COALESCE(N.CHK_BAIXA,'F')='F' AND "
                      "COALESCE(N.CHK_CANCELADO,'F')='F') GROUP BY NUM_COMANDA) AS TC ON "
                      "TC.NCOMANDA = C.NUM_COMANDA LEFT JOIN CART_BLOQUEIO AS CB ON "
                      "CB.COD_CARTELA = C.NUM_COMANDA"));
    passo("if COL_LENGTH('CLIENTE','COMPLEMENTO') IS NULL  BEGIN    exec ('ALTER TABLE CLIENTE "
          "ADD COMPLEMENTO VARCHAR(40)') END ",
          adicionaColuna("CLIENTE", "COMPLEMENTO", "VARCHAR(40)"));
    passo("if COL_LENGTH('CMD_NOTA','NUM_OCUPANTE') IS NULL  BEGIN    exec ('ALTER TABLE "
          "CMD_NOTA ADD NUM_OCUPANTE INT ') END ",
          adicionaColuna("CMD_NOTA", "NUM_OCUPANTE", "INTEGER"));
    passo("if COL_LENGTH('CMD_NOTA','COD_VINCULO') IS NULL  BEGIN    exec ('ALTER TABLE "
          "CMD_NOTA ADD COD_VINCULO INT ') END ",
          adicionaColuna("CMD_NOTA", "COD_VINCULO", "INTEGER"));
    // The new tables are made before the column step, so on a new database the column additions
    // for those tables find every column present and do nothing.
    passo(kCriaTabelasSqlServer, criaTabelasSqlite);
    // Holds the routing key cleanup on the engine side, so any step after this one can rely on
    // UK2_CMD_LISTA_IMPRESSAO_ITEM existing.
    passo(kCriaCamposSqlServer, criaCamposSqlite);
    soServidor("if (Select COUNT(*) FROM sys.syslogins WHERE NAME = 'OrlixAutomacao')=0 EXECUTE "
               "('CREATE LOGIN OrlixAutomacao WITH PASSWORD = ''wudex'''); ");
    // The user is dropped when present and recreated in the next step, so the user starts over at
    // each run and ends with only the role and grants re-applied below.
    soServidor("if (Select COUNT(*) from sys.sysusers Where name = 'OrlixAutomacao') = 1  DROP "
               "USER [OrlixAutomacao] ");
    soServidor("CREATE USER [OrlixAutomacao] FOR LOGIN [OrlixAutomacao]");
    soServidor("EXEC sp_addrolemember N'db_datareader', N'OrlixAutomacao'");
    soServidor("deny VIEW DEFINITION to OrlixAutomacao");
    soServidor("GRANT SELECT ON VIEW_COMANDA_ABERTAS TO OrlixAutomacao");
    soServidor("GRANT SELECT ON VIEW_DRENTAGATE TO OrlixAutomacao");
    // One server-only DENY step per object, appended in this order after the grants above. The
    // denials keep these tables unreadable to the login even though it holds the read role.
    for (const char* objeto :
         {"produto", "departamento", "icms", "cmd_item", "cmd_nota", "GRV_FISCAL", "GRV_ITENS",
          "cliente", "funcionario", "SENHA", "receita", "vale", "loja", "configuracao", "icms",
          "vnd_item", "vnd_nota", "comanda"})
        p.append({negaLeitura(objeto), nullptr});
    soServidor(" IF OBJECT_ID ('TB_COMANDAS_PELTRA', 'V') IS NOT NULL   DROP VIEW "
               "TB_COMANDAS_PELTRA ");
    // FLAG is 1 when the card has no open, uncancelled document and 0 when it has one. Trace: an
    // open row makes the subquery return 'F', COALESCE keeps 'F', which is not 'T', giving 0; no
    // such row gives NULL, COALESCE makes it 'T', giving 1. TOP 1 becomes LIMIT 1 on the engine
    // side.
    passo(" CREATE VIEW TB_COMANDAS_PELTRA       AS       SELECT   NUM_COMANDA  NCOMANDA,  CASE "
          "WHEN ISNULL( (SELECT TOP 1  ISNULL(CHK_BAIXA,'F') CHK_BAIXA     FROM CMD_NOTA WHERE  "
          "  CMD_NOTA.NUM_COMANDA = C.NUM_COMANDA AND   ISNULL(CMD_NOTA.CHK_BAIXA,'F')='F'    "
          "AND ISNULL(CMD_NOTA.CHK_CANCELADO,'F')='F' ),'T')   ='T'  THEN 1 ELSE  0 END    AS "
          "FLAG  FROM   CMD_NOTA C   GROUP BY NUM_COMANDA ",
          recriaVisao("TB_COMANDAS_PELTRA",
                      "SELECT NUM_COMANDA AS NCOMANDA, CASE WHEN COALESCE((SELECT "
                      "COALESCE(CHK_BAIXA,'F') FROM CMD_NOTA WHERE CMD_NOTA.NUM_COMANDA = "
                      "C.NUM_COMANDA AND COALESCE(CMD_NOTA.CHK_BAIXA,'F')='F' AND "
                      "COALESCE(CMD_NOTA.CHK_CANCELADO,'F')='F' LIMIT 1),'T') = 'T' THEN 1 "
                      "ELSE 0 END AS FLAG FROM CMD_NOTA C GROUP BY NUM_COMANDA"));
    // A second login, handled like the first: it is created when absent, its user is dropped and
    // recreated, and it is then granted read access on this view only.
    soServidor("if (Select COUNT(*) FROM sys.syslogins WHERE NAME = 'QuorviComandas')=0 EXECUTE "
               "('CREATE LOGIN QuorviComandas WITH PASSWORD = ''TrevkPilhuGoz'''); ");
    soServidor("if (Select COUNT(*) from sys.sysusers Where name = 'QuorviComandas') = 1  DROP "
               "USER [QuorviComandas] ");
    soServidor("CREATE USER [QuorviComandas] FOR LOGIN [QuorviComandas]");
    soServidor("deny VIEW DEFINITION to QuorviComandas");
    soServidor("GRANT SELECT ON TB_COMANDAS_PELTRA TO QuorviComandas");
    // The next item number is read under a range lock (UPDLOCK, HOLDLOCK): without an index
    // by card, store and item the lock and the read cover the whole item history. Any index
    // already leading with those columns serves as well.
    passo("IF NOT EXISTS (SELECT 1 FROM sys.indexes I WHERE I.object_id = OBJECT_ID('CMD_ITEM') "
          "AND (I.name = 'IX_CMD_ITEM_COMANDA' OR (SELECT COUNT(*) FROM sys.index_columns C "
          "WHERE C.object_id = I.object_id AND C.index_id = I.index_id AND "
          "C.is_included_column = 0 AND ((C.key_ordinal IN (1, 2) AND COL_NAME(C.object_id, "
          "C.column_id) IN ('NUM_COMANDA', 'COD_LOJA')) OR (C.key_ordinal = 3 AND "
          "COL_NAME(C.object_id, C.column_id) = 'NUM_ITEM'))) = 3)) CREATE INDEX "
          "IX_CMD_ITEM_COMANDA ON CMD_ITEM (NUM_COMANDA, COD_LOJA, NUM_ITEM)",
          criaIndicesSqlite);
    // Server only; criaIndicesSqlite makes the same index, IX_CMD_NOTA_EM_USO, on the other
    // engines.
    soServidor("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID('CMD_NOTA') "
               "AND name = 'IX_CMD_NOTA_EM_USO') CREATE INDEX IX_CMD_NOTA_EM_USO ON CMD_NOTA "
               "(NUM_COMANDA, CHK_BAIXA)");
    // The terminal's journal identifier of an item written by a replay: a replay killed after
    // its commit finds the item again instead of writing it twice. Items typed online keep
    // NULL, which the key admits any number of times (SQL Server only through the filter).
    passo("IF COL_LENGTH('CMD_ITEM','ID_DIARIO') IS NULL BEGIN EXEC ('ALTER TABLE CMD_ITEM ADD "
          "ID_DIARIO VARCHAR(36)') END "
          "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID('CMD_ITEM') AND "
          "name = 'UX_CMD_ITEM_ID_DIARIO') BEGIN EXEC ('CREATE UNIQUE INDEX UX_CMD_ITEM_ID_DIARIO "
          "ON CMD_ITEM (ID_DIARIO) WHERE ID_DIARIO IS NOT NULL') END ",
          todos({adicionaColuna("CMD_ITEM", "ID_DIARIO", "VARCHAR(36)"),
                 executa("CREATE UNIQUE INDEX IF NOT EXISTS UX_CMD_ITEM_ID_DIARIO ON CMD_ITEM "
                         "(ID_DIARIO)")}));
    return p;
}

} // namespace

// monta runs on the first call only; the function-local static is initialised once even with
// concurrent callers, and every later call returns the same read-only list.
const QList<PassoAtualizacao>& passosAtualizacao()
{
    static const QList<PassoAtualizacao> passos = monta();
    return passos;
}

// Runs every step in list order on the single connection of dm. On SQL Server only the batch text
// runs; on any other engine only the function runs, so server-only steps such as logins, grants,
// denials and the status function never run there.
void AtualizaBanco(TDMXAL& dm)
{
    try {
        // PostgreSQL takes the steps written for SQLite, in its own types.
        for (const PassoAtualizacao& passo : passosAtualizacao()) {
            if (dm.motor() == Motor::SqlServer) {
                if (!passo.sqlServer.isEmpty())
                    dm.ExecutaSQL(passo.sqlServer);
            } else if (passo.sqlite) {
                passo.sqlite(dm);
            }
        }
    } catch (const Falha& f) {
        // Only Falha is caught; it is rethrown with a prefix so the caller sees that the failure
        // came from the upgrade. Any other exception type passes through unchanged.
        throw Falha(QStringLiteral("Erro ao atualizar banco de dados ") + f.mensagem());
    }
}
