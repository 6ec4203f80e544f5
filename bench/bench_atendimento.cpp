// One item confirmed on the order entry window, from confirmation to the refreshed grid, total
// and open list, on a shop with a long and with a short history: the cost must not grow with
// the history.
#include "HistoricoBench.h"
#include "orderentry/ListasAtendimento.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{
void BM_InsereComanda(benchmark::State& state)
{
    // state.range(0) is the item count from the Arg below and picks the shared shop; a fresh
    // connection is then opened on that shop's file for this benchmark.
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("atendimento"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    InteracaoRoteirizada interacao;
    // The clock is fixed at 20:00 on the open comandas' day, so the run does not depend on when it
    // happens.
    FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
    ConfigAtendimento config;
    config.CartaoMIn = 1;
    config.CartaoMax = 150;
    config.HoraInicial = -1;
    config.HoraFinal = 1000;
    config.BloquearItemMesaFechada = true;
    config.MostrarPedidoDelivery = true;
    TConfigGeral geral;
    PersistenciaComanda comanda({dm, interacao, clock, config, geral, 1, 1}, QLatin1Char('C'));
    ListasAtendimento listas(dm, 1);
    ProdutoSelecionado chope;
    chope.COD_PROD = 24;
    chope.VLR_PRECO = 11.9;
    chope.FLG_UNIDADE_VENDA = u("UN");
    chope.COD_DEPART = 2;
    // Card 12 is opened once, before the loop; each iteration then adds one more item to that same
    // comanda.
    comanda.InicializaComanda(u("12"));

    std::vector<double> tempos;
    qint64 instrucoes = 0;
    int linhasAbertas = 0;
    // The timed span is the whole confirmation path: the insert, the item grid, the total and the
    // full open list, not the insert alone.
    for (auto _ : state) {
        const qint64 antes = dm.instrucoes();
        QElapsedTimer t;
        t.start();
        const auto g = comanda.InsereComanda(chope, 1, 11.9);
        const auto itens = listas.ShowItems(comanda.cabecalho->DOCUMENTO, QLatin1Char('C'));
        benchmark::DoNotOptimize(listas.total(QLatin1Char('C'), 12));
        linhasAbertas = static_cast<int>(
            listas.ComandasAbertas(QLatin1Char('C'), true, QDate(2000, 1, 1), QDate(2099, 12, 31))
                .size());
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        // The count is assigned, not summed, so the counter reports the statement count of the
        // last iteration only.
        instrucoes = dm.instrucoes() - antes;
        // An unwritten item or an empty grid marks the run failed rather than timing a path that
        // did nothing.
        if (!g.gravado || itens.isEmpty())
            state.SkipWithError("item not written");
    }
    // Times were stored in ms; with 300 iterations the median is sample 149 of the sorted list
    // (0.5 × 299 = 149.5).
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["instrucoes"] = static_cast<double>(instrucoes);
    state.counters["abertas"] = linhasAbertas;
}
// An Arg of 10,000 maps to the small shop and 1,000,000 to the large one, so the two rows compare
// the same work against histories 100 times apart; a smoke run uses the minimal shop and one
// iteration for both.
BENCHMARK(BM_InsereComanda)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(300))
    ->Unit(benchmark::kMillisecond);

void BM_ListaAbertas(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("lista"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    ListasAtendimento listas(dm, 1);
    // Timed automatically, this is the open list through ListasAtendimento, including the work it
    // does above the statement.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            listas.ComandasAbertas(QLatin1Char('C'), true, QDate(2000, 1, 1), QDate(2099, 12, 31)));
}
BENCHMARK(BM_ListaAbertas)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The list statement alone, its rows stepped through and not read: what the database costs.
void BM_ListaAbertasSoInstrucao(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("instrucao"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    // The parameters span the same wide date range as BM_ListaAbertas, so the two benchmarks
    // differ only by the work done above the statement.
    const Parametros p{{u("PLOJA"), 1},
                       {u("pDelivery"), 0},
                       {u("pIni"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                       {u("pFim"), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))},
                       {u("pTipo"), u("C")},
                       {u("pTipo2"), u("C")},
                       {u("pComTotal"), 0}};
    for (auto _ : state) {
        QSqlQuery q = dm.executa(u("cdsComandasAbertas"), p);
        int linhas = 0;
        // Rows are counted so that every row is actually stepped, and DoNotOptimize keeps the
        // count from being discarded.
        while (q.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_ListaAbertasSoInstrucao)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object is made before any benchmark runs, so it exists for the Qt objects
    // every benchmark builds.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
