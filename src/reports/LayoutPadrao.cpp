/*
 * Fills a Relatorio::Layout with the shared page header and footer taken from the options, placing
 * every element in millimetres across the usable width of the chosen paper.
 */
#include "LayoutPadrao.h"

namespace Relatorio
{

Layout layoutPadrao(const OpcoesPadrao& o)
{
    Layout l;
    l.nomeDocumento = o.titulo;
    l.papel = o.papel;
    l.orientacao = o.orientacao;
    // Every x position derives from w, so right-aligned items follow the paper: with w = 190,
    // "Pag." spans 150 to 178 mm and the page number 179 to 190 mm.
    const double w = l.larguraUtil();
    Banda& c = l.cabecalhoPagina;
    c.texto(QRectF(0, 0, w, 4.5), o.empresa, fonte(o.pontosEmpresa), Alinhamento::Centro);
    c.texto(QRectF(0, 4.6, w, 5.5), o.titulo, fonte(10, true), Alinhamento::Centro);
    c.linha(10.6, 0, w);
    c.texto(QRectF(w - 40, 11.2, 28, 4), QStringLiteral("Pag."), fonte(8), Alinhamento::Direita);
    c.pagina(QRectF(w - 11, 11.2, 11, 4), QString(), fonte(8), Alinhamento::Direita);
    if (o.comLegendas) {
        c.linha(15.6, 0, w);
        // Captions stay on the paper: a narrow paper cuts the ones that would pass its edge.
        for (const Legenda& lg : o.legendas)
            if (lg.x < w)
                c.texto(QRectF(lg.x, 16.2, std::min(lg.largura, w - lg.x), 4.2), lg.texto,
                        o.fonteLegendas, lg.alinhamento);
        c.linha(20.8, 0, w);
        // The caption row makes the header 21.6 mm tall instead of 15.8 mm.
        c.altura = 21.6;
    } else {
        c.altura = 15.8;
    }

    Banda& r = l.rodapePagina;
    r.altura = 7;
    r.linha(1, 0, w);
    // The print time is whatever o.impressao holds; an unset QDateTime gives an empty text.
    r.texto(QRectF(0, 2, 40, 4), o.impressao.toString(QStringLiteral("dd/MM/yy HH:mm")), fonte(7));
    r.texto(QRectF(w / 2 - 40, 2, 80, 4), o.enderecoWeb, fonte(7), Alinhamento::Centro);
    r.texto(QRectF(w - 30, 2, 30, 4), QStringLiteral("Orlix"), fonte(8, true),
            Alinhamento::Direita);
    return l;
}

} // namespace Relatorio
