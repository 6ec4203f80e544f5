#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

// Draws one-line texts exactly as QPainter::drawText(rect, flags, text) does, laying each
// distinct text out once per font: a long report repeats the same names, codes and values
// on every page, and laying them out again each time was most of what painting cost.
class TextosPreparados
{
public:
    TextosPreparados();
    ~TextosPreparados();

    // p.drawText(r, flags, texto) with the painter's font. One-line texts aligned at the top
    // (left, right or centred) come from the cache; anything else is drawn as it is.
    void desenha(QPainter& p, const QRectF& r, int flags, const QString& texto);
    void limpa() { m_textos.clear(); }
    int quantidade() const { return static_cast<int>(m_textos.size()); }

private:
    struct Preparado;
    QHash<QString, std::shared_ptr<Preparado>> m_textos;
};
