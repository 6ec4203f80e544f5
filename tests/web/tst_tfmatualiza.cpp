/*
 * Tests the update window and the daily version check made while the main window is created,
 * against a local `ServidorWeb`. `initTestCase` publishes signed update metadata and a 2 MiB
 * package under `/update`, points the update URL and CA environment variables at the server's
 * HTTPS address, and installs a fixed clock. `init` gives each test a fresh configuration whose
 * REST object asks the server's HTTP version service, with installed version 1001 and the service
 * announcing 1002 without automatic update. Message boxes are answered from answers queued in
 * `CaixaMensagem`, which also records each box shown for the checks.
 */
#include "Publicacao.h"
#include "ServidorWeb.h"
#include "app/AbridoresWeb.h"
#include "app/TfrmBrisvel.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"
#include "web/Assinatura.h"
#include "web/Atualizador.h"
#include "web/TRestPadrao.h"
#include "web/TfmAtualiza.h"
#include "web/VerificacaoVersao.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

namespace
{
// Builds a canned server response from a status and a body. Tests add further keys such as `bps`
// and `espera` to the same object to change how the server delivers it.
QJsonObject corpo(const QByteArray& dados, int status = 200)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("corpo"), QString::fromUtf8(dados)}};
}

// `qFatal` stops the whole run if the label is missing, so a renamed widget fails loudly instead
// of comparing an empty text.
QString texto(QWidget& w, const char* nome)
{
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(nome));
    if (!l)
        qFatal("label %s missing", nome);
    return l->text();
}

// The start-up tests open the update window through the main window, which trusts the key
// built in; a build made with a maker's key cannot sign for them.
bool chaveDeTeste()
{
    return ChavePublicaEmbutida() == publicacao::chave();
}

// The start of the message shown when the check at start-up fails; the reason the version service
// gave follows after "--- ".
const QString kFalhaInicio =
    QStringLiteral("Falha ao verificar atualizações do aplicativo, não "
                   "foi possível estabelecer a conexão com a internet! --- ");
} // namespace

class TstTfmAtualiza : public QObject
{
    Q_OBJECT
    ServidorWeb* m_srv = nullptr;
    // Recreated by `init` and deleted by `cleanup`. It is also referenced from `ConfigGeral.REST`,
    // which `cleanup` clears first.
    TDMRest* m_rest = nullptr;
    // The package bytes are kept so that tests can serve the same package again with a different
    // `bps`.
    QByteArray m_pacote;
    // The "today" that the daily check compares against. The control file holding the clock's own
    // day skips the check, and the day before makes it run.
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(9, 0))};

    // Replaces the version service's answer with a version number and the `CHK_UPDATE_AUTO` flag.
    // "F" makes the start-up check ask first, as `inicioPergunta` shows, and "T" makes the update
    // start by itself.
    void publica(int versao, const QString& flag)
    {
        m_srv->responde(QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"),
                        corpo(QStringLiteral("{\"VERSAO_APP\":%1,\"CHK_UPDATE_AUTO\":\"%2\"}")
                                  .arg(versao)
                                  .arg(flag)
                                  .toUtf8()));
    }

private slots:
    void initTestCase()
    {
        m_srv = new ServidorWeb();
        QVERIFY(m_srv->iniciado());
        // A single 2 MiB entry makes the download last long enough for the gauge to report values
        // between empty and full.
        const QList<publicacao::Entrada> entradas{
            {QStringLiteral("brisvel"), QByteArray(2 * 1024 * 1024, 'p'), {}}};
        m_pacote = publicacao::tar(entradas);
        const QByteArray metadados = publicacao::json(publicacao::metadados(
            1002, QDateTime::currentDateTimeUtc().addDays(30), m_pacote, entradas));
        m_srv->responde(QStringLiteral("/update/atualizacao.json"), corpo(metadados));
        m_srv->responde(QStringLiteral("/update/atualizacao.json.minisig"),
                        corpo(publicacao::assina(metadados)));
        QJsonObject pacote = corpo(m_pacote);
        pacote.insert(QStringLiteral("bps"), 8 * 1024 * 1024);
        m_srv->responde(QStringLiteral("/update/atualizazul.pak"), pacote);
        // The environment variables are set before any window exists, so every updater created
        // later reads the local HTTPS address and its certificate.
        qputenv("BRISVEL_UPDATE_URL", m_srv->https().toUtf8());
        qputenv("BRISVEL_UPDATE_CA", Certificados::padrao().cert.toUtf8());
        defineRelogio(&m_relogio);
    }
    void cleanupTestCase()
    {
        // The clock is uninstalled before the server is deleted, so no global keeps pointing at
        // this object's member.
        defineRelogio(nullptr);
        delete m_srv;
    }
    void init()
    {
        // Clears recorded boxes and pending answers, then the server's state, then the
        // configuration. `publica` comes last so a test that changed the version answer does not
        // affect the next one.
        CaixaMensagem::reset();
        m_srv->limpa();
        ConfigGeral = TConfigGeral();
        m_rest = new TDMRest();
        // The window appends the function path, such as `orlixversaoapp/ZLO`, to this base URL.
        m_rest->TW_URL = m_srv->http() + QStringLiteral("/getdadosfuncao/");
        ConfigGeral.REST = m_rest;
        ConfigGeral.VerApp = 1001;
        publica(1002, QStringLiteral("F"));
    }
    void cleanup()
    {
        ConfigGeral.REST = nullptr;
        delete m_rest;
    }

    void menuAbreAJanela()
    {
        PastaTeste pasta;
        TfrmBrisvel principal;
        auto* item = principal.findChild<QAction*>(QStringLiteral("AtualizarSistema1"));
        QVERIFY(item);
        // The menu item stays disabled until `registraWeb` wires the web openers into the main
        // window.
        QVERIFY(!item->isEnabled());
        registraWeb(principal);
        QVERIFY(item->isEnabled());
        QString atual, disponivel;
        // The window asks the service while it is made: wait until it is shown modally.
        QTimer vigia;
        // `trigger` blocks while the window runs modally, so the checks happen inside a timer
        // callback. It polls every 50 ms until the window is the active modal widget, reads both
        // version labels and closes it so `trigger` returns.
        connect(&vigia, &QTimer::timeout, this, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela || janela->objectName() != QStringLiteral("fmAtualiza"))
                return;
            vigia.stop();
            atual = texto(*janela, "lbVerAtual");
            disponivel = texto(*janela, "lbVerDownload");
            janela->close();
        });
        vigia.start(50);
        item->trigger();
        QCOMPARE(atual, QStringLiteral("1001"));
        QCOMPARE(disponivel, QStringLiteral("1002"));
    }

    void servicoForaDoAr()
    {
        PastaTeste pasta;
        // `portaFechada` gives a port with nothing listening, so the version request fails at
        // connection.
        m_rest->TW_URL = QStringLiteral("http://127.0.0.1:%1/").arg(ServidorWeb::portaFechada());
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        // Creating the window already queries the service. On failure exactly one critical box is
        // shown, and the available version reads 0.
        TfmAtualiza janela([] {});
        QCOMPARE(texto(janela, "lbVerDownload"), QStringLiteral("0"));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Critical);
        QCOMPARE(CaixaMensagem::exibidas().first().texto,
                 QStringLiteral("O serviço de versões não respondeu."));
    }

    void botaoBaixaEEncerra()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), "#!/bin/sh\n");
        bool encerrou = false;
        TfmAtualiza janela([&] { encerrou = true; });
        // The public key is set to the key the test metadata were signed with, and
        // `iniciaProcesso` records the program it is asked to start instead of running it.
        janela.atualizador().chavePublica = publicacao::chave();
        QStringList iniciados;
        janela.atualizador().iniciaProcesso = [&](const QString& exe, const QString&) {
            iniciados << exe;
            return true;
        };
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* gauge = janela.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
        QVERIFY(gauge);
        QList<int> valores;
        QStringList arquivos;
        // Records each gauge value together with the file label shown at that moment. This proves
        // the gauge passed through intermediate values while the package itself was downloading.
        connect(gauge, &QProgressBar::valueChanged, this, [&](int v) {
            valores << v;
            arquivos << texto(janela, "lbFile");
        });
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        auto* botao = janela.findChild<QLabel*>(QStringLiteral("BitBtn1"));
        QVERIFY(botao);
        // `BitBtn1` is a label acting as a button; the pointing-hand cursor is part of what is
        // checked.
        QCOMPARE(botao->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(botao, Qt::LeftButton);

        // After a successful download the window starts `AtualizaSys.exe` from the working folder
        // and calls the callback given to its constructor.
        QVERIFY(encerrou);
        QCOMPARE(iniciados, QStringList{pasta.caminho(QStringLiteral("AtualizaSys.exe"))});
        // The gauge went through the download and ends full, the file label cleared.
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(std::any_of(valores.begin(), valores.end(),
                            [&](int v) { return v > 0 && v < gauge->maximum(); }));
        QVERIFY(arquivos.contains(QStringLiteral("atualizazul.pak")));
        QCOMPARE(texto(janela, "lbFile"), QString());
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Atualização"));
    }

    // Esc during a download cancels it; the window stays, and Esc afterwards closes it.
    void escCancelaODownload()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), "#!/bin/sh\n");
        QJsonObject lento = corpo(m_pacote);
        // The package is served slowly here so the download is still running when the Esc key
        // arrives.
        lento.insert(QStringLiteral("bps"), 64 * 1024);
        m_srv->responde(QStringLiteral("/update/atualizazul.pak"), lento);
        bool encerrou = false;
        TfmAtualiza janela([&] { encerrou = true; });
        janela.atualizador().chavePublica = publicacao::chave();
        QStringList iniciados;
        janela.atualizador().iniciaProcesso = [&](const QString& exe, const QString&) {
            iniciados << exe;
            return true;
        };
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* gauge = janela.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
        bool apertou = false;
        // On the first progress value above zero while the package is the file shown, an Esc is
        // queued with a zero-delay timer. This delivers the key from the event loop during the
        // download, not inside this signal handler.
        connect(gauge, &QProgressBar::valueChanged, this, [&](int v) {
            if (apertou || v <= 0 || texto(janela, "lbFile") != QStringLiteral("atualizazul.pak"))
                return;
            apertou = true;
            QTimer::singleShot(0, &janela, [&] { QTest::keyClick(&janela, Qt::Key_Escape); });
        });
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QElapsedTimer t;
        t.start();
        // Called directly so its result can be checked. It answers false when cancelled, and the
        // 10-second bound shows the cancel stopped the slow transfer rather than letting it
        // finish.
        QVERIFY(!janela.BitBtn1Click());
        QVERIFY(apertou);
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(janela.isVisible());
        QVERIFY(!encerrou);
        QVERIFY(iniciados.isEmpty());
        // The partly downloaded package does not remain in the folder after the cancel.
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("atualizazul.pak"))));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QVERIFY(CaixaMensagem::exibidas().first().texto.endsWith(
            QStringLiteral("Motivo: download cancelado.")));
        // With no download running, Esc closes the window instead of cancelling.
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
        // The fast package is served again so later tests do not inherit the slow one.
        QJsonObject rapido = corpo(m_pacote);
        rapido.insert(QStringLiteral("bps"), 8 * 1024 * 1024);
        m_srv->responde(QStringLiteral("/update/atualizazul.pak"), rapido);
    }

    // A version service that drips its answer, or never ends it, holds the start for no
    // more than its deadline; the check then fails as when the service is out.
    void inicioComServicoGotejando_data()
    {
        // Three ways the version service can stall: trickling a valid answer followed by 200
        // spaces at `bps` 10, sending 8 MiB of spaces before the answer, and holding a valid
        // answer back with `espera` 20.
        QTest::addColumn<QJsonObject>("resposta");
        const QByteArray valida = "{\"VERSAO_APP\":1002,\"CHK_UPDATE_AUTO\":\"F\"}";
        QJsonObject gotejando = corpo(valida + QByteArray(200, ' '));
        gotejando.insert(QStringLiteral("bps"), 10);
        QTest::newRow("one byte at a time") << gotejando;
        QJsonObject enorme = corpo(QByteArray(8 * 1024 * 1024, ' ') + valida);
        enorme.insert(QStringLiteral("bps"), 200 * 1024);
        QTest::newRow("endless answer") << enorme;
        QJsonObject calado = corpo(valida);
        calado.insert(QStringLiteral("espera"), 20);
        QTest::newRow("silent") << calado;
    }
    void inicioComServicoGotejando()
    {
        QFETCH(QJsonObject, resposta);
        PastaTeste pasta;
        // The control file holds the day before the fixed clock, so the check runs during
        // `FormCreate`.
        pasta.escreve(kArquivoControle, "[Data_Verifica]\r\nData=04/01/2024\r\n");
        m_srv->responde(QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"), resposta);
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QElapsedTimer t;
        t.start();
        TfrmBrisvel principal;
        QVERIFY(principal.FormCreate(nullptr));
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The whole start, the failed check included, must finish within 6 seconds.
        QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QVERIFY(CaixaMensagem::exibidas().first().texto.startsWith(kFalhaInicio));
        // The check is tried again at the next start.
        QCOMPARE(LeIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                       QString()),
                 QStringLiteral("04/01/2024"));
        // Restores the default version answer replaced at the start of this row.
        publica(1002, QStringLiteral("F"));
    }

    // The daily check at start, through the main window's creation.
    void inicioSemRede()
    {
        PastaTeste pasta;
        // The control file already holds the clock's day, so the first window makes no request at
        // all.
        pasta.escreve(kArquivoControle, "[Data_Verifica]\r\nData=05/01/2024\r\n");
        TfrmBrisvel hoje;
        QVERIFY(hoje.FormCreate(nullptr));
        QCOMPARE(m_srv->pedidos().size(), 0);

        pasta.escreve(kArquivoControle, "[Data_Verifica]\r\nData=04/01/2024\r\n");
        // A day-old control file with a closed port: the check runs, fails and shows the start-up
        // failure prefix followed by the service's reason, while creation still succeeds.
        m_rest->TW_URL = QStringLiteral("http://127.0.0.1:%1/").arg(ServidorWeb::portaFechada());
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        TfrmBrisvel recusado;
        QVERIFY(recusado.FormCreate(nullptr));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().texto,
                 kFalhaInicio + QStringLiteral("O serviço de versões não respondeu."));
    }

    void inicioPergunta()
    {
        PastaTeste pasta;
        CaixaMensagem::setNextAnswer(QMessageBox::No);
        TfrmBrisvel principal;
        QVERIFY(principal.FormCreate(nullptr));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(CaixaMensagem::exibidas().first().titulo,
                 QStringLiteral("Atualização do Sistema"));
        QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Question);
        QVERIFY(!principal.UPD_AUTO);
    }

    void inicioSimAtualizaEFechaAJanela()
    {
        // Yes opens the window modally; once the updater starts the window closes by itself
        // and creation answers false.
        if (!chaveDeTeste())
            QSKIP("built with a maker's update key");
        PastaTeste pasta;
        // Here the real updater is launched, so the script must exit 0 and be executable by its
        // owner.
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(pasta.caminho(QStringLiteral("AtualizaSys.exe")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Two answers are queued: Yes for the question and Ok for the box shown later during the
        // update.
        CaixaMensagem::setNextAnswer(QMessageBox::Yes);
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        QTimer vigia;
        bool clicou = false;
        // The update window runs modally inside `FormCreate`, so a polling timer clicks its button
        // once it becomes the active modal widget. `clicou` keeps it from clicking again.
        connect(&vigia, &QTimer::timeout, this, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (clicou || !janela || janela->objectName() != QStringLiteral("fmAtualiza"))
                return;
            clicou = true;
            QTest::mouseClick(janela->findChild<QLabel*>(QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
        });
        vigia.start(50);
        TfrmBrisvel principal;
        QVERIFY(!principal.FormCreate(nullptr));
        QVERIFY(clicou);
        // No modal window remains once creation returns: the update window closed itself after
        // starting the updater.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("Xal_Versao.ini"))));
    }

    void inicioAutomaticoEncerraAntesDoLaco()
    {
        if (!chaveDeTeste())
            QSKIP("built with a maker's update key");
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(pasta.caminho(QStringLiteral("AtualizaSys.exe")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // With the flag "T" the update starts without a question, and `UPD_AUTO` records that.
        publica(1002, QStringLiteral("T"));
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        TfrmBrisvel principal;
        // The updater started: creation answers false so that the program ends at once.
        QVERIFY(!principal.FormCreate(nullptr));
        QVERIFY(principal.UPD_AUTO);
        // Both files' `Data_Verifica` values are checked after the updater starts; each is
        // expected to hold a different fixed text.
        QCOMPARE(LeIni(QStringLiteral("Xal_Versao.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("01/05/2024"));
        QCOMPARE(LeIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                       QString()),
                 QStringLiteral("04/01/2024"));
    }
};

// `QTEST_MAIN` creates a full `QApplication`, which these tests need to show windows and send
// mouse and key events.
QTEST_MAIN(TstTfmAtualiza)
#include "tst_tfmatualiza.moc"
