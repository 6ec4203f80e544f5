// Start-up to the shown main window with the daily version check (same day, service answering,
// refusing, unreachable, dripping), the signature and hash checks of a 100 MB update, and the
// verified download of a 100 MB package over loopback HTTPS: MB/s and peak memory.
#include "../Fumaca.h"
#include "app/TfrmBrisvel.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "settings/Configuracao.h"
#include "ui/CaixaMensagem.h"
#include "web/Assinatura.h"
#include "web/Atualizador.h"
#include "web/AvisosWeb.h"
#include "web/MetadadosAtualizacao.h"
#include "web/Publicacao.h"
#include "web/ServidorWeb.h"
#include "web/TRestPadrao.h"
#include "web/VerificacaoVersao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
// It drops every notice and answers every question with false, so the updater runs without a user.
class AvisosMudos : public AvisosWeb
{
public:
    void aviso(IconeAviso, const QString&, const QString&) override {}
    bool pergunta(const QString&, const QString&) override { return false; }
};

// Resident memory: "VmRSS" now or "VmHWM", the peak since the last reset, in KiB.
long memoria(const char* campo)
{
    // It returns the first number after the field, skipping the separator: "VmHWM:\t 123456 kB"
    // gives 123456. It returns 0 when the field is absent.
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').first().toLong();
    return 0;
}

void zeraPico()
{
    // This write resets the peak that VmHWM reports, so the next reading covers only what follows.
    // If the file cannot be opened, the peak still counts from process start.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

ServidorWeb& servidor()
{
    // One local server is made on first use and shared by every benchmark below.
    static ServidorWeb s;
    return s;
}

// The benchmark argument is cast back to one of these cases.
enum Caso { MesmoDia, ServicoResponde, ServicoRecusado, ServicoInalcancavel, ServicoGotejando };

void BM_InicioAteJanela(benchmark::State& state)
{
    QTemporaryDir pasta;
    qputenv("BRISVEL_HOME", pasta.path().toUtf8());
    const Caso caso = static_cast<Caso>(state.range(0));
    ServidorWeb& srv = servidor();
    const QString caminho = QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO");
    const QString resposta = QStringLiteral("{\"VERSAO_APP\":1001,\"CHK_UPDATE_AUTO\":\"F\"}");
    srv.responde(caminho, QJsonObject{{QStringLiteral("corpo"), resposta}});
    // The dripping case registers the path again with the same JSON plus 200 trailing spaces and a
    // "bps" of 10. The answer arrives slowly but still parses to the same values.
    if (caso == ServicoGotejando)
        srv.responde(caminho, QJsonObject{{QStringLiteral("corpo"),
                                           resposta + QString(200, QLatin1Char(' '))},
                                          {QStringLiteral("bps"), 10}});
    TDMRest rest;
    rest.TW_URL = srv.http() + QStringLiteral("/getdadosfuncao/");
    // The refused case points at a local port the server reports as closed. The unreachable case
    // uses an address that never answers. Both are given few iterations below.
    if (caso == ServicoRecusado)
        rest.TW_URL = QStringLiteral("http://127.0.0.1:%1/").arg(ServidorWeb::portaFechada());
    // TEST-NET-1: never routed, so the connection is never answered.
    if (caso == ServicoInalcancavel)
        rest.TW_URL = QStringLiteral("http://192.0.2.1/getdadosfuncao/");
    // VerApp 1001 matches the VERSAO_APP in the answer. REST points at the local rest, so it is
    // reset to nullptr once the loop ends.
    ConfigGeral.REST = &rest;
    ConfigGeral.VerApp = 1001;
    SystemClock relogio;
    const QString controle = pasta.filePath(kArquivoControle);
    for (auto _ : state) {
        state.PauseTiming();
        // The control file is removed every iteration so the daily check starts fresh. In the
        // same-day case it is rewritten with today's date in dd/MM/yyyy.
        QFile::remove(controle);
        if (caso == MesmoDia)
            GravaIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                     relogio.hoje().toString(QStringLiteral("dd/MM/yyyy")));
        // The message box gets Ok as its next answer, so a dialog raised during start-up does not
        // wait for a user.
        CaixaMensagem::reset();
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        state.ResumeTiming();
        // The window is built and, at the end of the iteration body, destroyed while timing runs,
        // so both are measured. processEvents handles what show() queued.
        TfrmBrisvel principal;
        if (!principal.FormCreate(nullptr))
            state.SkipWithError("start-up ended");
        principal.show();
        QCoreApplication::processEvents();
    }
    ConfigGeral.REST = nullptr;
    qunsetenv("BRISVEL_HOME");
}
BENCHMARK(BM_InicioAteJanela)
    ->Arg(MesmoDia)
    ->Name("InicioAteJanela/mesmo_dia")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InicioAteJanela)
    ->Arg(ServicoResponde)
    ->Name("InicioAteJanela/servico_responde")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InicioAteJanela)
    ->Arg(ServicoRecusado)
    ->Name("InicioAteJanela/servico_recusado")
    ->Iterations(iteracoes(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InicioAteJanela)
    ->Arg(ServicoInalcancavel)
    ->Name("InicioAteJanela/servico_inalcancavel")
    ->Iterations(iteracoes(2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InicioAteJanela)
    ->Arg(ServicoGotejando)
    ->Name("InicioAteJanela/servico_gotejando")
    ->Iterations(iteracoes(2))
    ->Unit(benchmark::kMillisecond);

// A 100 MB file of the bench, made once.
QString arquivo100MB(const QTemporaryDir& origem)
{
    // The file is 100 blocks of 1 MiB. Byte i of each block is the low 8 bits of i*7+3, so byte 1
    // is 10.
    const QString pacote = origem.filePath(QStringLiteral("atualizazul.pak"));
    QFile f(pacote);
    f.open(QIODevice::WriteOnly);
    QByteArray bloco(1 << 20, '\0');
    for (int i = 0; i < bloco.size(); ++i)
        bloco[i] = char(i * 7 + 3);
    for (int i = 0; i < 100; ++i)
        f.write(bloco);
    return pacote;
}

QByteArray hashDe(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    // The file is streamed through SHA-256 and returned as lowercase hex, the same form that goes
    // into the metadata.
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// What the program and the updater check before installing a 100 MB package: the signature
// of the metadata, then the package against its signed length and SHA-256.
void BM_VerificaPacote100MB(benchmark::State& state)
{
    QTemporaryDir origem;
    const QString pacote = arquivo100MB(origem);
    // The size is written as a double, 104857600. The sha256 is the hash of the actual file, so
    // the checks below can pass.
    QJsonObject m{{QStringLiteral("versao"), 4005},
                  {QStringLiteral("expira"), QStringLiteral("2999-01-01T00:00:00Z")},
                  {QStringLiteral("pacote"),
                   QJsonObject{{QStringLiteral("tamanho"), 100.0 * 1024 * 1024},
                               {QStringLiteral("sha256"), QString::fromLatin1(hashDe(pacote))}}},
                  {QStringLiteral("arquivos"),
                   QJsonArray{publicacao::assinado(QStringLiteral("brisvel"), "x")}}};
    const QByteArray json = publicacao::json(m);
    const QByteArray assinatura = publicacao::assina(json);
    for (auto _ : state) {
        QString erro;
        // Each iteration checks the signature, then the file size against the signed length, then
        // hashes the whole file again.
        const auto lido = LeMetadados(json, assinatura, publicacao::chave(), erro);
        if (!lido || QFileInfo(pacote).size() != lido->pacote.tamanho ||
            hashDe(pacote) != lido->pacote.sha256)
            state.SkipWithError("verification failed");
    }
    // Counting 100 MiB per iteration lets the report show throughput.
    state.SetBytesProcessed(state.iterations() * 100LL * 1024 * 1024);
}
// Wall-clock time is reported instead of CPU time.
BENCHMARK(BM_VerificaPacote100MB)->Iterations(iteracoes(3))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Assinatura(benchmark::State& state)
{
    const QByteArray json = publicacao::json(QJsonObject{{QStringLiteral("versao"), 4005}});
    const QByteArray assinatura = publicacao::assina(json);
    for (auto _ : state)
        benchmark::DoNotOptimize(VerificaAssinatura(json, assinatura, publicacao::chave()));
}
BENCHMARK(BM_Assinatura)->Unit(benchmark::kMicrosecond);

void BM_Baixa100MB(benchmark::State& state)
{
    QTemporaryDir origem;
    QTemporaryDir pasta;
    qputenv("BRISVEL_HOME", pasta.path().toUtf8());
    qputenv("BRISVEL_UPDATE_CA", Certificados::padrao().cert.toUtf8());
    const qint64 tamanho = 100LL * 1024 * 1024;
    const QString pacote = arquivo100MB(origem);
    ArquivoAssinado assinado;
    assinado.nome = QStringLiteral("atualizazul.pak");
    assinado.tamanho = tamanho;
    assinado.sha256 = hashDe(pacote);
    ServidorWeb& srv = servidor();
    srv.responde(QStringLiteral("/update/atualizazul.pak"),
                 QJsonObject{{QStringLiteral("arquivo"), pacote}});
    SystemClock relogio;
    AvisosMudos avisos;
    Atualizador a(avisos, relogio);
    a.urlBase = srv.https();
    long picoAcimaDoInicio = 0;
    for (auto _ : state) {
        // The resident size before the download is the baseline. The peak above it is kept as the
        // maximum over all iterations, in KiB. For example, 200000 before and 260000 at the peak
        // keeps 60000, reported as about 58.6 MiB.
        const long antes = memoria("VmRSS:");
        zeraPico();
        const ResultadoBaixa r =
            a.BaixaArquivo(srv.https() + QStringLiteral("/update/atualizazul.pak"),
                           QStringLiteral("atualizazul.pak"), assinado);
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
    // The offscreen platform lets QApplication and the main window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
