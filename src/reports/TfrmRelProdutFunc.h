#pragma once

#include "TFrmRelPadraoNovo.h"

class QToolButton;

// "Relatório de Produtividade por Funcionário": per employee, the comanda items launched and
// cancelled in a period, with the cancelled share; in the grid, printed or as a workbook.
class TfrmRelProdutFunc : public TFrmRelPadraoNovo
{
    Q_OBJECT
public:
    explicit TfrmRelProdutFunc(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    void Executar(QToolButton* sender);

protected:
    void ToolButton2Click() override;
    void TBExecutarClick() override;
    void TBExcelClick() override;
    void ToolButton3Click() override;
    // Adds the cancelled share to every row.
    void CdsRelPadraoCalcFields();
};
