#pragma once

#include "platform/Decimal.h"

#include <QLocale>
#include <QString>

// How the order entry window writes money and quantities: Brazilian digits whatever the
// machine's locale.
namespace Formatos
{
inline const QLocale& brasil()
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br;
}
// Half up on the decimal value the double stands for, with thousands separators.
inline QString dinheiro(double v)
{
    return Decimal::deDouble(v).formataMilhares(2);
}
inline QString quantidade(double v)
{
    return Decimal::deDouble(v).formataMilhares(3);
}
} // namespace Formatos
