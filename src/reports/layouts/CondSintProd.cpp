/*
 * The only group is the product group, whose footer prints each product's sums.
 */
#include "Comum.h"

// Condominium charges per product.
Relatorio::Layout LayoutsRelatorios2::condSintProd(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    l.grupos = {grupoProduto(l.larguraUtil())};
    return l;
}
