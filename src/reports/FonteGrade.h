#pragma once

#include "Relatorio.h"

class QAbstractItemModel;

// What a grid shows, as the rows of an export: its column captions as labels and each cell
// as the grid displays it, in the grid's row order.
class FonteGrade : public FonteDados
{
public:
    explicit FonteGrade(const QAbstractItemModel& grade) : m_grade(grade) {}
    int linhas() const override;
    // The columns by position ("0", "1"...): two columns may share a caption.
    QStringList campos() const override;
    QString rotulo(const QString& campo) const override;
    QVariant valor(int linha, const QString& campo) const override;
    QString texto(int linha, const QString& campo) const override;

private:
    const QAbstractItemModel& m_grade;
};
