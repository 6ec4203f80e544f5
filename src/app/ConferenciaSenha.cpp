/*
 * Checks the typed employee code for the card-blocking login. One query gives the name shown while
 * the code is typed. Another gives the store's cash-out flag and stored password. The password is
 * compared before the flag, so a wrong password is reported ahead of a missing permission.
 */
#include "ConferenciaSenha.h"

#include "data/TDMXAL.h"
#include "platform/Falha.h"

#include <QSqlQuery>

namespace
{

// Parses the trimmed text as an integer: " 12 " gives 12 and true, while "" or "12a" give false,
// so both callers skip the database entirely.
bool codigo(const QString& texto, int* valor)
{
    bool ok = false;
    *valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString NomeFuncionario(TDMXAL& dm, const QString& codigoDigitado)
{
    int cod = 0;
    if (!codigo(codigoDigitado, &cod))
        return QString();
    return dm.escalar(QStringLiteral("qrFunc"), {{QStringLiteral("iCod"), cod}}).toString();
}

ResultadoLogin ConfereLogin(TDMXAL& dm, int codLoja, const QString& codigoDigitado,
                            const QString& senha)
{
    const ResultadoLogin invalida{false, QString::fromUtf8("Senha Inválida")};
    if (senha.isEmpty())
        return invalida;
    QString senhaGravada;
    QString sangrias;
    int cod = 0;
    // An unparsable code leaves both values empty, which the check below refuses as an invalid
    // password.
    if (codigo(codigoDigitado, &cod)) {
        try {
            QSqlQuery q =
                dm.executa(QStringLiteral("qrConfere"),
                           {{QStringLiteral("icod"), cod}, {QStringLiteral("PLOJA"), codLoja}});
            if (q.next()) {
                sangrias = q.value(0).toString().trimmed();
                senhaGravada = q.value(1).toString();
            }
            // Drains any further rows; only the first row is used.
            while (q.next()) {
            }
        } catch (const Falha&) {
            // A failed lookup leaves nothing to compare with: the password is refused below.
        }
    }
    // A stored password that is NULL or blank matches nothing typed.
    if (senhaGravada.trimmed().isEmpty() || senha != senhaGravada)
        return invalida;
    // Reached only with a matching password; any flag other than exactly "T" after trimming is
    // refused, including "t".
    if (sangrias != QLatin1String("T"))
        return {false, QString::fromUtf8("Funcionário sem permissão")};
    return {true, QString()};
}
