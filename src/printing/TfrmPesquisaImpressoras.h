#pragma once

#include "ui/TFrmPesquisaSimples.h"

// The printers by description (a prefix search); CodPesquisa is the chosen COD_IMP.
class TfrmPesquisaImpressoras : public TFrmPesquisaSimples
{
    Q_OBJECT
public:
    explicit TfrmPesquisaImpressoras(TDMXAL& dm, QWidget* parent = nullptr);

    // Shows the search modally: the chosen code, 0 when nothing was chosen.
    static int escolhe(TDMXAL& dm, QWidget* parent);
};
