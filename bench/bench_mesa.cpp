// The comanda desk on a shop with a long and with a short history (a tenth of it once grouped):
// loading a 10-card, 200-item group and refreshing the grouping panel must not grow with the
// history.
#include "HistoricoBench.h"
#include "desk/AgrupaComandas.h"
#include "desk/GestaoComandas.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace
{
// Groups of ten among the settled documents (a tenth of the history) and one open group of
// cards 1001 to 1010 with 20 items each.
void preparaGrupos(TDMXAL& dm)
{
    // If both lookups for card 1001 return a value, this file was already prepared by the other
    // benchmark of the same size, so nothing is added twice.
    if (dm.escalar(
              u("qrCmd"),
              {{u("piCart"), 1001}, {u("PLOJA"), 1}, {u("pTipo"), u("C")}, {u("pTipo2"), u("C")}})
            .isValid() &&
        dm.escalar(u("qrMostrarGrupo"),
                   {{u("p1"), 1001}, {u("PLOJA"), 1}, {u("pTipo"), u("C")}, {u("pTipo2"), u("C")}})
            .isValid())
        return;
    dm.emTransacao([&] {
        // A tenth of the settled documents, those with DOCUMENTO % 100 below 10, are linked in
        // tens: documents 200 to 209 all get COD_VINCULO 201.
        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET COD_VINCULO = DOCUMENTO - (DOCUMENTO % 100) + 1 "
                        "WHERE CHK_BAIXA = 'T' AND DOCUMENTO % 100 < 10"));
        // The open cards 1001 to 1010 already carry 3 items from the history; 17 more, numbered 4
        // to 20, bring each card to 20 and the group to 200.
        dm.ExecutaSQL(
            u("WITH RECURSIVE k(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM k WHERE y < 17) "
              "INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
              "VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, TERMINAL, FLG_STATUS, "
              "CHK_BAIXA, STS_IMP_ITENS) SELECT N.DOCUMENTO, N.NUM_COMANDA, 3 + k.y, 1, 24, 1, "
              "11.9, 11.9, 1.19, N.DATA, N.HORA, 1, 'N', 'F', 'T' FROM CMD_NOTA N CROSS JOIN k "
              "WHERE N.NUM_COMANDA BETWEEN 1001 AND 1010 AND N.CHK_BAIXA = 'F'"));
        // All ten open cards point at card 1001's open document, forming the single open group.
        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET COD_VINCULO = (SELECT MIN(DOCUMENTO) FROM CMD_NOTA "
                        "WHERE NUM_COMANDA = 1001 AND CHK_BAIXA = 'F') WHERE NUM_COMANDA BETWEEN "
                        "1001 AND 1010 AND CHK_BAIXA = 'F'"));
    });
    dm.ExecutaSQL(u("ANALYZE"));
}

// Only passo is timed. The median goes out in ms, and the statement counter holds the last
// iteration's count because the loop overwrites it.
template <typename F> void mede(benchmark::State& state, TDMXAL& dm, F&& passo)
{
    std::vector<double> tempos;
    qint64 instrucoes = 0;
    for (auto _ : state) {
        const qint64 antes = dm.instrucoes();
        QElapsedTimer t;
        t.start();
        passo();
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        instrucoes = dm.instrucoes() - antes;
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["instrucoes"] = static_cast<double>(instrucoes);
}

void BM_AchaCartaoGrupo(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("mesa"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    preparaGrupos(dm);
    InteracaoRoteirizada interacao;
    GestaoComandas mesa({dm, interacao, 1}, u("C"));
    int linhas = 0;
    mede(state, dm, [&] {
        // Card 1005 is a member of the group, not the document the others point at, so the lookup
        // has to find the whole group.
        const auto c = mesa.AchaCartao(u("1005"));
        linhas = c ? static_cast<int>(c->linhas.size()) : 0;
    });
    // The check runs after the loop, on the last iteration's result: 10 cards of 20 items each.
    if (linhas != 200)
        state.SkipWithError("the group does not show its 200 items");
}
BENCHMARK(BM_AchaCartaoGrupo)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(200))
    ->Unit(benchmark::kMillisecond);

void BM_AtualizarPainelAgrupar(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("painel"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    preparaGrupos(dm);
    InteracaoRoteirizada interacao;
    AgrupaComandas painel({dm, interacao, 1}, u("C"));
    mede(state, dm, [&] { painel.AtualizarPainelAgrupar(); });
    // The expected counts are the 1,500 open comandas less the ten grouped cards, and exactly one
    // group.
    if (painel.livres().size() != 1490 || painel.grupos().size() != 1)
        state.SkipWithError("unexpected panel lists");
}
BENCHMARK(BM_AtualizarPainelAgrupar)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(50))
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
