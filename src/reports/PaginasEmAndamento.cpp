/*
 * Carries pages from the thread that lays the report out to the window's thread. acompanha hooks
 * entrega into the motor, and entrega copies each final page and its rows into lists under the
 * mutex. conclui stores the whole layout. transfere swaps the lists out and hands them to the
 * window's motor. The aviso callback fires once per batch and is re-armed when transfere takes
 * that batch.
 */
#include "PaginasEmAndamento.h"

#include <QMutexLocker>

namespace
{
std::function<void(int, const Andamento*)> g_aposEntrega;
}

void PaginasEmAndamento::defineAposEntrega(std::function<void(int, const Andamento*)> passo)
{
    g_aposEntrega = std::move(passo);
}

void PaginasEmAndamento::acompanha(MotorRelatorio& motor, const Andamento* andamento)
{
    m_andamento = andamento;
    motor.defineAoFecharPagina(
        [this](const MotorRelatorio& m, int pagina) { entrega(m, pagina); });
}

void PaginasEmAndamento::entrega(const MotorRelatorio& motor, int pagina)
{
    {
        QMutexLocker travado(&m_trava);
        m_novas.append(motor.paginas()[pagina - 1]);
        m_linhas.append(motor.linhasDaPagina(pagina));
        m_prontas = pagina;
    }
    // exchange(true) lets only the first delivery after the last transfere call the notice; later
    // pages join that batch.
    if (m_aviso && !m_avisado.exchange(true))
        m_aviso();
    if (g_aposEntrega)
        g_aposEntrega(pagina, m_andamento);
}

void PaginasEmAndamento::conclui(const MotorRelatorio& motor)
{
    {
        QMutexLocker travado(&m_trava);
        m_final = motor.paginacao();
    }
    m_concluida = true;
    if (m_aviso && !m_avisado.exchange(true))
        m_aviso();
}

bool PaginasEmAndamento::transfere(MotorRelatorio& motor)
{
    QList<QList<MotorRelatorio::Colocada>> novas;
    QList<QPair<int, int>> linhas;
    MotorRelatorio::Paginacao final;
    // Read before locking: conclui stores m_final under the lock before raising this flag, so a
    // true here means the final layout is already there to copy.
    const bool inteira = m_concluida.load();
    {
        QMutexLocker travado(&m_trava);
        m_avisado = false;
        novas.swap(m_novas);
        linhas.swap(m_linhas);
        if (inteira)
            final = m_final;
    }
    if (inteira) {
        const int antes = motor.totalPaginas();
        motor.adota(final);
        // The adopted layout already holds every page, so the pending ones are not appended; a
        // change counts when any arrived or the page count moved.
        return !novas.isEmpty() || motor.totalPaginas() != antes;
    }
    if (novas.isEmpty())
        return false;
    motor.acrescenta(novas, linhas);
    return true;
}

int PaginasEmAndamento::prontas() const
{
    QMutexLocker travado(&m_trava);
    return m_prontas;
}
