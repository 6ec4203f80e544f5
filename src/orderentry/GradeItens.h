#pragma once

#include "ListasAtendimento.h"

#include <QWidget>

class QLabel;
class QTableWidget;

// The items of the document on screen, its total ("Total:") and the observation and attendant
// of the current item ("Funcionário:").
class GradeItens : public QWidget
{
    Q_OBJECT
public:
    explicit GradeItens(QWidget* parent = nullptr);

    QTableWidget* grade() const { return dbgEmbalagens; }
    void mostra(QList<LinhaItem> itens, double total);
    double total() const { return m_total; }
    void limpa();
    // The item under the cursor, or none.
    const LinhaItem* atual() const;
    void seleciona(int numItem);
    void mostraColunaTotal(bool mostrar);
    void mostraObservacoes(bool mostrar);
    void mostraAtendente(const QString& texto);

signals:
    // The cursor moved to another item (or to none).
    void itemMudou();

private:
    QList<LinhaItem> m_itens;
    double m_total = 0;
    QTableWidget* dbgEmbalagens = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* DBText3 = nullptr;
    QLabel* lblFunc = nullptr;
};
