/*
 * Tests the startup steps: registering this machine as a terminal from its token, the daily
 * support password and where it is stored, the kit model entry in the ini file, the store's first
 * row and its state, the menu decisions taken from the general settings, and the panel login
 * check. Most tests open a fresh test database in a temporary folder with PastaTeste and
 * abreBancoTeste, seed or change rows with ExecutaSQL, then compare what the function under test
 * returns with what it leaves in the tables. One test runs two threads, each with its own
 * connection to the same database file, and checks that terminals registering at the same moment
 * still get distinct codes.
 */
#include "app/ConferenciaSenha.h"
#include "app/DadosLoja.h"
#include "app/MenusPrincipal.h"
#include "app/SenhaSuporte.h"
#include "app/TerminalMaquina.h"
#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QtTest>
#include <latch>
#include <mutex>
#include <thread>

namespace
{
// Runs sql with p bound and returns column 0 of the first row, or an invalid QVariant when the
// result is empty. Any further rows are left unread.
QVariant valor(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    return q.next() ? q.value(0) : QVariant();
}
} // namespace

class TstInicio : public QObject
{
    Q_OBJECT
private slots:
    // The expected code is 256 unless a hand-made code already reaches 256, in which case it is
    // the highest code plus one. For example, {1, 300} gives 301, while {1, 2, 40} still gives
    // 256.
    void registroDoTerminalComecaEm256_data()
    {
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<int>("esperado");
        QTest::newRow("tabela vazia") << QList<int>{} << 256;
        QTest::newRow("so terminais feitos a mao abaixo de 256") << QList<int>{1, 2, 40} << 256;
        QTest::newRow("ja ha 256") << QList<int>{1, 256} << 257;
        QTest::newRow("feitos a mao ate 300") << QList<int>{1, 300} << 301;
    }
    void registroDoTerminalComecaEm256()
    {
        QFETCH(QList<int>, existentes);
        QFETCH(int, esperado);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The seeded terminals are removed so that only the codes listed in the row count toward
        // the next code.
        dm->ExecutaSQL(u("DELETE FROM CMD_TERMINAIS"));
        for (int cod : existentes)
            dm->ExecutaSQL(u("INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO) VALUES "
                             "(:c, 'A MAO', 'T')"),
                           {{u("c"), cod}});

        // An unknown token must be registered as active, stored with the description DESKTOP, and
        // given the expected code.
        const ResultadoTerminal r = IdentificaTerminal(*dm, u("MAQUINA-NOVA"));
        QVERIFY(r.registrou);
        QCOMPARE(r.codTerm, esperado);
        QVERIFY(!r.inativo);
        QSqlQuery q;
        dm->ExecutaSQL(u("SELECT DESCRICAO, CHK_ATIVO FROM CMD_TERMINAIS WHERE TOKEN = :t"), q,
                       {{u("t"), u("MAQUINA-NOVA")}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), u("DESKTOP"));
        QCOMPARE(q.value(1).toString(), u("T"));
        // Exactly one row may carry the token; a second row would mean the insert ran twice.
        QVERIFY(!q.next());

        // The next start finds its row; another new machine gets the next code.
        const ResultadoTerminal outraVez = IdentificaTerminal(*dm, u("MAQUINA-NOVA"));
        QVERIFY(!outraVez.registrou);
        QCOMPARE(outraVez.codTerm, esperado);
        // With {1, 300}, MAQUINA-NOVA gets 301 above, so OUTRA-MAQUINA must get 302.
        QCOMPARE(IdentificaTerminal(*dm, u("OUTRA-MAQUINA")).codTerm, esperado + 1);
    }

    // Only 'F' marks a terminal inactive; both 'T' and NULL count as active.
    void terminalInativoSoComF_data()
    {
        QTest::addColumn<QVariant>("ativo");
        QTest::addColumn<bool>("inativo");
        QTest::newRow("T") << QVariant(u("T")) << false;
        // A QVariant built from the QString metatype is a null string, so the column is bound as
        // SQL NULL.
        QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << false;
        QTest::newRow("F") << QVariant(u("F")) << true;
    }
    void terminalInativoSoComF()
    {
        QFETCH(QVariant, ativo);
        QFETCH(bool, inativo);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, TOKEN) "
                         "VALUES (7, 'BALCAO', :a, 'TOKEN-BALCAO')"),
                       {{u("a"), ativo}});
        // A token that already exists is only looked up: its own code 7 comes back and nothing is
        // registered.
        const ResultadoTerminal r = IdentificaTerminal(*dm, u("TOKEN-BALCAO"));
        QCOMPARE(r.codTerm, 7);
        QCOMPARE(r.inativo, inativo);
        QVERIFY(!r.registrou);
    }

    void semTokenOuSemBanco()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const int terminais = valor(*dm, u("SELECT COUNT(*) FROM CMD_TERMINAIS")).toInt();
        // An empty token yields code 0, and the row count taken before and after shows that
        // nothing was inserted.
        const ResultadoTerminal r = IdentificaTerminal(*dm, QString());
        QCOMPARE(r.codTerm, 0);
        QVERIFY(!r.registrou);
        QCOMPARE(valor(*dm, u("SELECT COUNT(*) FROM CMD_TERMINAIS")).toInt(), terminais);

        // This TDMXAL never had DataModuleCreate called on it. Identifying through it must throw
        // Falha rather than quietly return code 0.
        TDMXAL semConexao(u("nunca-aberta"));
        QVERIFY_THROWS_EXCEPTION(Falha, IdentificaTerminal(semConexao, u("X")));
    }

    // Each of two connections registers 15 new tokens at the same time. The sorted union of their
    // codes must be exactly 256 to 285, so no code is repeated or skipped.
    void terminaisQueRegistramJuntosTemCodigosDiferentes()
    {
        PastaTeste pasta;
        // The returned connection is dropped at once. Only the two thread connections below, both
        // opened on shop.db in the same folder, remain.
        abreBancoTeste(pasta).reset();
        constexpr int kPorTerminal = 15;
        std::mutex abrindo;
        // The latch holds both threads until each has finished opening, so their identification
        // loops overlap.
        std::latch largada(2);
        QList<int> codigos[2];
        QString erros[2];
        auto terminal = [&](int n) {
            TDMXAL dm(u("terminal%1").arg(n));
            {
                // The mutex serializes only the opening. The identification loop below runs
                // without it.
                std::lock_guard trava(abrindo);
                DescricaoConexao c;
                c.texto = pasta.caminho(u("shop.db"));
                // DataModuleCreate returns an error text, which is empty on success. Storing it in
                // erros[n] makes a failed open show up in the comparisons after the join.
                erros[n] = dm.DataModuleCreate(c);
            }
            largada.arrive_and_wait();
            try {
                for (int i = 0; i < kPorTerminal; ++i)
                    codigos[n] << IdentificaTerminal(dm, u("T%1-%2").arg(n).arg(i)).codTerm;
            } catch (const Falha& f) {
                erros[n] = f.mensagem();
            }
        };
        std::thread a(terminal, 0);
        std::thread b(terminal, 1);
        a.join();
        b.join();
        QCOMPARE(erros[0], QString());
        QCOMPARE(erros[1], QString());
        QList<int> todos = codigos[0] + codigos[1];
        std::sort(todos.begin(), todos.end());
        QList<int> esperados;
        // 2 × 15 = 30 codes are expected, running from 256 to 285.
        for (int c = 256; c < 256 + 2 * kPorTerminal; ++c)
            esperados << c;
        QCOMPARE(todos, esperados);
    }

    void senhaDoDiaFixaPorData_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("11/12/26") << QDate(2026, 12, 11) << u("777MM9");
        QTest::newRow("01/01/30") << QDate(2030, 1, 1) << u("Q7Q7XQ");
        QTest::newRow("29/02/28") << QDate(2028, 2, 29) << u("M4QMMT");
    }
    // Each row pairs a date, one of them a leap day, with the exact code SenhaDoDia must return
    // for it.
    void senhaDoDiaFixaPorData()
    {
        // The same table on every terminal and every version: support types one code a day.
        QFETCH(QDate, dia);
        QFETCH(QString, codigo);
        QCOMPARE(SenhaDoDia(dia), codigo);
    }

    // 366 × 3 = 1098 consecutive days. A set of that size means no two days in the span share a
    // code.
    void senhaDoDiaMudaTodoDia()
    {
        QSet<QString> codigos;
        const QDate inicio(2026, 1, 1);
        for (int d = 0; d < 366 * 3; ++d)
            codigos.insert(SenhaDoDia(inicio.addDays(d)));
        QCOMPARE(codigos.size(), 366 * 3);
    }

    // The seeded row for store 1 with origin F is the one that should change. Rows for another
    // store and for origin C are added as decoys.
    void senhaDeSuporteAtualizada()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDate hoje(2026, 12, 11);
        const QString sql = u("SELECT SENHA FROM SENHA WHERE CODIGO = 1000 AND COD_LOJA = :l AND "
                              "FLG_ORIGEM = :o");
        dm->ExecutaSQL(u("INSERT INTO SENHA (CODIGO, COD_LOJA, FLG_ORIGEM, SENHA) VALUES "
                         "(1000, 2, 'F', 'OUTRA'), (1000, 1, 'C', 'CLIENTE')"));
        AtualizaSenhaSuporte(*dm, 1, hoje);
        // The value expected here is the code listed for this same day in senhaDoDiaFixaPorData.
        QCOMPARE(valor(*dm, sql, {{u("l"), 1}, {u("o"), u("F")}}).toString(), u("777MM9"));
        // Other stores and customer rows stay as they were.
        QCOMPARE(valor(*dm, sql, {{u("l"), 2}, {u("o"), u("F")}}).toString(), u("OUTRA"));
        QCOMPARE(valor(*dm, sql, {{u("l"), 1}, {u("o"), u("C")}}).toString(), u("CLIENTE"));

        // A later call for the next day overwrites the value written the day before.
        AtualizaSenhaSuporte(*dm, 1, hoje.addDays(1));
        QCOMPARE(valor(*dm, sql, {{u("l"), 1}, {u("o"), u("F")}}).toString(),
                 SenhaDoDia(hoje.addDays(1)));
        // A store without the row: nothing to change, no failure.
        AtualizaSenhaSuporte(*dm, 9, hoje);
    }

    // On a connection that was never opened, the failure text must start with the table-opening
    // prefix followed by the execution error. QVERIFY2 prints the whole message when it does not.
    void senhaDeSuporteFalhaComTextoDescrito()
    {
        TDMXAL semConexao(u("nunca-aberta"));
        try {
            AtualizaSenhaSuporte(semConexao, 1, QDate(2026, 12, 11));
            QFAIL("sem falha");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().startsWith(u("Problemas ao abrir tabela .: Erro ao executar")),
                     qPrintable(f.mensagem()));
        }
    }

    void modeloDoKitSoQuandoFalta_data()
    {
        QTest::addColumn<QByteArray>("conteudo"); // "-": no file
        QTest::addColumn<QString>("esperado");
        // A missing file and a missing key both get the default model. Differently cased section
        // and key names count as present, and an empty value is kept empty.
        QTest::newRow("sem arquivo") << QByteArray("-") << u("Bematech");
        QTest::newRow("sem a chave")
            << QByteArray("[KIT]\r\nHabilitaKitProd=Sim\r\n") << u("Bematech");
        QTest::newRow("outro modelo") << QByteArray("[kit]\r\nMODELO=Elgin\r\n") << u("Elgin");
        QTest::newRow("chave vazia") << QByteArray("[KIT]\r\nModelo=\r\n") << QString();
    }
    void modeloDoKitSoQuandoFalta()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, esperado);
        PastaTeste pasta;
        // The "-" row writes no file at all.
        if (conteudo != "-")
            pasta.escreve(kArquivoAtendimento, conteudo);
        // Calling it twice checks that a second call adds nothing: the count below allows only one
        // "modelo=" line, in any case.
        GaranteModeloKit();
        GaranteModeloKit();
        // The fallback text ausente would show only if no key existed at all, which no row
        // expects.
        QCOMPARE(LeIniString(kArquivoAtendimento, u("KIT"), u("Modelo"), u("ausente")), esperado);
        QFile f(pasta.caminho(kArquivoAtendimento));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().toLower().count("modelo="), qsizetype(1));
    }

    void lojaDaPrimeiraLinha()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The seeded data yields store 1, and an empty LOJA table yields 0.
        QCOMPARE(PrimeiraLoja(*dm), 1);
        dm->ExecutaSQL(u("DELETE FROM LOJA"));
        QCOMPARE(PrimeiraLoja(*dm), 0);
    }

    // An empty or NULL UF falls back to PB, and so does a store code that has no row. The company
    // name is returned only in the SP row, even though every row fills the column.
    void estadoERazaoSocial_data()
    {
        QTest::addColumn<QVariant>("uf");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("razao");
        QTest::newRow("vazio") << QVariant(u("")) << u("PB") << QString();
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << u("PB") << QString();
        QTest::newRow("PB") << QVariant(u("PB")) << u("PB") << QString();
        QTest::newRow("SP") << QVariant(u("SP")) << u("SP") << u("BAR DO CENTRO LTDA");
    }
    void estadoERazaoSocial()
    {
        QFETCH(QVariant, uf);
        QFETCH(QString, estado);
        QFETCH(QString, razao);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("UPDATE LOJA SET UF = :uf, RAZAO_SOCIAL = 'BAR DO CENTRO LTDA'"),
                       {{u("uf"), uf}});
        const EstadoLoja e = LeEstadoLoja(*dm, 1);
        QCOMPARE(e.Estado, estado);
        QCOMPARE(e.RSOCIAL, razao);
        QCOMPARE(LeEstadoLoja(*dm, 99).Estado, u("PB"));
    }

    void decisaoDosMenus()
    {
        // The settings are built up in three steps, and each step checks what that added setting
        // changes.
        TConfigGeral c;
        c.HabilitaBrisvel = true;
        c.HabilitaKitProd = true;
        DecisaoMenus d = HabilitaMenus(c, false);
        QCOMPARE(d.captionOrcamento, u("Orçamento"));
        QVERIFY(d.brisvelVisivel && d.kitVisivel && !d.orcamentoVisivel);
        QVERIFY(d.brisvelHabilitado && d.demaisHabilitados);
        QVERIFY(!d.relCondominioVisivel && !d.abreAtendimento);

        // Condominio renames the budget menu, shows the condominium report, and disables the menu
        // item that HabilitaBrisvel turned on.
        c.Condominio = true;
        d = HabilitaMenus(c, false);
        QCOMPARE(d.captionOrcamento, u("Lançamento"));
        QVERIFY(d.relCondominioVisivel);
        QVERIFY(!d.brisvelHabilitado);

        // Opening order entry at start disables the other menus. Passing true as the second
        // argument suppresses the opening itself.
        c.AbreAtendimentoInicializacao = true;
        d = HabilitaMenus(c, false);
        QVERIFY(!d.demaisHabilitados);
        QVERIFY(d.abreAtendimento);
        QVERIFY(!HabilitaMenus(c, true).abreAtendimento);
    }

    // The rows show that the password is checked before the permission. With the store 1 password,
    // code 3 in store 2 is rejected as an invalid password, not as lacking permission. In store 2,
    // permission follows CHK_SANGRIAS.
    void conferenciaDoPainel_data()
    {
        QTest::addColumn<int>("loja");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        const QString invalida = u("Senha Inválida");
        const QString semPermissao = u("Funcionário sem permissão");
        QTest::newRow("com permissao") << 1 << u("3") << u("3333") << true << QString();
        QTest::newRow("sem permissao") << 1 << u("1") << u("1111") << false << semPermissao;
        QTest::newRow("senha errada") << 1 << u("3") << u("1111") << false << invalida;
        QTest::newRow("senha vazia") << 1 << u("3") << QString() << false << invalida;
        QTest::newRow("maiusculas contam") << 1 << u("1000") << u("abc") << false << invalida;
        QTest::newRow("codigo sem senha") << 1 << u("5") << u("5555") << false << invalida;
        QTest::newRow("codigo vazio") << 1 << QString() << u("3333") << false << invalida;
        QTest::newRow("senha gravada em branco") << 1 << u("4") << u("   ") << false << invalida;
        // The same codes in a second store have their own passwords and permissions.
        QTest::newRow("outra loja, permissao dela")
            << 2 << u("1") << u("2222") << true << QString();
        QTest::newRow("outra loja, sem permissao")
            << 2 << u("3") << u("4444") << false << semPermissao;
        QTest::newRow("outra loja, senha da loja 1")
            << 2 << u("3") << u("3333") << false << invalida;
        QTest::newRow("outra loja, sem senha") << 2 << u("1000") << u("ABC") << false << invalida;
    }
    void conferenciaDoPainel()
    {
        QFETCH(int, loja);
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Code 1000 gets the upper-case password ABC, so the lower-case attempt must fail. Code 4
        // gets a password of spaces while holding the permission, so only its blank password can
        // explain a rejection.
        dm->ExecutaSQL(u("UPDATE SENHA SET SENHA = 'ABC' WHERE CODIGO = 1000"));
        dm->ExecutaSQL(u("UPDATE SENHA SET SENHA = '   ', CHK_SANGRIAS = 'T' WHERE CODIGO = 4"));
        // Store 2 reuses codes 1 and 3, with other passwords and the opposite permissions from
        // store 1.
        dm->ExecutaSQL(u("INSERT INTO SENHA (CODIGO, COD_LOJA, FLG_ORIGEM, SENHA, CHK_SANGRIAS) "
                         "VALUES (1, 2, 'F', '2222', 'T'), (3, 2, 'F', '4444', 'F')"));
        const ResultadoLogin r = ConfereLogin(*dm, loja, codigo, senha);
        QCOMPARE(r.aceito, aceito);
        QCOMPARE(r.mensagem, mensagem);
    }

    void nomeDoFuncionario()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // A known code returns the employee's name. An unknown or empty code returns an empty
        // string.
        QCOMPARE(NomeFuncionario(*dm, u("3")), u("MARIA JOSÉ FERREIRA"));
        QCOMPARE(NomeFuncionario(*dm, u("77")), QString());
        QCOMPARE(NomeFuncionario(*dm, QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TstInicio)
#include "tst_inicio.moc"
