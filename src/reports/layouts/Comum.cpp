/*
 * Builds the bands and groups that the document layouts combine. base adds the type and period
 * line under the frame's header and a grand-total summary. The group builders return fresh Grupo
 * values that callers list in l.grupos from outer to inner, and callers may adjust them
 * afterwards. Every total sums vlr_total, so a layout that uses these pieces needs that field in
 * its rows.
 */
#include "Comum.h"

namespace LayoutsRelatorios2::comum
{
using namespace Relatorio;

Layout base(const Cabecalho& c)
{
    OpcoesPadrao o = c.padrao;
    // There is no caption row, because the group headers below draw their own column captions.
    o.comLegendas = false;
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();
    Banda& h = l.cabecalhoPagina;
    h.texto(QRectF(0, 11.2, 10, 4), QStringLiteral("Tipo:"), f8(true));
    h.texto(QRectF(10, 11.2, 50, 4), c.tipo, f8());
    h.texto(QRectF(62, 11.2, 16, 4), QString::fromUtf8("Período:"), f8(true));
    h.texto(QRectF(78, 11.2, 60, 4), c.periodo, f8());
    h.linha(15.8, 0, w);
    // The height is set after drawing so the rule at 15.8 fits inside the 16.6 mm header.
    h.altura = 16.6;
    l.sumario = Banda(8);
    total(l.sumario, 2, QStringLiteral("Total Geral:"), w);
    // This rule spans the last 80 mm at y 1, just above the total that sits at y 2.
    l.sumario.linha(1, w - 80, w);
    return l;
}

void total(Banda& banda, double y, const QString& rotulo, double largura, bool negrito)
{
    // For a width of 197.4, the label runs from 97.4 to 165.4 and is right-aligned against the
    // sum, which runs from 167.4 to 197.4. The total therefore ends at the band's right edge.
    banda.texto(QRectF(largura - 100, y, 68, 4.2), rotulo, f8(negrito), Alinhamento::Direita);
    banda.soma(QRectF(largura - 30, y, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(negrito),
               Alinhamento::Direita);
}

Grupo grupoData()
{
    Grupo g;
    g.campo = QStringLiteral("data");
    g.cabecalho = Banda(6);
    g.cabecalho.texto(QRectF(0, 1, 10, 4.2), QStringLiteral("Data:"), f8(true));
    g.cabecalho.campo(QRectF(10, 1, 30, 4.2), QStringLiteral("data"), QStringLiteral("dd/MM/yyyy"),
                      f8(true));
    return g;
}

namespace
{
// "Comanda: 123  12:30:00  Cliente: 2 NAME  Baixa: NÃO  Canc: NÃO" on one line at y.
void linhaComanda(Banda& b, double y)
{
    // The row is 4.2 mm tall. Callers place it at 1 in the 11 mm analytic header or at 0.5 in the
    // 5 mm synthetic footer.
    b.texto(QRectF(2, y, 16, 4.2), QStringLiteral("Comanda:"), f8(true));
    b.campo(QRectF(18, y, 22, 4.2), QStringLiteral("num_comanda"), {}, f8());
    b.campo(QRectF(40, y, 16, 4.2), QStringLiteral("hora"), QStringLiteral("HH:mm:ss"), f8());
    b.texto(QRectF(58, y, 13, 4.2), QStringLiteral("Cliente:"), f8(true));
    b.campo(QRectF(71, y, 12, 4.2), QStringLiteral("cod_cli"), {}, f8());
    b.campo(QRectF(83, y, 62, 4.2), QStringLiteral("cli"), {}, f8());
    b.texto(QRectF(146, y, 10, 4.2), QStringLiteral("Baixa:"), f8(true));
    b.campo(QRectF(156, y, 9, 4.2), QStringLiteral("baixado"), {}, f8());
    b.texto(QRectF(166, y, 9, 4.2), QStringLiteral("Canc:"), f8(true));
    b.campo(QRectF(175, y, 9, 4.2), QStringLiteral("cancelado"), {}, f8());
}
} // namespace

// The comanda groups are keyed on the document: a card number is reused, and two documents
// of one card must not share a group or a total. The number stays the caption.
Grupo grupoComandaAnalitico()
{
    Grupo g;
    g.campo = QStringLiteral("documento");
    g.mantemJunto = true;
    g.cabecalho = Banda(11);
    linhaComanda(g.cabecalho, 1);
    const double y = 6;
    g.cabecalho.texto(QRectF(4, y, 40, 4.2), QStringLiteral("Produto"), f8(true));
    g.cabecalho.texto(QRectF(110, y, 25, 4.2), QStringLiteral("Quantidade"), f8(true),
                      Alinhamento::Direita);
    g.cabecalho.texto(QRectF(137, y, 28, 4.2), QStringLiteral("Preço Unitario"), f8(true),
                      Alinhamento::Direita);
    g.cabecalho.texto(QRectF(167, y, 30, 4.2), QString::fromUtf8("Preço Total"), f8(true),
                      Alinhamento::Direita);
    // The width 197.4 is fixed here, not larguraUtil, so the comanda total column always spans
    // 167.4 to 197.4. The synthetic comanda sum at 167.4 matches it.
    g.cabecalho.linha(10.6, 4, 197);
    g.rodape = Banda(6);
    total(g.rodape, 1, QStringLiteral("Total da Comanda:"), 197.4);
    return g;
}

Grupo grupoComandaSintetico()
{
    Grupo g;
    g.campo = QStringLiteral("documento");
    g.rodape = Banda(5);
    linhaComanda(g.rodape, 0.5);
    g.rodape.soma(QRectF(167.4, 0.5, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(),
                  Alinhamento::Direita);
    return g;
}

void detalheItem(Banda& d, double largura)
{
    d.altura = 4.6;
    d.campo(QRectF(4, 0.2, 12, 4.2), QStringLiteral("cod_prod"), {}, f8());
    d.campo(QRectF(17, 0.2, 92, 4.2), QStringLiteral("descricao"), {}, f8());
    d.campo(QRectF(110, 0.2, 25, 4.2), QStringLiteral("vlr_qtde"), kQtde, f8(),
            Alinhamento::Direita);
    d.campo(QRectF(137, 0.2, 28, 4.2), QStringLiteral("vlr_preco"), kValor, f8(),
            Alinhamento::Direita);
    // The total column ends at largura, under the total() sums, which start at largura - 30.
    d.campo(QRectF(largura - 30, 0.2, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(),
            Alinhamento::Direita);
}

Grupo grupoProduto(double largura)
{
    Grupo g;
    g.campo = QStringLiteral("cod_prod");
    g.rodape = Banda(4.8);
    Banda& b = g.rodape;
    b.campo(QRectF(4, 0.3, 12, 4.2), QStringLiteral("cod_prod"), {}, f8());
    b.campo(QRectF(17, 0.3, 92, 4.2), QStringLiteral("descricao"), {}, f8());
    b.campo(QRectF(110, 0.3, 25, 4.2), QStringLiteral("vlr_preco"), kValor, f8(),
            Alinhamento::Direita);
    // In this footer the unit price sits at 110 and the summed quantity at 137. That is the
    // reverse of detalheItem's columns.
    b.soma(QRectF(137, 0.3, 28, 4.2), QStringLiteral("vlr_qtde"), kQtde, f8(),
           Alinhamento::Direita);
    b.soma(QRectF(largura - 30, 0.3, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(),
           Alinhamento::Direita);
    return g;
}

Grupo grupoTotal(const QString& campo, const QString& rotulo, const QString& campoNome,
                 const QString& rotuloTotal, double largura, bool mostraCodigo)
{
    Grupo g;
    g.campo = campo;
    g.cabecalho = Banda(6);
    g.cabecalho.texto(QRectF(1, 1, 24, 4.2), rotulo, f8(true));
    // With mostraCodigo the code takes 25 to 39 and the name starts at 39. Without it the name
    // starts at 25.
    double x = 25;
    if (mostraCodigo) {
        g.cabecalho.campo(QRectF(x, 1, 14, 4.2), campo, {}, f8(true));
        x += 14;
    }
    g.cabecalho.campo(QRectF(x, 1, 100, 4.2), campoNome, {}, f8(true));
    g.rodape = Banda(6);
    total(g.rodape, 1, rotuloTotal, largura);
    return g;
}

} // namespace LayoutsRelatorios2::comum
