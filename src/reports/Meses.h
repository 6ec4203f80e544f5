#pragma once

#include <QDate>
#include <QString>

// The month presets of the period reports, as dd/MM/yyyy texts.
QString PrimeiroDiaMes(const QDate& d);
QString UltimoDiaMes(const QDate& d);
// A dd/MM/yyyy text as a date; an invalid date for an empty text or a day that does not exist.
QDate leData(const QString& texto);
