#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include "ui/ConjuntoDados.h"

// The rows of a report set for a grid: chosen columns, values shown as the report prints them
// (dates dd/mm/yyyy, numbers in Brazilian notation), and sorting by the value itself on the
// columns that allow it (a date sorts as a date, never as its text).
class GradeFormatada : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        QString formato; // as the report engine formats ("dd/MM/yyyy", "0.00"...); empty: text
        bool ordenavel = false;
    };

    GradeFormatada(ConjuntoDados* conjunto, QList<Coluna> colunas, QObject* parent = nullptr);

    // The set shown (the synthetic and analytic grids swap sets).
    void defineConjunto(ConjuntoDados* conjunto);
    ConjuntoDados* conjunto() const { return m_conjunto; }
    // The set's row of a grid row.
    int linhaConjunto(int linhaGrade) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    void recarrega();

    QPointer<ConjuntoDados> m_conjunto;
    QList<Coluna> m_colunas;
    QList<int> m_ordem; // set rows in grid order
    QList<QMetaObject::Connection> m_ligacoes;
};
