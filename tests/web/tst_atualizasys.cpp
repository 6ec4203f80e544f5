#include "platform/IniFile.h"
#include "support/TestSupport.h"
#include "web/Instalador.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace
{
const QByteArray kNovoPrograma = "#!/bin/sh\necho novo > \"$(dirname \"$0\")/novo.txt\"\n";

// A tar package of the given entries (name inside the package, bytes), with its hash file.
void fazPacote(const QString& pasta, const QList<QPair<QString, QByteArray>>& entradas,
               bool hashCerto = true)
{
    QTemporaryDir origem;
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, tarfile\n"
                                    "with tarfile.open(sys.argv[1], 'w') as t:\n"
                                    "    for i in range(2, len(sys.argv), 2):\n"
                                    "        info = t.gettarinfo(sys.argv[i + 1])\n"
                                    "        info.name = sys.argv[i]\n"
                                    "        with open(sys.argv[i + 1], 'rb') as f:\n"
                                    "            t.addfile(info, f)\n"),
                     pasta + QStringLiteral("/atualizazul.pak")};
    int n = 0;
    for (const auto& [nome, dados] : entradas) {
        const QString arquivo = origem.filePath(QString::number(n++));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        args << nome << arquivo;
    }
    QProcess p;
    p.start(QStringLiteral("python3"), args);
    QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
    QFile pacote(pasta + QStringLiteral("/atualizazul.pak"));
    pacote.open(QIODevice::ReadOnly);
    QByteArray hash =
        QCryptographicHash::hash(pacote.readAll(), QCryptographicHash::Sha256).toHex();
    if (!hashCerto)
        hash = QCryptographicHash::hash("outro", QCryptographicHash::Sha256).toHex();
    QFile h(pasta + QStringLiteral("/atualizazul.pak.sha256"));
    h.open(QIODevice::WriteOnly);
    h.write(hash + "  atualizazul.pak\n");
}

void escreveIni(const QString& pasta, const QString& ativo, const QString& programa)
{
    IniFile ini(pasta + QStringLiteral("/AtualizaSys.ini"));
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Pacote"),
               QStringLiteral("atualizazul.pak"));
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Ativo"), ativo);
    ini.define(QStringLiteral("Atualizacao"), QStringLiteral("Mover"),
               pasta + QLatin1Char('/') + programa);
    QVERIFY(ini.grava());
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString ativo(const QString& pasta)
{
    return IniFile(pasta + QStringLiteral("/AtualizaSys.ini"))
        .valor(QStringLiteral("Atualizacao"), QStringLiteral("Ativo"))
        .value_or(QString());
}
} // namespace

class TstAtualizaSys : public QObject
{
    Q_OBJECT
private slots:
    void substituiProgramaEmExecucao()
    {
        PastaTeste pasta;
        const QString programa = pasta.caminho(QStringLiteral("brisvel"));
        QVERIFY(QFile::copy(QStringLiteral(PROGRAMA_FICTICIO), programa));
        const QString chave =
            QStringLiteral("brisvel-teste-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QProcess rodando;
        rodando.start(programa, {chave, QStringLiteral("1500")});
        QVERIFY(rodando.waitForReadyRead(10000));
        QCOMPARE(rodando.readLine().trimmed(), QByteArray("rodando"));

        fazPacote(pasta.caminho(), {{QStringLiteral("brisvel"), kNovoPrograma},
                                    {QStringLiteral("dados/leia.txt"), "leia"}});
        escreveIni(pasta.caminho(), QStringLiteral("Sim"), programa);

        QElapsedTimer t;
        t.start();
        QProcess atualiza;
        atualiza.start(QStringLiteral(ATUALIZASYS), {QStringLiteral("--chave"), chave});
        QVERIFY(atualiza.waitForFinished(30000));
        QCOMPARE(atualiza.exitCode(), 0);
        // It waited for the running program to end before touching its file.
        QVERIFY2(t.elapsed() >= 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(rodando.waitForFinished(1000));
        QCOMPARE(rodando.exitCode(), 0);
        QCOMPARE(le(programa), kNovoPrograma);
        QCOMPARE(le(pasta.caminho(QStringLiteral("dados/leia.txt"))), QByteArray("leia"));
        QCOMPARE(ativo(pasta.caminho()), QStringLiteral("Não"));
        QVERIFY(QDir(pasta.caminho())
                    .entryList({QStringLiteral(".atualizacao-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
        // The new program was started.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.caminho(QStringLiteral("novo.txt"))), 5000);
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("ativoAntes");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("hashCerto");
        QTest::addColumn<bool>("erro");
        QTest::newRow("inativo") << QStringLiteral("Não") << QStringLiteral("brisvel") << true
                                 << false;
        QTest::newRow("hash diferente")
            << QStringLiteral("Sim") << QStringLiteral("brisvel") << false << true;
        QTest::newRow("sai da pasta")
            << QStringLiteral("Sim") << QStringLiteral("../fora") << true << true;
        QTest::newRow("caminho absoluto")
            << QStringLiteral("sim") << QStringLiteral("/tmp/fora") << true << true;
    }
    void recusas()
    {
        QFETCH(QString, ativoAntes);
        QFETCH(QString, entrada);
        QFETCH(bool, hashCerto);
        QFETCH(bool, erro);
        PastaTeste pasta;
        const QString programa = pasta.caminho(QStringLiteral("brisvel"));
        pasta.escreve(QStringLiteral("brisvel"), "programa antigo");
        fazPacote(pasta.caminho(), {{QStringLiteral("outro.txt"), "x"}, {entrada, kNovoPrograma}},
                  hashCerto);
        escreveIni(pasta.caminho(), ativoAntes, programa);
        Instalador instalador(pasta.caminho());
        QStringList iniciados;
        instalador.inicia = [&](const QString& p, const QString&) {
            iniciados << p;
            return true;
        };
        QCOMPARE(!instalador.executa().isEmpty(), erro);
        QVERIFY(iniciados.isEmpty());
        QCOMPARE(le(programa), QByteArray("programa antigo"));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("outro.txt"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/fora")));
        QCOMPARE(ativo(pasta.caminho()), ativoAntes);
    }
};

QTEST_GUILESS_MAIN(TstAtualizaSys)
#include "tst_atualizasys.moc"
