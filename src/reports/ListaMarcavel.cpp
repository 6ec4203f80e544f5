#include "ListaMarcavel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStandardItemModel>

ListaMarcavel::ListaMarcavel(QWidget* parent)
    : QComboBox(parent), m_modelo(new QStandardItemModel(this))
{
    setModel(m_modelo);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    // Each press on a list item flips its tick; the itemChanged connection below then refreshes
    // the text.
    connect(view(), &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        QStandardItem* item = m_modelo->itemFromIndex(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(m_modelo, &QStandardItemModel::itemChanged, this, [this] { atualizaTexto(); });
    atualizaTexto();
}

void ListaMarcavel::adiciona(const QString& entrada)
{
    auto* item = new QStandardItem(entrada);
    // Checkable and enabled but not selectable, so a tick is what marks an entry.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
    m_modelo->appendRow(item);
    atualizaTexto();
}

void ListaMarcavel::marca(int indice, bool marcada)
{
    if (QStandardItem* item = m_modelo->item(indice))
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

QString ListaMarcavel::texto() const
{
    QStringList marcadas;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i)->checkState() == Qt::Checked)
            marcadas << m_modelo->item(i)->text();
    return marcadas.isEmpty() ? QStringLiteral("Todos") : marcadas.join(QLatin1Char(';'));
}

void ListaMarcavel::atualizaTexto()
{
    // The combo's own selection must not replace the text with one entry.
    const QString t = texto();
    // The queued call runs only after the current event is handled, so it writes the text again
    // after any update the combo makes to its own edit line during that event.
    QMetaObject::invokeMethod(
        this, [this, t] { lineEdit()->setText(t); }, Qt::QueuedConnection);
    lineEdit()->setText(t);
}
