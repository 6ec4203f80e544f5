#include "PreviaRelatorio.h"

#include "MotorRelatorio.h"
#include "platform/Falha.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

namespace
{
std::function<void(QPrintPreviewDialog*)> g_aoMostrar;
}

namespace PreviaRelatorio
{

void defineAoMostrar(std::function<void(QPrintPreviewDialog*)> passo)
{
    g_aoMostrar = std::move(passo);
}

void mostra(const Relatorio::Layout& layout, const FonteDados& dados, QWidget* pai)
{
    MotorRelatorio motor(layout, dados);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(layout.nomeDocumento);
    printer.setPageLayout(layout.pageLayout());
    QPrintPreviewDialog previa(&printer, pai);
    previa.setWindowTitle(layout.nomeDocumento);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&](QPrinter* p) { motor.imprime(*p); });
    // The whole screen also where no window manager maximises it.
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
        previa.setGeometry(tela->availableGeometry());
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    // The dialog fits the page to its width when shown; 100 % is set once it is up.
    QTimer::singleShot(0, &previa, [&previa] {
        if (auto* w = previa.findChild<QPrintPreviewWidget*>()) {
            w->setZoomMode(QPrintPreviewWidget::CustomZoom);
            w->setZoomFactor(1.0);
        }
        if (g_aoMostrar)
            g_aoMostrar(&previa);
    });
    previa.exec();
}

void imprime(const Relatorio::Layout& layout, const FonteDados& dados, const QString& impressora)
{
    const QString nome = impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : impressora;
    if (nome.isEmpty())
        throw Falha(u("Nenhuma impressora instalada"));
    if (QPrinterInfo::printerInfo(nome).isNull())
        throw Falha(u("Impressora não encontrada: ") + nome);
    confereFilaCups(nome);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(nome);
    printer.setDocName(layout.nomeDocumento);
    MotorRelatorio motor(layout, dados);
    motor.imprime(printer);
    // The job goes to CUPS when the painter ends; a refusal is only known from CUPS.
    QString erro;
    if (cupsFalhou(&erro))
        throw Falha(u("Não foi possível concluir a impressão em ") + nome + u(": ") + erro);
}

} // namespace PreviaRelatorio
