// The PostgreSQL engine on a server of the test's own: the schema it gets, every statement
// of the catalogue, and the guarded writes under truly concurrent terminals (threads, each
// with its own connection, released together at a barrier).
#include "data/Catalogo.h"
#include "data/Dialeto.h"
#include "data/MontagemDocumentos.h"
#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "support/NovosDocumentos.h"
#include "support/ServidorPostgres.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// A fixed moment for every header and item written here, so the rows do not depend on the clock.
const QDateTime kQuando(QDate(2026, 3, 14), QTime(20, 15, 0));

// Returns column 0 of the first row, or an invalid QVariant when there is none, and reads the
// remaining rows to the end before returning.
QVariant valor(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    while (q.next()) {
    }
    return v;
}

// An empty result gives 0, because an invalid QVariant converts to 0.
int conta(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    return valor(dm, sql, p).toInt();
}

// Runs corpo(terminal, dm) on n threads, each with its own connection to the database.
void emTerminais(const QString& conexao, int n, const std::function<void(int, TDMXAL&)>& corpo)
{
    // falhas is atomic because every thread updates it. mensagens is a plain list, so appends go
    // under trava.
    std::atomic<int> falhas{0};
    QStringList mensagens;
    std::mutex trava;
    std::vector<std::thread> threads;
    // The counter is static and keeps rising across calls, so no two TDMXAL created here share a
    // name.
    static std::atomic<int> contador{0};
    for (int t = 0; t < n; ++t)
        threads.emplace_back([&, t] {
            TDMXAL dm(QStringLiteral("terminal_%1").arg(++contador));
            const QString e = dm.DataModuleCreate(interpretaConexao(conexao));
            try {
                // A failed open is thrown as a Falha, so it is counted and reported like any
                // failure inside corpo.
                if (!e.isEmpty())
                    throw Falha(e);
                corpo(t, dm);
            } catch (const Falha& f) {
                ++falhas;
                std::lock_guard<std::mutex> l(trava);
                mensagens << f.mensagem();
            }
        });
    for (auto& th : threads)
        th.join();
    // The collected messages are printed before the comparison, so the failing text is visible. A
    // failed QCOMPARE returns only from this helper.
    if (falhas > 0)
        qWarning("%s", qPrintable(mensagens.join(u("\n"))));
    QCOMPARE(falhas.load(), 0);
}

// One item in its own transaction; 0 when its header is no longer open. lidoAntes: as order
// entry writes it, the number read with the header under its lock and the item written with
// the commit; otherwise the insert draws its number itself.
qint64 itemEm(TDMXAL& dm, int documento, int numero, int terminal, bool lidoAntes = false)
{
    // The insert draws its own number. novoItem's result, the new item's id or 0, is returned from
    // the transaction.
    if (!lidoAntes)
        return dm.emTransacao([&] {
            return novoItem(dm, documento, numero, kQuando, DadosItem(24, 1, 10, 0, {}, terminal));
        });
    return dm.emTransacao([&]() -> qint64 {
        // The read takes the header under its lock. No row means the header is no longer open, and
        // 0 is returned with nothing written.
        QSqlQuery q = dm.executa(u("qrAntesDoItem"), {{u("DOCUMENTO"), documento},
                                                      {u("COD_PROD"), 24},
                                                      {u("IDEP"), 2},
                                                      {u("ILOJA"), 1},
                                                      {u("pCartela"), numero}});
        if (!q.next())
            return 0;
        const int numItem = q.value(u("PROXIMO_ITEM")).toInt();
        // The read result is released before the write is queued on the same connection.
        q.finish();
        // The insert is deferred. It goes to the server with the next statement or with the
        // commit, so a failure in it surfaces from emTransacao and not here.
        dm.executaDepois(u("qrInsereItemSelado"), {{u("DOCUMENTO"), documento},
                                                   {u("PLOJA"), 1},
                                                   {u("NUM_COMANDA"), numero},
                                                   {u("NUM_ITEM"), numItem},
                                                   {u("COD_PROD"), 24},
                                                   {u("VLR_QTDE"), 1},
                                                   {u("VLR_PRECO"), 10},
                                                   {u("VLR_TOTAL"), 10},
                                                   {u("DATA"), kQuando.date()},
                                                   {u("HORA"), kQuando.time()},
                                                   {u("COD_VEND"), QVariant()},
                                                   {u("FLG_STATUS"), u("N")},
                                                   {u("ACRESCIMO"), 0},
                                                   {u("TERMINAL"), terminal},
                                                   {u("AUTENTICA"), 1}});
        // The number is returned before the deferred insert has run. It stands only if the
        // transaction commits.
        return numItem;
    });
}

// The races run with both forms of the item's insert.
void formasDoItem()
{
    // The shared data function for the races, which runs each race once with each form of the item
    // insert.
    QTest::addColumn<bool>("lidoAntes");
    QTest::newRow("numero sorteado na insercao") << false;
    QTest::newRow("numero lido antes, item com o commit") << true;
}
} // namespace

// Each test gets a new demo database in init and a main connection m_dm. The connection text stays
// in m_conexao so threads and second terminals can open their own connections.
class TstPostgres : public QObject
{
    Q_OBJECT

    ServidorPostgres* m_servidor = nullptr;
    std::unique_ptr<TDMXAL> m_dm;
    QString m_conexao;

private slots:
    void initTestCase()
    {
        m_servidor = &ServidorPostgres::compartilhado();
        // The whole class is skipped when no server is installed. A server that is installed but
        // reports an error fails the test instead.
        if (!m_servidor->instalado())
            QSKIP(qPrintable(m_servidor->erro()));
        QVERIFY2(m_servidor->erro().isEmpty(), qPrintable(m_servidor->erro()));
    }

    void init()
    {
        // A new database for each test, so no test sees the rows of another.
        const QString banco = m_servidor->novoBancoDemo();
        QVERIFY2(!banco.isEmpty(), qPrintable(m_servidor->erro()));
        m_conexao = m_servidor->conexao(banco);
        m_dm = std::make_unique<TDMXAL>(u("principal"));
        const QString e = m_dm->DataModuleCreate(interpretaConexao(m_conexao));
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // Closes the main connection after each test.
    void cleanup() { m_dm.reset(); }

    void bancoVazioViraLojaDemoEAtualizacaoRepete()
    {
        // The demo shop holds more than ten products. A second connection then runs the upgrade
        // again on the same database and must report that no demo shop was created and that there
        // is still one LOJA row.
        QVERIFY(conta(*m_dm, u("SELECT COUNT(*) FROM PRODUTO")) > 10);
        // A second start finds the shop made: the upgrade runs again and changes nothing.
        TDMXAL outro(u("segundo"));
        QCOMPARE(outro.DataModuleCreate(interpretaConexao(m_conexao)), QString());
        QVERIFY(!outro.criouLojaDemo());
        QCOMPARE(conta(outro, u("SELECT COUNT(*) FROM LOJA")), 1);
    }

    void tiposExatosEChaves_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("escala");
        // The names are in lower case because PostgreSQL folds unquoted identifiers. numeric_scale
        // is null for non-numeric types, so COALESCE turns it into 0.
        QTest::newRow("quantidade") << u("cmd_item") << u("vlr_qtde") << u("numeric") << 3;
        QTest::newRow("preço do item") << u("cmd_item") << u("vlr_preco") << u("numeric") << 3;
        QTest::newRow("total do item") << u("cmd_item") << u("vlr_total") << u("numeric") << 3;
        QTest::newRow("preço do produto")
            << u("produto") << u("vlr_preco_promocao") << u("numeric") << 2;
        QTest::newRow("data") << u("cmd_nota") << u("data")
                              << u("timestamp without time zone") << 0;
        QTest::newRow("imagem") << u("produto") << u("imagem") << u("bytea") << 0;
    }
    void tiposExatosEChaves()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, tipo);
        QFETCH(int, escala);
        QSqlQuery q;
        m_dm->ExecutaSQL(u("SELECT data_type, COALESCE(numeric_scale, 0) FROM "
                           "information_schema.columns WHERE table_name = :t AND "
                           "column_name = :c"),
                         q, {{u("t"), tabela}, {u("c"), coluna}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), tipo);
        QCOMPARE(q.value(1).toInt(), escala);
    }

    void indicesDosOutrosMotores()
    {
        // Each index name must appear exactly once in pg_indexes. The failure message names the
        // missing index.
        for (const char* indice :
             {"ix_cmd_item_comanda", "ix_cmd_item_documento", "ix_cmd_nota_comanda",
              "uk2_cmd_lista_impressao_item", "ix_cmd_nota_em_uso", "ix_cmd_nota_lista",
              "ix_cliente_nome", "ix_cliente_nome_prefixo"})
            QVERIFY2(conta(*m_dm, u("SELECT COUNT(*) FROM pg_indexes WHERE indexname = :i"),
                           {{u("i"), u(indice)}}) == 1,
                     indice);
    }

    // The open list's own text on the server: the highest 1200 numbers with a live item, of the
    // period and type asked, in descending order, each with its live total.
    void listaDeAbertasCortaEOrdena()
    {
        // Seeds 1205 open headers, numbered 100001 to 101205, each with one live item of 2 × 11.9
        // = 23.8.
        const QDateTime hoje(QDate(2026, 12, 11), QTime(19, 0));
        m_dm->ExecutaSQL(u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, "
                           "CHK_BAIXA) SELECT 100000 + x, 1, 'C', :d, :d, 'F' FROM "
                           "generate_series(1, 1205) x"),
                         {{u("d"), hoje}});
        m_dm->ExecutaSQL(
            u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, "
              "COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, CHK_BAIXA) SELECT "
              "DOCUMENTO, NUM_COMANDA, 1, 1, 24, 2, 11.9, 23.8, DATA, HORA, 'F' FROM "
              "CMD_NOTA WHERE NUM_COMANDA > 100000"));
        // Three more headers must stay out of the list: one whose only item is cancelled, one nine
        // days earlier, and one of type D. All three are numbered above 101205, so a first row of
        // 101205 shows they were excluded.
        const int cancelada = novaNota(*m_dm, 105001, hoje);
        itemEm(*m_dm, cancelada, 105001, 1);
        m_dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), cancelada}});
        itemEm(*m_dm, novaNota(*m_dm, 105002, hoje.addDays(-9)), 105002, 1);
        itemEm(*m_dm, novaNota(*m_dm, 109000, hoje, u("D")), 109000, 1);

        QSqlQuery q = m_dm->executa(u("cdsComandasAbertas"),
                                    {{u("PLOJA"), 1},
                                     {u("pDelivery"), 0},
                                     {u("pIni"), QDateTime(hoje.date(), QTime(0, 0))},
                                     {u("pFim"), QDateTime(hoje.date(), QTime(23, 59, 59))},
                                     {u("pTipo"), u("C")},
                                     {u("pTipo2"), u("C")},
                                     {u("pComTotal"), 1}});
        QList<int> numeros;
        double total = 0;
        while (q.next()) {
            numeros << q.value(u("NUM_COMANDA")).toInt();
            if (numeros.size() == 1)
                total = q.value(u("TOTAL")).toDouble();
        }
        // 1205 − 1200 = 5 numbers are cut from the bottom (100001 to 100005), leaving 100006 as
        // the last one.
        QCOMPARE(numeros.size(), 1200);
        QCOMPARE(numeros.first(), 101205);
        QCOMPARE(numeros.last(), 100006);
        QVERIFY(std::is_sorted(numeros.rbegin(), numeros.rend()));
        QCOMPARE(total, 23.8);
    }

    // ILIKE cannot use a plain index: the search by the start of a name goes through the
    // upper-case expression index.
    // The server prepares no EXPLAIN: a function explains the statement with the values bound.
    void pesquisaDeClientePeloIndice()
    {
        // The named parameters become $1 to $7, in the order of nomes, so they line up with the
        // function's arguments a to g. The \b keeps a name from matching the start of a longer
        // one.
        QString sql = Catalogo::texto(u("cdsPesquisaCliNome"), Motor::PostgreSQL);
        const QStringList nomes = {u("pCli"), u("pDe"),   u("pAte"),   u("pNome"),
                                   u("pCod"), u("pLoja"), u("pLimite")};
        for (int i = 0; i < nomes.size(); ++i)
            sql.replace(QRegularExpression(u(":") + nomes[i] + u("\\b")), u("$%1").arg(i + 1));
        // Single quotes are doubled because the statement is placed inside a single-quoted string
        // in the function body.
        sql = Dialeto::texto(Motor::PostgreSQL, sql).replace(u("'"), u("''"));
        m_dm->ExecutaSQL(u("CREATE FUNCTION plano_busca(a TEXT, b TEXT, c TEXT, d TEXT, e INT, "
                           "f INT, g INT) RETURNS SETOF TEXT AS $$BEGIN RETURN QUERY EXECUTE "
                           "'EXPLAIN ") +
                         sql + u("' USING a, b, c, d, e, f, g; END$$ LANGUAGE plpgsql"));
        // Enough customers for the planner to weigh a name's start against the whole list.
        m_dm->ExecutaSQL(
            u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO) SELECT "
              "1000 + x, 1, md5(CAST(x AS TEXT)), 'T' FROM generate_series(1, 5000) x"));
        // ANALYZE refreshes the statistics so the planner sees the 5000 new rows.
        m_dm->ExecutaSQL(u("ANALYZE CLIENTE"));
        m_dm->emTransacao([&] {
            QSqlQuery q;
            m_dm->ExecutaSQL(u("SELECT * FROM plano_busca(:a, :b, :c, :d, :e, :f, :g)"), q,
                             {{u("a"), u("EVE%")},
                              {u("b"), u("EVE")},
                              {u("c"), u("EVF")},
                              {u("d"), u("")},
                              {u("e"), 0},
                              {u("f"), 0},
                              {u("g"), 100}});
            QStringList plano;
            while (q.next())
                plano << q.value(0).toString();
            // The plan has to name the prefix index. When it does not, the full plan is shown.
            QVERIFY2(plano.join(u(" ")).contains(u("ix_cliente_nome_prefixo")),
                     qPrintable(plano.join(u(" | "))));
        });
    }

    void identidadeVoltaPeloReturning()
    {
        // Two headers created one after the other get consecutive DOCUMENTO keys. The later key is
        // also the maximum, so the generated keys start above the demo rows.
        const int a = novaNota(*m_dm, 901, kQuando);
        const int b = novaNota(*m_dm, 902, kQuando);
        QVERIFY(a > 0);
        QCOMPARE(b, a + 1);
        // Above every key the demo shop wrote itself.
        QCOMPARE(conta(*m_dm, u("SELECT MAX(DOCUMENTO) FROM CMD_NOTA")), b);
        // Likewise, the item's generated AUTONUM is the highest one in the table.
        const qint64 item = novoItem(*m_dm, a, 901, kQuando);
        QVERIFY(item > 0);
        QCOMPARE(conta(*m_dm, u("SELECT MAX(AUTONUM) FROM CMD_ITEM")), int(item));
    }

    // Values go to the server as the driver's own literals in one statement: whatever a
    // value holds comes back as it went, and nothing in it is read as SQL or as a name.
    void valoresVoltamComoForam_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("apostrofo") << QVariant(u("D'ÁVILA'); DROP TABLE PRODUTO; --"));
        QTest::newRow("barra invertida") << QVariant(u("C:\\caixa\\'x"));
        QTest::newRow("nome e interrogacao") << QVariant(u(":DOCUMENTO ? $1 :: '"));
        QTest::newRow("unicode") << QVariant(u("Açaí — 10%"));
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString));
        QTest::newRow("decimal") << QVariant(u("123456789012.345"));
        // One past 2^53, a value a double cannot hold exactly, so it must travel as an integer or
        // as text.
        QTest::newRow("inteiro grande") << QVariant(qint64(9007199254740993));
    }
    void valoresVoltamComoForam()
    {
        QFETCH(QVariant, valor);
        m_dm->ExecutaSQL(u("CREATE TEMP TABLE T_VALOR (V TEXT)"));
        m_dm->ExecutaSQL(u("INSERT INTO T_VALOR (V) VALUES (:v)"), {{u("v"), valor}});
        QSqlQuery q;
        // :v is bound in two places, and the NULL branch lets the null row match as well. The
        // PRODUCT count above 10 shows the table survived the apostrophe row.
        m_dm->ExecutaSQL(u("SELECT V, (SELECT COUNT(*) FROM PRODUTO) FROM T_VALOR WHERE "
                           "V = :v OR (V IS NULL AND :v IS NULL)"),
                         q, {{u("v"), valor}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).isNull(), valor.isNull());
        if (!valor.isNull())
            QCOMPARE(q.value(0).toString(), valor.toString());
        QVERIFY(q.value(1).toInt() > 10);
        QVERIFY(!q.next());
        // The temporary table is dropped so that the next row can create it again on the same
        // connection.
        m_dm->ExecutaSQL(u("DROP TABLE T_VALOR"));
    }

    void numericoChegaComoTextoDecimal()
    {
        QSqlQuery q;
        // NUMERIC comes back as decimal text at scale 3: 0.1 reads as 0.100, and 0.1 × 3 as 0.300
        // exactly.
        m_dm->ExecutaSQL(u("SELECT CAST(:v AS NUMERIC(18,3)), CAST(:v AS NUMERIC(18,3)) * 3"), q,
                         {{u("v"), u("0.1")}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), u("0.100"));
        QCOMPARE(q.value(1).toString(), u("0.300"));
    }

    // Every statement of the catalogue, every report the windows assemble and every lock
    // taken first is accepted by the server as it prepares it (syntax, names and types).
    void todasAsFormasPreparam()
    {
        QSqlDatabase db = m_dm->banco();
        QStringList falhas;
        // Translates the text to the PostgreSQL dialect, turns named placeholders into positional
        // ones, and only prepares the statement. Nothing is executed. Every failure is collected,
        // so one run lists all of them.
        auto confere = [&](const QString& nome, const QString& sql) {
            QSqlQuery q(db);
            if (!q.prepare(TDMXAL::placeholdersPosicionais(Dialeto::texto(Motor::PostgreSQL, sql),
                                                           nullptr)))
                falhas << nome + u(": ") + q.lastError().databaseText();
        };
        for (const InstrucaoSql& i : Catalogo::todas()) {
            confere(i.nome, Catalogo::texto(i.nome, Motor::PostgreSQL));
            // Statements that take a lock first have that lock statement checked under its own
            // name.
            const QString bloqueio = Dialeto::bloqueioAntes(Motor::PostgreSQL, i.nome);
            if (!bloqueio.isEmpty())
                confere(i.nome + u(" (bloqueio)"), bloqueio);
        }
        // The assembled reports are named by a counter that starts at 0.
        int n = 0;
        for (const auto& e : MontagemDocumentos::todasEscolhas()) {
            confere(u("montagem %1").arg(n), MontagemDocumentos::principal(e));
            const QString s = MontagemDocumentos::sintetico(e);
            if (!s.isEmpty())
                confere(u("montagem sintética %1").arg(n), s);
            ++n;
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u("\n"))));
    }

    // Another connection holds the header FOR UPDATE. With a 300 ms lock wait, the item insert
    // must fail with the waiting message.
    void esperaEsgotadaDaMensagemClaraENadaGrava()
    {
        const int doc = novaNota(*m_dm, 903, kQuando);
        // Another terminal holds the header for a long time.
        TDMXAL outro(u("segurador"));
        QCOMPARE(outro.DataModuleCreate(interpretaConexao(m_conexao)), QString());
        outro.ExecutaSQL(u("BEGIN"));
        outro.ExecutaSQL(u("SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = :d FOR UPDATE"), {{u("d"), doc}});
        m_dm->defineEsperaBloqueio(300);
        try {
            itemEm(*m_dm, doc, 903, 1);
            QFAIL("the item went in past the lock");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().contains(TDMXAL::kMensagemEspera), qPrintable(f.mensagem()));
        }
        outro.ExecutaSQL(u("ROLLBACK"));
        // After the holder rolls back, the header has no items: the refused insert left nothing
        // behind.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"), {{u("d"), doc}}),
                 0);
        // The connection is usable again at once.
        QVERIFY(itemEm(*m_dm, doc, 903, 1) > 0);
    }

    // Writes nobody reads go with the next statement or the COMMIT: when one of them fails,
    // the whole transaction fails, nothing of it is stored, and the connection goes on.
    void escritaAdiadaFalhaComATransacao_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("antes de uma leitura") << u("leitura");
        QTest::newRow("por ultimo, com o COMMIT") << u("commit");
        QTest::newRow("falha apanhada por um passo") << u("apanhada");
    }
    // The deferred qrAtualizaHora receives a text the server refuses. It fails either before the
    // next read or with the COMMIT. In the third form, a step catches its own division error.
    // Every form must end in a Falha with the note count unchanged and the connection still
    // usable.
    void escritaAdiadaFalhaComATransacao()
    {
        QFETCH(QString, como);
        const int antes = conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA"));
        try {
            m_dm->emTransacao([&] {
                const int doc = novaNota(*m_dm, 930, kQuando);
                if (como == u("apanhada")) {
                    try {
                        m_dm->ExecutaSQL(u("SELECT 1 / 0"));
                    } catch (const Falha&) {
                    }
                    // In PostgreSQL, an error aborts the transaction even when the step catches
                    // it. emTransacao must still report a failure although the body returns
                    // normally.
                    return;
                }
                m_dm->executaDepois(u("qrAtualizaHora"),
                                    {{u("pHora"), u("nunca")}, {u("pDoc"), doc}});
                if (como == u("leitura"))
                    conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA"));
            });
            QFAIL("the transaction was reported stored");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().startsWith(u("Erro ao executar comando")), qPrintable(f.mensagem()));
        }
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA")), antes);
        // The header 930 created inside the failed transaction is gone, and a new one is stored
        // normally.
        QVERIFY(novaNota(*m_dm, 931, kQuando) > 0);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA")), antes + 1);
    }

    void impasseSeRepeteSemAparecer()
    {
        const int a = novaNota(*m_dm, 904, kQuando);
        const int b = novaNota(*m_dm, 905, kQuando);
        // Two terminals lock the same two headers in opposite orders: the server breaks the
        // deadlock by failing one, which runs again unseen and succeeds.
        std::barrier encontro(2);
        std::atomic<qint64> repeticoes{0};
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            const int primeiro = t == 0 ? a : b;
            const int segundo = t == 0 ? b : a;
            bool primeiraVez = true;
            dm.emTransacao([&] {
                dm.ExecutaSQL(u("SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = :d FOR UPDATE"),
                              {{u("d"), primeiro}});
                // The flag keeps a repeated run away from the barrier. The other thread will not
                // arrive there again, so waiting would hang.
                if (primeiraVez) {
                    primeiraVez = false;
                    encontro.arrive_and_wait();
                }
                dm.ExecutaSQL(u("SELECT 1 FROM CMD_NOTA WHERE DOCUMENTO = :d FOR UPDATE"),
                              {{u("d"), segundo}});
            });
            // The repetitions of both connections are added together. At least one run had to be
            // repeated.
            repeticoes += dm.repeticoes();
        });
        // Both committed (emTerminais saw no failure); the loser ran again, perhaps more than
        // once when it took its first row back before the winner did.
        QVERIFY(repeticoes.load() >= 1);
        // Fewer than kTentativas means the repetitions did not run out.
        QVERIFY(repeticoes.load() < TDMXAL::kTentativas);
    }

    // Two terminals × 500 items on one card: every item kept, every number once.
    void doisTerminaisNoMesmoCartao_data() { formasDoItem(); }
    void doisTerminaisNoMesmoCartao()
    {
        QFETCH(bool, lidoAntes);
        const int doc = novaNota(*m_dm, 910, kQuando);
        // 2 terminals × 50 rounds × 10 items = 1000. Each round starts at the barrier, so the
        // inserts of both terminals overlap.
        const int rodadas = 50;
        std::barrier encontro(2);
        std::atomic<int> gravados{0};
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            for (int r = 0; r < rodadas; ++r) {
                encontro.arrive_and_wait();
                for (int i = 0; i < 10; ++i)
                    if (itemEm(dm, doc, 910, t, lidoAntes) > 0)
                        ++gravados;
            }
        });
        QCOMPARE(gravados.load(), 1000);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"), {{u("d"), doc}}),
                 1000);
        // 1000 distinct item numbers on card 910 mean that no number was handed out twice.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(DISTINCT NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 910")),
                 1000);
    }

    // The checkout settles the comanda (header first, then its items, in one transaction)
    // while a terminal adds items: no open item in a settled document, none lost.
    void caixaFechaEnquantoTerminalLanca_data() { formasDoItem(); }
    void caixaFechaEnquantoTerminalLanca()
    {
        QFETCH(bool, lidoAntes);
        // Each round, terminal 0 opens a header and shares it through docAtual before the barrier.
        // It then adds items until itemEm returns 0 because the header has been settled.
        const int rodadas = 40;
        std::barrier encontro(2);
        std::atomic<int> docAtual{0};
        std::atomic<int> gravados{0};
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            for (int r = 0; r < rodadas; ++r) {
                if (t == 0)
                    docAtual = novaNota(dm, 1000 + r, kQuando);
                encontro.arrive_and_wait();
                const int doc = docAtual;
                if (t == 0) {
                    while (itemEm(dm, doc, 1000 + r, t, lidoAntes) > 0)
                        ++gravados;
                } else {
                    // Terminal 1 waits 200 + 150 × (r % 7) µs before settling; for r = 3 that is
                    // 650 µs. The varying delay settles the header at different points during the
                    // insert stream.
                    QThread::usleep(200 + 150 * (r % 7));
                    dm.emTransacao([&] {
                        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                                      {{u("d"), doc}});
                        dm.ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                                      {{u("d"), doc}});
                    });
                }
                // The second barrier keeps both terminals in the same round, so terminal 0 never
                // opens the next header while the settlement is still running.
                encontro.arrive_and_wait();
            }
        });
        // No open item may sit in a settled header. The total over cards 1000 to 1039 must equal
        // the items reported as written, so none were lost.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM I JOIN CMD_NOTA N ON N.DOCUMENTO = "
                                "I.DOCUMENTO WHERE N.CHK_BAIXA = 'T' AND I.CHK_BAIXA = 'F'")),
                 0);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA BETWEEN 1000 AND "
                                "1039")),
                 gravados.load());
    }

    // The desk moves 300 items into a card while order entry confirms 300 there.
    void mesaMoveEnquantoAtendimentoConfirma_data() { formasDoItem(); }
    void mesaMoveEnquantoAtendimentoConfirma()
    {
        QFETCH(bool, lidoAntes);
        // Three hundred items are placed in the origin card in one transaction. Their AUTONUM
        // values are kept so the moves can address them one by one.
        const int origem = novaNota(*m_dm, 920, kQuando);
        const int destino = novaNota(*m_dm, 921, kQuando);
        QList<qint64> autonums;
        m_dm->emTransacao([&] {
            for (int i = 0; i < 300; ++i)
                autonums << novoItem(*m_dm, origem, 920, kQuando);
        });
        std::barrier encontro(2);
        std::atomic<int> movidos{0};
        // Over 30 rounds of 10, terminal 0 moves items r × 10 + i from the origin while terminal 1
        // adds 300 items to the destination.
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            for (int r = 0; r < 30; ++r) {
                encontro.arrive_and_wait();
                for (int i = 0; i < 10; ++i) {
                    if (t == 1) {
                        itemEm(dm, destino, 921, t, lidoAntes);
                        continue;
                    }
                    const qint64 autonum = autonums[r * 10 + i];
                    dm.emTransacao([&] {
                        QSqlQuery q = dm.executa(u("qrTransfereItem"),
                                                 {{u("pDestino"), destino},
                                                  {u("pOrigem"), 920},
                                                  {u("pNumDestino"), 921},
                                                  {u("PLOJA"), 1},
                                                  {u("pAutonum"), autonum},
                                                  {u("pDocOrigem"), origem},
                                                  {u("pComCancelados"), 0}});
                        // The rows affected are added up. The total must come to 300, so every
                        // move went through exactly once.
                        movidos += q.numRowsAffected();
                    });
                }
            }
        });
        QCOMPARE(movidos.load(), 300);
        // The destination must end with 300 moved items plus 300 new ones, all with distinct
        // numbers, and the origin must be empty.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"),
                       {{u("d"), destino}}),
                 600);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(DISTINCT NUM_ITEM) FROM CMD_ITEM WHERE DOCUMENTO = :d"),
                       {{u("d"), destino}}),
                 600);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"), {{u("d"), origem}}),
                 0);
    }

    // Two terminals start documents on one block: each number once, each header holding
    // only the items of the terminal that drew it.
    void numerosDeBloco_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("primeiro");
        QTest::newRow("orçamentos") << u("D") << 300001;
        QTest::newRow("kits") << u("K") << 4000001;
    }
    void numerosDeBloco()
    {
        QFETCH(QString, tipo);
        QFETCH(int, primeiro);
        std::barrier encontro(2);
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            for (int r = 0; r < 60; ++r) {
                encontro.arrive_and_wait();
                dm.emTransacao([&] {
                    // The header's number is drawn within primeiro to primeiro + 99998. No row
                    // back means the block is full, which aborts the terminal.
                    QSqlQuery q = dm.executa(u("qrInsereNotaBloco"),
                                             {{u("pPrimeiro"), primeiro},
                                              {u("pUltimo"), primeiro + 99998},
                                              {u("COD_LOJA"), 1},
                                              {u("FLG_TIPO_DOC"), tipo},
                                              {u("DATA"), kQuando.date()},
                                              {u("HORA"), kQuando.time()},
                                              {u("COD_CLI"), QVariant()},
                                              {u("CNPJ_CPF"), QVariant()},
                                              {u("CONTATO"), u("T%1").arg(t)},
                                              {u("TELEFONE"), QVariant()},
                                              {u("DATA_ENTREGA"), QVariant()},
                                              {u("COD_CONDICAO_PRECO"), QVariant()}});
                    if (!q.next())
                        throw Falha(u("bloco cheio"));
                    // Column 0 holds the new DOCUMENTO and column 1 the number drawn, and both are
                    // used for the three items.
                    const int doc = q.value(0).toInt();
                    const int numero = q.value(1).toInt();
                    q.finish();
                    for (int i = 0; i < 3; ++i)
                        if (novoItem(dm, doc, numero, kQuando, DadosItem(24, 1, 10, 0, {}, t)) == 0)
                            throw Falha(u("item recusado"));
                });
            }
        });
        const Parametros bloco{{u("a"), primeiro}, {u("b"), primeiro + 99998}};
        // 2 terminals × 60 rounds = 120 headers, each with a distinct number.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA BETWEEN :a AND :b"),
                       bloco),
                 120);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(DISTINCT NUM_COMANDA) FROM CMD_NOTA WHERE NUM_COMANDA "
                                "BETWEEN :a AND :b"),
                       bloco),
                 120);
        // Each header: three items, all of the terminal named in its contact.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_NOTA N WHERE N.NUM_COMANDA BETWEEN :a AND "
                                ":b AND (SELECT COUNT(*) FROM CMD_ITEM I WHERE I.DOCUMENTO = "
                                "N.DOCUMENTO AND 'T' || I.TERMINAL = N.CONTATO) = 3 AND (SELECT "
                                "COUNT(*) FROM CMD_ITEM I WHERE I.DOCUMENTO = N.DOCUMENTO) = 3"),
                       bloco),
                 120);
    }

    // Another terminal removes the empty header while an item goes in: never an orphan item.
    void cabecalhoVazioRemovidoDuranteInsercao_data() { formasDoItem(); }
    void cabecalhoVazioRemovidoDuranteInsercao()
    {
        QFETCH(bool, lidoAntes);
        std::barrier encontro(2);
        std::atomic<int> docAtual{0};
        std::atomic<int> gravados{0};
        emTerminais(m_conexao, 2, [&](int t, TDMXAL& dm) {
            // Each round, terminal 0 opens a header and tries one item while terminal 1 removes
            // the header if it is still empty. Either the item goes in and the header stays, or
            // the header goes and itemEm returns 0.
            for (int r = 0; r < 150; ++r) {
                if (t == 0)
                    docAtual = novaNota(dm, 2000 + r, kQuando);
                encontro.arrive_and_wait();
                const int doc = docAtual;
                if (t == 0) {
                    if (itemEm(dm, doc, 2000 + r, t, lidoAntes) > 0)
                        ++gravados;
                } else {
                    dm.emTransacao([&] {
                        dm.executa(u("qrRemoveNotaVazia"), {{u("DOCUMENTO"), doc}}).finish();
                    });
                }
                encontro.arrive_and_wait();
            }
        });
        // No item may point to a missing header. The total over cards 2000 to 2149 must equal the
        // items reported as written.
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM I WHERE NOT EXISTS (SELECT 1 FROM "
                                "CMD_NOTA N WHERE N.DOCUMENTO = I.DOCUMENTO)")),
                 0);
        QCOMPARE(conta(*m_dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA BETWEEN 2000 AND 2149")),
                 gravados.load());
    }
};

QTEST_GUILESS_MAIN(TstPostgres)
#include "tst_postgres.moc"
