#include "platform/Falha.h"
#include "platform/FonteConexao.h"
#include "platform/InstanciaUnica.h"
#include "platform/TokenMaquina.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QUuid>
#include <QtTest>
#include <memory>
#include <vector>

class TstPlataformaInicio : public QObject
{
    Q_OBJECT

    static QString chaveNova()
    {
        return QStringLiteral("brisvel-teste-") +
               QUuid::createUuid().toString(QUuid::Id128).left(12);
    }

    static void iniciaAuxiliar(QProcess& p, const QString& chave)
    {
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(QStringLiteral(INSTANCIA_AUXILIAR), {chave});
        QVERIFY(p.waitForStarted());
    }

    static QByteArray linha(QProcess& p)
    {
        QDeadlineTimer prazo(10000);
        while (!p.canReadLine() && !prazo.hasExpired())
            p.waitForReadyRead(200);
        return p.readLine().trimmed();
    }

private slots:
    void tokenDerivadoEstavelECurto()
    {
        const QString a = tokenDerivado("0123456789abcdef0123456789abcdef\n");
        QCOMPARE(a, tokenDerivado("0123456789abcdef0123456789abcdef"));
        QCOMPARE(a.size(), kTamanhoToken);
        QVERIFY(a != tokenDerivado("fedcba9876543210fedcba9876543210"));
        QCOMPARE(tokenDerivado("  \n"), QString());
    }

    void semPluginUsaIdentidadeDaMaquina()
    {
        PastaTeste pasta;
        const QString token = TokenMaquina();
        QVERIFY(!token.isEmpty());
        QVERIFY(token.size() <= kTamanhoToken);
        QCOMPARE(TokenMaquina(), token);
    }

    void pluginDoFabricanteVence_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("Orlix_Func.so") << QStringLiteral("Orlix_Func.so");
        QTest::newRow("libOrlix_Func.so") << QStringLiteral("libOrlix_Func.so");
    }
    void pluginDoFabricanteVence()
    {
        QFETCH(QString, nome);
        PastaTeste pasta;
        QVERIFY(QFile::copy(QStringLiteral(PLUGIN_TOKEN), pasta.caminho(nome)));
        // Only the first 20 characters fit the terminal row.
        QCOMPARE(TokenMaquina(), QStringLiteral("MAQ-CAIXA-0001-XYZ-A"));
    }

    void pluginQueFalhaLevantaFalha_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("copiaSemToken");
        QTest::newRow("sem ID_Token") << QByteArray() << true;
        QTest::newRow("arquivo corrompido") << QByteArray("nao e uma biblioteca") << false;
    }
    void pluginQueFalhaLevantaFalha()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, copiaSemToken);
        PastaTeste pasta;
        if (copiaSemToken)
            QVERIFY(QFile::copy(QStringLiteral(PLUGIN_SEM_TOKEN),
                                pasta.caminho(QStringLiteral("Orlix_Func.so"))));
        else
            pasta.escreve(QStringLiteral("Orlix_Func.so"), conteudo);
        QVERIFY_THROWS_EXCEPTION(Falha, TokenMaquina());
    }

    // A connection text: an ODBC string to use as is or translated from the SQL Server OLE
    // DB text the maker library gives, an SQLite file, or a refusal that says why.
    void textoDeConexao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("odbc");    // expected ODBC string ("" when not ODBC)
        QTest::addColumn<QString>("arquivo"); // expected SQLite file in the program folder
        QTest::addColumn<bool>("lojaDemo");
        QTest::addColumn<QString>("erro"); // part of the refusal ("" when accepted)

        const QString nada;
        const auto s = [](const char* t) { return QString::fromUtf8(t); };
        QTest::newRow("OLE DB do fabricante")
            << s("Provider=SQLOLEDB.1;Password=s3nha;Persist Security Info=True;User ID=sa;"
                 "Initial Catalog=LOJA;Data Source=SERVIDOR")
            << s("DRIVER=FreeTDS;SERVER=SERVIDOR;PORT=1433;DATABASE=LOJA;UID=sa;PWD=s3nha;"
                 "TDS_Version=7.4")
            << nada << false << nada;
        QTest::newRow("host,porta")
            << s("provider=SQLNCLI11; data source = 10.0.0.5,1435 ;initial catalog=LOJA;"
                 "user id=brisvel;password=x")
            << s("DRIVER=FreeTDS;SERVER=10.0.0.5;PORT=1435;DATABASE=LOJA;UID=brisvel;PWD=x;"
                 "TDS_Version=7.4")
            << nada << false << nada;
        QTest::newRow("instância nomeada")
            << s("Provider=MSOLEDBSQL;Data Source=CAIXA\\SQLEXPRESS;Initial Catalog=LOJA;"
                 "User ID=brisvel;Password=x")
            << s("DRIVER=FreeTDS;SERVER=CAIXA\\SQLEXPRESS;DATABASE=LOJA;UID=brisvel;PWD=x;"
                 "TDS_Version=7.4")
            << nada << false << nada;
        QTest::newRow("senha entre aspas com ponto e vírgula")
            << s("Provider=SQLOLEDB;Data Source=(local);User ID=sa;Password=\"a;b\"\"c\"")
            << s("DRIVER=FreeTDS;SERVER=localhost;PORT=1433;UID=sa;PWD={a;b\"c};"
                 "TDS_Version=7.4")
            << nada << false << nada;
        QTest::newRow("segurança integrada")
            << s("Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=LOJA;"
                 "Data Source=SERVIDOR")
            << nada << nada << false << s("Integrated Security=SSPI");
        QTest::newRow("sem usuário")
            << s("Provider=SQLOLEDB.1;Initial Catalog=LOJA;Data Source=SERVIDOR") << nada << nada
            << false << s("User ID");
        QTest::newRow("porta inválida")
            << s("Provider=SQLOLEDB;Data Source=SERVIDOR,14x3;User ID=sa;Password=x") << nada
            << nada << false << s("SERVIDOR,14x3");
        QTest::newRow("outro provedor")
            << s("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\loja.mdb;Password=segredo")
            << nada << nada << false << s("Microsoft.Jet.OLEDB.4.0");
        QTest::newRow("nem caminho nem ODBC")
            << s("Server=SERVIDOR;Database=LOJA;User Id=sa;Password=segredo") << nada << nada
            << false << s("Server=SERVIDOR;Database=LOJA;User Id=sa;Password=***");
        QTest::newRow("ODBC") << s("DRIVER={FreeTDS};SERVER=x;UID=a;PWD=b")
                              << s("DRIVER={FreeTDS};SERVER=x;UID=a;PWD=b") << nada << false
                              << nada;
        QTest::newRow("prefixo odbc")
            << s("odbc:DSN=loja") << s("DSN=loja") << nada << false << nada;
        QTest::newRow("prefixo odbc sem texto")
            << s("odbc: ") << nada << nada << false << s("odbc: sem texto");
        QTest::newRow("OLE DB sobre ODBC")
            << s("Provider=MSDASQL;DSN=loja;UID=a") << s("DSN=loja;UID=a") << nada << false << nada;
        QTest::newRow("OLE DB sobre ODBC com Provider na senha")
            << s("Provider=MSDASQL;DSN=loja;UID=a;PWD={x;Provider=y}")
            << s("DSN=loja;UID=a;PWD={x;Provider=y}") << nada << false << nada;
        QTest::newRow("arquivo configurado")
            << s("dados/loja.db") << nada << s("dados/loja.db") << false << nada;
        QTest::newRow("prefixo sqlite")
            << s("sqlite:loja.db") << nada << s("loja.db") << false << nada;
        QTest::newRow("nada configurado") << nada << nada << s("shop.db") << true << nada;
    }
    void textoDeConexao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, odbc);
        QFETCH(QString, arquivo);
        QFETCH(bool, lojaDemo);
        QFETCH(QString, erro);
        PastaTeste pasta;
        try {
            const DescricaoConexao d = interpretaConexao(texto);
            QVERIFY2(erro.isEmpty(), qPrintable(d.texto));
            QCOMPARE(d.tipo, odbc.isEmpty() ? DescricaoConexao::Tipo::SQLite
                                            : DescricaoConexao::Tipo::Odbc);
            QCOMPARE(d.texto, odbc.isEmpty() ? pasta.caminho(arquivo) : odbc);
            QCOMPARE(d.lojaDemo, lojaDemo);
        } catch (const Falha& f) {
            QVERIFY2(!erro.isEmpty(), qPrintable(f.mensagem()));
            QVERIFY2(f.mensagem().contains(erro), qPrintable(f.mensagem()));
            // A refusal is shown on screen: it never shows the password.
            QVERIFY2(!f.mensagem().contains(QStringLiteral("segredo")), qPrintable(f.mensagem()));
        }
    }

    void conexaoPostgres_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("opcoes");
        QTest::addColumn<QString>("erro"); // part of the refusal ("" when accepted)

        const QString nada;
        const auto s = [](const char* t) { return QString::fromUtf8(t); };
        QTest::newRow("URI completa")
            << s("postgresql://caixa:segredo@10.0.0.5:5433/loja") << s("10.0.0.5") << 5433
            << s("loja") << s("caixa") << s("segredo") << nada << nada;
        QTest::newRow("postgres:// sem porta")
            << s("postgres://caixa@servidor/loja") << s("servidor") << -1 << s("loja")
            << s("caixa") << nada << nada << nada;
        QTest::newRow("senha codificada e opções")
            << s("postgresql://caixa:se%40gr%3Bedo@servidor/lo%20ja?sslmode=require&"
                 "connect_timeout=3")
            << s("servidor") << -1 << s("lo ja") << s("caixa") << s("se@gr;edo")
            << s("sslmode='require';connect_timeout='3'") << nada;
        QTest::newRow("IPv6") << s("postgresql://u:segredo@[::1]:5432/loja") << s("::1") << 5432
                              << s("loja") << s("u") << s("segredo") << nada << nada;
        QTest::newRow("palavras-chave")
            << s("postgresql: host=servidor port=5433 dbname=loja user=caixa "
                 "password='seg re\\'do' sslmode=disable")
            << s("servidor") << 5433 << s("loja") << s("caixa") << s("seg re'do")
            << s("sslmode='disable'") << nada;
        QTest::newRow("palavras-chave com espaços no igual")
            << s("postgres:host = h dbname = d") << s("h") << -1 << s("d") << nada << nada
            << nada << nada;
        QTest::newRow("porta inválida na URI")
            << s("postgresql://u:segredo@h:5x/d") << nada << 0 << nada << nada << nada << nada
            << s("postgresql://usuario:senha@servidor:porta/banco");
        QTest::newRow("porta inválida nas palavras-chave")
            << s("postgresql:host=h port=70000 password=segredo") << nada << 0 << nada << nada
            << nada << nada << s("70000");
        QTest::newRow("aspas sem fechamento")
            << s("postgresql:host=h password='segredo") << nada << 0 << nada << nada << nada
            << nada << s("chave=valor");
        QTest::newRow("ponto e vírgula numa opção")
            << s("postgresql:host=h password=segredo application_name=a;b") << nada << 0 << nada
            << nada << nada << nada << s("application_name");
    }
    void conexaoPostgres()
    {
        QFETCH(QString, texto);
        QFETCH(QString, servidor);
        QFETCH(int, porta);
        QFETCH(QString, banco);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, opcoes);
        QFETCH(QString, erro);
        try {
            const DescricaoConexao d = interpretaConexao(texto);
            QVERIFY2(erro.isEmpty(), qPrintable(d.texto));
            QCOMPARE(d.tipo, DescricaoConexao::Tipo::PostgreSQL);
            QCOMPARE(d.servidor, servidor);
            QCOMPARE(d.porta, porta);
            QCOMPARE(d.banco, banco);
            QCOMPARE(d.usuario, usuario);
            QCOMPARE(d.senha, senha);
            QCOMPARE(d.opcoes, opcoes);
            // The text messages show names the server, never the password.
            QVERIFY2(!d.texto.contains(senha.isEmpty() ? QStringLiteral("\x01") : senha),
                     qPrintable(d.texto));
            QVERIFY2(d.texto.contains(servidor), qPrintable(d.texto));
        } catch (const Falha& f) {
            QVERIFY2(!erro.isEmpty(), qPrintable(f.mensagem()));
            QVERIFY2(f.mensagem().contains(erro), qPrintable(f.mensagem()));
            QVERIFY2(!f.mensagem().contains(QStringLiteral("segredo")), qPrintable(f.mensagem()));
        }
    }

    void textoIlegivelNaoMostraASenha()
    {
        try {
            oledbParaOdbc(QStringLiteral("Provider=SQLOLEDB;Data Sourc[=x;Password=segredo"));
            QFAIL("accepted");
        } catch (const Falha& f) {
            QVERIFY2(!f.mensagem().contains(QStringLiteral("segredo")), qPrintable(f.mensagem()));
        }
    }

    void segundaInstanciaTrazAPrimeiraESai()
    {
        const QString chave = chaveNova();
        QProcess primeira;
        iniciaAuxiliar(primeira, chave);
        QCOMPARE(linha(primeira), QByteArray("primeira"));

        QProcess segunda;
        iniciaAuxiliar(segunda, chave);
        QVERIFY(segunda.waitForFinished(10000));
        QCOMPARE(segunda.exitCode(), 0);
        QCOMPARE(segunda.readAllStandardOutput().trimmed(), QByteArray("segunda"));

        QCOMPARE(linha(primeira), QByteArray("ativada minimizada=0"));
        QVERIFY(primeira.waitForFinished(10000));
    }

    // Copies started in the same instant: exactly one runs, every other one brings it to the
    // front and ends.
    void copiasNoMesmoInstanteSoUmaFica()
    {
        // The race is won or lost in microseconds: a few rounds make a loss show.
        constexpr int kRodadas = 5;
        constexpr int kCopias = 8;
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            const QString chave = chaveNova();
            std::vector<std::unique_ptr<QProcess>> copias;
            for (int i = 0; i < kCopias; ++i) {
                copias.push_back(std::make_unique<QProcess>());
                copias.back()->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
            }
            for (auto& p : copias)
                p->start(QStringLiteral(INSTANCIA_AUXILIAR), {chave, QString::number(kCopias - 1)});
            QStringList saidas;
            bool todasTerminaram = true;
            for (auto& p : copias) {
                QVERIFY(p->waitForStarted());
                if (!p->waitForFinished(30000)) {
                    todasTerminaram = false;
                    p->kill();
                    p->waitForFinished();
                }
                saidas << QString::fromUtf8(p->readAllStandardOutput());
            }
            QVERIFY2(todasTerminaram, qPrintable(saidas.join(QLatin1Char('|'))));
            QCOMPARE(saidas.filter(QStringLiteral("primeira")).size(), 1);
            QCOMPARE(saidas.filter(QStringLiteral("segunda")).size(), kCopias - 1);
            // The one that runs was brought to the front by every other start.
            const QString vencedora = saidas.filter(QStringLiteral("primeira")).first();
            QCOMPARE(vencedora.count(QStringLiteral("ativada minimizada=0")), kCopias - 1);
        }
    }

    void socketDeCopiaQueCaiuNaoImpedeInicio()
    {
        const QString chave = chaveNova();
        QProcess caiu;
        iniciaAuxiliar(caiu, chave);
        QCOMPARE(linha(caiu), QByteArray("primeira"));
        caiu.kill(); // leaves its socket file behind
        QVERIFY(caiu.waitForFinished(10000));

        InstanciaUnica nova(chave);
        QVERIFY(nova.primeira());
    }
};

QTEST_GUILESS_MAIN(TstPlataformaInicio)
#include "tst_plataformainicio.moc"
