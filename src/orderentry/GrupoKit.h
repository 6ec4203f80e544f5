#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Kit de produtos": the kit's name, kind and number in a kit window, with the price alert
// and the rename and search buttons. The window handles their keys.
class GrupoKit : public QGroupBox
{
    Q_OBJECT
public:
    explicit GrupoKit(QWidget* parent = nullptr);

    bool temporario() const;
    void defineTemporario(bool temporario);
    void mostraNumero(int numero);
    void limpa();

    QLineEdit* edNomeKit = nullptr;
    QComboBox* cbTipoKit = nullptr;
    QLabel* lblNumeroKit = nullptr;
    QToolButton* img_red = nullptr;
    QPushButton* btRenomearKit = nullptr;
    QPushButton* SpeedButton1 = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
};
