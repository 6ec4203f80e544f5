#pragma once

#include "ui/TFrmPesquisa.h"

// The printing lists by description; iCodigo is the chosen COD_LISTA. The lists belong to no
// store, so the whole table is searched.
class TfrmPesquisaClassificaLista : public TFrmPesquisa
{
    Q_OBJECT
public:
    TfrmPesquisaClassificaLista(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    static int escolhe(TDMXAL& dm, int codLoja, QWidget* parent);

protected:
    void DBGridDblClick() override;
};
