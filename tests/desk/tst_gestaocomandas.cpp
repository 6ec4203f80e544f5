/*
 * Tests GestaoComandas and AgrupaComandas, the logic behind the desk, without any window. Ambiente
 * seeds one database in which card number 5 also exists as a web order, a quote, kits, in store 2
 * and as a settled older document, so each result shows which documents a desk counts or moves.
 * The slots get a GestaoComandas from mesa(), load a card with AchaCartao, queue confirmations and
 * identifications on InteracaoRoteirizada, call an action and check its return value, the recorded
 * messages and the rows left behind. Changes from another terminal come from a second connection
 * on the same folder, and one slot runs two threads at the same time.
 */
#include "data/LojaDemo.h"
#include "desk/AgrupaComandas.h"
#include "desk/GestaoComandas.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

namespace
{
// Card 5's documents are dated kOntem, so transfere can check that a new destination header takes
// the source's day and not kAgora.
const QDateTime kOntem(QDate(2026, 12, 10), QTime(19, 30));
const QDateTime kAgora(QDate(2026, 12, 11), QTime(20, 0));
// Every action that needs an identification gets employee 3 through this value, which is why
// cancelled rows show COD_FUN_CANC 3.
const ResultadoIdentificacao kGerente{true, 3};
} // namespace

// QtTest runs each private slot as a test case, and each _data slot feeds rows to its namesake.
class TstGestaoComandas : public QObject
{
    Q_OBJECT

    // Card 5 as comanda (two live items, one cancelled at the counter, a web-delivery order),
    // as quote, as kits, in store 2 and settled yesterday; card 6 open; group 21-22-23 whose
    // member 23 was settled.
    struct Ambiente {
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        // Document numbers (DOCUMENTO) of every header written by the constructor, so slots can
        // query or act on each one.
        int c5 = 0, web5 = 0, d5 = 0, k5 = 0, t5 = 0, loja2 = 0, velha5 = 0, c6 = 0;
        int g21 = 0, g22 = 0, g23 = 0;
        // AUTONUM of card 5's three comanda items; cancelado5 is the one cancelled at the counter.
        qint64 chope5 = 0, lata5 = 0, cancelado5 = 0;

        Ambiente()
        {
            dm->ExecutaSQL(u("DELETE FROM CMD_ITEM"));
            dm->ExecutaSQL(u("DELETE FROM CMD_NOTA"));
            c5 = novaNota(*dm, 5, kOntem);
            // chope5 is 2 × 11,90 = 23,80 with service 2,38 and lata5 is 7,00 with 0,70;
            // cancelado5's 11,90 is left out, giving the comanda total 30,80 and service 3,08.
            chope5 = novoItem(*dm, c5, 5, kOntem, {24, 2, 11.9, 2.38});
            lata5 = novoItem(*dm, c5, 5, kOntem, {30, 1, 7, 0.7});
            cancelado5 = novoItem(*dm, c5, 5, kOntem, {24, 1, 11.9, 1.19});
            exec("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE AUTONUM = :a",
                 {{u("a"), cancelado5}});
            // COO is set on c5 so that transfere and cancelaItem can show an action putting it
            // back to 0.
            exec("UPDATE CMD_NOTA SET COO = 12 WHERE DOCUMENTO = :d", {{u("d"), c5}});
            // The web order is a second open header of card 5; its 2 × 7,00 item is listed in the
            // grid but not added to 30,80.
            web5 = outraNota(5, kOntem);
            novoItem(*dm, web5, 5, kOntem, {30, 2, 7, 0});
            exec("UPDATE CMD_NOTA SET DELIVERYWEB = 1 WHERE DOCUMENTO = :d", {{u("d"), web5}});
            // Quote 5 × 10 = 50,00, kit K 3 × 10 and kit T 4 × 10 = 70,00: the totals the
            // orçamento and kit rows of gradeETotaisPorTipo expect.
            d5 = novaNota(*dm, 5, kOntem, u("D"));
            novoItem(*dm, d5, 5, kOntem, {24, 5, 10, 0});
            k5 = novaNota(*dm, 5, kOntem, u("K"));
            novoItem(*dm, k5, 5, kOntem, {24, 3, 10, 0});
            t5 = novaNota(*dm, 5, kOntem, u("T"));
            novoItem(*dm, t5, 5, kOntem, {24, 4, 10, 0});
            // Store 2's document is moved to store 2 on both header and item, so no store-1 query
            // reaches its 100 units.
            loja2 = outraNota(5, kOntem);
            novoItem(*dm, loja2, 5, kOntem, {24, 100, 10, 0});
            exec("UPDATE CMD_NOTA SET COD_LOJA = 2 WHERE DOCUMENTO = :d", {{u("d"), loja2}});
            exec("UPDATE CMD_ITEM SET COD_LOJA = 2 WHERE DOCUMENTO = :d", {{u("d"), loja2}});
            velha5 = outraNota(5, kOntem.addDays(-1));
            novoItem(*dm, velha5, 5, kOntem.addDays(-1), {24, 9, 10, 0});
            // The older card-5 document is settled on both header and item, so it counts as
            // history and not as an open document.
            exec("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), velha5}});
            exec("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), velha5}});
            // Card 6 has two 7,00 items with 0,70 service each; servicoNaoConfirmado expects the
            // 1,4 sum to stay.
            c6 = novaNota(*dm, 6, kAgora);
            novoItem(*dm, c6, 6, kAgora, {30, 1, 7, 0.7});
            novoItem(*dm, c6, 6, kAgora, {30, 1, 7, 0.7});
            // Group items are 11,90 with 1,19 service each: 21 has two, 22 and 23 one.
            g21 = grupo(21, 2);
            g22 = grupo(22, 1);
            g23 = grupo(23, 1);
            // All three headers take g21 as their group code; 23 is then settled, so only 21 and
            // 22 are open members.
            exec("UPDATE CMD_NOTA SET COD_VINCULO = :g WHERE DOCUMENTO IN (:a, :b, :c)",
                 {{u("g"), g21}, {u("a"), g21}, {u("b"), g22}, {u("c"), g23}});
            exec("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), g23}});
        }
        // A second header of a number that already has an open one (the one-step insert
        // refuses it): written under a spare number and renumbered.
        int outraNota(int numero, const QDateTime& quando)
        {
            // The number 9000 + numero is only a spare that lets novaNota write the header; the
            // UPDATE then gives it the shared number.
            const int d = novaNota(*dm, 9000 + numero, quando);
            exec("UPDATE CMD_NOTA SET NUM_COMANDA = :n WHERE DOCUMENTO = :d",
                 {{u("n"), numero}, {u("d"), d}});
            return d;
        }
        int grupo(int numero, int itens)
        {
            const int d = novaNota(*dm, numero, kAgora);
            for (int i = 0; i < itens; ++i)
                novoItem(*dm, d, numero, kAgora, {24, 1, 11.9, 1.19});
            return d;
        }
        void exec(const char* sql, const Parametros& p = {}) { dm->ExecutaSQL(u(sql), p); }
        // Every item row as text, to show that nothing changed.
        QString retratoItens()
        {
            QSqlQuery q;
            // COALESCE turns a null CHK_CANCELADO into '-', so a snapshot tells "never set" apart
            // from 'F'; any written or changed item changes the string.
            dm->ExecutaSQL(u("SELECT DOCUMENTO, NUM_ITEM, CHK_BAIXA, COALESCE(CHK_CANCELADO, '-') "
                             "FROM CMD_ITEM ORDER BY AUTONUM"),
                           q);
            QStringList linhas;
            while (q.next())
                linhas << q.value(0).toString() + q.value(1).toString() + q.value(2).toString() +
                              q.value(3).toString();
            return linhas.join(QLatin1Char(','));
        }
        QVariant valor(const char* sql, const Parametros& p = {})
        {
            QSqlQuery q;
            dm->ExecutaSQL(u(sql), q, p);
            return q.next() ? q.value(0) : QVariant();
        }
        GestaoComandas mesa(const char* tipo = "C")
        {
            // Every desk built here works for store 1, the store the seed data and itens() filter
            // on.
            return GestaoComandas({*dm, interacao, 1}, u(tipo));
        }
        LinhaGrade linha(const CartaoMesa& c, qint64 autonum)
        {
            for (const LinhaGrade& l : c.linhas)
                if (l.AUTONUM == autonum)
                    return l;
            // qFatal aborts the whole test run, not just this slot, when the AUTONUM is not in the
            // grid.
            qFatal("row not in the grid");
        }
        // Items, open items and the NUM_ITEM list of a card's open document.
        QString itens(int numero)
        {
            QSqlQuery q;
            // Only open comanda headers of store 1 count, so card 5 gives "1,2,3,4": chope, lata,
            // the cancelled item and the web item; the quote, kits, store 2 and settled documents
            // are left out.
            dm->ExecutaSQL(u("SELECT I.NUM_ITEM FROM CMD_ITEM I JOIN CMD_NOTA N ON "
                             "N.DOCUMENTO = I.DOCUMENTO WHERE N.NUM_COMANDA = :n AND "
                             "N.CHK_BAIXA = 'F' AND N.FLG_TIPO_DOC = 'C' AND N.COD_LOJA = 1 "
                             "ORDER BY I.NUM_ITEM"),
                           q, {{u("n"), numero}});
            QStringList l;
            while (q.next())
                l << q.value(0).toString();
            return l.join(QLatin1Char(','));
        }
    };

private slots:
    void digitosDoCartao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("prefixo");
        // value_or turns an empty optional into "-", so "nothing loads" can be a row value.
        QTest::addColumn<QString>("carregado"); // "-": nothing loads
        QTest::newRow("numero") << u("12") << QString() << u("12");
        QTest::newRow("letras") << u("abc") << QString() << u("-");
        QTest::newRow("vazio") << QString() << QString() << u("-");
        // With the prefix given, it is stripped and the leading zeros of the digits stay.
        QTest::newRow("com o prefixo") << u("CMD0012") << u("CMD") << u("0012");
        QTest::newRow("sem o prefixo") << u("0012") << u("CMD") << u("0");
    }
    void digitosDoCartao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, prefixo);
        QFETCH(QString, carregado);
        const auto r = GestaoComandas::digitosDoCartao(texto, prefixo);
        // digitosDoCartao is static and is tested on its own, without a database.
        QCOMPARE(r.value_or(u("-")), carregado);
    }

    void servicoCortadoNosCentavos_data()
    {
        QTest::addColumn<double>("soma");
        QTest::addColumn<QString>("mostrado");
        // 2,3799999 still shows 2,38: conversion and cut together settle such a tail before the
        // cents are cut, while 2,389 and 4,59996 lose their extra digits.
        QTest::newRow("2,3799999") << 2.3799999 << u("R$2,38");
        QTest::newRow("2,389") << 2.389 << u("R$2,38");
        QTest::newRow("1,239") << 1.239 << u("R$1,23");
        QTest::newRow("zero") << 0.0 << u("R$0,00");
        // The thousands are written without a separator.
        QTest::newRow("milhar") << 1234.5 << u("R$1234,50");
        QTest::newRow("4,59996") << 4.59996 << u("R$4,59");
    }
    void servicoCortadoNosCentavos()
    {
        QFETCH(double, soma);
        QFETCH(QString, mostrado);
        QCOMPARE(GestaoComandas::formataReais(Decimal::deDouble(soma).cortaCentavos()), mostrado);
    }

    // The label reads the stored amounts and cuts them as the bill does: 4,59996 is 4,59, and
    // the total is printed half up on its decimal value.
    void rotulosComoNaConta_data()
    {
        QTest::addColumn<QList<double>>("servicos");
        QTest::addColumn<QString>("servico");
        QTest::newRow("4,59996") << QList<double>{4.5, 0.09996} << u("R$4,59");
        QTest::newRow("3,4975") << QList<double>{3.4975} << u("R$3,49");
        QTest::newRow("2,38 em partes") << QList<double>{1.19, 1.19} << u("R$2,38");
    }
    void rotulosComoNaConta()
    {
        QFETCH(QList<double>, servicos);
        QFETCH(QString, servico);
        Ambiente a;
        const int doc = novaNota(*a.dm, 70, kAgora);
        for (double s : servicos)
            novoItem(*a.dm, doc, 70, kAgora, {24, 0.25, 139.9, s});
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("70"));
        QVERIFY(c);
        QCOMPARE(c->lbServico, servico);
        // The stored service equals the label's number without "R$", so label and bill start from
        // the same value.
        QCOMPARE(c->servico, Decimal::deTexto(servico.mid(2)).value());
        // 0,250 x 139,90 = 34,975 per item, printed half up.
        QCOMPARE(c->lbTotal, servicos.size() == 1 ? u("R$34,98") : u("R$69,95"));
    }

    // Each desk sees only its own type (a kit desk K and T) and store; the grid shows the
    // counter-cancelled item and the web-delivery order, the totals leave both out.
    void gradeETotaisPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("servico");
        // Comanda: four rows (chope, lata, the cancelled item, the web item) but only chope and
        // lata in 30,80 and 3,08.
        QTest::newRow("comanda") << u("C") << 4 << u("R$30,80") << u("R$3,08");
        QTest::newRow("orçamento") << u("D") << 1 << u("R$50,00") << u("R$0,00");
        QTest::newRow("kit") << u("K") << 2 << u("R$70,00") << u("R$0,00");
        // No pre-sale document exists, so the grid is empty, both labels are zero and btConfere
        // stays off.
        QTest::newRow("pré-venda") << u("P") << 0 << u("R$0,00") << u("R$0,00");
    }
    void gradeETotaisPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(int, linhas);
        QFETCH(QString, total);
        QFETCH(QString, servico);
        Ambiente a;
        GestaoComandas m({*a.dm, a.interacao, 1}, tipo);
        const auto c = m.AchaCartao(u("5"));
        QVERIFY(c);
        QCOMPARE(c->linhas.size(), linhas);
        QCOMPARE(c->lbTotal, total);
        QCOMPARE(c->lbServico, servico);
        // btConfere follows whether the grid has rows.
        QCOMPARE(c->btConfere, linhas > 0);
        QVERIFY(!c->grupoVisivel);
        if (tipo == u("C")) {
            // The counter-cancelled row is marked "Cancelado" while a live row has no status.
            QCOMPARE(a.linha(*c, a.cancelado5).StatusMesa(), u("Cancelado"));
            QCOMPARE(a.linha(*c, a.chope5).StatusMesa(), QString());
        }
    }

    // The demo shop's comandas as a newcomer sees them at the desk.
    void comandasDaLojaDemo()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The demo data's content is what LojaDemo::comandas writes; the slot fixes what the desk
        // then shows for cards 7 and 22.
        LojaDemo::comandas(*dm);
        InteracaoRoteirizada interacao;
        GestaoComandas m({*dm, interacao, 1}, u("C"));
        auto c = m.AchaCartao(u("7"));
        QCOMPARE(c->linhas.size(), 3);
        QCOMPARE(c->linhas.last().StatusMesa(), u("Cancelado"));
        QCOMPARE(c->lbTotal, u("R$30,80"));
        c = m.AchaCartao(u("22"));
        QCOMPARE(c->lbGrupo1, u("Grupo de 3 comandas"));
        QCOMPARE(c->lbGrupo2, u("21 | 22 | 23 | "));
        QCOMPARE(c->linhas.size(), 5);
        QCOMPARE(c->linhas[0].VLR_PRECO.formata(2), u("11,90"));
        QCOMPARE(c->linhas[2].VLR_PRECO.formata(2), u("8,90"));
        QCOMPARE(c->lbTotal, u("R$113,30"));
        // 11,33 is 10 % of 113,30.
        QCOMPARE(c->lbServico, u("R$11,33"));
    }

    void numeroGrandeDemaisNaoCarrega()
    {
        Ambiente a;
        auto m = a.mesa();
        // Thirteen digits do not fit an int: the card is not loaded and the conversion error is
        // reported.
        QVERIFY(!m.AchaCartao(u("1234567890123")));
        QCOMPARE(a.interacao.erros,
                 QStringList{u("'1234567890123' não é um valor inteiro válido")});
    }

    void grupoMostraMembrosAbertos()
    {
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("22"));
        QVERIFY(c);
        QVERIFY(c->grupoVisivel);
        // Typing 22 reaches the group by its code, which is 21's document.
        QCOMPARE(c->codVinculo, a.g21);
        QCOMPARE(c->lbGrupo1, u("Grupo de 2 comandas"));
        // Member 23 is settled, so only 21 and 22 are listed and counted.
        QCOMPARE(c->lbGrupo2, u("21 | 22 | "));
        QCOMPARE(c->fonteGrupo2, 14);
        QCOMPARE(c->linhas.size(), 3);
        QCOMPARE(c->linhas.first().NUM_COMANDA, 21);
        QCOMPARE(c->linhas.last().NUM_COMANDA, 22);
        // 3 × 11,90 = 35,70 and 3 × 1,19 = 3,57, over 21's two items and 22's one.
        QCOMPARE(c->lbTotal, u("R$35,70"));
        QCOMPARE(c->lbServico, u("R$3,57"));
    }

    void transfere_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("itensDestino");
        QTest::newRow("número novo") << u("30") << u("Item transferido com sucesso!") << u("1");
        // Card 6 already holds items 1 and 2, so chope arrives as item 3.
        QTest::newRow("número aberto")
            << u("6") << u("Item transferido com sucesso!") << u("1,2,3");
        QTest::newRow("vazio") << QString() << u("Informe uma comanda válida!") << QString();
        QTest::newRow("zero") << u("0") << u("Informe uma comanda válida!") << QString();
        QTest::newRow("a própria") << u("5") << u("Informe uma comanda válida!") << QString();
        // Ten digits, or the card already shown, are refused like an empty field or zero.
        QTest::newRow("dez dígitos")
            << u("9999999999") << u("Informe uma comanda válida!") << QString();
    }
    void transfere()
    {
        QFETCH(QString, destino);
        QFETCH(QString, mensagem);
        QFETCH(QString, itensDestino);
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        a.interacao.identificacoes << kGerente;
        // kGerente is queued in every row, the invalid ones too.
        const bool feito = m.btTransfereClick(a.linha(*c, a.chope5), destino);
        QCOMPARE(feito, !itensDestino.isEmpty());
        QCOMPARE(a.interacao.mensagens, QStringList{mensagem});
        // pedidos is read in every row, so the employee is asked for the item-delete permission
        // before the destination is checked.
        QCOMPARE(a.interacao.pedidos.first().campoPermissao, u("CHK_EXCLUIR_ITEM"));
        QCOMPARE(a.interacao.pedidos.first().titulo, u(" Senha de Funcionário"));
        if (!feito) {
            // A refused transfer leaves card 5's four items in place.
            QCOMPARE(a.itens(5), u("1,2,3,4"));
            return;
        }
        QCOMPARE(a.itens(destino.toInt()), itensDestino);
        QCOMPARE(a.itens(5), u("2,3,4"));
        // CMD_ORIGEM keeps the number the item came from.
        QCOMPARE(a.valor("SELECT CMD_ORIGEM FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), a.chope5}})
                     .toInt(),
                 5);
        // The source leaves the closing state; the new header is the source's day, store, type.
        QCOMPARE(a.valor("SELECT COO FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.c5}}).toInt(),
                 0);
        // Only 30 needs a new header, dated the source's day, store 1 and type C; card 6 already
        // has its own open header dated kAgora, so it counts 0.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = :n AND CHK_BAIXA = 'F' "
                         "AND COD_LOJA = 1 AND FLG_TIPO_DOC = 'C' AND DATA = :d",
                         {{u("n"), destino.toInt()},
                          {u("d"), a.dm->valorData(QDateTime(kOntem.date(), QTime(0, 0)))}})
                     .toInt(),
                 destino == u("30") ? 1 : 0);
        // The desk reloads card 5 and now lists lata, the cancelled item and the web item.
        QCOMPARE(m.cartao().linhas.size(), 3);
    }

    void transferenciaRecusada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QStringList>("mensagens");
        // Without an identification the transfer stops silently: no message is recorded.
        QTest::newRow("sem permissão") << 0 << QStringList();
        QTest::newRow("item cancelado")
            << 1 << QStringList{u("Este item está cancelado é não pode ser transferido!")};
    }
    void transferenciaRecusada()
    {
        QFETCH(int, caso);
        QFETCH(QStringList, mensagens);
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        if (caso == 1)
            a.interacao.identificacoes << kGerente;
        // With an identification, the counter-cancelled item is still refused, with its own
        // message.
        QVERIFY(!m.btTransfereClick(a.linha(*c, caso == 1 ? a.cancelado5 : a.chope5), u("30")));
        QCOMPARE(a.interacao.mensagens, mensagens);
        QCOMPARE(a.itens(5), u("1,2,3,4"));
        QCOMPARE(a.itens(30), QString());
    }

    // A quote numbered 30 is not the comanda 30: the item gets a comanda header of its own.
    void orcamentoDeMesmoNumeroNaoRecebe()
    {
        Ambiente a;
        // Quote 30 is open under the same number as the comanda destination but is of type D.
        const int orc = novaNota(*a.dm, 30, kAgora, u("D"));
        novoItem(*a.dm, orc, 30, kAgora);
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        a.interacao.identificacoes << kGerente;
        QVERIFY(m.btTransfereClick(a.linha(*c, a.chope5), u("30")));
        QCOMPARE(
            a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d", {{u("d"), orc}}).toInt(),
            1);
        // The quote keeps its one item, and chope arrives as item 2 on comanda 30's new header.
        QCOMPARE(a.itens(30), u("2"));
    }

    // The last item of a group member leaves: that member closes, the group stays on screen.
    void ultimoItemFechaSoAOrigem()
    {
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("21"));
        // The last grid row of group 21 is 22's only item.
        const qint64 item22 = c->linhas.last().AUTONUM;
        a.interacao.identificacoes << kGerente;
        QVERIFY(m.btTransfereClick(a.linha(*c, item22), u("40")));
        QCOMPARE(a.valor("SELECT CHK_BAIXA FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.g22}})
                     .toString(),
                 u("T"));
        // The emptied member is settled (CHK_BAIXA T) but CHK_CANCELADO stays null: a transfer
        // closes it, it does not cancel it.
        QVERIFY(
            a.valor("SELECT CHK_CANCELADO FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.g22}})
                .isNull());
        QCOMPARE(a.valor("SELECT CHK_BAIXA FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.g21}})
                     .toString(),
                 u("F"));
        // 21 stays open and the group label now counts one member.
        QCOMPARE(m.cartao().lbGrupo1, u("Grupo de 1 comandas"));
    }

    // Everything the desk shows moves, the counter-cancelled item too: on a group, every
    // member; each emptied source closes settled, not cancelled.
    void transfereTudo()
    {
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("21"));
        a.interacao.identificacoes << kGerente;
        // Starting from card 21 moves every open member's items, 21's two and 22's one.
        QVERIFY(m.btTransfereTudoClick(u("6")));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Itens transferidos com sucesso!")});
        // Card 6's two items are followed by 3, 4 and 5; 21's items come first, so 22's item
        // becomes number 5.
        QCOMPARE(a.itens(6), u("1,2,3,4,5"));
        for (int doc : {a.g21, a.g22})
            QCOMPARE(a.valor("SELECT CHK_BAIXA || COALESCE(CHK_CANCELADO, 'F') FROM CMD_NOTA "
                             "WHERE DOCUMENTO = :d",
                             {{u("d"), doc}})
                         .toString(),
                     u("TF"));
        QCOMPARE(a.itens(22), QString());
        QCOMPARE(a.valor("SELECT CMD_ORIGEM FROM CMD_ITEM WHERE NUM_COMANDA = 6 AND NUM_ITEM = 5")
                     .toInt(),
                 22);
        QVERIFY(m.cartao().linhas.isEmpty());

        auto m5 = a.mesa();
        m5.AchaCartao(u("5"));
        a.interacao.identificacoes << kGerente;
        // The queue is filled again because each action takes its own identification.
        QVERIFY(m5.btTransfereTudoClick(u("50")));
        // The comanda's web order moves with it; the quote and kits numbered 5 stay.
        QCOMPARE(a.itens(50), u("1,2,3,4"));
        // The quote and both kits keep their one item each (three in all); the desk of type C
        // never moves them.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO IN (:a, :b, :c)",
                         {{u("a"), a.d5}, {u("b"), a.k5}, {u("c"), a.t5}})
                     .toInt(),
                 3);
    }

    void transfereTudoRecusado_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("identifica");
        QTest::addColumn<QString>("mensagem");
        // Without an identification the cashier is told that nothing moved.
        QTest::newRow("sem permissão") << u("6") << false << u("Nenhum item foi transferido!");
        QTest::newRow("a própria") << u("5") << true << u("Informe uma comanda válida!");
        QTest::newRow("zero") << u("0") << true << u("Informe uma comanda válida!");
    }
    void transfereTudoRecusado()
    {
        QFETCH(QString, destino);
        QFETCH(bool, identifica);
        QFETCH(QString, mensagem);
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("5"));
        if (identifica)
            a.interacao.identificacoes << kGerente;
        QVERIFY(!m.btTransfereTudoClick(destino));
        QCOMPARE(a.interacao.mensagens, QStringList{mensagem});
        QCOMPARE(a.itens(5), u("1,2,3,4"));
    }

    void cancelaItem()
    {
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        // Employee 4 is identified, and the item records 4 as the one who cancelled it.
        a.interacao.identificacoes << ResultadoIdentificacao{true, 4};
        QVERIFY(m.btCancelaClick(a.linha(*c, a.lata5)));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Item cancelado com sucesso!")});
        // "TT4": a cancelled item is also settled, with the cancelling employee's code.
        QCOMPARE(a.valor("SELECT CHK_CANCELADO || CHK_BAIXA || COD_FUN_CANC FROM CMD_ITEM WHERE "
                         "AUTONUM = :a",
                         {{u("a"), a.lata5}})
                     .toString(),
                 u("TT4"));
        QCOMPARE(a.valor("SELECT COO FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.c5}}).toInt(),
                 0);
        // 30,80 − 7,00 = 23,80: the cancelled lata leaves the total.
        QCOMPARE(m.cartao().lbTotal, u("R$23,80"));

        // Card 6 was used and settled yesterday; today it holds two live items. The settled
        // items must not let the last live one go.
        const int ontem6 = a.outraNota(6, kOntem);
        // Items on the settled older document of card 6 are already settled, so they do not count
        // as live items of the card.
        novoItem(*a.dm, ontem6, 6, kOntem);
        novoItem(*a.dm, ontem6, 6, kOntem);
        a.exec("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), ontem6}});
        a.exec("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), ontem6}});
        auto m6 = a.mesa();
        m6.AchaCartao(u("6"));
        a.interacao.identificacoes << ResultadoIdentificacao{true, 4};
        QVERIFY(m6.btCancelaClick(m6.cartao().linhas.first()));
        const qint64 ultimo = m6.cartao().linhas.last().AUTONUM;
        a.interacao.identificacoes << ResultadoIdentificacao{true, 4};
        // Of card 6's two live items the first was just cancelled; the last live one is refused
        // and keeps a null CHK_CANCELADO.
        QVERIFY(!m6.btCancelaClick(m6.cartao().linhas.last()));
        QCOMPARE(a.interacao.mensagens.last(), u("Item não pode ser cancelado"));
        QVERIFY(a.valor("SELECT CHK_CANCELADO FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), ultimo}})
                    .isNull());

        // An empty ResultadoIdentificacao is a failed identification: the cancel is refused with
        // its own message.
        a.interacao.identificacoes << ResultadoIdentificacao{};
        QVERIFY(!m.btCancelaClick(a.linha(m.cartao(), a.chope5)));
        QCOMPARE(a.interacao.mensagens.last(), u("O Item não foi cancelado!"));
    }

    // The last live item of a group member goes: that member is cancelled as well.
    void cancelaUltimoItemDoMembro()
    {
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("21"));
        a.interacao.identificacoes << kGerente;
        // The last row of group 21 is 22's only live item.
        QVERIFY(m.btCancelaClick(c->linhas.last()));
        // "TT3": the emptied member is cancelled and settled under employee 3, unlike the transfer
        // case, which only settles it.
        QCOMPARE(a.valor("SELECT CHK_CANCELADO || CHK_BAIXA || COD_FUN_CANC FROM CMD_NOTA WHERE "
                         "DOCUMENTO = :d",
                         {{u("d"), a.g22}})
                     .toString(),
                 u("TT3"));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Item cancelado com sucesso!")});
    }

    // An item the grid shows cancelled is not cancelled again, nor blamed on another
    // terminal; nobody is asked for a password.
    void cancelaItemJaCancelado()
    {
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("5"));
        a.interacao.identificacoes << kGerente;
        // This overload takes the AUTONUM alone, the way the desk holds the cashier's choice.
        QVERIFY(!m.btCancelaClick(a.cancelado5));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Este item já está cancelado!")});
        QVERIFY(a.interacao.atencoes.isEmpty());
        // The check on the grid's status comes before any identification request and before any
        // check against other terminals.
        QVERIFY(a.interacao.pedidos.isEmpty());
        QCOMPARE(a.itens(5), u("1,2,3,4"));
    }

    // The cashier's choice is held by AUTONUM: an item no longer on the desk is reported and
    // nothing is done, before any password is asked.
    void itemEscolhidoSumiu_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("transfere") << u("transfere");
        QTest::newRow("cancela") << u("cancela");
    }
    void itemEscolhidoSumiu()
    {
        QFETCH(QString, acao);
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("5"));
        // Moved away by another terminal, then the desk redrew.
        auto terminal = abreBancoTeste(a.pasta);
        // A second connection settles chope5 as another terminal would, and recarrega redraws the
        // desk without it.
        terminal->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE AUTONUM = :a"),
                             {{u("a"), a.chope5}});
        m.recarrega();
        a.interacao.identificacoes << kGerente;
        const bool r = acao == u("transfere") ? m.btTransfereClick(a.chope5, u("30"))
                                              : m.btCancelaClick(a.chope5);
        QVERIFY(!r);
        QCOMPARE(a.interacao.mensagens, QStringList{GestaoComandas::mensagemItemSumiu()});
        // An item that is gone is reported before any identification is asked, so no request is
        // recorded.
        QVERIFY(a.interacao.pedidos.isEmpty());
        QCOMPARE(a.itens(30), QString());
        // The only cancelled item is the one seeded, so nothing was cancelled.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE CHK_CANCELADO = 'T'").toInt(), 1);

        // The item still there is the one acted on, wherever it is in the grid.
        a.interacao.mensagens.clear();
        // The queue is filled again for the action on the item still there.
        a.interacao.identificacoes << kGerente;
        // lata5 is reached by its AUTONUM even though the redraw changed its grid position.
        QVERIFY(m.btTransfereClick(a.lata5, u("30")));
        QCOMPARE(a.valor("SELECT NUM_COMANDA FROM CMD_ITEM WHERE AUTONUM = :a", {{u("a"), a.lata5}})
                     .toInt(),
                 30);
    }

    // An action that closes the typed comanda leaves the rest of its group on the desk.
    void grupoFicaPorOutroMembro_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("cancela o documento") << u("documento");
        QTest::newRow("transfere os itens") << u("transfere");
    }
    void grupoFicaPorOutroMembro()
    {
        QFETCH(QString, acao);
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("21"));
        QCOMPARE(c->linhas.size(), 3);
        if (acao == u("documento")) {
            a.interacao.respostas << true;
            a.interacao.identificacoes << kGerente;
            // The document cancel takes a confirmation and an identification, both queued above.
            QVERIFY(m.CancelarComanda(a.g21));
        } else {
            for (const LinhaGrade& l : c->linhas) {
                if (l.NUM_COMANDA != 21)
                    continue;
                // Each item transfer takes its own identification from the queue.
                a.interacao.identificacoes << kGerente;
                QVERIFY(m.btTransfereClick(l.AUTONUM, u("40")));
            }
            QCOMPARE(
                a.valor("SELECT CHK_BAIXA FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.g21}})
                    .toString(),
                u("T"));
        }
        // In both cases 21 is closed, and the desk moves to 22 with the same group code.
        QCOMPARE(m.cartao().sCart, u("22"));
        QCOMPARE(m.cartao().codVinculo, a.g21);
        QVERIFY(m.cartao().grupoVisivel);
        QCOMPARE(m.cartao().linhas.size(), 1);
        QCOMPARE(m.cartao().linhas.first().DOCUMENTO, a.g22);
        // Only 22's 11,90 item is left on the desk.
        QCOMPARE(m.cartao().lbTotal, u("R$11,90"));
    }

    // A comanda alone that closes leaves an empty desk, as before.
    void comandaSozinhaCanceladaEsvazia()
    {
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("6"));
        const int cargas = m.cargas();
        a.interacao.respostas << true;
        a.interacao.identificacoes << kGerente;
        QVERIFY(m.CancelarComanda(a.c6));
        // The load count does not change, so after the lone comanda closes the desk loads no other
        // card.
        QCOMPARE(m.cargas(), cargas);
    }

    void transfereTudoParaMembroRecusado()
    {
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("21"));
        a.interacao.identificacoes << kGerente;
        // 22 is a member of the shown group, so it is not a valid destination, and its single item
        // stays.
        QVERIFY(!m.btTransfereTudoClick(u("22")));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Informe uma comanda válida!")});
        QCOMPARE(a.itens(22), u("1"));
    }

    void cancelaDocumento_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("identifica");
        QTest::addColumn<bool>("cancelado");
        QTest::newRow("confirmado") << true << true << true;
        // A declined confirmation stops the cancel before anything is written.
        QTest::newRow("não confirmado") << false << true << false;
        QTest::newRow("sem permissão") << true << false << false;
    }
    void cancelaDocumento()
    {
        QFETCH(bool, confirma);
        QFETCH(bool, identifica);
        QFETCH(bool, cancelado);
        Ambiente a;
        auto m = a.mesa();
        m.AchaCartao(u("5"));
        a.interacao.respostas << confirma;
        a.interacao.identificacoes << ResultadoIdentificacao{identifica, 3};
        // The header is settled only when both the confirmation and the identification succeed.
        QCOMPARE(m.CancelarComanda(a.c5), cancelado);
        QCOMPARE(a.valor("SELECT CHK_BAIXA FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.c5}})
                     .toString(),
                 cancelado ? u("T") : u("F"));
        if (!cancelado)
            return;
        // A document cancel asks for the note-delete permission, not the item one.
        QCOMPARE(a.interacao.pedidos.first().campoPermissao, u("CHK_EXCLUIR_NOTA"));
        QCOMPARE(a.interacao.mensagens, QStringList{u("Comanda cancelada com sucesso!")});
        // All three items of c5 end cancelled and settled under employee 3, the one already
        // cancelled at the counter included.
        QCOMPARE(
            a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d AND CHK_CANCELADO = 'T' "
                    "AND CHK_BAIXA = 'T' AND COD_FUN_CANC = 3",
                    {{u("d"), a.c5}})
                .toInt(),
            3);
    }

    // Another terminal or the checkout changes the comanda between the desk's read and write.
    void outroTerminalNoMeio_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("outro");
        QTest::newRow("transfere de comanda baixada")
            << u("transfere") << u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE NUM_COMANDA = 5");
        QTest::newRow("transfere item cancelado no caixa")
            << u("transfere") << u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE NUM_COMANDA = 5");
        QTest::newRow("cancela item já cancelado")
            << u("cancela")
            << u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE NUM_COMANDA = 5 AND NUM_ITEM = 1");
        QTest::newRow("cancela documento baixado")
            << u("documento") << u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE NUM_COMANDA = 5");
    }
    void outroTerminalNoMeio()
    {
        QFETCH(QString, acao);
        QFETCH(QString, outro);
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        auto terminal = abreBancoTeste(a.pasta);
        // The other terminal commits before the action, after the desk has read the card, so the
        // desk works from rows that are out of date.
        terminal->ExecutaSQL(outro);
        const int notas = a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt();
        const QString antes = a.retratoItens();
        a.interacao.respostas << true;
        a.interacao.identificacoes << kGerente;
        bool r = true;
        if (acao == u("transfere"))
            r = m.btTransfereClick(a.linha(*c, a.chope5), u("30"));
        else if (acao == u("cancela"))
            r = m.btCancelaClick(a.linha(*c, a.chope5));
        else
            r = m.CancelarComanda(a.c5);
        QVERIFY(!r);
        // Each case is reported with the same warning and returns false.
        QCOMPARE(a.interacao.atencoes, QStringList{GestaoComandas::mensagemAlterada()});
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), notas);
        // No header was added and no item changed, so the check happens before any write.
        QCOMPARE(a.retratoItens(),
                 antes);
    }

    // The database refuses a later statement of an action: nothing of it is kept.
    void falhaNoMeioNaoDeixaNadaPelaMetade_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("erro");
        QTest::newRow("transferência")
            << u("transfere") << u("Problemas ao transferir item Erro ao executar comando\r");
        QTest::newRow("transfere tudo") << u("tudo") << u("Erro ao executar comando\r");
        QTest::newRow("cancelamento do último item do membro")
            << u("cancela") << u("Erro ao executar comando\r");
    }
    void falhaNoMeioNaoDeixaNadaPelaMetade()
    {
        QFETCH(QString, acao);
        QFETCH(QString, erro);
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("21"));
        // criaRecusa sets up a refusal, with the text "disco cheio", of any update to COO or
        // CHK_CANCELADO on CMD_NOTA; each of the three actions reaches such an update only after
        // earlier statements.
        criaRecusa(*a.dm, u("recusa"), u("BEFORE UPDATE OF COO, CHK_CANCELADO ON CMD_NOTA"),
                   QString(), u("disco cheio"));
        const int notas = a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt();
        const QString antes = a.retratoItens();
        a.interacao.identificacoes << kGerente;
        // All three start from group 21: the first row is 21's item, the last row is 22's only
        // item.
        if (acao == u("transfere"))
            QVERIFY(!m.btTransfereClick(c->linhas.first(), u("40")));
        else if (acao == u("tudo"))
            QVERIFY(!m.btTransfereTudoClick(u("40")));
        else
            QVERIFY(!m.btCancelaClick(c->linhas.last()));
        // Exactly one error is reported, carrying the action's prefix and the database's text, and
        // no success message.
        QCOMPARE(a.interacao.erros.size(), 1);
        QVERIFY2(a.interacao.erros.first().startsWith(erro), qPrintable(a.interacao.erros.first()));
        QVERIFY(a.interacao.erros.first().contains(u("disco cheio")));
        QVERIFY(a.interacao.mensagens.isEmpty());
        // The header count and the item snapshot are as before, so the earlier statements of the
        // action were undone too.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), notas);
        QCOMPARE(a.retratoItens(),
                 antes);
    }

    // The database file goes away (a share unmounted) between the look-up and the transfer.
    void bancoSumiuNaTransferencia()
    {
        if (testeEmPostgres())
            QSKIP("takes the SQLite file away; a lost server connection is the same failure");
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("5"));
        // The connection is closed first so that the file can be renamed away under it.
        a.dm->banco().close();
        const QString arquivo = a.pasta.caminho(u("shop.db"));
        QVERIFY(QFile::rename(arquivo, arquivo + u(".fora")));
        a.interacao.identificacoes << kGerente;
        // The transfer fails and reports one error with the transfer prefix.
        QVERIFY(!m.btTransfereClick(a.linha(*c, a.chope5), u("30")));
        QCOMPARE(a.interacao.erros.size(), 1);
        QVERIFY(a.interacao.erros.first().startsWith(u("Problemas ao transferir item ")));
        QVERIFY(a.interacao.mensagens.isEmpty());
        // The desk shows nothing it cannot vouch for.
        QVERIFY(m.cartao().linhas.isEmpty());
        // The connection is closed again, and any file now at the path is removed, because
        // QFile::rename fails when the target name exists.
        a.dm->banco().close();
        QFile::remove(arquivo);
        QVERIFY(QFile::rename(arquivo + u(".fora"), arquivo));
        // With the file back, card 5 still has its four items and 30 has none.
        QCOMPARE(a.itens(5), u("1,2,3,4"));
        QCOMPARE(a.itens(30), QString());
    }

    // Order entry confirms 300 items on card 20 while the desk moves 300 into it.
    void itensConfirmadosEnquantoChegamTransferidos()
    {
        Ambiente a;
        // Card 20 starts empty and card 40 holds the 300 items to be moved.
        const int alvo = novaNota(*a.dm, 20, kAgora);
        const int fonte = novaNota(*a.dm, 40, kAgora);
        QList<qint64> itens;
        for (int i = 0; i < 300; ++i)
            itens << novoItem(*a.dm, fonte, 40, kAgora);
        // Each thread opens its own connection, since a Qt SQL connection may only be used from
        // the thread that created it.
        QThread* caixa = QThread::create([&] {
            auto dm = abreBancoTeste(a.pasta);
            InteracaoRoteirizada i;
            GestaoComandas m({*dm, i, 1}, u("C"));
            for (qint64 autonum : itens) {
                i.identificacoes << kGerente;
                // The row is built by hand with just AUTONUM, DOCUMENTO and NUM_COMANDA, with no
                // AchaCartao call in this thread.
                LinhaGrade l;
                l.AUTONUM = autonum;
                l.DOCUMENTO = fonte;
                l.NUM_COMANDA = 40;
                if (!m.btTransfereClick(l, u("20")))
                    qWarning("transfer failed");
            }
        });
        QThread* garcom = QThread::create([&] {
            auto dm = abreBancoTeste(a.pasta);
            for (int i = 0; i < 300; ++i) {
                if (!novoItem(*dm, alvo, 20, kAgora))
                    qWarning("item not written");
            }
        });
        caixa->start();
        garcom->start();
        // Each wait gives up after 120 000 ms, and the slot then fails.
        QVERIFY(caixa->wait(120000));
        QVERIFY(garcom->wait(120000));
        delete caixa;
        delete garcom;
        // 600 rows with 600 distinct numbers, the highest being 600: numbers 1 to 600 with none
        // repeated or skipped, despite both writers numbering at once.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 20").toInt(), 600);
        QCOMPARE(
            a.valor("SELECT COUNT(DISTINCT NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 20").toInt(),
            600);
        QCOMPARE(a.valor("SELECT MAX(NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 20").toInt(), 600);
        // Once its last item left, the source header was settled.
        QCOMPARE(a.valor("SELECT CHK_BAIXA FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), fonte}})
                     .toString(),
                 u("T"));
    }

    void agrupa()
    {
        Ambiente a;
        AgrupaComandas g({*a.dm, a.interacao, 1}, u("C"));
        // AtualizarPainelAgrupar must run first: livres and grupos read what it loaded.
        g.AtualizarPainelAgrupar();
        // Free: 5 (comanda and web order leave the web one out) and 6; group 21: 21, 22 open.
        QStringList livres;
        // The comanda and web headers of 5 are open and ungrouped, yet 5 is listed once.
        for (const auto& l : g.livres())
            livres << QString::number(l.NUM_COMANDA);
        QCOMPARE(livres, (QStringList{u("5"), u("6")}));
        QCOMPARE(g.grupos().size(), 1);
        // qtde counts only the open members, 21 and 22, while the comandas text also lists the
        // settled 23.
        QCOMPARE(g.grupos().first().qtde, 2);
        QCOMPARE(g.grupos().first().comandas, u("21, 22, 23, "));

        // A new group of one, then 5 joins it.
        QVERIFY(g.adicionaNumero(u("6")));
        // The first number added starts a group whose code is its own document, c6.
        QCOMPARE(g.doc_vinc, a.c6);
        QCOMPARE(g.Memo1, u("6, "));
        QVERIFY(g.adicionaNumero(u("5")));
        QCOMPARE(g.Memo1, u("5, 6, "));
        // 5 joining writes c6 into its header's COD_VINCULO.
        QCOMPARE(a.valor("SELECT COD_VINCULO FROM CMD_NOTA WHERE DOCUMENTO = :d", {{u("d"), a.c5}})
                     .toInt(),
                 a.c6);

        // Closed, grouped, another type or unknown: not offered.
        for (const char* n : {"23", "21", "999", "x"}) {
            // The settled 23, the already grouped 21, the unknown 999 and the non-number "x" all
            // get the same not-found message.
            QVERIFY(!g.adicionaNumero(u(n)));
            QCOMPARE(a.interacao.mensagens.last(), u("Comanda não encontrada."));
        }

        // Dissolving clears every member, the closed one too.
        for (int i = 0; i < g.grupos().size(); ++i)
            if (g.grupos()[i].COD_VINCULO == a.g21)
                g.escolheGrupo(i);
        // Choosing a group makes its code the one Desagrupar acts on.
        QCOMPARE(g.doc_vinc, a.g21);
        a.interacao.respostas << true;
        QVERIFY(g.Desagrupar());
        // After the confirmation, no header keeps g21 as its group code, settled 23 included.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE COD_VINCULO = :g", {{u("g"), a.g21}})
                     .toInt(),
                 0);
        QCOMPARE(a.interacao.perguntas.last(), u("Desagrupar conjunto de comandas?"));
    }

    void agrupaComandaJaAgrupadaPorOutro()
    {
        Ambiente a;
        AgrupaComandas g({*a.dm, a.interacao, 1}, u("C"));
        g.AtualizarPainelAgrupar();
        auto terminal = abreBancoTeste(a.pasta);
        // Another terminal groups 6 after the panel was loaded, so the panel's list is out of
        // date.
        terminal->ExecutaSQL(
            u("UPDATE CMD_NOTA SET COD_VINCULO = DOCUMENTO WHERE NUM_COMANDA = 6"));
        QVERIFY(!g.adicionaNumero(u("6")));
        QCOMPARE(a.interacao.atencoes, QStringList{GestaoComandas::mensagemAlterada()});
        // The add is refused with the warning, and the panel reloads with only 5 free.
        QCOMPARE(g.livres().size(), 1);
    }

    // The panel's lists walk the open documents, never the (grouped) history.
    void painelPeloIndiceDasAbertas_data()
    {
        QTest::addColumn<QString>("instrucao");
        QTest::newRow("livres") << u("qrCmdAgrupar");
        QTest::newRow("grupos") << u("qrCmdAgrupadas");
    }
    void painelPeloIndiceDasAbertas()
    {
        if (testeEmPostgres())
            QSKIP("reads SQLite's query plan");
        QFETCH(QString, instrucao);
        Ambiente a;
        QSqlQuery q;
        // EXPLAIN QUERY PLAN is SQLite's: column 3 of its first row holds the plan detail.
        a.dm->ExecutaSQL(u("EXPLAIN QUERY PLAN ") + Catalogo::texto(instrucao, a.dm->motor()), q,
                         {{u("PLOJA"), 1}, {u("pTipo"), u("C")}, {u("pTipo2"), u("C")}});
        QVERIFY(q.next());
        // Either index of the store's open documents (by date, or by number as the list is
        // ordered) seeks only the open ones.
        static const QRegularExpression abertas(
            u("INDEX IX_CMD_NOTA_(ABERTAS|LISTA) \\(COD_LOJA=\\? AND CHK_BAIXA=\\?\\)"));
        // The regex accepts either of two indexes, as long as the search is on the store and the
        // open state.
        QVERIFY2(q.value(3).toString().contains(abertas), qPrintable(q.value(3).toString()));
    }

    void servico_data()
    {
        QTest::addColumn<double>("taxa");
        QTest::addColumn<double>("esperado"); // service of a 11.90 item
        QTest::newRow("10 %") << 10.0 << 1.19;
        // A rate of zero or below is treated as 10 %.
        QTest::newRow("zero vale 10 %") << 0.0 << 1.19;
        QTest::newRow("negativa vale 10 %") << -5.0 << 1.19;
        // 12,5 % of 11,90 = 1,4875, kept with all four decimals.
        QTest::newRow("12,5 %") << 12.5 << 1.4875;
    }
    void servico()
    {
        QFETCH(double, taxa);
        QFETCH(double, esperado);
        Ambiente a;
        // All existing service is zeroed, so afterwards only what AdicionarServico writes counts.
        a.exec("UPDATE CMD_ITEM SET ACRESCIMO = 0");
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("22"));
        AgrupaComandas g({*a.dm, a.interacao, 1}, u("C"));
        // Twice: replaced, never doubled; the whole open group, the closed member untouched.
        for (int vez = 0; vez < 2; ++vez) {
            // Each add asks for a confirmation, so one answer is queued per pass.
            a.interacao.respostas << true;
            QVERIFY(g.AdicionarServico(c->linhas.last(), taxa));
        }
        QCOMPARE(a.interacao.perguntas.first(),
                 u("Atenção!\rDeseja realmente Adicionar o Serviço?"));
        // After two passes each of the three open group items holds the rate exactly once.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO IN (:a, :b) AND "
                         "ABS(ACRESCIMO - :e) < 0.00001",
                         {{u("a"), a.g21}, {u("b"), a.g22}, {u("e"), esperado}})
                     .toInt(),
                 3);
        // Member 23 is settled and gets no service.
        QCOMPARE(
            a.valor("SELECT SUM(ACRESCIMO) FROM CMD_ITEM WHERE DOCUMENTO = :d", {{u("d"), a.g23}})
                .toDouble(),
            0.0);
        // Removing from any group row zeroes the service, and since everything else was zero the
        // whole table sums to 0.
        QVERIFY(g.RemoverServico(c->linhas.first()));
        QCOMPARE(a.valor("SELECT SUM(ACRESCIMO) FROM CMD_ITEM").toDouble(), 0.0);
    }

    void servicoNaoConfirmado()
    {
        Ambiente a;
        auto m = a.mesa();
        const auto c = m.AchaCartao(u("6"));
        AgrupaComandas g({*a.dm, a.interacao, 1}, u("C"));
        a.interacao.respostas << false;
        QVERIFY(!g.AdicionarServico(c->linhas.first(), 20));
        // A declined confirmation leaves card 6's seeded 0,70 + 0,70 = 1,4.
        QCOMPARE(
            a.valor("SELECT SUM(ACRESCIMO) FROM CMD_ITEM WHERE DOCUMENTO = :d", {{u("d"), a.c6}})
                .toDouble(),
            1.4);
    }
};

// QTEST_GUILESS_MAIN runs without any GUI application, enough for tests that build no widgets.
QTEST_GUILESS_MAIN(TstGestaoComandas)
#include "tst_gestaocomandas.moc"
