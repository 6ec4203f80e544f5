#pragma once

#include <QString>
#include <Qt>

#include <cmath>

// Small helpers that every folder uses, written once.

// A UTF-8 literal as a QString: sources are UTF-8 and implicit casts from char* are off.
inline QString u(const char* t)
{
    return QString::fromUtf8(t);
}

// Quantities, prices and totals keep three decimal places.
inline double arredonda3(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

// Return and the keypad's Enter are the same key to the user.
inline bool ehEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}
