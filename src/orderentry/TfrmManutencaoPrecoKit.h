#pragma once

#include "Kits.h"
#include "ui/TFrmPadrao.h"

class QTableWidget;

// "Manutenção de Preço do Kit": the permanent kits' lines whose price is no longer the
// current price, and their update.
class TfrmManutencaoPrecoKit : public TFrmPadrao
{
    Q_OBJECT
public:
    TfrmManutencaoPrecoKit(TDMXAL& dm, const Clock& relogio, int codLoja,
                           QWidget* parent = nullptr);

    QTableWidget* grade = nullptr;
    bool listaAberta() const { return m_aberta; }

protected:
    void FormShow() override;
    void TBVisulizarClick() override;
    void TBSalvarClick() override;
    void DsPadraoStateChange() override;

private:
    void fechaLista();

    Kits m_kits;
    QList<DiferencaPreco> m_linhas;
    bool m_aberta = false;
};
