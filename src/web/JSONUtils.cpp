/*
 * Converts JSON values into the program's types and writes its values back as JSON text fragments.
 * Each reader renders the value as compact JSON with TextoJSON, strips the quotes and parses the
 * text by position or as a number. Anything that fails becomes the empty value, 0 or DataZero. The
 * writers produce unquoted "null" for zero or empty values when asked, ISO dates and escaped
 * string bodies without surrounding quotes. JSONToVariant picks a reader by TipoCampo.
 */
#include "JSONUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace
{
const QString kNull = QStringLiteral("null");

// The value written as JSON text without any double quote; "null" for a JSON null.
QString textoNu(const QJsonValue& valor)
{
    // Removing quotes makes a JSON string and a JSON number read alike, e.g. "42" and 42 both give
    // 42.
    return RemoveAspas(TextoJSON(valor));
}

bool vazioOuNulo(const QJsonValue& valor)
{
    // Because quotes are stripped, the JSON string "null" is treated like a JSON null.
    return valor.isUndefined() || valor.isNull() || textoNu(valor) == kNull;
}

// Characters from a 1-based position, as the positional rules of the date readers count them.
QString parte(const QString& s, int posicao, int tamanho)
{
    // parte("31/12/2023", 7, 4) is mid(6, 4), which is "2023".
    return s.mid(posicao - 1, tamanho);
}

// The date of day/month/year texts in dd/mm/yyyy form; invalid when they do not make one.
QDate dataDePartes(const QString& dia, const QString& mes, const QString& ano)
{
    return QDate::fromString(dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano,
                             QStringLiteral("dd/MM/yyyy"));
}

// hh:mm[:ss[.zzz]]; an empty text is midnight. Invalid when it is none of these.
QTime horaDeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    // Formats are tried in order and the first valid one wins; "9:05" is read only by "h:mm".
    for (const char* formato : {"hh:mm:ss", "hh:mm", "hh:mm:ss.zzz", "h:mm:ss", "h:mm"}) {
        const QTime hora = QTime::fromString(t, QString::fromLatin1(formato));
        if (hora.isValid())
            return hora;
    }
    return QTime();
}
} // namespace

QDate DataZero()
{
    // Day 0 of the day-count convention; every reader falls back to it.
    return QDate(1899, 12, 30);
}

QDateTime DataHoraZero()
{
    return QDateTime(DataZero(), QTime(0, 0));
}

QString TextoJSON(const QJsonValue& valor)
{
    if (valor.isUndefined())
        return QString();
    if (valor.isObject())
        return QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
    if (valor.isArray())
        return QString::fromUtf8(QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
    // A scalar is written inside a one-element array and taken out again.
    const QByteArray texto = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    // The surrounding brackets are cut off, e.g. ["abc"] gives "abc" with its quotes and [3] gives
    // 3.
    return QString::fromUtf8(texto.mid(1, texto.size() - 2));
}

QString RemoveAspas(const QString& texto)
{
    QString r = texto;
    r.remove(QLatin1Char('"'));
    return r;
}

QString JSONToStr(const QJsonValue& valor)
{
    if (vazioOuNulo(valor))
        return QString();
    if (valor.isString())
        return valor.toString();
    // Objects and arrays read as empty text rather than as their JSON.
    if (valor.isObject() || valor.isArray())
        return QString();
    return TextoJSON(valor);
}

int JSONToInt(const QJsonValue& valor)
{
    if (vazioOuNulo(valor))
        return 0;
    bool ok = false;
    // Booleans and fractions fail here and give 0, e.g. "true" or "3.5".
    const int n = textoNu(valor).toInt(&ok, 10);
    return ok ? n : 0;
}

double JSONToFloat(const QJsonValue& valor)
{
    if (vazioOuNulo(valor))
        return 0;
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    QString texto = textoNu(valor);
    const QString separador = local.decimalPoint();
    // Under a locale whose separator is ',', the text "3.5" becomes "3,5" and reads as 3.5. With
    // group separators rejected, "1.234,5" becomes "1,234,5" and fails, giving 0.
    if (separador == QStringLiteral(",") && texto.contains(QLatin1Char('.')))
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (separador == QStringLiteral(".") && texto.contains(QLatin1Char(',')))
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = local.toDouble(texto, &ok);
    return ok ? n : 0;
}

QDate JSONToDate(const QJsonValue& valor)
{
    if (vazioOuNulo(valor))
        return DataZero();
    const QString s = textoNu(valor);
    QString dia, mes, ano;
    bool temForma = false;
    // "31/12/2023" has '/' at index 2 and "2023-12-31" has '-' at index 4. When a text fits both
    // checks, the second one decides.
    if (s.indexOf(QLatin1Char('/')) == 2) {
        dia = parte(s, 1, 2), mes = parte(s, 4, 2), ano = parte(s, 7, 4);
        temForma = true;
    }
    if (s.indexOf(QLatin1Char('-')) == 4) {
        ano = parte(s, 1, 4), mes = parte(s, 6, 2), dia = parte(s, 9, 2);
        temForma = true;
    }
    if (!temForma)
        return DataZero();
    const QDate data = dataDePartes(dia, mes, ano);
    return data.isValid() ? data : DataZero();
}

QDateTime JSONToDateTime(const QJsonValue& valor)
{
    if (vazioOuNulo(valor))
        return DataHoraZero();
    const QString s = textoNu(valor);
    // The time starts after the 11 characters of a date and its separator, so both "2023-12-31
    // 14:05" and the ISO 'T' form give "14:05".
    const QString t = s.mid(11);
    QDateTime r = DataHoraZero();
    const auto comPartes = [&](const QString& dia, const QString& mes, const QString& ano) {
        const QDate data = dataDePartes(dia, mes, ano);
        const QTime hora = horaDeTexto(t);
        return data.isValid() && hora.isValid() ? QDateTime(data, hora) : QDateTime();
    };
    if (s.indexOf(QLatin1Char('/')) == 2) {
        r = comPartes(parte(s, 1, 2), parte(s, 4, 2), parte(s, 7, 4));
        if (!r.isValid())
            return DataHoraZero();
    }
    if (s.indexOf(QLatin1Char('-')) == 4) {
        r = comPartes(parte(s, 9, 2), parte(s, 6, 2), parte(s, 1, 4));
        if (!r.isValid())
            return DataHoraZero();
    }
    // A text that is only a time, e.g. "14:05", is put on the zero date.
    if (s.indexOf(QLatin1Char(':')) == 2) {
        const QTime hora = horaDeTexto(s);
        if (!hora.isValid())
            return DataHoraZero();
        r = QDateTime(DataZero(), hora);
    }
    // A text that fits no form is returned as the zero date at midnight.
    return r;
}

QVariant JSONToVariant(TipoCampo tipo, const QJsonValue& valor)
{
    switch (tipo) {
    case TipoCampo::ftInteger:
    case TipoCampo::ftWord:
        return JSONToInt(valor);
    case TipoCampo::ftFloat:
    case TipoCampo::ftCurrency:
    case TipoCampo::ftBCD:
    case TipoCampo::ftFMTBcd:
        return JSONToFloat(valor);
    case TipoCampo::ftDate:
        return JSONToDate(valor);
    case TipoCampo::ftDateTime:
        return JSONToDateTime(valor);
    // ftString, ftSmallint, ftBoolean and ftTime all come here and are returned as text.
    default:
        return JSONToStr(valor);
    }
}

QString DateToJSON(bool nuloSeZero, const QDate& data)
{
    // An invalid date counts as the zero date, so with nuloSeZero it is written as null.
    const QDate d = data.isValid() ? data : DataZero();
    if (nuloSeZero && d == DataZero())
        return kNull;
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeToJSON(bool nuloSeZero, const QDateTime& data)
{
    const QDateTime d = data.isValid() ? data : DataHoraZero();
    if (nuloSeZero && d == DataHoraZero())
        return kNull;
    QString r = d.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight is written as the date alone.
    if (d.time() != QTime(0, 0))
        r += QLatin1Char(' ') + d.time().toString(QStringLiteral("hh:mm:ss"));
    return r;
}

QString StrToJSON(const QString& texto, bool dobraBarra, bool nuloSeVazio)
{
    if (nuloSeVazio && texto.isEmpty())
        return kNull;
    const QString barra = QStringLiteral("\\");
    QString r = texto;
    // Typographic quotes become ASCII first, so the escaping below also escapes them.
    r.replace(QChar(0x2019), QLatin1Char('\''));
    r.replace(QChar(0x2018), QLatin1Char('\''));
    r.replace(QChar(0x201C), QLatin1Char('"'));
    r.replace(QChar(0x201D), QLatin1Char('"'));
    // Backslashes are doubled before the other escapes, so the backslashes those escapes add are
    // not doubled here.
    r.replace(barra, barra + barra);
    r.replace(QStringLiteral("'"), QStringLiteral("\\'"));
    r.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    r.replace(QStringLiteral("%"), QStringLiteral("\\%"));
    r.replace(QStringLiteral("\t"), QStringLiteral("\\t"));
    r.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    r.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    r.remove(QChar(0));
    // The second doubling also hits the added escapes: a tab becomes \t, and then \\t.
    if (dobraBarra)
        r.replace(barra, barra + barra);
    return r;
}
