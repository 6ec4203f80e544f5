#pragma once

#include <QDialog>

#include <functional>

class MotorRelatorio;
class PaginasEmAndamento;
class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;
class TrabalhoFundo;
class FolhaPrevia;

// The preview of a long report: shown as soon as its first page is laid out, one page at a
// time, while a worker lays out the others; the page count grows as they arrive. Only the
// page on screen is painted. Closing it while pages are still being laid out cancels the
// worker and waits for it to stop, so nothing of the work is left open.
class PreviaProgressiva : public QDialog
{
    Q_OBJECT
public:
    // motor: the window's own, over the window's rows; the pages come from paginas, laid
    // out by trabalho (which may have ended already).
    PreviaProgressiva(MotorRelatorio& motor, PaginasEmAndamento& paginas, TrabalhoFundo& trabalho,
                      QWidget* pai = nullptr);
    ~PreviaProgressiva() override;

    int paginaAtual() const { return m_atual; }
    int totalPaginas() const;
    // Every page is laid out (the count is final).
    bool completa() const { return m_completa; }
    void irPara(int pagina);
    double zoom() const { return m_zoom; }
    const MotorRelatorio& motor() const { return m_motor; }
    // The page on screen as the screen shows it (tests look at it).
    QImage imagem() const;

    // Test hook: called with each preview once it is up (a test closes it from here).
    static void defineAoMostrar(std::function<void(PreviaProgressiva*)> passo);
    // Test hook: the file name in place of the save dialog ("" cancels; null: the dialog asks).
    static void defineEscolhaArquivo(std::function<QString()> escolha);

    QToolBar* barra = nullptr;
    QAction* acPrimeira = nullptr;
    QAction* acAnterior = nullptr;
    QAction* acProxima = nullptr;
    QAction* acUltima = nullptr;
    QAction* acAmplia = nullptr;
    QAction* acReduz = nullptr;
    QAction* acLargura = nullptr;
    QAction* acImprimir = nullptr;
    QAction* acPdf = nullptr;
    QSpinBox* edPagina = nullptr;
    QLabel* lbTotal = nullptr;
    QScrollArea* area = nullptr;

protected:
    // Esc and the close button: a layout still running is cancelled and waited for.
    void reject() override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void recebe();
    void atualizaControles();
    void defineZoom(double zoom);
    void ajustaLargura();
    void imprime();
    void exportaPdf();

    MotorRelatorio& m_motor;
    PaginasEmAndamento& m_paginas;
    TrabalhoFundo& m_trabalho;
    FolhaPrevia* m_folha = nullptr;
    int m_atual = 0;
    double m_zoom = 1.0;
    bool m_completa = false;
};
