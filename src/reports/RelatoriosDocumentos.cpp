/*
 * Turns the quote, condominium and terminal windows' choices into a print layout, titles and list
 * items, and converts the boxes into statement parameters. It also opens the statements and serves
 * the search panel and the customer-group list. executa converts every box before closing any set,
 * adds the group parameters for the principal statement only, then may call executaSintetico,
 * which acts only for the terminals window. Group codes travel as list text built by entradaGrupo
 * and read back by codigosGrupos.
 */
#include "RelatoriosDocumentos.h"

#include "FalhaCampo.h"
#include "data/Catalogo.h"
#include "ui/ConjuntoDados.h"
#include "ui/Esquema.h"

namespace
{
QString u8(const char* t)
{
    return QString::fromUtf8(t);
}
} // namespace

namespace RelatoriosDocumentos
{

Layout layout(const MontagemDocumentos::Escolha& e)
{
    // listar 1 means synthetic for quotes and terminals; the condominium reads listar with values
    // of its own.
    const bool sintetico = e.listar == 1;
    switch (e.janela) {
    case Janela::Orcamento:
        // ordem 1 is by employee, 2 by customer, any other value by comanda; e.g. quotes with
        // ordem 2 and listar 0 give AnalCliente.
        if (e.ordem == 1)
            return sintetico ? Layout::SinteticoFuncionario : Layout::PadraoFuncionario;
        if (e.ordem == 2)
            return sintetico ? Layout::SintCliente : Layout::AnalCliente;
        return sintetico ? Layout::SinteticoCmd : Layout::AnaliticoCmd;
    case Janela::Condominio:
        // Condominium: 1 by group, 2 general synthetic, 3 product synthetic, any other value
        // analytic.
        switch (e.listar) {
        case 1:
            return Layout::CondAnalGrupo;
        case 2:
            return Layout::CondSintGeral;
        case 3:
            return Layout::CondSintProd;
        default:
            return Layout::CondAnalitico;
        }
    case Janela::Terminais:
        break;
    }
    // Terminals leave the switch and land here, as would a value outside the enum.
    return sintetico ? Layout::TermSintetico : Layout::TermAnalitico;
}

QString nomeLayout(Layout l)
{
    // Several layouts share one printed name; CondSintGeral prints as "Sintético (Clientes)".
    switch (l) {
    case Layout::AnaliticoCmd:
    case Layout::PadraoFuncionario:
    case Layout::CondAnalitico:
    case Layout::TermAnalitico:
        return u8("Analítico");
    case Layout::SinteticoCmd:
    case Layout::SinteticoFuncionario:
    case Layout::TermSintetico:
        return u8("Sintético");
    case Layout::AnalCliente:
        return u8("Analítico (Clientes)");
    case Layout::SintCliente:
    case Layout::CondSintGeral:
        return u8("Sintético (Clientes)");
    case Layout::CondAnalGrupo:
        return u8("Analítico por Grupo");
    case Layout::CondSintProd:
        return u8("Sintético (Produtos)");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString titulo(Janela j)
{
    switch (j) {
    case Janela::Orcamento:
        return u8("Relatório de Orçamentos");
    case Janela::Condominio:
        return u8("Relatório de Lançamentos");
    case Janela::Terminais:
        break;
    }
    // Terminals, and any value outside the enum, get the terminal title.
    return u8("Relatório de Terminais");
}

QStringList itensListar(Janela j)
{
    // Item positions match the listar values read by layout: 0 analytic, 1 by group, 2 customers,
    // 3 products.
    if (j == Janela::Condominio)
        return {u8("Analítico"), u8("Analít. por Grupo"), u8("Sintético (Clientes)"),
                u8("Sintético (Produtos)")};
    return {u8("Analítico"), u8("Sintético")};
}

QStringList itensOrdem(Janela j)
{
    switch (j) {
    case Janela::Orcamento:
        return {u8("Por Comanda"), u8("Por Funcionário"), u8("Por Cliente")};
    case Janela::Terminais:
        return {u8("Hora"), u8("Comanda")};
    case Janela::Condominio:
        break;
    }
    // The condominium offers no order choice, so its list is empty.
    return {};
}

namespace
{
// Each box goes through inteiroOuErro, so the first box that fails stops the conversion; the
// employee range is read before the second range.
Parametros parametrosDe(const Entrada& entrada)
{
    const auto& e = entrada.escolha;
    Parametros p;
    if (e.janela != Janela::Condominio) {
        p.insert(u8("pCod_func_Ini"), LeituraCampos::inteiroOuErro(entrada.funcIni));
        p.insert(u8("pCod_func_Fin"), LeituraCampos::inteiroOuErro(entrada.funcFin));
    }
    const int segIni = LeituraCampos::inteiroOuErro(entrada.segundaIni);
    const int segFin = LeituraCampos::inteiroOuErro(entrada.segundaFin);
    // The second range holds terminals for the terminals window and customers otherwise, bound
    // under different names.
    if (e.janela == Janela::Terminais) {
        p.insert(u8("pterm_ini"), segIni);
        p.insert(u8("pterm_fin"), segFin);
    } else {
        p.insert(u8("pCod_cli_Ini"), segIni);
        p.insert(u8("pCod_cli_Fin"), segFin);
    }
    // Dates are bound as midnight timestamps.
    p.insert(u8("pDataIni"), QDateTime(entrada.dataIni, QTime(0, 0)));
    p.insert(u8("pDataFin"), QDateTime(entrada.dataFin, QTime(0, 0)));
    return p;
}

MontagemDocumentos::Escolha escolhaDe(const Entrada& entrada)
{
    MontagemDocumentos::Escolha escolha = entrada.escolha;
    // True only when the start box is exactly "0"; "00" or " 0" leave it false.
    escolha.inicioZero = entrada.segundaIni == QLatin1String("0");
    return escolha;
}
} // namespace

void executa(const Entrada& entrada, ConjuntoDados& principal, ConjuntoDados* sintetico)
{
    // Converting before closing means a box error leaves the rows already shown.
    const Parametros p = parametrosDe(entrada);
    const MontagemDocumentos::Escolha escolha = escolhaDe(entrada);
    Parametros comGrupos = p;
    // Group parameters go only to the principal statement; executaSintetico binds the plain set.
    comGrupos.insert(MontagemDocumentos::parametrosGrupos(escolha.grupos));
    principal.fecha();
    principal.abre(MontagemDocumentos::principal(escolha), comGrupos);
    if (sintetico)
        executaSintetico(entrada, *sintetico);
}

void executaSintetico(const Entrada& entrada, ConjuntoDados& sintetico)
{
    if (entrada.escolha.janela != Janela::Terminais)
        return;
    sintetico.fecha();
    // Parameters and choice are derived again from the entry, not taken from executa.
    sintetico.abre(MontagemDocumentos::sintetico(escolhaDe(entrada)), parametrosDe(entrada));
}

int pesquisa(ConjuntoDados& cds, Pesquisa tipo, int codLoja, const QString& texto)
{
    // Any type other than the two named falls back to the terminal search.
    const char* nome = tipo == Pesquisa::Funcionario ? "relDocPesqFuncionario"
                       : tipo == Pesquisa::Cliente   ? "relDocPesqCliente"
                                                     : "relDocPesqTerminal";
    QString instrucao = u8(nome);
    Parametros p{{u8("loja"), codLoja}};
    if (texto.isEmpty())
        instrucao += u8("Todos");
    else
        p.insert(u8("texto"), escapaLike(texto.toUpper()) + QLatin1Char('%'));
    cds.fecha();
    cds.abre(Catalogo::texto(instrucao, cds.dm().motor()), p);
    return cds.quantidade();
}

QList<GrupoCliente> gruposClientes(TDMXAL& dm)
{
    QList<GrupoCliente> lista;
    QSqlQuery q = dm.executa(u8("relCondominioGrupos"));
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

QString entradaGrupo(const GrupoCliente& g)
{
    // E.g. code 7 with description "Centro" gives "7-     (Centro)".
    return QString::number(g.codigo) + u8("-     (") + g.descricao + u8(")");
}

QList<int> codigosGrupos(const QString& textoLista)
{
    QList<int> codigos;
    if (textoLista == QLatin1String("Todos"))
        return codigos;
    for (const QString& entrada : textoLista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The text before the first "-" is the code: "7-     (Centro)" yields 7, while an entry
        // with no leading integer is skipped.
        const auto codigo = LeituraCampos::inteiro(entrada.section(QLatin1Char('-'), 0, 0));
        if (codigo)
            codigos.append(*codigo);
    }
    return codigos;
}

} // namespace RelatoriosDocumentos
