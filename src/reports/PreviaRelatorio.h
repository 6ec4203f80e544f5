#pragma once

#include "Relatorio.h"

#include <functional>

class QPrintPreviewDialog;
class QWidget;

// The report on screen: a print preview, maximised at 100 %, whose print button reaches
// every installed printer (CUPS queues) and PDF.
namespace PreviaRelatorio
{
// Shows the preview modally and returns when it is closed.
void mostra(const Relatorio::Layout& layout, const FonteDados& dados, QWidget* pai = nullptr);
// Prints the report as one job on an installed printer ("" = the default one); raises Falha
// when the job could not be made.
void imprime(const Relatorio::Layout& layout, const FonteDados& dados, const QString& impressora);

// Test hook: called with each preview once it is shown (a test closes it from here).
void defineAoMostrar(std::function<void(QPrintPreviewDialog*)> passo);
} // namespace PreviaRelatorio
