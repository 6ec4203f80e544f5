#pragma once

#include "platform/Utilidades.h"

#include <QWidget>
#include <QtGlobal>

// A named control of a window under test; a missing one stops the test at once.
template <typename T> T* achar(QWidget* janela, const char* nome)
{
    T* w = janela->findChild<T*>(u(nome));
    if (!w)
        qFatal("widget %s not found", nome);
    return w;
}
