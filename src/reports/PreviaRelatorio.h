#pragma once

#include "Relatorio.h"

#include <functional>

class MotorRelatorio;
class PaginasEmAndamento;
class TrabalhoFundo;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The report on screen: a print preview, maximised at 100 %, whose print button reaches
// every installed printer (CUPS queues) and PDF. Its orientation and page set-up buttons
// lay the report out again on the page chosen, and that page is what gets printed.
namespace PreviaRelatorio
{
// Shows the preview modally and returns when it is closed. A job its print button could not
// hand to the printer is told in an error box and the preview stays open.
void mostra(const Relatorio::Layout& layout, const FonteDados& dados, QWidget* pai = nullptr);
// The same for a motor that may hold its layout already (laid out on a worker thread).
void mostra(MotorRelatorio& motor, QWidget* pai = nullptr);
// The preview of a report a worker is still laying out into paginas: up from the first page,
// modal, until closed; closing it early cancels the work and waits for it. The caller asks
// the work how it ended afterwards.
void mostraEmAndamento(MotorRelatorio& motor, PaginasEmAndamento& paginas,
                       TrabalhoFundo& trabalho, QWidget* pai = nullptr);
// The printer for a preview's print button: the print dialog, or the test hook below.
bool escolheImpressora(QPrinter& printer, QWidget* pai);
// Prints the report as one job on an installed printer ("" = the default one); raises Falha
// when the job could not be made.
void imprime(const Relatorio::Layout& layout, const FonteDados& dados, const QString& impressora);
// Prints on the printer as it is set (its page, its queue or PDF file). On a CUPS queue the
// queue is checked first and the job's acceptance after; raises Falha when either fails.
void imprimeConferido(MotorRelatorio& motor, QPrinter& printer);

// Test hook: called with each preview once it is shown (a test closes it from here).
void defineAoMostrar(std::function<void(QPrintPreviewDialog*)> passo);
// Test hook: chooses the printer in place of the print dialog; false cancels (null: the
// dialog asks).
void defineEscolhaImpressora(std::function<bool(QPrinter*)> escolha);
} // namespace PreviaRelatorio
