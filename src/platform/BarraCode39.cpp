/*
 * Encodes a text as Code 39 with libzint's vector output and keeps each bar as a rectangle in
 * module units, together with the symbol's full size. desenha then scales those rectangles
 * separately on each axis into whatever rectangle the caller gives it.
 */
#include "BarraCode39.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace
{
// The quiet zone each side, in modules: readers need ten.
constexpr int kMargem = 10;
} // namespace

BarraCode39::BarraCode39(const QString& texto)
{
    // The deleter frees the zint symbol on every return path, including the error returns.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> simbolo(ZBarcode_Create(),
                                                                 ZBarcode_Delete);
    if (!simbolo) {
        m_erro = QStringLiteral("Sem memória para o código de barras");
        return;
    }
    simbolo->symbology = BARCODE_CODE39;
    simbolo->show_hrt = 0;
    simbolo->whitespace_width = kMargem;
    simbolo->height = 50;
    const QByteArray dados = texto.toLatin1();
    const int r = ZBarcode_Encode_and_Buffer_Vector(
        simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
        static_cast<int>(dados.size()), 0);
    // Results below ZINT_ERROR are warnings and still produce a usable symbol.
    if (r >= ZINT_ERROR || !simbolo->vector) {
        m_erro = QString::fromLatin1(simbolo->errtxt);
        return;
    }
    // zint scales its vector output; the bars are brought back to module units.
    const double escala = simbolo->scale > 0 ? simbolo->scale * 2 : 2;
    m_tamanho = QSizeF(simbolo->vector->width / escala, simbolo->vector->height / escala);
    for (const zint_vector_rect* b = simbolo->vector->rectangles; b; b = b->next)
        m_barras.append(
            QRectF(b->x / escala, b->y / escala, b->width / escala, b->height / escala));
}

void BarraCode39::desenha(QPainter& p, const QRectF& destino) const
{
    // Normalising lets a rectangle with a negative width or height still be filled and drawn into.
    const QRectF alvo = destino.normalized();
    p.save();
    p.fillRect(alvo, Qt::white);
    // An invalid symbol has no bars and zero size, so only the white fill is drawn and the
    // divisions below never divide by zero.
    if (!m_barras.isEmpty() && m_tamanho.width() > 0 && m_tamanho.height() > 0) {
        const double sx = alvo.width() / m_tamanho.width();
        const double sy = alvo.height() / m_tamanho.height();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QRectF& b : m_barras)
            p.drawRect(QRectF(alvo.left() + b.x() * sx, alvo.top() + b.y() * sy, b.width() * sx,
                              b.height() * sy));
    }
    p.restore();
}
