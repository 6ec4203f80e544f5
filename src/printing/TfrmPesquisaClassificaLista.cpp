/*
 * Modal search over CMD_LISTA_IMPRESSAO by description. A double click stores the row's COD_LISTA
 * in iCodigo and closes, and escolhe runs the dialog and hands that code back.
 */
#include "TfrmPesquisaClassificaLista.h"

#include "platform/Utilidades.h"

TfrmPesquisaClassificaLista::TfrmPesquisaClassificaLista(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPesquisa(dm, codLoja, parent)
{
    setObjectName(u("frmPesquisaClassificaLista"));
    setWindowTitle(u("Pesquisa Lista"));
    definePesquisa(u("CMD_LISTA_IMPRESSAO"), u("DESCRICAO"));
    defineSemLoja();
    modelo()->defineColunas({{u("COD_LISTA"), u("Código")}, {u("DESCRICAO"), u("Descrição")}});
}

void TfrmPesquisaClassificaLista::DBGridDblClick()
{
    // A double click on an empty result does nothing and keeps the dialog open.
    if (CdsPesquisa->vazio())
        return;
    iCodigo = CdsPesquisa->valor(u("COD_LISTA")).toInt();
    close();
}

int TfrmPesquisaClassificaLista::escolhe(TDMXAL& dm, int codLoja, QWidget* parent)
{
    TfrmPesquisaClassificaLista pesquisa(dm, codLoja, parent);
    pesquisa.exec();
    return pesquisa.iCodigo;
}
