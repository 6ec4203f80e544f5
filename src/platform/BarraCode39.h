#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// Code 39 of a short text (a kit number such as "C000001"), drawn with libzint's bar layout.
// The bars are kept as rectangles in module units, so the code is sharp at any size.
class BarraCode39
{
public:
    // Encodes the text; an invalid text (a letter Code 39 lacks) leaves the symbol empty and
    // erro() says why.
    explicit BarraCode39(const QString& texto);

    bool valido() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }
    // Size of the symbol with its quiet zones, in modules.
    QSizeF tamanho() const { return m_tamanho; }
    const QList<QRectF>& barras() const { return m_barras; }
    // Fills the rectangle white and draws the bars stretched into it.
    void desenha(QPainter& p, const QRectF& destino) const;

private:
    QList<QRectF> m_barras;
    QSizeF m_tamanho;
    QString m_erro;
};
