/*
 * Shows a report in a maximised dialog while a background job is still laying its pages out.
 * Signals from TrabalhoFundo call recebe, which pulls finished pages from PaginasEmAndamento into
 * the window's motor, shows the first page as soon as one exists and refreshes the toolbar. irPara
 * paints a single page into an image at the current zoom, and FolhaPrevia only draws that image.
 * Printing and PDF export stay off until the layout is whole, and closing cancels the job and
 * waits for it. mostraEmAndamento runs the dialog modally and lets a test hook see it once its
 * loop has started.
 */
#include "PreviaProgressiva.h"

#include "DialogoAguarde.h"
#include "MotorRelatorio.h"
#include "PaginasEmAndamento.h"
#include "PreviaRelatorio.h"
#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "ui/CaixaMensagem.h"

#include <QAction>
#include <QStyle>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{
// Test hooks: g_aoMostrar gets the dialog once its loop runs, and g_escolhaArquivo, when set,
// replaces the save dialog.
std::function<void(PreviaProgressiva*)> g_aoMostrar;
std::function<QString()> g_escolhaArquivo;
// Zoom multiplies the screen's logical dpi, and reduce and enlarge step by 1.25: from 1.0, six
// reductions reach about 0.26 and a seventh is clamped to 0.25.
constexpr double kZoomMinimo = 0.25;
constexpr double kZoomMaximo = 4.0;
} // namespace

// The page on screen, painted once into an image at the zoom chosen.
class FolhaPrevia : public QWidget
{
public:
    using QWidget::QWidget;
    // Fixing the widget to the image size lets the scroll area scroll over the whole page.
    void define(const QImage& imagem)
    {
        m_imagem = imagem;
        setFixedSize(imagem.size());
        update();
    }
    const QImage& imagem() const { return m_imagem; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_imagem);
    }

private:
    QImage m_imagem;
};

PreviaProgressiva::PreviaProgressiva(MotorRelatorio& motor, PaginasEmAndamento& paginas,
                                     TrabalhoFundo& trabalho, QWidget* pai)
    : QDialog(pai), m_motor(motor), m_paginas(paginas), m_trabalho(trabalho)
{
    setObjectName(u("PreviaProgressiva"));
    setWindowTitle(motor.layout().nomeDocumento);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    barra = new QToolBar(this);
    barra->setObjectName(u("barra"));
    l->addWidget(barra);
    auto acao = [this](const char* nome, const QString& texto, QKeySequence tecla,
                       QStyle::StandardPixmap icone, auto&& passo) {
        QAction* a = barra->addAction(style()->standardIcon(icone), texto);
        a->setObjectName(u(nome));
        a->setToolTip(texto);
        if (!tecla.isEmpty())
            a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, passo);
        return a;
    };
    acPrimeira = acao("acPrimeira", u("Primeira página"), QKeySequence(Qt::Key_Home),
                      QStyle::SP_MediaSkipBackward, [this] { irPara(1); });
    acAnterior = acao("acAnterior", u("Página anterior"), QKeySequence(Qt::Key_PageUp),
                      QStyle::SP_MediaSeekBackward, [this] { irPara(m_atual - 1); });
    edPagina = new QSpinBox(barra);
    edPagina->setObjectName(u("edPagina"));
    // The range grows as pages arrive (atualizaControles). With tracking off, the page changes
    // only when typing is committed, not at each digit.
    edPagina->setRange(1, 1);
    edPagina->setKeyboardTracking(false);
    edPagina->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edPagina->setMinimumWidth(70);
    barra->addWidget(edPagina);
    lbTotal = new QLabel(barra);
    lbTotal->setObjectName(u("lbTotal"));
    barra->addWidget(lbTotal);
    acProxima = acao("acProxima", u("Próxima página"), QKeySequence(Qt::Key_PageDown),
                     QStyle::SP_MediaSeekForward, [this] { irPara(m_atual + 1); });
    acUltima = acao("acUltima", u("Última página"), QKeySequence(Qt::Key_End),
                    QStyle::SP_MediaSkipForward, [this] { irPara(totalPaginas()); });
    barra->addSeparator();
    acReduz = acao("acReduz", u("Reduzir"), QKeySequence(Qt::Key_Minus), QStyle::SP_ArrowDown,
                   [this] { defineZoom(m_zoom / 1.25); });
    acAmplia = acao("acAmplia", u("Ampliar"), QKeySequence(Qt::Key_Plus), QStyle::SP_ArrowUp,
                    [this] { defineZoom(m_zoom * 1.25); });
    acLargura = acao("acLargura", u("Ajustar à largura"), QKeySequence(), QStyle::SP_TitleBarMaxButton,
                     [this] { ajustaLargura(); });
    barra->addSeparator();
    acImprimir = acao("acImprimir", u("Imprimir"), QKeySequence(QKeySequence::Print),
                      QStyle::SP_DialogSaveButton, [this] { imprime(); });
    acPdf = acao("acPdf", u("Exportar PDF"), QKeySequence(), QStyle::SP_DriveHDIcon,
                 [this] { exportaPdf(); });
    // Skips the echo when the value already equals the page shown; atualizaControles also blocks
    // signals while it sets the value.
    connect(edPagina, &QSpinBox::valueChanged, this, [this](int p) {
        if (p != m_atual)
            irPara(p);
    });

    area = new QScrollArea(this);
    area->setObjectName(u("area"));
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setBackgroundRole(QPalette::Dark);
    m_folha = new FolhaPrevia;
    area->setWidget(m_folha);
    l->addWidget(area, 1);

    // Both the per-batch notice and the job's end go through recebe, which runs on the dialog's
    // thread because the dialog is the receiver.
    connect(&m_trabalho, &TrabalhoFundo::aviso, this, [this] { recebe(); });
    connect(&m_trabalho, &TrabalhoFundo::terminado, this, [this] { recebe(); });

    const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen();
    if (tela)
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Within the dialog's own loop: a layout that already stopped short closes it there.
    QTimer::singleShot(0, this, [this] { recebe(); });
}

PreviaProgressiva::~PreviaProgressiva() = default;

void PreviaProgressiva::defineAoMostrar(std::function<void(PreviaProgressiva*)> passo)
{
    g_aoMostrar = std::move(passo);
}

void PreviaProgressiva::defineEscolhaArquivo(std::function<QString()> escolha)
{
    g_escolhaArquivo = std::move(escolha);
}

int PreviaProgressiva::totalPaginas() const
{
    return m_motor.totalPaginas();
}

QImage PreviaProgressiva::imagem() const
{
    return m_folha->imagem();
}

void PreviaProgressiva::recebe()
{
    // estava records whether the layout was already whole, so the page is repainted exactly when
    // it just became whole.
    const bool estava = m_completa;
    m_paginas.transfere(m_motor);
    m_completa = m_paginas.concluida();
    // iniciado excludes the moment before the job starts, when nothing is in progress yet but
    // nothing has failed either.
    if (!m_completa && !m_trabalho.emCurso() && m_trabalho.iniciado()) {
        // The layout stopped short (a failure): the caller reports it once this is closed.
        QDialog::reject();
        return;
    }
    // m_atual 0 means nothing shown yet; the first page to arrive is displayed at once.
    if (m_atual == 0 && totalPaginas() > 0)
        irPara(1);
    else if (m_completa && !estava)
        irPara(m_atual); // the page count on it is final now
    atualizaControles();
}

void PreviaProgressiva::atualizaControles()
{
    const int total = totalPaginas();
    {
        const QSignalBlocker bloqueio(edPagina);
        // With no pages the range is 0..1, so the value 0 from m_atual is accepted; otherwise it
        // is 1..total.
        edPagina->setRange(std::min(1, total), std::max(1, total));
        edPagina->setValue(m_atual);
    }
    lbTotal->setText(m_completa ? u(" de %1 ").arg(total)
                                : u(" de %1 (montando as páginas...) ").arg(total));
    acPrimeira->setEnabled(m_atual > 1);
    acAnterior->setEnabled(m_atual > 1);
    acProxima->setEnabled(m_atual < total);
    acUltima->setEnabled(m_atual < total);
    // The small tolerance treats a zoom within rounding distance of a limit as being at that
    // limit.
    acReduz->setEnabled(m_zoom > kZoomMinimo + 1e-9);
    acAmplia->setEnabled(m_zoom < kZoomMaximo - 1e-9);
    // Printing and the file need the whole layout.
    acImprimir->setEnabled(m_completa);
    acPdf->setEnabled(m_completa);
}

void PreviaProgressiva::irPara(int pagina)
{
    const int total = totalPaginas();
    if (total <= 0)
        return;
    // Clamped so callers can pass m_atual - 1 or m_atual + 1 at either end: 0 becomes 1, and total
    // + 1 becomes total.
    pagina = std::clamp(pagina, 1, total);
    const bool outra = pagina != m_atual;
    m_atual = pagina;
    const QPageLayout& pl = m_motor.paginaLayout();
    // At zoom 1 on a 96 dpi screen, pxPorMm is 96 / 25.4 ≈ 3.78, so a 210 mm wide sheet gives a
    // 794 px wide image.
    const double dpi = logicalDpiY() * m_zoom;
    const double pxPorMm = dpi / 25.4;
    const QRectF folha = pl.fullRect(QPageLayout::Millimeter);
    // The image covers the full sheet, and the painter is moved to the printable rect's corner,
    // since pintaPaginaEm draws from the top left of the printable area.
    QImage img(std::max(1, int(std::ceil(folha.width() * pxPorMm))),
               std::max(1, int(std::ceil(folha.height() * pxPorMm))), QImage::Format_RGB32);
    // Text takes its size from the image's resolution, as it would from a printer's.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF util = pl.paintRect(QPageLayout::Millimeter);
        p.translate(util.left() * pxPorMm, util.top() * pxPorMm);
        m_motor.pintaPaginaEm(p, pxPorMm, pagina);
    }
    m_folha->define(img);
    // Only a change of page scrolls back to the top; repainting at a new zoom keeps the scroll
    // position.
    if (outra)
        area->verticalScrollBar()->setValue(0);
    atualizaControles();
}

void PreviaProgressiva::defineZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    irPara(m_atual);
    atualizaControles();
}

void PreviaProgressiva::ajustaLargura()
{
    const double larguraMm = m_motor.paginaLayout().fullRect(QPageLayout::Millimeter).width();
    // Zoom is free width over the sheet's width in pixels at zoom 1: 786 px free for a 210 mm
    // sheet at 96 dpi gives about 0.99.
    const double livre = area->viewport()->width() - 8;
    if (larguraMm > 0 && livre > 0)
        defineZoom(livre / (larguraMm * logicalDpiX() / 25.4));
}

void PreviaProgressiva::keyPressEvent(QKeyEvent* evento)
{
    // The page box's Enter goes to the page, not to the dialog's default button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void PreviaProgressiva::reject()
{
    // Closing during the layout cancels the job and waits for it to stop before the dialog goes.
    if (m_trabalho.emCurso()) {
        m_trabalho.cancela();
        m_trabalho.espera();
    }
    QDialog::reject();
}

void PreviaProgressiva::imprime()
{
    if (!m_completa)
        return;
    const Relatorio::Layout& layout = m_motor.layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(layout.nomeDocumento);
    printer.setPageLayout(m_motor.paginaLayout());
    if (!PreviaRelatorio::escolheImpressora(printer, this))
        return;
    try {
        PreviaRelatorio::imprimeConferido(m_motor, printer);
        // The preview closes only after a print that raised nothing; on Falha it stays open and
        // shows the message.
        accept();
    } catch (const Falha& f) {
        MensagemErro(f.mensagem(), this);
    }
    // Another page chosen in the print dialog laid the report out again: show that one.
    irPara(std::min(m_atual, totalPaginas()));
}

void PreviaProgressiva::exportaPdf()
{
    if (!m_completa)
        return;
    const Relatorio::Layout& layout = m_motor.layout();
    QString arquivo;
    if (g_escolhaArquivo)
        arquivo = g_escolhaArquivo();
    else
        arquivo = QFileDialog::getSaveFileName(this, u("Exportar PDF"),
                                               PastaPrograma() + layout.nomeDocumento + u(".pdf"),
                                               u("Arquivos PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    // Painted on a worker from the layout already made; the file takes its name only whole.
    const MotorRelatorio::Paginacao paginacao = m_motor.paginacao();
    const FonteDados& dados = m_motor.dados();
    try {
        DialogoAguarde::executa(this, nullptr, [&](TDMXAL*, Andamento& andamento) {
            MotorRelatorio motor(layout, dados);
            motor.adota(paginacao);
            motor.defineAndamento(&andamento);
            motor.geraPdf(arquivo);
        });
    } catch (const Cancelado&) {
    } catch (const Falha& f) {
        MensagemErro(f.mensagem(), this);
    }
}

namespace PreviaRelatorio
{
void mostraEmAndamento(MotorRelatorio& motor, PaginasEmAndamento& paginas,
                       TrabalhoFundo& trabalho, QWidget* pai)
{
    PreviaProgressiva previa(motor, paginas, trabalho, pai);
    // Queued so the hook runs from inside exec's event loop, after the dialog has been shown.
    QTimer::singleShot(0, &previa, [&previa] {
        if (g_aoMostrar)
            g_aoMostrar(&previa);
    });
    // Blocks until the dialog closes; motor, paginas and trabalho must outlive this call.
    previa.exec();
}
} // namespace PreviaRelatorio
