#pragma once

#include "ListasAtendimento.h"

#include <QAbstractTableModel>
#include <QStringList>

// The open-documents list as the grid shows it: the rows read by the list statement, formatted
// only when a cell is painted, and one row refreshed on its own after an item.
class ModeloComandasAbertas : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloComandasAbertas(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void defineTitulo(int coluna, const QString& titulo);
    // The kit windows' columns: " Kit", "Nome", "Data", "Valor", "Tipo".
    void defineKit();
    void define(QList<LinhaAberta> linhas);
    // Puts the row of one document in place (numbers descending), replacing the one listed.
    void atualiza(const LinhaAberta& linha);
    // Row of a number, -1 when it is not listed.
    int linhaDe(int numero) const;
    const LinhaAberta& linha(int i) const { return m_linhas[i]; }

private:
    QStringList m_titulos;
    QList<LinhaAberta> m_linhas;
    bool m_kit = false;
};
