#pragma once

#include "AvisosCaixa.h"

#include <QDialog>
#include <functional>

class Atualizador;
class QLabel;
class QProgressBar;

// "Atualização do Sistema": the installed and the published version, and a click on the
// picture's button downloads the update, starts the updater and ends the program.
class TfmAtualiza : public QDialog
{
    Q_OBJECT
public:
    // encerra: ends the program once the updater has started.
    explicit TfmAtualiza(std::function<void()> encerra, QWidget* parent = nullptr);
    ~TfmAtualiza() override;

    void FormCreate();
    // The update; true when the updater started.
    bool BitBtn1Click();
    Atualizador& atualizador() { return *m_atualizador; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public slots:
    void reject() override;

private:
    void IdHTTP1WorkBegin(const QString& arquivo);
    void IdHTTP1Work(qint64 recebidos, qint64 total);
    void IdHTTP1WorkEnd();

    AvisosCaixa m_avisos;
    Atualizador* m_atualizador = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lbVerAtual = nullptr;
    QLabel* lbVerDownload = nullptr;
    QLabel* lbFile = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* BitBtn1 = nullptr;
};
