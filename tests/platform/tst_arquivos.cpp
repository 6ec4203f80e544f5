/*
 * Checks the ini and text helpers against real files in a scratch folder. Each test creates a
 * PastaTeste and writes a file by name with escreve. It then reads or writes that file through
 * IniFile, LeIni, LeIniString, ExisteChaveIni or GravaIni, passing only the file name, which the
 * first test ties to PastaPrograma. The cases pin down case-insensitive lookup of sections and
 * keys, trimming and quote handling of values, reading both UTF-8 and Windows-1252 files, and
 * edits that keep the file's encoding, line ends and other sections. The last cases cover
 * ParteTexto and the CodePage conversions.
 */
#include "platform/Arquivos.h"
#include "platform/CodePage.h"
#include "platform/Falha.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

class TstArquivos : public QObject
{
    Q_OBJECT
private slots:
    // While a PastaTeste is alive, PastaPrograma must return its path with a trailing slash, so
    // the name-only file arguments in the later tests resolve inside that folder.
    void pastaProgramaSegueBrisvelHome()
    {
        PastaTeste pasta;
        QCOMPARE(PastaPrograma(), pasta.caminho() + QLatin1Char('/'));
    }

    void iniSemDistinguirMaiusculas()
    {
        PastaTeste pasta;
        // The content mixes CRLF line ends, a ';' comment line, a key padded with spaces, a key
        // with nothing after '=' and a quoted value with inner spaces.
        pasta.escreve(QStringLiteral("a.ini"),
                      "; comentario\r\n[Atendimento]\r\n  CartaoMax = 250 \r\n"
                      "Vazia=\r\nAspas=\"  com espacos \"\r\n");
        IniFile ini(pasta.caminho(QStringLiteral("a.ini")));
        // Lookup ignores case in both section and key, and spaces around an unquoted value are
        // dropped: '  CartaoMax = 250 ' gives "250".
        QCOMPARE(ini.valor(QStringLiteral("ATENDIMENTO"), QStringLiteral("cartaomax")).value(),
                 QStringLiteral("250"));
        // Surrounding double quotes are removed, but the spaces inside them are kept.
        QCOMPARE(ini.valor(QStringLiteral("atendimento"), QStringLiteral("Aspas")).value(),
                 QStringLiteral("  com espacos "));
        // The ';' line is a comment, not a key named comentario, and an unknown section yields an
        // empty result rather than a value.
        QVERIFY(!ini.valor(QStringLiteral("atendimento"), QStringLiteral("comentario")));
        QVERIFY(!ini.valor(QStringLiteral("outra"), QStringLiteral("CartaoMax")));
    }

    void secaoAcentuadaNasDuasCodificacoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The same text is supplied as UTF-8 and as Windows-1252 bytes; the reader must accept
        // either and give identical results.
        QTest::newRow("utf-8") << QStringLiteral("[ORÇAMENTO]\nMostrarPreço=Sim\n").toUtf8();
        QTest::newRow("windows-1252")
            << CodePage::paraWindows1252(QStringLiteral("[ORÇAMENTO]\nMostrarPreço=Sim\n"));
    }
    void secaoAcentuadaNasDuasCodificacoes()
    {
        QFETCH(QByteArray, bytes);
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("Atendimento.ini"), bytes);
        // Section and key are asked for in the other letter case, including Ç against ç, so case
        // folding must cover accented letters too.
        QCOMPARE(LeIni(QStringLiteral("Atendimento.ini"), QStringLiteral("orçamento"),
                       QStringLiteral("MOSTRARPREÇO"), QStringLiteral("x")),
                 QStringLiteral("Sim"));
    }

    void gravaIniPreservaOResto()
    {
        PastaTeste pasta;
        const QByteArray original = CodePage::paraWindows1252(
            QStringLiteral("[KIT]\r\nSEQUENCIAL_KIT=3\r\n\r\n[ORÇAMENTO]\r\nMostrarPreco=Sim\r\n"));
        pasta.escreve(QStringLiteral("Atendimento.ini"), original);
        // The section is given in lower case and must still match [KIT]; the new key lands at the
        // end of that section, before its blank line, not at the end of the file.
        GravaIni(QStringLiteral("Atendimento.ini"), QStringLiteral("kit"), QStringLiteral("Modelo"),
                 QStringLiteral("Bematech"));
        QFile f(pasta.caminho(QStringLiteral("Atendimento.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Still Windows-1252, the new key inside its section, the other section untouched.
        QCOMPARE(f.readAll(), CodePage::paraWindows1252(QStringLiteral(
                                  "[KIT]\r\nSEQUENCIAL_KIT=3\r\nModelo=Bematech\r\n\r\n[ORÇAMENTO]"
                                  "\r\nMostrarPreco=Sim\r\n")));
    }

    void gravaIniLeOMesmoValor_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("simples") << QStringLiteral("Bematech");
        QTest::newRow("espacos em volta") << QStringLiteral("  COM1 ");
        QTest::newRow("entre aspas") << QStringLiteral("\"x\"");
        QTest::newRow("entre apostrofos") << QStringLiteral("'a b'");
        QTest::newRow("vazio") << QString();
    }
    void gravaIniLeOMesmoValor()
    {
        QFETCH(QString, valor);
        PastaTeste pasta;
        // Each value must survive a write followed by a read, so GravaIni has to preserve leading
        // or trailing spaces and values that already begin and end with quotes, because the reader
        // trims values and strips quotes.
        GravaIni(QStringLiteral("Atendimento.ini"), QStringLiteral("KIT"), QStringLiteral("Modelo"),
                 valor);
        QCOMPARE(IniFile(pasta.caminho(QStringLiteral("Atendimento.ini")))
                     .valor(QStringLiteral("KIT"), QStringLiteral("Modelo"))
                     .value(),
                 valor);
    }

    void windows1252IdaEVoltaDeTodosOsBytes()
    {
        QByteArray todos;
        // All 256 byte values, including those the code page leaves unassigned, must map to
        // characters and back unchanged.
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        QCOMPARE(CodePage::paraWindows1252(CodePage::deWindows1252(todos)), todos);
    }

    void gravaIniCriaArquivoESecao()
    {
        PastaTeste pasta;
        GravaIni(QStringLiteral("Zulo_Control.ini"), QStringLiteral("Data_Verifica"),
                 QStringLiteral("Data"), QStringLiteral("10/12/2026"));
        // The second write to the same key replaces the value created by the first, and LeIni must
        // return the later one.
        GravaIni(QStringLiteral("Zulo_Control.ini"), QStringLiteral("Data_Verifica"),
                 QStringLiteral("Data"), QStringLiteral("11/12/2026"));
        QCOMPARE(LeIni(QStringLiteral("Zulo_Control.ini"), QStringLiteral("Data_Verifica"),
                       QStringLiteral("Data"), QString()),
                 QStringLiteral("11/12/2026"));
    }

    void chaveVaziaExisteMasLeIniDaOPadrao()
    {
        PastaTeste pasta;
        pasta.escreve(QStringLiteral("Atendimento.ini"), "[KIT]\nModelo=\n");
        // A key with an empty value still counts as present, and its name is matched regardless of
        // case.
        QVERIFY(ExisteChaveIni(QStringLiteral("Atendimento.ini"), QStringLiteral("KIT"),
                               QStringLiteral("MODELO")));
        QVERIFY(!ExisteChaveIni(QStringLiteral("Atendimento.ini"), QStringLiteral("KIT"),
                                QStringLiteral("Outra")));
        // LeIni treats the empty value like a missing key and returns the default, while
        // LeIniString returns the stored empty string.
        QCOMPARE(LeIni(QStringLiteral("Atendimento.ini"), QStringLiteral("KIT"),
                       QStringLiteral("Modelo"), QStringLiteral("DARUMA")),
                 QStringLiteral("DARUMA"));
        QCOMPARE(LeIniString(QStringLiteral("Atendimento.ini"), QStringLiteral("KIT"),
                             QStringLiteral("Modelo"), QStringLiteral("DARUMA")),
                 QString());
    }

    void leIniStringSemArquivoNaoCriaArquivo()
    {
        PastaTeste pasta;
        // With no file present, LeIniString returns the default and must not create the file as a
        // side effect.
        QCOMPARE(LeIniString(QStringLiteral("Atendimento.ini"), QStringLiteral("POSPRINTER"),
                             QStringLiteral("modelo"), QStringLiteral("EPSON")),
                 QStringLiteral("EPSON"));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Atendimento.ini"))));
    }

    void parteTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("depois");
        QTest::addColumn<QString>("esperado");
        // ParteTexto splits at the first separator only: 'A|B|C' taken after it gives 'B|C'. With
        // no separator, both sides give the whole text.
        QTest::newRow("antes") << QStringLiteral("ABC|DEF") << false << QStringLiteral("ABC");
        QTest::newRow("depois") << QStringLiteral("ABC|DEF") << true << QStringLiteral("DEF");
        QTest::newRow("sem separador, antes")
            << QStringLiteral("ABC") << false << QStringLiteral("ABC");
        QTest::newRow("sem separador, depois")
            << QStringLiteral("ABC") << true << QStringLiteral("ABC");
        QTest::newRow("so a primeira") << QStringLiteral("A|B|C") << true << QStringLiteral("B|C");
    }
    void parteTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, depois);
        QFETCH(QString, esperado);
        QCOMPARE(ParteTexto(texto, QLatin1Char('|'), depois), esperado);
    }

    void paginasDeCodigo()
    {
        const QString texto = QStringLiteral("Ação €5 çÇãõ");
        QCOMPARE(CodePage::deWindows1252(CodePage::paraWindows1252(texto)), texto);
        // The euro sign has a Windows-1252 byte but no CP850 code, where it becomes '?'; ç and Ç
        // use CP850's own codes.
        QCOMPARE(CodePage::paraWindows1252(QStringLiteral("€")), QByteArray("\x80"));
        QCOMPARE(CodePage::paraCp850(QStringLiteral("çÇ")), QByteArray("\x87\x80"));
        QCOMPARE(CodePage::paraCp850(QStringLiteral("€")), QByteArray("?"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstArquivos)
#include "tst_arquivos.moc"
