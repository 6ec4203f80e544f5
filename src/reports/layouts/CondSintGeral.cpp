/*
 * Nests three groups: flat outermost, customer inside it and product innermost, each closing with
 * its own labelled total.
 */
#include "Comum.h"

// Condominium charges per flat and customer, one line per product.
Relatorio::Layout LayoutsRelatorios2::condSintGeral(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    // The flat header hides its code, so the name starts at 25. The customer header shows code
    // then name.
    l.grupos = {grupoTotal(QStringLiteral("cod_tipo_cli"), QStringLiteral("Apartamento:"),
                           QStringLiteral("cod_tipo_desc"), QStringLiteral("Total do Apartamento:"),
                           w, false),
                grupoTotal(QStringLiteral("cod_cli"), QStringLiteral("Cliente:"),
                           QStringLiteral("cli"), QStringLiteral("Total do Cliente:"), w),
                grupoProduto(w)};
    return l;
}
