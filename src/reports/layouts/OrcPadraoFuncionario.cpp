#include "Comum.h"

// Quotes by employee, analytic: per day and attendant, each quote with its items.
Relatorio::Layout LayoutsRelatorios2::orcPadraoFuncionario(const Cabecalho& c)
{
    using namespace comum;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    l.grupos = {grupoData(),
                grupoTotal(QStringLiteral("cod_vend"), QString::fromUtf8("Funcionário:"),
                           QStringLiteral("func"), QString::fromUtf8("Total do Funcionário:"), w),
                grupoComandaAnalitico()};
    detalheItem(l.detalhe, w);
    return l;
}
