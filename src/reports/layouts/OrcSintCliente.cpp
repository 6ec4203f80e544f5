/*
 * Builds the customer summary of quotes, one line per quote under each customer. It starts from
 * base(c) and takes the customer group that grupoTotal makes from cod_cli and its captions. Column
 * captions are added to that group's header, and an inner group on num_comanda prints each quote's
 * line in its footer. This function does not fill the detail band.
 */
#include "Comum.h"

// Quotes by customer, synthetic: per customer, one line per quote.
Relatorio::Layout LayoutsRelatorios2::orcSintCliente(const Cabecalho& c)
{
    using namespace comum;
    using Relatorio::Alinhamento;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    Relatorio::Grupo cliente =
        grupoTotal(QStringLiteral("cod_cli"), QStringLiteral("Cliente:"), QStringLiteral("cli"),
                   QStringLiteral("Total do Cliente:"), w);
    Relatorio::Banda& h = cliente.cabecalho;
    // Height 11 holds the captions at y 6, which are 4.2 tall and so end at 10.2, and the rule at
    // 10.6.
    h.altura = 11;
    h.texto(QRectF(4, 6, 22, 4.2), QStringLiteral("Data"), f8(true));
    h.texto(QRectF(28, 6, 22, 4.2), QStringLiteral("Comanda"), f8(true), Alinhamento::Direita);
    h.texto(QRectF(54, 6, 20, 4.2), QStringLiteral("Hora"), f8(true));
    // The Total caption takes the last 30 mm, right-aligned, so it sits over the soma cell at w -
    // 30 in the quote line.
    h.texto(QRectF(w - 30, 6, 30, 4.2), QStringLiteral("Total"), f8(true), Alinhamento::Direita);
    h.linha(10.6, 4, w);

    Relatorio::Grupo comanda;
    comanda.campo = QStringLiteral("num_comanda");
    Relatorio::Banda& b = comanda.rodape;
    b.altura = 4.8;
    b.campo(QRectF(4, 0.3, 22, 4.2), QStringLiteral("data"), QStringLiteral("dd/MM/yyyy"), f8());
    b.campo(QRectF(28, 0.3, 22, 4.2), QStringLiteral("num_comanda"), {}, f8(),
            Alinhamento::Direita);
    b.campo(QRectF(54, 0.3, 20, 4.2), QStringLiteral("hora"), QStringLiteral("HH:mm:ss"), f8());
    b.texto(QRectF(100, 0.3, 10, 4.2), QStringLiteral("Baixa:"), f8(true));
    b.campo(QRectF(110, 0.3, 10, 4.2), QStringLiteral("baixado"), {}, f8());
    b.texto(QRectF(122, 0.3, 9, 4.2), QStringLiteral("Canc:"), f8(true));
    b.campo(QRectF(131, 0.3, 10, 4.2), QStringLiteral("cancelado"), {}, f8());
    b.soma(QRectF(w - 30, 0.3, 30, 4.2), QStringLiteral("vlr_total"), kValor, f8(),
           Alinhamento::Direita);
    // The order of this list sets the nesting: customer outside, quote inside.
    l.grupos = {cliente, comanda};
    return l;
}
