#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A radio group of a report window: captioned items laid out in columns, one selected.
class GrupoOpcoes : public QGroupBox
{
    Q_OBJECT
public:
    GrupoOpcoes(const QString& titulo, const QStringList& itens, int colunas,
                QWidget* parent = nullptr);
    void defineItens(const QStringList& itens);
    void defineColunas(int colunas);
    int ItemIndex() const;
    void setItemIndex(int indice);
    QStringList itens() const;
    QRadioButton* item(int indice) const { return m_botoes.value(indice); }

signals:
    void clicado();

private:
    void monta();

    QButtonGroup* m_grupo;
    QGridLayout* m_grade;
    QList<QRadioButton*> m_botoes;
    QStringList m_itens;
    int m_colunas;
};
