/*
 * Tests the installing side of an update: Instalador run in-process and the AtualizaSys program
 * run as a child process, plus the report VerificacaoDiaria shows on the next start. prepara
 * writes what the in-program updater leaves behind: package, signed metadata and instructions.
 * Each test then compares program files before and after with programaInstalado, and checks which
 * program was started again and with which bytes, the Ativo flag and the installed version. A
 * fixed clock is installed for the whole test case through defineRelogio and removed at the end.
 */
#include "AvisosRoteirizados.h"
#include "Publicacao.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"
#include "web/Instalador.h"
#include "web/MetadadosAtualizacao.h"
#include "web/VerificacaoVersao.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QProcess>
#include <QUuid>
#include <QtTest>

using namespace publicacao;

namespace
{
// New program: a shell script that writes novo.txt next to itself, proof that the replaced file
// was the one started.
const QByteArray kNovoPrograma = "#!/bin/sh\necho novo > \"$(dirname \"$0\")/novo.txt\"\n";
const QByteArray kProgramaAntigo = "programa antigo";

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Creates the parent folders first, so nested names such as lib/c.so or dados/leia.txt can be
// written. QVERIFY inside this void helper returns only from the helper.
void grava(const QString& caminho, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The update as the program leaves it for the updater: package, signed metadata and
// instructions in the program folder.
void prepara(const QString& pasta, const QList<Entrada>& entradas, const QJsonObject& m,
             const QString& programa, const QByteArray& pacote, const QString& secreto = segredo())
{
    grava(pasta + QStringLiteral("/atualizazul.pak"), pacote);
    const QByteArray texto = json(m);
    grava(pasta + QStringLiteral("/atualizacao.json"), texto);
    grava(pasta + QStringLiteral("/atualizacao.json.minisig"), assina(texto, secreto));
    IniFile ini(pasta + QStringLiteral("/AtualizaSys.ini"));
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Pacote"),
               QStringLiteral("atualizazul.pak"));
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Ativo"), QStringLiteral("Sim"));
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Mover"), programa);
    QVERIFY(ini.grava());
    Q_UNUSED(entradas);
}

QJsonObject metadadosDe(const QList<Entrada>& entradas, const QByteArray& pacote)
{
    // Version 4005, expiring five days after the real current time rather than the fixed clock.
    return metadados(4005, QDateTime::currentDateTimeUtc().addDays(5), pacote, entradas);
}

// Ativo value of the instructions, or an empty string when the key is absent.
QString ativo(const QString& pasta)
{
    return IniFile(pasta + QStringLiteral("/AtualizaSys.ini"))
        .valor(QStringLiteral("Atualizacao"), QStringLiteral("Ativo"))
        .value_or(QString());
}

// The program's files: everything but the update's own working files.
QMap<QString, QByteArray> programaInstalado(const QString& pasta)
{
    // The update's working files are left out, so comparisons see only program files. Subfolders
    // are walked, and a symbolic link is recorded as the word "link" instead of its target's
    // bytes.
    static const QStringList deTrabalho{
        QStringLiteral("AtualizaSys.ini"), QStringLiteral("atualizazul.pak"),
        QStringLiteral("atualizacao.json"), QStringLiteral("atualizacao.json.minisig")};
    QMap<QString, QByteArray> r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = QDir(pasta).relativeFilePath(caminho);
        if (!deTrabalho.contains(rel))
            r.insert(rel, QFileInfo(caminho).isSymLink() ? "link" : le(caminho));
    }
    return r;
}

// Stands in for the installer's process start. It records each program path and reads its bytes at
// that moment, which tells the old program from the new one, and always reports success.
struct Iniciados {
    QStringList programas;
    QList<QByteArray> conteudos; // the program file at the moment it was started
    std::function<bool(const QString&, const QString&)> funcao()
    {
        // The lambda captures this, so the Iniciados must outlive every use of the returned
        // function by the installer.
        return [this](const QString& p, const QString&) {
            programas << p;
            conteudos << le(p);
            return true;
        };
    }
};

// One value per case of recusas. Each case changes only the package, the signed list or the
// signing key.
enum Recusa {
    NaoListado,
    Link,
    SaiDaPasta,
    CaminhoAbsoluto,
    HashDoArquivo,
    MaisLongoQueAssinado,
    FaltaNoPacote,
    PacoteAlterado,
    OutraChave,
    DadosListados,
};
} // namespace

class TstAtualizaSys : public QObject
{
    Q_OBJECT
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(9, 30))};

private slots:
    // defineRelogio installs the fixed clock for code that reads the time globally;
    // cleanupTestCase removes it so nothing keeps a pointer to this member.
    void initTestCase() { defineRelogio(&m_relogio); }
    void cleanupTestCase() { defineRelogio(nullptr); }

    void substituiProgramaEmExecucao()
    {
        PastaTeste pasta;
        const QString programa = pasta.caminho(QStringLiteral("brisvel"));
        QVERIFY(QFile::copy(QStringLiteral(PROGRAMA_FICTICIO), programa));
        const QString chaveInstancia =
            QStringLiteral("brisvel-teste-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QProcess rodando;
        // 1500 ms of running keeps the lock held well after AtualizaSys starts.
        rodando.start(programa, {chaveInstancia, QStringLiteral("1500")});
        // Waiting for "rodando" ensures the lock is already held before the updater starts.
        QVERIFY(rodando.waitForReadyRead(10000));
        QCOMPARE(rodando.readLine().trimmed(), QByteArray("rodando"));

        const QList<Entrada> entradas{{QStringLiteral("brisvel"), kNovoPrograma, {}},
                                      {QStringLiteral("dados/leia.txt"), "leia", {}}};
        const QByteArray pacote = tar(entradas);
        prepara(pasta.caminho(), entradas, metadadosDe(entradas, pacote), programa, pacote);

        QElapsedTimer t;
        t.start();
        QProcess atualiza;
        // The same instance key is passed with --chave, so AtualizaSys waits on that instance.
        atualiza.start(QStringLiteral(ATUALIZASYS), {QStringLiteral("--chave"), chaveInstancia});
        QVERIFY(atualiza.waitForFinished(30000));
        QCOMPARE(atualiza.exitCode(), 0);
        // It waited for the running program to end before touching its file.
        QVERIFY2(t.elapsed() >= 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(rodando.waitForFinished(1000));
        QCOMPARE(rodando.exitCode(), 0);
        QCOMPARE(le(programa), kNovoPrograma);
        QCOMPARE(le(pasta.caminho(QStringLiteral("dados/leia.txt"))), QByteArray("leia"));
        QCOMPARE(ativo(pasta.caminho()), QStringLiteral("Não"));
        // No hidden .atualizacao working folders remain after a successful install.
        QVERIFY(QDir(pasta.caminho())
                    .entryList({QStringLiteral(".atualizacao*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
        // The installed version is recorded, which VerificacaoDiaria reports on the next start.
        QCOMPARE(VersaoJaInstalada(), 4005);
        // The new program was started.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.caminho(QStringLiteral("novo.txt"))), 5000);

        // Its first start says so, once.
        AvisosRoteirizados avisos;
        VerificacaoDiaria v(m_relogio, avisos);
        v.mostraResultadoAnterior();
        // A second call shows nothing, so the success message appears only once.
        v.mostraResultadoAnterior();
        QCOMPARE(avisos.textos(),
                 QStringList{QStringLiteral("Sistema atualizado para a versão 4005.")});
        QCOMPARE(avisos.avisos.first().icone, IconeAviso::Informacao);
    }

    void inativo()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("brisvel"), kProgramaAntigo);
        const QList<Entrada> entradas{{QStringLiteral("brisvel"), kNovoPrograma, {}}};
        const QByteArray pacote = tar(entradas);
        prepara(pasta.caminho(), entradas, metadadosDe(entradas, pacote),
                pasta.caminho(QStringLiteral("brisvel")), pacote);
        IniFile ini(pasta.caminho(QStringLiteral("AtualizaSys.ini")));
        ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Ativo"), QStringLiteral("Não"));
        ini.grava();
        // With Ativo set to "Não" the installer returns no error, starts nothing and leaves the
        // program file unchanged.
        Instalador instalador(pasta.caminho());
        instalador.chavePublica = chave();
        Iniciados iniciados;
        instalador.inicia = iniciados.funcao();
        QCOMPARE(instalador.executa(), QString());
        QVERIFY(iniciados.programas.isEmpty());
        QCOMPARE(le(pasta.caminho(QStringLiteral("brisvel"))), kProgramaAntigo);
    }

    // Whatever the updater refuses leaves the program as it was and starts the old one.
    void recusas_data()
    {
        QTest::addColumn<int>("recusa");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("unlisted extra file")
            << int(NaoListado) << QStringLiteral("não listado nos metadados: extra.so");
        QTest::newRow("link") << int(Link) << QStringLiteral("entrada recusada no pacote: lib");
        QTest::newRow("leaves the folder")
            << int(SaiDaPasta) << QStringLiteral("entrada recusada no pacote: ../fora");
        QTest::newRow("absolute path")
            << int(CaminhoAbsoluto) << QStringLiteral("entrada recusada no pacote: /tmp/");
        QTest::newRow("file hash differs")
            << int(HashDoArquivo) << QStringLiteral("brisvel não confere com o hash");
        QTest::newRow("file longer than signed")
            << int(MaisLongoQueAssinado) << QStringLiteral("maior que o assinado");
        QTest::newRow("listed file missing")
            << int(FaltaNoPacote) << QStringLiteral("ausente do pacote: leia.txt");
        QTest::newRow("package changed after download")
            << int(PacoteAlterado) << QStringLiteral("pacote não confere com o hash assinado");
        QTest::newRow("signed by another key")
            << int(OutraChave) << QStringLiteral("assinada por outra chave");
        QTest::newRow("lists a data file")
            << int(DadosListados) << QStringLiteral("arquivo de dados: Conexao.ini");
    }
    // Every row must fail with its reason while keeping the program files, leaving nothing outside
    // the folder, setting Ativo to "Não", starting the old program and recording no installed
    // version. The next start then reports the failure.
    void recusas()
    {
        QFETCH(int, recusa);
        QFETCH(QString, motivo);
        PastaTeste pasta;
        const QString programa = pasta.caminho(QStringLiteral("brisvel"));
        pasta.escreve(QStringLiteral("brisvel"), kProgramaAntigo);
        pasta.escreve(QStringLiteral("leia.txt"), "leia antigo");
        pasta.escreve(QStringLiteral("shop.db"), "banco");
        pasta.escreve(QStringLiteral("Conexao.ini"), "[Conexao]\r\n");
        // A random absolute path under /tmp, used as an entry for CaminhoAbsoluto; after the run
        // it must not exist.
        const QString fora = QStringLiteral("/tmp/brisvel-fora-") +
                             QUuid::createUuid().toString(QUuid::Id128).left(12);

        QList<Entrada> assinadas{{QStringLiteral("brisvel"), kNovoPrograma, {}},
                                 {QStringLiteral("leia.txt"), "leia novo", {}}};
        // The package starts as a copy of the signed list, and each row changes only the package,
        // so it no longer matches what the metadata signs.
        QList<Entrada> noPacote = assinadas;
        switch (recusa) {
        case NaoListado:
            noPacote.append({QStringLiteral("extra.so"), "extra", {}});
            break;
        case Link:
            // An entry named lib that is a symbolic link to /usr/lib, placed first so it is met
            // before any regular file.
            noPacote.prepend({QStringLiteral("lib"), {}, QStringLiteral("/usr/lib")});
            break;
        case SaiDaPasta:
            noPacote.prepend({QStringLiteral("../fora"), "x", {}});
            break;
        case CaminhoAbsoluto:
            noPacote.prepend({fora, "x", {}});
            break;
        case HashDoArquivo:
            noPacote[0].dados = "#!/bin/sh\necho outro\n";
            break;
        case MaisLongoQueAssinado:
            noPacote[0].dados = kNovoPrograma + "mais";
            break;
        case FaltaNoPacote:
            // Removes leia.txt from the package while the metadata still lists it.
            noPacote.removeLast();
            break;
        default:
            break;
        }
        const QByteArray pacote = tar(noPacote);
        QJsonObject m = metadadosDe(assinadas, pacote);
        // Hash and length of each file as signed; the package may carry other bytes.
        if (recusa == DadosListados) {
            QJsonArray a = m.value(QStringLiteral("arquivos")).toArray();
            // Adds Conexao.ini to the signed list, a name the installer must refuse as a data file
            // even though it is signed.
            a.append(assinado(QStringLiteral("Conexao.ini"), "[Conexao]\r\nServidor=outro\r\n"));
            m.insert(QStringLiteral("arquivos"), a);
        }
        prepara(pasta.caminho(), noPacote, m, programa,
                recusa == PacoteAlterado ? pacote + QByteArray(512, '\0') : pacote,
                recusa == OutraChave ? segredoOutro() : segredo());
        const auto antes = programaInstalado(pasta.caminho());

        Instalador instalador(pasta.caminho());
        instalador.chavePublica = chave();
        Iniciados iniciados;
        instalador.inicia = iniciados.funcao();
        const QString erro = instalador.executa();
        QVERIFY2(erro.contains(motivo), qPrintable(erro));

        QCOMPARE(programaInstalado(pasta.caminho()), antes);
        // Neither escaping entry may have been written outside the folder.
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("../fora"))));
        QVERIFY(!QFile::exists(fora));
        QCOMPARE(ativo(pasta.caminho()), QStringLiteral("Não"));
        // The old program is started again.
        QCOMPARE(iniciados.programas, QStringList{programa});
        QCOMPARE(iniciados.conteudos, QList<QByteArray>{kProgramaAntigo});
        QCOMPARE(VersaoJaInstalada(), 0);

        AvisosRoteirizados avisos;
        VerificacaoDiaria(m_relogio, avisos).mostraResultadoAnterior();
        QCOMPARE(avisos.avisos.size(), 1);
        QVERIFY(avisos.textos().first().startsWith(QStringLiteral("A atualização falhou: ")));
        QVERIFY(
            avisos.textos().first().endsWith(QStringLiteral(". A versão anterior foi mantida.")));
    }

    // The third of five renames fails: everything replaced so far comes back.
    void desfazQuandoUmaTrocaFalha()
    {
        PastaTeste pasta;
        const QString programa = pasta.caminho(QStringLiteral("brisvel"));
        // shop.db is a data file that is not in the package; it must stay untouched like the rest.
        const QMap<QString, QByteArray> antigos{{QStringLiteral("brisvel"), kProgramaAntigo},
                                                {QStringLiteral("a.so"), "a antigo"},
                                                {QStringLiteral("b.so"), "b antigo"},
                                                {QStringLiteral("lib/c.so"), "c antigo"},
                                                {QStringLiteral("shop.db"), "banco"}};
        for (auto it = antigos.cbegin(); it != antigos.cend(); ++it)
            grava(pasta.caminho(it.key()), it.value());
        // d.so is new: it must not stay behind either.
        const QList<Entrada> entradas{{QStringLiteral("a.so"), "a novo", {}},
                                      {QStringLiteral("b.so"), "b novo", {}},
                                      {QStringLiteral("brisvel"), kNovoPrograma, {}},
                                      {QStringLiteral("d.so"), "d novo", {}},
                                      {QStringLiteral("lib/c.so"), "c novo", {}}};
        const QByteArray pacote = tar(entradas);
        prepara(pasta.caminho(), entradas, metadadosDe(entradas, pacote), programa, pacote);
        // A check date from the day before, so the test can show the failure moving it to the
        // fixed clock's day.
        pasta.escreve(QStringLiteral("Zulo_Control.ini"), "[Data_Verifica]\r\nData=04/01/2024\r\n");
        const auto antes = programaInstalado(pasta.caminho());

        Instalador instalador(pasta.caminho());
        instalador.chavePublica = chave();
        Iniciados iniciados;
        instalador.inicia = iniciados.funcao();
        // The real rename is kept so the wrapper can call it for every call except the one made to
        // fail.
        const auto renomeiaReal = instalador.renomeia;
        QStringList trocas;
        // Records each destination relative to the folder. The third call returns false, and
        // because && short-circuits the real rename is never made for it.
        instalador.renomeia = [&](const QString& origem, const QString& destino) {
            trocas << QDir(pasta.caminho()).relativeFilePath(destino);
            return trocas.size() != 3 && renomeiaReal(origem, destino);
        };
        const QString erro = instalador.executa();
        QVERIFY2(erro.startsWith(QStringLiteral("não foi possível substituir ")), qPrintable(erro));
        // In order, the program last; the third one failed.
        QCOMPARE(trocas, (QStringList{QStringLiteral("a.so"), QStringLiteral("b.so"),
                                      QStringLiteral("d.so")}));
        // After rollback the program files match the snapshot, so a.so and b.so are back and the
        // new d.so is gone.
        QCOMPARE(programaInstalado(pasta.caminho()), antes);
        QVERIFY(QDir(pasta.caminho())
                    .entryList({QStringLiteral(".atualizacao*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
        QCOMPARE(iniciados.programas, QStringList{programa});
        QCOMPARE(iniciados.conteudos, QList<QByteArray>{kProgramaAntigo});

        // The next start shows the failure and leaves the check for tomorrow.
        AvisosRoteirizados avisos;
        VerificacaoDiaria(m_relogio, avisos).mostraResultadoAnterior();
        // The failure text names the absolute path of the file whose replacement failed.
        QCOMPARE(avisos.textos(),
                 QStringList{QStringLiteral("A atualização falhou: não foi possível substituir ") +
                             pasta.caminho(QStringLiteral("d.so")) +
                             QStringLiteral(". A versão anterior foi mantida.")});
        // The check date moves to the fixed clock's day, so the next check waits for the following
        // day.
        QCOMPARE(LeIni(QStringLiteral("Zulo_Control.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("05/01/2024"));
    }

    // Hidden .atualizacao folders left by an interrupted run are removed silently on the next
    // start; other folders such as lib stay.
    void limpaRestosNaProximaPartida()
    {
        PastaTeste pasta;
        grava(pasta.caminho(QStringLiteral(".atualizacao-abc123/brisvel")), "meio");
        grava(pasta.caminho(QStringLiteral(".atualizacao-copia-xyz/brisvel")), "copia");
        grava(pasta.caminho(QStringLiteral("lib/manter.so")), "fica");
        AvisosRoteirizados avisos;
        VerificacaoDiaria(m_relogio, avisos).mostraResultadoAnterior();
        QVERIFY(avisos.avisos.isEmpty());
        QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("lib")});
    }
};

QTEST_GUILESS_MAIN(TstAtualizaSys)
#include "tst_atualizasys.moc"
