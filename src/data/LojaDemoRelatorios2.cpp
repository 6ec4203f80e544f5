/*
 * Seeds the demo shop's SQLite database with the comandas, quotes and kits that the second set of
 * reports lists, plus a few edits to employee and customer rows. relatorios2 describes each
 * document as a Nota and its lines as a list of Linha, and hands both to insereNota. insereNota
 * writes the CMD_NOTA row, reads back its DOCUMENTO and then writes one CMD_ITEM row per line
 * under that DOCUMENT, so the items always follow their note.
 */
#include "LojaDemo.h"

#include "TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"

namespace
{

// One item of a document; a zero vendedor is stored as a NULL COD_VEND and a null obs as a NULL
// OBS.
struct Linha {
    int prod;
    double qtde;
    double preco;
    int vendedor;
    int terminal;
    bool cancelado = false;
    const char* obs = nullptr;
};

// One document header; tipo goes to FLG_TIPO_DOC ('C', 'D', 'K' or 'T' below), and the QVariant
// fields may be null to leave their column NULL.
struct Nota {
    int numero;
    QChar tipo;
    QDate dia;
    QTime hora;
    QVariant mesa;
    QVariant ocupantes;
    QVariant cupom;
    bool baixada;
    bool cancelada;
    QVariant cliente;
    QString contato;
    QString cnpj;
};

// The demo shop lives on SQLite alone, so the new DOCUMENTO is read back with the row id.
int insereNota(TDMXAL& dm, const Nota& n, const QList<Linha>& linhas)
{
    // The settled flag is shared: the note and every one of its items get the same CHK_BAIXA.
    const QString baixa = n.baixada ? u("T") : u("F");
    // A settled note closes 90 minutes (5400 s) after it opens, so 12:10 gives a HORA_FINAL of
    // 13:40. A cancelled note is cancelled by employee 3, a note without a receipt gets COO 0, and
    // an empty contact or CNPJ becomes NULL.
    dm.ExecutaSQL(
        u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, HORA_FINAL, "
          "CHK_BAIXA, CHK_CANCELADO, COD_FUN_CANC, COO, CUPOM, COD_CLI, CNPJ_CPF, CONTATO, MESA, "
          "NUM_OCUPANTE) VALUES (:num, 1, :tipo, :dia, :hora, :final, :baixa, :canc, :funcanc, "
          ":coo, :cupom, :cli, :cnpj, :contato, :mesa, :ocup)"),
        {{u("num"), n.numero},
         {u("tipo"), QString(n.tipo)},
         {u("dia"), n.dia},
         {u("hora"), n.hora},
         {u("final"), n.baixada ? QVariant(n.hora.addSecs(5400)) : QVariant()},
         {u("baixa"), baixa},
         {u("canc"), n.cancelada ? u("T") : u("F")},
         {u("funcanc"), n.cancelada ? QVariant(3) : QVariant()},
         {u("coo"), n.cupom.isNull() ? QVariant(0) : n.cupom},
         {u("cupom"), n.cupom},
         {u("cli"), n.cliente},
         {u("cnpj"), n.cnpj.isEmpty() ? QVariant() : QVariant(n.cnpj)},
         {u("contato"), n.contato.isEmpty() ? QVariant() : QVariant(n.contato)},
         {u("mesa"), n.mesa},
         {u("ocup"), n.ocupantes}});
    QSqlQuery q;
    dm.ExecutaSQL(u("SELECT MAX(DOCUMENTO) FROM CMD_NOTA"), q);
    // With no row the items would be written under document 0.
    const int documento = q.next() ? q.value(0).toInt() : 0;
    // Releases the read before the item inserts run on the same connection.
    q.finish();
    int item = 0;
    for (const Linha& l : linhas) {
        // Items are numbered from 1 in list order.
        ++item;
        // The total is rounded to three places, for example 2 × 11.90 = 23.80. Each item is
        // stamped 5 minutes after the previous one (item 2 of a 12:10 note at 12:20). An item is
        // cancelled when its own flag is set or when its whole note is cancelled.
        dm.ExecutaSQL(
            u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
              "VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, COD_VEND, TERMINAL, "
              "FLG_STATUS, CHK_BAIXA, CHK_CANCELADO, STS_IMP_ITENS, OBS) VALUES (:doc, :num, "
              ":item, 1, :prod, :qtde, :preco, :total, 0, :dia, :hora, :vend, :term, 'N', :baixa, "
              ":canc, 'T', :obs)"),
            {{u("doc"), documento},
             {u("num"), n.numero},
             {u("item"), item},
             {u("prod"), l.prod},
             {u("qtde"), l.qtde},
             {u("preco"), l.preco},
             {u("total"), arredonda3(l.qtde * l.preco)},
             {u("dia"), n.dia},
             {u("hora"), n.hora.addSecs(item * 300)},
             {u("vend"), l.vendedor ? QVariant(l.vendedor) : QVariant()},
             {u("term"), l.terminal},
             {u("baixa"), baixa},
             {u("canc"), l.cancelado || n.cancelada ? u("T") : u("F")},
             {u("obs"), l.obs ? QVariant(u(l.obs)) : QVariant()}});
    }
    return documento;
}

} // namespace

namespace LojaDemo
{

void relatorios2(TDMXAL& dm)
{
    const QDate hoje = relogio().hoje();
    // Terminal 2 (SALÃO) is one of the shop's registered terminals.
    // The employee on leave no longer shows in the employee search.
    dm.ExecutaSQL(u("UPDATE FUNCIONARIO SET CHK_ATIVO = 'F' WHERE COD_FUNC = 6"));
    dm.ExecutaSQL(u("UPDATE CLIENTE SET COMPLEMENTO = 'BLOCO B', OBS = 'ENTREGAR NA PORTARIA' "
                    "WHERE COD_CLI = 3"));

    // Settled comandas of the last week at tables, each with its occupants and receipt.
    int cupom = 4100;
    // Seven days, oldest first, with four table comandas each: 28 settled comandas with receipts
    // 4101 to 4128.
    for (int d = 6; d >= 0; --d) {
        const QDate dia = hoje.addDays(-d);
        for (int k = 0; k < 4; ++k) {
            // Table 1 to 6, occupants 1 to 5 and seller 1 to 3 rotate with k and d. For k = 1 and
            // d = 6 this gives table 2, 5 occupants and seller 2.
            const int mesa = 1 + (k + d) % 6;
            const int ocupantes = 1 + (k * 3 + d) % 5;
            const int vend = 1 + (k + d) % 3;
            const int term = 1 + k % 2;
            // The third line's quantity is the number of occupants, and seller 3's share of it is
            // credited to seller 5.
            QList<Linha> itens = {
                {24, 2.0 + k, 11.90, vend, term},
                {1 + (d + k) % 8, 1, 28.00 + k * 3, vend, term},
                {30 + k % 4, static_cast<double>(ocupantes), 7.00, vend == 3 ? 5 : vend, term}};
            // The third comanda of each day gets an extra product-40 line, cancelled on even days.
            if (k == 2)
                itens.append({40, 1, 14.00, vend, term, d % 2 == 0});
            // Comanda numbers 10 + 7k + d run from 10 to 37 without repeats, opening at 12:00,
            // 14:10, 16:20 and 18:30.
            insereNota(dm,
                       {10 + k * 7 + d, QChar(u'C'), dia, QTime(12 + k * 2, 10 * k), mesa,
                        ocupantes, ++cupom, true, false, QVariant(), QString(), QString()},
                       itens);
        }
    }
    // A comanda closed without a receipt and one without occupants: the table reports skip them.
    insereNota(dm,
               {61, QChar(u'C'), hoje, QTime(13, 0), 4, 2, QVariant(), true, false, QVariant(),
                QString(), QString()},
               {{25, 4, 16.90, 2, 2}});
    // Takes receipt 4129, the next after the weekly loop.
    insereNota(dm,
               {62, QChar(u'C'), hoje, QTime(13, 30), 5, QVariant(), ++cupom, true, false,
                QVariant(), QString(), QString()},
               {{26, 3, 13.90, 1, 1}});

    // Quotes for customers of both groups: open with an observation, settled, cancelled, and
    // one without a customer.
    insereNota(dm,
               {101, QChar(u'D'), hoje, QTime(10, 15), QVariant(), QVariant(), QVariant(), false,
                false, 2, u("JOSÉ DA SILVA ARRUDA"), u("52998224725")},
               {{11, 1, 119.00, 4, 1, false, "SEM PIMENTA, ENTREGAR AS 19H"},
                {25, 10, 16.90, 4, 1},
                {42, 4, 12.00, 4, 1, true}});
    // A fractional quantity (1.5) on a settled quote.
    insereNota(dm,
               {102, QChar(u'D'), hoje.addDays(-2), QTime(16, 40), QVariant(), QVariant(),
                QVariant(), true, false, 3, u("CONCEIÇÃO MEDEIROS"), u("11144477735")},
               {{13, 1.5, 139.90, 4, 1}, {33, 12, 5.00, 4, 1}});
    // Because the note is cancelled, its item is written as cancelled too.
    insereNota(dm,
               {103, QChar(u'D'), hoje.addDays(-1), QTime(11, 5), QVariant(), QVariant(),
                QVariant(), false, true, 3, u("CONCEIÇÃO MEDEIROS"), u("11144477735")},
               {{52, 3, 15.00, 4, 1}});
    // A null customer leaves COD_CLI NULL; only the contact names the buyer.
    insereNota(dm,
               {104, QChar(u'D'), hoje, QTime(9, 50), QVariant(), QVariant(), QVariant(), false,
                false, QVariant(), u("BALCÃO"), QString()},
               {{8, 2, 32.00, 4, 1}, {35, 2, 10.00, 4, 1}});

    // A permanent kit with a cancelled line and a temporary one.
    insereNota(dm,
               {1501, QChar(u'K'), hoje.addDays(-3), QTime(15, 0), QVariant(), QVariant(),
                QVariant(), false, false, QVariant(), u("KIT CHURRASCO 10 PESSOAS"), QString()},
               {{13, 2, 139.90, 3, 1},
                {16, 1, 59.90, 3, 1},
                {52, 2, 15.00, 3, 1},
                {39, 12, 15.00, 3, 1, true}});
    // Kits differ only by FLG_TIPO_DOC: 'K' here is the permanent one and 'T' the temporary one.
    insereNota(dm,
               {1502, QChar(u'T'), hoje.addDays(-1), QTime(17, 20), QVariant(), QVariant(),
                QVariant(), false, false, QVariant(), u("KIT PETISCOS ANIVERSÁRIO"), QString()},
               {{1, 3, 28.00, 3, 2}, {8, 2, 32.00, 3, 2}, {31, 24, 7.00, 3, 2}});
}

} // namespace LojaDemo
