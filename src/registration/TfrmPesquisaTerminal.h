#pragma once

#include "ui/TFrmPesquisaSimples.h"

// The terminals by description, ordered by code; CodPesquisa is the chosen COD_TERM.
class TfrmPesquisaTerminal : public TFrmPesquisaSimples
{
    Q_OBJECT
public:
    explicit TfrmPesquisaTerminal(TDMXAL& dm, QWidget* parent = nullptr);

    // Shows the search modally: the chosen code, 0 when nothing was chosen.
    static int escolhe(TDMXAL& dm, QWidget* parent);
};
