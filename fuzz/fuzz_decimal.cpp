// Amounts and quantities as the database and the user hand them over: decimal texts with a
// point or a comma, signs, exponents and whatever else arrives.
#include "ApoioFuzz.h"

#include "platform/Decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    const QString texto =
        textoDe(QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    const auto v = Decimal::deTexto(texto);
    if (!v)
        return 0;
    // What is bound to the database reads back as the same value.
    EXIGE(Decimal::deTexto(v->texto()) == v, texto);
    EXIGE(Decimal::deVariant(v->paraBanco()) == *v, texto);
    for (int casas = 0; casas <= 6; ++casas) {
        const Decimal corta = v->arredondado(casas, Decimal::Arredonda::Corta);
        const Decimal acima = v->arredondado(casas, Decimal::Arredonda::MeioAcima);
        const Decimal par = v->arredondado(casas, Decimal::Arredonda::MeioPar);
        // A cut never goes up; the nearest roundings stay within half a step of the value.
        EXIGE(corta <= *v, texto);
        const Decimal passo = Decimal::deMilionesimos([casas] {
            qint64 p = 1;
            for (int i = casas; i < 6; ++i)
                p *= 10;
            return p;
        }());
        for (const Decimal r : {acima, par}) {
            const Decimal d = r > *v ? r - *v : *v - r;
            EXIGE(d + d <= passo, texto);
        }
        // The printed text is the rounded value, with or without thousands separators.
        const QString sem = v->formata(casas);
        EXIGE(Decimal::deTexto(sem) == acima, texto + QStringLiteral(" -> ") + sem);
        EXIGE(v->formataMilhares(casas).remove(QLatin1Char('.')) == sem, texto);
    }
    return 0;
}
