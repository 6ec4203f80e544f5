// The order entry window as the attendant meets it: from Enter on a confirmed item to the grid
// and the total shown, and the full reload of the open list, side by side, on a shop with a
// long and with a short history and 1,500 open comandas.
#include "HistoricoBench.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{
void tecla(QWidget* alvo, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
}

void BM_JanelaItem(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    const QString pasta = QFileInfo(h.caminho()).absolutePath();
    qputenv("BRISVEL_HOME", pasta.toUtf8());
    QFile ini(pasta + u("/Atendimento.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write Atendimento.ini");
    ini.write("[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=150\nMostrarPedidoDelivery=Sim\n");
    ini.close();

    TDMXAL dm(u("janela"));
    dm.DataModuleCreate(HistoricoBench::conexao(h.caminho()));
    InteracaoRoteirizada interacao;
    ServicosAtendimento s;
    s.dm = &dm;
    s.interacao = &interacao;
    s.codTerm = 1;
    TfrmAtendimento janela(QLatin1Char('C'), s);
    janela.show();
    QApplication::processEvents();
    auto* cartao = janela.findChild<QLineEdit*>(u("EditComanda"));
    auto* produto = janela.findChild<QLineEdit*>(u("edProduto"));
    auto* quant = janela.findChild<QLineEdit*>(u("edQuant"));
    auto* total = janela.findChild<QLabel*>(u("lblTotal"));
    cartao->setText(u("12"));
    tecla(cartao, Qt::Key_Return);
    QApplication::processEvents();

    std::vector<double> item, lista;
    qint64 instrucoes = 0;
    for (auto _ : state) {
        produto->setText(u("24"));
        tecla(produto, Qt::Key_Return);
        quant->setText(u("1"));
        const QString antes = total->text();
        const qint64 inicio = dm.instrucoes();
        QElapsedTimer t;
        t.start();
        tecla(quant, Qt::Key_Return);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        instrucoes = dm.instrucoes() - inicio;
        if (total->text() == antes || !interacao.atencoes.isEmpty() || !interacao.erros.isEmpty())
            state.SkipWithError("item not shown");
        item.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        // What the window does once the screen is painted (the list reload), timed apart.
        QElapsedTimer l;
        l.start();
        janela.ComandasAbertas();
        lista.push_back(static_cast<double>(l.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    state.counters["item_mediana_ms"] = percentil(item, 0.5);
    state.counters["item_p99_ms"] = percentil(item, 0.99);
    state.counters["lista_mediana_ms"] = percentil(lista, 0.5);
    state.counters["lista_p99_ms"] = percentil(lista, 0.99);
    state.counters["instrucoes_item"] = static_cast<double>(instrucoes);
}
BENCHMARK(BM_JanelaItem)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(300))
    ->Unit(benchmark::kMillisecond);

} // namespace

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
