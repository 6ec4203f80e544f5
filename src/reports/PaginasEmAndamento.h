#pragma once

#include "MotorRelatorio.h"

#include <QMutex>

class Andamento;

#include <atomic>
#include <functional>

// Pages a worker lays out, handed to the window's thread as each one is final: the worker
// puts them here, the window takes what arrived since it last looked into its own motor
// (over its own copy of the rows). Nothing here touches a widget.
class PaginasEmAndamento
{
public:
    // Called on the worker after pages arrived while the window had taken everything (the
    // window posts itself a look; one call per batch, not per page).
    void defineAviso(std::function<void()> aviso) { m_aviso = std::move(aviso); }

    // Worker side: lays the motor's pages out here as they become final.
    void acompanha(MotorRelatorio& motor, const Andamento* andamento = nullptr);
    // Worker side: the motor's layout is whole (the page count is final).
    void conclui(const MotorRelatorio& motor);

    // Window side: adds the pages that arrived to the motor (once the layout is whole, the
    // motor takes it all, page and resolution too); true when there were any.
    bool transfere(MotorRelatorio& motor);
    int prontas() const;
    bool concluida() const { return m_concluida.load(); }

    // Test hook: runs on the worker after each page was handed over (a test holds the layout
    // there to see the first page shown before the rest, or to close the preview meanwhile).
    static void defineAposEntrega(std::function<void(int pagina, const Andamento*)> passo);

private:
    void entrega(const MotorRelatorio& motor, int pagina);

    mutable QMutex m_trava;
    QList<QList<MotorRelatorio::Colocada>> m_novas;
    QList<QPair<int, int>> m_linhas;
    int m_prontas = 0;
    MotorRelatorio::Paginacao m_final;
    std::atomic<bool> m_concluida{false};
    std::atomic<bool> m_avisado{false};
    std::function<void()> m_aviso;
    const Andamento* m_andamento = nullptr;
};
