#pragma once

#include "ui/JanelaCadastro.h"

class ConjuntoDados;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class TComboTree;
class TDMXAL;

// The routing rows: which printer serves a department (or one of its sub-departments) in a
// printing list. The department comes from the tree combo; the grid lists every row and is
// locked while one is edited.
class TfrmVinculaImpressoraDptoSubDpto : public JanelaCadastro
{
    Q_OBJECT
public:
    explicit TfrmVinculaImpressoraDptoSubDpto(TDMXAL& dm, QWidget* parent = nullptr);

    // The ID of the row shown; 0 when none.
    int id() const { return m_id; }
    // Shows the routing row of that ID (none when 0 or not found).
    void abreRegistro(int id);
    ConjuntoDados* registro() const { return m_registro; }

    TComboTree* ComboTree1 = nullptr;
    QLabel* pnCombotree = nullptr;
    QComboBox* DBLookupLista = nullptr;
    QComboBox* DBLookupImpressora = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool temRegistro() const override { return m_id != 0; }
    void novoRegistro() override;
    void editaRegistro() override;
    bool gravaRegistro(bool inserindo) override;
    void cancelaRegistro() override { abreRegistro(m_id); }
    void excluiRegistro() override;
    QWidget* primeiroCampo() const override;
    void estadoMudou() override;

private:
    void carregaGrade();
    void carregaEscolhas();
    void mostraLookups();
    // Lays the tree combo and its cover over their place in the editing area.
    void posicionaCombo();

    TDMXAL& m_dm;
    ConjuntoDados* m_registro = nullptr;
    QWidget* m_lugarCombo = nullptr;
    QStandardItemModel* m_grade = nullptr;
    int m_id = 0;
};
