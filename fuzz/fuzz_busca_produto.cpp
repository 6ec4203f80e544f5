// What is typed or scanned into the product field, looked up in the demo shop: codes,
// barcodes, scale labels (COD_BAL digits of code, then the amount) and linked barcodes.
#include "ApoioFuzz.h"

#include "data/TDMXAL.h"
#include "orderentry/EntradaItem.h"
#include "platform/Clock.h"
#include "platform/FonteConexao.h"

#include <QTemporaryDir>
#include <cmath>

namespace
{
struct Loja {
    QTemporaryDir pasta;
    TDMXAL dm{QStringLiteral("fuzz")};
    FixedClock relogio{QDateTime(QDate(2024, 5, 10), QTime(12, 0))};
    InteracaoMuda interacao;
    std::unique_ptr<EntradaItem> entrada;

    Loja()
    {
        qputenv("BRISVEL_HOME", pasta.path().toUtf8());
        defineRelogio(&relogio);
        DescricaoConexao c;
        c.texto = pasta.filePath(QStringLiteral("shop.db"));
        c.lojaDemo = true;
        const QString erro = dm.DataModuleCreate(c);
        if (!erro.isEmpty())
            falhaPropriedade("a loja demo abre", erro);
        entrada = std::make_unique<EntradaItem>(dm, interacao, relogio, 1, 0);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    static Loja loja;
    if (tamanho < 1 || tamanho > 64)
        return 0;
    // Customer 0 (none) or a demo customer with special prices.
    const int cliente = dados[0] % 2;
    const QString texto = textoDe(
        QByteArray(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(tamanho - 1)));

    const ResultadoBusca r = loja.entrada->BuscaProduto(texto, cliente);
    if (r.quantidadeEtiqueta) {
        const double q = *r.quantidadeEtiqueta;
        EXIGE(std::isfinite(q) && q >= 0, texto + QStringLiteral(" -> ") + QString::number(q));
    }
    if (r.produto) {
        EXIGE(r.produto->COD_PROD > 0, texto);
        EXIGE(r.produto->VLR_PRECO > 0 ||
                  loja.entrada->ConsultaPrecoProduto(*r.produto, cliente) > 0,
              texto);
    }
    return 0;
}
