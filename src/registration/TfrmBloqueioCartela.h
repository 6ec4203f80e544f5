#pragma once

#include "ui/TFrmPadrao.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

// Blocks and unblocks cards (CART_BLOQUEIO), keeping the card registry (COMANDA) in step.
// The list shows every store's blocks, newest first.
class TfrmBloqueioCartela : public TFrmPadrao
{
    Q_OBJECT
public:
    TfrmBloqueioCartela(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    // Whether the current store already blocks this card; a text that is no card number
    // raises "Erro ao verificar comanda existe " + the reason.
    bool RegistroExiste(const QString& Comanda);
    // Shows the store's block of that card (what the card search does); false when none.
    bool abreBloqueio(int cartela);

    QLineEdit* edComanda = nullptr;
    QLineEdit* edPromoIni = nullptr;
    QTableView* dbgEmbalagens = nullptr;

protected:
    void FormShow() override;
    void TBNovoClick() override;
    void TBSalvarClick() override;
    void TBCancelarClick() override;
    void TBDeletarClick() override;
    void TBVisulizarClick() override;

private:
    void abreRegistro(const QVariant& cartela);
    void carregaLista();
    void mostraData();

    QStandardItemModel* m_lista = nullptr;
};
