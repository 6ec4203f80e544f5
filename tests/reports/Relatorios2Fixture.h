#pragma once

// Documents written straight into the tables for the report tests, with the flags each case
// needs, and the fixture of the quote, condominium and terminal reports.
#include "platform/Utilidades.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"

#include <QSqlQuery>
#include <QStringList>

namespace fixture2
{
const QDate kDia(2026, 12, 10);

struct Doc {
    int numero;
    const char* tipo = "C";
    QVariant cliente = QVariant();
    bool baixa = false;
    bool cancelado = false;
    QVariant cupom = QVariant();
    QVariant mesa = QVariant();
    QVariant ocupantes = QVariant();
    QDate dia = kDia;
    int loja = 1;
    const char* contato = nullptr;
};

struct Item {
    int produto;
    double qtde;
    double preco;
    QVariant vendedor = 1;
    QVariant terminal = 1;
    bool cancelado = false;
    bool baixa = false;
    const char* obs = nullptr;
};

// Documents written straight into the tables, with the flags each case needs.
class Banco
{
public:
    PastaTeste pasta;
    std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
    int itens = 0;

    Banco()
    {
        dm->ExecutaSQL(u("DELETE FROM CMD_ITEM"));
        dm->ExecutaSQL(u("DELETE FROM CMD_NOTA"));
    }

    int doc(const Doc& d, const QList<Item>& linhas)
    {
        QSqlQuery q;
        dm->ExecutaSQL(
            u("INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, CHK_BAIXA, "
              "CHK_CANCELADO, CUPOM, COD_CLI, MESA, NUM_OCUPANTE, CONTATO) VALUES (:n, :l, :t, "
              ":d, :h, :b, :c, :cupom, :cli, :mesa, :ocup, :contato) RETURNING DOCUMENTO"),
            q,
            {{u("n"), d.numero},
             {u("l"), d.loja},
             {u("t"), u(d.tipo)},
             {u("d"), d.dia},
             {u("h"), QTime(12, 0)},
             {u("b"), d.baixa ? u("T") : u("F")},
             {u("c"), d.cancelado ? u("T") : u("F")},
             {u("cupom"), d.cupom},
             {u("cli"), d.cliente},
             {u("mesa"), d.mesa},
             {u("ocup"), d.ocupantes},
             {u("contato"), d.contato ? QVariant(u(d.contato)) : QVariant()}});
        const int documento = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        for (const Item& i : linhas) {
            ++itens;
            dm->ExecutaSQL(
                u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
                  "VLR_QTDE, VLR_PRECO, VLR_TOTAL, DATA, HORA, COD_VEND, TERMINAL, CHK_BAIXA, "
                  "CHK_CANCELADO, OBS) VALUES (:d, :n, :i, :l, :p, :q, :v, :t, :dia, :h, :vend, "
                  ":term, :b, :c, :obs)"),
                {{u("d"), documento},
                 {u("n"), d.numero},
                 {u("i"), itens},
                 {u("l"), d.loja},
                 {u("p"), i.produto},
                 {u("q"), i.qtde},
                 {u("v"), i.preco},
                 {u("t"), i.qtde * i.preco},
                 {u("dia"), d.dia},
                 {u("h"), QTime(12, 0).addSecs(itens * 60)},
                 {u("vend"), i.vendedor},
                 {u("term"), i.terminal},
                 {u("b"), i.baixa || d.baixa ? u("T") : u("F")},
                 {u("c"), i.cancelado || d.cancelado ? u("T") : u("F")},
                 {u("obs"), i.obs ? QVariant(u(i.obs)) : QVariant()}});
        }
        return documento;
    }

    // The same codes in a second store, with other names: a join on the code alone doubles.
    void segundaLoja()
    {
        dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CHK_ATIVO, "
                         "FLG_UNIDADE_VENDA) SELECT COD_PROD, 2, 'OUTRA ' || DESCRICAO, 'T', "
                         "FLG_UNIDADE_VENDA FROM PRODUTO WHERE COD_LOJA = 1"));
        dm->ExecutaSQL(u("INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) SELECT COD_FUNC, 2, "
                         "'OUTRO ' || NOME FROM FUNCIONARIO WHERE COD_LOJA = 1"));
        dm->ExecutaSQL(u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, cod_tipo_cli) SELECT "
                         "COD_CLI, 2, 'OUTRO ' || NOME, cod_tipo_cli FROM CLIENTE WHERE "
                         "COD_LOJA = 1"));
    }
};

inline QStringList coluna(const ConjuntoDados& cds, const char* campo)
{
    QStringList l;
    for (int i = 0; i < cds.quantidade(); ++i)
        l << cds.valor(i, u(campo)).toString();
    return l;
}

// The fixture of the quote, condominium and terminal windows, all on one day.
inline void documentosFixture(Banco& b)
{
    b.segundaLoja();
    // Terminal 2 (SALÃO) is one of the shop's registered terminals; its name is fixed here.
    b.dm->ExecutaSQL(u("UPDATE CMD_TERMINAIS SET DESCRICAO = 'SALÃO', CHK_ATIVO = 'T' "
                       "WHERE COD_TERM = 2"));
    // Quotes: customer 2 (group 1) open, with a cancelled line and one without attendant;
    // customer 3 (group 2) settled; customer 3 cancelled whole; one without customer.
    b.doc({101, "D", 2},
          {{24, 2, 10, 1}, {30, 1, 7, 2, 1, true}, {35, 1, 10, QVariant()}, {1, 1, 28, 2}});
    b.doc({102, "D", 3, true}, {{1, 1, 28, 1}});
    b.doc({103, "D", 3, false, true}, {{33, 2, 5, 1}, {33, 1, 5, 1}});
    b.doc({104, "D"}, {{8, 1, 32, 1}});
    // Comandas: 7 open on terminals 1, 2 and none, with a cancelled item; 8 settled; 9 a
    // cancelled comanda.
    b.doc({7, "C"}, {{24, 1, 10, 1, 1},
                     {24, 1, 10, 2, 1, true},
                     {30, 1, 7, 1, 2},
                     {31, 1, 7, 1, QVariant()},
                     {20, 1, 19.9, 2, 1}});
    b.doc({8, "C", {}, true}, {{25, 1, 16.9, 2, 2}});
    b.doc({9, "C", {}, false, true}, {{26, 1, 13.9, 1, 1}});
}

} // namespace fixture2
using namespace fixture2;
