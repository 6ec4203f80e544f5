#pragma once

#include "EntradaItem.h"

#include <QWidget>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QRegularExpressionValidator;
class QToolButton;

// The product row of the order entry window: code, description, unit, stock, quantity and
// price, and the product found for what was typed. The window drives its keys.
class LinhaProduto : public QWidget
{
    Q_OBJECT
public:
    explicit LinhaProduto(QWidget* parent = nullptr);

    const std::optional<ProdutoSelecionado>& produto() const { return m_produto; }
    // Shows the found product (or none) and sets the quantity rule of its sale unit.
    void mostra(std::optional<ProdutoSelecionado> produto);
    // Stock and price fields, shown in quote mode when the settings say so.
    void mostraEstoqueEPreco(bool estoque, bool preco);
    // Quantity 1 for a unit product when the settings propose it, unless one is typed.
    void propoeQuantidade(bool automatica);
    // Clears the product, its code, quantity and price for the next item.
    void limpaParaProximo();
    double quantidade() const;
    double preco() const;
    void mostraQuantidade(double valor);
    void mostraPreco(double valor);
    // True when a key typed in the quantity is refused: only digits for a unit product, digits
    // and the decimal comma for a weighed one.
    bool recusaTeclaDaQuantidade(const QKeyEvent* e) const;

    QLineEdit* edProduto = nullptr;
    QToolButton* btPesquisaProduto = nullptr;
    QLineEdit* edQuant = nullptr;
    QLineEdit* edPreco = nullptr;

private:
    std::optional<ProdutoSelecionado> m_produto;
    QLineEdit* DBEdit6 = nullptr;
    QLineEdit* DBEdit21 = nullptr;
    QLabel* lblEstoq = nullptr;
    QLineEdit* edEstoq = nullptr;
    QLabel* lblPreco = nullptr;
    QRegularExpressionValidator* m_validadorQuantidade = nullptr;
};
