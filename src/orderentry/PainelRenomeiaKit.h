#pragma once

#include <QFrame>

class QLineEdit;
class QPushButton;

// "Renomear Kit": the floating panel with the kit's new name.
class PainelRenomeiaKit : public QFrame
{
    Q_OBJECT
public:
    explicit PainelRenomeiaKit(QWidget* parent = nullptr);

    // Shown at top 200, left 160 with the current name, focused.
    void mostra(const QString& nome);
    void esconde();

    QLineEdit* edtRenomeiaKit = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

signals:
    void gravar(const QString& nome);
    void sair();
};
