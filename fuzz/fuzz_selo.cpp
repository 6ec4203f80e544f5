// Record seals over any value of each column type the sealed rows hold.
#include "ApoioFuzz.h"

#include "orderentry/Autenticacao.h"
#include "platform/CodePage.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace
{
QVariant valor(FuzzedDataProvider& fdp, bool& ehData)
{
    ehData = false;
    switch (fdp.ConsumeIntegralInRange(0, 6)) {
    case 0:
        return fdp.ConsumeIntegral<int>();
    case 1:
        return fdp.ConsumeIntegral<qlonglong>();
    case 2:
        return fdp.ConsumeFloatingPoint<double>();
    case 3:
        // Years 2 to 9999.
        return QDate::fromJulianDay(fdp.ConsumeIntegralInRange<qint64>(1721790, 5373484));
    case 4:
        return QDateTime(QDate::fromJulianDay(fdp.ConsumeIntegralInRange<qint64>(1721790, 5373484)),
                         QTime::fromMSecsSinceStartOfDay(fdp.ConsumeIntegralInRange(0, 86399999)));
    case 5:
        // A date column read from SQLite arrives as text.
        ehData = true;
        return textoDe(QByteArray::fromStdString(fdp.ConsumeRandomLengthString(40)));
    default:
        return textoDe(QByteArray::fromStdString(fdp.ConsumeRandomLengthString(80)));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    FuzzedDataProvider fdp(dados, tamanho);
    QString texto;
    for (int i = 0; i < 6 && fdp.remaining_bytes() > 0; ++i) {
        bool ehData = false;
        const QVariant v = valor(fdp, ehData);
        const QString t = textoRegional(v, ehData);
        // The same value always gives the same text.
        EXIGE(t == textoRegional(v, ehData), t);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            EXIGE(t == QString::number(v.toLongLong()), t);
            break;
        case QMetaType::Double: {
            // Decimal comma; the text reads back as the value to 15 significant digits.
            EXIGE(!t.contains(QLatin1Char('.')), t);
            const double d = v.toDouble();
            if (std::isfinite(d)) {
                bool ok = false;
                const double lido =
                    QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                // 15 digits of the largest doubles round past the largest double.
                EXIGE((ok && std::fabs(lido - d) <= std::fabs(d) * 1e-14) ||
                          std::fabs(d) > 1.797693134862e308,
                      t);
            }
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            static const QRegularExpression forma(
                QStringLiteral("^(\\d\\d/\\d\\d/\\d{4,}( \\d\\d:\\d\\d:\\d\\d)?)?$"));
            EXIGE(forma.match(t).hasMatch(), t);
            break;
        }
        default:
            break;
        }
        texto += t;
    }
    // A seal depends on the text alone and stays a whole number within its range.
    const QByteArray bytes = CodePage::paraWindows1252(texto);
    const double selo = AutenticaRegPaf(bytes);
    EXIGE(selo == AutenticaRegPaf(QByteArray(bytes.constData(), bytes.size())), texto);
    EXIGE(selo >= 0 && selo <= 255.0 * 255 * 256 / 2 && selo == std::floor(selo), texto);
    return 0;
}
