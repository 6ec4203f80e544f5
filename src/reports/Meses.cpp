/*
 * Formats the first and the last day of a date's month as dd/MM/yyyy, and reads that format back
 * after trimming spaces.
 */
#include "Meses.h"

QString PrimeiroDiaMes(const QDate& d)
{
    return QDate(d.year(), d.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
}

QString UltimoDiaMes(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
}

QDate leData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
