#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

// An exact amount or quantity: a whole number of millionths. Columns keep three decimals, but
// the service charge is stored unrounded (a float column), so a sum of it needs more places
// before it is cut to cents. Every rounding names its mode; nothing here passes through binary
// floating point except the reading of a value that already arrived as a double.
class Decimal
{
public:
    static constexpr qint64 kEscala = 1'000'000;

    enum class Arredonda {
        Corta,     // downward, as a cut to cents of the service charge
        MeioAcima, // halves away from zero, as amounts are printed
        MeioPar,   // halves to the even neighbour
    };

    constexpr Decimal() = default;
    // Whole units (reais, pieces).
    static constexpr Decimal deInteiro(qint64 v) { return Decimal(v * kEscala); }
    static constexpr Decimal deMilionesimos(qint64 m) { return Decimal(m); }
    // "12.345", "-0,5", "1e-3": '.' or ',' as the decimal mark, no thousands separators; places
    // beyond the sixth are rounded half away from zero. Nothing for any other text, nor for a
    // value beyond a hundred billion.
    static std::optional<Decimal> deTexto(QStringView texto);
    // A double as the decimal it stands for: its first 15 significant digits, which every
    // decimal of that size survives and which drop the noise of a binary sum (2.3799999 = 2.38).
    static Decimal deDouble(double v);
    // A database or model value: numbers and numeric texts exactly, doubles as above, null and
    // anything unreadable as zero.
    static Decimal deVariant(const QVariant& v);

    constexpr qint64 milionesimos() const { return m_m; }
    // For drawing sizes and charts only; money never goes back through it.
    double paraDouble() const { return double(m_m) / double(kEscala); }
    // The value to bind: its decimal text with '.', read exactly by every engine.
    QVariant paraBanco() const { return texto(); }
    // "34.975", "-2", "0.000001": the shortest exact text with '.'.
    QString texto() const;

    Decimal arredondado(int casas, Arredonda modo) const;
    // Cut (downward) to cents: the service charge.
    Decimal cortaCentavos() const { return arredondado(2, Arredonda::Corta); }
    // Rounded half up to cents: what is printed.
    Decimal centavos() const { return arredondado(2, Arredonda::MeioAcima); }

    // Brazilian text with that many places, rounded as asked: "1234,56"; with thousands
    // separators "1.234,56".
    QString formata(int casas, Arredonda modo = Arredonda::MeioAcima) const;
    QString formataMilhares(int casas, Arredonda modo = Arredonda::MeioAcima) const;

    bool ehZero() const { return m_m == 0; }
    bool inteiro() const { return m_m % kEscala == 0; }

    Decimal operator-() const { return Decimal(-m_m); }
    Decimal operator+(Decimal o) const { return Decimal(m_m + o.m_m); }
    Decimal operator-(Decimal o) const { return Decimal(m_m - o.m_m); }
    Decimal& operator+=(Decimal o)
    {
        m_m += o.m_m;
        return *this;
    }
    Decimal& operator-=(Decimal o)
    {
        m_m -= o.m_m;
        return *this;
    }
    // The product rounded half away from zero to millionths (0,250 x 139,90 = 34,975 exactly).
    Decimal operator*(Decimal o) const;
    // Divided by a whole number and rounded to that many places (a share per person).
    Decimal dividido(qint64 divisor, int casas, Arredonda modo) const;

    friend constexpr auto operator<=>(Decimal, Decimal) = default;
    friend constexpr bool operator==(Decimal, Decimal) = default;

private:
    constexpr explicit Decimal(qint64 m) : m_m(m) {}
    QString formataCom(int casas, Arredonda modo, bool milhares) const;
    qint64 m_m = 0;
};

Q_DECLARE_METATYPE(Decimal)
