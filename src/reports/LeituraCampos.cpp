#include "FalhaCampo.h"
#include "platform/Arquivos.h"

namespace LeituraCampos
{

std::optional<int> inteiroDosDigitos(const QString& texto)
{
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
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace LeituraCampos
