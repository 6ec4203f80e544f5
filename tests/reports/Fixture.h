/*
 * Builds rows for report tests. Each function inserts one record from a struct whose defaults give
 * a plain, uncancelled record for store 1 on the same day, so a test sets only the fields it
 * varies. nota must run before item, because item copies its header's columns from CMD_NOTA.
 */
#pragma once

#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

#include <QDateTime>
#include <QSqlQuery>

// Comanda headers and items, and sales, written straight into a test database.
namespace Fixture
{
struct Nota {
    int comanda = 1;
    QDate data = QDate(2024, 2, 10);
    QTime hora = QTime(12, 30);
    QString tipo = QStringLiteral("C");
    QString baixa = QStringLiteral("F");
    QString cancelado = QStringLiteral("F");
    int funCanc = 0;
    int coo = 0;
    QVariant delivery = QVariant();
    int loja = 1;
};

// Runs the query and returns the first column of its first row, or 0 when it yields no row.
inline int ultimo(TDMXAL& dm, const char* sql)
{
    QSqlQuery q;
    dm.ExecutaSQL(u(sql), q);
    return q.next() ? q.value(0).toInt() : 0;
}

inline int nota(TDMXAL& dm, const Nota& n)
{
    // HORA takes the date and time together, and HORA_FINAL is ten minutes later (600 seconds). A
    // funCanc of 0 is stored as NULL, and COD_FUNC is always 1.
    dm.ExecutaSQL(u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, "
                    "HORA_FINAL, CHK_BAIXA, CHK_CANCELADO, COD_FUN_CANC, COO, DELIVERYWEB, "
                    "COD_FUNC) VALUES (:c, :l, :t, :d, :h, :hf, :b, :x, :f, :coo, :w, 1)"),
                  {{u("c"), n.comanda},
                   {u("l"), n.loja},
                   {u("t"), n.tipo},
                   {u("d"), n.data},
                   {u("h"), QDateTime(n.data, n.hora)},
                   {u("hf"), QDateTime(n.data, n.hora.addSecs(600))},
                   {u("b"), n.baixa},
                   {u("x"), n.cancelado},
                   {u("f"), n.funCanc ? QVariant(n.funCanc) : QVariant()},
                   {u("coo"), n.coo},
                   {u("w"), n.delivery}});
    // Returns the highest document number, taken to be the one just inserted.
    return ultimo(dm, "SELECT MAX(DOCUMENTO) FROM CMD_NOTA");
}

struct Item {
    int produto = 1;
    double qtde = 1;
    double preco = 10;
    bool cancelado = false;
    int vendedor = 1;
    int funCanc = 0;
    QDate data = QDate(2024, 2, 10);
    int loja = 1;
};

inline void item(TDMXAL& dm, int documento, const Item& i)
{
    // The next item number is one above the highest in the whole table, not per document. On an
    // empty table COALESCE makes it 1.
    const int num = ultimo(dm, "SELECT COALESCE(MAX(NUM_ITEM), 0) + 1 FROM CMD_ITEM");
    // The row is built by a SELECT on its header, copying DOCUMENTO, NUM_COMANDA and HORA, so an
    // unknown documento inserts nothing. With the defaults the total is 1 × 10 = 10.
    dm.ExecutaSQL(u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
                    "VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, COD_VEND, CHK_BAIXA, "
                    "CHK_CANCELADO, COD_FUN_CANC) SELECT DOCUMENTO, NUM_COMANDA, :n, :l, :p, :q, "
                    ":v, :t, :d, HORA, :vend, 'F', :x, :f FROM CMD_NOTA WHERE DOCUMENTO = :doc"),
                  {{u("n"), num},
                   {u("l"), i.loja},
                   {u("p"), i.produto},
                   {u("q"), i.qtde},
                   {u("v"), i.preco},
                   {u("t"), arredonda3(i.qtde * i.preco)},
                   {u("d"), i.data},
                   {u("vend"), i.vendedor},
                   {u("x"), i.cancelado ? u("T") : u("F")},
                   {u("f"), i.funCanc ? QVariant(i.funCanc) : QVariant()},
                   {u("doc"), documento}});
}

struct Venda {
    int produto = 1;
    double qtde = 1;
    double total = 10;
    QDate data = QDate(2024, 2, 10);
    QTime hora = QTime(12, 0);
    int funcionario = 1;
    QString excluido = QStringLiteral("F");
    QString cupomExcluido = QStringLiteral("F");
};

inline void venda(TDMXAL& dm, const Venda& v)
{
    // Each call creates its own note, and the item points at it through MAX(cod_vnd_nota), which
    // is the note just inserted.
    dm.ExecutaSQL(u("INSERT INTO vnd_nota (chk_cupom_excluido) VALUES (:x)"),
                  {{u("x"), v.cupomExcluido}});
    dm.ExecutaSQL(u("INSERT INTO vnd_item (cod_vnd_nota, cod_prod, qtde_saida, vlr_preco_total, "
                    "data_saida, hora_saida, cod_func, chk_excluido) VALUES ((SELECT "
                    "MAX(cod_vnd_nota) FROM vnd_nota), :p, :q, :t, :d, :h, :f, :x)"),
                  {{u("p"), v.produto},
                   {u("q"), v.qtde},
                   {u("t"), v.total},
                   {u("d"), v.data},
                   {u("h"), v.hora},
                   {u("f"), v.funcionario},
                   {u("x"), v.excluido}});
}
} // namespace Fixture
