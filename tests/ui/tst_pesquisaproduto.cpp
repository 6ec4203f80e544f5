/*
 * Tests PesquisaProduto against the test database that abreBancoTeste opens in a temporary folder.
 * initTestCase opens it once and adds products 60 to 65, which every data-driven slot then shares.
 * parametros checks how a typed text becomes query parameters, and busca checks which product
 * codes a search returns and in what order. precoDoDia moves a fixed clock around a promotion to
 * see which price a search reports. The member clock is pinned to noon today, so results do not
 * depend on when the test runs.
 */
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"
#include "ui/PesquisaProduto.h"

#include <QtTest>

// The product search list: what a typed text searches and the price of the day.
class TstPesquisaProduto : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void parametros_data();
    void parametros();
    void busca_data();
    void busca();
    void precoDoDia_data();
    void precoDoDia();

private:
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    FixedClock m_relogio{QDateTime(QDate::currentDate(), QTime(12, 0))};
};

void TstPesquisaProduto::initTestCase()
{
    m_pasta = std::make_unique<PastaTeste>();
    m_dm = abreBancoTeste(*m_pasta);
    // The rows cover the filters busca checks: 60 and 61 differ only by a percent sign against a
    // digit, 62 is inactive ('F'), 63 has type 'M', 64 belongs to store 2 and 65 has seven digits
    // in its description.
    m_dm->ExecutaSQL(QStringLiteral(
        "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CHK_ATIVO, FLG_TIPO_PRODUTO) VALUES "
        "(60, 1, 'DESCONTO 50% LIMAO', 'T', 'V'), (61, 1, 'DESCONTO 500 LIMAO', 'T', 'V'), "
        "(62, 1, 'CHOPE INATIVO', 'F', 'V'), (63, 1, 'CHOPE MATERIA PRIMA', 'T', 'M'), "
        "(64, 2, 'CHOPE DE OUTRA LOJA', 'T', 'V'), (65, 1, 'COPO 1234567', 'T', 'S')"));
}

void TstPesquisaProduto::cleanupTestCase()
{
    // The database was opened from the folder, so it is released before the folder goes.
    m_dm.reset();
    m_pasta.reset();
}

void TstPesquisaProduto::parametros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("cod");
    QTest::addColumn<QString>("contem");
    QTest::newRow("codigo") << "12" << 12 << "%12%";
    QTest::newRow("seis digitos") << "123456" << 123456 << "%123456%";
    // Up to six digits the text is also taken as a code, but '1234567' gives Cod 0 while the four
    // text patterns still get the digits.
    QTest::newRow("sete digitos nao e codigo") << "1234567" << 0 << "%1234567%";
    QTest::newRow("texto") << "chope" << 0 << "%chope%";
    // An empty text leaves the patterns empty rather than turning them into '%%'.
    QTest::newRow("vazio") << "" << 0 << "";
    // Percent and underscore are escaped with a backslash so they match as plain characters, and
    // then the whole text is wrapped in %.
    QTest::newRow("curingas literais") << "50%_" << 0 << "%50\\%\\_%";
}

void TstPesquisaProduto::parametros()
{
    QFETCH(QString, texto);
    QFETCH(int, cod);
    QFETCH(QString, contem);
    const Parametros p = PesquisaProduto(*m_dm, 1, m_relogio).parametros(texto);
    QCOMPARE(p.value(QStringLiteral("Cod")).toInt(), cod);
    // The same pattern goes to the description, barcode, package barcode and supplier reference
    // parameters.
    for (const char* nome : {"Desc", "Barras", "BarrasEmb", "RefForn"})
        QCOMPARE(p.value(QString::fromUtf8(nome)).toString(), contem);
}

void TstPesquisaProduto::busca_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("codigos");
    QTest::newRow("percentual literal") << "50%" << QList<int>{60};
    QTest::newRow("codigo ou descricao") << "39" << QList<int>{39};
    // Seven digits are not a code, so only the description of 65 matches.
    QTest::newRow("sete digitos so nos textos") << "1234567" << QList<int>{65};
    // Of the chope rows, 62 (inactive), 63 (type 'M') and 64 (store 2) are left out.
    QTest::newRow("ativos de venda da loja") << "chope" << QList<int>{26, 24, 25};
    QTest::newRow("embalagem") << "7891991015011" << QList<int>{38};
    // A quote in the text is just a character: the search returns nothing and does not fail.
    QTest::newRow("aspas") << "D'AGUA" << QList<int>{};
    // Accented descriptions sort with their plain letters.
    QTest::newRow("ordem da lingua") << "500ML" << QList<int>{34, 33, 25};
}

void TstPesquisaProduto::busca()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, codigos);
    ConjuntoDados lista(*m_dm);
    PesquisaProduto(*m_dm, 1, m_relogio).busca(lista, texto);
    QList<int> obtidos;
    for (int i = 0; i < lista.quantidade(); ++i)
        obtidos << lista.valor(i, QStringLiteral("COD_PROD")).toInt();
    QCOMPARE(obtidos, codigos);
}

void TstPesquisaProduto::precoDoDia_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<double>("preco");
    // The demo promotion runs from 30 days ago to 365 days ahead.
    QTest::newRow("hoje") << 0 << 8.90;
    QTest::newRow("primeiro dia") << -30 << 8.90;
    QTest::newRow("ultimo dia") << 365 << 8.90;
    // One day beyond either end, -31 or 366, brings back the regular price.
    QTest::newRow("antes") << -31 << 11.90;
    QTest::newRow("depois") << 366 << 11.90;
}

void TstPesquisaProduto::precoDoDia()
{
    QFETCH(int, dias);
    QFETCH(double, preco);
    // The time is 23:59 of the shifted day, so the last minute of each boundary day is what gets
    // tested.
    FixedClock relogio(QDateTime(QDate::currentDate().addDays(dias), QTime(23, 59)));
    ConjuntoDados lista(*m_dm);
    // The text '24' must find exactly one row, product 24, which has the promotion.
    PesquisaProduto(*m_dm, 1, relogio).busca(lista, QStringLiteral("24"));
    QCOMPARE(lista.quantidade(), 1);
    QCOMPARE(lista.valor(0, QStringLiteral("VLR_PRECO")).toDouble(), preco);
}

QTEST_GUILESS_MAIN(TstPesquisaProduto)
#include "tst_pesquisaproduto.moc"
