/*
 * Exercises the daily version check (VerificacaoDiaria) and the service lookup ConsultaVersao,
 * with a clock fixed at 05/01/2024 08:00 and scripted notices standing in for the user. Each test
 * builds a temporary program folder, optionally seeds the control file with a check date, and
 * replaces the check's consulta, atualizaSemPerguntar and abreAtualizacao callbacks with lambdas
 * that record what was called. After executa, it compares whether the service was queried, what
 * was asked or shown, the date left in the control file, and the automatic-update flag. The
 * service tests point the global ConfigGeral.REST at a local ServidorWeb and clear it afterwards.
 */
#include "AvisosRoteirizados.h"
#include "ServidorWeb.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"
#include "web/MetadadosAtualizacao.h"
#include "web/TRestPadrao.h"
#include "web/VerificacaoVersao.h"

#include <QFile>
#include <QtTest>

namespace
{
// The exact question the check must ask, with "\r" between title and text; it is compared whole,
// so any wording change must be matched here.
const QString kPergunta = QStringLiteral(
    "Atualização do Sistema | Nova versão do sistema disponível para download!\rDeseja "
    "atualizar seu sistema?");
// Prefix of every failure notice; the failure's own message follows it, e.g. "sem resposta" from
// the thrown Falha.
const QString kFalha = QStringLiteral("Falha ao verificar atualizações do aplicativo, não foi "
                                      "possível estabelecer a conexão com a internet! --- ");

// Builds the reply object ServidorWeb::responde serves: an HTTP status (200 unless given) and a
// raw body.
QJsonObject resposta(const QString& corpo, int status = 200)
{
    return {{QStringLiteral("status"), status}, {QStringLiteral("corpo"), corpo}};
}
} // namespace

// All tests share one fixed clock, so "today" is always 05/01/2024; each test makes its own
// PastaTeste so control-file state does not carry over.
class TstVerificacaoVersao : public QObject
{
    Q_OBJECT
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(8, 0))};

private slots:
    // Columns: date in Zulo_Control.ini ("-": no file), installed version, published version
    // (-2: no answer object, -1: an empty object), the automatic flag, the answer to the
    // question; then what must happen.
    void diaria_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("instalada");
        QTest::addColumn<int>("publicada");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("responde");
        QTest::addColumn<bool>("consultou");
        QTest::addColumn<bool>("perguntou");
        QTest::addColumn<QString>("acao"); // "", "auto" or "janela"
        QTest::addColumn<QString>("dataFinal");
        QTest::addColumn<bool>("updAuto");
        QTest::addColumn<bool>("falhou");

        // These match the fixed clock; dataFinal equal to hoje means the check advanced the date,
        // ontem or an older date means it left it so the next start checks again.
        const QString hoje = QStringLiteral("05/01/2024");
        const QString ontem = QStringLiteral("04/01/2024");
        // A date equal to today skips the query entirely.
        QTest::newRow("já verificado hoje") << hoje << 4004 << 4005 << "T" << true << false << false
                                            << "" << hoje << false << false;
        // With no control file, the flag "T" makes the update run without asking and sets upd, yet
        // the expected date is ontem rather than today.
        QTest::newRow("sem arquivo, automático") << "-" << 4004 << 4005 << "T" << false << true
                                                 << false << "auto" << ontem << true << false;
        QTest::newRow("pergunta, Não") << ontem << 4004 << 4005 << "F" << false << true << true
                                       << "" << ontem << false << false;
        // An empty flag with a "yes" answer opens the update window, and the seeded date
        // 01/01/2024 is kept unchanged.
        QTest::newRow("pergunta, Sim")
            << "01/01/2024" << 4004 << 4005 << "" << true << true << true << "janela"
            << "01/01/2024" << false << false;
        // With no newer version the date moves to today, and upd still follows the service flag
        // "T".
        QTest::newRow("mesma versão")
            << ontem << 4005 << 4005 << "T" << true << true << false << "" << hoje << true << false;
        // 41123 against 4200: compared as numbers the installed one is larger, so nothing is
        // offered; as text "41123" would sort first.
        QTest::newRow("instalada maior") << ontem << 41123 << 4200 << "F" << true << true << false
                                         << "" << hoje << false << false;
        QTest::newRow("objeto vazio: -1")
            << ontem << 4004 << -1 << "" << true << true << false << "" << hoje << false << false;
        // An unreadable or future date does not count as today, so the service is still queried.
        QTest::newRow("data ilegível") << "abc" << 4005 << 4005 << "F" << true << true << false
                                       << "" << hoje << false << false;
        QTest::newRow("data no futuro") << "06/01/2024" << 4004 << 4004 << "F" << true << true
                                        << false << "" << hoje << false << false;
        // -2 makes the stub throw; the date stays and exactly one failure notice is shown.
        QTest::newRow("sem resposta")
            << ontem << 4004 << -2 << "" << true << true << false << "" << ontem << false << true;
    }
    void diaria()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, instalada);
        QFETCH(int, publicada);
        QFETCH(QString, flag);
        QFETCH(bool, responde);
        QFETCH(bool, consultou);
        QFETCH(bool, perguntou);
        QFETCH(QString, acao);
        QFETCH(QString, dataFinal);
        QFETCH(bool, updAuto);
        QFETCH(bool, falhou);

        PastaTeste pasta;
        // "-" leaves the control file absent; otherwise an INI section with CRLF line ends is
        // written.
        if (arquivo != QStringLiteral("-"))
            pasta.escreve(kArquivoControle, "[Data_Verifica]\r\nData=" + arquivo.toUtf8() + "\r\n");
        AvisosRoteirizados avisos;
        // One scripted answer is queued; it is consumed only if a question is asked.
        avisos.respostas << responde;
        VerificacaoDiaria v(m_relogio, avisos);
        bool chamouConsulta = false;
        QString feito;
        v.consulta = [&] {
            chamouConsulta = true;
            // Reaching here sets chamouConsulta first, so the throw still counts as a query.
            if (publicada == -2)
                throw Falha(QStringLiteral("sem resposta"));
            VersaoPublicada p;
            p.versao = publicada;
            // For -1, automatica stays unset, modelling an empty answer object that must not alter
            // upd.
            if (publicada != -1)
                p.automatica = flag == QStringLiteral("T");
            return p;
        };
        v.atualizaSemPerguntar = [&] { feito = QStringLiteral("auto"); };
        v.abreAtualizacao = [&] { feito = QStringLiteral("janela"); };
        bool upd = false;
        v.executa(instalada, upd);

        QCOMPARE(chamouConsulta, consultou);
        QCOMPARE(!avisos.perguntas.isEmpty(), perguntou);
        if (perguntou)
            QCOMPARE(avisos.perguntas, QStringList{kPergunta});
        QCOMPARE(feito, acao);
        QCOMPARE(LeIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                       QString()),
                 dataFinal);
        QCOMPARE(upd, updAuto);
        // A failure must produce exactly one notice, and success none.
        QCOMPARE(avisos.avisos.size(), falhou ? 1 : 0);
        if (falhou)
            QCOMPARE(avisos.textos().first(), kFalha + QStringLiteral("sem resposta"));
    }

    // The updater records what it installed; the same version is not offered again.
    void versaoJaInstalada_data()
    {
        QTest::addColumn<int>("registrada");
        QTest::addColumn<bool>("oferece");
        // Only a recorded version equal to the published 4005 suppresses the offer; then the date
        // advances to today.
        QTest::newRow("nothing installed yet") << 0 << true;
        QTest::newRow("an older one installed") << 4004 << true;
        QTest::newRow("this one installed") << 4005 << false;
    }
    void versaoJaInstalada()
    {
        QFETCH(int, registrada);
        QFETCH(bool, oferece);
        PastaTeste pasta;
        pasta.escreve(kArquivoControle, "[Data_Verifica]\r\nData=04/01/2024\r\n");
        // 0 means nothing is recorded.
        if (registrada)
            GravaVersaoInstalada(registrada);
        AvisosRoteirizados avisos;
        VerificacaoDiaria v(m_relogio, avisos);
        v.consulta = [] {
            VersaoPublicada p;
            p.versao = 4005;
            p.automatica = false;
            return p;
        };
        bool upd = false;
        v.executa(4004, upd);
        QCOMPARE(avisos.perguntas.size(), oferece ? 1 : 0);
        QCOMPARE(LeIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                       QString()),
                 oferece ? QStringLiteral("04/01/2024") : QStringLiteral("05/01/2024"));
    }

    // No control file and an empty VersaoPublicada: upd enters true and must stay true, since an
    // unset automatica leaves the flag alone.
    void objetoVazioMantemFlag()
    {
        PastaTeste pasta;
        AvisosRoteirizados avisos;
        VerificacaoDiaria v(m_relogio, avisos);
        v.consulta = [] { return VersaoPublicada{}; };
        bool upd = true;
        v.executa(4004, upd);
        QVERIFY(upd);
    }

    // The published version as the service writes it.
    void versaoDoServico_data()
    {
        QTest::addColumn<QJsonObject>("resposta");
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("automatica");
        // Numbers and numeric text both give 4005; non-numeric text and a fractional value give 0,
        // as does a missing key or an HTML error page.
        QTest::newRow("número") << resposta(QStringLiteral(
                                       "{\"VERSAO_APP\":4005,\"CHK_UPDATE_AUTO\":\"T\"}"))
                                << 4005 << true;
        QTest::newRow("texto numérico")
            << resposta(QStringLiteral("{\"VERSAO_APP\":\"4005\"}")) << 4005 << false;
        QTest::newRow("abc") << resposta(QStringLiteral("{\"VERSAO_APP\":\"abc\"}")) << 0 << false;
        QTest::newRow("4005.5") << resposta(QStringLiteral("{\"VERSAO_APP\":4005.5}")) << 0
                                << false;
        QTest::newRow("sem VERSAO_APP")
            << resposta(QStringLiteral("{\"CHK_UPDATE_AUTO\":\"T\"}")) << 0 << true;
        QTest::newRow("404 em HTML")
            << QJsonObject{{QStringLiteral("status"), 404},
                           {QStringLiteral("corpo"), QStringLiteral("<html>404</html>")},
                           {QStringLiteral("tipo"), QStringLiteral("text/html")}}
            << 0 << false;
    }
    void versaoDoServico()
    {
        QFETCH(QJsonObject, resposta);
        QFETCH(int, versao);
        QFETCH(bool, automatica);
        // ConfigGeral.REST points at a stack object, so it is reset before any comparison can
        // return from the test and leave it dangling.
        ServidorWeb srv{QString(), QString()};
        TDMRest rest;
        ConfigGeral.REST = &rest;
        rest.TW_URL = srv.http() + QStringLiteral("/getdadosfuncao/");
        // The request path is TW_URL followed by "orlixversaoapp/ZLO", so ConsultaVersao appends
        // the function name and the code to the base URL.
        srv.responde(QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"), resposta);
        const VersaoPublicada p = ConsultaVersao(QStringLiteral("ZLO"));
        ConfigGeral.REST = nullptr;
        QCOMPARE(p.versao, versao);
        // value_or(false) makes an unset flag and "F" compare alike.
        QCOMPARE(p.automatica.value_or(false), automatica);
    }

    void servicoSemResposta_data()
    {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<int>("status");
        // An empty array, an empty object, a 500 error and a refused connection must all yield the
        // same single notice.
        QTest::newRow("[]") << QStringLiteral("[]") << 200;
        QTest::newRow("{}") << QStringLiteral("{}") << 200;
        QTest::newRow("500 erro") << QStringLiteral("{\"erro\":\"x\"}") << 500;
        QTest::newRow("recusado") << QString() << 0;
    }
    void servicoSemResposta()
    {
        QFETCH(QString, corpo);
        QFETCH(int, status);
        PastaTeste pasta;
        ServidorWeb srv{QString(), QString()};
        TDMRest rest;
        ConfigGeral.REST = &rest;
        // Status 0 points the base URL at a closed local port so the connection is refused rather
        // than answered.
        rest.TW_URL = status
                          ? srv.http() + QStringLiteral("/getdadosfuncao/")
                          : QStringLiteral("http://127.0.0.1:%1/").arg(ServidorWeb::portaFechada());
        srv.responde(QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"), resposta(corpo, status));
        AvisosRoteirizados avisos;
        VerificacaoDiaria v(m_relogio, avisos);
        bool upd = false;
        v.executa(4004, upd);
        ConfigGeral.REST = nullptr;
        // Start-up goes on with the failure shown and the date of yesterday left.
        QCOMPARE(avisos.textos(),
                 QStringList{kFalha + QStringLiteral("O serviço de versões não respondeu.")});
        // The failure notice must carry the error icon.
        QCOMPARE(avisos.avisos.first().icone, IconeAviso::Erro);
        QCOMPARE(LeIni(kArquivoControle, QStringLiteral("Data_Verifica"), QStringLiteral("Data"),
                       QString()),
                 QStringLiteral("04/01/2024"));
    }

    void pastaSemEscrita()
    {
        // A program folder where nothing can be written (a path through a plain file: not
        // even root writes there): the failure is shown and start-up goes on.
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("arquivo"), "x");
        // BRISVEL_HOME is set to a path below a plain file, so any write under it fails.
        qputenv("BRISVEL_HOME", pasta.caminho(QStringLiteral("arquivo/pasta")).toUtf8());
        AvisosRoteirizados avisos;
        VerificacaoDiaria v(m_relogio, avisos);
        // The published version equals the installed 4004, so the check goes on to store today's
        // date, and that write is what fails.
        v.consulta = [] { return VersaoPublicada{4004, false}; };
        bool upd = false;
        v.executa(4004, upd);
        QCOMPARE(avisos.avisos.size(), 1);
        QVERIFY(avisos.textos().first().startsWith(kFalha));
    }
};

// Runs the tests with a core application, without a GUI.
QTEST_GUILESS_MAIN(TstVerificacaoVersao)
#include "tst_verificacaoversao.moc"
