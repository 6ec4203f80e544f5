// The heaviest report of the terminal window: "Terminais" "Analítico" (a line per item with
// seller and product names) over 10^6 items of history with varied terminals, attendants and
// products. The default 30 days: statement, first preview page, every page; and one day on
// 10^4 and 10^6 items of history (the cost must follow the period, not the history).
#include "HistoricoBench.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"
#include "reports/FonteConjunto.h"
#include "reports/MotorRelatorio.h"
#include "reports/PaginasEmAndamento.h"
#include "reports/RelatoriosDocumentos.h"
#include "reports/TrabalhoFundo.h"
#include "reports/layouts/LayoutsRelatorios2.h"
#include "ui/ConjuntoDados.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>

namespace
{
const QDate kHoje(2026, 12, 10);

// A demo shop whose history holds `itens` comanda items: 4 per comanda, 700 comandas a day
// going back from kHoje, on 6 terminals, by 6 attendants, over 40 products.
class Historico
{
public:
    explicit Historico(int itens)
    {
        qputenv("BRISVEL_HOME", m_dir.path().toUtf8());
        dm = std::make_unique<TDMXAL>(u("relterminais%1").arg(itens));
        DescricaoConexao c;
        c.texto = m_dir.filePath(u("shop.db"));
        c.lojaDemo = true;
        if (!dm->DataModuleCreate(c).isEmpty())
            qFatal("cannot create the demo shop");
        dm->emTransacao([&] {
            // The demo shop already registers terminals 1 and 2; the history uses 1 to 6.
            dm->ExecutaSQL(u("INSERT OR IGNORE INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, COD_LOJA) "
                             "VALUES (2, 'SALÃO 1', 'T', 1), (3, 'SALÃO 2', 'T', 1), (4, "
                             "'VARANDA', 'T', 1), (5, 'BAR', 'T', 1), (6, 'DELIVERY', 'T', 1)"));
            dm->ExecutaSQL(
                u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :t) "
                  "INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, "
                  "HORA_FINAL, CHK_BAIXA, COO, CUPOM) SELECT (x % 150) + 1, 1, 'C', "
                  "strftime('%Y-%m-%d 00:00:00', '2026-12-10', '-' || (x / 700) || ' days'), "
                  "'1899-12-30 20:00:00', '1899-12-30 22:00:00', 'T', x, x FROM n"),
                {{u("t"), itens / 4}});
            dm->ExecutaSQL(
                u("WITH RECURSIVE k(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM k WHERE y < 4), "
                  "p(cod, i) AS (SELECT COD_PROD, ROW_NUMBER() OVER (ORDER BY COD_PROD) - 1 FROM "
                  "PRODUTO WHERE COD_LOJA = 1) "
                  "INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
                  "VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, COD_VEND, TERMINAL, "
                  "FLG_STATUS, CHK_BAIXA, CHK_CANCELADO, STS_IMP_ITENS) SELECT N.DOCUMENTO, "
                  "N.NUM_COMANDA, k.y, 1, p.cod, 2, 11.9, 23.8, 2.38, N.DATA, "
                  "'1899-12-30 20:' || printf('%02d', (N.DOCUMENTO + k.y) % 60) || ':00', "
                  "1 + (N.DOCUMENTO + k.y) % 6, 1 + N.DOCUMENTO % 6, 'N', 'T', "
                  "CASE WHEN (N.DOCUMENTO + k.y) % 50 = 0 THEN 'T' ELSE 'F' END, 'T' "
                  "FROM CMD_NOTA N CROSS JOIN k JOIN p ON p.i = (N.DOCUMENTO * 7 + k.y) % 40"));
        });
        dm->ExecutaSQL(u("ANALYZE"));
    }
    std::unique_ptr<TDMXAL> dm;

private:
    QTemporaryDir m_dir;
};

// Closed before the application ends: a connection outliving it crashes at exit.
std::map<int, std::unique_ptr<Historico>> g_feitos;

Historico& historico(int itens)
{
    auto& h = g_feitos[itens];
    if (!h)
        h = std::make_unique<Historico>(tamanhoHistorico(itens));
    return *h;
}

RelatoriosDocumentos::Entrada entrada(int dias)
{
    RelatoriosDocumentos::Entrada e;
    e.escolha = {MontagemDocumentos::Janela::Terminais, 0, 0, 0, false, {}};
    e.funcIni = u("1");
    e.funcFin = u("9999");
    e.segundaIni = u("0");
    e.segundaFin = u("99999");
    e.dataIni = kHoje.addDays(-(dias - 1));
    e.dataFin = kHoje;
    return e;
}

Relatorio::Layout layout()
{
    LayoutsRelatorios2::Cabecalho c;
    c.padrao.empresa = u("BAR E RESTAURANTE MARÉ ALTA LTDA");
    c.padrao.titulo = RelatoriosDocumentos::titulo(MontagemDocumentos::Janela::Terminais);
    c.padrao.impressao = QDateTime(kHoje, QTime(12, 0));
    c.tipo = u("Analítico");
    c.periodo = u("10/11/2026 a 10/12/2026");
    return LayoutsRelatorios2::termAnalitico(c);
}

// Statement only.
void instrucao(benchmark::State& state, int itens, int dias)
{
    TDMXAL& dm = *historico(itens).dm;
    ConjuntoDados principal(dm), sint(dm);
    for (auto _ : state) {
        RelatoriosDocumentos::executa(entrada(dias), principal, &sint);
        benchmark::DoNotOptimize(principal.quantidade());
    }
    state.counters["linhas"] = principal.quantidade();
}

// Statement, layout and the first page painted (what the preview shows first).
void primeiraPagina(benchmark::State& state, int itens, int dias)
{
    TDMXAL& dm = *historico(itens).dm;
    ConjuntoDados principal(dm), sint(dm);
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        RelatoriosDocumentos::executa(entrada(dias), principal, &sint);
        const Relatorio::Layout l = layout();
        const FonteConjunto dados(principal);
        MotorRelatorio motor(l, dados);
        QPdfWriter pdf(pasta.filePath(u("p.pdf")));
        pdf.setResolution(300);
        motor.imprime(pdf, 1, 1);
        paginas = motor.totalPaginas();
    }
    state.counters["paginas"] = paginas;
    state.counters["linhas"] = principal.quantidade();
}

// What the preview shows first: the statement and the layout on a worker with its own
// connection, as the window runs them, and page 1 painted here at screen resolution as soon
// as the worker hands it over (the worker still lays out the rest then). The time is to that
// page; "lido_ms" is when the rows were read, "layout_inteiro_ms" when the whole layout was
// done.
void previaPrimeiraPagina(benchmark::State& state, int itens, int dias)
{
    TDMXAL& dm = *historico(itens).dm;
    ConjuntoDados janela(dm);
    const Relatorio::Layout l = layout();
    int paginas = 0;
    double inteiro = 0;
    std::atomic<qint64> lidoNs{0};
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        PaginasEmAndamento entregues;
        ConjuntoDados::Leitura lido;
        TrabalhoFundo trabalho(&dm, [&](TDMXAL* banco, Andamento& andamento) {
            ConjuntoDados principal(*banco), sint(*banco);
            // As the window: the synthetic rows after the analytic pages.
            RelatoriosDocumentos::executa(entrada(dias), principal, nullptr);
            lidoNs = relogio.nsecsElapsed();
            lido = principal.leitura();
            const FonteConjunto dados(principal);
            MotorRelatorio motor(l, dados);
            motor.defineAndamento(&andamento);
            entregues.acompanha(motor, &andamento);
            motor.paginar();
            entregues.conclui(motor);
            RelatoriosDocumentos::executaSintetico(entrada(dias), sint);
        });
        trabalho.inicia();
        while (entregues.prontas() == 0 && trabalho.emCurso())
            QThread::usleep(200);
        janela.assume(lido);
        const FonteConjunto dados(janela);
        MotorRelatorio motor(l, dados);
        entregues.transfere(motor);
        const double pxPorMm = 96 / 25.4;
        const QRectF folha = motor.paginaLayout().fullRect(QPageLayout::Millimeter);
        QImage imagem(int(folha.width() * pxPorMm), int(folha.height() * pxPorMm),
                      QImage::Format_RGB32);
        imagem.setDotsPerMeterX(int(96 / 0.0254));
        imagem.setDotsPerMeterY(int(96 / 0.0254));
        imagem.fill(Qt::white);
        {
            QPainter p(&imagem);
            motor.pintaPaginaEm(p, pxPorMm, 1);
        }
        state.SetIterationTime(relogio.nsecsElapsed() / 1e9);
        trabalho.espera();
        inteiro = relogio.nsecsElapsed() / 1e6;
        trabalho.conclui();
        entregues.transfere(motor);
        paginas = motor.totalPaginas();
    }
    state.counters["paginas"] = paginas;
    state.counters["layout_inteiro_ms"] = inteiro;
    state.counters["lido_ms"] = lidoNs / 1e6;
}

// Statement and every page into a PDF.
void todasPaginas(benchmark::State& state, int itens, int dias)
{
    TDMXAL& dm = *historico(itens).dm;
    ConjuntoDados principal(dm), sint(dm);
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        RelatoriosDocumentos::executa(entrada(dias), principal, &sint);
        const Relatorio::Layout l = layout();
        const FonteConjunto dados(principal);
        MotorRelatorio motor(l, dados);
        motor.geraPdf(pasta.filePath(u("todas.pdf")));
        paginas = motor.totalPaginas();
    }
    state.counters["paginas"] = paginas;
}

} // namespace

BENCHMARK_CAPTURE(instrucao, 30dias_1e6, 1000000, 30)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(3));
BENCHMARK_CAPTURE(primeiraPagina, 30dias_1e6, 1000000, 30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iteracoes(2));
BENCHMARK_CAPTURE(previaPrimeiraPagina, 30dias_1e6, 1000000, 30)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(iteracoes(3));
BENCHMARK_CAPTURE(todasPaginas, 30dias_1e6, 1000000, 30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iteracoes(1));
BENCHMARK_CAPTURE(instrucao, 1dia_1e4, 10000, 1)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(10));
BENCHMARK_CAPTURE(instrucao, 1dia_1e6, 1000000, 1)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(10));
BENCHMARK_CAPTURE(todasPaginas, 1dia_1e4, 10000, 1)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(3));
BENCHMARK_CAPTURE(todasPaginas, 1dia_1e6, 1000000, 1)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(3));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_feitos.clear();
    return 0;
}
