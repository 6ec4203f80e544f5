/*
 * Builds the item grid of the order entry window, the document total in large bold type and the
 * attendant line, and refreshes them from a list of LinhaItem. mostra swaps in the new list, keeps
 * the old one to compare row by row, and rewrites only cells whose text or colour changed while
 * the table's signals are blocked. atual maps the table's current row back into m_itens, so grid
 * rows and m_itens must stay in the same order; the observation label, seleciona and the
 * cell-change handler all rely on that.
 */
#include "GradeItens.h"

#include "Formatos.h"

#include "platform/Utilidades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

GradeItens::GradeItens(QWidget* parent) : QWidget(parent)
{
    auto* esquerda = new QVBoxLayout(this);
    esquerda->setContentsMargins(0, 0, 0, 0);
    // Seven columns; the indices used below (1 stretched description, 4 total, 5 cancel flag)
    // follow this order, so moving a title shifts all of them.
    const QStringList titulos = {u("Código"), u("Descrição"), u("Qtde."),   u("Preço"),
                                 u("Total"),  u("Cancelado"), u("Vendedor")};
    dbgEmbalagens = new QTableWidget(0, static_cast<int>(titulos.size()), this);
    dbgEmbalagens->setObjectName(u("dbgEmbalagens"));
    dbgEmbalagens->setHorizontalHeaderLabels(titulos);
    dbgEmbalagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEmbalagens->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEmbalagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEmbalagens->verticalHeader()->hide();
    dbgEmbalagens->horizontalHeader()->setStretchLastSection(false);
    dbgEmbalagens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Column 1 is left out because it stretches; the cancel column gets 75 pixels, the other fixed
    // columns 70.
    for (int c : {0, 2, 3, 4, 5, 6})
        dbgEmbalagens->setColumnWidth(c, c == 5 ? 75 : 70);
    esquerda->addWidget(dbgEmbalagens, 1);

    auto* GroupBox1 = new QWidget(this);
    auto* lt = new QHBoxLayout(GroupBox1);
    lt->setContentsMargins(0, 0, 0, 0);
    DBText3 = new QLabel(GroupBox1);
    DBText3->setObjectName(u("DBText3"));
    lblTotal = new QLabel(u("0,00"), GroupBox1);
    lblTotal->setObjectName(u("lblTotal"));
    QFont grande = lblTotal->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    lblTotal->setFont(grande);
    lt->addWidget(DBText3, 1);
    lt->addWidget(new QLabel(u("Total:"), GroupBox1));
    lt->addWidget(lblTotal);
    esquerda->addWidget(GroupBox1);

    auto* Panel10 = new QWidget(this);
    auto* lf = new QHBoxLayout(Panel10);
    lf->setContentsMargins(0, 0, 0, 0);
    lblFunc = new QLabel(Panel10);
    lblFunc->setObjectName(u("lblFunc"));
    lf->addWidget(new QLabel(u("Funcionário:"), Panel10));
    lf->addWidget(lblFunc, 1);
    esquerda->addWidget(Panel10);

    // When the user moves the cursor, the observation label follows and itemMudou is sent; during
    // mostra the table is blocked, so mostra sets the label itself at its end.
    connect(dbgEmbalagens, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        const LinhaItem* item = atual();
        DBText3->setText(item ? item->OBS : QString());
        emit itemMudou();
    });
}

void GradeItens::mostra(QList<LinhaItem> itens, double total)
{
    // std::exchange hands back the list last shown, so each new row can be compared with the one
    // that sat at the same index.
    const QList<LinhaItem> antes = std::exchange(m_itens, std::move(itens));
    m_total = total;
    lblTotal->setText(Formatos::dinheiro(total));
    // While the blocker lives, setRowCount and cell changes that move the current cell emit no
    // currentCellChanged, so itemMudou is not sent for a refresh.
    const QSignalBlocker quieto(dbgEmbalagens);
    // Cells already shown are kept and only what changed is set again: an item added to a card
    // of hundreds costs its own row, not a new grid.
    dbgEmbalagens->setRowCount(static_cast<int>(m_itens.size()));
    // Kept as QVariant so they compare directly with each cell's ForegroundRole data; an empty
    // QVariant means the default colour.
    const QVariant verde = QBrush(QColor(0x00, 0x6A, 0x00));
    const QVariant vermelho = QBrush(QColor(Qt::red));
    for (int i = 0; i < m_itens.size(); ++i) {
        const LinhaItem& it = m_itens[i];
        // A row read as it was shown keeps its cells: nothing to format nor compare.
        if (i < antes.size() && antes[i] == it)
            continue;
        const QString textos[] = {QString::number(it.COD_PROD),
                                  it.DESCRICAO,
                                  Formatos::quantidade(it.VLR_QTDE),
                                  Formatos::dinheiro(it.VLR_PRECO),
                                  Formatos::dinheiro(it.VLR_TOTAL),
                                  it.CHK_CANCELADO,
                                  it.COD_VEND ? QString::number(it.COD_VEND) : QString()};
        // A printed item is green even when also cancelled; red is only for a cancelled item that
        // is not printed.
        const QVariant cor = it.impresso() ? verde : it.cancelado() ? vermelho : QVariant();
        for (int c = 0; c < static_cast<int>(std::size(textos)); ++c) {
            QTableWidgetItem* item = dbgEmbalagens->item(i, c);
            // A cell missing here belongs to a row just added by setRowCount: alignment, flags and
            // colour are set once, and later refreshes change only text and colour.
            if (!item) {
                item = new QTableWidgetItem(textos[c]);
                item->setTextAlignment((c == 1 || c == 5 ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter);
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setData(Qt::ForegroundRole, cor);
                dbgEmbalagens->setItem(i, c, item);
                continue;
            }
            if (item->text() != textos[c])
                item->setText(textos[c]);
            if (item->data(Qt::ForegroundRole) != cor)
                item->setData(Qt::ForegroundRole, cor);
        }
    }
    // After shrinking the row count the current row may be gone; atual then yields none and the
    // label empties.
    const LinhaItem* item = atual();
    DBText3->setText(item ? item->OBS : QString());
}

void GradeItens::limpa()
{
    // An empty list with total 0 removes every row and shows "0,00"; the attendant is cleared
    // separately as mostra never touches it.
    mostra({}, 0);
    lblFunc->clear();
}

const LinhaItem* GradeItens::atual() const
{
    const int linha = dbgEmbalagens->currentRow();
    // The pointer points into m_itens and is valid only until the next mostra or limpa replaces
    // the list.
    return linha >= 0 && linha < m_itens.size() ? &m_itens[linha] : nullptr;
}

void GradeItens::seleciona(int numItem)
{
    // Linear search by NUM_ITEM selecting the first match; when none matches the selection stays
    // as it was. The table is not blocked here, so itemMudou fires.
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].NUM_ITEM == numItem) {
            dbgEmbalagens->selectRow(i);
            return;
        }
}

void GradeItens::mostraColunaTotal(bool mostrar)
{
    // Column 4 is "Total".
    dbgEmbalagens->setColumnHidden(4, !mostrar);
}

void GradeItens::mostraObservacoes(bool mostrar)
{
    DBText3->setVisible(mostrar);
}

void GradeItens::mostraAtendente(const QString& texto)
{
    lblFunc->setText(texto);
}
