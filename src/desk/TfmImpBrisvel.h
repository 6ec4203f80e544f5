#pragma once

#include "GestaoComandas.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class TDMImpressao;
struct TConfigGeral;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class PainelAgrupar;

// "Gestão de Comandas": the cashier's modal window on one comanda (or quote, kit, pre-sale)
// and its group. It owns the controls, keys and focus; GestaoComandas and AgrupaComandas
// hold the rules.
class TfmImpBrisvel : public QDialog
{
    Q_OBJECT
public:
    struct Contexto {
        TDMXAL& dm;
        Interacao& interacao;
        int codLoja = 1;
        double taxaServico = 10; // TaxaServico of the window that opened the desk
        QString prefixoComanda;
        // Bill printing: without the printer module the "Conferência" button stays off.
        TDMImpressao* impressao = nullptr;
        const TConfigGeral* geral = nullptr;
    };

    TfmImpBrisvel(Contexto contexto, const QString& sTipoForm, QWidget* parent = nullptr);
    ~TfmImpBrisvel() override;

    void AchaCartao(const QString& sCart);
    // How the order entry opens the desk: the card's digits in edCart, loaded when not empty.
    void abreCartao(const QString& cartao);
    void TrataFormulario(const QString& sTipo);

    const QString sTipoForm;
    bool showBotaoServico = true;
    QLineEdit* edCart = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void montaAbas();
    bool teclaJanela(int tecla);
    bool teclaGrade(int tecla);
    void edCartEnter();
    // A fresh load starts on the first row; a redraw after an action keeps the item the
    // cashier chose, or no row at all when that item is gone.
    void mostraCartao(const CartaoMesa& c, bool manterEscolha = false);
    void redesenha(bool manterEscolha);
    void mostraItemAtual();
    const LinhaGrade* linhaAtual() const;
    bool gradeTemLinhas() const;
    void mostraAbaComanda();
    void abaComandaAtiva();
    void btTransfereClick();
    void btTransfereTudoClick();
    void btCancelaClick();
    void F8();
    void servico(bool adiciona);
    void filtraFilhos();
    void montaPainelImpressao();
    void btConfereClick();
    void imprime(bool sintetico);

    Contexto m_c;
    GestaoComandas m_gestao;
    QList<LinhaGrade> m_linhas;
    qint64 m_escolhido = 0; // AUTONUM of the row the cashier chose
    bool m_redesenhando = false;

    QLabel* Label7;
    QLabel* lbGrupo1;
    QLabel* lbGrupo2;
    QLabel* lbTotal;
    QLabel* lbServico;
    QTableWidget* DBGrid1;
    QTabWidget* PageComanda;
    QWidget* TabComanda;
    QWidget* TabTransfere;
    QWidget* TabCancela;
    QWidget* TabTransfereTudo;
    QLineEdit* edDestino;
    QLineEdit* edDestinoTudo;
    QPushButton* btTransfere;
    QPushButton* btTransfereTudo;
    QPushButton* btCancela;
    QPushButton* btAddServico;
    QPushButton* btRemServico;
    QPushButton* btAgrupar;
    QPushButton* btConfere;
    QLabel* lbItemTransfere;
    QLabel* lbItemCancela;
    QLabel* lbAtualTudo;
    QStatusBar* StatusBar1;
    QLabel* painelSair;
    QLabel* painelCancelar;
    PainelAgrupar* pnAgrupar;
    QFrame* pnImpressao;
    QComboBox* cbImpressora;
    QLineEdit* edRateio;
    QPushButton* btImprimirSint;
    QPushButton* btImprimirAnal;
};
