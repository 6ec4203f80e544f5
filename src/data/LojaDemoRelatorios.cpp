/*
 * Fills the current month for the reports: settled comandas for each day before today, with their
 * items and matching back-office sales in vnd_nota and vnd_item, then one open comanda of 30 rows
 * for today. All randomness comes from Sorteio with a fixed seed, so every run draws the same
 * values in the same order; adding, removing or reordering a call to ate changes every later draw.
 * Item numbers come from one counter shared by all comandas of the run.
 */
#include "LojaDemo.h"

#include "TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"

namespace
{
// A small fixed sequence, so that every demo shop holds the same month.
struct Sorteio {
    quint32 estado = 20240217;
    // Each call advances the 32-bit state with unsigned wraparound, drops its low 8 bits and
    // reduces modulo n, giving 0 to n-1; n must be positive.
    int ate(int n)
    {
        estado = estado * 1664525u + 1013904223u;
        return static_cast<int>((estado >> 8) % static_cast<quint32>(n));
    }
};

// A menu entry for the settled comandas: the product code and the unit price used for their items,
// without reading PRODUTO.
struct Produto {
    int cod;
    double preco;
};
// Snacks, dishes, drinks and desserts of the demo menu.
const Produto kCardapio[] = {{1, 28.00},  {2, 26.00}, {3, 34.90},  {4, 39.90},  {6, 44.90},
                             {7, 29.90},  {9, 42.00}, {10, 32.90}, {12, 54.90}, {20, 19.90},
                             {24, 11.90}, {31, 7.00}, {33, 5.00},  {39, 15.00}};
} // namespace

namespace LojaDemo
{

void relatorios(TDMXAL& dm)
{
    const QDate hoje = relogio().hoje();
    Sorteio s;
    // RETURNING DOCUMENTO lets novaNota read the new document's number from the same query.
    const QString notaSql =
        u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, HORA_FINAL, "
          "CHK_BAIXA, CHK_CANCELADO, COD_FUN_CANC, COO, COD_FUNC, MESA) VALUES (:n, 1, 'C', :d, "
          ":h, :hf, :b, :x, :f, :coo, :func, :mesa) RETURNING DOCUMENTO");
    const QString itemSql =
        u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, VLR_QTDE, "
          "VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, COD_VEND, TERMINAL, FLG_STATUS, "
          "CHK_BAIXA, CHK_CANCELADO, COD_FUN_CANC, STS_IMP_ITENS) VALUES (:doc, :n, :i, 1, :p, "
          ":q, :v, :t, 0, :d, :h, :vend, :term, 'N', :b, :x, :f, 'T')");
    // One vnd_nota per comanda; its key is read back the same way for the vnd_item rows.
    const QString vendaSql =
        u("INSERT INTO vnd_nota (chk_cupom_excluido) VALUES ('F') RETURNING cod_vnd_nota");
    const QString vendaItemSql =
        u("INSERT INTO vnd_item (cod_vnd_nota, cod_prod, qtde_saida, vlr_preco_total, "
          "data_saida, hora_saida, cod_func, chk_excluido) VALUES (:nota, :p, :q, :t, :d, :h, "
          ":f, 'F')");

    // Closing time is 40 minutes after opening, a cancelled comanda records employee 2 as
    // canceller, and the table is 1 + numero % 12, so comanda 101 sits at table 6.
    auto novaNota = [&](int numero, const QDate& dia, const QTime& hora, bool baixada,
                        bool cancelada, int atendente) {
        QSqlQuery q;
        dm.ExecutaSQL(notaSql, q,
                      {{u("n"), numero},
                       {u("d"), dia},
                       {u("h"), hora},
                       {u("hf"), hora.addSecs(40 * 60)},
                       {u("b"), baixada ? u("T") : u("F")},
                       {u("x"), cancelada ? u("T") : u("F")},
                       {u("f"), cancelada ? QVariant(2) : QVariant()},
                       {u("coo"), 0},
                       {u("func"), atendente},
                       {u("mesa"), 1 + numero % 12}});
        q.next();
        return q.value(0).toInt();
    };

    // Settled comandas of every day of this month before today: a dozen a day, some items
    // cancelled at the counter, now and then a whole comanda cancelled; each sold item of a
    // settled comanda is a sale of the back office too.
    int numeroItem = 0;
    // Runs from the 1st up to yesterday, so on the 1st of the month no settled comanda is written.
    for (QDate dia(hoje.year(), hoje.month(), 1); dia < hoje; dia = dia.addDays(1)) {
        for (int c = 0; c < 12; ++c) {
            // Numbers run from 101 to 340; with c from 0 to 11 they differ modulo 12, so the
            // twelve comandas of one day never share a number or a table. c = 3 with a draw of 5
            // gives 101 + 3 + 60 = 164.
            const int numero = 101 + c + s.ate(20) * 12;
            const QTime hora(11 + s.ate(12), s.ate(60));
            const int atendente = 1 + s.ate(5);
            // About one comanda in 40 is cancelled; it still gets a vnd_nota, but no vnd_item,
            // since all its items count as cancelled.
            const bool cancelada = s.ate(40) == 0;
            const int doc = novaNota(numero, dia, hora, !cancelada, cancelada, atendente);
            QSqlQuery venda;
            dm.ExecutaSQL(vendaSql, venda);
            venda.next();
            const int nota = venda.value(0).toInt();
            const int itens = 2 + s.ate(6);
            for (int i = 0; i < itens; ++i) {
                const Produto& p = kCardapio[s.ate(static_cast<int>(std::size(kCardapio)))];
                const double qtde = 1 + s.ate(3);
                // For a cancelled comanda the short-circuit skips the ate(15) draw, which shifts
                // every draw after it.
                const bool itemCancelado = cancelada || s.ate(15) == 0;
                const QTime h = hora.addSecs(i * 240);
                dm.ExecutaSQL(itemSql, {{u("doc"), doc},
                                        {u("n"), numero},
                                        {u("i"), ++numeroItem},
                                        {u("p"), p.cod},
                                        {u("q"), qtde},
                                        {u("v"), p.preco},
                                        {u("t"), arredonda3(qtde * p.preco)},
                                        {u("d"), dia},
                                        {u("h"), h},
                                        {u("vend"), atendente},
                                        {u("term"), 1 + s.ate(2)},
                                        {u("b"), cancelada ? u("F") : u("T")},
                                        {u("x"), itemCancelado ? u("T") : u("F")},
                                        {u("f"), itemCancelado ? QVariant(3) : QVariant()}});
                // Only items that are not cancelled become back-office sales, with the same
                // quantity, total, time and seller.
                if (!itemCancelado)
                    dm.ExecutaSQL(vendaItemSql, {{u("nota"), nota},
                                                 {u("p"), p.cod},
                                                 {u("q"), qtde},
                                                 {u("t"), arredonda3(qtde * p.preco)},
                                                 {u("d"), dia},
                                                 {u("h"), h},
                                                 {u("f"), atendente}});
            }
        }
    }

    // An open comanda of 30 item rows (a long table) and one with a cancelled item.
    const QTime agora = relogio().agora().time();
    // The open comanda 30 starts two hours ago at table 7, with CHK_BAIXA 'F' on header and items
    // and no sales rows.
    const int longa = novaNota(30, hoje, agora.addSecs(-7200), false, false, 2);
    for (int i = 0; i < 30; ++i) {
        // Thirty different products of the menu, each at its price.
        QSqlQuery preco;
        dm.ExecutaSQL(u("SELECT VLR_PRECO FROM PRODUTO WHERE COD_PROD = :p AND COD_LOJA = 1"),
                      preco, {{u("p"), i + 1}});
        // Products 1 to 30 take PRODUTO's price, and one missing from that table gets 10,00.
        // Quantities cycle 1, 2, 3, sellers 1 to 5, and items are two minutes apart.
        const double v = preco.next() ? preco.value(0).toDouble() : 10.0;
        const double q = 1 + i % 3;
        dm.ExecutaSQL(itemSql, {{u("doc"), longa},
                                {u("n"), 30},
                                {u("i"), ++numeroItem},
                                {u("p"), i + 1},
                                {u("q"), q},
                                {u("v"), v},
                                {u("t"), arredonda3(q * v)},
                                {u("d"), hoje},
                                {u("h"), agora.addSecs(-7200 + i * 120)},
                                {u("vend"), 1 + i % 5},
                                {u("term"), 1},
                                {u("b"), u("F")},
                                {u("x"), u("F")},
                                {u("f"), QVariant()}});
    }
}

} // namespace LojaDemo
