#pragma once

#include "TDMXAL.h"

#include <QList>
#include <QString>

// The statements of the quote, condominium and terminal reports, put together from the
// choices on screen: select + state + range + group + closing + ordering. Every value (dates,
// ranges, group codes) is a placeholder; the caller binds them.
namespace MontagemDocumentos
{
enum class Janela { Orcamento, Condominio, Terminais };

struct Escolha {
    Janela janela = Janela::Orcamento;
    int listar = 0;          // index of "Listar"
    int filtrar = 0;         // index of "Filtrar": 0 all, 1 open, 2 settled, 3 cancelled
    int ordem = 0;           // index of "RGOrdem" (quotes: grouping; terminals: order)
    bool inicioZero = false; // the second range's start box holds exactly "0"
    QList<int> grupos;       // condominium: chosen customer groups (empty: "Todos")
};

// The main statement of the window.
QString principal(const Escolha& e);
// The terminals' synthetic statement (into cdsRelSint); empty for the other windows.
QString sintetico(const Escolha& e);
// The group codes as the placeholders of principal() bind them (":pGrupo0", ...).
Parametros parametrosGrupos(const QList<int>& grupos);
// Every choice a window offers (for the T-SQL parse check and tests).
QList<Escolha> todasEscolhas();
} // namespace MontagemDocumentos
