/*
 * Builds the page layouts of the cancellation reports (by comanda and by item) and of the
 * per-employee productivity report, plus the text helpers around them. Each layout starts from a
 * copy of the caller's standard options with its own title and captions, goes through
 * layoutPadrao, and only then gets its bands. Detail fields sit at the x and width of the caption
 * they fall under, so a caption and its fields must be moved together. Both cancellation reports
 * share the day group and the closing grand total, and put the period line in the title band.
 */
#include "Cancelamentos.h"

#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

namespace Cancelamentos
{
using namespace Relatorio;

// Reads the statement's single value; a null or invalid result becomes an empty string, any other
// is printed as a whole number, so 99 gives "99".
QString maiorComanda(TDMXAL& dm)
{
    const QVariant v = dm.escalar(u("RelCancelMaxComanda"));
    return v.isNull() || !v.isValid() ? QString() : QString::number(v.toLongLong());
}

QString linhaPeriodo(const QString& ini, const QString& fim, const QString& cmdIni,
                     const QString& cmdFim)
{
    // Plain concatenation: dates and comanda bounds go in exactly as the caller formatted them,
    // with two spaces before "Comanda".
    return u("Período: ") + ini + u(" a ") + fim + u("  Comanda: ") + cmdIni + u(" a ") + cmdFim;
}

namespace
{
// The day group of both reports: its date above, "Total dia" below.
Grupo grupoDia()
{
    Grupo g;
    g.campo = u("DATA");
    g.cabecalho.altura = 6;
    g.cabecalho.campo(QRectF(0, 1, 40, 5), u("DATA"), u("dd/MM/yyyy"), fonte(9, true));
    g.rodape.altura = 7;
    // The rule over the day total spans x 90 to 135, covering the Total column that starts at 105
    // and is 28 wide.
    g.rodape.linha(0.6, 90, 135);
    g.rodape.texto(QRectF(63, 1.2, 40, 5), u("Total dia"), fonte(9, true), Alinhamento::Direita);
    // Sums TOTAL over the day's rows, placed exactly over the detail's TOTAL field (x 105, width
    // 28) so the figures line up.
    g.rodape.soma(QRectF(105, 1.2, 28, 5), u("TOTAL"), u("0.00"), fonte(9, true));
    return g;
}

void sumario(Layout& l, double w)
{
    l.sumario.altura = 9;
    // Unlike the day footer's short rule, the grand total's rule runs across the whole usable
    // width.
    l.sumario.linha(1, 0, w);
    l.sumario.texto(QRectF(63, 2.5, 40, 5.5), u("Total Geral"), fonte(10, true),
                    Alinhamento::Direita);
    l.sumario.soma(QRectF(105, 2.5, 28, 5.5), u("TOTAL"), u("0.00"), fonte(10, true));
}

void linhaPeriodoNoTitulo(Layout& l, const QString& periodo, double w)
{
    // The period line is the title band's only content, centred across the usable width.
    l.titulo.altura = 6;
    l.titulo.texto(QRectF(0, 0.5, w, 5), periodo, fonte(9), Alinhamento::Centro);
}
} // namespace

Layout layoutPorComanda(const OpcoesPadrao& base, const QString& periodo)
{
    // Works on a copy, so the caller's base options stay as they were for the other reports.
    OpcoesPadrao o = base;
    o.titulo = u("Relatório de Comandas Canceladas");
    o.legendas = {{u("Documento"), 0, 25, Alinhamento::Direita},
                  {u("Comanda"), 30, 25, Alinhamento::Direita},
                  {u("Total"), 105, 28, Alinhamento::Direita},
                  {u("Funcionário"), 138, 50}};
    // layoutPadrao must run first: larguraUtil and the bands added below all belong to the layout
    // it returns.
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();
    linhaPeriodoNoTitulo(l, periodo, w);
    // The day is the only group here; each document within a day is one detail row.
    l.grupos << grupoDia();
    l.detalhe.altura = 4.6;
    l.detalhe.campo(QRectF(0, 0.3, 25, 4.2), u("DOCUMENTO"), {}, fonte(8), Alinhamento::Direita);
    l.detalhe.campo(QRectF(30, 0.3, 25, 4.2), u("NUM_COMANDA"), {}, fonte(8), Alinhamento::Direita);
    l.detalhe.campo(QRectF(105, 0.3, 28, 4.2), u("TOTAL"), u("0.00"), fonte(8),
                    Alinhamento::Direita);
    // Employee code and name share the Funcionário caption at 138: the code fills 138 to 147, the
    // name runs from 149 to the right edge.
    l.detalhe.campo(QRectF(138, 0.3, 9, 4.2), u("COD_FUN_CANC"), {}, fonte(8),
                    Alinhamento::Direita);
    l.detalhe.campo(QRectF(149, 0.3, w - 149, 4.2), u("NOME"), {}, fonte(8));
    sumario(l, w);
    return l;
}

Layout layoutPorItem(const OpcoesPadrao& base, const QString& periodo)
{
    OpcoesPadrao o = base;
    o.titulo = u("Relatório de Itens Cancelados");
    o.legendas = {{u("Produto"), 0, 100},
                  {u("Total"), 105, 28, Alinhamento::Direita},
                  {u("Funcionário"), 138, 50}};
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();
    linhaPeriodoNoTitulo(l, periodo, w);
    // Groups go from outer to inner: the day first, then the document group built below.
    l.grupos << grupoDia();
    Grupo c;
    // A reused card number belongs to several documents: each is a group of its own.
    c.campo = u("DOCUMENTO");
    c.cabecalho.altura = 7;
    // Dotted rules at y 0.5 and 6.3 frame the comanda and document pair within the 7-high heading.
    c.cabecalho.linha(0.5, 0, w, EstiloLinha::Pontilhada);
    c.cabecalho.texto(QRectF(4, 1.2, 18, 4.6), u("Comanda"), fonte(8, true));
    c.cabecalho.campo(QRectF(23, 1.2, 25, 4.6), u("NUM_COMANDA"), {}, fonte(8));
    c.cabecalho.texto(QRectF(55, 1.2, 22, 4.6), u("Documento"), fonte(8, true));
    c.cabecalho.campo(QRectF(78, 1.2, 25, 4.6), u("DOCUMENTO"), {}, fonte(8));
    c.cabecalho.linha(6.3, 0, w, EstiloLinha::Pontilhada);
    c.rodape.altura = 6;
    c.rodape.texto(QRectF(63, 0.8, 40, 4.6), u("Total Comanda"), fonte(8, true),
                   Alinhamento::Direita);
    c.rodape.soma(QRectF(105, 0.8, 28, 4.6), u("TOTAL"), u("0.00"), fonte(8, true));
    l.grupos << c;
    l.detalhe.altura = 4.6;
    // Item rows start at x 4, under the heading's Comanda label, and the description fills up to
    // 103, within the Produto caption (0 to 100).
    l.detalhe.campo(QRectF(4, 0.3, 14, 4.2), u("COD_PROD"), {}, fonte(8), Alinhamento::Direita);
    l.detalhe.campo(QRectF(20, 0.3, 83, 4.2), u("DESCRICAO"), {}, fonte(8));
    l.detalhe.campo(QRectF(105, 0.3, 28, 4.2), u("TOTAL"), u("0.00"), fonte(8),
                    Alinhamento::Direita);
    l.detalhe.campo(QRectF(138, 0.3, 9, 4.2), u("COD_FUN_CANC"), {}, fonte(8),
                    Alinhamento::Direita);
    l.detalhe.campo(QRectF(149, 0.3, w - 149, 4.2), u("NOME"), {}, fonte(8));
    sumario(l, w);
    return l;
}

QVariant PercCancel(qint64 quantCancel, qint64 quantTotal)
{
    // Example: 3 cancelled out of 40 gives 3 * 100 / 40 = 7.5, which the layout's #,##0.000 shows
    // as 7.500.
    if (quantTotal == 0)
        // No value at all: a typed null would be shown as "0" by the grid.
        return QVariant();
    return static_cast<double>(quantCancel) * 100.0 / static_cast<double>(quantTotal);
}

Layout layoutProdutividade(const OpcoesPadrao& base)
{
    OpcoesPadrao o = base;
    o.titulo = u("Relatório de Produtividade por Funcionário");
    o.legendas = {{u("Funcionário"), 0, 90},
                  {u("Total de Itens"), 95, 30, Alinhamento::Centro},
                  {u("Total Cancelado"), 128, 30, Alinhamento::Centro},
                  {u("Cancelado (%)"), 161, 30, Alinhamento::Centro}};
    Layout l = layoutPadrao(o);
    // No groups, summary or period line here: one detail row per employee under the standard title
    // and captions.
    l.detalhe.altura = 5.2;
    l.detalhe.campo(QRectF(0, 0.4, 14, 4.6), u("COD_VEND"), {}, fonte(10), Alinhamento::Direita);
    l.detalhe.campo(QRectF(17, 0.4, 76, 4.6), u("NOME"), {}, fonte(10));
    l.detalhe.campo(QRectF(95, 0.4, 30, 4.6), u("QUANT_TOTAL"), {}, fonte(10), Alinhamento::Centro);
    l.detalhe.campo(QRectF(128, 0.4, 30, 4.6), u("QUANT_CANCEL"), {}, fonte(10),
                    Alinhamento::Centro);
    // Reads a field named PercCancel from the data, shown with three decimals and thousands
    // grouping.
    l.detalhe.campo(QRectF(161, 0.4, 30, 4.6), u("PercCancel"), u("#,##0.000"), fonte(10),
                    Alinhamento::Centro);
    return l;
}

} // namespace Cancelamentos
