#pragma once

#include "TFrmRelPadrao.h"

class QAbstractItemModel;
class QLabel;
class QTableView;
class ModeloConjunto;

// The period report frame: a period preset to the current month, a result grid, a waiting
// panel shown at once while an action runs, and the export of the result to a workbook.
// A descendant replaces TBExecutarClick, TBExcelClick and ToolButton2Click, calling the base
// handler first (it shows "Aguarde..."); the panel is hidden when the action ends.
class TFrmRelPadraoNovo : public TFrmRelPadrao
{
    Q_OBJECT
public:
    explicit TFrmRelPadraoNovo(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    // The set as a new workbook titled Titulo with the date and time (nothing when it is
    // closed or empty); raises "Erro ao gerar excel " + the cause. With a grid over the set,
    // the workbook holds what the grid shows: its captions and each cell as it formats it.
    void GerarExcel(ConjuntoDados& cds, const QString& Titulo);
    void GerarExcel(ConjuntoDados& cds, const QAbstractItemModel& grade, const QString& Titulo);

    QToolButton* TBExecutar = nullptr;
    QToolButton* TBExcel = nullptr;
    QGroupBox* grpPeriodo = nullptr;
    QLineEdit* edDataIni = nullptr;
    QLineEdit* edDataFin = nullptr;
    QTableView* cxGrid1 = nullptr;
    ModeloConjunto* cxGrid1Modelo = nullptr;
    QLabel* pnAguarde = nullptr;

protected:
    void FormCreate() override;
    void ToolButton2Click() override;
    virtual void TBExecutarClick();
    virtual void TBExcelClick();
    void mostraAguarde();
};
