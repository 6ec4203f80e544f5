#pragma once

#include "PesquisasRelatorio.h"
#include "platform/FonteConexao.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;
class TDMXAL;

// A long piece of work stopped by "Cancelar": ends the action quietly.
class Cancelado : public AbortoSilencioso
{
public:
    const char* what() const noexcept override { return "cancelado"; }
};

// Progress and cancellation shared by a window and the work it runs on a worker thread.
class Andamento
{
public:
    // What the work is doing now and how far it is (total 0: not known yet).
    void etapa(const QString& texto, qint64 total = 0);
    void avanca(qint64 feito) { m_feito.store(feito, std::memory_order_relaxed); }
    QString textoEtapa() const;
    qint64 feito() const { return m_feito.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }

    void cancela() { m_cancelado.store(true); }
    bool cancelado() const { return m_cancelado.load(); }
    // Raises Cancelado once "Cancelar" was pressed: the work stops at its next step.
    void confere() const
    {
        if (cancelado())
            throw Cancelado();
    }

private:
    mutable QMutex m_trava;
    QString m_etapa;
    std::atomic<qint64> m_feito{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelado{false};
};

// Runs work on a thread of its own. With a database it opens its own connection to the same
// database there (Qt connections never cross threads) and closes it, rolling back whatever it
// left open, before `terminado` is emitted on the thread that started it.
class TrabalhoFundo : public QObject
{
    Q_OBJECT
public:
    // dm: the worker's own connection (null when the work was started without a database).
    using Passos = std::function<void(TDMXAL* dm, Andamento& andamento)>;

    // principal: the database to open again on the worker (null: no connection).
    TrabalhoFundo(const TDMXAL* principal, Passos passos, QObject* parent = nullptr);
    // Cancels and waits for the worker.
    ~TrabalhoFundo() override;

    void inicia();
    void cancela() { m_andamento.cancela(); }
    bool emCurso() const;
    bool iniciado() const { return m_thread != nullptr; }
    const Andamento& andamento() const { return m_andamento; }
    // Waits until the worker has stopped (after a cancel: until it saw it).
    void espera();
    // Thread-safe: emits `aviso` on the thread that started the work (the work has something
    // to show before it ends).
    void avisa();
    // Once it has ended: raises the work's failure again (Cancelado when it was cancelled).
    void conclui() const;

    // Connections the workers have open now (none once every work has ended).
    static int conexoesAbertas();
    // Test hook: runs on the worker, its connection open, before each work (a test holds the
    // work there to see the window alive, or to cancel it).
    static void defineAntesDosPassos(std::function<void(Andamento&)> passo);

signals:
    void terminado();
    void aviso();

private:
    void corre();
    void correComBanco();

    bool m_comBanco = false;
    DescricaoConexao m_descricao;
    Passos m_passos;
    Andamento m_andamento;
    std::exception_ptr m_falha;
    std::atomic<bool> m_fim{false};
    std::unique_ptr<QThread> m_thread;
};
