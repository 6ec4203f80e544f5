/*
 * Reads a Qt item model as export rows, naming each column by its position so that the model's
 * captions serve only as labels.
 */
#include "FonteGrade.h"

#include <QAbstractItemModel>

int FonteGrade::linhas() const
{
    return m_grade.rowCount();
}

QStringList FonteGrade::campos() const
{
    QStringList r;
    for (int c = 0; c < m_grade.columnCount(); ++c)
        r << QString::number(c);
    return r;
}

QString FonteGrade::rotulo(const QString& campo) const
{
    return m_grade.headerData(campo.toInt(), Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant FonteGrade::valor(int linha, const QString& campo) const
{
    // The value is the displayed text, so an export of a grid carries what the user sees.
    return texto(linha, campo);
}

QString FonteGrade::texto(int linha, const QString& campo) const
{
    return m_grade.index(linha, campo.toInt()).data(Qt::DisplayRole).toString();
}
