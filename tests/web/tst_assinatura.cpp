/*
 * Tests the update signature check and the reading of signed update metadata through data-driven
 * rows. verifica gives VerificaAssinatura a payload, a signature text and a public key, and
 * expects an empty string on success or the exact refusal message. listaRecusada adds one file
 * name to otherwise valid metadata, signs the result and expects LeMetadados to accept or refuse
 * it. leCampos checks the parsed fields. aceita checks AceitaMetadados against expiry, installed
 * version and last accepted version at a fixed moment.
 */
#include "Publicacao.h"
#include "web/Assinatura.h"
#include "web/MetadadosAtualizacao.h"

#include <QJsonArray>
#include <QtTest>

using namespace publicacao;

namespace
{
// Payload for most verifica rows. The trailing newline is part of the signed bytes, so any changed
// byte, as in the 4006 rows, must fail the check.
const QByteArray kDados = "{\"versao\": 4005}\n";

// Replaces one line of a signature text and joins the lines again. Lines are counted from zero
// after splitting at '\n', and linha must exist in the split list. The rows use 1 for the base64
// signature line and 2 for the trusted comment line.
QByteArray trocaLinha(const QByteArray& assinatura, int linha, const QByteArray& nova)
{
    QList<QByteArray> l = assinatura.split('\n');
    l[linha] = nova;
    return l.join('\n');
}

// Metadata for version 4005 with two files, expiring ten days after the real current time, so it
// is still valid whenever the test runs.
QJsonObject metadadosValidos()
{
    const QByteArray programa = "programa";
    return metadados(
        4005, QDateTime::currentDateTimeUtc().addDays(10), "pacote",
        {{QStringLiteral("brisvel"), programa, {}}, {QStringLiteral("lib/libx.so"), "x", {}}});
}
} // namespace

class TstAssinatura : public QObject
{
    Q_OBJECT
private slots:
    void verifica_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QByteArray>("assinatura");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("erro");
        // One signature shared by the rows that tamper with the data, the line endings or a single
        // line, so each row differs from a passing case in exactly one thing.
        const QByteArray sig = assina(kDados);
        QTest::newRow("pre-hashed") << kDados << sig << chave() << QString();
        // Passing true asks assina for the legacy form. The row expects it to verify exactly like
        // the default form.
        QTest::newRow("legacy") << kDados << assina(kDados, segredo(), true) << chave()
                                << QString();
        // The same signature with CRLF line endings must still verify, so the line split has to
        // tolerate '\r'.
        QTest::newRow("CRLF file")
            << kDados << QByteArray(sig).replace("\n", "\r\n") << chave() << QString();
        QTest::newRow("content changed") << QByteArray("{\"versao\": 4006}\n") << sig << chave()
                                         << QStringLiteral("assinatura não confere");
        QTest::newRow("legacy, content changed")
            << QByteArray("{\"versao\": 4006}\n") << assina(kDados, segredo(), true) << chave()
            << QStringLiteral("assinatura não confere");
        QTest::newRow("trusted comment changed")
            << kDados << trocaLinha(sig, 2, "trusted comment: timestamp:0\tfile:outro") << chave()
            << QStringLiteral("assinatura não confere");
        QTest::newRow("another key") << kDados << assina(kDados, segredoOutro()) << chave()
                                     << QStringLiteral("assinada por outra chave");
        // An empty signature, an HTML error page and a non-base64 signature line all map to the
        // same unreadable-signature message.
        QTest::newRow("unsigned") << kDados << QByteArray() << chave()
                                  << QStringLiteral("assinatura ausente ou ilegível");
        QTest::newRow("an HTML page")
            << kDados << QByteArray("<html>\n<body>404</body>\n</html>\n\n") << chave()
            << QStringLiteral("assinatura ausente ou ilegível");
        QTest::newRow("signature line not base64")
            << kDados << trocaLinha(sig, 1, "RU!!!!") << chave()
            << QStringLiteral("assinatura ausente ou ilegível");
        // An empty key gets its own message, distinct from a key that is present but fails to
        // parse, as in the next row.
        QTest::newRow("no key built in")
            << kDados << sig << QString()
            << QStringLiteral("este programa foi compilado sem a chave pública de atualização");
        QTest::newRow("broken key") << kDados << sig << QStringLiteral("RWQabc")
                                    << QStringLiteral("chave pública de atualização inválida");
    }
    void verifica()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QByteArray, assinatura);
        QFETCH(QString, chave);
        QFETCH(QString, erro);
        // Success is an empty QString, so a row whose erro is empty passes only when no message at
        // all is returned.
        QCOMPARE(VerificaAssinatura(dados, assinatura, chave), erro);
    }

    // A signed list may still name what an update must never write.
    void listaRecusada_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("another program") << QStringLiteral("brisvel-caixa") << true;
        QTest::newRow("library in a folder") << QStringLiteral("lib/libzint.so.2.12") << true;
        QTest::newRow("database") << QStringLiteral("shop.db") << false;
        QTest::newRow("database journal") << QStringLiteral("shop.db-journal") << false;
        QTest::newRow("database, upper case") << QStringLiteral("SHOP.DB") << false;
        QTest::newRow("ini") << QStringLiteral("Atendimento.ini") << false;
        QTest::newRow("connection") << QStringLiteral("Conexao.ini") << false;
        QTest::newRow("ini in a folder") << QStringLiteral("cfg/Zulo_Control.INI") << false;
        QTest::newRow("log") << QStringLiteral("brisvel.log") << false;
        QTest::newRow("log folder") << QStringLiteral("logs/hoje.txt") << false;
        QTest::newRow("metadata") << QStringLiteral("atualizacao.json") << false;
        QTest::newRow("parent") << QStringLiteral("../brisvel") << false;
        QTest::newRow("parent inside") << QStringLiteral("lib/../../x") << false;
        QTest::newRow("absolute") << QStringLiteral("/usr/bin/brisvel") << false;
        QTest::newRow("backslash") << QStringLiteral("..\\x.exe") << false;
    }
    // The metadata is signed after the extra name is added, so a refusal can come only from the
    // name itself. Refused names include databases and journals in any letter case, ini files,
    // logs, the metadata file, parent or absolute paths and backslashes.
    void listaRecusada()
    {
        QFETCH(QString, nome);
        QFETCH(bool, aceito);
        QJsonObject m = metadadosValidos();
        QJsonArray arquivos = m.value(QStringLiteral("arquivos")).toArray();
        arquivos.append(assinado(nome, "x"));
        m.insert(QStringLiteral("arquivos"), arquivos);
        const QByteArray texto = json(m);
        QString erro;
        const auto lido = LeMetadados(texto, assina(texto), chave(), erro);
        // Acceptance and the message must agree: either a value with an empty erro, or no value
        // with a message.
        QCOMPARE(lido.has_value(), aceito);
        QCOMPARE(erro.isEmpty(), aceito);
        if (aceito)
            QVERIFY(lido->arquivo(nome));
    }

    void leCampos()
    {
        const QByteArray texto = json(metadadosValidos());
        QString erro;
        const auto m = LeMetadados(texto, assina(texto), chave(), erro);
        QVERIFY2(m, qPrintable(erro));
        QCOMPARE(m->versao, 4005);
        // Sizes come from the bytes given to metadados: "pacote" is 6 bytes and "programa", the
        // program file, is 8.
        QCOMPARE(m->pacote.tamanho, 6);
        QCOMPARE(m->arquivos.size(), 2);
        QCOMPARE(m->arquivo(QStringLiteral("brisvel"))->tamanho, 8);
        // metadadosValidos passes no updater bytes, so no updater entry is expected after parsing.
        QVERIFY(!m->atualizador);
    }

    // Columns are: version offered, days until expiry (negative means already expired), installed
    // version, last accepted version (0 for none), and the expected result. Example: 4005 with
    // installed 4004 but last accepted 4006 is refused, while 4005 equal to the last accepted one
    // is still allowed.
    void aceita_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("diasAteExpirar");
        QTest::addColumn<int>("verApp");
        QTest::addColumn<int>("ultimaAceita");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("newer") << 4005 << 10 << 4004 << 0 << true;
        QTest::newRow("same as accepted before") << 4005 << 10 << 4004 << 4005 << true;
        QTest::newRow("expired") << 4005 << -1 << 4004 << 0 << false;
        QTest::newRow("equal to installed") << 4005 << 10 << 4005 << 0 << false;
        QTest::newRow("below installed") << 4003 << 10 << 4004 << 0 << false;
        QTest::newRow("older than accepted") << 4005 << 10 << 4004 << 4006 << false;
    }
    void aceita()
    {
        QFETCH(int, versao);
        QFETCH(int, diasAteExpirar);
        QFETCH(int, verApp);
        QFETCH(int, ultimaAceita);
        QFETCH(bool, aceita);
        // A fixed moment keeps expiry exact: diasAteExpirar -1 puts expira one day before agora.
        const QDateTime agora(QDate(2026, 3, 1), QTime(12, 0));
        MetadadosAtualizacao m;
        m.versao = versao;
        m.expira = agora.addDays(diasAteExpirar);
        // AceitaMetadados reports a refusal as a non-empty message, so isEmpty means accepted.
        QCOMPARE(AceitaMetadados(m, agora, verApp, ultimaAceita).isEmpty(), aceita);
    }
};

QTEST_GUILESS_MAIN(TstAssinatura)
#include "tst_assinatura.moc"
