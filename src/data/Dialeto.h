#pragma once

#include "Catalogo.h"

#include <QString>
#include <QStringList>

// The statement texts that differ between the two engines and are built at run time.
namespace Dialeto
{
// INSERT of the columns with the values of the ":marca" placeholders (in the same order),
// answering one row with the retorno columns as the server filled them (identity, defaults):
// OUTPUT INSERTED on SQL Server, RETURNING on SQLite. No columns: the table's defaults.
QString insercao(Motor motor, const QString& tabela, const QStringList& colunas,
                 const QStringList& marcas, const QStringList& retorno);
} // namespace Dialeto
