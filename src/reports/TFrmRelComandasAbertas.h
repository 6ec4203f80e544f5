#pragma once

#include "TFrmRelPadrao.h"

// "Relatório de Comandas Abertas": the open comandas of a number range with their items, as a
// printed report, an item list on the receipt printer or a receipt with QR codes.
class TFrmRelComandasAbertas : public TFrmRelPadrao
{
    Q_OBJECT
public:
    explicit TFrmRelComandasAbertas(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    // Checks the range and runs the query (IPDELIVERY = 1: web-delivery comandas left out).
    void Inicializa();
    void imprimir();
    void imprimirQrCode();

    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton9 = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override {}
    void ToolButton2Click() override;
    void ToolButton8Click();
    void ToolButton9Click();

private:
    // Inicializa and the empty-result message; false when there is nothing to show.
    bool consulta();
    // The receipt printer port, or "" after telling the user it is missing.
    QString porta();
};
