#pragma once

#include "Kits.h"
#include "ui/TFrmPadrao.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class Clock;

// "Gerar Kit": a new kit copied from the kit chosen in the search, with a new name and kind,
// at current prices. Only save and cancel are active.
class TfrmReplicaKit : public TFrmPadrao
{
    Q_OBJECT
public:
    struct KitAtual {
        QString nome;
        int documento = 0;
        double valor = 0;
        QString tipo; // "Temporário" or "Permanente"
        int numero = 0;
    };
    // proximoNumero: the number the order entry window would draw now (shown only; the copy
    // draws its own); base: SEQUENCIAL_KIT.
    TfrmReplicaKit(TDMXAL& dm, const Clock& relogio, int codLoja, KitAtual atual, int base,
                   std::function<int()> proximoNumero, QWidget* parent = nullptr);

    QLineEdit* edNomeKitAtual = nullptr;
    QLabel* lblTipoKit = nullptr;
    QLabel* lblNumeroAtual = nullptr;
    QLabel* lblValorAtual = nullptr;
    QLineEdit* edNomeKit = nullptr;
    QComboBox* cbTipoKit = nullptr;
    QLabel* lblNumeroKit = nullptr;
    QLabel* lblValorNovoKit = nullptr;

    int sDoc_Atual = 0;
    // The copy's stored number; 0 until a copy was made.
    int numeroGerado() const { return m_gerado; }

protected:
    void FormShow() override;
    void TBSalvarClick() override;
    void TBCancelarClick() override;
    void DsPadraoStateChange() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostraProximoNumero();

    Kits m_kits;
    int m_base;
    std::function<int()> m_proximoNumero;
    int m_gerado = 0;
};
