#include "PreviaRelatorio.h"

#include "MotorRelatorio.h"
#include "platform/Falha.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"
#include "ui/CaixaMensagem.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

namespace
{
std::function<void(QPrintPreviewDialog*)> g_aoMostrar;
std::function<bool(QPrinter*)> g_escolha;

// The dialog's own print action: it would print past every check (a stopped queue or a job
// CUPS refused would pass for printed), so the checked road replaces it.
QAction* acaoImprimir(QPrintPreviewDialog& previa)
{
    const QString texto = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : previa.findChildren<QAction*>())
        if (a->text() == texto)
            return a;
    return nullptr;
}
} // namespace

namespace PreviaRelatorio
{

void defineAoMostrar(std::function<void(QPrintPreviewDialog*)> passo)
{
    g_aoMostrar = std::move(passo);
}

void defineEscolhaImpressora(std::function<bool(QPrinter*)> escolha)
{
    g_escolha = std::move(escolha);
}

bool escolheImpressora(QPrinter& printer, QWidget* pai)
{
    if (g_escolha)
        return g_escolha(&printer);
    QPrintDialog dialogo(&printer, pai);
    return dialogo.exec() == QDialog::Accepted;
}

void mostra(const Relatorio::Layout& layout, const FonteDados& dados, QWidget* pai)
{
    MotorRelatorio motor(layout, dados);
    mostra(motor, pai);
}

void mostra(MotorRelatorio& motor, QWidget* pai)
{
    const Relatorio::Layout& layout = motor.layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(layout.nomeDocumento);
    printer.setPageLayout(layout.pageLayout());
    QPrintPreviewDialog previa(&printer, pai);
    previa.setWindowTitle(layout.nomeDocumento);
    // On the printer's page as it stands: the orientation and page set-up buttons change it.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&](QPrinter* p) { motor.imprimeNaPaginaDoDispositivo(*p); });
    if (QAction* imprimir = acaoImprimir(previa)) {
        QObject::disconnect(imprimir, nullptr, &previa, nullptr);
        QObject::connect(imprimir, &QAction::triggered, &previa, [&] {
            if (!escolheImpressora(printer, &previa))
                return;
            try {
                imprimeConferido(motor, printer);
                previa.accept();
            } catch (const Falha& f) {
                MensagemErro(f.mensagem(), &previa);
            }
        });
    }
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

void imprimeConferido(MotorRelatorio& motor, QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        motor.imprimeNaPaginaDoDispositivo(printer);
        return;
    }
    const QString nome = printer.printerName();
    if (nome.isEmpty())
        throw Falha(u("Nenhuma impressora instalada"));
    if (QPrinterInfo::printerInfo(nome).isNull())
        throw Falha(u("Impressora não encontrada: ") + nome);
    confereFilaCups(nome);
    motor.imprimeNaPaginaDoDispositivo(printer);
    // The job goes to CUPS when the painter ends; a refusal is only known from CUPS.
    QString erro;
    if (cupsFalhou(&erro))
        throw Falha(u("Não foi possível concluir a impressão em ") + nome + u(": ") + erro);
}

void imprime(const Relatorio::Layout& layout, const FonteDados& dados, const QString& impressora)
{
    const QString nome = impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : impressora;
    if (nome.isEmpty())
        throw Falha(u("Nenhuma impressora instalada"));
    if (QPrinterInfo::printerInfo(nome).isNull())
        throw Falha(u("Impressora não encontrada: ") + nome);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(nome);
    printer.setDocName(layout.nomeDocumento);
    printer.setPageLayout(layout.pageLayout());
    MotorRelatorio motor(layout, dados);
    imprimeConferido(motor, printer);
}

} // namespace PreviaRelatorio
