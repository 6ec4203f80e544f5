#pragma once

#include "TrabalhoFundo.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Aguarde..." while a long report or export runs on a worker thread: the step, a progress
// bar and "Cancelar". The window's event loop keeps running meanwhile; the dialog closes
// itself when the work ends.
class DialogoAguarde : public QDialog
{
    Q_OBJECT
public:
    DialogoAguarde(TrabalhoFundo& trabalho, QWidget* parent = nullptr);

    // Runs the work with the dialog up and returns when it has ended; raises the work's
    // failure, or Cancelado after "Cancelar" (nothing of the work is left open then).
    static void executa(QWidget* pai, const TDMXAL* principal, const TrabalhoFundo::Passos& passos);

    // Starts the work (when not started yet) with the dialog up and returns when it has ended
    // or, on each `aviso` of the work, `basta` holds (the rest of it goes on behind a window
    // that shows what is ready). Raises nothing: the caller asks the work how it ended.
    static void aguarda(QWidget* pai, TrabalhoFundo& trabalho,
                        const std::function<bool()>& basta = {});

    // Test hook: called with each dialog once it is up (a test presses "Cancelar" from here).
    static void defineAoMostrar(std::function<void(DialogoAguarde*)> passo);

    QLabel* lbAguarde = nullptr;
    QLabel* lbEtapa = nullptr;
    QProgressBar* pbAndamento = nullptr;
    QPushButton* btCancelar = nullptr;

protected:
    // Esc and the close button ask for a cancel; the dialog waits for the worker to stop.
    void reject() override;

private:
    void atualiza();

    TrabalhoFundo& m_trabalho;
    QTimer* m_relogio = nullptr;
};
