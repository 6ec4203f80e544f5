/*
 * Runs a work function on a thread of its own and hands its outcome to the thread that started it.
 * On the worker, corre either opens a second connection or passes null, runs the test hook and
 * then the steps, and stores any exception before it sets m_fim. The thread's finished signal is
 * queued to terminado, after which the owner calls conclui. The window reads Andamento while the
 * worker writes it: the stage text sits behind a mutex, and the counters and the cancel flag are
 * atomics.
 */
#include "TrabalhoFundo.h"

#include "data/TDMXAL.h"

#include <QMutexLocker>
#include <QThread>

namespace
{
std::atomic<int> g_numero{0};
std::atomic<int> g_abertas{0};
std::function<void(Andamento&)> g_antesDosPassos;
} // namespace

void Andamento::etapa(const QString& texto, qint64 total)
{
    QMutexLocker travado(&m_trava);
    m_etapa = texto;
    m_feito.store(0, std::memory_order_relaxed);
    m_total.store(total, std::memory_order_relaxed);
}

QString Andamento::textoEtapa() const
{
    QMutexLocker travado(&m_trava);
    return m_etapa;
}

TrabalhoFundo::TrabalhoFundo(const TDMXAL* principal, Passos passos, QObject* parent)
    : QObject(parent), m_comBanco(principal != nullptr), m_passos(std::move(passos))
{
    if (principal)
        m_descricao = principal->descricaoConexao();
}

TrabalhoFundo::~TrabalhoFundo()
{
    // Cancelling first lets a work that calls confere stop at its next step, so the wait below
    // does not last until the whole work ends on its own.
    if (m_thread) {
        m_andamento.cancela();
        m_thread->wait();
    }
}

void TrabalhoFundo::defineAntesDosPassos(std::function<void(Andamento&)> passo)
{
    g_antesDosPassos = std::move(passo);
}

int TrabalhoFundo::conexoesAbertas()
{
    return g_abertas.load();
}

bool TrabalhoFundo::emCurso() const
{
    return m_thread && !m_fim.load();
}

void TrabalhoFundo::inicia()
{
    m_thread.reset(QThread::create([this] { corre(); }));
    connect(m_thread.get(), &QThread::finished, this, &TrabalhoFundo::terminado,
            Qt::QueuedConnection);
    m_thread->start();
}

void TrabalhoFundo::espera()
{
    if (m_thread)
        m_thread->wait();
}

void TrabalhoFundo::avisa()
{
    QMetaObject::invokeMethod(this, [this] { emit aviso(); }, Qt::QueuedConnection);
}

void TrabalhoFundo::corre()
{
    try {
        if (m_comBanco)
            correComBanco();
        else {
            if (g_antesDosPassos)
                g_antesDosPassos(m_andamento);
            m_passos(nullptr, m_andamento);
        }
    } catch (...) {
        m_falha = std::current_exception();
    }
    m_fim = true;
}

void TrabalhoFundo::correComBanco()
{
    // Counted until the connection is gone; the work's statements and sets end before it does
    // (also on a failure), and closing it ends whatever transaction it left open.
    struct Conta {
        Conta() { ++g_abertas; }
        ~Conta() { --g_abertas; }
    } conta;
    // Each worker connection gets its own name, trabalho1, trabalho2 and so on, from the atomic
    // counter, even when two workers start at once.
    TDMXAL dm(QStringLiteral("trabalho%1").arg(++g_numero));
    const QString erro = dm.abreSegundaConexao(m_descricao);
    if (!erro.isEmpty())
        throw Falha(erro);
    if (g_antesDosPassos)
        g_antesDosPassos(m_andamento);
    m_passos(&dm, m_andamento);
}

void TrabalhoFundo::conclui() const
{
    // A stored failure wins, including a Cancelado the work threw itself. A cancel the work never
    // checked still raises Cancelado here.
    if (m_falha)
        std::rethrow_exception(m_falha);
    if (m_andamento.cancelado())
        throw Cancelado();
}
