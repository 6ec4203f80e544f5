/*
 * Draws one-line report texts from a cache of QTextLayouts keyed by font, device resolution and
 * text, so each distinct text is laid out once. simples decides whether the cached single line
 * reproduces what QPainter::drawText would draw, and desenha falls back to drawText whenever it
 * does not or the painter is right-to-left. A new entry records the line's natural width, advance
 * and height; each draw then offsets the line for right or centred alignment and clips only when
 * the text overflows its rectangle. Once the cache passes kLimite entries it is emptied whole.
 */
#include "TextosPreparados.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace
{
// Past this many distinct texts the cache starts over (memory stays bounded on any report).
constexpr int kLimite = 20000;

// What the cache reproduces: no wrapping, no mnemonics, top alignment, and a text whose
// layout does not depend on the rectangle (no control characters, no space at either end).
bool simples(int flags, const QString& t, const QFont& f)
{
    // Flags whose output a single unwrapped, top-aligned, left-to-right line cannot reproduce; any
    // of them sends the text to drawText.
    constexpr int outros = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextShowMnemonic |
                           Qt::TextHideMnemonic | Qt::TextDontClip | Qt::TextExpandTabs |
                           Qt::TextJustificationForced | Qt::AlignJustify | Qt::AlignBottom |
                           Qt::AlignVCenter | Qt::TextDontPrint | Qt::TextIncludeTrailingSpaces;
    if ((flags & outros) || !(flags & Qt::TextSingleLine) || t.isEmpty())
        return false;
    if (f.underline() || f.overline() || f.strikeOut())
        return false;
    if (t.front().isSpace() || t.back().isSpace())
        return false;
    // Control characters, line or paragraph separators and right-to-left characters would change
    // the layout or its direction, so they also fall back.
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c.direction() == QChar::DirR ||
            c.direction() == QChar::DirAL)
            return false;
    return true;
}
} // namespace

struct TextosPreparados::Preparado {
    QTextLayout layout;
    double largura = 0; // natural width
    double avanco = 0;  // horizontal advance
    double altura = 0;
};

TextosPreparados::TextosPreparados() = default;
TextosPreparados::~TextosPreparados() = default;

void TextosPreparados::desenha(QPainter& p, const QRectF& r, int flags, const QString& texto)
{
    const QFont fonte = p.font();
    if (!simples(flags, texto, fonte) || p.layoutDirection() == Qt::RightToLeft) {
        p.drawText(r, flags, texto);
        return;
    }
    // The DPI is part of the key because the same font lays out differently per device, and 0
    // stands in for a painter without a device. The separator is a character simples never lets
    // into a cached text, so the resolution digits and the text cannot run together.
    const QString chave = fonte.key() + QLatin1Char('@') +
                          QString::number(p.device() ? p.device()->logicalDpiY() : 0) +
                          QLatin1Char('\x1f') + texto;
    std::shared_ptr<Preparado>& e = m_textos[chave];
    if (!e) {
        // Clearing also drops the empty entry just inserted for this key, so the recursive call
        // starts on an empty cache and lays the text out there.
        if (m_textos.size() > kLimite) {
            m_textos.clear();
            desenha(p, r, flags, texto);
            return;
        }
        e = std::make_shared<Preparado>();
        e->layout.setText(texto);
        e->layout.setFont(fonte);
        QTextOption opcao;
        opcao.setTextDirection(Qt::LeftToRight);
        opcao.setAlignment(Qt::AlignLeft);
        e->layout.setTextOption(opcao);
        e->layout.setCacheEnabled(true);
        e->layout.beginLayout();
        QTextLine linha = e->layout.createLine();
        // A width wide enough that the text is not broken, so the width measured below is the
        // whole text's.
        linha.setLineWidth(0x01000000);
        linha.setPosition(QPointF(0, 0));
        e->layout.endLayout();
        e->largura = linha.naturalTextWidth();
        e->avanco = linha.horizontalAdvance();
        e->altura = linha.ascent() + linha.descent();
    }
    double xLimites = 0, xTexto = 0;
    // Example: rectangle width 100, largura 40, avanco 42: right alignment gives xLimites 60 and
    // xTexto 58, centred gives 30 and 29, and left leaves both at 0.
    if (flags & Qt::AlignRight) {
        xLimites = r.width() - e->largura;
        xTexto = r.width() - e->avanco;
    } else if (flags & Qt::AlignHCenter) {
        xLimites = (r.width() - e->largura) / 2;
        xTexto = (r.width() - e->avanco) / 2;
    }
    // A text wider or taller than its rectangle is cut at it.
    const bool corta = !r.contains(QRectF(r.x() + xLimites, r.y(), e->largura, e->altura));
    if (corta) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    e->layout.lineAt(0).draw(&p, QPointF(r.x() + xTexto, r.y()));
    if (corta)
        p.restore();
}
