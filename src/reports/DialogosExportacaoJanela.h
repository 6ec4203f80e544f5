#pragma once

#include "Exportacao.h"

#include <functional>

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
