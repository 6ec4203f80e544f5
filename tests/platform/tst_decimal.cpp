#include "platform/Decimal.h"

#include <QtTest>

using A = Decimal::Arredonda;

namespace
{
Decimal d(const char* t)
{
    return Decimal::deTexto(QString::fromLatin1(t)).value();
}
} // namespace

class TstDecimal : public QObject
{
    Q_OBJECT
private slots:
    void leTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("milionesimos");
        QTest::newRow("ponto") << QStringLiteral("34.975") << qint64(34975000);
        QTest::newRow("virgula") << QStringLiteral("0,25") << qint64(250000);
        QTest::newRow("negativo") << QStringLiteral(" -2.5 ") << qint64(-2500000);
        QTest::newRow("inteiro") << QStringLiteral("139") << qint64(139000000);
        QTest::newRow("sem parte inteira") << QStringLiteral(".5") << qint64(500000);
        QTest::newRow("expoente") << QStringLiteral("1e-06") << qint64(1);
        QTest::newRow("expoente positivo") << QStringLiteral("1.5E+3") << qint64(1500000000);
        QTest::newRow("setima casa meio acima") << QStringLiteral("0.0000005") << qint64(1);
        QTest::newRow("setima casa abaixo") << QStringLiteral("-0.0000004") << qint64(0);
        QTest::newRow("zeros a esquerda")
            << QStringLiteral("000000000000000000000000000000000000000012.5") << qint64(12500000);
    }
    void leTexto()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, milionesimos);
        const auto v = Decimal::deTexto(texto);
        QVERIFY(v);
        QCOMPARE(v->milionesimos(), milionesimos);
    }

    void recusaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazio") << QString();
        QTest::newRow("letras") << QStringLiteral("abc");
        QTest::newRow("duas marcas") << QStringLiteral("1.234,5");
        QTest::newRow("resto") << QStringLiteral("12kg");
        QTest::newRow("grande demais") << QStringLiteral("99999999999999999999");
    }
    void recusaTexto()
    {
        QFETCH(QString, texto);
        QVERIFY(!Decimal::deTexto(texto));
    }

    // What arrives as a double is the decimal it stands for, noise of a binary sum included.
    void leDouble_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("milionesimos");
        QTest::newRow("1,005") << 1.005 << qint64(1005000);
        QTest::newRow("soma 0,1+0,2") << (0.1 + 0.2) << qint64(300000);
        QTest::newRow("2,3799999") << 2.3799999999999994 << qint64(2380000);
        QTest::newRow("4,59996") << 4.59996 << qint64(4599960);
        QTest::newRow("negativo") << -34.975 << qint64(-34975000);
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void leDouble()
    {
        QFETCH(double, valor);
        QFETCH(qint64, milionesimos);
        QCOMPARE(Decimal::deDouble(valor).milionesimos(), milionesimos);
    }

    void leVariant_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<qint64>("milionesimos");
        QTest::newRow("nulo") << QVariant() << qint64(0);
        QTest::newRow("int") << QVariant(7) << qint64(7000000);
        QTest::newRow("longlong") << QVariant(qlonglong(5000000000)) << qint64(5000000000000000);
        QTest::newRow("double") << QVariant(1.005) << qint64(1005000);
        QTest::newRow("texto do banco") << QVariant(QStringLiteral("34.9750")) << qint64(34975000);
        QTest::newRow("bytes") << QVariant(QByteArray("0.350")) << qint64(350000);
        QTest::newRow("ilegivel") << QVariant(QStringLiteral("x")) << qint64(0);
    }
    void leVariant()
    {
        QFETCH(QVariant, valor);
        QFETCH(qint64, milionesimos);
        QCOMPARE(Decimal::deVariant(valor).milionesimos(), milionesimos);
    }

    void textoParaBanco_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("casas") << QStringLiteral("34,975") << QStringLiteral("34.975");
        QTest::newRow("inteiro") << QStringLiteral("2,000") << QStringLiteral("2");
        QTest::newRow("negativo menor que um") << QStringLiteral("-0,5") << QStringLiteral("-0.5");
        QTest::newRow("milionesimo") << QStringLiteral("0.000001") << QStringLiteral("0.000001");
    }
    void textoParaBanco()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        const Decimal v = Decimal::deTexto(entrada).value();
        QCOMPARE(v.paraBanco(), QVariant(texto));
        QCOMPARE(Decimal::deVariant(v.paraBanco()), v);
    }

    void arredonda_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("esperado");
        const int corta = int(A::Corta), acima = int(A::MeioAcima), par = int(A::MeioPar);
        QTest::newRow("corta 4,59996") << "4.59996" << 2 << corta << "4,59";
        QTest::newRow("corta 1,239") << "1.239" << 2 << corta << "1,23";
        QTest::newRow("corta negativo desce") << "-1.231" << 2 << corta << "-1,24";
        QTest::newRow("corta exato") << "3.49" << 2 << corta << "3,49";
        QTest::newRow("meio acima 1,005") << "1.005" << 2 << acima << "1,01";
        QTest::newRow("meio acima 34,975") << "34.975" << 2 << acima << "34,98";
        QTest::newRow("meio acima negativo") << "-1.005" << 2 << acima << "-1,01";
        QTest::newRow("meio acima abaixo do meio") << "1.0049" << 2 << acima << "1,00";
        QTest::newRow("meio par desce") << "38.465" << 2 << par << "38,46";
        QTest::newRow("meio par sobe") << "38.475" << 2 << par << "38,48";
        QTest::newRow("meio par acima do meio") << "38.4651" << 2 << par << "38,47";
        QTest::newRow("tres casas") << "0.3504" << 3 << acima << "0,350";
        QTest::newRow("zero casas") << "2.5" << 0 << acima << "3";
        QTest::newRow("negativo vira zero") << "-0.001" << 2 << acima << "0,00";
    }
    void arredonda()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(int, modo);
        QFETCH(QString, esperado);
        const Decimal v = Decimal::deTexto(valor).value();
        QCOMPARE(v.formata(casas, A(modo)), esperado);
        QCOMPARE(v.arredondado(casas, A(modo)), Decimal::deTexto(esperado).value());
    }

    void formataMilhares_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("sem");
        QTest::addColumn<QString>("com");
        QTest::newRow("milhar") << "1234.56" << 2 << "1234,56"
                                << "1.234,56";
        QTest::newRow("quantidade") << "1234.5" << 3 << "1234,500"
                                    << "1.234,500";
        QTest::newRow("milhoes") << "-1234567.891" << 2 << "-1234567,89"
                                 << "-1.234.567,89";
        QTest::newRow("pequeno") << "999.999" << 2 << "1000,00"
                                 << "1.000,00";
        QTest::newRow("centena") << "123" << 2 << "123,00"
                                 << "123,00";
    }
    void formataMilhares()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(QString, sem);
        QFETCH(QString, com);
        const Decimal v = Decimal::deTexto(valor).value();
        QCOMPARE(v.formata(casas), sem);
        QCOMPARE(v.formataMilhares(casas), com);
    }

    void contas()
    {
        // Weight times price, exact: 0,250 kg at 139,90.
        QCOMPARE(d("0.250") * d("139.90"), d("34.975"));
        QCOMPARE(d("2.01") * d("0.5"), d("1.005"));
        // A product beyond millionths rounds half away from zero.
        QCOMPARE(d("0.000001") * d("0.5"), d("0.000001"));
        QCOMPARE(d("-0.000001") * d("0.5"), d("-0.000001"));
        QCOMPARE(d("34.975") + d("3.49"), d("38.465"));
        QCOMPARE(d("1") - d("1.5"), d("-0.5"));
        QCOMPARE(d("100").dividido(3, 2, A::MeioAcima), d("33.33"));
        QCOMPARE(d("100").dividido(-3, 2, A::MeioAcima), d("-33.33"));
        QCOMPARE(d("0.05").dividido(2, 2, A::MeioPar), d("0.02"));
        QCOMPARE(d("0.05").dividido(2, 2, A::MeioAcima), d("0.03"));
        QCOMPARE(d("5").dividido(0, 2, A::MeioAcima), Decimal());
        QVERIFY(d("1.5") < d("2"));
        QVERIFY(d("2.000").inteiro());
        QVERIFY(!d("2.001").inteiro());
    }
};

QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
