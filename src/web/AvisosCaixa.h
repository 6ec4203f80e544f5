#pragma once

#include "AvisosWeb.h"

class QWidget;

// The boxes of the version check and the update window, through the program's message boxes.
class AvisosCaixa : public AvisosWeb
{
public:
    explicit AvisosCaixa(QWidget* pai = nullptr) : m_pai(pai) {}
    void aviso(IconeAviso icone, const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto) override;

private:
    QWidget* m_pai;
};
