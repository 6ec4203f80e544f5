/*
 * Simple search over CMD_IMPRESSAO, filtered by DESCRICAO and keyed by COD_IMP. escolhe builds the
 * dialog on the stack, runs it modally and returns the code it left in CodPesquisa.
 */
#include "TfrmPesquisaImpressoras.h"

#include "platform/Utilidades.h"
#include "ui/ModeloConjunto.h"

#include <QLabel>

TfrmPesquisaImpressoras::TfrmPesquisaImpressoras(TDMXAL& dm, QWidget* parent)
    : TFrmPesquisaSimples(dm, u("CMD_IMPRESSAO"), u("DESCRICAO"), u("COD_IMP"), parent)
{
    setObjectName(u("frmPesquisaImpressoras"));
    setWindowTitle(u("Impressoras"));
    lbPesquisa->setText(u("Pesquisar por Descrição"));
    // The column headers are the raw field names.
    modelo()->defineColunas({{u("COD_IMP"), u("COD_IMP")},
                             {u("DESCRICAO"), u("DESCRICAO")},
                             {u("PORTA_IMPRESSAO"), u("PORTA_IMPRESSAO")}});
}

int TfrmPesquisaImpressoras::escolhe(TDMXAL& dm, QWidget* parent)
{
    TfrmPesquisaImpressoras pesquisa(dm, parent);
    pesquisa.exec();
    return pesquisa.CodPesquisa();
}
