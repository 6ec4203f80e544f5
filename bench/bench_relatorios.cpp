// The period reports on a short and a long history: the productivity query behind "Executar"
// and the products sold listing over one month and one day must follow the period, not the
// history; and a 20,000-line banded report to its first page and to a whole PDF.
#include "HistoricoBench.h"
#include "platform/Utilidades.h"
#include "reports/Cancelamentos.h"
#include "reports/LayoutPadrao.h"
#include "reports/MotorRelatorio.h"
#include "reports/ProdutosVendidos.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <set>

namespace
{
// Varied items (five attendants, one in seventeen cancelled, forty products) and as many sold
// items in the sales tables, spread over the same days; made once per history.
void preparaRelatorios(TDMXAL& dm)
{
    // && evaluates left to right, so the vnd_item count runs only when the cancellation query
    // already has a value. Both must hold for the preparation to be skipped.
    if (dm.escalar(u("RelCancelMaxComanda")).isValid() && [&] {
            QSqlQuery q;
            dm.ExecutaSQL(u("SELECT COUNT(*) FROM vnd_item"), q);
            return q.next() && q.value(0).toInt() > 0;
        }())
        return;
    dm.emTransacao([&] {
        // Spreads the items over attendants 1 to 5 and products 1 to 40, and cancels every
        // seventeenth. For AUTONUM 34: attendant 5, product 35, cancelled.
        dm.ExecutaSQL(u("UPDATE CMD_ITEM SET COD_VEND = (AUTONUM % 5) + 1, COD_PROD = (AUTONUM % "
                        "40) + 1, CHK_CANCELADO = CASE WHEN AUTONUM % 17 = 0 THEN 'T' ELSE 'F' "
                        "END"));
        // One sales note for each settled comanda, keyed by its DOCUMENTO.
        dm.ExecutaSQL(u("INSERT INTO vnd_nota (cod_vnd_nota, chk_cupom_excluido) SELECT "
                        "DOCUMENTO, 'F' FROM CMD_NOTA WHERE CHK_BAIXA = 'T'"));
        // Sale times fall between 11:00 and 22:59 (hour 11 + AUTONUM % 12, minute AUTONUM % 60),
        // and every fifty-third item is marked excluded. AUTONUM 34 becomes 21:34.
        dm.ExecutaSQL(u("INSERT INTO vnd_item (cod_vnd_nota, cod_prod, qtde_saida, "
                        "vlr_preco_total, data_saida, hora_saida, cod_func, chk_excluido) SELECT "
                        "I.DOCUMENTO, I.COD_PROD, I.VLR_QTDE, I.VLR_TOTAL, I.DATA, "
                        "'1899-12-30 ' || printf('%02d', 11 + I.AUTONUM % 12) || ':' || "
                        "printf('%02d', I.AUTONUM % 60) || ':00', I.COD_VEND, "
                        "CASE WHEN I.AUTONUM % 53 = 0 THEN 'T' ELSE 'F' END FROM CMD_ITEM I "
                        "WHERE I.CHK_BAIXA = 'T'"));
    });
    dm.ExecutaSQL(u("ANALYZE"));
}

// Closed before the application ends (a connection outliving it crashes at exit).
std::map<int, std::unique_ptr<TDMXAL>> g_bancos;

// Opens and prepares one connection per history size on first use, then reuses it.
TDMXAL& banco(int itens)
{
    auto& dm = g_bancos[itens];
    if (!dm) {
        dm = std::make_unique<TDMXAL>(u("relatorios%1").arg(itens));
        dm->DataModuleCreate(HistoricoBench::conexao(historico(itens).caminho()));
        preparaRelatorios(*dm);
    }
    return *dm;
}

// The history ends on 10/12/2026; "one day" and "one month" end there.
QDate inicio(int dias)
{
    // dias = 1 gives 2026-12-10 itself; dias = 30 gives 2026-11-11.
    return QDate(2026, 12, 10).addDays(1 - dias);
}

void BM_ProdutividadeExecutar(benchmark::State& state)
{
    TDMXAL& dm = banco(static_cast<int>(state.range(0)));
    const int dias = static_cast<int>(state.range(1));
    qint64 linhas = 0;
    for (auto _ : state) {
        // Every customer of shop 1 over the period. Only the dates change between runs.
        QSqlQuery q = dm.executa(u("sqlRelFuncPerc"), {{u("PCODLOJA"), 1},
                                                       {u("PCLIINI"), 1},
                                                       {u("PCLIFIN"), 99999999},
                                                       {u("PDATAINI"), inicio(dias)},
                                                       {u("PDATAFIN"), QDate(2026, 12, 10)}});
        linhas = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(
                Cancelamentos::PercCancel(q.value(3).toLongLong(), q.value(2).toLongLong()));
            ++linhas;
        }
    }
    // The preparation spread the items over five attendants, so five rows are expected.
    if (linhas != 5)
        state.SkipWithError("expected five attendants");
}
// Each pair is {history items, days of the period}.
BENCHMARK(BM_ProdutividadeExecutar)
    ->Args({10000, 30})
    ->Args({10000, 1})
    ->Args({1000000, 30})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ProdutosVendidosListagem(benchmark::State& state)
{
    TDMXAL& dm = banco(static_cast<int>(state.range(0)));
    ProdutosVendidos::Filtro f;
    f.dataIni = inicio(static_cast<int>(state.range(1)));
    f.dataFin = QDate(2026, 12, 10);
    f.codLoja = 1;
    qsizetype linhas = 0;
    for (auto _ : state) {
        const FonteTabela t = ProdutosVendidos::consulta(dm, f);
        linhas = ProdutosVendidos::listagem(t, f).size();
    }
    if (linhas < 20)
        state.SkipWithError("expected a listing of the sold products");
}
BENCHMARK(BM_ProdutosVendidosListagem)
    ->Args({10000, 30})
    ->Args({10000, 1})
    ->Args({1000000, 30})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

// Group i / 50 makes 400 groups of 50 rows. TOTAL is i × 0.37.
FonteTabela vinteMil()
{
    FonteTabela t({u("COD"), u("DESCRICAO"), u("GRUPO"), u("TOTAL")});
    for (int i = 0; i < 20000; ++i)
        t.adiciona({i + 1, QStringLiteral("PRODUTO DE NÚMERO %1").arg(i + 1), i / 50, i * 0.37});
    return t;
}

// The group footer sums TOTAL for each group, and the summary sums it over the whole report.
Relatorio::Layout layoutVinteMil()
{
    Relatorio::OpcoesPadrao o;
    o.empresa = u("BAR E RESTAURANTE MARÉ ALTA LTDA");
    o.titulo = u("Relatório de 20.000 linhas");
    Relatorio::Layout l = Relatorio::layoutPadrao(o);
    Relatorio::Grupo g;
    g.campo = u("GRUPO");
    g.mantemJunto = true;
    g.rodape.altura = 5;
    g.rodape.soma(QRectF(140, 0.5, 40, 4.5), u("TOTAL"), u("0.00"), Relatorio::fonte(8, true));
    l.grupos << g;
    l.detalhe.altura = 4.4;
    l.detalhe.campo(QRectF(0, 0.2, 20, 4), u("COD"), {}, Relatorio::fonte(8),
                    Relatorio::Alinhamento::Direita);
    l.detalhe.campo(QRectF(22, 0.2, 100, 4), u("DESCRICAO"));
    l.detalhe.campo(QRectF(140, 0.2, 40, 4), u("TOTAL"), u("0.00"), Relatorio::fonte(8),
                    Relatorio::Alinhamento::Direita);
    l.sumario.altura = 6;
    l.sumario.soma(QRectF(140, 1, 40, 5), u("TOTAL"), u("0.00"), Relatorio::fonte(9, true));
    return l;
}

// Prints page 1 only, yet totalPaginas reports the full page count. Each iteration writes the same
// file over the last.
void BM_Relatorio20000PrimeiraPagina(benchmark::State& state)
{
    const FonteTabela dados = vinteMil();
    const Relatorio::Layout l = layoutVinteMil();
    QTemporaryDir dir;
    int paginas = 0;
    for (auto _ : state) {
        QPdfWriter pdf(dir.filePath(u("p.pdf")));
        MotorRelatorio m(l, dados);
        m.imprime(pdf, 1, 1);
        paginas = m.totalPaginas();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Relatorio20000PrimeiraPagina)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(5));

void BM_Relatorio20000PdfInteiro(benchmark::State& state)
{
    const FonteTabela dados = vinteMil();
    const Relatorio::Layout l = layoutVinteMil();
    QTemporaryDir dir;
    for (auto _ : state) {
        MotorRelatorio m(l, dados);
        m.geraPdf(dir.filePath(u("r.pdf")));
    }
}
BENCHMARK(BM_Relatorio20000PdfInteiro)->Unit(benchmark::kMillisecond)->Iterations(iteracoes(3));
} // namespace

// The offscreen platform is forced here even when one is already set. g_bancos is cleared while
// app is still in scope.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bancos.clear();
    return 0;
}
