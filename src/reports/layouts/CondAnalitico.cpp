#include "Comum.h"

// Condominium charges, analytic: per day and flat, each charge with its items.
Relatorio::Layout LayoutsRelatorios2::condAnalitico(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    l.grupos = {grupoData(),
                grupoTotal(QStringLiteral("cod_tipo_cli"), QStringLiteral("Apartamento:"),
                           QStringLiteral("cod_tipo_desc"), QStringLiteral("Total do Apartamento:"),
                           w, false),
                grupoComandaAnalitico()};
    detalheItem(l.detalhe, w);
    return l;
}
