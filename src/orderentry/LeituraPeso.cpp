/*
 * Reads a product's weight from the scale, but only for products sold by KG while the scale is
 * enabled in the settings. When configured, it sends the product's price to the scale first. It
 * keeps offering another reading until a weight of at least one gram arrives or the user declines,
 * which discards the product.
 */
#include "LeituraPeso.h"

#include "EntradaItem.h"
#include "platform/Balanca.h"
#include "platform/Interacao.h"
#include "settings/Configuracao.h"

ResultadoPeso BuscaPeso(const ProdutoSelecionado& produto, const ConfigAtendimento& config,
                        Balanca& balanca, Interacao& interacao)
{
    ResultadoPeso r;
    // Any other unit, or a disabled scale, returns the default-constructed result untouched; " kg
    // " still counts as KG after trimming and upper-casing.
    if (!config.BalancaAtivo ||
        produto.FLG_UNIDADE_VENDA.trimmed().toUpper() != QLatin1String("KG"))
        return r;
    for (;;) {
        double peso = 0;
        if (balanca.abre()) {
            if (config.BalancaENQ)
                balanca.enviaPreco(produto.VLR_PRECO, 1000);
            // A scale that fails to open or gives no reading within 3 s leaves peso at 0, which
            // the test below treats as no weight.
            peso = balanca.lePeso(3000).value_or(0);
            balanca.fecha();
        }
        if (peso >= 0.001) {
            r.tipo = ResultadoPeso::Tipo::Peso;
            r.peso = peso;
            return r;
        }
        if (!interacao.pergunta(QStringLiteral("Confirmação"),
                                QStringLiteral("Ler o peso novamente da balança?"))) {
            r.tipo = ResultadoPeso::Tipo::ProdutoDescartado;
            return r;
        }
    }
}
