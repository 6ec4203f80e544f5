/*
 * Converts the texts of report window boxes to whole numbers and dd/MM/yyyy dates, trimming spaces
 * first. Of the two throwing variants, only the date one names the control to focus.
 */
#include "FalhaCampo.h"
#include "platform/Arquivos.h"

namespace LeituraCampos
{

std::optional<int> inteiroDosDigitos(const QString& texto)
{
    // Only the digits are converted; too many of them make toInt fail, which gives nothing.
    return inteiro(SomenteNumeros(texto));
}

std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int inteiroOuErro(const QString& texto)
{
    const auto v = inteiro(texto);
    if (!v)
        throw Falha(QStringLiteral("'") + texto +
                    QStringLiteral("' não é um valor inteiro válido"));
    return *v;
}

QDate data(const QString& texto)
{
    // The day and month need two digits and the year four; a day that does not exist, such as
    // 31/02, gives an invalid date.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QDate dataOuErro(const QString& campo, const QString& texto)
{
    const QDate d = data(texto);
    if (!d.isValid())
        throw FalhaCampo(campo, QStringLiteral("'") + texto +
                                    QString::fromUtf8("' não é uma data válida"));
    return d;
}

} // namespace LeituraCampos
