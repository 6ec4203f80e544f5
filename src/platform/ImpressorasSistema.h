#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;

// The printers installed on the machine (the CUPS queues) and the plain-text page printing on
// one of them. Tests replace it with a double that records what would have been printed.
class ImpressorasSistema
{
public:
    virtual ~ImpressorasSistema() = default;
    // Installed printer names, in the order the system lists them.
    virtual QStringList nomes() const = 0;
    // Draws each line under the previous one, then 13 blank lines to feed the paper past the
    // tear bar, as one job. An empty printer name means the default printer; no font keeps
    // the printer's default font. Raises Falha when no job could be made.
    virtual void imprimeLinhas(const QString& impressora, const QStringList& linhas,
                               const std::optional<QFont>& fonte) = 0;
    // The default printer's name; "" when the machine has none.
    virtual QString padrao() const = 0;
    // One page of the given size in millimetres, drawn by `desenho` on a painter whose
    // device is the page (its resolution tells the scale), as one job on that printer ("" =
    // the default printer). Raises Falha when the job could not be made or finished.
    using Desenho = std::function<void(QPainter&)>;
    virtual void imprimePagina(const QString& impressora, const QSizeF& tamanhoMm,
                               const Desenho& desenho) = 0;
};

// The same page written as a PDF file; raises Falha when the file could not be written.
void paginaEmPdf(const QString& arquivo, const QSizeF& tamanhoMm,
                 const ImpressorasSistema::Desenho& desenho);
// Raises Falha when the CUPS queue refuses jobs or is stopped (Qt would spool there silently).
void confereFilaCups(const QString& nome);
// True, with CUPS's text, when the last request of this thread failed (a job not accepted).
bool cupsFalhou(QString* mensagem);

// The CUPS queues seen through Qt PrintSupport.
std::unique_ptr<ImpressorasSistema> criaImpressorasCups();
// The page printing of imprimeLinhas on a printer already chosen (a PDF file in tests), from
// the top-left of its printable area: false when the job could not be finished; raises Falha
// when it could not be begun.
bool desenhaLinhas(QPrinter& printer, const QStringList& linhas, const std::optional<QFont>& fonte);
