#pragma once

#include "data/MontagemDocumentos.h"

#include <QDate>
#include <QList>
#include <QString>

class ConjuntoDados;
class TDMXAL;

// The quote, condominium and terminal reports: the statement of the choices on screen, its
// values from the boxes, the layout it prints with, the search panel and the customer groups.
namespace RelatoriosDocumentos
{
using MontagemDocumentos::Janela;

struct Entrada {
    MontagemDocumentos::Escolha escolha;
    QString funcIni, funcFin;       // employee range boxes (not used by the condominium)
    QString segundaIni, segundaFin; // customers or terminals
    QDate dataIni, dataFin;
};

// The twelve layouts.
enum class Layout {
    AnaliticoCmd,      // quotes, by comanda, analytic
    SinteticoCmd,      // quotes, by comanda, synthetic
    PadraoFuncionario, // quotes, by employee, analytic
    SinteticoFuncionario,
    AnalCliente, // quotes, by customer
    SintCliente,
    CondAnalitico,
    CondAnalGrupo,
    CondSintGeral,
    CondSintProd,
    TermAnalitico,
    TermSintetico,
};

Layout layout(const MontagemDocumentos::Escolha& e);
// The name printed after "Tipo:".
QString nomeLayout(Layout l);
QString titulo(Janela j);
// The items of "Listar" and "RGOrdem" of the window.
QStringList itensListar(Janela j);
QStringList itensOrdem(Janela j);

// "Visualizar": converts the boxes (the conversion error comes before anything is opened),
// opens the statement into principal and, for the terminals, the synthetic one into sintetico.
void executa(const Entrada& entrada, ConjuntoDados& principal, ConjuntoDados* sintetico);
// The second statement alone (the terminals' synthetic rows; nothing for the other windows).
void executaSintetico(const Entrada& entrada, ConjuntoDados& sintetico);

// The search panel.
enum class Pesquisa { Funcionario, Cliente, Terminal };
// Fills cds with COD_FUNC and NOME of the active rows of the store whose name starts with the
// text (typed text is a bound value), all of them when it is empty. Answers the row count.
int pesquisa(ConjuntoDados& cds, Pesquisa tipo, int codLoja, const QString& texto);

struct GrupoCliente {
    int codigo = 0;
    QString descricao;
};
QList<GrupoCliente> gruposClientes(TDMXAL& dm);
// A list entry: code + "-     (" + description + ")".
QString entradaGrupo(const GrupoCliente& g);
// The codes of the list's text ("Todos", or entries separated by ";"): the text before each
// entry's first "-". Entries that are no number are left out.
QList<int> codigosGrupos(const QString& textoLista);
} // namespace RelatoriosDocumentos
