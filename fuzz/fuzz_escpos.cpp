// Descriptions, observations and names of any text on their way to a receipt printer: the
// production ticket's layout and the ESC/POS encoder (CP850).
#include "ApoioFuzz.h"

#include "printing/EscPos.h"
#include "printing/TicketProducao.h"

#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>

namespace
{
// Columns a line takes on the printer: one per character, tabs to the next stop of 8.
int colunas(const QString& linha)
{
    int c = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha[i] == QLatin1Char('\t'))
            c = (c / 8 + 1) * 8;
        else if (!linha[i].isLowSurrogate() || i == 0 || !linha[i - 1].isHighSurrogate())
            ++c;
    }
    return c;
}

QString texto(FuzzedDataProvider& fdp)
{
    return textoDe(QByteArray::fromStdString(fdp.ConsumeRandomLengthString(96)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    FuzzedDataProvider fdp(dados, tamanho);
    ItemTicket item;
    item.codProd = fdp.ConsumeIntegral<int>();
    item.codVendFiltro = fdp.ConsumeIntegral<int>();
    // Any quantity a row can hold, also infinite or NaN; the ticket line of a quantity past
    // 15 digits may be wider, so those are left to the unit test.
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        item.quant = std::numeric_limits<double>::quiet_NaN();
        break;
    case 1:
        item.quant = -std::numeric_limits<double>::infinity();
        break;
    default:
        item.quant = fdp.ConsumeFloatingPointInRange(-1e15, 1e15);
    }
    item.hora = QStringLiteral("12:30");
    item.descricao = texto(fdp);
    item.nome = texto(fdp);
    if (fdp.ConsumeBool())
        item.obs = texto(fdp);
    EncoderEscPos encoder;
    encoder.modelo = static_cast<ModeloEscPos>(fdp.ConsumeIntegralInRange(0, 3));
    encoder.linhasEntreCupons = fdp.ConsumeIntegral<int>();
    const QString livre = texto(fdp);

    // Every line of an item's block fits the 40 columns of the ticket.
    const QList<AtendenteTicket> atendentes = TicketProducao::atendentes({item});
    const QString corpo = TicketProducao::corpo(atendentes, {item});
    for (const QString& linha : corpo.split(QLatin1Char('\n')))
        EXIGE(colunas(linha) <= 40, linha);

    // One byte per character (a pair of surrogates is one), and no control byte but the tab:
    // stored text must never reach the printer as a command.
    for (const QString& linha : {item.descricao, item.nome, livre}) {
        const QByteArray b = encoder.texto(linha);
        EXIGE(b.size() == colunas(QString(linha).replace(QLatin1Char('\t'), QLatin1Char(' '))),
              linha);
        for (char c : b)
            EXIGE(static_cast<unsigned char>(c) >= 0x20 || c == '\t', linha);
    }
    const QByteArray recibo = encoder.codifica({livre, item.descricao + kTagCorte + item.nome});
    EXIGE(recibo.startsWith(encoder.inicio()), livre);
    return 0;
}
