/*
 * Data-driven Qt tests for the helpers that read JSON values as text, integers, floats, dates,
 * date-times and field-typed variants, and that write dates and strings back as JSON text. Each
 * `_data` slot builds named rows, and the slot of the same name fetches the row and compares the
 * helper's result. The float rows switch the default locale per row, and `cleanup` puts back
 * Brazilian Portuguese after every row so no later test parses under the wrong decimal separator.
 */
#include "web/JSONUtils.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QtTest>

namespace
{
// An undefined value, which is what `QJsonObject::value` returns for a missing key, so the rows
// cover a field absent from the object.
const QJsonValue kNenhum(QJsonValue::Undefined);

// Source literals are UTF-8, so converting with `fromUtf8` makes accented text such as "Não"
// arrive as the right characters.
QJsonValue s(const char* texto)
{
    return QJsonValue(QString::fromUtf8(texto));
}
} // namespace

class TstJsonUtils : public QObject
{
    Q_OBJECT
private slots:
    // Qt calls `cleanup` after each test function and each data row, so the locale set by
    // `flutuante` never carries into the next row.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void removeAspas()
    {
        // Quotes are removed wherever they occur, not only at the ends: `"a"b"c"` gives `abc`.
        QCOMPARE(RemoveAspas(QStringLiteral("\"a\"b\"c\"")), QStringLiteral("abc"));
        QCOMPARE(RemoveAspas(QStringLiteral("sem")), QStringLiteral("sem"));
    }

    // Each row gives what `JSONToStr` and `JSONToInt` must return for one input. The text "null"
    // reads like a JSON null, as an empty string and 0. A boolean reads as the text "true" but as
    // integer 0. Objects and arrays give an empty string.
    void leitores_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("inteiro");
        QTest::newRow("nenhum") << kNenhum << QString() << 0;
        QTest::newRow("null JSON") << QJsonValue(QJsonValue::Null) << QString() << 0;
        QTest::newRow("texto null") << s("null") << QString() << 0;
        QTest::newRow("texto 42") << s("42") << QStringLiteral("42") << 42;
        QTest::newRow("número 12") << QJsonValue(12) << QStringLiteral("12") << 12;
        // A fraction is not truncated: 12.5 reads as the text "12.5" but as integer 0.
        QTest::newRow("número 12.5") << QJsonValue(12.5) << QStringLiteral("12.5") << 0;
        QTest::newRow("abc") << s("abc") << QStringLiteral("abc") << 0;
        QTest::newRow("texto com aspas") << s("a\"b") << QStringLiteral("a\"b") << 0;
        QTest::newRow("acentos") << s("Não") << QStringLiteral("Não") << 0;
        QTest::newRow("objeto") << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}}) << QString()
                                << 0;
        QTest::newRow("lista") << QJsonValue(QJsonArray{1}) << QString() << 0;
        QTest::newRow("verdadeiro") << QJsonValue(true) << QStringLiteral("true") << 0;
    }
    void leitores()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(QString, texto);
        QFETCH(int, inteiro);
        QCOMPARE(JSONToStr(valor), texto);
        QCOMPARE(JSONToInt(valor), inteiro);
    }

    // The loop adds every case twice, once under a comma-decimal locale and once under a
    // dot-decimal one. The expected values are the same in both, so `JSONToFloat` must accept
    // "1,5" and "1.5" whatever the default locale. A grouped "1.234,5" gives 0.0 under both.
    void flutuante_data()
    {
        QTest::addColumn<bool>("virgula");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<double>("esperado");
        for (bool virgula : {true, false}) {
            const char* sep = virgula ? "vírgula" : "ponto";
            QTest::addRow("%s: número 1.5", sep) << virgula << QJsonValue(1.5) << 1.5;
            QTest::addRow("%s: texto 1,5", sep) << virgula << s("1,5") << 1.5;
            QTest::addRow("%s: texto 1.5", sep) << virgula << s("1.5") << 1.5;
            QTest::addRow("%s: inteiro", sep) << virgula << QJsonValue(7) << 7.0;
            QTest::addRow("%s: negativo", sep) << virgula << s("-0,25") << -0.25;
            QTest::addRow("%s: milhar não esperado", sep) << virgula << s("1.234,5") << 0.0;
            QTest::addRow("%s: abc", sep) << virgula << s("abc") << 0.0;
            QTest::addRow("%s: null", sep) << virgula << QJsonValue(QJsonValue::Null) << 0.0;
            QTest::addRow("%s: nenhum", sep) << virgula << kNenhum << 0.0;
        }
    }
    void flutuante()
    {
        QFETCH(bool, virgula);
        QFETCH(QJsonValue, valor);
        QFETCH(double, esperado);
        // The default locale is set only for this row; `cleanup` restores it afterwards.
        QLocale::setDefault(virgula ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                    : QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(JSONToFloat(valor), esperado);
    }

    // Only `dd/MM/yyyy` and ISO `yyyy-MM-dd` are accepted, and an ISO time after the date is
    // ignored. Every other shape, a null, a missing value or a number gives `DataZero()` rather
    // than an invalid date.
    void data_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QDate>("esperada");
        const QDate d(2024, 1, 5);
        QTest::newRow("dd/mm/yyyy") << s("05/01/2024") << d;
        QTest::newRow("yyyy-mm-dd") << s("2024-01-05") << d;
        QTest::newRow("com hora depois") << s("2024-01-05T14:03:09") << d;
        QTest::newRow("yyyy/mm/dd") << s("2024/01/05") << DataZero();
        // The day must have two digits: "5/01/2024" is rejected even though it would be
        // unambiguous.
        QTest::newRow("dia só com um dígito") << s("5/01/2024") << DataZero();
        // Month 13 is rejected, which shows the order is day first: "05/13/2024" is not read as
        // month 05, day 13.
        QTest::newRow("mês 13") << s("05/13/2024") << DataZero();
        QTest::newRow("texto") << s("abc") << DataZero();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << DataZero();
        QTest::newRow("nenhum") << kNenhum << DataZero();
        // A number is never read as a date, even when its digits spell out year, month and day.
        QTest::newRow("número") << QJsonValue(20240105) << DataZero();
    }
    void data()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(QDate, esperada);
        QCOMPARE(JSONToDate(valor), esperada);
        // `JSONToVariant` with `ftDate` must agree with `JSONToDate` on every row.
        QCOMPARE(JSONToVariant(TipoCampo::ftDate, valor).toDate(), esperada);
    }

    // Either 'T' or a space may separate date and time, and the day-first date also takes a time.
    // A date alone means midnight. A time alone is put on the `DataZero()` date. An out-of-range
    // hour makes the whole value `DataHoraZero()`.
    void dataHora_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QDateTime>("esperada");
        const QDateTime dh(QDate(2024, 1, 5), QTime(14, 3, 9));
        QTest::newRow("T") << s("2024-01-05T14:03:09") << dh;
        QTest::newRow("espaço") << s("2024-01-05 14:03:09") << dh;
        QTest::newRow("dd/mm/yyyy hh:mm:ss") << s("05/01/2024 14:03:09") << dh;
        QTest::newRow("só a data") << s("2024-01-05") << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        // "14:03" has no date part, so the result is `DataZero()` at 14:03.
        QTest::newRow("hora na data zero") << s("14:03") << QDateTime(DataZero(), QTime(14, 3));
        QTest::newRow("hora inválida") << s("2024-01-05 25:00:00") << DataHoraZero();
        QTest::newRow("texto") << s("abc") << DataHoraZero();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << DataHoraZero();
    }
    void dataHora()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(QDateTime, esperada);
        QCOMPARE(JSONToDateTime(valor), esperada);
        QCOMPARE(JSONToVariant(TipoCampo::ftDateTime, valor).toDateTime(), esperada);
    }

    // The field type decides the variant's type. Integer and word fields become `int` through the
    // same rules as `JSONToInt`. The four decimal types become `double` and accept comma text.
    // Smallint, boolean and time fields stay as the text `JSONToStr` gives.
    void variante_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("integer de texto")
            << int(TipoCampo::ftInteger) << s("4005") << QVariant(4005);
        QTest::newRow("integer de número")
            << int(TipoCampo::ftInteger) << QJsonValue(4005) << QVariant(4005);
        QTest::newRow("integer abc") << int(TipoCampo::ftInteger) << s("abc") << QVariant(0);
        // As in `JSONToInt`, a fraction gives 0 rather than 4005.
        QTest::newRow("integer 4005.5")
            << int(TipoCampo::ftInteger) << QJsonValue(4005.5) << QVariant(0);
        QTest::newRow("word") << int(TipoCampo::ftWord) << QJsonValue(7) << QVariant(7);
        for (TipoCampo t :
             {TipoCampo::ftFloat, TipoCampo::ftCurrency, TipoCampo::ftBCD, TipoCampo::ftFMTBcd})
            QTest::addRow("decimal %d", int(t)) << int(t) << s("2,5") << QVariant(2.5);
        // A smallint field does not become a number: 3 comes back as the string "3".
        QTest::newRow("smallint fica texto")
            << int(TipoCampo::ftSmallint) << QJsonValue(3) << QVariant(QStringLiteral("3"));
        QTest::newRow("boolean fica texto")
            << int(TipoCampo::ftBoolean) << QJsonValue(true) << QVariant(QStringLiteral("true"));
        QTest::newRow("time fica texto")
            << int(TipoCampo::ftTime) << s("10:00") << QVariant(QStringLiteral("10:00"));
        QTest::newRow("string") << int(TipoCampo::ftString) << s("x")
                                << QVariant(QStringLiteral("x"));
    }
    void variante()
    {
        QFETCH(int, tipo);
        QFETCH(QJsonValue, valor);
        QFETCH(QVariant, esperado);
        const QVariant v = JSONToVariant(static_cast<TipoCampo>(tipo), valor);
        // Comparing the meta types first means a row cannot pass with the right value in the wrong
        // type, such as a string "3" where an `int` is expected.
        QCOMPARE(v.metaType(), esperado.metaType());
        QCOMPARE(v, esperado);
    }

    // The first argument chooses how the zero date is written: as "null" when true, or as the date
    // "1899-12-30" when false. A date-time whose time is exactly midnight is written as the date
    // alone. Any other time is written after a space.
    void escritaDatas()
    {
        QCOMPARE(DateToJSON(false, QDate(2024, 1, 5)), QStringLiteral("2024-01-05"));
        QCOMPARE(DateToJSON(true, DataZero()), QStringLiteral("null"));
        QCOMPARE(DateToJSON(false, DataZero()), QStringLiteral("1899-12-30"));
        QCOMPARE(DateTimeToJSON(false, QDateTime(QDate(2024, 1, 5), QTime(14, 3, 9))),
                 QStringLiteral("2024-01-05 14:03:09"));
        QCOMPARE(DateTimeToJSON(false, QDateTime(QDate(2024, 1, 5), QTime(0, 0))),
                 QStringLiteral("2024-01-05"));
        QCOMPARE(DateTimeToJSON(true, DataHoraZero()), QStringLiteral("null"));
        QCOMPARE(DateTimeToJSON(false, DataHoraZero()), QStringLiteral("1899-12-30"));
        // A date read back from what was written is the same date.
        const QDateTime dh(QDate(2023, 12, 31), QTime(23, 59, 58));
        // What `DateTimeToJSON` writes, `JSONToDateTime` reads back to the same value, seconds
        // included.
        QCOMPARE(JSONToDateTime(QJsonValue(DateTimeToJSON(false, dh))), dh);
    }

    // Each row gives the input, the two flags of `StrToJSON` and the expected escaped text. With
    // `dobra` true, every escape's backslash is itself doubled. Curly quotes become escaped
    // straight quotes. `%` is escaped, CR and LF become `\r` and `\n`, and NUL characters are
    // dropped. An empty string becomes "null" only when `nulo` is true.
    void strToJSON_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("dobra");
        QTest::addColumn<bool>("nulo");
        QTest::addColumn<QString>("esperado");
        const QString bs = QStringLiteral("\\");
        // A tab becomes `a\\tb` (two backslashes) when doubled, or `a\tb` (one backslash)
        // otherwise.
        QTest::newRow("tab dobrado") << QStringLiteral("a\tb") << true << false
                                     << QStringLiteral("a") + bs + bs + QStringLiteral("tb");
        QTest::newRow("tab simples") << QStringLiteral("a\tb") << false << false
                                     << QStringLiteral("a") + bs + QStringLiteral("tb");
        QTest::newRow("aspas dobradas")
            << QStringLiteral("\"") << true << false << bs + bs + QStringLiteral("\"");
        // The right single curly quote U+2019 becomes an escaped straight apostrophe.
        QTest::newRow("aspa curva direita")
            << QString(QChar(0x2019)) << true << false << bs + bs + QStringLiteral("'");
        // Both curly double quotes, U+201C and U+201D, become escaped straight double quotes
        // around the text.
        QTest::newRow("aspas curvas duplas")
            << QString(QChar(0x201C)) + QStringLiteral("x") + QString(QChar(0x201D)) << false
            << false << bs + QStringLiteral("\"x") + bs + QStringLiteral("\"");
        // One backslash becomes four when doubled and two otherwise.
        QTest::newRow("barra invertida dobrada") << bs << true << false << bs + bs + bs + bs;
        QTest::newRow("barra invertida") << bs << false << false << bs + bs;
        QTest::newRow("porcento e linhas")
            << QStringLiteral("10%\r\n") << false << false << QStringLiteral("10\\%\\r\\n");
        // The NUL between the letters is removed, not escaped.
        QTest::newRow("nul removido") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                      << false << false << QStringLiteral("ab");
        QTest::newRow("vazio com nulo") << QString() << false << true << QStringLiteral("null");
        // An empty string with `nulo` false stays empty even though `dobra` is true.
        QTest::newRow("vazio sem nulo") << QString() << true << false << QString();
        QTest::newRow("acentos ficam")
            << QStringLiteral("Pão") << true << true << QStringLiteral("Pão");
    }
    void strToJSON()
    {
        QFETCH(QString, texto);
        QFETCH(bool, dobra);
        QFETCH(bool, nulo);
        QFETCH(QString, esperado);
        QCOMPARE(StrToJSON(texto, dobra, nulo), esperado);
    }

    void textoJSON()
    {
        // `TextoJSON` writes a value as compact JSON text: strings quoted, null as the literal,
        // and objects with no spaces.
        QCOMPARE(TextoJSON(s("a")), QStringLiteral("\"a\""));
        QCOMPARE(TextoJSON(QJsonValue(QJsonValue::Null)), QStringLiteral("null"));
        QCOMPARE(TextoJSON(QJsonValue(5)), QStringLiteral("5"));
        QCOMPARE(TextoJSON(QJsonValue(QJsonObject{{QStringLiteral("a"), 1}})),
                 QStringLiteral("{\"a\":1}"));
    }
};

// Nothing here shows widgets, so a `QCoreApplication` is enough for the run.
QTEST_GUILESS_MAIN(TstJsonUtils)
#include "tst_jsonutils.moc"
