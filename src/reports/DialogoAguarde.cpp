/*
 * A modal wait dialog driving a TrabalhoFundo: a 100 ms timer polls the work's progress into the
 * step label and bar, and the work's terminado signal stops the timer and accepts the dialog.
 * Cancelling only asks the work to stop; the dialog stays up until terminado arrives. aguarda can
 * also close early when the caller's test passes on an aviso, and executa runs a whole work: build
 * it, wait, then conclui. A file-wide hook, set through defineAoMostrar, is called with each
 * dialog once its loop runs.
 */
#include "DialogoAguarde.h"

#include "platform/Utilidades.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
std::function<void(DialogoAguarde*)> g_aoMostrar;
}

DialogoAguarde::DialogoAguarde(TrabalhoFundo& trabalho, QWidget* parent)
    : QDialog(parent), m_trabalho(trabalho)
{
    setObjectName(u("DialogoAguarde"));
    setWindowTitle(u("Aguarde..."));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* l = new QVBoxLayout(this);
    lbAguarde = new QLabel(u("Aguarde..."), this);
    lbAguarde->setObjectName(u("lbAguarde"));
    lbAguarde->setAlignment(Qt::AlignCenter);
    QFont f = lbAguarde->font();
    f.setBold(true);
    f.setPointSize(14);
    lbAguarde->setFont(f);
    l->addWidget(lbAguarde);
    lbEtapa = new QLabel(this);
    lbEtapa->setObjectName(u("lbEtapa"));
    lbEtapa->setAlignment(Qt::AlignCenter);
    l->addWidget(lbEtapa);
    pbAndamento = new QProgressBar(this);
    pbAndamento->setObjectName(u("pbAndamento"));
    pbAndamento->setMinimumWidth(320);
    // A 0 to 0 range makes the bar an indeterminate busy indicator until a total is known.
    pbAndamento->setRange(0, 0);
    l->addWidget(pbAndamento);
    btCancelar = new QPushButton(u("Cancelar"), this);
    btCancelar->setObjectName(u("btCancelar"));
    l->addWidget(btCancelar, 0, Qt::AlignCenter);
    // The button goes through the overridden reject, so while the work runs it cancels rather than
    // closes.
    connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });

    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, [this] { atualiza(); });
    // terminado is what closes the dialog in every ending, a cancel included.
    connect(&m_trabalho, &TrabalhoFundo::terminado, this, [this] {
        m_relogio->stop();
        accept();
    });
}

void DialogoAguarde::defineAoMostrar(std::function<void(DialogoAguarde*)> passo)
{
    g_aoMostrar = std::move(passo);
}

void DialogoAguarde::atualiza()
{
    const Andamento& a = m_trabalho.andamento();
    // After a cancel the labels stop updating, so "Cancelando..." stays shown.
    if (a.cancelado())
        return;
    lbEtapa->setText(a.textoEtapa());
    const qint64 total = a.total();
    if (total <= 0) {
        pbAndamento->setRange(0, 0);
        return;
    }
    // The bar counts in thousandths: row and page counts may pass what an int holds.
    pbAndamento->setRange(0, 1000);
    // Example: 3 of 7 done gives 3000 / 7 = 428; a done count above the total is capped at 1000.
    pbAndamento->setValue(static_cast<int>(std::min<qint64>(1000, a.feito() * 1000 / total)));
}

void DialogoAguarde::reject()
{
    // With no work running there is nothing to wait for, so the dialog closes at once.
    if (!m_trabalho.emCurso()) {
        QDialog::reject();
        return;
    }
    m_trabalho.cancela();
    btCancelar->setEnabled(false);
    lbEtapa->setText(u("Cancelando..."));
}

void DialogoAguarde::aguarda(QWidget* pai, TrabalhoFundo& trabalho,
                             const std::function<bool()>& basta)
{
    DialogoAguarde dialogo(trabalho, pai);
    if (basta)
        connect(&trabalho, &TrabalhoFundo::aviso, &dialogo, [&] {
            if (!trabalho.andamento().cancelado() && basta()) {
                dialogo.m_relogio->stop();
                dialogo.accept();
            }
        });
    // A work the caller already started is not started again.
    if (!trabalho.iniciado())
        trabalho.inicia();
    dialogo.m_relogio->start();
    // Zero-delay single shot: the hook runs only once exec's event loop is up.
    QTimer::singleShot(0, &dialogo, [&dialogo] {
        if (g_aoMostrar)
            g_aoMostrar(&dialogo);
    });
    // A work that ends before the loop starts still closes the dialog: the signal is queued.
    dialogo.exec();
}

void DialogoAguarde::executa(QWidget* pai, const TDMXAL* principal,
                             const TrabalhoFundo::Passos& passos)
{
    TrabalhoFundo trabalho(principal, passos);
    aguarda(pai, trabalho);
    // Called only after the dialog has closed, whether the work finished or was cancelled.
    trabalho.conclui();
}
