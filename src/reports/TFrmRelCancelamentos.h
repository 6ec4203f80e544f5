#pragma once

#include "TFrmRelPadrao.h"

// "Relatório de Cancelamentos ": comandas cancelled as a whole, or single items cancelled from
// comandas that stay open, in a period and a range of comanda numbers.
class TFrmRelCancelamentos : public TFrmRelPadrao
{
    Q_OBJECT
public:
    explicit TFrmRelCancelamentos(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    QGroupBox* grpPeriodo = nullptr;
    QLineEdit* Inicial = nullptr;
    QLineEdit* Final = nullptr;
    QGroupBox* grpComanda = nullptr;
    QLineEdit* edCmdIni = nullptr;
    QLineEdit* edCmdFim = nullptr;
    // The report by item (the frame's ppRelPadrao is the one by comanda).
    Relatorio::Layout ppReport1;

protected:
    void FormCreate() override;
    void FormShow() override;
    void ToolButton2Click() override;
    void FormKeyPress(QChar& Key) override;
};
