/*
 * Implements Decimal's parsing, rounding, division and Brazilian formatting on __int128
 * intermediates, so scaled digits and products cannot overflow qint64 before they are
 * range-checked. divide is the single place where rounding happens: arredondado, operator*,
 * dividido, formataCom and the excess places in deTexto all go through it, so each mode behaves
 * the same everywhere.
 */
#include "Decimal.h"

#include <cmath>

namespace
{
using Largo = __int128;

constexpr qint64 potencia10(int n)
{
    qint64 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// n / d with d > 0, rounded as asked.
Largo divide(Largo n, Largo d, Decimal::Arredonda modo)
{
    // It divides the magnitude and restores the sign afterwards. For n = -7, d = 2: Corta gives -4
    // (floor of -3.5), MeioAcima gives -4, and MeioPar gives -4 because q = 3 is odd; for 5 / 2,
    // MeioPar keeps the even 2.
    const bool negativo = n < 0;
    const Largo a = negativo ? -n : n;
    Largo q = a / d;
    const Largo r = a % d;
    switch (modo) {
    case Decimal::Arredonda::Corta:
        // Downward: a negative amount with a remainder goes one further from zero.
        if (negativo && r != 0)
            ++q;
        break;
    case Decimal::Arredonda::MeioAcima:
        if (2 * r >= d)
            ++q;
        break;
    case Decimal::Arredonda::MeioPar:
        if (2 * r > d || (2 * r == d && q % 2 == 1))
            ++q;
        break;
    }
    return negativo ? -q : q;
}

// A hundred billion: far above any amount of a shop, far below where sums and roundings of
// millionths could overflow.
constexpr Largo kLimite = Largo(100'000'000'000) * Decimal::kEscala;

// kLimite is 10^17 millionths, well inside qint64, so a value that fits can be narrowed to qint64.
bool cabe(Largo v)
{
    return v >= -kLimite && v <= kLimite;
}

int casasValidas(int casas)
{
    // Clamping to 0..6 keeps potencia10(6 - casas) between 1 and 10^6.
    return casas < 0 ? 0 : casas > 6 ? 6 : casas;
}
} // namespace

std::optional<Decimal> Decimal::deTexto(QStringView entrada)
{
    const QStringView t = entrada.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negativo = t[i++] == QLatin1Char('-');
    Largo digitos = 0;
    int significativos = 0, fracao = 0;
    bool algum = false, marca = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only ASCII digits count; other Unicode digits end the number and make the text invalid.
        if (c.isDigit() && c.unicode() < 128) {
            algum = true;
            if (digitos == 0 && c == QLatin1Char('0')) {
                // leading zeros carry no digit
            } else if (++significativos > 36) {
                return std::nullopt;
            }
            digitos = digitos * 10 + (c.unicode() - '0');
            if (marca)
                ++fracao;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !marca) {
            marca = true;
        } else {
            // A second decimal mark or any other character stops the scan, and the i != t.size()
            // check below then rejects the text.
            break;
        }
    }
    // A sign or a mark without any digit ("-", ",") is not a number.
    if (!algum)
        return std::nullopt;
    int expoente = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        bool ok = false;
        expoente = t.mid(i + 1).toInt(&ok);
        if (!ok || expoente > 40 || expoente < -60)
            return std::nullopt;
        // The exponent consumes the rest of the text; toInt fails on anything but an integer after
        // the 'e'.
        i = t.size();
    }
    if (i != t.size())
        return std::nullopt;
    // digitos x 10^deslocamento millionths.
    int deslocamento = expoente - fracao + 6;
    Largo v = digitos;
    for (; deslocamento > 0; --deslocamento) {
        v *= 10;
        if (!cabe(v))
            return std::nullopt;
    }
    if (deslocamento < 0) {
        // With at most 36 digits, a divisor of 10^38 or more would round to zero anyway, and
        // skipping it avoids building a power of ten beyond __int128.
        if (deslocamento < -37)
            v = 0;
        else {
            Largo d = 1;
            for (int k = 0; k < -deslocamento; ++k)
                d *= 10;
            // "0.0000005": five millionths times 10^-1, half rounds away from zero to 1 millionth.
            v = divide(v, d, Arredonda::MeioAcima);
        }
    }
    if (!cabe(v))
        return std::nullopt;
    return Decimal(qint64(negativo ? -v : v));
}

Decimal Decimal::deDouble(double v)
{
    if (!std::isfinite(v))
        return Decimal();
    // 'g' with 15 digits can yield exponent text such as "1e-07", which deTexto accepts; a value
    // beyond the limit becomes zero.
    return deTexto(QString::number(v, 'g', 15)).value_or(Decimal());
}

Decimal Decimal::deVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return deInteiro(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return deDouble(v.toDouble());
    case QMetaType::Bool:
        return deInteiro(v.toBool() ? 1 : 0);
    default:
        break;
    }
    // A Decimal stored in a QVariant is taken as it is; every other type goes through its text,
    // and unreadable text gives zero.
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return deTexto(v.toString()).value_or(Decimal());
}

QString Decimal::texto() const
{
    const qint64 a = m_m < 0 ? -m_m : m_m;
    QString r = QString::number(a / kEscala);
    qint64 f = a % kEscala;
    if (f != 0) {
        // 1.5 is 1500000: integer part "1", fraction "500000" trimmed to "5", giving "1.5".
        QString casas = QStringLiteral("%1").arg(f, 6, 10, QLatin1Char('0'));
        while (casas.endsWith(QLatin1Char('0')))
            casas.chop(1);
        r += QLatin1Char('.') + casas;
    }
    return m_m < 0 ? QLatin1Char('-') + r : r;
}

Decimal Decimal::arredondado(int casas, Arredonda modo) const
{
    const qint64 passo = potencia10(6 - casasValidas(casas));
    // Two places: the step is 10^4, and 1.234567 (1234567) becomes 123 steps, which is 1.23.
    return Decimal(qint64(divide(m_m, passo, modo) * passo));
}

Decimal Decimal::operator*(Decimal o) const
{
    // 0.25 × 139.9 is 250000 × 139900000 = 3.4975e13, which is divided by 10^6 to give 34975000,
    // 34.975 exactly. The product needs 128 bits.
    return Decimal(qint64(divide(Largo(m_m) * o.m_m, kEscala, Arredonda::MeioAcima)));
}

Decimal Decimal::dividido(qint64 divisor, int casas, Arredonda modo) const
{
    if (divisor == 0)
        return Decimal();
    const qint64 passo = potencia10(6 - casasValidas(casas));
    Largo n = m_m, d = Largo(divisor) * passo;
    // A negative divisor's sign is moved to the numerator because divide needs d > 0.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // 10 / 3 to two places with Corta: 10000000 / 30000 = 333, which times 10^4 gives 3.33.
    return Decimal(qint64(divide(n, d, modo) * passo));
}

QString Decimal::formataCom(int casas, Arredonda modo, bool milhares) const
{
    casas = casasValidas(casas);
    // The sign comes from the rounded units, so -0.001 at two places prints "0,00", not "-0,00".
    const qint64 unidades = qint64(divide(m_m, potencia10(6 - casas), modo));
    const qint64 escala = potencia10(casas);
    const qint64 a = unidades < 0 ? -unidades : unidades;
    QString inteira = QString::number(a / escala);
    if (milhares)
        for (qsizetype p = inteira.size() - 3; p > 0; p -= 3)
            inteira.insert(p, QLatin1Char('.'));
    QString r = inteira;
    if (casas > 0)
        r += QLatin1Char(',') + QStringLiteral("%1").arg(a % escala, casas, 10, QLatin1Char('0'));
    return unidades < 0 ? QLatin1Char('-') + r : r;
}

QString Decimal::formata(int casas, Arredonda modo) const
{
    return formataCom(casas, modo, false);
}

QString Decimal::formataMilhares(int casas, Arredonda modo) const
{
    return formataCom(casas, modo, true);
}
