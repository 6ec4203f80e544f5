/*
 * A search dialog that looks up records in one table and returns the code of the chosen one in
 * Codigo. The constructor builds an upper-case edit box, a read-only single-row grid that shows
 * CdsPesquisa through ModeloConjunto, and a status bar. When the dialog is shown, PesquisaLista
 * lists the whole table. Enter in the edit box runs it again, filtered to values that start with
 * the typed text. Down moves focus into the grid, and a double click on the grid stores the
 * current row's code and accepts. Any Falha from a query is shown in a critical box, so it never
 * leaves the dialog.
 */
#include "TFrmPesquisaSimples.h"
#include "CampoMaiusculo.h"

#include "CaixaMensagem.h"
#include "ConjuntoDados.h"
#include "Esquema.h"
#include "RotinasPadrao.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisaSimples::TFrmPesquisaSimples(TDMXAL& dm, const QString& tabela, const QString& campo,
                                         const QString& colunaCodigo, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_tabela(tabela), m_campo(campo), m_colunaCodigo(colunaCodigo)
{
    auto* coluna = new QVBoxLayout(this);
    lbPesquisa = new QLabel(QStringLiteral("Pesquisar por "), this);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    EditPesquisa = new QLineEdit(this);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    emMaiusculas(EditPesquisa);
    // The filter lets eventFilter see Enter and Down before QLineEdit handles them.
    EditPesquisa->installEventFilter(this);
    CdsPesquisa = new ConjuntoDados(dm, this);
    CdsPesquisa->setObjectName(QStringLiteral("CdsPesquisa"));
    // The grid shows whatever CdsPesquisa->abre loaded last, and its row numbers are the dataset's
    // rows, which is what DBGridDblClick relies on.
    m_modelo = new ModeloConjunto(CdsPesquisa, this);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(m_modelo);
    // The grid is read-only and selects one whole row, so currentIndex().row() names exactly one
    // record.
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->setVisible(false);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    // Also a double click below the rows: an empty grid is closed that way.
    DBGrid->viewport()->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("[ Esc = Sair ]"), StatusBar1));
    StatusBar1->addWidget(new QLabel(QStringLiteral("  Enter para pesquisar"), StatusBar1), 1);
    coluna->addWidget(lbPesquisa);
    coluna->addWidget(EditPesquisa);
    coluna->addWidget(DBGrid, 1);
    coluna->addWidget(StatusBar1);
    resize(520, 400);
}

// Reloads CdsPesquisa from Tabela, sorted by m_ordem when that is set. The edit box's current text
// decides whether a filter is applied, and EdPesquisa only supplies the pattern.
void TFrmPesquisaSimples::PesquisaLista(const QString& Tabela, const QString& Campo,
                                        const QString& EdPesquisa)
{
    Esquema esquema(m_dm);
    // Empty when no sort column is set; otherwise the ORDER BY is added to both queries below.
    const QString ordem = m_ordem.isEmpty()
                              ? QString()
                              : QStringLiteral(" ORDER BY ") + esquema.coluna(Tabela, m_ordem);
    if (!EditPesquisa->text().isEmpty()) {
        const QString coluna = esquema.coluna(Tabela, Campo);
        // The text is bound as :texto rather than spliced into the SQL. UPPER on the column plus
        // the upper-cased text makes the match ignore case, and the trailing % makes it a prefix
        // match: typing "ab" finds "ABC" and "Abel".
        CdsPesquisa->abre(
            QStringLiteral("SELECT * FROM ") + esquema.tabela(Tabela) +
                QStringLiteral(" WHERE UPPER(") + coluna +
                QStringLiteral(") LIKE :texto ESCAPE '\\'") + ordem,
            {{QStringLiteral("texto"), escapaLike(EdPesquisa.toUpper()) + QLatin1Char('%')}});
        // When nothing matches, a message is shown and focus goes back to the edit box so the text
        // can be corrected; the grid stays empty.
        if (CdsPesquisa->vazio()) {
            Mensagem(RotinasPadrao::mensagemNenhumRegistro(EdPesquisa), this);
            EditPesquisa->setFocus();
        }
    } else {
        CdsPesquisa->abre(QStringLiteral("SELECT * FROM ") + esquema.tabela(Tabela) + ordem, {});
    }
    // Preselecting the first row means a double click or Down with no row clicked still has a
    // record to act on.
    if (!CdsPesquisa->vazio())
        DBGrid->selectRow(0);
}

void TFrmPesquisaSimples::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    try {
        // The base class runs first so the dialog is on screen before the query. Focus goes to the
        // edit box whether or not the load failed.
        PesquisaLista(m_tabela, m_campo, QString());
    } catch (const Falha& f) {
        CaixaMensagem::mostra(this, QMessageBox::Critical, QStringLiteral("Orlix"), f.mensagem());
    }
    EditPesquisa->setFocus();
}

bool TFrmPesquisaSimples::eventFilter(QObject* alvo, QEvent* evento)
{
    // Returning true consumes the double click, so QTableView's own double-click handling never
    // runs.
    if (alvo == DBGrid->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        DBGridDblClick();
        return true;
    }
    if (alvo == EditPesquisa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (ehEnter(tecla)) {
            try {
                PesquisaLista(m_tabela, m_campo, EditPesquisa->text());
            } catch (const Falha& f) {
                CaixaMensagem::mostra(this, QMessageBox::Critical, QStringLiteral("Orlix"),
                                      f.mensagem());
            }
            // Enter is consumed even after a failure, so it never reaches the dialog and the
            // dialog stays open.
            return true;
        }
        if (tecla == Qt::Key_Down) {
            DBGrid->setFocus();
            // A row is selected only when the grid has no current row and the model has rows, so a
            // row the user already picked is kept.
            if (!DBGrid->currentIndex().isValid() && m_modelo->rowCount() > 0)
                DBGrid->selectRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Accepts the dialog in every case. Codigo is set only when there is a current row and the dataset
// is not empty; otherwise it keeps its earlier value.
void TFrmPesquisaSimples::DBGridDblClick()
{
    const QModelIndex atual = DBGrid->currentIndex();
    if (atual.isValid() && !CdsPesquisa->vazio())
        Codigo = CdsPesquisa->valor(atual.row(), m_colunaCodigo).toInt();
    accept();
}
