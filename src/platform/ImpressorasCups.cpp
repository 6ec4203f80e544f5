#include "Falha.h"
#include "ImpressorasSistema.h"
#include "Utilidades.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

// Qt spools a job on a queue that refuses it, or that is stopped, without a word: the ticket
// would count as printed and never reach the station. Such a queue is refused here.
void confereFilaCups(const QString& nome)
{
    cups_dest_t* destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.toUtf8().constData(), nullptr);
    if (!destino)
        return; // not a CUPS queue Qt could not print to either; Qt reports it
    const char* aceita =
        cupsGetOption("printer-is-accepting-jobs", destino->num_options, destino->options);
    const char* estado = cupsGetOption("printer-state", destino->num_options, destino->options);
    const bool recusa = aceita && qstrcmp(aceita, "false") == 0;
    const bool parada = estado && qstrcmp(estado, "5") == 0;
    cupsFreeDests(1, destino);
    if (recusa)
        throw Falha(u("A impressora ") + nome + u(" não está aceitando trabalhos"));
    if (parada)
        throw Falha(u("A impressora ") + nome + u(" está parada (fora de linha)"));
}

bool cupsFalhou(QString* mensagem)
{
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return false;
    *mensagem = QString::fromUtf8(cupsLastErrorString());
    return true;
}

namespace
{

QString filaPronta(const QString& impressora)
{
    const QString nome = impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : impressora;
    if (nome.isEmpty())
        throw Falha(QStringLiteral("Nenhuma impressora instalada"));
    if (QPrinterInfo::printerInfo(nome).isNull())
        throw Falha(QStringLiteral("Impressora não encontrada: ") + nome);
    confereFilaCups(nome);
    return nome;
}

QPageSize paginaMm(const QSizeF& tamanhoMm)
{
    return QPageSize(tamanhoMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

class ImpressorasCups : public ImpressorasSistema
{
public:
    QStringList nomes() const override { return QPrinterInfo::availablePrinterNames(); }
    QString padrao() const override { return QPrinterInfo::defaultPrinterName(); }

    void imprimePagina(const QString& impressora, const QSizeF& tamanhoMm,
                       const Desenho& desenho) override
    {
        const QString nome = filaPronta(impressora);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(nome);
        printer.setDocName(QStringLiteral("Brisvel"));
        printer.setFullPage(true);
        printer.setPageSize(paginaMm(tamanhoMm));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p;
        if (!p.begin(&printer))
            throw Falha(QStringLiteral("Não foi possível iniciar a impressão em ") + nome);
        desenho(p);
        if (!p.end() || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
            throw Falha(QStringLiteral("Não foi possível concluir a impressão em ") + nome +
                        (cupsLastError() > IPP_STATUS_OK_CONFLICTING
                             ? u(": ") + QString::fromUtf8(cupsLastErrorString())
                             : QString()));
    }

    void imprimeLinhas(const QString& impressora, const QStringList& linhas,
                       const std::optional<QFont>& fonte) override
    {
        const QString nome = filaPronta(impressora);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(nome);
        printer.setDocName(QStringLiteral("Brisvel"));
        // The job is handed to CUPS when the painter ends, on this thread's CUPS connection.
        if (!desenhaLinhas(printer, linhas, fonte) || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
            throw Falha(QStringLiteral("Não foi possível concluir a impressão em ") + nome +
                        (cupsLastError() > IPP_STATUS_OK_CONFLICTING
                             ? u(": ") + QString::fromUtf8(cupsLastErrorString())
                             : QString()));
    }
};

} // namespace

bool desenhaLinhas(QPrinter& printer, const QStringList& linhas, const std::optional<QFont>& fonte)
{
    // The painter starts at the top-left of the printable area (the printer's own margins
    // kept, no full page mode): drawn from the paper's edge, the first column falls outside
    // what the head reaches on printers with hardware margins.
    QPainter p;
    if (!p.begin(&printer))
        throw Falha(QStringLiteral("Não foi possível iniciar a impressão em ") +
                    printer.printerName());
    if (fonte)
        p.setFont(*fonte);
    const QFontMetrics fm = p.fontMetrics();
    const int altura = fm.height();
    const int fimPagina = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 0;
    // A long ticket goes on in a new page rather than being drawn past the paper's end.
    auto desenha = [&](const QString& texto) {
        if (y > 0 && y + altura > fimPagina) {
            printer.newPage();
            y = 0;
        }
        p.drawText(QPoint(0, y + fm.ascent()), texto);
    };
    for (const QString& linha : linhas) {
        desenha(linha);
        y += altura;
    }
    for (int i = 0; i < 13; ++i) {
        y += altura;
        desenha(QStringLiteral("   "));
    }
    return p.end();
}

void paginaEmPdf(const QString& arquivo, const QSizeF& tamanhoMm,
                 const ImpressorasSistema::Desenho& desenho)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Brisvel"));
    pdf.setPageSize(paginaMm(tamanhoMm));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&pdf))
        throw Falha(QStringLiteral("Não foi possível gravar ") + arquivo);
    desenho(p);
    if (!p.end())
        throw Falha(QStringLiteral("Não foi possível gravar ") + arquivo);
}

std::unique_ptr<ImpressorasSistema> criaImpressorasCups()
{
    return std::make_unique<ImpressorasCups>();
}
