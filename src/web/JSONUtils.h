#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Conversions between JSON values and the program's values. Every reader is total: a missing
// value (QJsonValue::Undefined), a JSON null or a value that does not convert gives the type's
// empty value (empty text, 0 or the zero date) instead of an error.
//
// Dates follow the shops' day-count convention: the zero date is 30/12/1899. The program
// formats with the fixed pt-BR locale, so dates read and written here are dd/mm/yyyy and
// times hh:mm:ss everywhere without changing any process-wide setting.

// Field types of a dataset column, for JSONToVariant.
enum class TipoCampo {
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftFMTBcd,
    ftDate,
    ftTime,
    ftDateTime,
};

// 30/12/1899: the zero date of the readers and of the null switches.
QDate DataZero();
QDateTime DataHoraZero();

QString RemoveAspas(const QString& texto);
QString JSONToStr(const QJsonValue& valor);
int JSONToInt(const QJsonValue& valor);
// Either decimal separator: the text is adapted to the separator of the default locale.
double JSONToFloat(const QJsonValue& valor);
QDate JSONToDate(const QJsonValue& valor);
QDateTime JSONToDateTime(const QJsonValue& valor);
// int, double, QDate or QDateTime by the field type; text for the other types.
QVariant JSONToVariant(TipoCampo tipo, const QJsonValue& valor);
QString DateToJSON(bool nuloSeZero, const QDate& data);
QString DateTimeToJSON(bool nuloSeZero, const QDateTime& data);
QString StrToJSON(const QString& texto, bool dobraBarra, bool nuloSeVazio);

// A value written as JSON text: strings with their quotes, null as null, objects and arrays
// compact.
QString TextoJSON(const QJsonValue& valor);
