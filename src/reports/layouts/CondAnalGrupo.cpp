#include "Comum.h"

// Condominium charges by group: per day and flat, one line per product.
Relatorio::Layout LayoutsRelatorios2::condAnalGrupo(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    l.grupos = {grupoData(),
                grupoTotal(QStringLiteral("cod_tipo_cli"), QStringLiteral("Apartamento:"),
                           QStringLiteral("cod_tipo_desc"), QStringLiteral("Total Apartamento:"), w,
                           false),
                grupoProduto(w)};
    return l;
}
