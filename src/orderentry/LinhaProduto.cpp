/*
 * Builds the product row of the order entry window in one grid, with labels in row 0 over their
 * fields in row 1, and keeps the product last shown. mostra stores the product and sets the
 * quantity validator from its sale unit; propoeQuantidade and limpaParaProximo build on it.
 * recusaTeclaDaQuantidade filters typed keys by the same unit rule that the validator applies to
 * pasted text. Quantity and price are read back from the text with ValorDigitado and written with
 * Formatos.
 */
#include "LinhaProduto.h"

#include "Formatos.h"

#include "platform/Utilidades.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace
{
// Display-only field: besides being read-only it never takes focus, so keyboard navigation passes
// over it.
QLineEdit* somenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(u(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

LinhaProduto::LinhaProduto(QWidget* parent) : QWidget(parent)
{
    setObjectName(u("Panel9"));
    auto* lp = new QGridLayout(this);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* rotuloProduto = new QLabel(u("Códi&go/Cód. Barras"), this);
    edProduto = new QLineEdit(this);
    edProduto->setObjectName(u("edProduto"));
    edProduto->setToolTip(u("Código Produto"));
    rotuloProduto->setBuddy(edProduto);
    btPesquisaProduto = new QToolButton(this);
    btPesquisaProduto->setObjectName(u("btPesquisaProduto"));
    btPesquisaProduto->setText(u("..."));
    btPesquisaProduto->setFocusPolicy(Qt::NoFocus);
    DBEdit6 = somenteLeitura(this, "DBEdit6");
    DBEdit21 = somenteLeitura(this, "DBEdit21");
    DBEdit21->setFixedWidth(40);
    lblEstoq = new QLabel(u("Estoque Loja"), this);
    lblEstoq->setObjectName(u("lblEstoq"));
    edEstoq = somenteLeitura(this, "edEstoq");
    edQuant = new QLineEdit(u("0"), this);
    edQuant->setObjectName(u("edQuant"));
    edQuant->setAlignment(Qt::AlignRight);
    edQuant->setFixedWidth(100);
    // One validator, parented to edQuant, is created here; mostra only swaps its expression per
    // product, and it is attached to the field only while a product is shown.
    m_validadorQuantidade = new QRegularExpressionValidator(edQuant);
    lblPreco = new QLabel(u("Preço"), this);
    edPreco = new QLineEdit(u("0"), this);
    edPreco->setObjectName(u("edPreco"));
    edPreco->setAlignment(Qt::AlignRight);
    edPreco->setFixedWidth(100);
    // The code label spans two columns so it sits over both the code field and the search button.
    lp->addWidget(rotuloProduto, 0, 0, 1, 2);
    lp->addWidget(new QLabel(u("Descrição"), this), 0, 2);
    lp->addWidget(new QLabel(u("Un."), this), 0, 3);
    lp->addWidget(lblEstoq, 0, 4);
    lp->addWidget(new QLabel(u("Quantidade"), this), 0, 5);
    lp->addWidget(lblPreco, 0, 6);
    lp->addWidget(edProduto, 1, 0);
    lp->addWidget(btPesquisaProduto, 1, 1);
    lp->addWidget(DBEdit6, 1, 2);
    lp->addWidget(DBEdit21, 1, 3);
    lp->addWidget(edEstoq, 1, 4);
    lp->addWidget(edQuant, 1, 5);
    lp->addWidget(edPreco, 1, 6);
    // Only the description column takes the extra width.
    lp->setColumnStretch(2, 1);
    // Stock and price start hidden; the window shows them later when the settings ask for them.
    mostraEstoqueEPreco(false, false);
}

void LinhaProduto::mostra(std::optional<ProdutoSelecionado> produto)
{
    m_produto = std::move(produto);
    DBEdit6->setText(m_produto ? m_produto->DESCRICAO : QString());
    DBEdit21->setText(m_produto ? m_produto->FLG_UNIDADE_VENDA : QString());
    edEstoq->setText(m_produto ? Formatos::quantidade(m_produto->Estoque) : QString());
    // Pasted text obeys the rule of typed keys: a unit product takes digits only.
    static const QRegularExpression porUnidade(u("[0-9]*"));
    // Weighed products: digits and dots, at most one comma, then digits; "1.250,5" passes, "1,2,3"
    // does not.
    static const QRegularExpression porPeso(u("[0-9.]*,?[0-9]*"));
    if (!m_produto) {
        edQuant->setValidator(nullptr);
        return;
    }
    m_validadorQuantidade->setRegularExpression(m_produto->porUnidade() ? porUnidade : porPeso);
    edQuant->setValidator(m_validadorQuantidade);
    // A quantity left from the previous product that breaks the new rule is cleared, e.g. "0,5"
    // when a unit product is shown.
    if (!edQuant->hasAcceptableInput())
        edQuant->clear();
}

void LinhaProduto::mostraEstoqueEPreco(bool estoque, bool preco)
{
    edEstoq->setVisible(estoque);
    lblEstoq->setVisible(estoque);
    edPreco->setVisible(preco);
    lblPreco->setVisible(preco);
}

void LinhaProduto::propoeQuantidade(bool automatica)
{
    // A quantity already typed above zero is kept as it is.
    if (quantidade() > 0)
        return;
    if (automatica && m_produto && m_produto->porUnidade()) {
        edQuant->setText(u("1"));
        edQuant->selectAll();
    } else {
        // A "0" left by limpaParaProximo counts as no quantity, so it is cleared here too.
        edQuant->clear();
    }
}

void LinhaProduto::limpaParaProximo()
{
    edProduto->clear();
    mostra(std::nullopt);
    edQuant->setText(u("0"));
    edPreco->setText(u("0"));
}

double LinhaProduto::quantidade() const
{
    return ValorDigitado(edQuant->text());
}

double LinhaProduto::preco() const
{
    return ValorDigitado(edPreco->text());
}

void LinhaProduto::mostraQuantidade(double valor)
{
    edQuant->setText(Formatos::quantidade(valor));
}

void LinhaProduto::mostraPreco(double valor)
{
    edPreco->setText(Formatos::dinheiro(valor));
}

bool LinhaProduto::recusaTeclaDaQuantidade(const QKeyEvent* e) const
{
    const QString t = e->text();
    // Keys without printable text (arrows, Backspace, Enter) pass, as does every key while no
    // product is shown.
    if (!m_produto || t.isEmpty() || !t[0].isPrint())
        return false;
    const QChar c = t[0];
    // From the keyboard the comma is the only separator accepted, and only for products not sold
    // by unit; the dot the validator allows in pasted text is refused here.
    const bool separador = c == QLatin1Char(',') && !m_produto->porUnidade();
    return !(c.isDigit() || separador);
}
