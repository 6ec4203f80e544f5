/*
 * Exercises the TDMXAL data module against throwaway SQLite databases in a PastaTeste folder. It
 * covers creating the demo shop, running the AtualizaBanco upgrade again and its migrations, the
 * messages for connection and statement failures, and the catalogue statements run through
 * executa, escalar and LeitorLinhas. The helpers in the anonymous namespace build headers and
 * items with novaNota and novoItem and read single values back, so each test sets up exactly the
 * rows it asserts on. Every slot that needs a database opens its own through abreBancoTeste, so
 * slots share no rows.
 */
#include "data/AtualizaBanco.h"
#include "data/Catalogo.h"
#include "data/LeitorLinhas.h"
#include "data/LojaDemo.h"
#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QtTest>

namespace
{
// Runs the statement and returns the first column of the first row, or an invalid QVariant when no
// row comes back.
QVariant valor(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    return q.next() ? q.value(0) : QVariant();
}

int conta(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    // An empty result reads as 0, because toInt of an invalid QVariant is 0.
    return valor(dm, sql, p).toInt();
}

QStringList colunas(TDMXAL& dm, const char* tabela)
{
    QStringList nomes;
    QSqlQuery q;
    dm.ExecutaSQL(u("SELECT name FROM pragma_table_info(:t)"), q, {{u("t"), u(tabela)}});
    while (q.next())
        nomes << q.value(0).toString().toUpper();
    return nomes;
}

// A header with items; each item cancelled as listed (an invalid value: not cancelled).
int criaComanda(TDMXAL& dm, int numero, const QDateTime& quando, const QList<QVariant>& cancelados,
                const QVariant& deliveryWeb = QVariant(), const QString& tipo = u("C"))
{
    // novaNota returns the new header's DOCUMENTO, and every item below is attached to it with the
    // same card number and time.
    const int doc = novaNota(dm, numero, quando, tipo);
    // DELIVERYWEB is written only when the caller passes a value, so ordinary headers keep the
    // table's default.
    if (deliveryWeb.isValid())
        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET DELIVERYWEB = :d WHERE DOCUMENTO = :doc"),
                      {{u("d"), deliveryWeb}, {u("doc"), doc}});
    for (const QVariant& cancelado : cancelados) {
        const qint64 autonum = novoItem(dm, doc, numero, quando);
        // A zero AUTONUM means novoItem stored nothing, and every later count would then be wrong,
        // so the test run stops with qFatal.
        if (autonum == 0)
            qFatal("item not inserted");
        // The cancel flag is written after the insert. An item passed as an invalid QVariant keeps
        // the column's default, while "T" or "F" are stored as given.
        if (cancelado.isValid())
            dm.ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = :c WHERE AUTONUM = :a"),
                          {{u("c"), cancelado}, {u("a"), autonum}});
    }
    return doc;
}

// Parameters for cdsComandasAbertas covering whole days: pIni is midnight of the first day, pFim
// is 23:59:59 of the last, store 1, type C in both type slots, totals on. pDelivery is the
// caller's flag.
Parametros periodo(const QDate& de, const QDate& ate, int delivery)
{
    return {{u("PLOJA"), 1},
            {u("pDelivery"), delivery},
            {u("pIni"), QDateTime(de, QTime(0, 0))},
            {u("pFim"), QDateTime(ate, QTime(23, 59, 59))},
            {u("pTipo"), u("C")},
            {u("pTipo2"), u("C")},
            {u("pComTotal"), 1}};
}
} // namespace

// Qt Test runs each private slot as a test case, and a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class TstTDMXAL : public QObject
{
    Q_OBJECT
private slots:
    void lojaDemoNasceCompletaEAtualizacaoRepete()
    {
        PastaTeste pasta;
        QString erro;
        // The third argument receives the error text, and an empty string means the open and the
        // upgrade both succeeded.
        auto dm = abreBancoTeste(pasta, true, &erro);
        QCOMPARE(erro, QString());
        QVERIFY(dm->criouLojaDemo());
        QVERIFY(conta(*dm, u("SELECT COUNT(*) FROM PRODUTO")) >= 40);
        QCOMPARE(valor(*dm, u("SELECT UF FROM LOJA WHERE COD_LOJA = 1")).toString(), u("PB"));
        // Columns the upgrade adds to the back-office tables.
        for (const char* c : {"DELIVERYWEB", "DATA_ENTREGA", "NUM_OCUPANTE", "COD_VINCULO",
                              "COD_CONDICAO_PRECO", "DATA_CONCLUIDO_DELIVERY"})
            QVERIFY2(colunas(*dm, "CMD_NOTA").contains(u(c)), c);
        QVERIFY(colunas(*dm, "CMD_TERMINAIS").contains(u("TOKEN")));
        QVERIFY(colunas(*dm, "CLIENTE").contains(u("COMPLEMENTO")));
        // The upgrade runs again on every start without error and keeps the data.
        AtualizaBanco(*dm);
        AtualizaBanco(*dm);
        QVERIFY(conta(*dm, u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM")) > 0);
        // The demo blocks cards 99 and 140.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM VIEW_DRENTAGATE WHERE STATUSCOMANDA = 'B'")),
                 2);
        // NCOMANDA is compared as text, so the first blocked card reads zero-padded to three
        // digits, and ordering by the text puts 099 before 140.
        QCOMPARE(valor(*dm, u("SELECT NCOMANDA FROM VIEW_DRENTAGATE WHERE STATUSCOMANDA = 'B' "
                              "ORDER BY NCOMANDA"))
                     .toString(),
                 u("099"));
        // A second start on the same file does not make the demo again.
        dm.reset();
        auto outro = abreBancoTeste(pasta, true, &erro);
        QCOMPARE(erro, QString());
        QVERIFY(!outro->criouLojaDemo());
    }

    // A file from before the routing key, holding repeated routes, still opens: one route of
    // each repetition stays, the rest are logged and removed, and the key then refuses more.
    void rotasRepetidasGanhamChaveUnica()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Removing the unique index puts the file in the shape of one from before the key, so the
        // inserts below can store duplicates.
        dm->ExecutaSQL(u("DROP INDEX UK2_CMD_LISTA_IMPRESSAO_ITEM"));
        const QString rotas = u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM");
        const int antes = conta(*dm, rotas);
        QSqlQuery q;
        // MIN(ID) picks an existing route whose list and printer every copy reuses.
        dm->ExecutaSQL(u("SELECT MIN(ID) FROM CMD_LISTA_IMPRESSAO_ITEM"), q);
        QVERIFY(q.next());
        const QVariant primeira = q.value(0);
        // finish releases the read statement before the writes that follow on the same connection.
        q.finish();
        // Each copy keeps the list and printer of the chosen route, takes the department and
        // sub-department given, and is stored inactive.
        const QString copia =
            u("INSERT INTO CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, COD_SUBDEPART, "
              "COD_IMP, CHK_ATIVO) SELECT COD_LISTA, :depart, :sub, COD_IMP, 'F' "
              "FROM CMD_LISTA_IMPRESSAO_ITEM WHERE ID = :id");
        const auto insere = [&](int depart, const QVariant& sub) {
            dm->ExecutaSQL(copia, {{u("depart"), depart}, {u("sub"), sub}, {u("id"), primeira}});
        };
        // Twice the same route, and twice a route without a sub-department.
        insere(9998, 5);
        insere(9998, 5);
        // Two rows with a NULL sub-department are expected to count as repeats, both for the
        // cleanup and for the key tested below.
        insere(9999, QVariant());
        insere(9999, QVariant());
        // One warning is expected for each removed row. Each pair leaves one surplus, so two
        // matching messages must appear or the test fails.
        const QRegularExpression aviso(u("^Atualização do banco: rota de impressão repetida "
                                         "removida \\(ID \\d+, lista .*\\)$"));
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, aviso);
        AtualizaBanco(*dm);
        // Four copies went in and two were removed, which leaves two rows more than before.
        QCOMPARE(conta(*dm, rotas), antes + 2);
        // The oldest row of each route is the one kept.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM WHERE COD_DEPART "
                              ">= 9998 AND ID IN (SELECT MIN(ID) FROM CMD_LISTA_IMPRESSAO_ITEM "
                              "GROUP BY COD_DEPART)")),
                 2);
        // With the key restored, a third NULL-sub route must throw Falha. Reaching QFAIL means the
        // duplicate was stored.
        try {
            insere(9999, QVariant());
            QFAIL("a repeated route was stored");
        } catch (const Falha&) {
        }
        // Another upgrade finds nothing to remove and leaves the count unchanged.
        AtualizaBanco(*dm);
        QCOMPARE(conta(*dm, rotas), antes + 2);
    }

    // A server column refuses a longer value: every text the demo shop writes (with its
    // comandas, quotes and kits) fits the width its column declares.
    void lojaDemoCabeNasLargurasDasColunas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Adding the demo's documents inside emTransacao writes them in one transaction before any
        // width is measured.
        dm->emTransacao([&] { LojaDemo::comandas(*dm); });
        QSqlQuery tabelas;
        dm->ExecutaSQL(u("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                         "'sqlite_%'"),
                       tabelas);
        QStringList nomes;
        while (tabelas.next())
            nomes << tabelas.value(0).toString();
        // Only columns whose declared type contains CHAR(n) are checked, which also matches
        // VARCHAR(n), and the captured n is the width. SQLite itself stores longer text without
        // complaint, so the length has to be measured.
        static const QRegularExpression largura(u("CHAR\\((\\d+)\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QStringList excessos;
        for (const QString& tabela : nomes) {
            QSqlQuery q;
            dm->ExecutaSQL(u("SELECT name, type FROM pragma_table_info(:t)"), q, {{u("t"), tabela}});
            QList<QPair<QString, int>> colunas;
            while (q.next()) {
                const auto m = largura.match(q.value(1).toString());
                if (m.hasMatch())
                    colunas.append({q.value(0).toString(), m.captured(1).toInt()});
            }
            for (const auto& [coluna, n] : colunas) {
                // COALESCE turns an empty table's NULL maximum into 0. Column and table names are
                // concatenated into the SQL because identifiers cannot be bound.
                const int maior = conta(*dm, u("SELECT COALESCE(MAX(LENGTH(") + coluna +
                                                 u(")), 0) FROM ") + tabela);
                if (maior > n)
                    excessos << u("%1.%2: %3 > %4").arg(tabela, coluna).arg(maior).arg(n);
            }
        }
        // Overflows are collected first, so one failing run lists every offending column as
        // table.column: longest > width.
        QVERIFY2(excessos.isEmpty(), qPrintable(excessos.join(u("; "))));
    }

    // An old FLG_TIPO_KIT column is folded into FLG_TIPO_DOC and then dropped. A K header marked P
    // stays K, a K header marked X becomes T, and a C header keeps C although it also carries X.
    void bancoAntigoMigraTipoDeKitUmaVez()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Adding the column by hand gives the file the shape of an older database.
        dm->ExecutaSQL(u("ALTER TABLE CMD_NOTA ADD COLUMN FLG_TIPO_KIT CHAR(1)"));
        const QDateTime agora(QDate(2026, 12, 11), QTime(10, 0));
        const int permanente = criaComanda(*dm, 2000001, agora, {QVariant()}, QVariant(), u("K"));
        const int temporario = criaComanda(*dm, 2000002, agora, {QVariant()}, QVariant(), u("K"));
        const int comanda = criaComanda(*dm, 5, agora, {QVariant()});
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET FLG_TIPO_KIT = 'P' WHERE DOCUMENTO = :d"),
                       {{u("d"), permanente}});
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET FLG_TIPO_KIT = 'X' WHERE DOCUMENTO IN (:a, :b)"),
                       {{u("a"), temporario}, {u("b"), comanda}});
        AtualizaBanco(*dm);
        QVERIFY(!colunas(*dm, "CMD_NOTA").contains(u("FLG_TIPO_KIT")));
        const QString tipo = u("SELECT FLG_TIPO_DOC FROM CMD_NOTA WHERE DOCUMENTO = :d");
        QCOMPARE(valor(*dm, tipo, {{u("d"), permanente}}).toString(), u("K"));
        QCOMPARE(valor(*dm, tipo, {{u("d"), temporario}}).toString(), u("T"));
        QCOMPARE(valor(*dm, tipo, {{u("d"), comanda}}).toString(), u("C"));
        // A second upgrade, with the column already gone, must leave the migrated kit as K.
        AtualizaBanco(*dm);
        QCOMPARE(valor(*dm, tipo, {{u("d"), permanente}}).toString(), u("K"));
    }

    void bancoSemTabelasDoErpFalhaComAMensagemDescrita()
    {
        PastaTeste pasta;
        QString erro;
        // With false as the second argument, the open fails inside the upgrade. The message starts
        // with the upgrade prefix, then the statement prefix and its carriage return, and names
        // CMD_NOTA.
        auto dm = abreBancoTeste(pasta, false, &erro);
        QVERIFY2(erro.startsWith(u("Erro ao atualizar banco de dados Erro ao executar comando\r")),
                 qPrintable(erro));
        QVERIFY(erro.contains(u("CMD_NOTA")));
    }

    void arquivoCorrompidoNaoDerruba()
    {
        PastaTeste pasta;
        // 4096 bytes of 'x' are not a SQLite file.
        pasta.escreve(u("shop.db"), QByteArray(4096, 'x'));
        TDMXAL dm(u("corrompido"));
        DescricaoConexao c;
        c.texto = pasta.caminho(u("shop.db"));
        // DataModuleCreate returns the upgrade error as text rather than throwing.
        const QString erro = dm.DataModuleCreate(c);
        QVERIFY2(erro.startsWith(u("Erro ao atualizar banco de dados Erro ao executar comando\r")),
                 qPrintable(erro));
        QFile f(pasta.caminho(u("shop.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must come back byte for byte, so nothing was written over it.
        QCOMPARE(f.readAll(), QByteArray(4096, 'x'));
    }

    void pastaInacessivelDaMensagemDeConexao()
    {
        PastaTeste pasta;
        pasta.escreve(u("arquivo"), "x");
        TDMXAL dm(u("inacessivel"));
        DescricaoConexao c;
        // A regular file used as a folder makes the path impossible to open.
        c.texto = pasta.caminho(u("arquivo/shop.db"));
        const QString erro = dm.DataModuleCreate(c);
        // This is the connection message, not the upgrade one, and conectado stays false.
        QVERIFY2(erro.startsWith(u("Problemas ao estabelecer conexão com o bando de dados ")),
                 qPrintable(erro));
        QVERIFY(!dm.conectado());
    }

    // Only the unconfigured shop.db becomes the demo shop; a configured file that is missing
    // fails to connect and nothing is created in its place.
    void arquivoConfiguradoAusenteNaoViraLojaDemo_data()
    {
        QTest::addColumn<QString>("ambiente"); // BRISVEL_DB
        QTest::addColumn<QByteArray>("ini");   // Conexao.ini
        QTest::addColumn<QString>("arquivo");  // the file named, in the program folder
        QTest::addColumn<bool>("conecta");
        // Only the row with nothing configured connects, and it then creates shop.db as the demo.
        // Every other row names a file that is absent and must stay absent.
        QTest::newRow("nada configurado") << QString() << QByteArray() << u("shop.db") << true;
        QTest::newRow("BRISVEL_DB com erro de digitação")
            << u("loja_matriz.db") << QByteArray() << u("loja_matriz.db") << false;
        QTest::newRow("Conexao.ini com erro de digitação")
            << QString() << QByteArray("[Banco]\nConexao=sqlite:lojja.db\n") << u("lojja.db")
            << false;
        QTest::newRow("compartilhamento desmontado")
            << u("rede/loja/shop.db") << QByteArray() << u("rede/loja/shop.db") << false;
        // Naming shop.db explicitly still counts as configured, so even the default name is not
        // created when it is missing.
        QTest::newRow("shop.db configurado")
            << QString() << QByteArray("[Banco]\nConexao=shop.db\n") << u("shop.db") << false;
    }
    void arquivoConfiguradoAusenteNaoViraLojaDemo()
    {
        QFETCH(QString, ambiente);
        QFETCH(QByteArray, ini);
        QFETCH(QString, arquivo);
        QFETCH(bool, conecta);
        PastaTeste pasta;
        // The current BRISVEL_DB is saved so each row's value can be set and the old value put
        // back afterwards.
        const QByteArray anterior = qgetenv("BRISVEL_DB");
        // The empty value of the first row stands for no variable configured.
        qputenv("BRISVEL_DB", ambiente.toUtf8());
        if (!ini.isEmpty())
            pasta.escreve(u("Conexao.ini"), ini);
        QString erro;
        {
            // The inner scope destroys the data module, closing its connection, before the
            // environment is restored and the file is checked.
            TDMXAL dm(u("configurado"));
            // Called with no description, DataModuleCreate takes its configuration from BRISVEL_DB
            // and Conexao.ini.
            erro = dm.DataModuleCreate();
            QCOMPARE(dm.conectado(), conecta);
            QCOMPARE(dm.criouLojaDemo(), conecta);
        }
        qputenv("BRISVEL_DB", anterior);
        if (conecta) {
            QCOMPARE(erro, QString());
        } else {
            QVERIFY2(erro.startsWith(u("Problemas ao estabelecer conexão com o bando de dados ")),
                     qPrintable(erro));
            // The message must carry the full path resolved inside the folder, so it shows which
            // file was looked for.
            QVERIFY2(erro.contains(pasta.caminho(arquivo)), qPrintable(erro));
        }
        // A file exists afterwards exactly when the open connected, which proves that a failed
        // open creates nothing.
        QCOMPARE(QFileInfo::exists(pasta.caminho(arquivo)), conecta);
    }

    void executaSqlFalhaComTextoDescrito()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        try {
            // ExecutaSQL throws Falha for a bad statement. The message starts with the statement
            // prefix and a carriage return and names the table.
            dm->ExecutaSQL(u("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
            QFAIL("expected failure");
        } catch (const Falha& f) {
            QVERIFY(f.mensagem().startsWith(u("Erro ao executar comando\r")));
            QVERIFY(f.mensagem().contains(u("TABELA_QUE_NAO_EXISTE")));
        }
    }

    void comandaCancelada()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime agora(QDate(2026, 12, 11), QTime(20, 0));
        // A header counts as cancelled only when none of its items is live. An unset or "F" flag
        // is live, "T" is cancelled, and a header with no items counts as cancelled.
        const int nenhum = criaComanda(*dm, 1, agora, {QVariant(), u("F")});
        const int um = criaComanda(*dm, 2, agora, {u("T"), QVariant()});
        const int todos = criaComanda(*dm, 3, agora, {u("T"), u("T")});
        const int vazio = criaComanda(*dm, 4, agora, {});
        QVERIFY(!dm->ComandaCancelada(nenhum));
        QVERIFY(!dm->ComandaCancelada(um));
        QVERIFY(dm->ComandaCancelada(todos));
        QVERIFY(dm->ComandaCancelada(vazio));
    }

    void numeroDoItemSegueOCartaoEntreDocumentos()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime ontem(QDate(2026, 12, 10), QTime(21, 0));
        const int antigo = criaComanda(*dm, 12, ontem, {QVariant(), QVariant(), QVariant()});
        // Settling both the header and its items with CHK_BAIXA = 'T' frees card 12, so the next
        // criaComanda makes a new header.
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                       {{u("d"), antigo}});
        dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                       {{u("d"), antigo}});
        // The settled card opens a new header today; its first item continues the numbering.
        const int novo = criaComanda(*dm, 12, ontem.addDays(1), {QVariant()});
        QVERIFY(novo != antigo);
        // The old document used items 1 to 3, so the new document's single item is numbered 4.
        QCOMPARE(
            valor(*dm, u("SELECT NUM_ITEM FROM CMD_ITEM WHERE DOCUMENTO = :d"), {{u("d"), novo}})
                .toInt(),
            4);
        // qrMax for card 12 in store 1 reads 4, the highest item across both documents.
        QCOMPARE(dm->escalar(u("qrMax"), {{u("piCart"), 12}, {u("piLoja"), 1}}).toInt(), 4);
    }

    void cabecalhoAbertoNaoDuplica()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime agora(QDate(2026, 12, 11), QTime(20, 0));
        const int primeiro = criaComanda(*dm, 30, agora, {});
        // A second terminal that read "no header" a moment ago gets no second header.
        const QVariant segundo =
            dm->escalar(u("qrInsereCmdNota"), {{u("NUM_COMANDA"), 30},
                                               {u("COD_LOJA"), 1},
                                               {u("FLG_TIPO_DOC"), u("C")},
                                               {u("DATA"), agora.date()},
                                               {u("HORA"), agora.time()},
                                               {u("COD_CLI"), QVariant()},
                                               {u("CNPJ_CPF"), QVariant()},
                                               {u("CONTATO"), QVariant()},
                                               {u("TELEFONE"), QVariant()},
                                               {u("DATA_ENTREGA"), QVariant()},
                                               {u("COD_CONDICAO_PRECO"), QVariant()}});
        QVERIFY(!segundo.isValid());
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 30")), 1);
        QVERIFY(primeiro > 0);
    }

    void numeroDeBloco()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime agora(QDate(2026, 12, 11), QTime(9, 0));
        // Block b spans (b-1)*100000+1 to b*100000. For example, base 3 gives pPrimeiro 200001 and
        // pUltimo 300000.
        auto novoDoBloco = [&](int base) {
            QSqlQuery q =
                dm->executa(u("qrInsereNotaBloco"), {{u("pPrimeiro"), base * 100000 - 99999},
                                                     {u("pUltimo"), base * 100000},
                                                     {u("COD_LOJA"), 1},
                                                     {u("FLG_TIPO_DOC"), u("D")},
                                                     {u("DATA"), agora.date()},
                                                     {u("HORA"), agora.time()},
                                                     {u("COD_CLI"), QVariant()},
                                                     {u("CNPJ_CPF"), QVariant()},
                                                     {u("CONTATO"), u("MARIA")},
                                                     {u("TELEFONE"), QVariant()},
                                                     {u("DATA_ENTREGA"), QVariant()},
                                                     {u("COD_CONDICAO_PRECO"), QVariant()}});
            // Column 1 of the returned row holds the number given, and -1 marks that no row came
            // back.
            const int numero = q.next() ? q.value(1).toInt() : -1;
            q.finish();
            return numero;
        };
        // The first call in a block gets its lower bound, and the next call takes the following
        // number.
        QCOMPARE(novoDoBloco(3), 200001);
        QCOMPARE(novoDoBloco(3), 200002);
        // Base 4 starts its own range at 300001, whatever block 3 holds.
        QCOMPARE(novoDoBloco(4), 300001);
        // With both bounds at 3, the highest number read is 200002, untouched by the 300001 in
        // block 4.
        QCOMPARE(dm->escalar(u("qrMaxNumComandaDav"), {{u("pDav"), 3}, {u("pDavF"), 3}}).toInt(),
                 200002);
        // A full block gives no number instead of one from the next block.
        criaComanda(*dm, 500000, agora, {}, QVariant(), u("D"));
        QCOMPARE(novoDoBloco(5), -1);
    }

    void listaDeAbertasLimitaEFiltraDelivery()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDate hoje(2026, 12, 11);
        dm->emTransacao([&] {
            // The 1205 cards go in inside one transaction. They number more than the list returns,
            // so the limit shows.
            for (int n = 1; n <= 1205; ++n)
                criaComanda(*dm, n, QDateTime(hoje, QTime(19, 0)), {QVariant()});
        });
        // Card 5000 gets DELIVERYWEB 77, which makes it a web order.
        criaComanda(*dm, 5000, QDateTime(hoje, QTime(19, 30)), {QVariant()}, 77);
        // Card 5001 has only a cancelled item.
        criaComanda(*dm, 5001, QDateTime(hoje, QTime(19, 30)), {u("T")});
        // Card 5002 is dated nine days before the period.
        criaComanda(*dm, 5002, QDateTime(hoje.addDays(-9), QTime(19, 30)), {QVariant()});

        QSqlQuery q = dm->executa(u("cdsComandasAbertas"), periodo(hoje, hoje, 0));
        QList<int> numeros;
        while (q.next())
            numeros << q.record().value(u("NUM_COMANDA")).toInt();
        // 1206 open cards qualify (1 to 1205 and 5000), and only 1200 come back. With 5000 first
        // and 7 last, the rest run down from 1205 to 7 by number.
        QCOMPARE(numeros.size(), 1200);
        QCOMPARE(numeros.first(), 5000);  // the web order, shown when pDelivery is 0
        QVERIFY(!numeros.contains(5001)); // no live item
        QVERIFY(!numeros.contains(5002)); // outside the period
        QCOMPARE(numeros.last(), 7);

        // With pDelivery at 1 the web order is left out, so the list starts at 1205.
        q = dm->executa(u("cdsComandasAbertas"), periodo(hoje, hoje, 1));
        QVERIFY(q.next());
        QCOMPARE(q.record().value(u("NUM_COMANDA")).toInt(), 1205);
        QCOMPARE(q.record().value(u("status")).toString(), u("Aberta"));
        // With pComTotal at 1 the row carries TOTAL, here the single live item's 23.8.
        QCOMPARE(q.record().value(u("TOTAL")).toDouble(), 23.8);
        q.finish();

        // Open quotes with higher numbers never push the comandas out of the comanda list.
        dm->emTransacao([&] {
            // 1300 quotes, more than the row limit, are all numbered above every comanda. Card
            // 5000 must still come first in the C list.
            for (int n = 0; n < 1300; ++n)
                criaComanda(*dm, 100001 + n, QDateTime(hoje, QTime(18, 0)), {QVariant()},
                            QVariant(), u("D"));
        });
        q = dm->executa(u("cdsComandasAbertas"), periodo(hoje, hoje, 0));
        QVERIFY(q.next());
        QCOMPARE(q.record().value(u("NUM_COMANDA")).toInt(), 5000);
    }

    // The open list reads its cells straight from the engine: each row must come out as the
    // driver's values read it, NULLs, texts with accents and quotes, closing status and the
    // kit's total included.
    void leitorLeComoODriver()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime quando(QDate(2026, 12, 11), QTime(19, 5, 7));
        // Card 7 has one live item and one cancelled one.
        criaComanda(*dm, 7, quando, {QVariant(), u("T")});
        // Card 8 is written one minute later and gets a customer, an accented contact with an
        // apostrophe, a NULL phone, COO 3 and a delivery date.
        const int comCliente = criaComanda(*dm, 8, quando.addSecs(60), {QVariant()});
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_CLI = 42, CNPJ_CPF = '12345678901', "
                         "CONTATO = :c, TELEFONE = NULL, COO = 3, DATA_ENTREGA = :e "
                         "WHERE DOCUMENTO = :d"),
                       {{u("c"), u("João d'Ávila ação")},
                        {u("e"), QDateTime(QDate(2026, 12, 24), QTime(0, 0))},
                        {u("d"), comCliente}});
        // Card 9 is type T with two live items, and it is listed only when both type parameters
        // are T.
        criaComanda(*dm, 9, quando, {QVariant(), QVariant()}, QVariant(), u("T"));
        // For each type the statement runs twice, once through QSqlQuery and once through
        // LeitorLinhas, and the two are compared cell by cell.
        for (const QString& tipo : {u("C"), u("T")}) {
            Parametros p = periodo(quando.date(), quando.date(), 0);
            p[u("pTipo")] = tipo;
            p[u("pTipo2")] = tipo;
            QSqlQuery q = dm->executa(u("cdsComandasAbertas"), p);
            LeitorLinhas l(*dm, u("cdsComandasAbertas"), p);
            const QSqlRecord r = q.record();
            // coluna matches names ignoring case, so total finds TOTAL, and it returns -1 for an
            // unknown name.
            QCOMPARE(l.coluna(u("total")), r.indexOf(u("TOTAL")));
            QCOMPARE(l.coluna(u("NAO_EXISTE")), -1);
            int linhas = 0;
            while (q.next()) {
                QVERIFY(l.proxima());
                ++linhas;
                // Every accessor of the reader must equal the QVariant conversion of the same
                // cell, with dates and times read through TDMXAL's lerDia and lerHora.
                for (int c = 0; c < r.count(); ++c) {
                    const QVariant v = q.value(c);
                    QCOMPARE(l.nulo(c), v.isNull());
                    QCOMPARE(l.texto(c), v.toString());
                    QCOMPARE(l.inteiro(c), v.toLongLong());
                    QCOMPARE(l.real(c), v.toDouble());
                    QCOMPARE(l.dia(c), TDMXAL::lerDia(v));
                    QCOMPARE(l.hora(c), TDMXAL::lerHora(v));
                }
            }
            // Once the driver runs out of rows, the reader must also report no further row.
            QVERIFY(!l.proxima());
            // Type C lists cards 7 and 8, and type T lists only card 9.
            QCOMPARE(linhas, tipo == u("C") ? 2 : 1);
        }
        // The values as the screen reads them.
        Parametros p = periodo(quando.date(), quando.date(), 0);
        LeitorLinhas l(*dm, u("cdsComandasAbertas"), p);
        // Rows come by descending number, so card 8 leads.
        QVERIFY(l.proxima());
        QCOMPARE(l.inteiro(l.coluna(u("NUM_COMANDA"))), 8);
        QCOMPARE(l.texto(l.coluna(u("CONTATO"))), u("João d'Ávila ação"));
        QCOMPARE(l.texto(l.coluna(u("status"))), u("Em Fechamento"));
        QVERIFY(l.nulo(l.coluna(u("TELEFONE"))));
        QCOMPARE(l.dia(l.coluna(u("DATA_ENTREGA"))), QDate(2026, 12, 24));
        // HORA is card 8's own time, one minute after card 7's 19:05:07.
        QCOMPARE(l.hora(l.coluna(u("HORA"))), QTime(19, 6, 7));
        QCOMPARE(l.real(l.coluna(u("TOTAL"))), 23.8);
        // A value the statement needs and nobody gave is refused, as by the driver's road.
        p.remove(u("pComTotal"));
        // The reader fails as it is built, before any row is read, with a message naming the
        // missing parameter.
        try {
            LeitorLinhas semValor(*dm, u("cdsComandasAbertas"), p);
            QFAIL("no failure");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().contains(u("pComTotal")), qPrintable(f.mensagem()));
        }
    }

    void totaisIgnoramCanceladosEFechamento()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime agora(QDate(2026, 12, 11), QTime(20, 0));
        // Of the three items, unset and "F" are live and "T" is cancelled, so qrTotalizaCmd sums
        // two items of 23.8 into 47.6.
        const int doc = criaComanda(*dm, 8, agora, {QVariant(), u("T"), u("F")});
        QCOMPARE(dm->escalar(u("qrTotalizaCmd"),
                             {{u("sTipoDoc"), u("C")}, {u("psCart"), 8}, {u("PLOJA"), 1}})
                     .toDouble(),
                 47.6);
        // qrTotalCmd returns the total in column 0 and the service in column 1, here 4.76, a tenth
        // of 47.6.
        QSqlQuery q = dm->executa(
            u("qrTotalCmd"),
            {{u("psCart"), 8}, {u("psVinc"), -1}, {u("psTipoDoc"), u("C")}, {u("psTipoDoc2"), u("C")}, {u("PLOJA"), 1}});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toDouble(), 4.76);
        q.finish();
        // qrChekMesaFechada returns no value while COO is unset.
        QVERIFY(
            !dm->escalar(u("qrChekMesaFechada"), {{u("idoc"), doc}, {u("iLoja"), 1}}).isValid());
        // Setting COO marks the table as closed, and the check then returns a value until
        // qrReabreComanda reopens it.
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COO = 15 WHERE DOCUMENTO = :d"), {{u("d"), doc}});
        QVERIFY(dm->escalar(u("qrChekMesaFechada"), {{u("idoc"), doc}, {u("iLoja"), 1}}).isValid());
        dm->executa(u("qrReabreComanda"), {{u("iDoc"), doc}});
        QVERIFY(
            !dm->escalar(u("qrChekMesaFechada"), {{u("idoc"), doc}, {u("iLoja"), 1}}).isValid());
    }

    // The next item number is a seek on the card's index, whatever the size of the history.
    void numeroDoItemPeloIndice()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        QSqlQuery q;
        // Catalogo::texto gives the statement's SQL for the engine in use. Prefixing EXPLAIN QUERY
        // PLAN and binding the same parameters makes SQLite report its plan without running the
        // query.
        dm->ExecutaSQL(u("EXPLAIN QUERY PLAN ") + Catalogo::texto(u("qrMax"), dm->motor()), q,
                       {{u("piCart"), 8}, {u("piLoja"), 1}});
        QStringList plano;
        while (q.next())
            plano << q.value(3).toString();
        // The plan must seek IX_CMD_ITEM_COMANDA on card, store and a NUM_ITEM range. A table scan
        // would produce different text.
        QVERIFY2(plano.join(u(" ")).contains(u("INDEX IX_CMD_ITEM_COMANDA (NUM_COMANDA=? AND "
                                               "COD_LOJA=? AND NUM_ITEM>?)")),
                 qPrintable(plano.join(u(" | "))));
    }

    // A database from before these indexes gets them from the upgrade, and the statement they
    // serve seeks through them instead of walking a card's history or every customer.
    void atualizacaoCriaIndiceQueAInstrucaoUsa_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("instrucao");
        QTest::addColumn<Parametros>("parametros");
        QTest::addColumn<QString>("plano");
        QTest::newRow("cartão em uso")
            << u("IX_CMD_NOTA_EM_USO") << u("qrComandaEmUso") << Parametros{{u("NUM_COMANDA"), 7}}
            << u("INDEX IX_CMD_NOTA_EM_USO (NUM_COMANDA=? AND CHK_BAIXA=?)");
        // The open list walks the open headers by number and sorts none of them.
        QTest::newRow("lista de abertas")
            << u("IX_CMD_NOTA_LISTA") << u("cdsComandasAbertas")
            << Parametros{{u("PLOJA"), 1},
                          {u("pDelivery"), 0},
                          {u("pIni"), u("2000-01-01 00:00:00")},
                          {u("pFim"), u("2099-12-31 23:59:59")},
                          {u("pTipo"), u("C")},
                          {u("pTipo2"), u("C")},
                          {u("pComTotal"), 1}}
            << u("INDEX IX_CMD_NOTA_LISTA (COD_LOJA=? AND CHK_BAIXA=?)");
        // The name search gets the prefix both as a LIKE pattern and as the half-open range ABC to
        // ABD, which is what lets the plan seek NOME>? AND NOME<?.
        QTest::newRow("clientes por nome")
            << u("IX_CLIENTE_NOME_PREFIXO") << u("cdsPesquisaCliNome")
            << Parametros{{u("pCli"), u("ABC%")},   {u("pDe"), u("ABC")}, {u("pAte"), u("ABD")},
                          {u("pNome"), QVariant()}, {u("pCod"), 0},       {u("pLoja"), 0},
                          {u("pLimite"), 50}}
            << u("INDEX IX_CLIENTE_NOME_PREFIXO (NOME>? AND NOME<?)");
        // The plan for all customers seeks past the row value (NOME, COD_CLI, COD_LOJA) among
        // active customers, paging by pLimite.
        QTest::newRow("todos os clientes")
            << u("IX_CLIENTE_NOME") << u("cdsPesquisaCliTodos")
            << Parametros{{u("pNome"), u("A")}, {u("pCod"), 0}, {u("pLoja"), 0}, {u("pLimite"), 50}}
            << u("INDEX IX_CLIENTE_NOME (CHK_ATIVO=? AND (NOME,COD_CLI,COD_LOJA)>(?,?,?))");
    }
    void atualizacaoCriaIndiceQueAInstrucaoUsa()
    {
        QFETCH(QString, indice);
        QFETCH(QString, instrucao);
        QFETCH(Parametros, parametros);
        QFETCH(QString, plano);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Dropping the index and checking that it is gone shows that the upgrade, not the creation
        // of the file, restores it.
        dm->ExecutaSQL(u("DROP INDEX ") + indice);
        const QString existe = u("SELECT COUNT(*) FROM sqlite_master WHERE name = :n");
        QCOMPARE(conta(*dm, existe, {{u("n"), indice}}), 0);
        AtualizaBanco(*dm);
        QCOMPARE(conta(*dm, existe, {{u("n"), indice}}), 1);
        QSqlQuery q;
        dm->ExecutaSQL(u("EXPLAIN QUERY PLAN ") + Catalogo::texto(instrucao, dm->motor()), q,
                       parametros);
        QStringList passos;
        while (q.next())
            passos << q.value(3).toString();
        // The plan steps are joined before matching, because the expected text may sit in any row.
        QVERIFY2(passos.join(u(" ")).contains(plano), qPrintable(passos.join(u(" | "))));
    }

    // Two stores share the database and their comanda numbers: each total is its own store's.
    void totaisDaLoja_data()
    {
        QTest::addColumn<int>("loja");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("servico");
        // Store 1 holds two live items and store 2 one. The service is a tenth of each total, and
        // a store without the card totals 0.
        QTest::newRow("loja 1") << 1 << 47.6 << 4.76;
        QTest::newRow("loja 2") << 2 << 23.8 << 2.38;
        QTest::newRow("loja sem a comanda") << 3 << 0.0 << 0.0;
    }
    void totaisDaLoja()
    {
        QFETCH(int, loja);
        QFETCH(double, total);
        QFETCH(double, servico);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // A second store is added so both can hold a card 8 in the same database.
        dm->ExecutaSQL(
            u("INSERT INTO LOJA (COD_LOJA, UF, RAZAO_SOCIAL) VALUES (2, 'PB', 'FILIAL')"));
        const QDateTime agora(QDate(2026, 12, 11), QTime(20, 0));
        criaComanda(*dm, 8, agora, {QVariant(), QVariant()});
        // The branch's card 8, written by its own terminal.
        const int filial = criaComanda(*dm, 80, agora, {QVariant()});
        // The branch header is created as card 80 in store 1, then moved to store 2 and renumbered
        // 8. Its items get the same change, so header and items agree.
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_LOJA = 2, NUM_COMANDA = 8 WHERE DOCUMENTO = :d"),
                       {{u("d"), filial}});
        dm->ExecutaSQL(u("UPDATE CMD_ITEM SET COD_LOJA = 2, NUM_COMANDA = 8 WHERE DOCUMENTO = :d"),
                       {{u("d"), filial}});
        QCOMPARE(dm->escalar(u("qrTotalizaCmd"),
                             {{u("sTipoDoc"), u("C")}, {u("psCart"), 8}, {u("PLOJA"), loja}})
                     .toDouble(),
                 total);
        QSqlQuery q = dm->executa(
            u("qrTotalCmd"),
            {{u("psCart"), 8}, {u("psVinc"), -1}, {u("psTipoDoc"), u("C")}, {u("psTipoDoc2"), u("C")}, {u("PLOJA"), loja}});
        // qrTotalCmd still returns a row for a store without the card, holding zeros.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), total);
        QCOMPARE(q.value(1).toDouble(), servico);
        q.finish();
    }

    void datasViajamComoValoresEComparam()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime momento(QDate(2026, 2, 3), QTime(4, 5, 6));
        const int doc = criaComanda(*dm, 9, momento, {});
        // DATA holds only the day, so lerData reads midnight of that day.
        QCOMPARE(TDMXAL::lerData(valor(*dm, u("SELECT DATA FROM CMD_NOTA WHERE DOCUMENTO = :d"),
                                       {{u("d"), doc}})),
                 QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
        // HORA keeps the time, which is read back through the time part of lerData.
        QCOMPARE(TDMXAL::lerData(valor(*dm, u("SELECT HORA FROM CMD_NOTA WHERE DOCUMENTO = :d"),
                                       {{u("d"), doc}}))
                     .time(),
                 QTime(4, 5, 6));
        // A QDate as the lower bound and a QDateTime as the upper bound compare against the stored
        // DATA and find the single header of that day.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE DATA BETWEEN :a AND :b"),
                       {{u("a"), QDate(2026, 2, 3)},
                        {u("b"), QDateTime(QDate(2026, 2, 3), QTime(23, 59, 59))}}),
                 1);
    }

    void textoDigitadoNuncaQuebraAInstrucao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("esperado");
        // The quote, the % and the colon-prefixed word are bound as values, so they match nothing
        // and never break the SQL. :PLOJA stays text, not a parameter.
        QTest::newRow("aspas") << u("D'ÁGUA") << 0;
        QTest::newRow("percent") << u("%") << 0;
        // The lowercase accented text must match exactly one demo product once UPPER is applied to
        // both sides, so UPPER has to fold accented letters too.
        QTest::newRow("acento minusculo") << u("água mineral sem gás 500ml") << 1;
        QTest::newRow("dois pontos") << u(":PLOJA") << 0;
    }
    void textoDigitadoNuncaQuebraAInstrucao()
    {
        QFETCH(QString, digitado);
        QFETCH(int, esperado);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Equal ignoring case beyond ASCII, as the back-office collation compares.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM PRODUTO WHERE UPPER(DESCRICAO) = UPPER(:d)"),
                       {{u("d"), digitado}}),
                 esperado);
    }

    void likeIgnoraMaiusculasAcentuadas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // LIKE must also ignore case on accented letters.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO LIKE :d"),
                       {{u("d"), u("%guaraná%")}}),
                 1);
        // With ESCAPE '!' the pattern %!%% looks for a literal percent sign, which no product
        // description has.
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO LIKE :d ESCAPE '!'"),
                       {{u("d"), u("%!%%")}}),
                 0);
    }

    void placeholdersForaDeTextos()
    {
        QStringList nomes;
        // Each :name outside quoted text and square brackets becomes ?, in order. The names are
        // recorded with repeats, so :um used twice takes one value per position.
        const QString sql = TDMXAL::placeholdersPosicionais(
            u("SELECT ':nao', [a:b] FROM T WHERE A = :um AND B=:dois_2 AND C = :um"), &nomes);
        QCOMPARE(sql, u("SELECT ':nao', [a:b] FROM T WHERE A = ? AND B=? AND C = ?"));
        QCOMPARE(nomes, (QStringList{u("um"), u("dois_2"), u("um")}));
    }

    void parametroSemValorERecusado()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // qrMax without piLoja, and a statement name the catalogue does not know, both throw Falha
        // instead of running.
        QVERIFY_THROWS_EXCEPTION(Falha, dm->executa(u("qrMax"), {{u("piCart"), 1}}));
        QVERIFY_THROWS_EXCEPTION(Falha, dm->executa(u("naoexiste")));
    }
};

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, which is enough for Qt SQL without a
// GUI. The moc include supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_GUILESS_MAIN(TstTDMXAL)
#include "tst_tdmxal.moc"
