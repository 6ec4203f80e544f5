#pragma once

#include "ui/TFrmPesquisa.h"

#include <QPointer>

class TfrmBloqueioCartela;

// The store's blocked cards by number; a double click loads the chosen block into the card
// blocking window that opened the search.
class TfrmPesquisaComandaBloq : public TFrmPesquisa
{
    Q_OBJECT
public:
    TfrmPesquisaComandaBloq(TDMXAL& dm, int codLoja, TfrmBloqueioCartela* destino,
                            QWidget* parent = nullptr);

protected:
    QString valorPesquisado(const QString& texto) const override;
    void FormShow() override;
    void DBGridDblClick() override;

private:
    QPointer<TfrmBloqueioCartela> m_destino;
};
