#include "Comum.h"

// Quotes by comanda, analytic: per day, each quote with its items and total.
Relatorio::Layout LayoutsRelatorios2::orcAnaliticoCmd(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    l.grupos = {grupoData(), grupoComandaAnalitico()};
    detalheItem(l.detalhe, l.larguraUtil());
    return l;
}
