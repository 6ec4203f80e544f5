#pragma once

#include <QComboBox>

class QStandardItemModel;

// A drop-down list whose entries are ticked on and off; its text is the ticked entries
// separated by ";", or "Todos" when none is ticked.
class ListaMarcavel : public QComboBox
{
    Q_OBJECT
public:
    explicit ListaMarcavel(QWidget* parent = nullptr);
    void adiciona(const QString& entrada);
    void marca(int indice, bool marcada);
    QString texto() const;

private:
    void atualizaTexto();
    QStandardItemModel* m_modelo;
};
