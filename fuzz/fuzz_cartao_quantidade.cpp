// What the attendant types into the card field (with and without a card prefix) and into the
// quantity field.
#include "ApoioFuzz.h"

#include "data/TDMXAL.h"
#include "orderentry/EntradaItem.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Clock.h"

#include <cmath>

namespace
{
void cartao(const QString& texto, const QString& prefixo)
{
    const NumeroCartao lido = leNumeroCartao(texto, prefixo);
    for (QChar c : lido.digitos)
        EXIGE(c >= QLatin1Char('0') && c <= QLatin1Char('9'), lido.digitos);
    if (!prefixo.isEmpty() && !texto.startsWith(prefixo))
        EXIGE(lido.numero == 0, texto);
    if (lido.numero) {
        EXIGE(*lido.numero >= 0, lido.digitos);
        // The number is the digits' value: no digit lost or added.
        QString semZeros = lido.digitos;
        while (semZeros.size() > 1 && semZeros.front() == QLatin1Char('0'))
            semZeros.remove(0, 1);
        EXIGE(QString::number(*lido.numero) == semZeros, lido.digitos);
    } else {
        // Refused only when there is nothing or more than an int holds.
        EXIGE(lido.digitos.isEmpty() || lido.digitos.toULongLong() > 2147483647ULL ||
                  lido.digitos.size() > 18,
              lido.digitos);
    }
}

void quantidade(const QString& texto)
{
    static TDMXAL dm(QStringLiteral("fuzz"));
    static FixedClock relogio(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    static InteracaoMuda interacao;
    static EntradaItem entrada(dm, interacao, relogio, 1, 1000);

    const double valor = ValorDigitado(texto);
    EXIGE(std::isfinite(valor), texto);
    if (!entrada.VerificaQuantidade(texto))
        EXIGE(valor <= 1000, texto + QStringLiteral(" -> ") + QString::number(valor));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    if (tamanho < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados + 1),
                           static_cast<qsizetype>(tamanho - 1));
    switch (dados[0] % 3) {
    case 0:
        quantidade(textoDe(bytes));
        break;
    case 1:
        cartao(textoDe(bytes), QString());
        break;
    default: {
        // The prefix is the text up to the first '|'.
        const QString tudo = textoDe(bytes);
        const qsizetype barra = tudo.indexOf(QLatin1Char('|'));
        cartao(barra < 0 ? tudo : tudo.mid(barra + 1), barra < 0 ? QString() : tudo.left(barra));
    }
    }
    return 0;
}
