// Frames from a serial scale: any bytes, in any pieces, for each protocol.
#include "ApoioFuzz.h"

#include "platform/Balanca.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    const auto modelo = static_cast<ModeloBalanca>(dados[0] % 4);
    // The second byte cuts the answer in two reads, as the port hands them over.
    const size_t corte = std::min<size_t>(dados[1], tamanho - 2);
    const QByteArray resposta(reinterpret_cast<const char*>(dados + 2),
                              static_cast<qsizetype>(tamanho - 2));
    // Five digits of grams in every protocol (Urano writes them as kg with three decimals).
    const double maximo = modelo == ModeloBalanca::Urano ? 99999.999 : 99.999;

    QByteArray buffer;
    for (const QByteArray& parte : {resposta.left(static_cast<qsizetype>(corte)),
                                    resposta.mid(static_cast<qsizetype>(corte))}) {
        buffer += parte;
        for (;;) {
            const qsizetype antes = buffer.size();
            const std::optional<double> peso = ProtocoloBalanca::interpretaResposta(modelo, buffer);
            if (!peso)
                break;
            EXIGE(std::isfinite(*peso) && *peso >= 0 && *peso <= maximo,
                  QString::number(*peso, 'g', 17));
            // Each answer read consumes bytes, so the reading loop always ends.
            EXIGE(buffer.size() < antes, QString::number(antes));
        }
    }
    return 0;
}
