/*
 * Presents a ConjuntoDados through chosen columns, keeping m_ordem as a permutation of the set's
 * rows, so sorting reorders the grid without touching the set. data() formats each value by its
 * column's format through Relatorio::formataValor, while sort() compares the values themselves,
 * passing date columns through TDMXAL::lerData first. The grid is re-read whenever the set opens
 * or reports changed data, which also returns the rows to the set's own order.
 */
#include "GradeFormatada.h"

#include "Relatorio.h"
#include "data/TDMXAL.h"
#include "ui/ConjuntoDados.h"

#include <algorithm>

GradeFormatada::GradeFormatada(ConjuntoDados* conjunto, QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas))
{
    defineConjunto(conjunto);
}

void GradeFormatada::defineConjunto(ConjuntoDados* conjunto)
{
    // Old connections are dropped first so that a set swapped out no longer reloads this grid.
    for (const auto& l : m_ligacoes)
        disconnect(l);
    m_ligacoes.clear();
    m_conjunto = conjunto;
    if (conjunto) {
        m_ligacoes << connect(conjunto, &ConjuntoDados::aberto, this, &GradeFormatada::recarrega);
        m_ligacoes << connect(conjunto, &ConjuntoDados::dadosMudaram, this,
                              &GradeFormatada::recarrega);
    }
    recarrega();
}

void GradeFormatada::recarrega()
{
    beginResetModel();
    m_ordem.clear();
    // A missing or inactive set gives an empty grid; otherwise the order restarts as 0..n-1 (n = 3
    // gives [0, 1, 2]), undoing any earlier sort.
    const int n = m_conjunto && m_conjunto->ativo() ? m_conjunto->quantidade() : 0;
    for (int i = 0; i < n; ++i)
        m_ordem.append(i);
    endResetModel();
}

int GradeFormatada::linhaConjunto(int linhaGrade) const
{
    // A grid row outside the order gives -1.
    return m_ordem.value(linhaGrade, -1);
}

int GradeFormatada::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_ordem.size());
}

int GradeFormatada::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QVariant GradeFormatada::data(const QModelIndex& indice, int papel) const
{
    // m_conjunto is a QPointer, so a deleted set reads as null here and every cell comes back
    // empty.
    if (!indice.isValid() || !m_conjunto || indice.row() >= m_ordem.size() ||
        indice.column() >= m_colunas.size())
        return {};
    const Coluna& c = m_colunas[indice.column()];
    const QVariant v = m_conjunto->valor(m_ordem[indice.row()], c.campo);
    if (papel == Qt::DisplayRole)
        return c.formato.isEmpty() ? Relatorio::formataValor(v, QString())
                                   : Relatorio::formataValor(v, c.formato);
    // Formatted columns are right-aligned unless their format holds "dd", which marks a date; text
    // columns keep the view's default alignment.
    if (papel == Qt::TextAlignmentRole && !c.formato.isEmpty() &&
        !c.formato.contains(QLatin1String("dd")))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GradeFormatada::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    // Whether the column sorts (the grid shows the indicator only then).
    if (orientacao == Qt::Horizontal && papel == Qt::UserRole && secao < m_colunas.size())
        return m_colunas[secao].ordenavel;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void GradeFormatada::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= m_colunas.size() || !m_colunas[coluna].ordenavel || !m_conjunto)
        return;
    const Coluna& c = m_colunas[coluna];
    // A format holding "dd" marks a date column, whose values are converted by TDMXAL::lerData
    // before comparing, so 02/01/2024 sorts after 31/12/2023 rather than before it as text would.
    const bool data = c.formato.contains(QLatin1String("dd"));
    auto chave = [&](int linha) {
        const QVariant v = m_conjunto->valor(linha, c.campo);
        return data ? QVariant(TDMXAL::lerData(v)) : v;
    };
    // The rows are reordered rather than reset, so the view is told of a layout change around the
    // sort.
    emit layoutAboutToBeChanged();
    // stable_sort keeps rows with equal or incomparable keys in their current order; descending
    // tests Greater instead of reversing the list, so equal rows keep their order then too.
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
        const QVariant va = chave(a), vb = chave(b);
        const auto r = QVariant::compare(va, vb);
        return ordem == Qt::AscendingOrder ? r == QPartialOrdering::Less
                                           : r == QPartialOrdering::Greater;
    });
    emit layoutChanged();
}
