#include "Comum.h"

// Quotes by employee, synthetic: per day and attendant, one line per quote.
Relatorio::Layout LayoutsRelatorios2::orcSinteticoFuncionario(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    l.grupos = {grupoData(),
                grupoTotal(QStringLiteral("cod_vend"), QString::fromUtf8("Funcionário:"),
                           QStringLiteral("func"), QString::fromUtf8("Total do Funcionário:"),
                           l.larguraUtil()),
                grupoComandaSintetico()};
    return l;
}
