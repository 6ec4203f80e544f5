/*
 * Drives the in-program updater, Atualizador, against the scripted HTTPS test server with a fixed
 * clock. Each test serves the signed metadata, its signature, the package and the updater stub
 * through publica. It builds an Execucao that records warnings, process starts and the close
 * request, then calls BitBtn1Click. It then checks the order of requests, the files left in the
 * test folder and the warning shown. initTestCase builds a random program file and its package
 * once and points BRISVEL_UPDATE_CA at the test certificate; recusas changes that variable per row
 * and sets it back after the click.
 */
#include "AvisosRoteirizados.h"
#include "Publicacao.h"
#include "ServidorWeb.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "web/Atualizador.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace publicacao;

namespace
{
// Start of every failure warning. The reason follows after "\rMotivo: ", which recusas checks with
// startsWith.
const QString kFalha = QStringLiteral("Não foi possivel atualizar o aplicativo!");
// Updater stub: a shell script that writes iniciado.txt in its working folder, so a test can prove
// it really ran and where.
const QByteArray kStub = "#!/bin/sh\necho iniciado > iniciado.txt\n";

// Builds a scripted server answer: status, body and a binary content type. The body travels inside
// JSON as a string decoded from UTF-8.
QJsonObject texto(const QByteArray& corpo, int status = 200)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("corpo"), QString::fromUtf8(corpo)},
            {QStringLiteral("tipo"), QStringLiteral("application/octet-stream")}};
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> retrato(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    // Top-level files only, hidden ones included and subfolders not walked. Comparing two
    // snapshots shows any new, removed or changed file, including temporary files left next to the
    // others.
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes) {
        QFile f(QDir(pasta).filePath(nome));
        f.open(QIODevice::ReadOnly);
        r.insert(nome, f.readAll());
    }
    return r;
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Paths of the requests the server read back, in the order it recorded them; atualizadorAusente
// relies on that order.
QStringList caminhos(const QJsonArray& pedidos)
{
    QStringList r;
    for (const QJsonValue& p : pedidos)
        r << p.toObject().value(QStringLiteral("caminho")).toString();
    return r;
}

// One value per case of recusas. The order matters: the range SemAssinatura..MaisAntigoQueAceito
// marks the cases refused at the metadata stage, and recusas checks that these cases never request
// the package.
enum Recusa {
    SoHttp,
    RedirecionaHttp,
    CertificadoNaoConfiavel,
    CertificadoOutroHost,
    CertificadoVencido,
    Cortado,
    Parado,
    Erro500,
    SemAssinatura,
    OutraChave,
    Expirado,
    VersaoNaoAcima,
    MaisAntigoQueAceito,
    MaisLongoQueAssinado,
    HashDiferente,
    ArquivoDeDadosListado,
    MetadadosGrandes,
    Gotejando,
    AtualizadorDiferente,
};

// Success text. The "\r" separates the two lines of the warning, as in the failure messages.
const QString kSucesso = QStringLiteral("Arquivo baixado com sucesso!\rTecle enter para fechar o "
                                        "aplicativo e iniciar a atualização...");
} // namespace

class TstAtualizador : public QObject
{
    Q_OBJECT
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(9, 30))};
    // Built once in initTestCase from m_entradas and reused by every test through metadadosPadrao
    // and publica.
    QByteArray m_pacote;
    QList<Entrada> m_entradas;

    // One updater run. avisos is declared before atualizador, so it is constructed before being
    // passed to it. encerraPrograma only sets encerrou. Unless iniciaDeVerdade is true, process
    // starts go to a recorder that always reports success, so no real process runs.
    struct Execucao {
        AvisosRoteirizados avisos;
        Atualizador atualizador;
        QStringList iniciados;
        bool encerrou = false;
        Execucao(const Clock& relogio, const QString& base, bool iniciaDeVerdade)
            : atualizador(avisos, relogio)
        {
            atualizador.urlBase = base;
            atualizador.tempoLimiteMs = 3000;
            // Installed version 4004, one below the 4005 that metadadosPadrao publishes, so by
            // default the offer is newer.
            atualizador.verApp = 4004;
            atualizador.chavePublica = chave();
            // atualizadorAusente expects the Mover line of the instructions to be PastaPrograma()
            // followed by this path.
            atualizador.programa = QStringLiteral("/opt/brisvel/brisvel");
            atualizador.encerraPrograma = [this] { encerrou = true; };
            if (!iniciaDeVerdade)
                atualizador.iniciaProcesso = [this](const QString& exe, const QString&) {
                    iniciados << exe;
                    return true;
                };
        }
    };

    // Version 4005, expiring 30 days after the fixed clock, with the shared package and entries.
    // The updater bytes default to the stub; recusas passes other bytes so that the served stub no
    // longer matches the signed one.
    QJsonObject metadadosPadrao(const QByteArray& atualizador = kStub) const
    {
        return metadados(4005, m_relogio.agora().addDays(30), m_pacote, m_entradas, atualizador);
    }

    // The four files of an update on the server, the metadata signed with secreto.
    static void publica(ServidorWeb& srv, const QJsonObject& m, const QByteArray& pacote,
                        const QString& secreto = segredo())
    {
        // The signature covers exactly the served bytes, so any change to m after publica needs
        // another call.
        const QByteArray conteudo = json(m);
        srv.responde(QStringLiteral("/update/atualizacao.json"), texto(conteudo));
        srv.responde(QStringLiteral("/update/atualizacao.json.minisig"),
                     texto(assina(conteudo, secreto)));
        srv.responde(QStringLiteral("/update/atualizazul.pak"), texto(pacote));
        // The updater is served as AtualizaSys.ex; atualizadorAusente expects it saved as
        // AtualizaSys.exe, made executable, with no .ex file left.
        srv.responde(QStringLiteral("/update/AtualizaSys.ex"), texto(kStub));
    }

private slots:
    void initTestCase()
    {
        // 300 KB of random printable characters, large enough that throttled, cut and stalled
        // downloads take measurable time.
        QByteArray programa(300 * 1024, Qt::Uninitialized);
        for (char& c : programa)
            c = char(QRandomGenerator::global()->bounded(32, 127));
        m_entradas = {{QStringLiteral("brisvel"), programa, {}}};
        m_pacote = tar(m_entradas);
        // Trusts the test certificate for update downloads. recusas empties it only for the
        // untrusted-certificate row and sets it back after each run.
        qputenv("BRISVEL_UPDATE_CA", Certificados::padrao().cert.toUtf8());
    }

    void atualizadorAusente()
    {
        PastaTeste pasta;
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        Execucao e(m_relogio, srv.https(), true);
        QSignalSpy fim(&e.atualizador, &Atualizador::fimDownload);

        // The folder has no updater, so it must be downloaded. The real process start runs the
        // stub, and true means the run reached the start and asked the program to close.
        QVERIFY(e.atualizador.BitBtn1Click());

        // The signed metadata comes first: nothing is fetched for installing before it.
        QCOMPARE(caminhos(srv.pedidos()),
                 (QStringList{QStringLiteral("/update/atualizacao.json"),
                              QStringLiteral("/update/atualizacao.json.minisig"),
                              QStringLiteral("/update/AtualizaSys.ex"),
                              QStringLiteral("/update/atualizazul.pak")}));
        // One fimDownload per installing download: the updater and the package.
        QCOMPARE(fim.size(), 2);
        QCOMPARE(le(pasta.caminho(QStringLiteral("AtualizaSys.exe"))), kStub);
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("AtualizaSys.ex"))));
        QVERIFY(QFileInfo(pasta.caminho(QStringLiteral("AtualizaSys.exe"))).isExecutable());
        QCOMPARE(le(pasta.caminho(QStringLiteral("atualizazul.pak"))), m_pacote);
        // The updater checks the same signed metadata again.
        QCOMPARE(le(pasta.caminho(QStringLiteral("atualizacao.json"))), json(metadadosPadrao()));
        QVERIFY(le(pasta.caminho(QStringLiteral("atualizacao.json.minisig")))
                    .startsWith("untrusted comment:"));
        // The accepted version is recorded on success, so a later offer below 4005 counts as older
        // than the accepted one.
        QCOMPARE(VersaoAceita(), 4005);
        const QString programa = PastaPrograma() + QStringLiteral("/opt/brisvel/brisvel");
        QCOMPARE(QString::fromUtf8(le(pasta.caminho(QStringLiteral("AtualizaSys.ini")))),
                 QStringLiteral("[Atualizacao]\r\nPacote=atualizazul.pak\r\nAtivo=Sim\r\nMover=") +
                     programa + QStringLiteral("\r\n"));
        QCOMPARE(LeIni(QStringLiteral("Xal_Versao.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("01/05/2024"));
        // Exactly one warning: the success message with the information icon, shown before the
        // program is asked to close.
        QCOMPARE(e.avisos.avisos.size(), 1);
        QCOMPARE(e.avisos.avisos.first().icone, IconeAviso::Informacao);
        QCOMPARE(e.avisos.avisos.first().titulo, QStringLiteral("Atualização"));
        QCOMPARE(e.avisos.avisos.first().texto, kSucesso);
        QVERIFY(e.encerrou);
        // The stub updater really ran, in the program folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.caminho(QStringLiteral("iniciado.txt"))),
                                 5000);
    }

    // An updater already present is downloaded again only when it differs from the signed bytes.
    // In both rows the file ends up equal to the stub, and that file is the one started.
    void atualizadorPresente_data()
    {
        QTest::addColumn<QByteArray>("instalado");
        QTest::addColumn<bool>("baixa");
        QTest::newRow("as signed") << kStub << false;
        QTest::newRow("different from the signed one") << QByteArray("#!/bin/sh\nexit 3\n") << true;
    }
    void atualizadorPresente()
    {
        QFETCH(QByteArray, instalado);
        QFETCH(bool, baixa);
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), instalado);
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        // A base URL ending in a slash must still reach the same /update paths.
        Execucao e(m_relogio, srv.https() + QStringLiteral("/"), false);
        QVERIFY(e.atualizador.BitBtn1Click());
        QCOMPARE(caminhos(srv.pedidos()).contains(QStringLiteral("/update/AtualizaSys.ex")), baixa);
        QCOMPARE(le(pasta.caminho(QStringLiteral("AtualizaSys.exe"))), kStub);
        QCOMPARE(e.iniciados, QStringList{pasta.caminho(QStringLiteral("AtualizaSys.exe"))});
        QVERIFY(e.encerrou);
    }

    void atualizadorNaoInicia()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), kStub);
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        Execucao e(m_relogio, srv.https(), false);
        // A process start that fails makes BitBtn1Click return false, shows the failure text and
        // does not close the program.
        e.atualizador.iniciaProcesso = [](const QString&, const QString&) { return false; };
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(e.avisos.textos().last(), QStringLiteral("Falha ao atualizar o aplicativo!"));
        QVERIFY(!e.encerrou);
        // The package and the instructions stay for the next attempt; no date is written.
        QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("AtualizaSys.ini"))));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Xal_Versao.ini"))));
    }

    // A published version whose package did not raise the program's own version: installed
    // once, it is never fetched again, and the check rests for the day.
    void versaoJaInstalada()
    {
        PastaTeste pasta;
        GravaVersaoInstalada(4005);
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        // Two runs against the same server. The first warns that the version was already
        // installed; the second finds the check done and shows nothing. Neither starts anything.
        for (int vez = 0; vez < 2; ++vez) {
            Execucao e(m_relogio, srv.https(), false);
            QVERIFY(!e.atualizador.BitBtn1Click());
            QCOMPARE(e.avisos.avisos.size(), vez == 0 ? 1 : 0);
            if (vez == 0)
                QVERIFY(e.avisos.textos().first().contains(QStringLiteral("já foi instalada")));
            QVERIFY(e.iniciados.isEmpty());
            QVERIFY(!e.encerrou);
        }
        // Neither run requests the package, and no package file appears in the folder.
        QVERIFY(!caminhos(srv.pedidos()).contains(QStringLiteral("/update/atualizazul.pak")));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("atualizazul.pak"))));
        QCOMPARE(LeIni(QStringLiteral("Zulo_Control.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("05/01/2024"));
    }

    void semChaveEmbutida()
    {
        PastaTeste pasta;
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        Execucao e(m_relogio, srv.https(), false);
        // With an empty key the run stops before any request, as the empty request list shows. The
        // reason is the missing key.
        e.atualizador.chavePublica.clear();
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(e.avisos.textos(),
                 QStringList{kFalha + QStringLiteral("\rMotivo: este programa foi compilado sem a "
                                                     "chave pública de atualização.")});
        QVERIFY(srv.pedidos().isEmpty());
        QVERIFY(e.iniciados.isEmpty());
    }

    void pastaSemEscrita()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("arquivo"), "x");
        // BRISVEL_HOME points below a regular file, so the working folder cannot be created. The
        // run fails with one warning and leaves only that file in the test folder.
        qputenv("BRISVEL_HOME", pasta.caminho(QStringLiteral("arquivo/pasta")).toUtf8());
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        Execucao e(m_relogio, srv.https(), false);
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(e.avisos.avisos.size(), 1);
        QVERIFY(e.avisos.textos().first().startsWith(kFalha));
        QVERIFY(e.iniciados.isEmpty());
        QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("arquivo")});
    }

    void cancelado()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), kStub);
        const auto antes = retrato(pasta.caminho());
        ServidorWeb srv;
        publica(srv, metadadosPadrao(), m_pacote);
        // The package is throttled by the bps field so that the transfer outlasts the 300 ms
        // cancel timer. The 5000 ms bound shows that cancelling ends the run without waiting for
        // the download.
        QJsonObject lento = texto(m_pacote);
        lento.insert(QStringLiteral("bps"), 20000);
        srv.responde(QStringLiteral("/update/atualizazul.pak"), lento);
        Execucao e(m_relogio, srv.https(), false);
        connect(&e.atualizador, &Atualizador::inicioDownload, this,
                [&] { QTimer::singleShot(300, &e.atualizador, [&] { e.atualizador.cancela(); }); });
        QElapsedTimer t;
        t.start();
        QVERIFY(!e.atualizador.BitBtn1Click());
        QVERIFY(t.elapsed() < 5000);
        QCOMPARE(e.avisos.textos(),
                 QStringList{kFalha + QStringLiteral("\rMotivo: download cancelado.")});
        QVERIFY(e.iniciados.isEmpty());
        // A cancelled run leaves the folder exactly as before: no partial package or temporary
        // file.
        QCOMPARE(retrato(pasta.caminho()), antes);
    }

    // Each row names a failure and a word that must appear in the warning's reason. The
    // certificate rows share "certificado", and the cut and stalled rows share "conexão".
    void recusas_data()
    {
        QTest::addColumn<int>("recusa");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("http://") << int(SoHttp) << QStringLiteral("https");
        QTest::newRow("redirect to http") << int(RedirecionaHttp) << QStringLiteral("https");
        QTest::newRow("untrusted certificate")
            << int(CertificadoNaoConfiavel) << QStringLiteral("certificado");
        QTest::newRow("certificate of another host")
            << int(CertificadoOutroHost) << QStringLiteral("certificado");
        QTest::newRow("expired certificate")
            << int(CertificadoVencido) << QStringLiteral("certificado");
        QTest::newRow("cut halfway") << int(Cortado) << QStringLiteral("conexão");
        QTest::newRow("stalled") << int(Parado) << QStringLiteral("conexão");
        QTest::newRow("error 500") << int(Erro500) << QStringLiteral("HTTP 500");
        QTest::newRow("unsigned") << int(SemAssinatura) << QStringLiteral("HTTP 404");
        QTest::newRow("signed by another key")
            << int(OutraChave) << QStringLiteral("assinada por outra chave");
        QTest::newRow("expired") << int(Expirado) << QStringLiteral("expiraram");
        QTest::newRow("version not above VerApp")
            << int(VersaoNaoAcima) << QStringLiteral("não é mais nova");
        QTest::newRow("older than the last accepted")
            << int(MaisAntigoQueAceito) << QStringLiteral("mais antiga");
        QTest::newRow("longer than signed")
            << int(MaisLongoQueAssinado)
            << QStringLiteral("atualizazul.pak é maior que o assinado");
        QTest::newRow("hash differs") << int(HashDiferente) << QStringLiteral("hash assinado");
        QTest::newRow("lists a data file")
            << int(ArquivoDeDadosListado) << QStringLiteral("arquivo de dados: shop.db");
        QTest::newRow("metadata above 64 KB")
            << int(MetadadosGrandes) << QStringLiteral("atualizacao.json acima de 64 KB");
        QTest::newRow("slow drip") << int(Gotejando) << QStringLiteral("lento");
        QTest::newRow("updater differs from the signed one")
            << int(AtualizadorDiferente) << QStringLiteral("AtualizaSys.ex é maior que o assinado");
    }
    void recusas()
    {
        QFETCH(int, recusa);
        QFETCH(QString, motivo);
        PastaTeste pasta;
        // Without an updater in the folder, AtualizadorDiferente must download one and compare it
        // with the signed bytes.
        if (recusa != AtualizadorDiferente)
            pasta.escreve(QStringLiteral("AtualizaSys.exe"), kStub);
        // Program, database, an earlier package and inactive instructions are already in place.
        // Every refusal must leave all of them byte for byte.
        pasta.escreve(QStringLiteral("brisvel"), "programa instalado");
        pasta.escreve(QStringLiteral("shop.db"), "banco");
        pasta.escreve(QStringLiteral("atualizazul.pak"), "pacote anterior");
        pasta.escreve(QStringLiteral("AtualizaSys.ini"),
                      "[Atualizacao]\r\nPacote=atualizazul.pak\r\nAtivo=Não\r\n");
        // VersaoAceita 4003 is below the 4005 offered. For MaisAntigoQueAceito, 4006 makes the
        // offer older than the last accepted one.
        pasta.escreve(QStringLiteral("Zulo_Control.ini"),
                      "[Data_Verifica]\r\nData=04/01/2024\r\n[Atualizacao]\r\nVersaoAceita=" +
                          QByteArray(recusa == MaisAntigoQueAceito ? "4006" : "4003") + "\r\n");
        const auto antes = retrato(pasta.caminho());

        const Certificados& c = Certificados::padrao();
        // Server certificate and key are chosen per row. The client trusts the same certificate,
        // except in CertificadoNaoConfiavel, where the trusted CA is empty.
        const QString cert = recusa == CertificadoOutroHost ? c.certOutroHost
                             : recusa == CertificadoVencido ? c.certVencido
                                                            : c.cert;
        const QString chaveTls = recusa == CertificadoOutroHost ? c.chaveOutroHost
                                 : recusa == CertificadoVencido ? c.chaveVencida
                                                                : c.chave;
        ServidorWeb srv(cert, chaveTls);
        const QByteArray ca = recusa == CertificadoNaoConfiavel ? QByteArray() : cert.toUtf8();
        qputenv("BRISVEL_UPDATE_CA", ca);
        // For AtualizadorDiferente the signed updater is the 5 bytes "outro" while the stub is
        // served, so the download is longer than signed.
        QJsonObject m = metadadosPadrao(recusa == AtualizadorDiferente ? "outro" : kStub);
        if (recusa == Expirado)
            m.insert(QStringLiteral("expira"),
                     m_relogio.agora().addSecs(-60).toUTC().toString(Qt::ISODate));
        if (recusa == VersaoNaoAcima)
            m.insert(QStringLiteral("versao"), 4004);
        if (recusa == ArquivoDeDadosListado) {
            QJsonArray a = m.value(QStringLiteral("arquivos")).toArray();
            a.append(assinado(QStringLiteral("shop.db"), "banco novo"));
            m.insert(QStringLiteral("arquivos"), a);
        }
        if (recusa == MetadadosGrandes)
            m.insert(QStringLiteral("enchimento"), QString(70 * 1024, QLatin1Char('x')));
        publica(srv, m, m_pacote, recusa == OutraChave ? segredoOutro() : segredo());
        QString base = srv.https();
        Execucao e(m_relogio, base, false);
        // A shorter time-out so that the stalled row ends quickly. The other rows fail for other
        // reasons before it matters.
        e.atualizador.tempoLimiteMs = 1000;
        const QString pacote = QStringLiteral("/update/atualizazul.pak");
        switch (recusa) {
        case SoHttp:
            e.atualizador.urlBase = srv.http();
            break;
        case RedirecionaHttp:
            // The package path answers with a redirect to plain http, which must be refused like a
            // plain http base.
            srv.responde(pacote, QJsonObject{{QStringLiteral("redireciona"), srv.http() + pacote}});
            break;
        case Cortado: {
            QJsonObject r = texto(m_pacote);
            // The connection is cut after about half of the package.
            r.insert(QStringLiteral("corte"), m_pacote.size() / 2);
            srv.responde(pacote, r);
            break;
        }
        case Parado: {
            QJsonObject r = texto(m_pacote);
            r.insert(QStringLiteral("pausa"), 4);
            srv.responde(pacote, r);
            break;
        }
        case Erro500:
            srv.responde(pacote, texto("falhou", 500));
            break;
        case SemAssinatura:
            srv.responde(QStringLiteral("/update/atualizacao.json.minisig"), texto("", 404));
            break;
        case MaisLongoQueAssinado:
            srv.responde(pacote, texto(m_pacote + QByteArray(4096, 'x')));
            break;
        case HashDiferente: {
            QByteArray outro = m_pacote;
            // Flips the lowest bit of the middle byte: the length stays as signed, so only the
            // hash check can catch it.
            outro[outro.size() / 2] = outro[outro.size() / 2] ^ 1;
            srv.responde(pacote, texto(outro));
            break;
        }
        case Gotejando: {
            // Never silent long enough for the time-out, and far below the floor.
            QJsonObject r = texto(m_pacote);
            r.insert(QStringLiteral("bps"), 100);
            srv.responde(pacote, r);
            // A shorter window for judging slow speed lets the 100 bps drip be refused within the
            // test, while bytes keep arriving often enough that the time-out never fires.
            e.atualizador.janelaLentaMs = 1500;
            break;
        }
        case AtualizadorDiferente:
            // Serves the stub at the updater path, which differs from the "outro" bytes signed
            // above.
            srv.responde(QStringLiteral("/update/AtualizaSys.ex"), texto(kStub));
            break;
        default:
            break;
        }
        const bool iniciou = e.atualizador.BitBtn1Click();
        // The trusted CA is restored right after the run and before any QVERIFY, because a failed
        // check returns early and would otherwise leave this row's CA for the rows that follow.
        qputenv("BRISVEL_UPDATE_CA", c.cert.toUtf8());

        QVERIFY(!iniciou);
        // Exactly one warning, with the attention icon, no process start and no close request.
        QCOMPARE(e.avisos.avisos.size(), 1);
        QCOMPARE(e.avisos.avisos.first().icone, IconeAviso::Atencao);
        QCOMPARE(e.avisos.avisos.first().titulo, QStringLiteral("Atualização"));
        const QString mensagem = e.avisos.avisos.first().texto;
        QVERIFY2(mensagem.startsWith(kFalha + QStringLiteral("\rMotivo: ")), qPrintable(mensagem));
        QVERIFY2(mensagem.contains(motivo), qPrintable(mensagem));
        QVERIFY(e.iniciados.isEmpty());
        QVERIFY(!e.encerrou);
        // Byte for byte what was there (the check date included), and no temporary file.
        QCOMPARE(retrato(pasta.caminho()), antes);
        // Refused metadata fetches nothing to install.
        if (recusa >= SemAssinatura && recusa <= MaisAntigoQueAceito)
            QVERIFY(!caminhos(srv.pedidos()).contains(pacote));
    }
};

QTEST_GUILESS_MAIN(TstAtualizador)
#include "tst_atualizador.moc"
