#pragma once

#include "ui/TFrmPadrao.h"

class QLineEdit;
class QGroupBox;

// Records who received a card at the door: contact, phone and document, with the date and
// time. It opens on a new record; Enter through the four fields saves on the last one.
class TfrmConsumidorComanda : public TFrmPadrao
{
    Q_OBJECT
public:
    TfrmConsumidorComanda(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    // True when the card in EditCodigo may be linked; warns when an open document uses it.
    bool VerificaComandaUsada();
    // The ID of the row shown; 0 when none.
    int id() const { return m_id; }
    // Shows the link of that ID in browse state (none when 0 or not found).
    void abreRegistro(int id);

    QGroupBox* grpConsumidor = nullptr;
    QLineEdit* EditCodigo = nullptr;
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditTelefone = nullptr;
    QLineEdit* DBEdit1 = nullptr; // document
    QLineEdit* DBEdit2 = nullptr; // date
    QLineEdit* DBEdit3 = nullptr; // time

protected:
    void FormShow() override;
    void FormActivate() override {}
    void FormKeyPress(QChar& Key) override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void TBNovoClick() override;
    void TBSalvarClick() override;
    void TBDeletarClick() override;
    void TBVisulizarClick() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Saves as the button does; true when the link was stored.
    bool salva();
    bool campoComFoco() const;

    int m_id = 0;
    QDate m_data;
    QTime m_hora;
};
