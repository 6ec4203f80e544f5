#pragma once

#include "Terminais.h"
#include "ui/JanelaCadastro.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QStatusBar;
class TDMXAL;

// The workstations (CMD_TERMINAIS): name, printing list, counts and switches. Typing the code
// of an existing terminal in a new record shows that terminal instead of a duplicate.
class TfrmCadTerminal : public JanelaCadastro
{
    Q_OBJECT
public:
    explicit TfrmCadTerminal(TDMXAL& dm, QWidget* parent = nullptr);

    // The code of the terminal shown; 0 when none.
    int codigo() const { return m_codigo; }
    void abreRegistro(int codigo);
    // What the fields hold now.
    Terminal terminalDigitado() const;

    QLineEdit* DBEdit1 = nullptr; // code
    QLineEdit* edDescricao = nullptr;
    QComboBox* DBLookupLista = nullptr;
    QLineEdit* DbQuantEspecial = nullptr; // lines
    QLineEdit* DBEdit9 = nullptr;         // columns
    QLineEdit* DBEdit2 = nullptr;         // shortcut code
    QGroupBox* rgAtivo = nullptr;
    QGroupBox* rgBalanca = nullptr;
    QGroupBox* rgEnviaPcoBal = nullptr;
    QGroupBox* rgMesa = nullptr;
    QGroupBox* rgImprime = nullptr;
    QGroupBox* rgVendedor = nullptr;
    QGroupBox* rgIdentificaVendedor = nullptr;
    QGroupBox* rgSenhaVendedor = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The value a switch shows: "T" for its first entry, "F" for the second.
    static QString valorSwitch(QGroupBox* grupo);
    static void defineSwitch(QGroupBox* grupo, const QString& valor);

protected:
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool temRegistro() const override { return m_codigo != 0; }
    void novoRegistro() override;
    bool gravaRegistro(bool inserindo) override;
    void cancelaRegistro() override { abreRegistro(m_codigo); }
    void excluiRegistro() override;
    void pesquisaRegistro() override;
    QWidget* primeiroCampo() const override;

private:
    void mostra(const Terminal& t);
    void carregaListas();
    void ajustaVendedor();
    void saiDoCodigo();

    TDMXAL& m_dm;
    int m_codigo = 0;
    Terminal m_gravado;
};
