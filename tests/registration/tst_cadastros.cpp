/*
 * Tests the registration classes for terminals, card blocks and consumer links against a test
 * database. Each slot opens a fresh database in its own PastaTeste, so nothing carries over from
 * one slot to the next; the slots that need open cards load them first with LojaDemo::comandas.
 * The helpers um, bloqueada and bloqueios read values straight from the tables, so the tests check
 * what was actually stored and not only what the classes return. Refusals are checked through the
 * exception type thrown (Falha, TerminalInvalido or ConsumidorInvalido) and its message text.
 */
#include "data/GravaLinha.h"
#include "data/LojaDemo.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "registration/BloqueioCartelas.h"
#include "registration/ConsumidoresComanda.h"
#include "registration/Terminais.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace
{
// Runs the query and returns the first column of the first row, or a null QVariant when there is
// no row. A missing row therefore gives "" through toString and 0 through toInt.
QVariant um(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    return q.next() ? q.value(0) : QVariant();
}

// Gives the BLOQUEADA flag of a card in the COMANDA registry. An empty result means the card has
// no registry row.
QString bloqueada(TDMXAL& dm, int cartela)
{
    return um(dm, u("SELECT BLOQUEADA FROM COMANDA WHERE NUM_COMANDA = :n"), {{u("n"), cartela}})
        .toString();
}

// Counts the block rows of one card across all stores.
int bloqueios(TDMXAL& dm, int cartela)
{
    return um(dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA = :n"),
              {{u("n"), cartela}})
        .toInt();
}

// Date, time and store are fixed so that a row read back can be compared field by field.
ConsumidorComanda consumidor(int cartao, const QString& contato, const QString& documento = {})
{
    ConsumidorComanda c;
    c.numComanda = cartao;
    c.contato = contato;
    c.documento = documento;
    c.data = QDate(2026, 3, 14);
    c.hora = QTime(21, 5, 9);
    c.codLoja = 1;
    return c;
}
} // namespace

class TstCadastros : public QObject
{
    Q_OBJECT

private slots:
    void terminalNovoEPadroes()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        Terminais terminais(*dm);
        Terminal t;
        t.codigo = 5;
        t.descricao = u("salão 2");
        t.lista = 1;
        t.linhas = 12;
        terminais.insere(t);
        const auto lido = terminais.procura(5);
        QVERIFY(lido.has_value());
        // A new terminal starts inactive, without scale, table identification or printing.
        for (const QString& chk : {lido->ativo, lido->balanca, lido->enviaPrecoBalanca, lido->mesa,
                                   lido->imprime, lido->vendedor})
            QCOMPARE(chk, u("F"));
        // The description is stored in upper case with its accents kept (salão -> SALÃO).
        QCOMPARE(lido->descricao, u("SALÃO 2"));
        QCOMPARE(lido->linhas.toInt(), 12);
        // Columns was never set, so it reads back as null rather than 0.
        QVERIFY(lido->colunas.isNull());
        // The code is the key: a second terminal 5 is refused by the database.
        QVERIFY_THROWS_EXCEPTION(Falha, terminais.insere(t));
    }

    void terminalRecusado_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("mensagem");
        // Each row fails exactly one check, which shows the order of the checks. The blank
        // description is reported even though list and code are also 0, so description is checked
        // before list, and list before code. The 40000 row shows that codes have an upper bound.
        QTest::newRow("descrição em branco") << 0 << u("  ") << 0 << u("Descrição inválida!");
        QTest::newRow("sem lista") << 0 << u("X") << 0 << u("Lista inválida!");
        QTest::newRow("código 0") << 0 << u("X") << 1 << u("Código inválido!");
        QTest::newRow("código 40000") << 40000 << u("X") << 1 << u("Código inválido!");
    }
    void terminalRecusado()
    {
        QFETCH(int, codigo);
        QFETCH(QString, descricao);
        QFETCH(int, lista);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        Terminal t;
        t.codigo = codigo;
        t.descricao = descricao;
        t.lista = lista;
        try {
            Terminais(*dm).insere(t);
            // Getting here means the invalid terminal was saved.
            QFAIL("saved");
        } catch (const TerminalInvalido& f) {
            QCOMPARE(f.mensagem(), mensagem);
        }
    }

    void terminalExiste_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("existe");
        // The code text is trimmed before the lookup. Empty, zero, out-of-range, non-numeric and
        // quoted text all return false instead of throwing.
        QTest::newRow("vazio") << QString() << false;
        QTest::newRow("zero") << u("0") << false;
        QTest::newRow("existente") << u("1") << true;
        QTest::newRow("existente com brancos") << u(" 1 ") << true;
        QTest::newRow("livre") << u("5") << false;
        QTest::newRow("40000") << u("40000") << false;
        QTest::newRow("letras") << u("1A") << false;
        QTest::newRow("aspas") << u("1' OR '1'='1") << false;
    }
    void terminalExiste()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, existe);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        QCOMPARE(Terminais(*dm).RegistroExiste(codigo), existe);
    }

    // The machine token belongs to the main window; an edit of the terminal keeps it.
    void terminalAlteraSemToken()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The token is set directly in the table so the check below can prove that the edit
        // carries it over.
        dm->ExecutaSQL(u("UPDATE CMD_TERMINAIS SET TOKEN = 'ABC123' WHERE COD_TERM = 1"));
        Terminais terminais(*dm);
        Terminal t = *terminais.procura(1);
        t.codigo = 3;
        t.vendedor = u("T");
        t.senhaVendedor = u("T");
        // altera takes the old key 1 together with a terminal whose code is 3, so it renames the
        // row: code 1 is gone afterwards and code 3 holds the new values.
        terminais.altera(1, t);
        QVERIFY(!terminais.procura(1).has_value());
        QCOMPARE(terminais.procura(3)->senhaVendedor, u("T"));
        QCOMPARE(um(*dm, u("SELECT TOKEN FROM CMD_TERMINAIS WHERE COD_TERM = 3")).toString(),
                 u("ABC123"));
        // The row is gone: the edit says so.
        terminais.exclui(3);
        QVERIFY_THROWS_EXCEPTION(Falha, terminais.altera(3, t));
    }

    void numeroCartela_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero"); // -1: refused
        // Only plain non-negative digits that fit in an int are accepted, with blanks allowed
        // around them. 2147483648 is one more than the int maximum.
        QTest::newRow("simples") << u("12") << 12;
        QTest::newRow("brancos em volta") << u("  12 ") << 12;
        QTest::newRow("negativo") << u("-5") << -1;
        QTest::newRow("decimal") << u("1.5") << -1;
        QTest::newRow("vírgula") << u("1,5") << -1;
        QTest::newRow("expoente") << u("1e3") << -1;
        QTest::newRow("letra") << u("12A") << -1;
        QTest::newRow("espaço no meio") << u("1 2") << -1;
        QTest::newRow("aspas") << u("1'") << -1;
        QTest::newRow("acima do inteiro") << u("2147483648") << -1;
        QTest::newRow("20 dígitos") << u("12345678901234567890") << -1;
    }
    void numeroCartela()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        // A non-negative expectation is compared directly. A -1 means the call must throw a Falha
        // whose message starts with the check text.
        if (numero >= 0) {
            QCOMPARE(BloqueioCartelas::numeroCartela(texto), numero);
            return;
        }
        try {
            BloqueioCartelas::numeroCartela(texto);
            QFAIL("accepted");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().startsWith(u("Erro ao verificar comanda existe ")),
                     qPrintable(f.mensagem()));
        }
    }

    void registroDeCartelas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        BloqueioCartelas b(*dm);
        const QDateTime hoje(QDate(2030, 5, 1), QTime(0, 0));
        // Unknown card: registered as blocked.
        QVERIFY(bloqueada(*dm, 500).isEmpty());
        b.bloqueia({500, hoje, 1});
        QCOMPARE(bloqueada(*dm, 500), u("T"));
        // RegistroExiste trims the text and only looks within one store, so store 2 does not see
        // store 1's block.
        QVERIFY(b.RegistroExiste(1, u(" 500 ")));
        QVERIFY(!b.RegistroExiste(2, u("500")));
        // The block keeps the exact timestamp it was given.
        QCOMPARE(b.procura(1, 500)->data, hoje);
        // Known card: its registry row is left alone.
        b.bloqueia({5, hoje, 1});
        // Card 5 already had a registry row, and the F shows that blocking did not set it to T.
        QCOMPARE(bloqueada(*dm, 5), u("F"));
        // One block per store; another store may block the same card.
        QVERIFY_THROWS_EXCEPTION(Falha, b.bloqueia({5, hoje, 1}));
        b.bloqueia({5, hoje, 2});
        // The count covers every store: store 1 and store 2 each hold one block on card 5.
        QCOMPARE(bloqueios(*dm, 5), 2);
        // Unblocking frees the card.
        b.exclui(1, 500);
        // Unblocking sets the registry flag back to F and removes the block row.
        QCOMPARE(bloqueada(*dm, 500), u("F"));
        QCOMPARE(bloqueios(*dm, 500), 0);
        // An edit to a free number moves the block; the registry is not touched.
        b.altera(1, 5, {77, hoje, 1});
        QCOMPARE(bloqueios(*dm, 5), 1);
        QCOMPARE(bloqueios(*dm, 77), 1);
        QCOMPARE(bloqueada(*dm, 77), u("F"));
        // Newest first, every store.
        b.bloqueia({600, hoje.addDays(3), 2});
        // lista covers every store and puts the newest first, so store 2's block three days later
        // comes first.
        QCOMPARE(b.lista().first().cartela, 600);
        // Unlike the terminal check, which returns false for bad text, a negative card number here
        // throws.
        QVERIFY_THROWS_EXCEPTION(Falha, b.RegistroExiste(1, u("-5")));
    }

    // The block and its registry write are one: a refused registry write leaves no block.
    void registroRecusadoSemBloqueio()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The refusal created here rejects inserts into COMANDA. Card 500 has no registry row, so
        // blocking it needs exactly such an insert.
        criaRecusa(*dm, u("RECUSA"), u("BEFORE INSERT ON COMANDA"), QString(),
                   u("registro recusado"));
        BloqueioCartelas b(*dm);
        QVERIFY_THROWS_EXCEPTION(Falha, b.bloqueia({500, QDateTime::currentDateTime(), 1}));
        QCOMPARE(bloqueios(*dm, 500), 0);
        // Likewise a refused unblock keeps the block.
        b.bloqueia({5, QDateTime::currentDateTime(), 1});
        criaRecusa(*dm, u("RECUSA2"), u("BEFORE UPDATE ON COMANDA"), QString(),
                   u("registro recusado"));
        try {
            // Card 5 has a registry row, so unblocking needs an update of COMANDA, and the second
            // refusal rejects that update.
            b.exclui(1, 5);
            QFAIL("deleted");
        } catch (const Falha& f) {
            QVERIFY(f.mensagem().startsWith(u("Problemas ao excluir comanda ")));
        }
        // The block row is still there after the failed unblock.
        QCOMPARE(bloqueios(*dm, 5), 1);
    }

    void comandaEmUso_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("aviso"); // empty: free
        // In the demo data, card 7 is open with a total of 30,80. Closing its note frees the card,
        // while a cancelled but unclosed note still counts as in use. Items whose cancelled flag
        // is NULL are counted as well, which raises the total to 63,70. The card number in the
        // text is padded to four digits.
        const QString uso7 = u("A comanda está em uso!\r\rComanda: 0007\rTotal:   ");
        QTest::newRow("aberta") << QString() << uso7 + u("30,80");
        QTest::newRow("fechada") << u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE NUM_COMANDA = 7")
                                 << QString();
        QTest::newRow("cancelada mas aberta")
            << u("UPDATE CMD_NOTA SET CHK_CANCELADO = 'T' WHERE NUM_COMANDA = 7")
            << uso7 + u("30,80");
        QTest::newRow("item NULL conta")
            << u("UPDATE CMD_ITEM SET CHK_CANCELADO = NULL WHERE NUM_COMANDA = 7 AND "
                 "CHK_CANCELADO = 'T'")
            << uso7 + u("63,70");
    }
    void comandaEmUso()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, aviso);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        LojaDemo::comandas(*dm);
        if (!preparo.isEmpty())
            dm->ExecutaSQL(preparo);
        ConsumidoresComanda c(*dm);
        // value_or turns "free" into an empty string for the comparison. Card 8 must be free in
        // every row.
        QCOMPARE(c.avisoEmUso(7).value_or(QString()), aviso);
        QVERIFY(!c.avisoEmUso(8).has_value());
    }

    void consumidores()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        ConsumidoresComanda c(*dm);
        ConsumidorComanda semCartao = consumidor(0, u("ANA"));
        // A card of 0 and a contact of only blanks are both refused with ConsumidorInvalido.
        QVERIFY_THROWS_EXCEPTION(ConsumidorInvalido, c.insere(semCartao));
        ConsumidorComanda semContato = consumidor(5, u("   "));
        QVERIFY_THROWS_EXCEPTION(ConsumidorInvalido, c.insere(semContato));

        ConsumidorComanda a = consumidor(5, u("ana 100% silva"), u("111"));
        c.insere(a);
        // insere writes the new row's id back into a.
        QVERIFY(a.id > 0);
        // Another terminal links the same card after this one.
        ConsumidorComanda b = consumidor(5, u("JOÃO D'ÁVILA"), u("222"));
        c.insere(b);
        ConsumidorComanda m = consumidor(6, u("MARIA_X"), u("333"));
        c.insere(m);
        const auto lido = c.procura(a.id);
        // The contact is stored in upper case, and % stays a literal character.
        QCOMPARE(lido->contato, u("ANA 100% SILVA"));
        QCOMPARE(lido->data, QDate(2026, 3, 14));
        QCOMPARE(lido->hora, QTime(21, 5, 9));
        // Deleting the row just saved removes that row, not the card's newest.
        c.exclui(a.id);
        QVERIFY(!c.procura(a.id).has_value());
        QVERIFY(c.procura(b.id).has_value());
        QCOMPARE(c.procura(b.id)->numComanda, 5);
    }

    // A link or an edit that would hand out a card that cannot be used stores nothing.
    void consumidorRecusado_data()
    {
        QTest::addColumn<bool>("alterando");
        QTest::addColumn<int>("cartao");
        QTest::addColumn<QString>("mensagem");
        // Cards 99 and 140 are blocked and card 7 is in use in this data. Card 8 is free, which is
        // why it is linked first.
        const QString bloqueada = u("Comanda Bloqueada! Ela não pode ser vinculada a um consumidor.");
        const QString emUso = u("A comanda está em uso!\r\rComanda: 0007\rTotal:   30,80");
        QTest::newRow("novo, bloqueada") << false << 99 << bloqueada;
        QTest::newRow("novo, em uso") << false << 7 << emUso;
        QTest::newRow("alteração, bloqueada") << true << 140 << bloqueada;
        QTest::newRow("alteração, em uso") << true << 7 << emUso;
    }
    void consumidorRecusado()
    {
        QFETCH(bool, alterando);
        QFETCH(int, cartao);
        QFETCH(QString, mensagem);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        LojaDemo::comandas(*dm);
        ConsumidoresComanda c(*dm);
        ConsumidorComanda livre = consumidor(8, u("ANA"), u("111"));
        c.insere(livre);
        // Snapshots every consumer row as id:card:contact. Comparing the snapshot before and after
        // proves that a refusal stored and changed nothing.
        const auto linhas = [&] {
            QSqlQuery q;
            dm->ExecutaSQL(u("SELECT ID, NUM_COMANDA, CONTATO FROM CMD_CONSUMIDOR ORDER BY ID"), q);
            QStringList r;
            while (q.next())
                r << q.value(0).toString() + u(":") + q.value(1).toString() + u(":") +
                         q.value(2).toString();
            return r;
        };
        const QStringList antes = linhas();
        ConsumidorComanda x = consumidor(cartao, u("BRUNO"), u("222"));
        // An id of 0 sends the record through insere. Otherwise altera is called on the saved
        // card-8 row.
        x.id = alterando ? livre.id : 0;
        try {
            alterando ? c.altera(x) : c.insere(x);
            QFAIL("a card that cannot be handed out was linked");
        } catch (const ConsumidorInvalido& f) {
            QCOMPARE(f.mensagem(), mensagem);
            // The refusal names the card field, so the window can put focus there.
            QVERIFY(f.campo() == ConsumidorInvalido::Campo::Comanda);
        }
        QCOMPARE(linhas(), antes);
    }

    void alteraConsumidor()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        ConsumidoresComanda c(*dm);
        ConsumidorComanda a = consumidor(5, u("ana"), u("111"));
        c.insere(a);
        // A plain edit: another card, contact in upper case, texts cut at their columns.
        a.numComanda = 6;
        a.contato = u("ana souza");
        // A 20-digit phone number is cut to the 15 characters of its column on save.
        a.telefone = QString(20, QLatin1Char('9'));
        c.altera(a);
        const auto lido = c.procura(a.id);
        QCOMPARE(lido->numComanda, 6);
        QCOMPARE(lido->contato, u("ANA SOUZA"));
        QCOMPARE(lido->telefone, QString(15, QLatin1Char('9')));
        QCOMPARE(lido->data, QDate(2026, 3, 14));
        // Another terminal deleted the row meanwhile: the edit says so and adds nothing.
        c.exclui(a.id);
        // The count is taken after the delete, so an edit that inserted a new row instead of
        // failing would show up as an extra row.
        const int linhas = um(*dm, u("SELECT COUNT(*) FROM CMD_CONSUMIDOR")).toInt();
        try {
            c.altera(a);
            QFAIL("an edit of a deleted row was taken");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), registroNaoEncontradoTexto());
        }
        QCOMPARE(um(*dm, u("SELECT COUNT(*) FROM CMD_CONSUMIDOR")).toInt(), linhas);
        QVERIFY(!c.procura(a.id).has_value());
    }

    void pesquisaConsumidor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("porDocumento");
        QTest::addColumn<QStringList>("contatos");
        // The search matches anywhere in the contact. %, _ and a quote match only themselves, not
        // as wildcards or syntax. Lower-case accented text finds the upper-case contact. With
        // porDocumento the document is searched instead, so "22" finds 222. An empty text returns
        // every row, and the results are compared in the order listed.
        QTest::newRow("vazio") << QString() << false
                               << QStringList{u("ANA 100% SILVA"), u("JOÃO D'ÁVILA"), u("MARIA_X")};
        QTest::newRow("em qualquer lugar")
            << u("silva") << false << QStringList{u("ANA 100% SILVA")};
        QTest::newRow("por cento") << u("%") << false << QStringList{u("ANA 100% SILVA")};
        QTest::newRow("sublinhado") << u("_") << false << QStringList{u("MARIA_X")};
        QTest::newRow("aspas") << u("'") << false << QStringList{u("JOÃO D'ÁVILA")};
        QTest::newRow("acento") << u("joão") << false << QStringList{u("JOÃO D'ÁVILA")};
        QTest::newRow("documento") << u("22") << true << QStringList{u("JOÃO D'ÁVILA")};
        QTest::newRow("nada") << u("ZZZ") << false << QStringList{};
    }
    void pesquisaConsumidor()
    {
        QFETCH(QString, texto);
        QFETCH(bool, porDocumento);
        QFETCH(QStringList, contatos);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // Clears the consumers already in the test data, so only the three rows inserted below can
        // match.
        dm->ExecutaSQL(u("DELETE FROM CMD_CONSUMIDOR"));
        ConsumidoresComanda c(*dm);
        for (ConsumidorComanda x :
             {consumidor(5, u("ANA 100% SILVA"), u("111")),
              consumidor(5, u("JOÃO D'ÁVILA"), u("222")), consumidor(6, u("MARIA_X"), u("333"))})
            c.insere(x);
        QStringList achados;
        for (const ConsumidorComanda& x : c.pesquisa(texto, porDocumento))
            achados << x.contato;
        QCOMPARE(achados, contatos);
    }
};

QTEST_GUILESS_MAIN(TstCadastros)
#include "tst_cadastros.moc"
