/*
 * Tests Kits, which copies, searches, lists, renames and price-checks kits, against a fresh test
 * database and a fixed clock set to kAgora. Each test builds a Banco, which clears all promotions
 * so that only the promotions a test adds count. Support helpers seed kits, comandas, promotions
 * and refusing triggers. Copy tests read back both the CMD_NOTA header and its CMD_ITEM lines.
 * Some tests open a second connection on the same folder to act as another terminal, and one runs
 * PersistenciaComanda on two threads to check that kit numbers stay unique.
 */
#include "orderentry/Kits.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "support/NovosKits.h"
#include "support/TestSupport.h"

#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QSqlRecord>
#include <QThread>
#include <QtTest>

namespace
{
// Fixed instant for the clock; promotion bounds and expected dates are set relative to it.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(15, 30));

// First column of the first row, or an invalid QVariant when the query returns no row.
QVariant valor(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    return q.next() ? q.value(0) : QVariant();
}

// An empty result counts as 0.
int conta(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    return valor(dm, sql, p).toInt();
}

// Members are initialized in declaration order: dm needs pasta, and kits needs dm and relogio, so
// this order must stay.
struct Banco {
    PastaTeste pasta;
    std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
    FixedClock relogio{kAgora};
    Kits kits{*dm, relogio};
    Banco()
    {
        // No promotion unless a test gives one.
        dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 0, DATA_PROM_INICIAL = NULL, "
                         "DATA_PROM_FINAL = NULL"));
    }
};
} // namespace

class TstKits : public QObject
{
    Q_OBJECT
private slots:
    // The copy draws the block's next number in its own statement: pre-sales share the block.
    void numeroDaCopia_data()
    {
        // Each row gives the block base, numbers already in use (negative means a blocked card),
        // their type and the number the copy should get.
        QTest::addColumn<int>("base");
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<QString>("tipoExistente");
        QTest::addColumn<int>("esperado"); // 0: block full, nothing stored
        QTest::newRow("base 1 vazia") << 1 << QList<int>{} << u("K") << 1;
        // 15 does not raise base 2's number; the next after 2000017 is 2000018.
        QTest::newRow("base 2 com 2000017") << 2 << QList<int>{2000017, 15} << u("K") << 2000018;
        // A pre-sale at 5 makes the copy take 6, so pre-sales use the same block.
        QTest::newRow("pré-venda conta") << 1 << QList<int>{5} << u("P") << 6;
        // With 2000000 taken, base 1's block has no number left, and nothing is stored.
        QTest::newRow("bloco cheio") << 1 << QList<int>{2000000} << u("T") << 0;
        // Card 99 of the demo is blocked: the copy steps over it, and over 100 blocked too.
        QTest::newRow("depois de 98 vem 100") << 1 << QList<int>{98} << u("K") << 100;
        // 99 is blocked in the demo and 100 is blocked by this row, so after 98 the copy takes
        // 101.
        QTest::newRow("99 e 100 bloqueados") << 1 << QList<int>{98, -100} << u("K") << 101;
        // After 1999998 only blocked numbers remain, so the block counts as full.
        QTest::newRow("só bloqueados no fim")
            << 1 << QList<int>{1999998, -1999999, -2000000} << u("K") << 0;
    }
    void numeroDaCopia()
    {
        // Blocked cards go into CART_BLOQUEIO; the other numbers become kits with one item.
        QFETCH(int, base);
        QFETCH(QList<int>, existentes);
        QFETCH(QString, tipoExistente);
        QFETCH(int, esperado);
        Banco b;
        // A negative number is a blocked card.
        for (int n : existentes) {
            if (n < 0)
                b.dm->ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) "
                                   "VALUES (:n, :d, 1)"),
                                 {{u("n"), -n}, {u("d"), kAgora}});
            else
                novoKit(*b.dm, n, tipoExistente, u("OUTRO"), {DadosItem(24, 1, 11.9)});
        }
        // The kit copied lives in another block, so it does not count itself.
        const int origem = novoKit(*b.dm, 9000001, u("K"), u("ORIGEM"), {DadosItem(31, 2, 7)});
        const int notas = conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA"));
        // Copies the origin into the K block picked by base.
        const auto c = b.kits.Copia(origem, false, u("NOVO"), *blocoDoTipo(QLatin1Char('K'), base));
        if (esperado == 0) {
            QVERIFY(!c);
            // A full block leaves the same header count and no new lines after the origin's
            // document.
            QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA")), notas);
            QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO > :d"),
                           {{u("d"), origem}}),
                     0);
            return;
        }
        QVERIFY(c);
        QCOMPARE(c->numero, esperado);
        // The number is checked on the stored header too, not only on the returned value.
        QCOMPARE(conta(*b.dm, u("SELECT NUM_COMANDA FROM CMD_NOTA WHERE DOCUMENTO = :d"),
                       {{u("d"), c->documento}}),
                 esperado);
    }

    // Current prices with the promotion at both of its ends; cancelled lines stay cancelled
    // and keep their item numbers; the header copies the described columns.
    void copia_data()
    {
        // The promotion holds from its start instant through the whole of its last day: starting
        // at kAgora or ending at midnight of kAgora's day gives 8.90, while starting a minute
        // later or ending yesterday gives the normal 11.90.
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<QDateTime>("fim");
        QTest::addColumn<double>("preco");
        QTest::newRow("começa agora") << kAgora << kAgora.addDays(3) << 8.90;
        QTest::newRow("último dia")
            << kAgora.addDays(-5) << QDateTime(kAgora.date(), QTime(0, 0)) << 8.90;
        QTest::newRow("começa depois") << kAgora.addSecs(60) << kAgora.addDays(3) << 11.90;
        QTest::newRow("acabou ontem") << kAgora.addDays(-5) << kAgora.addDays(-1) << 11.90;
    }
    // Copies a closed temporary kit into the K block: the header takes the new name, type K, the
    // same table and note, is open again and is dated kAgora's day; the lines take current prices,
    // and the cancelled one stays cancelled with its note and item number.
    void copia()
    {
        QFETCH(QDateTime, inicio);
        QFETCH(QDateTime, fim);
        QFETCH(double, preco);
        Banco b;
        promocao(*b.dm, 24, 8.90, inicio, fim);
        const int origem =
            novoKit(*b.dm, 3, u("T"), u("FESTA"),
                    {DadosItem(24, 3, 10.0), DadosItem(31, 1, 6.5), DadosItem(13, 0.35, 130.0)});
        b.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T', OBS = 'X' WHERE DOCUMENTO = "
                           ":d AND COD_PROD = 31"),
                         {{u("d"), origem}});
        b.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET MESA = 12, OBS = 'O', CHK_BAIXA = 'T' WHERE "
                           "DOCUMENTO = :d"),
                         {{u("d"), origem}});
        b.relogio.define(kAgora);
        const auto c =
            b.kits.Copia(origem, false, u("FESTA GRANDE"), *blocoDoTipo(QLatin1Char('K'), 1));
        QVERIFY(c);
        QSqlQuery n;
        b.dm->ExecutaSQL(u("SELECT FLG_TIPO_DOC, CONTATO, MESA, OBS, CHK_BAIXA, COD_LOJA, DATA "
                           "FROM CMD_NOTA WHERE DOCUMENTO = :d"),
                         n, {{u("d"), c->documento}});
        QVERIFY(n.next());
        QCOMPARE(n.value(0).toString(), u("K"));
        QCOMPARE(n.value(1).toString(), u("FESTA GRANDE"));
        QCOMPARE(n.value(2).toInt(), 12);
        QCOMPARE(n.value(3).toString(), u("O"));
        QCOMPARE(n.value(4).toString(), u("F"));
        QCOMPARE(n.value(5).toInt(), 1);
        QCOMPARE(TDMXAL::lerDia(n.value(6)), kAgora.date());
        n.finish();
        QSqlQuery i;
        b.dm->ExecutaSQL(u("SELECT NUM_ITEM, COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL, "
                           "CHK_CANCELADO, OBS, NUM_COMANDA FROM CMD_ITEM WHERE DOCUMENTO = :d "
                           "ORDER BY NUM_ITEM"),
                         i, {{u("d"), c->documento}});
        QList<QVariantList> linhas;
        while (i.next())
            linhas.append({i.value(0).toInt(), i.value(1).toInt(), i.value(2).toDouble(),
                           i.value(3).toDouble(), i.value(4).toDouble(), i.value(5).toString(),
                           i.value(6).toString(), i.value(7).toInt()});
        QCOMPARE(linhas.size(), 3);
        // The total comes from three units at the current price, rounded to cents: 3 × 8.90 =
        // 26.70.
        QCOMPARE(linhas[0], (QVariantList{1, 24, 3.0, preco, std::round(preco * 300) / 100, u(""),
                                          u(""), c->numero}));
        // Even the cancelled line takes product 31's current 7.0 in place of its 6.5.
        QCOMPARE(linhas[1], (QVariantList{2, 31, 1.0, 7.0, 7.0, u("T"), u("X"), c->numero}));
        // 0,35 kg × 139,90 = 48,965: two decimals of the product, not of the price.
        QCOMPARE(linhas[2][4].toDouble(), 48.97);
        // The copy's value counts its live lines only.
        QCOMPARE(b.kits.ValorNovoKit(origem), std::round(preco * 300) / 100 + 48.97);
    }

    // A copy of a kit that was closed at the checkout starts open: none of the old kit's
    // receipt marks come along, so it takes items at once.
    void copiaDeKitFechadoComecaAberta()
    {
        // The origin kit and its line carry receipt marks and the kit is closed.
        Banco b;
        const int origem = novoKit(*b.dm, 3, u("K"), u("FESTA"), {DadosItem(24, 1, 10.0)});
        b.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COO = 51, CUPOM = 52, COO_CUPOM = 53, CER = 54, "
                           "ECF = 55, CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), origem}});
        b.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET COO = 51, CER = 54, ECF = 55 WHERE DOCUMENTO = :d"),
                         {{u("d"), origem}});
        const auto c = b.kits.Copia(origem, false, u("FESTA 2"), *blocoDoTipo(QLatin1Char('K'), 1));
        QVERIFY(c);
        QSqlQuery n;
        b.dm->ExecutaSQL(u("SELECT COO, CUPOM, COO_CUPOM, CER, ECF, CHK_BAIXA FROM CMD_NOTA "
                           "WHERE DOCUMENTO = :d"),
                         n, {{u("d"), c->documento}});
        QVERIFY(n.next());
        // The first five columns must be null; the field name in the failure message says which
        // column failed.
        for (int col = 0; col < 5; ++col)
            QVERIFY2(n.value(col).isNull(), qPrintable(n.record().fieldName(col)));
        // The copy is open again.
        QCOMPARE(n.value(5).toString(), u("F"));
        n.finish();
        // The copy's single line has no receipt marks either.
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d AND COO IS "
                                "NULL AND CER IS NULL AND ECF IS NULL"),
                       {{u("d"), c->documento}}),
                 1);

        // The order entry takes the copy's next item, even with closing comandas refused.
        ConfigAtendimento config;
        config.SEQUENCIAL_KIT = 1;
        config.BloquearItemMesaFechada = true;
        config.HoraInicial = -1;
        config.HoraFinal = 1000;
        TConfigGeral geral;
        InteracaoRoteirizada interacao;
        // An order entry for kits on the same database and clock.
        PersistenciaComanda kit({*b.dm, interacao, b.relogio, config, geral, 1, 7},
                                QLatin1Char('K'));
        LinhaAberta linha;
        linha.NUM_COMANDA = c->numero;
        linha.FLG_TIPO_DOC = u("K");
        linha.CONTATO = u("FESTA 2");
        // Opens the copy from a list row built by hand with its number, type and name.
        QVERIFY(kit.AbreDaLista(linha).carregada);
        ProdutoSelecionado chope;
        chope.COD_PROD = 24;
        chope.FLG_UNIDADE_VENDA = u("UN");
        chope.COD_DEPART = 2;
        // The copy already holds item 1, so the next line is item 2, with no warning even though
        // items on closed tables are refused.
        QCOMPARE(kit.InsereComanda(chope, 1, 11.9).numItem, 2);
        QVERIFY(interacao.atencoes.isEmpty());
    }

    // A line that cannot be written leaves no header behind.
    void copiaQueFalhaNaoDeixaCabecalho()
    {
        Banco b;
        const int origem =
            novoKit(*b.dm, 3, u("K"), u("A"), {DadosItem(24, 1, 11.9), DadosItem(40, 1, 14)});
        // The trigger refuses any line for product 40, the kit's second line, with the given
        // message.
        criaRecusa(*b.dm, u("falha_item"), u("BEFORE INSERT ON CMD_ITEM"), u("NEW.COD_PROD = 40"),
                   u("disco cheio"));
        const int notas = conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA"));
        // The copy fails with Falha once the second line is refused.
        QVERIFY_THROWS_EXCEPTION(
            Falha, b.kits.Copia(origem, true, u("B"), *blocoDoTipo(QLatin1Char('K'), 1)));
        // No header and no line from the failed copy remain; the first line was not kept either.
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA")), notas);
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO <> :d"),
                       {{u("d"), origem}}),
                 0);
    }

    void pesquisa_data()
    {
        // Each row gives the search option, the typed text and the kit names expected, in that
        // order.
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("achados"); // names, in order
        using P = Kits::Pesquisa;
        const int nome = int(P::Nome), desc = int(P::Descricao), cod = int(P::Codigo);
        // A name search finds live kits of both types, closed ones included and cancelled ones
        // left out.
        QTest::newRow("nome, todos os tipos")
            << nome << u("kit")
            << QStringList{u("KIT BAIXADO"), u("KIT PERMANENTE"), u("KIT TEMPORARIO")};
        QTest::newRow("nome com acento e aspas")
            << nome << u("açaí d'água") << QStringList{u("AÇAÍ D'ÁGUA 50%")};
        QTest::newRow("por cento é letra") << nome << u("50%") << QStringList{u("AÇAÍ D'ÁGUA 50%")};
        // "%" is matched as a plain character, so only the name that holds it is found.
        QTest::newRow("curinga sozinho") << nome << u("%") << QStringList{u("AÇAÍ D'ÁGUA 50%")};
        // "_" is a plain character too and matches no name.
        QTest::newRow("sublinhado é letra") << nome << u("_") << QStringList{};
        // With the separators removed, "kit-perm." no longer matches "KIT PERMANENTE".
        QTest::newRow("separadores removidos") << nome << u("kit-perm.") << QStringList{};
        // A description search covers permanent kits only, so the temporary kit that also holds
        // product 31 is not listed.
        QTest::newRow("descrição só permanentes")
            << desc << u("guaraná") << QStringList{u("KIT BAIXADO"), u("KIT PERMANENTE")};
        QTest::newRow("código, os dois tipos")
            << cod << u("31")
            << QStringList{u("KIT BAIXADO"), u("KIT PERMANENTE"), u("KIT TEMPORARIO")};
        // A code that is not a number, or a quote mark, finds nothing and raises no error.
        QTest::newRow("código que não é número") << cod << u("31 or 1=1") << QStringList{};
        QTest::newRow("código com aspas") << cod << u("'") << QStringList{};
        // Only separators and spaces: nothing left to search for.
        QTest::newRow("vazio") << nome << u(" /.- ") << QStringList{};
    }
    void pesquisa()
    {
        QFETCH(int, opcao);
        QFETCH(QString, valor);
        QFETCH(QStringList, achados);
        Banco b;
        novoKit(*b.dm, 1, u("K"), u("KIT PERMANENTE"),
                {DadosItem(31, 2, 7), DadosItem(24, 1, 11.9)});
        novoKit(*b.dm, 2, u("T"), u("KIT TEMPORARIO"), {DadosItem(31, 1, 7)});
        const int baixado = novoKit(*b.dm, 3, u("K"), u("KIT BAIXADO"), {DadosItem(31, 1, 7)});
        b.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), baixado}});
        const int cancelado = novoKit(*b.dm, 4, u("K"), u("KIT CANCELADO"), {DadosItem(31, 1, 7)});
        b.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_CANCELADO = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), cancelado}});
        novoKit(*b.dm, 5, u("K"), u("AÇAÍ D'ÁGUA 50%"), {DadosItem(40, 1, 14)});
        // A comanda numbered 31 must not show up in a code search for 31.
        novaNota(*b.dm, 31, kAgora); // a comanda is never a kit
        const QList<LinhaKit> r = b.kits.PesquisaKit(Kits::Pesquisa(opcao), valor);
        QStringList nomes;
        for (const LinhaKit& l : r)
            nomes << l.CONTATO;
        QCOMPARE(nomes, achados);
        for (const LinhaKit& l : r) {
            // Only the closed kit reports baixado().
            QCOMPARE(l.baixado(), l.CONTATO == u("KIT BAIXADO"));
            QCOMPARE(l.TipoKit, l.FLG_TIPO_DOC == u("T") ? u("Temporário") : u("Permanente"));
            if (opcao != int(Kits::Pesquisa::Nome))
                QVERIFY(l.descricao.startsWith(u("31 - REFRIGERANTE GUARANÁ")));
        }
    }

    void itensDoKit()
    {
        Banco b;
        const int doc =
            novoKit(*b.dm, 1, u("K"), u("K"),
                    {DadosItem(31, 2, 7), DadosItem(24, 1, 11.9), DadosItem(13, 0.35, 139.9)});
        // Cancels the product 24 line, which only this kit holds.
        b.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE COD_PROD = 24"));
        const QList<ItemKit> itens = b.kits.ItensKit(doc);
        // The cancelled line is left out; 0.35 × 139.9 = 48.965 is stored as 48.97.
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0].COD_PROD, 31);
        QCOMPARE(itens[1].VLR_QTDE, 0.35);
        QCOMPARE(itens[1].VLR_TOTAL, 48.97);
        // The kit total in the search counts live lines only: 2 × 7 = 14 plus 48.97 gives 62.97.
        QCOMPARE(b.kits.PesquisaKit(Kits::Pesquisa::Nome, u("K")).value(0).Total, 62.97);
    }

    // Stale permanent kits show, temporary ones never; the update ends the alert.
    void precos()
    {
        Banco b;
        // No kits: no alert and no differences.
        QVERIFY(!b.kits.AlertaPcoDifKit());
        novoKit(*b.dm, 1, u("T"), u("TEMP"), {DadosItem(24, 1, 99)});
        QVERIFY(!b.kits.AlertaPcoDifKit());
        QVERIFY(b.kits.VerificaPrecos().isEmpty());
        // A permanent kit at the current prices raises no alert.
        const int perm = novoKit(*b.dm, 2, u("K"), u("PERM"),
                                 {DadosItem(24, 1, 11.9), DadosItem(31, 1.333, 7.0)});
        QVERIFY(!b.kits.AlertaPcoDifKit());
        // A promotion on product 31 covering kAgora makes the kit's 7.0 stale.
        promocao(*b.dm, 31, 8.90, kAgora.addDays(-1), kAgora.addDays(1));
        // A closed kit and a cancelled line are checked too.
        b.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), perm}});
        b.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE COD_PROD = 31"));
        // The alert shows even though the kit is closed and its product 31 line is cancelled.
        QVERIFY(b.kits.AlertaPcoDifKit());
        const QList<DiferencaPreco> d = b.kits.VerificaPrecos();
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].NUM_COMANDA, 2);
        QCOMPARE(d[0].COD_PROD, 31);
        QCOMPARE(d[0].PRECO_ATUAL, 8.90);
        QCOMPARE(d[0].PRECO_KIT, 7.0);
        // One line is updated, and after that the alert is gone.
        QCOMPARE(b.kits.AtualizaPrecos(), 1);
        QVERIFY(!b.kits.AlertaPcoDifKit());
        // 8,90 × 1,333 = 11,8637: the multiplication comes before the rounding.
        QCOMPARE(valor(*b.dm, u("SELECT VLR_TOTAL FROM CMD_ITEM WHERE COD_PROD = 31")).toDouble(),
                 11.86);
        // Product 24's line, whose price was current, keeps 11.9.
        QCOMPARE(valor(*b.dm,
                       u("SELECT VLR_PRECO FROM CMD_ITEM WHERE COD_PROD = 24 AND "
                         "DOCUMENTO = :d"),
                       {{u("d"), perm}})
                     .toDouble(),
                 11.9);
        // The temporary kit keeps its price.
        QCOMPARE(valor(*b.dm, u("SELECT VLR_PRECO FROM CMD_ITEM I JOIN CMD_NOTA N ON "
                                "N.DOCUMENTO = I.DOCUMENTO WHERE N.FLG_TIPO_DOC = 'T'"))
                     .toDouble(),
                 99.0);
        // A promotion without a price is no promotion, as in the item entry.
        promocao(*b.dm, 24, 0, kAgora.addDays(-1), kAgora.addDays(1));
        QVERIFY(!b.kits.AlertaPcoDifKit());
    }

    // Another terminal (its own connection) changes a price, a kit line or a kit's type: the
    // next check shows the alert, and clears it when the change is undone. A check with
    // nothing changed asks one cheap question only.
    void alertaVeMudancaDeOutroTerminal_data()
    {
        // Each row gives a change another terminal makes and the statement that undoes it.
        QTest::addColumn<QString>("muda");
        QTest::addColumn<QString>("desfaz");
        QTest::newRow("preço do produto")
            << u("UPDATE PRODUTO SET VLR_PRECO = 12.5 WHERE COD_PROD = 24")
            << u("UPDATE PRODUTO SET VLR_PRECO = 11.9 WHERE COD_PROD = 24");
        QTest::newRow("promoção")
            << u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 9.9, DATA_PROM_INICIAL = "
                 "'2026-12-01 00:00:00', DATA_PROM_FINAL = '2026-12-31 00:00:00' "
                 "WHERE COD_PROD = 24")
            << u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 0 WHERE COD_PROD = 24");
        QTest::newRow("linha do kit")
            << u("UPDATE CMD_ITEM SET VLR_PRECO = 10 WHERE COD_PROD = 24")
            << u("UPDATE CMD_ITEM SET VLR_PRECO = 11.9 WHERE COD_PROD = 24");
        QTest::newRow("kit temporário vira permanente")
            << u("UPDATE CMD_NOTA SET FLG_TIPO_DOC = 'K' WHERE CONTATO = 'TEMP'")
            << u("UPDATE CMD_NOTA SET FLG_TIPO_DOC = 'T' WHERE CONTATO = 'TEMP'");
        QTest::newRow("linha nova no kit")
            << u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
                 "VLR_QTDE, VLR_PRECO, VLR_TOTAL, CHK_CANCELADO) SELECT DOCUMENTO, NUM_COMANDA, "
                 "9, 1, 31, 1, 1, 1, 'F' FROM CMD_NOTA WHERE CONTATO = 'PERM'")
            << u("DELETE FROM CMD_ITEM WHERE NUM_ITEM = 9");
    }
    void alertaVeMudancaDeOutroTerminal()
    {
        QFETCH(QString, muda);
        QFETCH(QString, desfaz);
        Banco b;
        // A second connection on the same folder, standing for another terminal.
        auto outro = abreBancoTeste(b.pasta);
        const double preco31 =
            valor(*b.dm, u("SELECT VLR_PRECO FROM PRODUTO WHERE COD_PROD = 31")).toDouble();
        novoKit(*b.dm, 1, u("K"), u("PERM"), {DadosItem(24, 1, 11.9), DadosItem(31, 2, preco31)});
        novoKit(*b.dm, 2, u("T"), u("TEMP"), {DadosItem(24, 1, 99)});
        // Product 24's price is made equal to the kit line, so the kit starts in line with the
        // products.
        b.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO = 11.9 WHERE COD_PROD = 24"));
        QVERIFY(!b.kits.AlertaPcoDifKit());
        // A repeat check with nothing changed must cost exactly one statement, counted by
        // instrucoes().
        const qint64 antes = b.dm->instrucoes();
        QVERIFY(!b.kits.AlertaPcoDifKit());
        QCOMPARE(b.dm->instrucoes() - antes, 1);
        outro->ExecutaSQL(muda);
        QVERIFY(b.kits.AlertaPcoDifKit());
        // A second check still reports the alert; reporting it does not clear it.
        QVERIFY(b.kits.AlertaPcoDifKit());
        outro->ExecutaSQL(desfaz);
        // Undoing the change clears the alert on the next check.
        QVERIFY(!b.kits.AlertaPcoDifKit());
    }

    // With no write at all, the alert follows the clock: a promotion that begins shows it, and
    // the day after the promotion's last one clears it.
    void alertaSegueOInicioEOFimDaPromocao()
    {
        Banco b;
        novoKit(*b.dm, 1, u("K"), u("PERM"), {DadosItem(24, 1, 11.9)});
        b.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO = 11.9 WHERE COD_PROD = 24"));
        // The promotion starts one hour after kAgora and ends the next day.
        promocao(*b.dm, 24, 8.5, kAgora.addSecs(3600), kAgora.addDays(1));
        QVERIFY(!b.kits.AlertaPcoDifKit());
        // 3599 seconds in, one second short of the start, there is no alert; one more second
        // reaches the start.
        b.relogio.avanca(3599);
        QVERIFY(!b.kits.AlertaPcoDifKit());
        b.relogio.avanca(1);
        QVERIFY(b.kits.AlertaPcoDifKit());
        // The alert lasts through the last day up to 23:59 and ends at midnight after it.
        b.relogio.define(QDateTime(kAgora.date().addDays(1), QTime(23, 59)));
        QVERIFY(b.kits.AlertaPcoDifKit());
        b.relogio.define(QDateTime(kAgora.date().addDays(2), QTime(0, 0)));
        QVERIFY(!b.kits.AlertaPcoDifKit());
    }

    // Two terminals start 200 kits each in one block on their own connections: 400 numbers,
    // each kit's lines in its own header.
    void doisTerminaisComecamKits()
    {
        Banco b;
        // Card 99 of the demo is blocked: the draw steps over it.
        QVERIFY(conta(*b.dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA = 99")) > 0);
        ConfigAtendimento config;
        config.SEQUENCIAL_KIT = 1;
        TConfigGeral geral;
        ProdutoSelecionado chope;
        chope.COD_PROD = 24;
        chope.FLG_UNIDADE_VENDA = u("UN");
        chope.COD_DEPART = 2;
        // Builds a thread for one terminal; config, geral, chope and the clock are shared by
        // reference and only read.
        auto terminal = [&](int numero) {
            return QThread::create([&, numero] {
                // Another terminal on the same shop, on either engine.
                auto modulo = abreBancoTeste(b.pasta);
                TDMXAL& dm = *modulo;
                InteracaoRoteirizada interacao;
                // The terminal number is passed here, and the lines are later matched to their
                // header through it.
                PersistenciaComanda kit({dm, interacao, b.relogio, config, geral, 1, numero},
                                        QLatin1Char('K'));
                for (int n = 0; n < 200; ++n) {
                    // Alternates permanent and temporary kits, all drawing numbers from the same
                    // block.
                    kit.defineTipoDoc(n % 2 ? QLatin1Char('T') : QLatin1Char('K'));
                    kit.dados.nomeKit = QStringLiteral("KIT %1").arg(numero);
                    kit.NovoDocumento();
                    kit.AbreProposta();
                    // Two lines per kit: 400 kits give 800 lines.
                    for (int i = 0; i < 2; ++i)
                        kit.InsereComanda(chope, 1, 11.9);
                }
                QVERIFY(interacao.erros.isEmpty() && interacao.atencoes.isEmpty());
            });
        };
        QThread* t1 = terminal(1);
        QThread* t2 = terminal(2);
        t1->start();
        t2->start();
        // Waits up to five minutes; wait returns false on timeout.
        QVERIFY(t1->wait(300000));
        QVERIFY(t2->wait(300000));
        // Deleted only after both threads have finished.
        delete t1;
        delete t2;
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE FLG_TIPO_DOC IN ('K', 'T')")),
                 400);
        // No number is used twice.
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(DISTINCT NUM_COMANDA) FROM CMD_NOTA")), 400);
        // Every number up to the highest is used, except the blocked cards.
        QCOMPARE(conta(*b.dm, u("SELECT MAX(NUM_COMANDA) FROM CMD_NOTA")),
                 400 + conta(*b.dm, u("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA "
                                      "<= (SELECT MAX(NUM_COMANDA) FROM CMD_NOTA)")));
        // No kit took a blocked card's number.
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_NOTA N JOIN CART_BLOQUEIO B ON "
                                "B.COD_CARTELA = N.NUM_COMANDA")),
                 0);
        // Each line's terminal matches the name of its header, so no line ended up under the other
        // terminal's kit.
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_ITEM I JOIN CMD_NOTA N ON "
                                "N.DOCUMENTO = I.DOCUMENTO AND N.NUM_COMANDA = I.NUM_COMANDA "
                                "WHERE N.CONTATO = 'KIT ' || I.TERMINAL")),
                 800);
        QCOMPARE(conta(*b.dm, u("SELECT COUNT(*) FROM CMD_ITEM")), 800);
    }

    void renomeia()
    {
        Banco b;
        const int doc = novoKit(*b.dm, 1, u("K"), u("VELHO"), {DadosItem(24, 1, 11.9)});
        const int comanda = novaNota(*b.dm, 77, kAgora);
        // Renames a kit; the same call on comanda 77 leaves it unnamed, so only kits are renamed.
        b.kits.Renomeia(doc, u("NOVO NOME"));
        b.kits.Renomeia(comanda, u("NUNCA"));
        QCOMPARE(
            valor(*b.dm, u("SELECT CONTATO FROM CMD_NOTA WHERE DOCUMENTO = :d"), {{u("d"), doc}})
                .toString(),
            u("NOVO NOME"));
        QVERIFY(valor(*b.dm, u("SELECT CONTATO FROM CMD_NOTA WHERE DOCUMENTO = :d"),
                      {{u("d"), comanda}})
                    .isNull());
    }
};

// No widgets here, so only a core application is built.
QTEST_GUILESS_MAIN(TstKits)
#include "tst_kits.moc"
