#pragma once

#include "ui/JanelaCadastro.h"

class QLineEdit;
class TDMXAL;

// The printing lists (CMD_LISTA_IMPRESSAO): only a description; a list is brought with the
// search. A list named DELIVERY takes no part in production routing.
class TfrmClassificaLista : public JanelaCadastro
{
    Q_OBJECT
public:
    TfrmClassificaLista(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    int codigo() const { return m_codigo; }
    void abreRegistro(int codigo);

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
    TDMXAL& m_dm;
    int m_codLoja;
    int m_codigo = 0;
    QString m_descricaoGravada;
};
