/*
 * Takes the customer group from grupoTotal and raises its header from 6 to 11 mm. The extra space
 * holds a second row of captions above grupoProduto's footer columns.
 */
#include "Comum.h"

// Quotes by customer, analytic: per customer, one line per product with its sums.
Relatorio::Layout LayoutsRelatorios2::orcAnalCliente(const Cabecalho& c)
{
    using namespace comum;
    using Relatorio::Alinhamento;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    Relatorio::Grupo cliente =
        grupoTotal(QStringLiteral("cod_cli"), QStringLiteral("Cliente:"), QStringLiteral("cli"),
                   QStringLiteral("Total do Cliente:"), w);
    Relatorio::Banda& h = cliente.cabecalho;
    h.altura = 11;
    h.texto(QRectF(4, 6, 40, 4.2), QStringLiteral("Produto"), f8(true));
    // The captions match grupoProduto's columns: unit price at 110, summed quantity at 137 and
    // total at w - 30.
    h.texto(QRectF(110, 6, 25, 4.2), QString::fromUtf8("Preço Unit."), f8(true),
            Alinhamento::Direita);
    h.texto(QRectF(137, 6, 28, 4.2), QStringLiteral("Quantidade"), f8(true), Alinhamento::Direita);
    h.texto(QRectF(w - 30, 6, 30, 4.2), QStringLiteral("Total"), f8(true), Alinhamento::Direita);
    h.linha(10.6, 4, w);
    l.grupos = {cliente, grupoProduto(w)};
    return l;
}
