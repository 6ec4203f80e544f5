#pragma once

#include "TFrmRelPadraoNovo.h"

class GradeFormatada;

// "Relatório de Kits": the store's open kits by number range and period, one line per kit or
// the kits' products, to the grid, the preview or a workbook.
class TFrmRelKit : public TFrmRelPadraoNovo
{
    Q_OBJECT
public:
    // pesquisaKit: the kit search window; the chosen number, or 0 when closed without one.
    TFrmRelKit(const ServicosRelatorio& servicos, std::function<int()> pesquisaKit,
               QWidget* parent = nullptr);

    enum class Botao { Visualizar, Executar, Excel };

    ConjuntoDados* cdsRelAnalitico = nullptr;
    QTableView* grdAnalitico = nullptr;
    Relatorio::Layout layoutImpressao(bool analitico) const;

protected:
    void ToolButton2Click() override;
    void TBExecutarClick() override;
    void TBExcelClick() override;
    void ToolButton3Click() override;

private:
    void executa(Botao botao);

    std::function<int()> m_pesquisaKit;
    GradeFormatada* m_gradeSintetica = nullptr;
    GradeFormatada* m_gradeAnalitica = nullptr;
};
