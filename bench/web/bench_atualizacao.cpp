// What the daily version check adds to the start (same day, service answering, service refused)
// and the verified download of a 100 MB package over loopback HTTPS: MB/s and peak memory.
#include "platform/Arquivos.h"
#include "../Fumaca.h"
#include "platform/Clock.h"
#include "settings/Configuracao.h"
#include "web/Atualizador.h"
#include "web/AvisosWeb.h"
#include "web/ServidorWeb.h"
#include "web/TRestPadrao.h"
#include "web/VerificacaoVersao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
class AvisosMudos : public AvisosWeb
{
public:
    void aviso(IconeAviso, const QString&, const QString&) override {}
    bool pergunta(const QString&, const QString&) override { return false; }
};

// Resident memory: "VmRSS" now or "VmHWM", the peak since the last reset, in KiB.
long memoria(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').first().toLong();
    return 0;
}

void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

ServidorWeb& servidor()
{
    static ServidorWeb s;
    return s;
}

enum Caso { MesmoDia, ServicoResponde, ServicoRecusado };

void BM_VerificacaoDiaria(benchmark::State& state)
{
    QTemporaryDir pasta;
    qputenv("BRISVEL_HOME", pasta.path().toUtf8());
    const Caso caso = static_cast<Caso>(state.range(0));
    ServidorWeb& srv = servidor();
    srv.responde(
        QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"),
        QJsonObject{{QStringLiteral("corpo"), QStringLiteral("{\"VERSAO_APP\":1001,"
                                                             "\"CHK_UPDATE_AUTO\":\"F\"}")}});
    TDMRest rest;
    rest.TW_URL = caso == ServicoRecusado
                      ? QStringLiteral("http://127.0.0.1:%1/").arg(ServidorWeb::portaFechada())
                      : srv.http() + QStringLiteral("/getdadosfuncao/");
    ConfigGeral.REST = &rest;
    SystemClock relogio;
    AvisosMudos avisos;
    const QString controle = pasta.filePath(kArquivoControle);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(controle);
        if (caso == MesmoDia)
            GravaIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                     relogio.hoje().toString(QStringLiteral("dd/MM/yyyy")));
        state.ResumeTiming();
        VerificacaoDiaria v(relogio, avisos);
        bool upd = false;
        v.executa(1001, upd);
    }
    ConfigGeral.REST = nullptr;
    qunsetenv("BRISVEL_HOME");
}
BENCHMARK(BM_VerificacaoDiaria)
    ->Arg(MesmoDia)
    ->Name("VerificacaoDiaria/mesmo_dia")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificacaoDiaria)
    ->Arg(ServicoResponde)
    ->Name("VerificacaoDiaria/servico_responde")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificacaoDiaria)
    ->Arg(ServicoRecusado)
    ->Name("VerificacaoDiaria/servico_recusado")
    ->Iterations(iteracoes(3))
    ->Unit(benchmark::kMillisecond);

void BM_Baixa100MB(benchmark::State& state)
{
    QTemporaryDir origem;
    QTemporaryDir pasta;
    qputenv("BRISVEL_HOME", pasta.path().toUtf8());
    qputenv("BRISVEL_UPDATE_CA", Certificados::padrao().cert.toUtf8());
    const qint64 tamanho = 100LL * 1024 * 1024;
    const QString pacote = origem.filePath(QStringLiteral("atualizazul.pak"));
    {
        QFile f(pacote);
        f.open(QIODevice::WriteOnly);
        QByteArray bloco(1 << 20, '\0');
        for (int i = 0; i < bloco.size(); ++i)
            bloco[i] = char(i * 7 + 3);
        for (int i = 0; i < 100; ++i)
            f.write(bloco);
    }
    QFile f(pacote);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    ServidorWeb& srv = servidor();
    srv.responde(QStringLiteral("/update/atualizazul.pak.sha256"),
                 QJsonObject{{QStringLiteral("corpo"), QString::fromLatin1(h.result().toHex())}});
    srv.responde(QStringLiteral("/update/atualizazul.pak"),
                 QJsonObject{{QStringLiteral("arquivo"), pacote}});
    SystemClock relogio;
    AvisosMudos avisos;
    Atualizador a(avisos, relogio);
    a.urlBase = srv.https();
    long picoAcimaDoInicio = 0;
    for (auto _ : state) {
        const long antes = memoria("VmRSS:");
        zeraPico();
        const ResultadoBaixa r =
            a.BaixaArquivo(srv.https() + QStringLiteral("/update/atualizazul.pak"),
                           QStringLiteral("atualizazul.pak"));
        if (r != ResultadoBaixa::Baixado)
            state.SkipWithError("download failed");
        picoAcimaDoInicio = std::max(picoAcimaDoInicio, memoria("VmHWM:") - antes);
    }
    state.SetBytesProcessed(state.iterations() * tamanho);
    state.counters["pico_memoria_MiB"] = double(picoAcimaDoInicio) / 1024.0;
    qunsetenv("BRISVEL_HOME");
}
BENCHMARK(BM_Baixa100MB)->Iterations(iteracoes(3))->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
