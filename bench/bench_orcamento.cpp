// Quotes: the first item of a new quote (number, header, item, refreshed grid and list row) on a
// shop with a short and a long history and a busy quote block, and the customer search from
// Enter to the filled grid over 100,000 customers.
#include "HistoricoBench.h"
#include "orderentry/ClientesDav.h"
#include "orderentry/ListasAtendimento.h"
#include "orderentry/PainelPesquisaCliente.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// The block rows get NUM_COMANDA 200000 + x for x = 1..99000, that is 200001 to 299000. Every
// seventh one (x % 7 == 0) is typed 'P' and the rest 'D'.
constexpr int kOrcamentosNoBloco = 99000; // of the 100,000 numbers of block 3

// The quotes of block 3, settled, written once into a history shop.
void preencheBloco(TDMXAL& dm)
{
    // Any existing number in block 3 means the shop was already filled, so a second call on the
    // same history does not insert the 99,000 rows again.
    if (dm.escalar(u("qrMaxNumComandaDav"), {{u("pDav"), 3}, {u("pDavF"), 3}}).isValid())
        return;
    // All 99,000 inserts go in one transaction, so they commit once.
    dm.emTransacao([&] {
        dm.ExecutaSQL(
            u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :total) "
              "INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, "
              "COD_CLI, CONTATO) SELECT 200000 + x, 1, CASE WHEN x % 7 = 0 THEN 'P' ELSE 'D' END, "
              "'2026-11-01 00:00:00', '1899-12-30 10:00:00', 'T', 4, 'EVENTOS' FROM n"),
            {{u("total"), kOrcamentosNoBloco}});
    });
    // The statistics are refreshed after the commit, so plans see the filled block.
    dm.ExecutaSQL(u("ANALYZE"));
}

// Times the first item of a new quote end to end: range(0) is the size of the history. Each
// iteration starts another document, so every pass draws a fresh number from the same block, which
// grows by one quote per pass.
void BM_PrimeiroItemDoOrcamento(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    TDMXAL dm(u("orcamento"));
    // Opens its own connection to the history's file.
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    preencheBloco(dm);
    InteracaoRoteirizada interacao;
    // A fixed clock keeps every iteration's date and time the same.
    FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
    ConfigAtendimento config;
    config.CodigoCliente = 3;
    config.HoraInicial = -1;
    config.HoraFinal = 1000;
    config.MostrarPedidoDelivery = true;
    TConfigGeral geral;
    // The document type 'D' matches the 'D' rows of the busy block.
    PersistenciaComanda orcamento({dm, interacao, clock, config, geral, 1, 1}, QLatin1Char('D'));
    // Customer 4 is the COD_CLI of every block row.
    orcamento.dados.edCliente = u("4");
    orcamento.dados.edDocumento = u("11222333000181");
    orcamento.dados.tipoPessoa = u("Jurídica");
    orcamento.dados.edContato = u("EVENTOS LITORAL LTDA");
    ListasAtendimento listas(dm, 1);
    ProdutoSelecionado chope;
    chope.COD_PROD = 24;
    chope.VLR_PRECO = 11.9;
    chope.FLG_UNIDADE_VENDA = u("UN");
    chope.COD_DEPART = 2;

    std::vector<double> tempos;
    qint64 instrucoes = 0;
    for (auto _ : state) {
        // The statement counter is read before and after, so `instrucoes` ends holding the count
        // of the last iteration only.
        const qint64 antes = dm.instrucoes();
        QElapsedTimer t;
        t.start();
        // The result is checked after the timing, at the end of the iteration.
        const bool numero = orcamento.NovoDocumento();
        orcamento.InicializaComanda(orcamento.EditComanda);
        const auto g = orcamento.InsereComanda(chope, 1, 11.9);
        const auto itens = listas.ShowItems(orcamento.cabecalho->DOCUMENTO, QLatin1Char('D'));
        benchmark::DoNotOptimize(listas.total(QLatin1Char('D'), orcamento.numeroCartao()));
        // As the window does after an item: only the quote's own row of the open list; the
        // whole list is read again once the attendant pauses.
        benchmark::DoNotOptimize(orcamento.linhaDaLista());
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        instrucoes = dm.instrucoes() - antes;
        // A failed step marks the run as an error. It is checked after the time is recorded, so
        // the time of a failing pass still counts.
        if (!numero || !g.gravado || itens.size() != 1)
            state.SkipWithError("quote not started");
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["instrucoes"] = static_cast<double>(instrucoes);
}
// The two history sizes are 10,000 and 1,000,000 items. Manual time keeps the checks out of the
// measure.
BENCHMARK(BM_PrimeiroItemDoOrcamento)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(300))
    ->Unit(benchmark::kMillisecond);

// 100,000 active customers with names spread over the alphabet.
HistoricoBench& clientes()
{
    // The file is built once per process. Later calls return the same customers.
    static HistoricoBench h(0, 0);
    static bool feito = false;
    if (!feito) {
        TDMXAL dm(u("clientes"));
        dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
        dm.emTransacao([&] {
            // Names come from three letters taken from x in base 26. For x = 1 this gives "BAA
            // CLIENTE 1". The prefix "ABC" needs x % 26 = 0, (x / 26) % 26 = 1 and (x / 676) % 26
            // = 2, which first happens at x = 1378 ("ABC CLIENTE 1378") and then every 17,576
            // numbers.
            dm.ExecutaSQL(
                u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
                  ":total) "
                  "INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO, TELEFONE, CNPJ_CPF, "
                  "flg_tipo_pessoa) SELECT 1000 + x, 1, char(65 + x % 26) || char(65 + (x / 26) % "
                  "26) || char(65 + (x / 676) % 26) || ' CLIENTE ' || x, 'T', '8332451000', "
                  "'52998224725', 'F' FROM n"),
                {{u("total"), tamanhoHistorico(100000)}});
        });
        dm.ExecutaSQL(u("ANALYZE"));
        feito = true;
    }
    return h;
}

// sendEvent delivers the key press at once, inside the call, so the search starts before enter
// returns.
void enter(QWidget* alvo)
{
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
}

// range(0) picks the text: 1 searches "ABC", 0 searches with an empty field.
void BM_PesquisaCliente(benchmark::State& state)
{
    HistoricoBench& h = clientes();
    TDMXAL dm(u("pesquisa"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    int avisos = 0;
    QWidget janela;
    janela.resize(1000, 700);
    // As the window searches: the first page, the rest as the grid scrolls.
    PainelPesquisaCliente painel(
        [&](const QString& t) -> PainelPesquisaCliente::Pagina {
            // Each search text gets its own cursor. The shared_ptr captured by the page function
            // keeps that cursor alive after this lambda returns.
            auto paginas = std::make_shared<PaginasClientes>(dm, t);
            // Each call reads up to `limite` customers and sets `fim` once the cursor has nothing
            // left.
            return [paginas](int limite, bool& fim) {
                QList<ClienteDav> r = paginas->proxima(limite);
                fim = paginas->terminou();
                return r;
            };
        },
        [&](const QString&) { ++avisos; }, &janela);
    // The window is shown so the grid gets a size and lays out rows.
    janela.show();
    painel.mostra();
    auto* texto = painel.findChild<QLineEdit*>(u("EditPesquisa"));
    // The text is set once, so every iteration repeats the same search.
    texto->setText(state.range(0) ? u("ABC") : QString());
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        enter(texto);
        // Work queued by the Enter press runs before the timer stops, so it counts in the
        // iteration.
        QApplication::processEvents();
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        texto->setFocus();
    }
    state.counters["linhas"] = painel.linhas();
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    if (avisos > 0 || painel.linhas() == 0)
        state.SkipWithError("no customer found");
}
// Argument 1: the three letters "ABC"; 0: the empty text (every customer).
BENCHMARK(BM_PesquisaCliente)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(iteracoes(30))
    ->Unit(benchmark::kMillisecond);

} // namespace

// Unless the caller chose a platform, the offscreen one lets the widgets run with no display.
// QApplication must exist before any widget.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
