#pragma once

#include "Relatorio.h"

class ConjuntoDados;

// A window's record set as the rows of a report or an export: its columns, their display
// labels and the values as the set shows them.
class FonteConjunto : public FonteDados
{
public:
    explicit FonteConjunto(const ConjuntoDados& conjunto) : m_conjunto(conjunto) {}
    int linhas() const override;
    QStringList campos() const override;
    QString rotulo(const QString& campo) const override;
    QVariant valor(int linha, const QString& campo) const override;
    QString texto(int linha, const QString& campo) const override;

private:
    const ConjuntoDados& m_conjunto;
};
