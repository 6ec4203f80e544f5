/*
 * Sets the customers' person type and writes three quotes (FLG_TIPO_DOC 'D') with their item rows.
 * orcamentos inserts each header through the named query qrInsereCmdNota, whose scalar result is
 * the DOCUMENTO used by the items and by the final update of a closed quote. Quote 200001 belongs
 * to customer 4, the one tiposDeCliente marks as a legal person.
 */
#include "LojaDemo.h"
#include "TDMXAL.h"

#include "platform/Clock.h"
#include "platform/Utilidades.h"

namespace LojaDemo
{

// The CASE has no WHERE, so every CLIENTE row is rewritten: COD_CLI 4 gets 'J' and any other gets
// 'F'.
void tiposDeCliente(TDMXAL& dm)
{
    // The events company is a legal person; the other customers are people.
    dm.ExecutaSQL(u("UPDATE CLIENTE SET flg_tipo_pessoa = CASE WHEN COD_CLI = :j THEN 'J' "
                    "ELSE 'F' END"),
                  {{u("j"), 4}});
}

void orcamentos(TDMXAL& dm)
{
    const QDateTime agora = relogio().agora();
    struct Item {
        int prod;
        double qtde;
        double preco;
    };
    // Quotes of the demo's block 3 (200001 on), away from the cards and the other blocks.
    auto orcamento = [&](int numero, int cliente, const char* contato, const char* documento,
                         const char* telefone, const QList<Item>& itens, bool fechado) {
        // The header time spreads by the quote's last two digits: 200001 gives -7200 + 1 × 600 =
        // -6600 s, 1 h 50 before now, and 200003 gives 1 h 30 before; QTime wraps past midnight.
        // Delivery is due two days ahead.
        const int doc = dm.escalar(u("qrInsereCmdNota"),
                                   {{u("NUM_COMANDA"), numero},
                                    {u("COD_LOJA"), 1},
                                    {u("FLG_TIPO_DOC"), u("D")},
                                    {u("DATA"), agora.date()},
                                    {u("HORA"), agora.time().addSecs(-7200 + numero % 100 * 600)},
                                    {u("COD_CLI"), cliente},
                                    {u("CNPJ_CPF"), u(documento)},
                                    {u("CONTATO"), u(contato)},
                                    {u("TELEFONE"), u(telefone)},
                                    {u("DATA_ENTREGA"), agora.date().addDays(2)},
                                    {u("COD_CONDICAO_PRECO"), QVariant()}})
                            .toInt();
        // Items are numbered from 1 within each quote and timed a minute apart from one hour ago;
        // VLR_TOTAL is stored as the plain product, 24 × 10,50 = 252,00.
        int n = 0;
        for (const Item& i : itens) {
            ++n;
            dm.ExecutaSQL(
                u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
                  "VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, TERMINAL, FLG_STATUS, "
                  "CHK_BAIXA, CHK_CANCELADO) VALUES (:d, :n, :i, 1, :p, :q, :v, :t, 0, :dia, :h, "
                  "1, 'N', 'F', 'F')"),
                {{u("d"), doc},
                 {u("n"), numero},
                 {u("i"), n},
                 {u("p"), i.prod},
                 {u("q"), i.qtde},
                 {u("v"), i.preco},
                 {u("t"), i.qtde * i.preco},
                 {u("dia"), agora.date()},
                 {u("h"), agora.time().addSecs(-3600 + n * 60)}});
        }
        // A closed quote is marked settled and given COO 1 after its items are in.
        if (fechado)
            dm.ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T', COO = 1 WHERE DOCUMENTO = :d"),
                          {{u("d"), doc}});
    };
    orcamento(200001, 4, "EVENTOS LITORAL LTDA", "11222333000181", "8332451000",
              {{37, 24, 10.50}, {24, 40, 11.90}}, false);
    orcamento(200002, 2, "JOSÉ DA SILVA ARRUDA", "52998224725", "83988776655", {{20, 2, 19.90}},
              false);
    orcamento(200003, 3, "CONCEIÇÃO MEDEIROS", "11144477735", "83999112233", {{31, 6, 7.00}}, true);
}

} // namespace LojaDemo
