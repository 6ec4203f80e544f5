#pragma once

#include "ListasAtendimento.h"

#include <QGroupBox>
#include <optional>

class QDateEdit;
class QPushButton;
class QTableView;
class ModeloComandasAbertas;

// "Comandas Abertas": the open-documents list of the order entry window with its refresh
// button and period box. A click on a row asks the window to open that document.
class PainelComandasAbertas : public QGroupBox
{
    Q_OBJECT
public:
    explicit PainelComandasAbertas(QWidget* parent = nullptr);

    ModeloComandasAbertas& modelo() { return *m_modelo; }
    QDate inicio() const;
    QDate fim() const;
    void mostraPeriodo(bool mostrar);
    void definePeriodo(const QDate& inicio, const QDate& fim);
    void mostraColunaCliente(bool mostrar);
    // The rows of a full reload, with the row of the number on screen selected.
    void mostra(QList<LinhaAberta> linhas, int numeroAtual);
    // The row of the document on screen, refreshed on its own and selected.
    void atualizaLinha(const LinhaAberta& linha);
    // The listed row of a number, if the list holds it.
    std::optional<LinhaAberta> linhaDe(int numero) const;
    void seleciona(int numero);

signals:
    void atualizar();
    // "Atualizar Registros" (besides atualizar).
    void atualizarRegistros();
    void escolhido(const LinhaAberta& linha);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    ModeloComandasAbertas* m_modelo = nullptr;
    QTableView* cxGrid1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QGroupBox* gbDataAberto = nullptr;
    QDateEdit* edDataIni = nullptr;
    QDateEdit* edDataFin = nullptr;
    QPushButton* btPesquisarAbertas = nullptr;
};
