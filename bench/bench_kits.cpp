// The kit windows' price check, run every 800 ms by each kit window, over 2,000 permanent kits
// of 10 lines on a short and a long history: it must not grow with the history. And the layout
// and bar code of a 40-item kit label, both families.
#include "HistoricoBench.h"
#include "orderentry/Kits.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "printing/EtiquetaKit.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <benchmark/benchmark.h>

namespace
{
// 2,000 permanent kits of 10 lines at their current prices (the check finds nothing and so
// walks every kit line), added once to each history.
void garanteKits(TDMXAL& dm, const QString& caminho)
{
    // Paths are remembered for the whole process. historico hands out the same shop for a size, so
    // a later benchmark on that file must not add another 2,000 kits; in a smoke run both Args
    // share one file and the second call returns here.
    static QSet<QString> feitos;
    if (feitos.contains(caminho))
        return;
    feitos.insert(caminho);
    dm.emTransacao([&] {
        // Kit headers are type 'K' and numbered 2000001 to 2002000, above every card of the
        // history. They are left unsettled.
        dm.ExecutaSQL(
            u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
              "INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, "
              "CONTATO) SELECT 2000000 + x, 1, 'K', '2026-12-01 00:00:00', "
              "'1899-12-30 10:00:00', 'F', 'KIT ' || x FROM n"));
        dm.ExecutaSQL(
            u("WITH RECURSIVE k(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM k WHERE y < 10) "
              "INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
              "VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, CHK_BAIXA, CHK_CANCELADO) "
              "SELECT N.DOCUMENTO, N.NUM_COMANDA, k.y, 1, P.COD_PROD, 1, P.VLR_PRECO, "
              "P.VLR_PRECO, N.DATA, N.HORA, 'F', 'F' FROM CMD_NOTA N CROSS JOIN k "
              "JOIN PRODUTO P ON P.COD_LOJA = 1 AND P.COD_PROD = 29 + k.y "
              "WHERE N.FLG_TIPO_DOC = 'K'"));
    });
    // Refreshes the statistics after the bulk insert, just as the shop's history was analyzed
    // after it was built.
    dm.ExecutaSQL(u("ANALYZE"));
}

void BM_AlertaPcoDifKit(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("kits"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    garanteKits(dm, h.caminho());
    FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
    Kits kits(dm, clock);
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool diferente = kits.AlertaPcoDifKit();
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        // Every kit line was priced from PRODUTO, so any reported difference marks the run failed.
        if (diferente)
            state.SkipWithError("no kit should differ");
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
}
// These are the same two history sizes as the other benchmarks; a smoke run does one iteration.
BENCHMARK(BM_AlertaPcoDifKit)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(200))
    ->Unit(benchmark::kMillisecond);

DadosEtiquetaKit etiqueta40()
{
    DadosEtiquetaKit d;
    d.RAZAO = u("MARE ALTA");
    d.numero = 123;
    d.CONTATO = u("KIT GRANDE DE QUARENTA ITENS");
    d.DATA = QDate(2026, 12, 11);
    d.HORA = QTime(10, 0);
    // Odd rows get the long name and even rows the short one; every third row from 0 gets quantity
    // 0.35 and the others 2, so both quantity forms are drawn.
    for (int i = 0; i < 40; ++i)
        d.itens.append({textoQuantidadeKit(Decimal::deDouble(i % 3 ? 2 : 0.35)),
                        i % 2 ? u("REFRIGERANTE GUARANA LATA 350ML COM GELO E LIMAO")
                              : u("CHOPE PILSEN 300ML")});
    d.total = Decimal::deInteiro(1234) + Decimal::deMilionesimos(500000);
    return d;
}

// One label drawn on a 203 dpi page, as a thermal printer's page.
void BM_Etiqueta40(benchmark::State& state)
{
    // Arg 1 selects the Daruma layout and 0 the Bematech one.
    const bool daruma = state.range(0) == 1;
    const DadosEtiquetaKit d = etiqueta40();
    const QDateTime agora(QDate(2026, 12, 11), QTime(10, 0));
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The height is computed first because the page is sized from it; both the height and the
        // drawing fall inside the timed span.
        const double altura =
            daruma ? ImprimeKitDaruma::alturaMm(d, 1) : ImprimeKitBematech::alturaMm(d);
        // 203 dots per inch is about 7.99 dots per mm: the 88 mm width becomes 703 pixels and the
        // dots-per-meter value becomes 7992.
        const double porMm = 203 / 25.4;
        QImage pagina(qRound(88 * porMm), qRound(altura * porMm), QImage::Format_RGB32);
        pagina.setDotsPerMeterX(qRound(porMm * 1000));
        pagina.setDotsPerMeterY(qRound(porMm * 1000));
        pagina.fill(Qt::white);
        QPainter p(&pagina);
        if (daruma)
            ImprimeKitDaruma(p, 1).desenha(d);
        else
            ImprimeKitBematech::desenha(p, d, agora);
        p.end();
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        // The height is the same every iteration; the last write is what gets reported.
        state.counters["altura_mm"] = altura;
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
}
BENCHMARK(BM_Etiqueta40)
    ->ArgName("daruma")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(iteracoes(100))
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set unconditionally, so drawing on the QImage needs no display;
    // the GUI application provides the fonts QPainter uses.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
