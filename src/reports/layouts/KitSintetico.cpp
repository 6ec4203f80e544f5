/*
 * Builds a single-band report on the frame's standard layout: one detail line per row and no
 * groups. The captions line up with the columns.
 */
#include "LayoutsRelatorios2.h"

// One line per open kit: number, name, date, lines and value, in the frame's layout.
Relatorio::Layout LayoutsRelatorios2::kitSintetico(const Relatorio::OpcoesPadrao& opcoes)
{
    using namespace Relatorio;
    OpcoesPadrao o = opcoes;
    o.titulo = QString::fromUtf8("Relatório Sintético de Kits");
    o.legendas = {{QStringLiteral("Kit"), 0, 30},
                  {QStringLiteral("Data"), 112, 22},
                  {QStringLiteral("Qtde."), 136, 20, Alinhamento::Direita},
                  {QStringLiteral("Valor"), 160, 37, Alinhamento::Direita}};
    Layout l = layoutPadrao(o);
    Banda& d = l.detalhe;
    d.altura = 4.6;
    const Fonte f = fonte(8);
    // NUM_COMANDA is padded to six digits, so 57 prints as 000057, the same form the analytic kit
    // header uses.
    d.calculado(
        QRectF(0, 0.3, 14, 4.2),
        [](const Contexto& c) {
            return QStringLiteral("%1").arg(c.valor(QStringLiteral("NUM_COMANDA")).toLongLong(), 6,
                                            10, QLatin1Char('0'));
        },
        f);
    d.campo(QRectF(15, 0.3, 95, 4.2), QStringLiteral("CONTATO"), {}, f);
    d.campo(QRectF(112, 0.3, 22, 4.2), QStringLiteral("DATA"), QStringLiteral("dd/MM/yyyy"), f);
    // QTDE_KIT prints without a mask, right-aligned under the Qtde. caption at 136.
    d.campo(QRectF(136, 0.3, 20, 4.2), QStringLiteral("QTDE_KIT"), {}, f, Alinhamento::Direita);
    d.campo(QRectF(160, 0.3, 37, 4.2), QStringLiteral("TOTAL"), QStringLiteral("R$#,##0.00"), f,
            Alinhamento::Direita);
    return l;
}
