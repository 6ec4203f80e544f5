/*
 * Builds the per-terminal comanda summary: date and terminal groups, then an inner group keyed on
 * documento. The footer of that inner group prints one line per document with its comanda, time,
 * document, receipt, status flags and the summed total. The terminal header carries the column
 * captions, each set at the x of its footer field.
 */
#include "Comum.h"

// Comandas per day and terminal, one line each with its document, receipt and total.
Relatorio::Layout LayoutsRelatorios2::termSintetico(const Cabecalho& c)
{
    using namespace comum;
    using Relatorio::Alinhamento;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    Relatorio::Grupo terminal =
        grupoTotal(QStringLiteral("cod_term"), QStringLiteral("Terminal:"),
                   QStringLiteral("desc_term"), QStringLiteral("Total do Terminal:"), w);
    Relatorio::Banda& h = terminal.cabecalho;
    // Height 11 holds the captions at y 6, which end at 10.2, and the rule at 10.6.
    h.altura = 11;
    h.texto(QRectF(4, 6, 20, 4.2), QStringLiteral("Comanda"), f8(true), Alinhamento::Direita);
    h.texto(QRectF(28, 6, 18, 4.2), QStringLiteral("Hora"), f8(true));
    h.texto(QRectF(48, 6, 20, 4.2), QStringLiteral("Documento"), f8(true), Alinhamento::Direita);
    h.texto(QRectF(72, 6, 20, 4.2), QStringLiteral("Cupom"), f8(true), Alinhamento::Direita);
    // The Total caption is placed at w - 30 to line up with the soma cell in the document line.
    h.texto(QRectF(w - 30, 6, 30, 4.2), QStringLiteral("Total"), f8(true), Alinhamento::Direita);
    h.linha(10.6, 0, w);

    // One line per document: a reused card number must not merge two documents' totals.
    Relatorio::Grupo comanda;
    comanda.campo = QStringLiteral("documento");
    Relatorio::Banda& b = comanda.rodape;
    b.altura = 4.8;
    // The comanda number is shown but does not key the group, so two documents on the same card
    // number stay as separate lines.
    b.campo(QRectF(4, 0.3, 20, 4.2), QStringLiteral("num_comanda"), {}, f8(), Alinhamento::Direita);
    b.campo(QRectF(28, 0.3, 18, 4.2), QStringLiteral("hora"), QStringLiteral("HH:mm:ss"), f8());
    b.campo(QRectF(48, 0.3, 20, 4.2), QStringLiteral("documento"), {}, f8(), Alinhamento::Direita);
    b.campo(QRectF(72, 0.3, 20, 4.2), QStringLiteral("cupom"), {}, f8(), Alinhamento::Direita);
    b.texto(QRectF(100, 0.3, 10, 4.2), QStringLiteral("Baixa:"), f8(true));
    b.campo(QRectF(110, 0.3, 10, 4.2), QStringLiteral("baixado"), {}, f8());
    b.texto(QRectF(122, 0.3, 9, 4.2), QStringLiteral("Canc:"), f8(true));
    b.campo(QRectF(131, 0.3, 10, 4.2), QStringLiteral("cancelado"), {}, f8());
    b.soma(QRectF(w - 30, 0.3, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(),
           Alinhamento::Direita);
    // The order of this list sets the nesting: date, then terminal, then document.
    l.grupos = {grupoData(), terminal, comanda};
    return l;
}
