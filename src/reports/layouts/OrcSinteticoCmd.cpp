#include "Comum.h"

// Quotes by comanda, synthetic: per day, one line per quote.
Relatorio::Layout LayoutsRelatorios2::orcSinteticoCmd(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    l.grupos = {grupoData(), grupoComandaSintetico()};
    return l;
}
