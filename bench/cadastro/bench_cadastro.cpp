// The department tree at its cap, and the card-in-use check, the consumer search and the
// customer search on a shop with a long history.
#include "HistoricoBench.h"
#include "data/TDMXAL.h"
#include "orderentry/ClientesDav.h"
#include "platform/Utilidades.h"
#include "registration/ConsumidoresComanda.h"
#include "ui/ArvoreDepartamentos.h"
#include "ui/TComboTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlField>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace
{
QSqlRecord registro(const QStringList& campos, const QVariantList& valores)
{
    QSqlRecord r;
    for (int i = 0; i < campos.size(); ++i) {
        r.append(QSqlField(campos[i], valores[i].metaType()));
        r.setValue(i, valores[i]);
    }
    return r;
}

// departamentos x 19 sub-departments, each named like a real one.
struct Departamentos {
    QList<QSqlRecord> deps;
    QList<QSqlRecord> subs;
    explicit Departamentos(int departamentos)
    {
        for (int d = 1; d <= departamentos; ++d) {
            deps.append(
                registro({u("COD_DEPART"), u("DESCRICAO")}, {d, u("DEPARTAMENTO %1").arg(d)}));
            for (int s = 1; s <= 19; ++s)
                subs.append(registro({u("COD_DEPART"), u("COD_SUBDEPART"), u("DSC_SUBDEPART")},
                                     {d, s, u("SUBDEPARTAMENTO %1").arg(s)}));
        }
    }
};

// Loading the tree: 20 nodes per department, up to the 10,000 cap (500 departments).
void BM_ArvoreCarrega(benchmark::State& state)
{
    const Departamentos d(static_cast<int>(state.range(0)));
    const ColunasArvore c = colunasArvore(TTypeBco::cbtSqlServer, TTypeDad::cbtDepto);
    for (auto _ : state) {
        ArvoreDepartamentos a;
        a.carrega(d.deps, d.subs, {}, c, true);
        benchmark::DoNotOptimize(a.quantidade());
    }
    state.SetComplexityN(state.range(0) * 20);
}
BENCHMARK(BM_ArvoreCarrega)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The drop-down as the user sees it: load, build the tree view's items, show, then a search
// typed at the last department.
void BM_ComboTreeAbre(benchmark::State& state)
{
    const Departamentos d(static_cast<int>(state.range(0)));
    QWidget pai;
    pai.resize(800, 600);
    TComboTree combo(&pai);
    combo.setDataSource_Dep([&] { return d.deps; });
    combo.setDataSource_Sub([&] { return d.subs; });
    pai.show();
    for (auto _ : state) {
        combo.abre();
        combo.tree->setFocus();
        benchmark::DoNotOptimize(
            combo.arvore().procura(u("DEPARTAMENTO %1").arg(state.range(0)), -1));
        combo.fecha();
    }
    state.SetComplexityN(state.range(0) * 20);
}
BENCHMARK(BM_ComboTreeAbre)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// 10^6 settled documents (cards 1 to 150 again and again) and 1,500 open ones.
HistoricoBench& historicoGrande()
{
    static HistoricoBench h(tamanhoHistorico(1000000), 1500);
    return h;
}

TDMXAL& banco()
{
    static TDMXAL* dm = [] {
        auto* m = new TDMXAL(u("bench_cadastro"));
        if (!m->DataModuleCreate(HistoricoBench::conexao(historicoGrande().caminho())).isEmpty())
            qFatal("cannot open the history");
        // 10^6 consumer links, of 150 cards.
        m->ExecutaSQL(u("DELETE FROM CMD_CONSUMIDOR"));
        m->emTransacao([&] {
            m->ExecutaSQL(u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                            "x < :total) INSERT INTO CMD_CONSUMIDOR (NUM_COMANDA, DATA, HORA, "
                            "CONTATO, DOCUMENTO_CONSUMIDOR, TELEFONE, COD_LOJA) SELECT (x % 150) "
                            "+ 1, '2026-12-10 00:00:00', '1899-12-30 20:00:00', 'CONSUMIDOR ' || "
                            "x, CAST(10000000000 + x AS TEXT), '83999990000', 1 FROM n"),
                          {{u("total"), tamanhoHistorico(1000000)}});
        });
        return m;
    }();
    return *dm;
}

// A card with thousands of settled documents, free; and a card in use.
void BM_ComandaEmUso(benchmark::State& state)
{
    ConsumidoresComanda c(banco());
    const int cartao = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.avisoEmUso(cartao));
}
BENCHMARK(BM_ComandaEmUso)->Arg(7)->Arg(1700)->Unit(benchmark::kMicrosecond);

// 100,000 active customers besides the demo's, named by four letters drawn from the code
// (so a typed start of three letters finds a handful) and a surname.
TDMXAL& bancoClientes()
{
    static TDMXAL* dm = [] {
        TDMXAL* m = &banco();
        m->emTransacao([&] {
            m->ExecutaSQL(u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                            "x < :total), h(x, v) AS (SELECT x, (x * 2654435761) % 4294967296 "
                            "FROM n) INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO, "
                            "TELEFONE, CNPJ_CPF, flg_tipo_pessoa) SELECT 1000 + x, 1, char(65 + "
                            "v % 26, 65 + (v / 26) % 26, 65 + (v / 676) % 26, 65 + (v / 17576) "
                            "% 26) || ' DA SILVA ' || x, 'T', '83999990000', '12345678901', 'F' "
                            "FROM h"),
                          {{u("total"), tamanhoHistorico(100000)}});
        });
        m->ExecutaSQL(u("ANALYZE"));
        return m;
    }();
    return *dm;
}

// What the customer search panel runs before it draws: the first page of the search (all of
// it for a typed start that finds a handful; a screenful and more of the whole list).
void BM_PesquisaCliente(benchmark::State& state)
{
    const QString texto = state.range(0) == 1 ? u("ABC") : QString();
    TDMXAL& dm = bancoClientes();
    std::vector<double> tempos;
    qsizetype linhas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        PaginasClientes paginas(dm, texto);
        linhas = paginas.proxima(100).size();
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
}
BENCHMARK(BM_PesquisaCliente)
    ->ArgName("abc")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(iteracoes(200))
    ->Unit(benchmark::kMillisecond);

// The consumer search: the text anywhere in the contact, which no index can serve.
void BM_PesquisaContato(benchmark::State& state)
{
    ConsumidoresComanda c(banco());
    for (auto _ : state)
        benchmark::DoNotOptimize(c.pesquisa(u("CONSUMIDOR 99999"), false));
}
BENCHMARK(BM_PesquisaContato)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
