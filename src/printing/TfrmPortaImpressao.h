#pragma once

#include "ui/JanelaCadastro.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class TDMXAL;

// The printers (CMD_IMPRESSAO): a name and the port its tickets go to, an installed printer
// or a typed target. The grid below lists them all; a click loads one.
class TfrmPortaImpressao : public JanelaCadastro
{
    Q_OBJECT
public:
    // instaladas: the installed printers offered in cbPorta.
    TfrmPortaImpressao(TDMXAL& dm, const QStringList& instaladas, QWidget* parent = nullptr);

    int codigo() const { return m_codigo; }
    // Shows the printer of that code (none when 0 or not found).
    void abreRegistro(int codigo);

    QLineEdit* edDescricao = nullptr;
    QComboBox* cbPorta = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool temRegistro() const override { return m_codigo != 0; }
    void novoRegistro() override;
    bool gravaRegistro(bool inserindo) override;
    void cancelaRegistro() override { abreRegistro(m_codigo); }
    void excluiRegistro() override;
    void pesquisaRegistro() override;
    QWidget* primeiroCampo() const override;
    void estadoMudou() override;

private:
    void carregaGrade();

    TDMXAL& m_dm;
    QStringList m_instaladas;
    QStandardItemModel* m_grade = nullptr;
    int m_codigo = 0;
    QString m_descricaoGravada;
    QString m_portaGravada;
};
