#pragma once

#include "TFrmPesquisa.h"

// "Consulta Kits": the store's open kits by number (the digits of the field); a double click
// takes the number into iCodigo and closes. iCodigo stays 0 when nothing was chosen.
class TFrmPesqKits : public TFrmPesquisa
{
    Q_OBJECT
public:
    TFrmPesqKits(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    // Lists the kits whose number starts with the digits (all of them without digits).
    void PesquisaKits(const QString& digitos);

protected:
    void FormShow() override;
    void FormKeyPress(QChar& Key) override;
    void DBGridDblClick() override;
};
