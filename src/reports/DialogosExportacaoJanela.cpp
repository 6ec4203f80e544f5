/*
 * Two implementations of the export's dialog interface: one shows real message boxes over a parent
 * window and opens files on the desktop, unless a global test hook takes them. The other forwards
 * each call to a real implementation on the window's thread and blocks the calling worker until
 * that call returns.
 */
#include "DialogosExportacaoJanela.h"

#include "ui/CaixaMensagem.h"

#include <QDesktopServices>
#include <QThread>
#include <QUrl>

namespace
{
std::function<void(const QString&)> g_abridor;
}

void DialogosExportacaoJanela::defineAbridor(std::function<void(const QString&)> abridor)
{
    g_abridor = std::move(abridor);
}

void DialogosExportacaoJanela::aviso(const QString& titulo, const QString& texto)
{
    CaixaMensagem::mostra(m_pai, QMessageBox::Warning, titulo, texto);
}

void DialogosExportacaoJanela::informacao(const QString& titulo, const QString& texto)
{
    CaixaMensagem::mostra(m_pai, QMessageBox::Information, titulo, texto);
}

bool DialogosExportacaoJanela::pergunta(const QString& titulo, const QString& texto)
{
    // Only Yes counts as agreement; No or closing the box gives false.
    return CaixaMensagem::mostra(m_pai, QMessageBox::Question, titulo, texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DialogosExportacaoJanela::abreArquivo(const QString& caminho)
{
    if (g_abridor)
        g_abridor(caminho);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void DialogosExportacaoFundo::naJanela(const std::function<void()>& passo)
{
    // Already on the window's thread the step runs directly, since a blocking queued call into
    // one's own thread would deadlock.
    if (QThread::currentThread() == m_janela->thread())
        passo();
    else
        QMetaObject::invokeMethod(m_janela, passo, Qt::BlockingQueuedConnection);
}

void DialogosExportacaoFundo::aviso(const QString& titulo, const QString& texto)
{
    naJanela([&] { m_real.aviso(titulo, texto); });
}

void DialogosExportacaoFundo::informacao(const QString& titulo, const QString& texto)
{
    naJanela([&] { m_real.informacao(titulo, texto); });
}

bool DialogosExportacaoFundo::pergunta(const QString& titulo, const QString& texto)
{
    bool sim = false;
    // sim is written on the window's thread and read here only after the blocking call has
    // returned.
    naJanela([&] { sim = m_real.pergunta(titulo, texto); });
    return sim;
}

void DialogosExportacaoFundo::abreArquivo(const QString& caminho)
{
    naJanela([&] { m_real.abreArquivo(caminho); });
}
