#pragma once

#include "ArvoreDepartamentos.h"
#include "ConjuntoDados.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Shows the branch of the node chosen in a TComboTree.
class TComboChildTree : public QWidget
{
    Q_OBJECT
public:
    explicit TComboChildTree(QWidget* parent = nullptr);

    void setNewWidth(int largura);
    int NewWidth() const { return width(); }
    // Fills the tree with the chosen node's branch (nothing for "all departments").
    void preenche(const ArvoreDepartamentos& arvore, int no, const QString& texto);

    int Depart = 0;
    int SubDepart = 0;
    int Secao = 0;
    int MaxNivel = 0;

    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;
    QTreeWidget* tree = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;
};

// A combo that picks a department, sub-department or section from one tree and writes the
// chosen codes into the record of DataSource. The drop button unfolds the tree over the
// controls below; typing in the tree searches the nodes of the selected node's level.
class TComboTree : public QWidget
{
    Q_OBJECT
public:
    explicit TComboTree(QWidget* parent = nullptr);
    ~TComboTree() override;

    using Fonte = std::function<QList<QSqlRecord>()>;

    void setDataSource(ConjuntoDados* registro);
    ConjuntoDados* DataSource() const { return m_registro; }
    // Setting the department field also chooses the column names (TipoBco).
    void setDataField(const QString& campo);
    QString DataField() const { return m_campo; }
    void setDataFieldSub(const QString& campo) { m_campoSub = campo; }
    QString DataFieldSub() const { return m_campoSub; }
    void setDataFieldSec(const QString& campo) { m_campoSec = campo; }
    QString DataFieldSec() const { return m_campoSec; }
    // Where the departments, sub-departments and sections are read from.
    void setDataSource_Dep(Fonte f) { m_fonteDep = std::move(f); }
    void setDataSource_Sub(Fonte f) { m_fonteSub = std::move(f); }
    void setDataSource_Sec(Fonte f) { m_fonteSec = std::move(f); }
    void setTipoBco(TTypeBco tipo);
    TTypeBco TipoBco() const { return m_tipoBco; }
    void setTipoDad(TTypeDad tipo);
    TTypeDad TipoDad() const { return m_tipoDad; }
    const ColunasArvore& colunas() const { return m_colunas; }
    void setNewWidth(int largura);
    int NewWidth() const { return width(); }
    void setComboChild(TComboChildTree* filho) { m_filho = filho; }
    TComboChildTree* ComboChild() const { return m_filho; }

    int Depart = 0;
    int SubDepart = 0;
    int Secao = 0;
    QTreeWidgetItem* AtualNode() const;

    const ArvoreDepartamentos& arvore() const { return m_arvore; }
    bool aberto() const { return m_aberto; }
    QString texto() const;
    QString textoPesquisa() const { return m_pesquisa; }

    // Reads the three row sets into the tree.
    void carrega();
    void abre();
    void fecha();
    // Chooses a node as a double click would.
    void escolhe(QTreeWidgetItem* item);
    // Shows the record's path in the edit.
    void mostraRegistro();

    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;
    QTreeWidget* tree = nullptr;
    QLabel* status = nullptr;

signals:
    // A node was chosen (codes in Depart, SubDepart, Secao).
    void escolheu();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void pesquisa();
    void focoMudou(QWidget* novo);
    void posiciona();

    ArvoreDepartamentos m_arvore;
    QPointer<ConjuntoDados> m_registro;
    QString m_campo;
    QString m_campoSub;
    QString m_campoSec;
    Fonte m_fonteDep;
    Fonte m_fonteSub;
    Fonte m_fonteSec;
    TTypeBco m_tipoBco = TTypeBco::cbtSqlServer;
    TTypeDad m_tipoDad = TTypeDad::cbtDepto;
    ColunasArvore m_colunas;
    QPointer<TComboChildTree> m_filho;
    QList<QTreeWidgetItem*> m_itens; // by node
    QString m_pesquisa;
    bool m_aberto = false;
    bool m_carregando = false;
};
