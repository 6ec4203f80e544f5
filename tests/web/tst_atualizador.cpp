#include "AvisosRoteirizados.h"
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
#include <QtTest>

namespace
{
const QString kFalha = QStringLiteral("Não foi possivel atualizar o aplicativo!");
const QByteArray kStub = "#!/bin/sh\necho iniciado > iniciado.txt\n";

QByteArray sha(const QByteArray& dados)
{
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex();
}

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

QStringList caminhos(const QJsonArray& pedidos)
{
    QStringList r;
    for (const QJsonValue& p : pedidos)
        r << p.toObject().value(QStringLiteral("caminho")).toString();
    return r;
}

enum Recusa {
    HashDiferente,
    HashAusente,
    HashIlegivel,
    SoHttp,
    RedirecionaHttp,
    CertificadoNaoConfiavel,
    CertificadoOutroHost,
    CertificadoVencido,
    Cortado,
    Parado,
    Erro500,
    AtualizadorHashDiferente,
};
} // namespace

class TstAtualizador : public QObject
{
    Q_OBJECT
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(9, 30))};
    QByteArray m_pacote;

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
            atualizador.programa = QStringLiteral("/opt/brisvel/brisvel");
            atualizador.encerraPrograma = [this] { encerrou = true; };
            if (!iniciaDeVerdade)
                atualizador.iniciaProcesso = [this](const QString& exe, const QString&) {
                    iniciados << exe;
                    return true;
                };
        }
    };

    void servePacote(ServidorWeb& srv, const QByteArray& hash)
    {
        srv.responde(QStringLiteral("/update/atualizazul.pak.sha256"),
                     texto(hash + "  atualizazul.pak\n"));
        srv.responde(QStringLiteral("/update/atualizazul.pak"), texto(m_pacote));
    }

private slots:
    void initTestCase()
    {
        m_pacote.resize(300 * 1024);
        for (char& c : m_pacote)
            c = char(QRandomGenerator::global()->bounded(32, 127));
        qputenv("BRISVEL_UPDATE_CA", Certificados::padrao().cert.toUtf8());
    }

    void atualizadorAusente()
    {
        PastaTeste pasta;
        ServidorWeb srv;
        srv.responde(QStringLiteral("/update/AtualizaSys.ex.sha256"), texto(sha(kStub)));
        srv.responde(QStringLiteral("/update/AtualizaSys.ex"), texto(kStub));
        servePacote(srv, sha(m_pacote));
        Execucao e(m_relogio, srv.https(), true);
        QSignalSpy fim(&e.atualizador, &Atualizador::fimDownload);

        QVERIFY(e.atualizador.BitBtn1Click());

        QCOMPARE(caminhos(srv.pedidos()),
                 (QStringList{QStringLiteral("/update/AtualizaSys.ex.sha256"),
                              QStringLiteral("/update/AtualizaSys.ex"),
                              QStringLiteral("/update/atualizazul.pak.sha256"),
                              QStringLiteral("/update/atualizazul.pak")}));
        QCOMPARE(fim.size(), 2);
        QCOMPARE(le(pasta.caminho(QStringLiteral("AtualizaSys.exe"))), kStub);
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("AtualizaSys.ex"))));
        QVERIFY(QFileInfo(pasta.caminho(QStringLiteral("AtualizaSys.exe"))).isExecutable());
        QCOMPARE(le(pasta.caminho(QStringLiteral("atualizazul.pak"))), m_pacote);
        QCOMPARE(le(pasta.caminho(QStringLiteral("atualizazul.pak.sha256"))),
                 sha(m_pacote) + "  atualizazul.pak\n");
        const QString programa = PastaPrograma() + QStringLiteral("/opt/brisvel/brisvel");
        QCOMPARE(QString::fromUtf8(le(pasta.caminho(QStringLiteral("AtualizaSys.ini")))),
                 QStringLiteral("[Atualizacao]\r\nPacote=atualizazul.pak\r\nAtivo=Sim\r\nMover=") +
                     programa + QStringLiteral("\r\n"));
        QCOMPARE(LeIni(QStringLiteral("Xal_Versao.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("01/05/2024"));
        QCOMPARE(e.avisos.avisos.size(), 1);
        QCOMPARE(e.avisos.avisos.first().icone, IconeAviso::Informacao);
        QCOMPARE(e.avisos.avisos.first().titulo, QStringLiteral("Atualização"));
        QCOMPARE(
            e.avisos.avisos.first().texto,
            QStringLiteral("Arquivo baixado com sucesso!\rTecle enter para fechar o aplicativo "
                           "e iniciar a atualização..."));
        QVERIFY(e.encerrou);
        // The stub updater really ran, in the program folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.caminho(QStringLiteral("iniciado.txt"))),
                                 5000);
    }

    void atualizadorPresente()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), kStub);
        ServidorWeb srv;
        servePacote(srv, sha(m_pacote));
        Execucao e(m_relogio, srv.https() + QStringLiteral("/"), false);
        QVERIFY(e.atualizador.BitBtn1Click());
        QCOMPARE(caminhos(srv.pedidos()),
                 (QStringList{QStringLiteral("/update/atualizazul.pak.sha256"),
                              QStringLiteral("/update/atualizazul.pak")}));
        QCOMPARE(e.iniciados, QStringList{pasta.caminho(QStringLiteral("AtualizaSys.exe"))});
        QVERIFY(e.encerrou);
    }

    void atualizadorNaoInicia()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("AtualizaSys.exe"), kStub);
        ServidorWeb srv;
        servePacote(srv, sha(m_pacote));
        Execucao e(m_relogio, srv.https(), false);
        e.atualizador.iniciaProcesso = [](const QString&, const QString&) { return false; };
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(e.avisos.textos().last(), QStringLiteral("Falha ao atualizar o aplicativo!"));
        QVERIFY(!e.encerrou);
        // The package and the instructions stay for the next attempt; no date is written.
        QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("AtualizaSys.ini"))));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Xal_Versao.ini"))));
    }

    void atualizadorSemResposta()
    {
        // A fetch of the updater that gets no answer is silent; the package is still asked.
        PastaTeste pasta;
        ServidorWeb srv;
        servePacote(srv, sha(m_pacote));
        srv.responde(
            QStringLiteral("/update/AtualizaSys.ex.sha256"),
            QJsonObject{{QStringLiteral("espera"), 5}, {QStringLiteral("corpo"), QString()}});
        Execucao e(m_relogio, srv.https(), false);
        e.atualizador.tempoLimiteMs = 500;
        e.atualizador.iniciaProcesso = [](const QString& exe, const QString&) {
            return QFile::exists(exe);
        };
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(
            e.avisos.textos(),
            (QStringList{QStringLiteral("Arquivo baixado com sucesso!\rTecle enter para fechar "
                                        "o aplicativo e iniciar a atualização..."),
                         QStringLiteral("Falha ao atualizar o aplicativo!")}));
    }

    void pastaSemEscrita()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("arquivo"), "x");
        qputenv("BRISVEL_HOME", pasta.caminho(QStringLiteral("arquivo/pasta")).toUtf8());
        ServidorWeb srv;
        servePacote(srv, sha(m_pacote));
        srv.responde(QStringLiteral("/update/AtualizaSys.ex.sha256"), texto(sha(kStub)));
        srv.responde(QStringLiteral("/update/AtualizaSys.ex"), texto(kStub));
        Execucao e(m_relogio, srv.https(), false);
        QVERIFY(!e.atualizador.BitBtn1Click());
        QCOMPARE(e.avisos.textos(), QStringList{kFalha});
        QVERIFY(e.iniciados.isEmpty());
        QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("arquivo")});
    }

    void recusas_data()
    {
        QTest::addColumn<int>("recusa");
        QTest::newRow("hash diferente") << int(HashDiferente);
        QTest::newRow("hash ausente") << int(HashAusente);
        QTest::newRow("hash ilegível") << int(HashIlegivel);
        QTest::newRow("http://") << int(SoHttp);
        QTest::newRow("redireciona para http") << int(RedirecionaHttp);
        QTest::newRow("certificado não confiável") << int(CertificadoNaoConfiavel);
        QTest::newRow("certificado de outro host") << int(CertificadoOutroHost);
        QTest::newRow("certificado vencido") << int(CertificadoVencido);
        QTest::newRow("cortado no meio") << int(Cortado);
        QTest::newRow("parado") << int(Parado);
        QTest::newRow("erro 500") << int(Erro500);
        QTest::newRow("atualizador com hash diferente") << int(AtualizadorHashDiferente);
    }
    void recusas()
    {
        QFETCH(int, recusa);
        PastaTeste pasta;
        if (recusa != AtualizadorHashDiferente)
            pasta.escreve(QStringLiteral("AtualizaSys.exe"), "#!/bin/sh\nexit 0\n");
        pasta.escreve(QStringLiteral("atualizazul.pak"), "pacote anterior");
        pasta.escreve(QStringLiteral("AtualizaSys.ini"),
                      "[Atualizacao]\r\nPacote=atualizazul.pak\r\nAtivo=Não\r\n");
        const auto antes = retrato(pasta.caminho());

        const Certificados& c = Certificados::padrao();
        const QString cert = recusa == CertificadoOutroHost ? c.certOutroHost
                             : recusa == CertificadoVencido ? c.certVencido
                                                            : c.cert;
        const QString chave = recusa == CertificadoOutroHost ? c.chaveOutroHost
                              : recusa == CertificadoVencido ? c.chaveVencida
                                                             : c.chave;
        ServidorWeb srv(cert, chave);
        const QByteArray ca = recusa == CertificadoNaoConfiavel ? QByteArray() : cert.toUtf8();
        qputenv("BRISVEL_UPDATE_CA", ca);
        servePacote(srv, recusa == HashDiferente ? sha("outro") : sha(m_pacote));
        srv.responde(QStringLiteral("/update/AtualizaSys.ex.sha256"), texto(sha("outro")));
        srv.responde(QStringLiteral("/update/AtualizaSys.ex"), texto(kStub));
        QString base = srv.https();
        switch (recusa) {
        case HashAusente:
            srv.responde(QStringLiteral("/update/atualizazul.pak.sha256"), texto("não há", 404));
            break;
        case HashIlegivel:
            srv.responde(QStringLiteral("/update/atualizazul.pak.sha256"),
                         texto("abc  atualizazul.pak"));
            break;
        case SoHttp:
            base = srv.http();
            break;
        case RedirecionaHttp:
            srv.responde(QStringLiteral("/update/atualizazul.pak"),
                         QJsonObject{{QStringLiteral("redireciona"),
                                      srv.http() + QStringLiteral("/update/atualizazul.pak")}});
            break;
        case Cortado: {
            QJsonObject r = texto(m_pacote);
            r.insert(QStringLiteral("corte"), m_pacote.size() / 2);
            srv.responde(QStringLiteral("/update/atualizazul.pak"), r);
            break;
        }
        case Parado: {
            QJsonObject r = texto(m_pacote);
            r.insert(QStringLiteral("pausa"), 4);
            srv.responde(QStringLiteral("/update/atualizazul.pak"), r);
            break;
        }
        case Erro500:
            srv.responde(QStringLiteral("/update/atualizazul.pak"), texto("falhou", 500));
            break;
        default:
            break;
        }
        Execucao e(m_relogio, base, false);
        e.atualizador.tempoLimiteMs = 1000;
        const bool iniciou = e.atualizador.BitBtn1Click();
        qputenv("BRISVEL_UPDATE_CA", c.cert.toUtf8());

        QVERIFY(!iniciou);
        QCOMPARE(e.avisos.avisos.size(), 1);
        QCOMPARE(e.avisos.avisos.first().icone, IconeAviso::Atencao);
        QCOMPARE(e.avisos.avisos.first().titulo, QStringLiteral("Atualização"));
        QCOMPARE(e.avisos.avisos.first().texto, kFalha);
        QVERIFY(e.iniciados.isEmpty());
        QVERIFY(!e.encerrou);
        // Byte for byte what was there, and no temporary file left behind.
        QCOMPARE(retrato(pasta.caminho()), antes);
        if (recusa == SoHttp || recusa == CertificadoNaoConfiavel)
            QVERIFY(caminhos(srv.pedidos()).isEmpty() ||
                    !caminhos(srv.pedidos()).contains(QStringLiteral("/update/atualizazul.pak")));
    }
};

QTEST_GUILESS_MAIN(TstAtualizador)
#include "tst_atualizador.moc"
