#pragma once

#include <QString>

// Where the shop database is. The maker plugin (Orlix_Con in the program folder, exporting
// StringConexaoBrisvel) wins when present; otherwise BRISVEL_DB, otherwise the key
// [Banco] Conexao of Conexao.ini in the program folder, otherwise shop.db in that folder.
struct DescricaoConexao {
    enum class Tipo { SQLite, Odbc, PostgreSQL };
    Tipo tipo = Tipo::SQLite;
    // SQLite file path, the ODBC connection string, or for PostgreSQL the connection as
    // messages may show it (password hidden).
    QString texto;
    // PostgreSQL: where and as whom; opcoes holds the other libpq keywords ("k=v;k=v").
    QString servidor;
    int porta = -1; // -1: the libpq default
    QString banco;
    QString usuario;
    QString senha;
    QString opcoes;
    // Nothing was configured: the file is the program folder's shop.db, made as the demo shop
    // when missing. A configured file that is missing is a failure, never a new empty shop.
    bool lojaDemo = false;
};

// Interprets a connection text:
// - "postgresql://user:password@host:port/database?k=v", "postgres://..." or
//   "postgresql:host=... port=... dbname=... user=... password=...": a PostgreSQL server;
// - "odbc:..." or a text with the key DRIVER, DSN or FILEDSN: an ODBC connection string;
// - an OLE DB text of the SQL Server providers (SQLOLEDB, SQLNCLI, MSOLEDBSQL): translated to
//   the FreeTDS ODBC form;
// - any other "key=value;..." text: refused (Falha naming it, passwords hidden);
// - "sqlite:path" or anything else: an SQLite file (relative paths from the program folder);
// - an empty text: the default shop.db, the only file that may become the demo shop.
DescricaoConexao interpretaConexao(const QString& texto);

// The FreeTDS ODBC string for an OLE DB text of SQL Server; raises Falha when the text cannot
// be used (another provider, Windows integrated security, no server or user).
QString oledbParaOdbc(const QString& texto);

// The PostgreSQL server named by a URI or a keyword text (after "postgresql:"); raises Falha,
// never showing the password, when the text cannot be used.
DescricaoConexao conexaoPostgres(const QString& texto);

// Raises Falha with the plugin's failure when the plugin exists but cannot give the text,
// and when the configured text is refused.
DescricaoConexao StringConexaoBrisvel();
