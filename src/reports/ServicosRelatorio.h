#pragma once

#include <QString>
#include <functional>

class Interacao;
class TDMImpressao;
class TDMXAL;
struct TConfigGeral;

// What a report window needs of the program: the database, the store, the shop's company
// name kept by the main window, the printer module and settings, and the employee search.
struct ServicosRelatorio {
    TDMXAL* dm = nullptr;
    int codLoja = 0;
    QString empresa;
    Interacao* interacao = nullptr; // null: the program's message boxes
    TDMImpressao* impressao = nullptr;
    const TConfigGeral* config = nullptr;
    // Opens the employee search window; the chosen code, or 0 when closed without a choice.
    std::function<int()> pesquisaFuncionario;
};
