/*
 * Drives BuscaPeso against a scripted scale and scripted prompts, checking which result type it
 * returns for products sold by unit and by weight, when it asks to read the weight again, and when
 * it sends the product's price to the scale. The fake scale returns its queued readings in order
 * and logs every price sent to it. The scripted interaction answers the re-read question from its
 * own queue and records each question it was asked.
 */
#include "orderentry/EntradaItem.h"
#include "orderentry/LeituraPeso.h"
#include "platform/Balanca.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QtTest>

namespace
{
// A scale that gives the listed readings one after the other and records prices sent.
class BalancaFalsa : public Balanca
{
public:
    // Consumed front to back by lePeso; once the list is empty, every further read yields no
    // weight.
    QList<std::optional<double>> leituras;
    QList<double> precos;
    bool abreOk = true;
    bool abre() override { return abreOk; }
    void fecha() override {}
    bool enviaPreco(double preco, int) override
    {
        precos << preco;
        return true;
    }
    std::optional<double> lePeso(int) override
    {
        return leituras.isEmpty() ? std::nullopt : leituras.takeFirst();
    }
};

// Builds a product with a fixed code and price; only the sale unit changes from call to call.
ProdutoSelecionado produto(const char* unidade)
{
    ProdutoSelecionado p;
    p.COD_PROD = 13;
    p.VLR_PRECO = 139.9;
    p.FLG_UNIDADE_VENDA = QString::fromUtf8(unidade);
    return p;
}
} // namespace

class TstLeituraPeso : public QObject
{
    Q_OBJECT
private slots:
    void leitura()
    {
        ConfigAtendimento config;
        config.BalancaAtivo = true;
        config.BalancaENQ = true;
        BalancaFalsa balanca;
        InteracaoRoteirizada interacao;

        // Sold by unit: the scale is not touched.
        QCOMPARE(BuscaPeso(produto("UN"), config, balanca, interacao).tipo,
                 ResultadoPeso::Tipo::NaoSeAplica);
        QVERIFY(balanca.precos.isEmpty());

        // A zero reading and a missing one each lead to a re-read question, answered yes twice, so
        // the third reading is the one used. With BalancaENQ on, the price goes to the scale
        // before each of the three reads, which is why it is logged three times.
        balanca.leituras = {0.0, std::nullopt, 0.735};
        interacao.respostas = {true, true};
        const ResultadoPeso r = BuscaPeso(produto("kg"), config, balanca, interacao);
        QCOMPARE(r.tipo, ResultadoPeso::Tipo::Peso);
        QCOMPARE(r.peso, 0.735);
        QCOMPARE(balanca.precos, (QList<double>{139.9, 139.9, 139.9}));
        QCOMPARE(interacao.perguntas.size(), 2);
        QCOMPARE(interacao.perguntas.first(), QStringLiteral("Ler o peso novamente da balança?"));

        // No weight and the attendant gives up: the product is dropped.
        balanca.abreOk = false;
        // Here the scale fails to open and the single answer declines a re-read, so the product is
        // dropped. The lowercase "kg" above and "KG" here are both treated as sold by weight.
        interacao.respostas = {false};
        QCOMPARE(BuscaPeso(produto("KG"), config, balanca, interacao).tipo,
                 ResultadoPeso::Tipo::ProdutoDescartado);

        // Scale switched off: nothing happens.
        config.BalancaAtivo = false;
        QCOMPARE(BuscaPeso(produto("KG"), config, balanca, interacao).tipo,
                 ResultadoPeso::Tipo::NaoSeAplica);
    }

    // Without BalancaENQ the first reading is returned as it is, with no question asked and no
    // price sent to the scale.
    void semEnqNaoEnviaPreco()
    {
        ConfigAtendimento config;
        config.BalancaAtivo = true;
        BalancaFalsa balanca;
        balanca.leituras = {1.0};
        InteracaoRoteirizada interacao;
        QCOMPARE(BuscaPeso(produto("KG"), config, balanca, interacao).peso, 1.0);
        QVERIFY(balanca.precos.isEmpty());
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TstLeituraPeso)
#include "tst_leiturapeso.moc"
