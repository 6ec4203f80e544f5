#pragma once

#include "Exportacao.h"

#include <functional>

class QObject;
class QWidget;

// The export's boxes through the program's message boxes (test hooks answer them) and the
// workbook opened by the desktop.
class DialogosExportacaoJanela : public DialogosExportacao
{
public:
    explicit DialogosExportacaoJanela(QWidget* pai = nullptr) : m_pai(pai) {}
    void aviso(const QString& titulo, const QString& texto) override;
    void informacao(const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto) override;
    void abreArquivo(const QString& caminho) override;

    // Test hook: receives the file instead of the desktop (null: the desktop opens it).
    static void defineAbridor(std::function<void(const QString&)> abridor);

private:
    QWidget* m_pai;
};

// The boxes of an export running on a worker: each question waits for its answer from the
// window's thread (where the real boxes live), as the export would on that thread.
class DialogosExportacaoFundo : public DialogosExportacao
{
public:
    // janela: an object of the window's thread (the boxes run in its event loop).
    DialogosExportacaoFundo(DialogosExportacao& real, QObject* janela)
        : m_real(real), m_janela(janela)
    {
    }
    void aviso(const QString& titulo, const QString& texto) override;
    void informacao(const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto) override;
    void abreArquivo(const QString& caminho) override;

private:
    void naJanela(const std::function<void()>& passo);

    DialogosExportacao& m_real;
    QObject* m_janela;
};
