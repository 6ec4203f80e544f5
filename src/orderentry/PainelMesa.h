#pragma once

#include <QFrame>
#include <QVariant>

class QLineEdit;
class QPushButton;

// "Identificação de  Mesa": the floating panel that asks the table and the occupants. Enter
// moves from the table to the occupants and on to "Gravar"; Esc is "Sair".
class PainelMesa : public QFrame
{
    Q_OBJECT
public:
    explicit PainelMesa(QWidget* parent = nullptr);

    // Shows the panel centred on its parent with these values and focuses the table field.
    void mostra(const QVariant& mesa, const QVariant& ocupantes);
    // Hides the panel and clears its fields.
    void esconde();

signals:
    void gravar(int mesa, int ocupantes);
    void sair();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QLineEdit* edMesa = nullptr;
    QLineEdit* edNumOcupante = nullptr;
    QPushButton* btSalvar = nullptr;
    QPushButton* btSair = nullptr;
};
