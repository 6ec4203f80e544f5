#pragma once

#include "ui/TFrmPesquisa.h"

class QRadioButton;
class QStandardItemModel;

// The consumer links by contact or by document, the text anywhere; the list stays empty until
// Enter. CodPesquisa is the chosen row's ID, 0 when nothing was chosen.
class TfrmPesquisaCmdConsumidor : public TFrmPesquisa
{
    Q_OBJECT
public:
    TfrmPesquisaCmdConsumidor(TDMXAL& dm, int codLoja, QWidget* parent = nullptr);

    int CodPesquisa() const { return m_codigo; }
    void PesquisaLista(const QString& texto);
    static int escolhe(TDMXAL& dm, int codLoja, QWidget* parent);

    QRadioButton* rbContato = nullptr;
    QRadioButton* rbDocumento = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    void FormShow() override;
    void FormKeyPress(QChar& Key) override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;

private:
    QStandardItemModel* m_grade = nullptr;
    int m_codigo = 0;
};
