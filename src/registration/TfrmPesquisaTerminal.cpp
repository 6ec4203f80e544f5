/*
 * A modal picker for a terminal: a simple search over CMD_TERMINAIS matched by DESCRICAO, keyed
 * and ordered by COD_TERM, whose static escolhe returns the picked code.
 */
#include "TfrmPesquisaTerminal.h"

#include "platform/Utilidades.h"

#include <QLabel>

TfrmPesquisaTerminal::TfrmPesquisaTerminal(TDMXAL& dm, QWidget* parent)
    : TFrmPesquisaSimples(dm, u("CMD_TERMINAIS"), u("DESCRICAO"), u("COD_TERM"), parent)
{
    setObjectName(u("frmPesquisaTerminal"));
    setWindowTitle(u("Pesquisa Terminal"));
    lbPesquisa->setText(u("Pesquisar por Descrição"));
    defineOrdem(u("COD_TERM"));
    modelo()->defineColunas({{u("COD_TERM"), u("CÓDIGO")}, {u("DESCRICAO"), u("DESCRIÇÃO")}});
}

int TfrmPesquisaTerminal::escolhe(TDMXAL& dm, QWidget* parent)
{
    TfrmPesquisaTerminal pesquisa(dm, parent);
    pesquisa.exec();
    // Read only after exec has returned, so it holds the user's final choice.
    return pesquisa.CodPesquisa();
}
