/*
 * Builds an INSERT text from a table, its columns, the placeholder names and the columns to hand
 * back, placing the hand-back clause where each engine's grammar wants it.
 */
#include "Dialeto.h"

QString Dialeto::insercao(Motor motor, const QString& tabela, const QStringList& colunas,
                          const QStringList& marcas, const QStringList& retorno)
{
    QString sql = QStringLiteral("INSERT INTO ") + tabela;
    if (!colunas.isEmpty())
        sql += QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')');
    // SQL Server takes OUTPUT between the column list and the values.
    if (motor == Motor::SqlServer && !retorno.isEmpty())
        sql += QStringLiteral(" OUTPUT INSERTED.") + retorno.join(QStringLiteral(", INSERTED."));
    // With no columns, marcas is ignored. Otherwise marcas pairs with colunas by position: table
    // T, {A}, {a}, {ID} on SQL Server gives INSERT INTO T (A) OUTPUT INSERTED.ID VALUES (:a).
    if (colunas.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" VALUES (:") + marcas.join(QStringLiteral(", :")) + QLatin1Char(')');
    if (motor == Motor::SQLite && !retorno.isEmpty())
        sql += QStringLiteral(" RETURNING ") + retorno.join(QStringLiteral(", "));
    return sql;
}
