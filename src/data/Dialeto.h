#pragma once

#include "Catalogo.h"

#include <QString>
#include <QStringList>

// The statement texts that differ between the engines and are built at run time.
namespace Dialeto
{
// INSERT of the columns with the values of the ":marca" placeholders (in the same order),
// answering one row with the retorno columns as the server filled them (identity, defaults):
// OUTPUT INSERTED on SQL Server, RETURNING on SQLite and PostgreSQL. No columns: the table's
// defaults.
QString insercao(Motor motor, const QString& tabela, const QStringList& colunas,
                 const QStringList& marcas, const QStringList& retorno);

// A table, column or index definition written for SQLite, in this engine's types: on
// PostgreSQL identity columns, exact NUMERIC for money and quantities (never floating point),
// TIMESTAMP for the DATA and HORA columns, BYTEA for images. Unchanged on the other engines.
QString ddl(Motor motor, const QString& sqlite);

// What a catalogue statement that checks and writes must lock first on PostgreSQL, in the same
// transaction and with the statement's own values: the header row before an item goes in or
// the header goes, both headers of a desk move (in one order, so two moves never deadlock),
// the number of a new header and the block a number is drawn from. Run as a statement of its
// own, so the check that follows reads what the lock's previous holder committed (READ
// COMMITTED takes a new snapshot per statement). Empty when nothing is locked first: SQLite
// writes one at a time and the SQL Server forms hold their locks inside the statement.
QString bloqueioAntes(Motor motor, const QString& nome);

// A statement text as this engine runs it: on PostgreSQL LIKE becomes ILIKE (outside quoted
// texts), as the other engines compare without regard to case.
QString texto(Motor motor, const QString& sql);

// The query telling whether a table has a column (":t" table, ":c" column): one row whose
// first value is the count of such columns.
QString temColuna(Motor motor);
} // namespace Dialeto
