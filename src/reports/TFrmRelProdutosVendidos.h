#pragma once

#include "ServicosRelatorio.h"
#include "ui/InteracaoJanela.h"

#include <QDialog>

class GrupoOpcoes;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

// "Relatório de Produtos Vendidos": a 40-column conference of what was sold in a period, per
// product, department or subdepartment, printed on the receipt printer or a registered one.
class TFrmRelProdutosVendidos : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmRelProdutosVendidos(const ServicosRelatorio& servicos, QWidget* parent = nullptr);
    ~TFrmRelProdutosVendidos() override;

    QDateEdit* edDataIni = nullptr;
    QTimeEdit* cxTimeEdit1 = nullptr;
    QDateEdit* edDataFin = nullptr;
    QTimeEdit* cxTimeEdit2 = nullptr;
    QLineEdit* EdInicial = nullptr;
    QLineEdit* EdFinal = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    GrupoOpcoes* Listar = nullptr;
    QComboBox* cbImpressora = nullptr;
    QPushButton* btImprimir = nullptr;

    void btImprimirClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void FormCreate();
    Interacao& interacao();

    ServicosRelatorio m_servicos;
    InteracaoJanela m_interacaoJanela;
};
