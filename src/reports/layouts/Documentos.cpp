/*
 * Maps the window's layout choice to its builder, passing the same header to each one.
 */
#include "LayoutsRelatorios2.h"

Relatorio::Layout LayoutsRelatorios2::documentos(RelatoriosDocumentos::Layout qual,
                                                 const Cabecalho& c)
{
    using L = RelatoriosDocumentos::Layout;
    switch (qual) {
    case L::AnaliticoCmd:
        return orcAnaliticoCmd(c);
    case L::SinteticoCmd:
        return orcSinteticoCmd(c);
    case L::PadraoFuncionario:
        return orcPadraoFuncionario(c);
    case L::SinteticoFuncionario:
        return orcSinteticoFuncionario(c);
    case L::AnalCliente:
        return orcAnalCliente(c);
    case L::SintCliente:
        return orcSintCliente(c);
    case L::CondAnalitico:
        return condAnalitico(c);
    case L::CondAnalGrupo:
        return condAnalGrupo(c);
    case L::CondSintGeral:
        return condSintGeral(c);
    case L::CondSintProd:
        return condSintProd(c);
    case L::TermAnalitico:
        return termAnalitico(c);
    case L::TermSintetico:
        // TermSintetico breaks out to the return after the switch. Any value outside the listed
        // cases lands there too, so a layout is always returned.
        break;
    }
    return termSintetico(c);
}
