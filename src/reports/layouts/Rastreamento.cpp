/*
 * Builds the comanda tracking layout in landscape. It takes the standard frame from layoutPadrao,
 * gives it the landscape page, and widens or shifts the frame's header and footer elements from
 * the portrait usable width to the landscape one. Two nested groups place documents under each
 * comanda number. The document group's header prints the document's fields and, below a rule, the
 * captions of the item columns. The detail band prints one item per row under those captions. The
 * zeros helper pads codes in the calculated cells.
 */
#include "LayoutsRelatorios2.h"

namespace
{
// Left-pads the integer to casas digits, so 42 with casas 5 gives "00042"; a longer number is not
// cut. A null value gives empty text rather than a run of zeros.
QString zeros(const QVariant& v, int casas)
{
    if (v.isNull())
        return QString();
    return QStringLiteral("%1").arg(v.toLongLong(), casas, 10, QLatin1Char('0'));
}
} // namespace

// Landscape: per comanda number, each document with its state and its items.
Relatorio::Layout LayoutsRelatorios2::rastreamento(const Relatorio::OpcoesPadrao& opcoes,
                                                   const QString& periodo)
{
    using namespace Relatorio;
    // This layout is used only to measure the landscape usable width w; only its paper and
    // orientation are copied to the real layout.
    Layout medida;
    medida.papelMm(210.08, 297.128);
    medida.orientacao = QPageLayout::Landscape;
    const double w = medida.larguraUtil();
    // The frame's header is laid out for portrait: its right-hand parts move to the new edge.
    const double wRetrato = Layout().larguraUtil();
    OpcoesPadrao o = opcoes;
    o.titulo = QStringLiteral("Rastreamento de Comanda");
    // The period caption spans the portrait width. The header loop below widens centred elements
    // by the difference, so the caption ends up centred across the landscape page.
    o.legendas = {{periodo, 0, wRetrato, Alinhamento::Centro}};
    Layout l = layoutPadrao(o);
    l.papel = medida.papel;
    l.orientacao = medida.orientacao;
    // Lines and centred items keep their left edge and grow by w - wRetrato. Right-aligned items
    // move right by the same amount, so their distance from the right edge stays as it was.
    // Left-aligned items are not touched.
    for (Elemento& e : l.cabecalhoPagina.elementos) {
        if (e.tipo == TipoElemento::Linha || e.alinhamento == Alinhamento::Centro)
            e.mm.setWidth(e.mm.width() + (w - wRetrato));
        else if (e.alinhamento == Alinhamento::Direita)
            e.mm.translate(w - wRetrato, 0);
    }
    // In the footer, a line gets the full width w outright, and a centred item moves by half the
    // difference, which puts its centre on the new middle.
    for (Elemento& e : l.rodapePagina.elementos) {
        if (e.tipo == TipoElemento::Linha)
            e.mm.setWidth(w);
        else if (e.alinhamento == Alinhamento::Direita)
            e.mm.translate(w - wRetrato, 0);
        else if (e.alinhamento == Alinhamento::Centro)
            e.mm.translate((w - wRetrato) / 2, 0);
    }
    const Fonte f = fonte(8);
    const Fonte n = fonte(8, true);

    Grupo comanda;
    comanda.campo = QStringLiteral("NUM_COMANDA");
    comanda.cabecalho = Banda(7);
    comanda.cabecalho.texto(QRectF(0, 1, 18, 5), QStringLiteral("Comanda"), fonte(10, true));
    comanda.cabecalho.campo(QRectF(18, 1, 40, 5), QStringLiteral("NUM_COMANDA"), {},
                            fonte(10, true));

    Grupo documento;
    documento.campo = QStringLiteral("DOCUMENTO");
    documento.mantemJunto = true;
    Banda& h = documento.cabecalho;
    // Height 17 covers the value captions at 0.5, the values at 5, the rule at 10.5 and the item
    // captions at 11.8, which end at 15.8.
    h.altura = 17;
    struct Par {
        const char* legenda;
        double x;
        double largura;
    };
    // Each caption's x and width match the value cell below it. "Responsável Cancelamento" spans
    // 106 to 206, covering both the code cell (106, 14 wide) and the name cell (121, 85 wide).
    const Par legendas[] = {{"Documento", 2, 20},   {"Cupom", 24, 20},
                            {"Data", 46, 22},       {"Hora", 70, 14},
                            {"Hora Final", 86, 18}, {"Responsável Cancelamento", 106, 100},
                            {"Cancelada", 210, 20}, {"Baixada", 234, 20}};
    for (const Par& p : legendas)
        h.texto(QRectF(p.x, 0.5, p.largura, 4), QString::fromUtf8(p.legenda), n);
    h.calculado(
        QRectF(2, 5, 20, 4),
        [](const Contexto& c) { return zeros(c.valor(QStringLiteral("DOCUMENTO")), 5); }, f);
    h.campo(QRectF(24, 5, 20, 4), QStringLiteral("CUPOM"), {}, f);
    h.campo(QRectF(46, 5, 22, 4), QStringLiteral("DATA_NOTA"), QStringLiteral("dd/MM/yyyy"), f);
    h.campo(QRectF(70, 5, 14, 4), QStringLiteral("HORA_NOTA"), QStringLiteral("HH:mm"), f);
    h.campo(QRectF(86, 5, 18, 4), QStringLiteral("HORA_FINAL"), QStringLiteral("HH:mm"), f);
    h.campo(QRectF(106, 5, 14, 4), QStringLiteral("COD_FUN_CANC"), {}, f);
    h.campo(QRectF(121, 5, 85, 4), QStringLiteral("NOME_FUNC_CANC"), {}, f);
    h.campo(QRectF(210, 5, 20, 4), QStringLiteral("CMD_CANCELADA"), {}, f);
    h.campo(QRectF(234, 5, 20, 4), QStringLiteral("CMD_BAIXADA"), {}, f);
    h.linha(10.5, 0, w);
    const Par itens[] = {{"Data", 2, 20},         {"Hora", 23, 16},          {"Produto", 40, 80},
                         {"Qtde.", 121, 18},      {"Total", 141, 20},        {"Vendedor", 164, 50},
                         {"It.Baixado", 216, 20}, {"It.Cancelado", 237, 22}, {"Terminal", 260, 24}};
    // Alignment is chosen by caption text: only "Qtde." and "Total" are right-aligned, to sit over
    // the right-aligned cells at 121 and 141. Renaming either caption drops that alignment.
    for (const Par& p : itens)
        h.texto(QRectF(p.x, 11.8, p.largura, 4), QString::fromUtf8(p.legenda), n,
                QString::fromUtf8(p.legenda) == QStringLiteral("Qtde.") ||
                        QString::fromUtf8(p.legenda) == QStringLiteral("Total")
                    ? Alinhamento::Direita
                    : Alinhamento::Esquerda);
    l.grupos = {comanda, documento};

    Banda& d = l.detalhe;
    d.altura = 4.4;
    d.campo(QRectF(2, 0.2, 20, 4), QStringLiteral("ITEM_DATA"), QStringLiteral("dd/MM/yyyy"), f);
    d.campo(QRectF(23, 0.2, 16, 4), QStringLiteral("ITEM_HORA"), QStringLiteral("HH:mm:ss"), f);
    // The product code is padded to 5 digits in its own 10 mm cell, and the description starts
    // beside it at 51.
    d.calculado(
        QRectF(40, 0.2, 10, 4),
        [](const Contexto& c) { return zeros(c.valor(QStringLiteral("COD_PROD")), 5); }, f);
    d.campo(QRectF(51, 0.2, 69, 4), QStringLiteral("DESCRICAO_PRODUTO"), {}, f);
    d.campo(QRectF(121, 0.2, 18, 4), QStringLiteral("ITEM_QUANTIDADE"), QStringLiteral("0.000"), f,
            Alinhamento::Direita);
    d.campo(QRectF(141, 0.2, 20, 4), QStringLiteral("ITEM_TOTAL"), QStringLiteral("0.00"), f,
            Alinhamento::Direita);
    // The seller code is padded to 4 digits, with the seller name following at 173.
    d.calculado(
        QRectF(164, 0.2, 8, 4),
        [](const Contexto& c) { return zeros(c.valor(QStringLiteral("COD_VEND")), 4); }, f);
    d.campo(QRectF(173, 0.2, 41, 4), QStringLiteral("ITEM_NOME_VEND"), {}, f);
    d.campo(QRectF(216, 0.2, 20, 4), QStringLiteral("ITEM_BAIXADO"), {}, f);
    d.campo(QRectF(237, 0.2, 22, 4), QStringLiteral("ITEM_CANCELADO"), {}, f);
    d.campo(QRectF(260, 0.2, 24, 4), QStringLiteral("TERMINAL"), {}, f);
    return l;
}
