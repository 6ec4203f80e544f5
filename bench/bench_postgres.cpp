// The per-item work of the terminals on a PostgreSQL server over TCP on this machine, with a
// long and a short history and 1,500 open comandas; then the same through a proxy that adds
// 0.5 ms to every round trip, as a shop's LAN does. The cost must stay flat in the history.
#include "HistoricoBench.h"
#include "desk/GestaoComandas.h"
#include "orderentry/ListasAtendimento.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/ServidorPostgres.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// A TCP proxy on loopback that holds every chunk a client sends for the given delay before
// passing it on: each request/answer round trip gets that much longer.
class ProxyAtraso
{
public:
    // Binds to port 0 on loopback, so the kernel picks a free port. getsockname reads that port
    // back into m_porta.
    ProxyAtraso(int portaDestino, int atrasoMicros) : m_destino(portaDestino), m_atraso(atrasoMicros)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_escuta, 16);
        socklen_t n = sizeof a;
        ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
        m_porta = ntohs(a.sin_port);
        // The accept loop runs on a detached thread that uses `this`, so the proxy must live until
        // the process ends. The only proxy is a function-local static, which lives that long.
        std::thread([this] { aceita(); }).detach();
    }
    int porta() const { return m_porta; }

private:
    // Each accepted client gets a new connection to the destination port and two detached threads,
    // one per direction. When accept fails the loop ends. When connect fails, both sockets are
    // closed and the next client is awaited.
    void aceita()
    {
        for (;;) {
            const int cliente = ::accept(m_escuta, nullptr, nullptr);
            if (cliente < 0)
                return;
            const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(m_destino));
            if (::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(cliente);
                ::close(servidor);
                continue;
            }
            // Nagle's algorithm is turned off on both sockets. Otherwise small protocol messages
            // could wait for more data, and that wait would add to the delay being measured.
            const int um = 1;
            ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            ::setsockopt(servidor, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            // Only the client-to-server direction sleeps. Answers come back at once, so each
            // request and answer round trip gains exactly one delay.
            std::thread([=, this] { passa(cliente, servidor, m_atraso); }).detach();
            std::thread([=] { passa(servidor, cliente, 0); }).detach();
        }
    }
    // Copies whatever arrives on `de` to `para`, sleeping before each chunk it read. A request
    // that arrives split over two reads is delayed twice. End of input or a read error shuts down
    // `para`'s write side so the peer sees the end; a write error returns at once.
    static void passa(int de, int para, int atraso)
    {
        // The default 50 us slack of a sleeping thread would add itself to every delay.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        // The 64 KiB buffer lives on the thread's own stack.
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(de, buf, sizeof buf);
            if (n <= 0)
                break;
            if (atraso > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(atraso));
            // write can send fewer bytes than asked, so the loop repeats until all n bytes are
            // out.
            for (ssize_t feito = 0; feito < n;) {
                const ssize_t w = ::write(para, buf + feito, static_cast<size_t>(n - feito));
                if (w <= 0)
                    return;
                feito += w;
            }
        }
        ::shutdown(para, SHUT_WR);
    }

    // The listening socket, read by the accept loop.
    int m_escuta = -1;
    // The port the kernel chose.
    int m_porta = 0;
    // The server port each accepted client is connected to.
    int m_destino;
    // The delay in microseconds added to each chunk a client sends.
    int m_atraso;
};

// The demo shop on the server with itens of history: settled comandas of 4 items (cards 1 to
// 150 reused) and 1,500 open comandas of 3 items.
QString bancoComHistorico(int itens)
{
    // The size is normalised before the lookup, so the cache key matches the size actually built.
    itens = tamanhoHistorico(itens);
    // Each size builds one new database on the shared server per process. Later calls for the same
    // size reuse it.
    static std::map<int, QString> feitos;
    if (feitos.count(itens))
        return feitos[itens];
    ServidorPostgres& s = ServidorPostgres::compartilhado();
    // Without a running server no benchmark can proceed, so the process stops.
    if (!s.erro().isEmpty())
        qFatal("%s", qPrintable(s.erro()));
    const QString banco = s.novoBancoDemo();
    TDMXAL dm(u("historico_pg"));
    if (!dm.DataModuleCreate(interpretaConexao(s.conexao(banco))).isEmpty())
        qFatal("cannot open the demo shop");
    dm.emTransacao([&] {
        // Writes itens / 4 settled comandas: card numbers cycle through 1 to 150, 700 comandas per
        // day going back from 2026-12-10, and COO = x. For itens = 10,000 there are 2,500
        // comandas, and x = 2,500 falls 3 days back, on 2026-12-07.
        dm.ExecutaSQL(u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, "
                        "HORA_FINAL, CHK_BAIXA, COO) SELECT (x % 150) + 1, 1, 'C', "
                        "TIMESTAMP '2026-12-10' - (x / 700) * INTERVAL '1 day', "
                        "TIMESTAMP '1899-12-30 20:00:00', TIMESTAMP '1899-12-30 22:00:00', 'T', x "
                        "FROM generate_series(1, %1) x")
                          .arg(itens / 4));
        // Writes 1,500 open comandas, cards 1001 to 2500 on 2026-12-11, with COO left null.
        dm.ExecutaSQL(u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, "
                        "HORA_FINAL, CHK_BAIXA) SELECT 1000 + x, 1, 'C', TIMESTAMP '2026-12-11', "
                        "TIMESTAMP '1899-12-30 19:00:00', TIMESTAMP '1899-12-30 21:00:00', 'F' "
                        "FROM generate_series(1, 1500) x"));
        // Settled comandas (COO set) get items k = 1..4 and open ones only k = 1..3. NUM_ITEM =
        // DOCUMENTO * 4 + k, so no two item numbers are equal. For 10,000: 2,500 × 4 + 1,500 × 3 =
        // 14,500 items.
        dm.ExecutaSQL(u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, "
                        "COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, "
                        "TERMINAL, FLG_STATUS, CHK_BAIXA, STS_IMP_ITENS) SELECT N.DOCUMENTO, "
                        "N.NUM_COMANDA, N.DOCUMENTO * 4 + k, 1, 24, 2, 11.9, 23.8, 2.38, N.DATA, "
                        "N.HORA, 1, 'N', N.CHK_BAIXA, 'T' FROM CMD_NOTA N CROSS JOIN "
                        "generate_series(1, 4) k WHERE N.COO IS NOT NULL OR k <= 3"));
    });
    // Refreshes the statistics after the commit, before the database is cached.
    dm.ExecutaSQL(u("ANALYZE"));
    feitos[itens] = banco;
    return banco;
}

// The connection to the shop: straight to the server, or through the 0.5 ms proxy.
QString conexao(int itens, bool lan)
{
    ServidorPostgres& s = ServidorPostgres::compartilhado();
    const QString banco = bancoComHistorico(itens);
    if (!lan)
        return s.conexao(banco);
    // All LAN connections share one proxy, built on first use, that points at the server's port
    // and adds 500 µs.
    static ProxyAtraso proxy(s.porta(), 500);
    return u("postgresql://brisvel@127.0.0.1:%1/%2").arg(proxy.porta()).arg(banco);
}

// range(0) is the history size and range(1) is 1 for the proxy. If the connection fails, the run
// is marked as an error and its timed loop does not run.
void BM_ItemAteGradeETotal(benchmark::State& state)
{
    TDMXAL dm(u("atendimento"));
    if (!dm.DataModuleCreate(interpretaConexao(conexao(int(state.range(0)), state.range(1))))
             .isEmpty())
        state.SkipWithError("no connection");
    InteracaoRoteirizada interacao;
    FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
    ConfigAtendimento config;
    // Cards 1 to 150 match the card numbers the history reuses.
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
    // Card 12 is opened once. Every iteration adds one more item to the same comanda, so the grid
    // read back grows by one row per pass.
    comanda.InicializaComanda(u("12"));
    std::vector<double> tempos;
    qint64 instrucoes = 0;
    qint64 idas = 0;
    for (auto _ : state) {
        const qint64 antes = dm.instrucoes();
        // Both counters are read around the timed part. The values kept are those of the last
        // iteration.
        const qint64 idasAntes = dm.idasEVoltas();
        QElapsedTimer t;
        t.start();
        const auto g = comanda.InsereComanda(chope, 1, 11.9);
        // Reads card 12's grid and total, as the window shows them after an item.
        const auto itens =
            listas.itensETotal(comanda.cabecalho->DOCUMENTO, QLatin1Char('C'), 12).itens;
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
        instrucoes = dm.instrucoes() - antes;
        idas = dm.idasEVoltas() - idasAntes;
        if (!g.gravado || itens.isEmpty())
            state.SkipWithError("item not written");
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    // Writes nobody reads travel with the next statement, and BEGIN and COMMIT with them: the
    // requests the server answered are fewer than the statements.
    state.counters["instrucoes"] = static_cast<double>(instrucoes);
    // The requests the server answered in the last iteration.
    state.counters["idas_e_voltas"] = static_cast<double>(idas);
}

// Automatic timing. The 2000 to 2099 date range covers every comanda the history writes, so the
// list holds all open ones.
void BM_ListaAbertas(benchmark::State& state)
{
    TDMXAL dm(u("lista"));
    dm.DataModuleCreate(interpretaConexao(conexao(int(state.range(0)), state.range(1))));
    ListasAtendimento listas(dm, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            listas.ComandasAbertas(QLatin1Char('C'), true, QDate(2000, 1, 1), QDate(2099, 12, 31)));
}

// The desk's look-up of a 10-card, 200-item group: labels, grid and totals.
void BM_GrupoDaMesa(benchmark::State& state)
{
    TDMXAL dm(u("mesa"));
    // The group is built once per database. An open card 1001 with COD_VINCULO > 0 means an
    // earlier run already made it.
    dm.DataModuleCreate(interpretaConexao(conexao(int(state.range(0)), state.range(1))));
    // Cards 1001 to 1010 with 20 items each, grouped under the first one's document.
    if (!dm.escalarTexto(u("SELECT 1 FROM CMD_NOTA WHERE NUM_COMANDA = 1001 AND CHK_BAIXA = 'F' "
                           "AND COD_VINCULO > 0"))
             .isValid())
        dm.emTransacao([&] {
            // Adds 17 items (NUM_ITEM 4 to 20) to each open card 1001 to 1010. With the 3 each
            // already has, that is 20 per card and 200 in all.
            dm.ExecutaSQL(u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, "
                            "COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, "
                            "TERMINAL, FLG_STATUS, CHK_BAIXA, STS_IMP_ITENS) SELECT N.DOCUMENTO, "
                            "N.NUM_COMANDA, 3 + k, 1, 24, 1, 11.9, 11.9, 1.19, N.DATA, N.HORA, 1, "
                            "'N', 'F', 'T' FROM CMD_NOTA N CROSS JOIN generate_series(1, 17) k "
                            "WHERE N.NUM_COMANDA BETWEEN 1001 AND 1010 AND N.CHK_BAIXA = 'F'"));
            // All ten cards point at the DOCUMENTO of open card 1001, which makes them one group.
            dm.ExecutaSQL(u("UPDATE CMD_NOTA SET COD_VINCULO = (SELECT MIN(DOCUMENTO) FROM "
                            "CMD_NOTA WHERE NUM_COMANDA = 1001 AND CHK_BAIXA = 'F') WHERE "
                            "NUM_COMANDA BETWEEN 1001 AND 1010 AND CHK_BAIXA = 'F'"));
        });
    InteracaoRoteirizada interacao;
    GestaoComandas mesa({dm, interacao, 1}, u("C"));
    int linhas = 0;
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Looks up 1005, a member rather than the head, and expects the group's full 200 lines
        // back.
        const auto c = mesa.AchaCartao(u("1005"));
        // A missing card counts as 0 lines and fails the check below.
        linhas = c ? static_cast<int>(c->linhas.size()) : 0;
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    if (linhas != 200)
        state.SkipWithError("the group does not show its 200 items");
}

// The first item of a new quote: its number drawn from the block, header and item written.
void BM_PrimeiroItemOrcamento(benchmark::State& state)
{
    // Runs the statements directly, one transaction per iteration. The number comes from the range
    // pPrimeiro to pUltimo, and the inserted row's columns 0 and 1 give its document and number
    // for the item.
    TDMXAL dm(u("orcamento"));
    dm.DataModuleCreate(interpretaConexao(conexao(int(state.range(0)), state.range(1))));
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dm.emTransacao([&] {
            QSqlQuery q = dm.executa(u("qrInsereNotaBloco"),
                                     {{u("pPrimeiro"), 500001},
                                      {u("pUltimo"), 600000},
                                      {u("COD_LOJA"), 1},
                                      {u("FLG_TIPO_DOC"), u("D")},
                                      {u("DATA"), QDate(2026, 12, 11)},
                                      {u("HORA"), QTime(20, 0)},
                                      {u("COD_CLI"), QVariant()},
                                      {u("CNPJ_CPF"), QVariant()},
                                      {u("CONTATO"), QVariant()},
                                      {u("TELEFONE"), QVariant()},
                                      {u("DATA_ENTREGA"), QVariant()},
                                      {u("COD_CONDICAO_PRECO"), QVariant()}});
            q.next();
            const int doc = q.value(0).toInt();
            const int numero = q.value(1).toInt();
            // The header's result is released before the item statement runs on the same
            // connection.
            q.finish();
            dm.executa(u("qrInsereCmdItem"), {{u("DOCUMENTO"), doc},
                                              {u("PLOJA"), 1},
                                              {u("NUM_COMANDA"), numero},
                                              {u("COD_PROD"), 24},
                                              {u("VLR_QTDE"), 1},
                                              {u("VLR_PRECO"), 11.9},
                                              {u("VLR_TOTAL"), 11.9},
                                              {u("DATA"), QDate(2026, 12, 11)},
                                              {u("HORA"), QTime(20, 0)},
                                              {u("COD_VEND"), QVariant()},
                                              {u("FLG_STATUS"), u("N")},
                                              {u("ACRESCIMO"), 0},
                                              {u("TERMINAL"), 1}})
                .finish();
        });
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
}

// One bare round trip: what the proxy really adds to each, thread wake-ups included.
void BM_IdaEVolta(benchmark::State& state)
{
    // SELECT 1 measures a bare round trip. It is run only on 10,000 items, direct and through the
    // proxy, so the two can be compared.
    TDMXAL dm(u("ida"));
    dm.DataModuleCreate(interpretaConexao(conexao(int(state.range(0)), state.range(1))));
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(dm.escalarTexto(u("SELECT 1")));
        const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        tempos.push_back(segundos * 1000.0);
    }
    state.counters["mediana_ms"] = percentil(tempos, 0.5);
}

// range(0): items of history; range(1): 1 through the 0.5 ms proxy.
void argumentos(benchmark::internal::Benchmark* b)
{
    // Gives four runs, all direct ones first: {10000, 0}, {1000000, 0}, {10000, 1}, {1000000, 1}.
    for (int lan : {0, 1})
        for (int itens : {10000, 1000000})
            b->Args({itens, lan});
}
BENCHMARK(BM_IdaEVolta)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->UseManualTime()
    ->Iterations(iteracoes(500))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemAteGradeETotal)
    ->Apply(argumentos)
    ->UseManualTime()
    ->Iterations(iteracoes(300))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaAbertas)->Apply(argumentos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrupoDaMesa)
    ->Apply(argumentos)
    ->UseManualTime()
    ->Iterations(iteracoes(100))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiroItemOrcamento)
    ->Apply(argumentos)
    ->UseManualTime()
    ->Iterations(iteracoes(200))
    ->Unit(benchmark::kMillisecond);
} // namespace

// No widgets are made, so a QCoreApplication is enough.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
