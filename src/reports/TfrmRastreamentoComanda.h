#pragma once

#include "TFrmRelPadrao.h"

// "Rastreamento de Comanda": every document that carried a comanda number in a period, with
// its items, who launched them, on which terminal, and what was settled or cancelled.
class TfrmRastreamentoComanda : public TFrmRelPadrao
{
    Q_OBJECT
public:
    explicit TfrmRastreamentoComanda(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    QLineEdit* Inicial = nullptr;
    QLineEdit* Final = nullptr;
    // The period line of the last "Visualizar".
    QString periodo() const { return m_periodo; }
    Relatorio::Layout layoutImpressao() const;

protected:
    void FormCreate() override;
    void FormShow() override {}
    void EdInicialKeyPress(QChar& Key) override;
    void ToolButton2Click() override;

private:
    QString m_periodo;
};
