/*
 * A TFrmRelPadraoNovo window that analyses one product over a period. It hides the inherited range
 * boxes, order choice and Excel button, and adds a code box, a read-only description and a
 * floating search panel. A product is chosen by typing a code and pressing Enter, resolved by
 * RelatoriosMesa::entraProduto, or in the panel, where Enter fills cdsPesquisa and a double-click
 * copies the row back into the boxes. Executar opens the analysis into CdsRelPadrao, and
 * ToolButton2 previews the print layout only when that set has rows. Button, grid and Enter
 * handlers run through executaAcao.
 */
#include "TFrmRelAnaliseProdutoMesa.h"
#include "ui/CampoMaiusculo.h"

#include "FalhaCampo.h"
#include "GradeFormatada.h"
#include "JanelasRelatorios2.h"
#include "RelatoriosMesa.h"
#include "layouts/LayoutsRelatorios2.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrmRelAnaliseProdutoMesa::TFrmRelAnaliseProdutoMesa(const ServicosRelatorio& servicos,
                                                     QWidget* parent)
    : TFrmRelPadraoNovo(servicos, parent)
{
    setObjectName(QStringLiteral("FrmRelAnaliseProdutoMesa"));
    setWindowTitle(QString::fromUtf8("Análise de Produto"));
    GroupBox4->setTitle(QString::fromUtf8(" Código Produto: "));
    // The inherited range boxes stay hidden; the product box takes their place.
    for (QWidget* w : std::initializer_list<QWidget*>{EdInicial, EdFinal, lblInicial, lblFinal})
        w->setVisible(false);
    JanelasRelatorios2::escondeNaBarra(TBExcel);
    RGOrdem->setVisible(false);

    // The static_cast relies on GroupBox4 holding a QGridLayout; the new widgets go in rows 2 and
    // 3.
    auto* g = static_cast<QGridLayout*>(GroupBox4->layout());
    g->addWidget(new QLabel(QStringLiteral("Cod. Produto"), GroupBox4), 2, 0);
    g->addWidget(new QLabel(QString::fromUtf8("Descrição"), GroupBox4), 2, 1);
    auto* linha = new QHBoxLayout;
    edProd = new QLineEdit(GroupBox4);
    edProd->setObjectName(QStringLiteral("edProd"));
    edProd->setMaximumWidth(90);
    btProd = new QToolButton(GroupBox4);
    btProd->setObjectName(QStringLiteral("btProd"));
    btProd->setText(QStringLiteral("..."));
    btProd->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edProd);
    linha->addWidget(btProd);
    g->addLayout(linha, 3, 0);
    DBEdit1 = new QLineEdit(GroupBox4);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Only displays the description found, so it is read-only and skipped by focus.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit1->setMinimumWidth(260);
    g->addWidget(DBEdit1, 3, 1);
    connect(btProd, &QToolButton::clicked, this,
            [this] { executaAcao([this] { edProdButtonClick(); }); });

    // DATA shows as dd/MM/yyyy and QTDE with three decimals; the other columns have no format.
    m_grade = new GradeFormatada(
        CdsRelPadrao,
        {{QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"), true},
         {QStringLiteral("COD_PROD"), QString::fromUtf8("Cód. Produto"), {}, false},
         {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), {}, false},
         {QStringLiteral("OCORRENCIA_PROD"), QString::fromUtf8("Núm. Ocorrência"), {}, false},
         {QStringLiteral("QTDE"), QStringLiteral("Quantidade"), QStringLiteral("#,##0.000"), false},
         {QStringLiteral("TOTCLIENTE"), QString::fromUtf8("Núm. Cliente"), {}, false}},
        this);
    JanelasRelatorios2::ligaGrade(cxGrid1, m_grade);

    // The product search panel, floating over the window.
    pnPesquisaCliente = new QFrame(this);
    pnPesquisaCliente->setObjectName(QStringLiteral("pnPesquisaCliente"));
    pnPesquisaCliente->setFrameShape(QFrame::Panel);
    pnPesquisaCliente->setFrameShadow(QFrame::Raised);
    pnPesquisaCliente->setAutoFillBackground(true);
    auto* p = new QVBoxLayout(pnPesquisaCliente);
    auto* titulo = new QLabel(QStringLiteral("Consulta de Produtos"), pnPesquisaCliente);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    p->addWidget(titulo);
    p->addWidget(new QLabel(QStringLiteral("Digite o Nome do Cliente e Tecle [ ENTER ] "),
                            pnPesquisaCliente));
    EditPesquisa = new QLineEdit(pnPesquisaCliente);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    emMaiusculas(EditPesquisa);
    p->addWidget(EditPesquisa);
    // The search set belongs to the window and uses the report's data module.
    cdsPesquisa = new ConjuntoDados(dm(), this);
    cdsPesquisa->setObjectName(QStringLiteral("cdsPesquisa"));
    DBGridProduto = new QTableView(pnPesquisaCliente);
    DBGridProduto->setObjectName(QStringLiteral("DBGridProduto"));
    m_gradeProdutos = new GradeFormatada(
        cdsPesquisa,
        {{QStringLiteral("COD_PROD"), QString::fromUtf8("Código"), {}, false},
         {QStringLiteral("DESCRICAO"), QString::fromUtf8(" Descrição do Produto"), {}, false}},
        this);
    JanelasRelatorios2::ligaGrade(DBGridProduto, m_gradeProdutos);
    DBGridProduto->verticalHeader()->hide();
    p->addWidget(DBGridProduto, 1);
    btSairPesquisaCliente = new QPushButton(QStringLiteral("Sair"), pnPesquisaCliente);
    btSairPesquisaCliente->setObjectName(QStringLiteral("btSairPesquisaCliente"));
    p->addWidget(btSairPesquisaCliente, 0, Qt::AlignRight);
    // Starting size only; edProdButtonClick recomputes the height each time it opens the panel.
    pnPesquisaCliente->resize(460, 300);
    pnPesquisaCliente->hide();
    connect(btSairPesquisaCliente, &QPushButton::clicked, this,
            [this] { btSairPesquisaClienteClick(); });
    connect(DBGridProduto, &QTableView::doubleClicked, this,
            [this] { executaAcao([this] { DBGridProdutoDblClick(); }); });
}

void TFrmRelAnaliseProdutoMesa::FormKeyPress(QChar& Key)
{
    // Enter is consumed by clearing Key so the base class does not act on it as well; the focused
    // box picks the handler.
    if (Key == QLatin1Char('\r') && edProd->hasFocus()) {
        Key = QChar();
        executaAcao([this] { edProdKeyDown(); });
        return;
    }
    if (Key == QLatin1Char('\r') && EditPesquisa->hasFocus()) {
        Key = QChar();
        executaAcao([this] { EditPesquisaKeyDown(); });
        return;
    }
    // Other keys, and Enter elsewhere, go to the base class.
    TFrmRelPadraoNovo::FormKeyPress(Key);
}

void TFrmRelAnaliseProdutoMesa::edProdKeyDown()
{
    using A = RelatoriosMesa::EntradaProduto::Acao;
    const auto r = RelatoriosMesa::entraProduto(dm(), CODLOJA(), edProd->text());
    switch (r.acao) {
    case A::AbrePesquisa:
        // Opens the panel and keeps the box's text as typed.
        edProdButtonClick();
        return;
    case A::CodigoInvalido:
        interacao().mensagem(QString::fromUtf8("Código inválido."));
        break;
    case A::Encontrado:
        // Rewrites the box with the code as stored and shows its description.
        edProd->setText(QString::number(r.codigo));
        DBEdit1->setText(r.descricao);
        return;
    case A::NaoEncontrado:
        interacao().mensagem(QStringLiteral("Nenhum produto foi encontrado."));
        break;
    case A::Limpa:
        break;
    }
    // Invalid, not found and non-numeric input all clear the box and refocus it; DBEdit1 keeps its
    // previous description.
    edProd->clear();
    edProd->setFocus();
}

void TFrmRelAnaliseProdutoMesa::edProdButtonClick()
{
    const QPoint canto = edProd->mapTo(this, QPoint(0, 0));
    // The panel sits 55 pixels below the box, and its height ends 4 pixels above the window's
    // bottom: box at y 200 in a 500-pixel window gives min(300, 241) = 241.
    pnPesquisaCliente->move(canto.x(), canto.y() + 55);
    // Within the window, so that "Sair" stays in sight.
    pnPesquisaCliente->resize(460, qMin(300, height() - canto.y() - 55 - 4));
    pnPesquisaCliente->show();
    pnPesquisaCliente->raise();
    // Focus in the search text, so Enter runs EditPesquisaKeyDown.
    EditPesquisa->setFocus();
}

void TFrmRelAnaliseProdutoMesa::EditPesquisaKeyDown()
{
    // With no rows, the message shows and focus stays in the search text.
    if (RelatoriosMesa::pesquisaProdutos(*cdsPesquisa, CODLOJA(), EditPesquisa->text()) == 0) {
        interacao().mensagem(QStringLiteral("Nenhum produto foi encontrado."));
        return;
    }
    DBGridProduto->setFocus();
    // Moves to the grid with its first row selected, ready for a double-click.
    DBGridProduto->selectRow(0);
}

void TFrmRelAnaliseProdutoMesa::DBGridProdutoDblClick()
{
    // The grade translates the view row into a set row; a negative answer, as with no current row,
    // leaves everything unchanged.
    const int linha = m_gradeProdutos->linhaConjunto(DBGridProduto->currentIndex().row());
    if (linha < 0)
        return;
    edProd->setText(cdsPesquisa->valor(linha, QStringLiteral("COD_PROD")).toString());
    DBEdit1->setText(cdsPesquisa->valor(linha, QStringLiteral("DESCRICAO")).toString());
    // After a choice, focus moves on to the start date and the panel closes.
    edDataIni->setFocus();
    pnPesquisaCliente->hide();
}

void TFrmRelAnaliseProdutoMesa::btSairPesquisaClienteClick()
{
    pnPesquisaCliente->hide();
}

void TFrmRelAnaliseProdutoMesa::TBExecutarClick()
{
    // The base step runs first; the dates are parsed from the boxes, so an unreadable text reaches
    // executaAnalise as an invalid date and fails its date check.
    TFrmRelPadraoNovo::TBExecutarClick();
    JanelasRelatorios2::comFoco(this, [&] {
        RelatoriosMesa::executaAnalise(*CdsRelPadrao, edProd->text(),
                                       LeituraCampos::data(edDataIni->text()),
                                       LeituraCampos::data(edDataFin->text()));
    });
}

Relatorio::Layout TFrmRelAnaliseProdutoMesa::layoutImpressao() const
{
    return LayoutsRelatorios2::analiseProdutoMesa(opcoesPadrao(QString()));
}

void TFrmRelAnaliseProdutoMesa::ToolButton2Click()
{
    TFrmRelPadraoNovo::ToolButton2Click();
    // Previews only an open set with rows, so an unrun or empty analysis shows nothing.
    if (CdsRelPadrao->ativo() && !CdsRelPadrao->vazio())
        visualiza(layoutImpressao());
}
