#pragma once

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
inline QString dinheiro(double v)
{
    return brasil().toString(v, 'f', 2);
}
inline QString quantidade(double v)
{
    return brasil().toString(v, 'f', 3);
}
} // namespace Formatos
