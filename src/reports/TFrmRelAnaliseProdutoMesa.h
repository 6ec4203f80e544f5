#pragma once

#include "TFrmRelPadraoNovo.h"

class GradeFormatada;
class QFrame;
class QPushButton;

// "Análise de Produto": for one product, per day, its occurrences, quantity and customers at
// the tables that ordered it; the product comes by code or from a search panel.
class TFrmRelAnaliseProdutoMesa : public TFrmRelPadraoNovo
{
    Q_OBJECT
public:
    explicit TFrmRelAnaliseProdutoMesa(const ServicosRelatorio& servicos,
                                       QWidget* parent = nullptr);

    QLineEdit* edProd = nullptr;
    QToolButton* btProd = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QFrame* pnPesquisaCliente = nullptr;
    QLineEdit* EditPesquisa = nullptr;
    QTableView* DBGridProduto = nullptr;
    QPushButton* btSairPesquisaCliente = nullptr;
    ConjuntoDados* cdsPesquisa = nullptr;
    GradeFormatada* grade() const { return m_grade; }
    Relatorio::Layout layoutImpressao() const;

protected:
    void TBExecutarClick() override;
    void ToolButton2Click() override;
    void FormKeyPress(QChar& Key) override;
    void edProdKeyDown();
    void edProdButtonClick();
    void EditPesquisaKeyDown();
    void DBGridProdutoDblClick();
    void btSairPesquisaClienteClick();

private:
    GradeFormatada* m_grade = nullptr;
    GradeFormatada* m_gradeProdutos = nullptr;
};
