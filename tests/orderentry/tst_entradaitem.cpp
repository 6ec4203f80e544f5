/*
 * Checks EntradaItem's product lookup, scale-label reading, price choice and quantity checks
 * against a test database opened in a folder of its own, with no window involved. Each test builds
 * an Ambiente, calls EntradaItem directly, and reads the outcome from the returned ResultadoBusca
 * or from the warnings that InteracaoRoteirizada collects in atencoes. The clock is a FixedClock
 * that a test can move, so promotion periods are checked against a chosen moment. ValorDigitado, a
 * free function, is checked on its own against typed texts.
 */
#include "orderentry/EntradaItem.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QtTest>

class TstEntradaItem : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Members are built in declaration order: dm needs pasta, and entrada needs dm, interacao
        // and relogio, so entrada has to stay last.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        // Today at 20:00, so a promotion running from yesterday to tomorrow is in effect until
        // precoACobrar moves the clock.
        FixedClock relogio{QDateTime(QDate::currentDate(), QTime(20, 0))};
        // The last argument is the one limiteDeQuantidade varies; with 0, the rows there show a
        // limit of 1000 applying.
        EntradaItem entrada{*dm, interacao, relogio, 1, 0};
    };

private slots:
    // Each row gives the typed text, the expected product code (0 for none) and, only when not
    // empty, the expected textoProduto.
    void busca_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("produto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("codigo") << u("24") << 24 << QString();
        // Leading zeros are dropped before the code lookup.
        QTest::newRow("codigo com zeros") << u("0024") << 24 << QString();
        QTest::newRow("barras") << u("7894900011517") << 30 << u("30");
        // A barcode that is not the product's own still reaches product 30, through the
        // linked-barcode lookup.
        QTest::newRow("barras vinculada") << u("7894900011500") << 30 << u("30");
        // The same linked barcode with an R in front finds nothing, so that prefix keeps the
        // lookup off the linked barcodes.
        QTest::newRow("R nao usa vinculada") << u("R7894900011500") << 0 << QString();
        QTest::newRow("codigo com letra") << u("R12") << 0 << QString();
        QTest::newRow("inexistente") << u("999") << 0 << QString();
        QTest::newRow("vazio") << u("  ") << 0 << QString();
    }
    void busca()
    {
        QFETCH(QString, digitado);
        QFETCH(int, produto);
        QFETCH(QString, texto);
        Ambiente a;
        const ResultadoBusca r = a.entrada.BuscaProduto(digitado, 0);
        QCOMPARE(r.produto ? r.produto->COD_PROD : 0, produto);
        if (!texto.isEmpty())
            QCOMPARE(r.textoProduto, texto);
        // No row, not even a failed lookup, may raise a warning from BuscaProduto itself.
        QVERIFY(a.interacao.atencoes.isEmpty());
    }

    void etiquetaDeBalanca()
    {
        Ambiente a;
        // Product 51 is renumbered to 123 with price 15, so the code inside the label finds it.
        a.dm->ExecutaSQL(
            u("UPDATE PRODUTO SET COD_PROD = 123, VLR_PRECO = 15 WHERE COD_PROD = 51"));
        // "2", code 0123, amount 0004509 (R$ 45,09), check digit not verified.
        const ResultadoBusca r = a.entrada.BuscaProduto(u("2012300045097"), 0);
        QVERIFY(r.produto);
        QCOMPARE(r.produto->COD_PROD, 123);
        // The code text keeps its four digits, leading zero included.
        QCOMPARE(r.textoProduto, u("0123"));
        // The label carries an amount, not a quantity: 45.09 / 15 = 3.006.
        QCOMPARE(*r.quantidadeEtiqueta, 3.006);
    }

    void etiquetaComValorQueNaoEDigitos_data()
    {
        QTest::addColumn<QString>("etiqueta");
        // "2", code 0123, then an amount that a double reads but that is not seven digits.
        QTest::newRow("sinal") << u("20123-0045097");
        QTest::newRow("expoente") << u("2012300001e57");
    }
    void etiquetaComValorQueNaoEDigitos()
    {
        QFETCH(QString, etiqueta);
        Ambiente a;
        a.dm->ExecutaSQL(
            u("UPDATE PRODUTO SET COD_PROD = 123, VLR_PRECO = 15 WHERE COD_PROD = 51"));
        // The product is found; the amount fails its conversion, so the quantity is 0.
        const ResultadoBusca r = a.entrada.BuscaProduto(etiqueta, 0);
        QVERIFY(r.produto);
        QCOMPARE(*r.quantidadeEtiqueta, 0.0);
    }

    void etiquetaComCodigoInvalido()
    {
        Ambiente a;
        const ResultadoBusca r = a.entrada.BuscaProduto(u("20A1200045097"), 0);
        // A letter inside the code part of a label is refused with a warning, unlike an unknown
        // plain code in busca, which raises none.
        QVERIFY(!r.produto);
        QCOMPARE(a.interacao.atencoes, QStringList{u("Código de Barras Inválido!")});
    }

    void precoACobrar()
    {
        Ambiente a;
        // Product 25 has a special price for customer 2; product 24 is on promotion.
        ProdutoSelecionado chope500 = *a.entrada.BuscaProduto(u("25"), 0).produto;
        // The second argument is the customer: 0 pays the regular 16.9 and customer 2 its special
        // 14.9.
        QCOMPARE(a.entrada.ConsultaPrecoProduto(chope500, 0), 16.9);
        QCOMPARE(a.entrada.ConsultaPrecoProduto(chope500, 2), 14.9);
        // The promotion runs from yesterday to tomorrow, so it covers the clock's moment.
        a.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 12.5, DATA_PROM_INICIAL = :i, "
                           "DATA_PROM_FINAL = :f WHERE COD_PROD = 25"),
                         {{u("i"), QDate::currentDate().addDays(-1)},
                          {u("f"), QDate::currentDate().addDays(1)}});
        QCOMPARE(a.entrada.ConsultaPrecoProduto(chope500, 2), 14.9); // the customer price wins
        // Customer 3 has no special price, so the promotion price applies.
        QCOMPARE(a.entrada.ConsultaPrecoProduto(chope500, 3), 12.5);
        // Promotion over: the regular price.
        a.relogio.define(QDateTime(QDate::currentDate().addDays(2), QTime(20, 0)));
        // Two days ahead, the promotion's final date has passed.
        QCOMPARE(a.entrada.ConsultaPrecoProduto(chope500, 3), 16.9);
    }

    void precoZeroComPromocaoEAceito()
    {
        Ambiente a;
        // With the regular price at 0, product 24 is still accepted and its promotion price 8.9 is
        // charged.
        a.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO = 0 WHERE COD_PROD = 24"));
        const ResultadoBusca r = a.entrada.BuscaProduto(u("24"), 0);
        QVERIFY(r.produto);
        QCOMPARE(a.entrada.ConsultaPrecoProduto(*r.produto, 0), 8.9);
        // Product 1 at price 0 is refused with a warning instead.
        a.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO = 0 WHERE COD_PROD = 1"));
        QVERIFY(!a.entrada.BuscaProduto(u("1"), 0).produto);
        QCOMPARE(a.interacao.atencoes, QStringList{u("Preço Inválido!")});
    }

    void valorDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("inteiro") << u("2") << 2.0;
        // Spaces are trimmed and '.' groups thousands, while ',' marks decimals.
        QTest::newRow("milhar") << u(" 1.000 ") << 1000.0;
        QTest::newRow("decimais") << u("0,350") << 0.35;
        // Text that is no number gives 0.
        QTest::newRow("letras") << u("abc") << 0.0;
        // Texts a double reads that are no quantity: never infinite or NaN in an item.
        QTest::newRow("nan") << u("nan") << 0.0;
        QTest::newRow("infinito") << u("inf") << 0.0;
        QTest::newRow("estouro") << u("1e999") << 0.0;
    }
    void valorDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(ValorDigitado(texto), valor);
    }

    void limiteDeQuantidade_data()
    {
        // recusada is the expected result of VerificaQuantidade, true meaning refused; mensagem is
        // the expected first warning, empty when none is expected.
        QTest::addColumn<int>("limiteIni");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vazia") << 0 << QString() << true << u("Quantidade inválida!");
        // With a terminal limit of 0, 1000 is accepted and 1000,5 is over.
        QTest::newRow("no limite da loja") << 0 << u("1000") << false << QString();
        QTest::newRow("acima do limite da loja")
            << 0 << u("1000,5") << true << u("Quantidade Acima do Limite !!!");
        // A terminal limit of 5 replaces the store's: 6 is refused and 4,5 accepted.
        QTest::newRow("limite do terminal")
            << 5 << u("6") << true << u("Quantidade Acima do Limite !!!");
        QTest::newRow("dentro do terminal") << 5 << u("4,5") << false << QString();
        // "." groups thousands, as the window reads it: a thousand and one is over the limit.
        QTest::newRow("milhar com ponto")
            << 0 << u("1.001") << true << u("Quantidade Acima do Limite !!!");
        QTest::newRow("milhar e decimais") << 0 << u("1.000,000") << false << QString();
    }
    void limiteDeQuantidade()
    {
        QFETCH(int, limiteIni);
        QFETCH(QString, quantidade);
        QFETCH(bool, recusada);
        QFETCH(QString, mensagem);
        Ambiente a;
        // Built here because the limit is a constructor argument; a.entrada plays no part in this
        // test.
        EntradaItem entrada(*a.dm, a.interacao, a.relogio, 1, limiteIni);
        QCOMPARE(entrada.VerificaQuantidade(quantidade), recusada);
        // value(0) gives an empty string when no warning was raised, which matches the rows that
        // expect none.
        QCOMPARE(a.interacao.atencoes.value(0), mensagem);
    }
};

// Runs without a GUI application, since this test class creates no window.
QTEST_GUILESS_MAIN(TstEntradaItem)
#include "tst_entradaitem.moc"
