#pragma once

#include "ui/JanelaCadastro.h"

class QLabel;
class QLineEdit;
class TDMXAL;

// Maintenance of the ready-made observations (CMD_OBS). It opens without a record; one is
// added with "new" or brought with the search, then edited or deleted.
class TfrmCadObservacao : public JanelaCadastro
{
    Q_OBJECT
public:
    explicit TfrmCadObservacao(TDMXAL& dm, QWidget* parent = nullptr);

    // The code of the record shown; 0 when none.
    int codigo() const { return m_codigo; }

    QLabel* lbDescricao = nullptr;
    QLineEdit* edDescricao = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool temRegistro() const override { return m_codigo != 0; }
    void novoRegistro() override;
    bool gravaRegistro(bool inserindo) override;
    void cancelaRegistro() override { abreRegistro(m_codigo); }
    void excluiRegistro() override;
    void pesquisaRegistro() override;
    QWidget* primeiroCampo() const override;

private:
    // Shows the record of that code (none when 0 or not found).
    void abreRegistro(int codigo);

    TDMXAL& m_dm;
    int m_codigo = 0;
    QString m_textoGravado;
};
