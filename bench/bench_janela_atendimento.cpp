// The order entry window as the attendant meets it: from Enter on a confirmed item to the grid
// and the total shown, and the full reload of the open list, side by side, on a shop with a
// long and with a short history and 1,500 open comandas; the start of the window until it is
// ready for the first card; and a whole day at the counter on one window, with its memory.
#include "HistoricoBench.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Clock.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"
#include "printing/ImpressaoProducao.h"
#include "printing/TDMImpressao.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <unistd.h>

namespace
{
// CPU time of this thread, in ms: on a machine shared with other work, what the item itself
// costs apart from the time spent waiting for a core.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void tecla(QWidget* alvo, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
}

// The shop's folder holds the order entry settings the window reads.
void escreveIni(const QString& caminhoBanco, const QByteArray& texto)
{
    const QString pasta = QFileInfo(caminhoBanco).absolutePath();
    qputenv("BRISVEL_HOME", pasta.toUtf8());
    QFile ini(pasta + u("/Atendimento.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write Atendimento.ini");
    ini.write(texto);
}

void BM_JanelaItem(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    escreveIni(h.caminho(),
               "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=150\nMostrarPedidoDelivery=Sim\n");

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

    std::vector<double> item, lista, itemCpu, listaCpu;
    qint64 instrucoes = 0;
    for (auto _ : state) {
        produto->setText(u("24"));
        tecla(produto, Qt::Key_Return);
        quant->setText(u("1"));
        const QString antes = total->text();
        const qint64 inicio = dm.instrucoes();
        QElapsedTimer t;
        const double cpuAntes = cpuMs();
        t.start();
        tecla(quant, Qt::Key_Return);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        itemCpu.push_back(cpuMs() - cpuAntes);
        instrucoes = dm.instrucoes() - inicio;
        if (total->text() == antes || !interacao.atencoes.isEmpty() || !interacao.erros.isEmpty())
            state.SkipWithError("item not shown");
        item.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        // What the window does once the screen is painted (the list reload), timed apart.
        QElapsedTimer l;
        const double cpuLista = cpuMs();
        l.start();
        janela.ComandasAbertas();
        lista.push_back(static_cast<double>(l.nsecsElapsed()) / 1e6);
        listaCpu.push_back(cpuMs() - cpuLista);
        QApplication::processEvents();
    }
    state.counters["item_mediana_ms"] = percentil(item, 0.5);
    state.counters["item_p99_ms"] = percentil(item, 0.99);
    state.counters["item_cpu_mediana_ms"] = percentil(itemCpu, 0.5);
    state.counters["item_cpu_p99_ms"] = percentil(itemCpu, 0.99);
    state.counters["lista_mediana_ms"] = percentil(lista, 0.5);
    state.counters["lista_p99_ms"] = percentil(lista, 0.99);
    state.counters["lista_cpu_mediana_ms"] = percentil(listaCpu, 0.5);
    state.counters["lista_cpu_p99_ms"] = percentil(listaCpu, 0.99);
    state.counters["instrucoes_item"] = static_cast<double>(instrucoes);
}
BENCHMARK(BM_JanelaItem)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(300))
    ->Unit(benchmark::kMillisecond);

// From nothing to a window ready for the first card: the connection (with its schema check),
// the window, its settings and the open list shown.
void BM_AberturaJanela(benchmark::State& state)
{
    HistoricoBench& h = historico(static_cast<int>(state.range(0)));
    escreveIni(h.caminho(),
               "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=150\nMostrarPedidoDelivery=Sim\n");
    std::vector<double> tempos;
    int linhas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TDMXAL dm(u("abertura"));
        if (!dm.DataModuleCreate(HistoricoBench::conexao(h.caminho())).isEmpty())
            state.SkipWithError("no connection");
        InteracaoRoteirizada interacao;
        ServicosAtendimento s;
        s.dm = &dm;
        s.interacao = &interacao;
        s.codTerm = 1;
        TfrmAtendimento janela(QLatin1Char('C'), s);
        janela.show();
        QApplication::processEvents();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        auto* cartao = janela.findChild<QLineEdit*>(u("EditComanda"));
        if (!cartao || !cartao->hasFocus() || !interacao.erros.isEmpty())
            state.SkipWithError("window not ready");
        linhas = janela.findChild<QAbstractItemView*>(u("cxGrid1"))->model()->rowCount();
        tempos.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["abertura_mediana_ms"] = percentil(tempos, 0.5);
    state.counters["abertura_max_ms"] = percentil(tempos, 1.0);
    state.counters["linhas_lista"] = linhas;
}
BENCHMARK(BM_AberturaJanela)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(iteracoes(10))
    ->Unit(benchmark::kMillisecond);

// A kitchen and a bar printer that write their tickets to a file, as a printer on a file port.
class ImpressorasArquivo : public ImpressorasSistema
{
public:
    explicit ImpressorasArquivo(const QString& caminho) : m_arquivo(caminho)
    {
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the printer file");
    }
    QStringList nomes() const override { return {u("BAR"), u("COZINHA")}; }
    void imprimeLinhas(const QString& impressora, const QStringList& linhas,
                       const std::optional<QFont>&) override
    {
        QTextStream saida(&m_arquivo);
        saida << u("== ") << impressora << QLatin1Char('\n') << linhas.join(QLatin1Char('\n'))
              << QLatin1Char('\n');
        ++tickets;
    }
    QString padrao() const override { return u("BAR"); }
    void imprimePagina(const QString&, const QSizeF&, const Desenho&) override {}
    int tickets = 0;

private:
    QFile m_arquivo;
};

// Resident memory of the process, in KB.
double rssKb()
{
    QFile statm(u("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1
               ? campos[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0
               : 0;
}

// A whole day at the counter on one window: 10,000 items over 500 cards, two items a visit,
// each visit's tickets printed on leaving the card. Memory is read at the start, after a tenth
// of the items and at the end; what it grows between the last two, per item, is what a day
// leaves behind.
void BM_DiaNoBalcao(benchmark::State& state)
{
    static HistoricoBench loja(0, 0);
    escreveIni(loja.caminho(), "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=500\nImprime=Sim\n"
                               "NumeroTerminal=1\nMostrarPedidoDelivery=Sim\n");
    QTemporaryDir pasta;
    TDMXAL dm(u("dia"));
    dm.DataModuleCreate(HistoricoBench::conexao(loja.caminho()));
    // The demo's blocked cards would turn visits away.
    dm.ExecutaSQL(u("DELETE FROM CART_BLOQUEIO"));
    dm.ExecutaSQL(u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = CASE COD_IMP WHEN 1 THEN "
                    "'COZINHA' ELSE 'BAR' END"));
    ImpressorasArquivo impressoras(pasta.filePath(u("tickets.txt")));
    TConfigGeral geral;
    TDMImpressao dmImpressao(impressoras, geral);
    InteracaoRoteirizada interacao;
    ServicosAtendimento s;
    s.dm = &dm;
    s.interacao = &interacao;
    s.codTerm = 1;
    s.imprimeProducao = [&](int documento, QChar tipo, const ConfigAtendimento& c) {
        try {
            ImpressaoProducao(dm, dmImpressao, c, relogio())
                .ImprimeBrisvel(documento, QString(tipo));
            return true;
        } catch (const Falha& f) {
            interacao.erro(f.mensagem());
            return false;
        }
    };
    TfrmAtendimento janela(QLatin1Char('C'), s);
    janela.show();
    QApplication::processEvents();
    auto* cartao = janela.findChild<QLineEdit*>(u("EditComanda"));
    auto* produto = janela.findChild<QLineEdit*>(u("edProduto"));
    auto* quant = janela.findChild<QLineEdit*>(u("edQuant"));

    const int itens = rodadaDeFumaca() ? 200 : 10000;
    const int marca = itens / 10;
    const int produtos[] = {24, 1, 20, 30};
    double inicio = 0, aposMarca = 0, fim = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        inicio = rssKb();
        for (int i = 0; i < itens; i += 2) {
            cartao->setFocus();
            cartao->setText(QString::number(1 + (i / 2) % 500));
            tecla(cartao, Qt::Key_Return);
            QApplication::processEvents();
            for (int k = 0; k < 2; ++k) {
                produto->setText(QString::number(produtos[(i / 2 + k) % 4]));
                tecla(produto, Qt::Key_Return);
                quant->setText(u("1"));
                tecla(quant, Qt::Key_Return);
                QApplication::processEvents();
            }
            tecla(produto, Qt::Key_Escape);
            QApplication::processEvents();
            if (i + 2 == marca)
                aposMarca = rssKb();
            if (!interacao.atencoes.isEmpty() || !interacao.erros.isEmpty()) {
                state.SkipWithError(
                    qPrintable(interacao.atencoes.value(0) + interacao.erros.value(0)));
                break;
            }
        }
        fim = rssKb();
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    state.counters["rss_inicio_kb"] = inicio;
    state.counters["rss_apos_1000_kb"] = aposMarca;
    state.counters["rss_apos_10000_kb"] = fim;
    state.counters["kb_por_item"] = (fim - aposMarca) / (itens - marca);
    state.counters["tickets"] = impressoras.tickets;
    state.counters["itens"] = itens;
}
BENCHMARK(BM_DiaNoBalcao)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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
