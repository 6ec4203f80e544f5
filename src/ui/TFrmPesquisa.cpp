/*
 * Builds the generic search window on TFrmPadrao: every tool button and the editing area are
 * hidden. A panel with a label, an upper-case field and a read-only grid over CdsPesquisa goes
 * above the status bar. Pesquisa builds a SELECT on the table and column given to definePesquisa,
 * filtered by store unless defineSemLoja was called. Enter in the field runs the search, Down
 * enters the grid, and a double click moves CdsPesquisa to the clicked row before calling
 * DBGridDblClick.
 */
#include "TFrmPesquisa.h"
#include "CampoMaiusculo.h"

#include "Esquema.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPesquisa::TFrmPesquisa(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPadrao(dm, codLoja, parent)
{
    setObjectName(QStringLiteral("FrmPesquisa"));
    setWindowTitle(QStringLiteral("FrmPesquisa Padrao"));
    for (QToolButton* b :
         {ToolButton1, ToolButton2, ToolButton9, ToolButton3, TBNovo, TBSalvar, TBAlterar,
          TBCancelar, TBDeletar, TBVisulizar, TBImprimir, TBSair, BtFavoritos})
        b->setVisible(false);
    // The search lives outside the editing area, which stays locked: nothing is edited here.
    PanelCentral->setVisible(false);
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnPesquisa"));
    auto* coluna = new QVBoxLayout(painel);
    lbPesquisa = new QLabel(QStringLiteral("Pesquisar por "), painel);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    EditPesquisa = new QLineEdit(painel);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    emMaiusculas(EditPesquisa);
    CdsPesquisa = new ConjuntoDados(dm, this);
    CdsPesquisa->setObjectName(QStringLiteral("CdsPesquisa"));
    m_modelo = new ModeloConjunto(CdsPesquisa, this);
    DBGrid = new QTableView(painel);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(m_modelo);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setCursor(Qt::PointingHandCursor);
    DBGrid->verticalHeader()->setVisible(false);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        CdsPesquisa->vaiPara(i.row());
        protegido([this] { DBGridDblClick(); });
    });
    coluna->addWidget(lbPesquisa);
    coluna->addWidget(EditPesquisa);
    coluna->addWidget(DBGrid, 1);
    // The cast assumes the window's layout is a vertical box. The panel goes just above StatusBar2
    // with stretch 1, so it takes the spare height.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(StatusBar2), painel, 1);
    defineTextoStatus(0, QStringLiteral("[ Esc = Sair ]"));
    defineTextoStatus(1, QStringLiteral("  Enter para pesquisar"));
    resize(560, 420);
}

void TFrmPesquisa::definePesquisa(const QString& tabela, const QString& campo)
{
    m_tabela = tabela;
    m_campo = campo;
}

void TFrmPesquisa::Pesquisa(const QString& Tabela, const QString& Campo, const QString& EdPesquisa)
{
    Esquema esquema(dm());
    const QString tabela = esquema.tabela(Tabela);
    // " WHERE 1 = 1" keeps a WHERE clause when there is no store filter, so the search condition
    // can always start with AND.
    const QString loja =
        m_semLoja ? QStringLiteral(" WHERE 1 = 1") : QStringLiteral(" WHERE COD_LOJA = :loja");
    // The branch follows the field's text, while the value searched comes from the argument.
    if (EditPesquisa->text().isEmpty()) {
        CdsPesquisa->abre(QStringLiteral("SELECT * FROM ") + tabela + loja,
                          {{QStringLiteral("loja"), CODLOJA()}});
    } else {
        const QString coluna = esquema.coluna(Tabela, Campo);
        // Esquema supplies the table and column names, which are spliced into the SQL. The typed
        // text goes only as a parameter, upper-cased like the column and followed by %, so "AB"
        // matches "ABC" but not "XAB".
        CdsPesquisa->abre(
            QStringLiteral("SELECT * FROM ") + tabela + loja + QStringLiteral(" AND UPPER(") +
                coluna + QStringLiteral(") LIKE :texto ESCAPE '\\'"),
            {{QStringLiteral("loja"), CODLOJA()},
             {QStringLiteral("texto"), escapaLike(EdPesquisa.toUpper()) + QLatin1Char('%')}});
    }
    if (!CdsPesquisa->vazio())
        DBGrid->selectRow(0);
    else if (!EditPesquisa->text().isEmpty()) {
        // An empty field only lists the store: an empty store is no failed search.
        Mensagem(RotinasPadrao::mensagemNenhumRegistro(EdPesquisa));
        EditPesquisa->setFocus();
    }
}

// This replaces the base FormCreate entirely, so CdsConfig is not opened and TrataPage is not
// called.
void TFrmPesquisa::FormCreate()
{
    TrataDataEdit();
}

void TFrmPesquisa::FormShow()
{
    // Only a window without a parent is centred on its screen.
    if (!parentWidget() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    // Without definePesquisa the grid stays empty here, and the descendant fills it itself.
    if (!m_tabela.isEmpty())
        Pesquisa(m_tabela, m_campo, QString());
    EditPesquisa->setFocus();
}

void TFrmPesquisa::FormActivate()
{
    // Each activation sets y to 180 and keeps x.
    move(x(), 180);
}

void TFrmPesquisa::FormKeyPress(QChar& Key)
{
    if (Key == QLatin1Char('\r') && EditPesquisa->hasFocus()) {
        Key = QChar();
        // Enter is consumed even when no table was set, and then nothing is searched.
        if (!m_tabela.isEmpty())
            Pesquisa(m_tabela, m_campo, valorPesquisado(EditPesquisa->text()));
        return;
    }
    TFrmPadrao::FormKeyPress(Key);
}

void TFrmPesquisa::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Down && EditPesquisa->hasFocus()) {
        Key = 0;
        DBGrid->setFocus();
        // Row 0 is selected only when the grid has no current row and at least one row.
        if (!DBGrid->currentIndex().isValid() && m_modelo->rowCount() > 0)
            DBGrid->selectRow(0);
        DBGrid->scrollTo(DBGrid->currentIndex());
        return;
    }
    // In the grid the arrows move between rows.
    if ((Key == Qt::Key_Left || Key == Qt::Key_Right) && DBGrid->hasFocus())
        return;
    TFrmPadrao::FormKeyDown(Key, Shift);
}

void TFrmPesquisa::FormCloseQuery(bool& CanClose)
{
    // Closing is always allowed, which drops the base's check for a record in editing; the base
    // FormClose still runs.
    CanClose = true;
}
