/*
 * Presents the open-documents rows to a table view in one of two layouts. By default it shows six
 * columns: client, number, date, start and end time, and status. After defineKit it shows five kit
 * columns. Rows are kept as read and formatted only inside data(). define replaces all rows at
 * once, while atualiza replaces or inserts a single row keyed by document number, so the view
 * refreshes only that row.
 */
#include "ModeloComandasAbertas.h"

#include "Formatos.h"

#include "platform/Utilidades.h"

namespace
{
QVariant dadoDoKit(const LinhaAberta& l, int coluna, int role)
{
    // In the kit layout the number and value columns (0 and 3) are right-aligned; every cell is
    // vertically centred.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue<Qt::Alignment>(
            (coluna == 0 || coluna == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (coluna) {
    case 0:
        return QString::number(l.NUM_COMANDA);
    case 1:
        return l.CONTATO;
    case 2:
        return l.DATA.toString(u("dd/MM/yyyy"));
    case 3:
        return Formatos::dinheiro(l.TOTAL);
    case 4:
        return l.TipoKit;
    default:
        return {};
    }
}
} // namespace

ModeloComandasAbertas::ModeloComandasAbertas(QObject* parent)
    : QAbstractTableModel(parent), m_titulos{u(" Cód. Cli."), u("Cartão"),   u("Data"),
                                             u("H. Inicial"), u("H. Final"), u("Status")}
{
}

int ModeloComandasAbertas::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int ModeloComandasAbertas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titulos.size());
}

QVariant ModeloComandasAbertas::data(const QModelIndex& index, int role) const
{
    // An index past the last row yields an empty value.
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const LinhaAberta& l = m_linhas[index.row()];
    if (m_kit)
        return dadoDoKit(l, index.column(), role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue<Qt::Alignment>(
            (index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        // A client code of 0 shows as an empty cell.
        return l.COD_CLI ? QString::number(l.COD_CLI) : QString();
    case 1:
        return QString::number(l.NUM_COMANDA);
    case 2:
        return l.DATA.toString(u("dd/MM/yyyy"));
    case 3:
        return l.HORA.toString(u("HH:mm"));
    case 4:
        return l.HORA_FINAL.toString(u("HH:mm"));
    case 5:
        return l.status;
    default:
        return {};
    }
}

QVariant ModeloComandasAbertas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections beyond the titles fall back to the base class header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_titulos.size())
        return m_titulos[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeloComandasAbertas::defineKit()
{
    // A reset is used because the column count drops from six to five.
    beginResetModel();
    m_kit = true;
    m_titulos = {u(" Kit"), u("Nome"), u("Data"), u("Valor"), u("Tipo")};
    endResetModel();
}

void ModeloComandasAbertas::defineTitulo(int coluna, const QString& titulo)
{
    // coluna must lie within the current titles; only that header section is repainted.
    m_titulos[coluna] = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloComandasAbertas::define(QList<LinhaAberta> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

void ModeloComandasAbertas::atualiza(const LinhaAberta& linha)
{
    const int existente = linhaDe(linha.NUM_COMANDA);
    if (existente >= 0) {
        m_linhas[existente] = linha;
        // An existing row is replaced in place, and every one of its columns is signalled as
        // changed.
        emit dataChanged(index(existente, 0), index(existente, columnCount() - 1));
        return;
    }
    int onde = 0;
    // Stops at the first row whose number is not above the new one; with 30, 20, 10 listed, 25
    // goes in at row 1. This keeps an already descending list descending.
    while (onde < m_linhas.size() && m_linhas[onde].NUM_COMANDA > linha.NUM_COMANDA)
        ++onde;
    beginInsertRows({}, onde, onde);
    m_linhas.insert(onde, linha);
    endInsertRows();
}

int ModeloComandasAbertas::linhaDe(int numero) const
{
    // A linear scan that returns the first row with that number.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].NUM_COMANDA == numero)
            return i;
    return -1;
}
