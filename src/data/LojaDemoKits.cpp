/*
 * Writes the demo shop's product kits as CMD_NOTA headers with their CMD_ITEM lines. Each call of
 * kit inserts one header through the named query qrInsereCmdNota, whose scalar result is the new
 * DOCUMENTO, then ties every line to that document and to the kit number. All kits are dated two
 * days back at 09:30, so none of them falls on the current day.
 */
#include "LojaDemo.h"
#include "TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"

namespace
{
// One kit line: product code, quantity (fractional for goods sold by weight), unit price and
// whether the line was cancelled.
struct LinhaKitDemo {
    int prod;
    double qtde;
    double preco;
    bool cancelado;
};

// tipo goes to FLG_TIPO_DOC, 'K' for the permanent kits and 'T' for the temporary one; nome
// becomes the header's contact.
void kit(TDMXAL& dm, int numero, const char* tipo, const char* nome, bool baixado,
         const QList<LinhaKitDemo>& linhas)
{
    const QDateTime agora = relogio().agora();
    const int documento = dm.escalar(u("qrInsereCmdNota"), {{u("NUM_COMANDA"), numero},
                                                            {u("COD_LOJA"), 1},
                                                            {u("FLG_TIPO_DOC"), u(tipo)},
                                                            {u("DATA"), agora.date().addDays(-2)},
                                                            {u("HORA"), QTime(9, 30)},
                                                            {u("COD_CLI"), QVariant()},
                                                            {u("CNPJ_CPF"), QVariant()},
                                                            {u("CONTATO"), u(nome)},
                                                            {u("TELEFONE"), QVariant()},
                                                            {u("DATA_ENTREGA"), QVariant()},
                                                            {u("COD_CONDICAO_PRECO"), QVariant()}})
                              .toInt();
    // Only the header is marked settled; the lines inserted next carry CHK_BAIXA 'F' in every
    // case.
    if (baixado)
        dm.ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                      {{u("d"), documento}});
    // Lines are numbered from 1 within each kit and stamped a minute apart, 09:31, 09:32 and so
    // on, so QTime(9, 30 + n) stays valid up to 29 lines; VLR_TOTAL is rounded to cents, 6 × 11,90
    // = 71,40.
    int n = 0;
    for (const LinhaKitDemo& l : linhas)
        dm.ExecutaSQL(u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, "
                        "COD_PROD, VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, "
                        "TERMINAL, FLG_STATUS, CHK_BAIXA, CHK_CANCELADO) VALUES (:d, :n, :i, 1, "
                        ":p, :q, :v, :t, 0, :dia, :h, 1, 'N', 'F', :c)"),
                      {{u("d"), documento},
                       {u("n"), numero},
                       {u("i"), ++n},
                       {u("p"), l.prod},
                       {u("q"), l.qtde},
                       {u("v"), l.preco},
                       {u("t"), std::round(l.qtde * l.preco * 100) / 100},
                       {u("dia"), agora.date().addDays(-2)},
                       {u("h"), QTime(9, 30 + n)},
                       {u("c"), l.cancelado ? u("T") : u("F")}});
}
} // namespace

void LojaDemo::kits(TDMXAL& dm)
{
    // The demo's kit block is SEQUENCIAL_KIT=3 (4000001 to 6000000), apart from the cards,
    // quotes and pre-sales, so new kits follow these numbers.
    // The draught beer stored at its regular price while its promotion runs: the price alert
    // of the kit windows is on from the start.
    kit(dm, 4000001, "K", "KIT HAPPY HOUR", false, {{24, 6, 11.90, false}, {1, 1, 28.00, false}});
    // 4 × 7,00 + 2 × 8,90 = 45,80; the soda's description takes two rows of a drawn label.
    kit(dm, 4000002, "K", "KIT ANIVERSÁRIO", false, {{31, 4, 7.00, false}, {24, 2, 8.90, false}});
    // Weighed goods with fractional quantities, and a third line inserted with CHK_CANCELADO 'T'.
    kit(dm, 4000003, "K", "KIT CHURRASCO", false,
        {{13, 0.350, 139.90, false}, {16, 0.5, 59.90, false}, {39, 2, 15.00, true}});
    kit(dm, 4000004, "T", "KIT FESTA JUNINA", false,
        {{35, 3, 10.00, false}, {42, 3, 12.00, false}});
    // The closed kit: one line, with its header set to CHK_BAIXA 'T' right after the insert.
    kit(dm, 4000005, "K", "KIT VERÃO 2025", true, {{33, 12, 5.00, false}});
}
