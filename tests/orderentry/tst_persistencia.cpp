/*
 * Tests PersistenciaComanda: opening cards, quotes, pre-sales and kits, drawing their numbers, and
 * writing headers to CMD_NOTA and items to CMD_ITEM, together with the combined reads of
 * ListasAtendimento. Each test builds an Ambiente that holds a fresh database in a temporary
 * folder, a scripted interaction, a fixed clock and settings, and it makes PersistenciaComanda
 * objects from it on demand. The scripted interaction answers questions and identifications from
 * queues and records warnings, errors and requests. A test usually opens a document through
 * InicializaComanda, NovoDocumento with AbreProposta, or AbreDaLista, then calls InsereComanda,
 * and checks both the returned result and the rows read back with plain SQL. Extra connections on
 * the same folder, some running in their own threads, play the part of other terminals.
 */
#include "orderentry/Autenticacao.h"
#include "orderentry/PersistenciaComanda.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QSqlRecord>
#include <QThread>
#include <QtTest>
#include <cmath>

class TstPersistencia : public QObject
{
    Q_OBJECT

    struct Ambiente {
        // Members are built in declaration order, so the folder exists before the database is
        // opened inside it.
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        // Every time the code under test writes comes from this clock, so stored times are
        // repeatable.
        FixedClock relogio{QDateTime(QDate(2026, 12, 11), QTime(20, 0))};
        ConfigAtendimento config;
        TConfigGeral geral;
        // Cards 1 to 100 are accepted, and items are refused on headers being closed. The hour
        // window -1 to 1000 makes no service charge apply at the clock's hour, which
        // primeiroItemCriaCabecalhoSeladoEItem checks.
        Ambiente()
        {
            config.CartaoMIn = 1;
            config.CartaoMax = 100;
            config.HoraInicial = -1;
            config.HoraFinal = 1000;
            config.BloquearItemMesaFechada = true;
        }
        // Builds a new object on each call, over the same database, interaction, clock and
        // settings, with terminal 7, the value later found in the items' TERMINAL column. Warnings
        // from every object made here pile up in the one a.interacao. Some tests change a.config
        // after building an object and expect that object to follow the change.
        PersistenciaComanda comanda(QChar tipo = QLatin1Char('C'))
        {
            return PersistenciaComanda({*dm, interacao, relogio, config, geral, 1, 7}, tipo);
        }
        // A product sold by unit in department 2, the department that gets a service charge in
        // acrescimoForaDoHorario.
        ProdutoSelecionado chope()
        {
            ProdutoSelecionado p;
            p.COD_PROD = 24;
            p.VLR_PRECO = 11.9;
            p.FLG_UNIDADE_VENDA = u("UN");
            p.COD_DEPART = 2;
            return p;
        }
        // Runs one query and returns the first column of its first row, or a null QVariant when
        // there are no rows.
        QVariant valor(const char* sql, const Parametros& p = {})
        {
            QSqlQuery q;
            dm->ExecutaSQL(u(sql), q, p);
            return q.next() ? q.value(0) : QVariant();
        }
    };

private slots:
    // Each row types a card number, with or without a prefix configured. It gives whether the card
    // loads, the number left in EditComanda and the first warning, which is empty when there is
    // none.
    void abreCartao_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("carregada");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no intervalo") << QString() << u("12") << true << u("12") << QString();
        QTest::newRow("zeros a esquerda") << QString() << u("0012") << true << u("12") << QString();
        QTest::newRow("no limite") << QString() << u("100") << true << u("100") << QString();
        QTest::newRow("acima do intervalo")
            << QString() << u("150") << false << u("150") << u("Intervalo de cartão inválido! ");
        QTest::newRow("prefixo") << u("C") << u("C012") << true << u("12") << QString();
        // With prefix C configured, a number typed without it leaves 0 in EditComanda and fails
        // the range check.
        QTest::newRow("sem o prefixo")
            << u("C") << u("012") << false << u("0") << u("Intervalo de cartão inválido! ");
        // Too large for an int: no warning is given, only the conversion error that abreCartao
        // checks.
        QTest::newRow("vinte digitos")
            << QString() << u("12345678901234567890") << false << QString() << QString();
        // With no prefix configured, letters and spaces are dropped and the digits kept.
        QTest::newRow("letras e espacos")
            << QString() << u(" c 1 2 ") << true << u("12") << QString();
        // Card 99 is blocked in the seeded data, so it is refused although it lies inside the
        // range.
        QTest::newRow("bloqueado")
            << QString() << u("99") << false << u("99") << u("Comanda Bloqueada!");
    }
    void abreCartao()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, digitado);
        QFETCH(bool, carregada);
        QFETCH(QString, numero);
        QFETCH(QString, aviso);
        Ambiente a;
        a.geral.PrefixoComanda = prefixo;
        auto c = a.comanda();
        const auto r = c.InicializaComanda(digitado);
        QCOMPARE(r.carregada, carregada);
        QCOMPARE(c.EditComanda, numero);
        // value(0) yields an empty string when no warning was given, so an empty aviso asserts
        // that none was shown.
        QCOMPARE(a.interacao.atencoes.value(0), aviso);
        if (aviso.isEmpty() && !carregada) {
            // A number too large for a card is the conversion error, nothing is opened.
            QCOMPARE(a.interacao.erros,
                     QStringList{u("'12345678901234567890' não é um valor inteiro válido")});
            return;
        }
        // A loaded card moves focus to the product field; a refused one leaves it on the card
        // field.
        QCOMPARE(r.foco, carregada ? Foco::edProduto : Foco::EditComanda);
    }

    // Card 101 is stored while the maximum is 200. After the maximum drops back to 100, the card
    // still loads and its open header is taken, although the number is now outside the range.
    void comandaAbertaForaDoIntervaloEAceita()
    {
        Ambiente a;
        a.config.CartaoMax = 200;
        auto outro = a.comanda();
        outro.InicializaComanda(u("101"));
        QVERIFY(outro.InsereComanda(a.chope(), 1, 11.9).gravado);
        a.config.CartaoMax = 100;
        auto c = a.comanda();
        QVERIFY(c.InicializaComanda(u("101")).carregada);
        QVERIFY(c.cabecalho);
    }

    // The first InsereComanda is what creates the header, so cabecalho is empty right after
    // opening and set after the item. Item numbers then run 1, 2, 3 on the same header.
    void primeiroItemCriaCabecalhoSeladoEItem()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("12"));
        QVERIFY(!c.cabecalho);
        const auto g = c.InsereComanda(a.chope(), 2, 11.9);
        QVERIFY(g.gravado);
        QCOMPARE(g.numItem, 1);
        QVERIFY(c.cabecalho);
        const auto g2 = c.InsereComanda(a.chope(), 1, 11.9);
        QCOMPARE(g2.numItem, 2);
        // A weighed fraction: three decimals of quantity and total.
        // On a server each request is a LAN round trip: an item in an open header locks the
        // header and reads it, the card block, product, surcharge and next number (with
        // BEGIN), then writes the header's seal, final time and the sealed item with COMMIT.
        const qint64 idas = a.dm->idasEVoltas();
        QVERIFY(c.InsereComanda(a.chope(), 0.25, 139.9).gravado);
        if (a.dm->motor() == Motor::PostgreSQL)
            QCOMPARE(a.dm->idasEVoltas() - idas, 2);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 12").toInt(), 1);
        QSqlQuery q;
        a.dm->ExecutaSQL(
            u("SELECT VLR_TOTAL, TERMINAL, FLG_STATUS, AUTENTICA, ACRESCIMO FROM CMD_ITEM "
              "WHERE NUM_COMANDA = 12 ORDER BY NUM_ITEM"),
            q);
        QVERIFY(q.next());
        // The total is 2 × 11.9 = 23.8. TERMINAL 7 is the one passed by Ambiente::comanda.
        QCOMPARE(q.value(0).toDouble(), 23.8);
        QCOMPARE(q.value(1).toInt(), 7);
        QCOMPARE(q.value(2).toString(), u("N"));
        QVERIFY(q.value(3).toLongLong() > 0);
        QCOMPARE(q.value(4).toDouble(), 0.0); // default hours: no service charge
        // The seals are taken over the values as numbers, so every engine writes the same ones.
        QList<qint64> selos{q.value(3).toLongLong()};
        while (q.next())
            selos << q.value(3).toLongLong();
        // One seal per item, in NUM_ITEM order, including the fractional third item.
        QCOMPARE(selos, (QList<qint64>{66749, 66636, 82705}));
        // finish releases the open result before the next statement runs on the same database.
        q.finish();
        QCOMPARE(a.valor("SELECT AUTENTICA FROM CMD_NOTA WHERE NUM_COMANDA = 12").toLongLong(),
                 3875);
        // HORA_FINAL holds only the clock's time of day on a fixed base day, not the clock's own
        // date.
        QCOMPARE(TDMXAL::lerData(a.valor("SELECT HORA_FINAL FROM CMD_NOTA WHERE NUM_COMANDA = 12")),
                 QDateTime(QDate(1899, 12, 30), QTime(20, 0)));
    }

    // The seal written with the item is the one its stored row gives: three decimals of
    // quantity and total, prices of two, the day without its time.
    void seloGravadoIgualAoDaLinhaGuardada_data()
    {
        // For example, "total com arredondamento" gives 2.333 × 7.77 = 18.12741, which is kept to
        // three decimals, and "grama" gives a total of 0.05999 for one gram.
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("preco");
        QTest::newRow("quarto") << 0.25 << 139.9;
        QTest::newRow("tres casas") << 1.255 << 139.9;
        QTest::newRow("total com arredondamento") << 2.333 << 7.77;
        QTest::newRow("inteiro") << 3.0 << 11.9;
        QTest::newRow("grama") << 0.001 << 59.99;
    }
    void seloGravadoIgualAoDaLinhaGuardada()
    {
        QFETCH(double, quantidade);
        QFETCH(double, preco);
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("31"));
        const auto g = c.InsereComanda(a.chope(), quantidade, preco);
        QVERIFY(g.gravado);
        const int doc = c.cabecalho->DOCUMENTO;
        // Recomputes the seal from the row as stored, through the SqlSeloItem query and
        // seloDoItem, then floors it to compare with the integer read from AUTENTICA.
        QSqlQuery q = a.dm->executa(u("SqlSeloItem"), {{u("DOCUMENTO"), doc}, {u("NUM_ITEM"), g.numItem}});
        QVERIFY(q.next());
        const qint64 recalculado = static_cast<qint64>(std::floor(seloDoItem(q.record())));
        q.finish();
        QCOMPARE(a.valor("SELECT AUTENTICA FROM CMD_ITEM WHERE DOCUMENTO = :d AND NUM_ITEM = :n",
                         {{u("d"), doc}, {u("n"), g.numItem}})
                     .toLongLong(),
                 recalculado);
        // A freshly written item is not marked as cancelled: CHK_CANCELADO stays null.
        QVERIFY(a.valor("SELECT CHK_CANCELADO FROM CMD_ITEM WHERE DOCUMENTO = :d",
                        {{u("d"), doc}})
                    .isNull());
    }

    // The grid and the total read at once are what the two reads give apart: a cancelled
    // item listed but not summed, and the card's total also for a document without rows.
    void gradeETotalNumaLeitura()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("14"));
        QVERIFY(c.InsereComanda(a.chope(), 2, 11.9).gravado);
        QVERIFY(c.InsereComanda(a.chope(), 1, 5.5).gravado);
        const int doc = c.cabecalho->DOCUMENTO;
        // Cancels item 2 directly in the database, so the comanda object knows nothing of the
        // change.
        a.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE DOCUMENTO = :d AND "
                           "NUM_ITEM = 2"),
                         {{u("d"), doc}});
        ListasAtendimento listas(*a.dm, 1);
        const auto juntos = listas.itensETotal(doc, QLatin1Char('C'), 14);
        const auto itens = listas.ShowItems(doc, QLatin1Char('C'));
        QCOMPARE(juntos.itens.size(), 2);
        QCOMPARE(juntos.itens.size(), itens.size());
        for (qsizetype i = 0; i < itens.size(); ++i)
            QCOMPARE(juntos.itens[i].NUM_ITEM, itens[i].NUM_ITEM);
        // Only item 1 is summed, 2 × 11.9 = 23.8. The cancelled item's 5.5 is left out of the
        // total, although the item is still listed.
        QCOMPARE(juntos.total, 23.8);
        QCOMPARE(juntos.total, listas.total(QLatin1Char('C'), 14));

        // With every row of the document gone, the combined read still returns an empty list and a
        // total of zero.
        a.dm->ExecutaSQL(u("DELETE FROM CMD_ITEM WHERE DOCUMENTO = :d"), {{u("d"), doc}});
        const auto vazio = listas.itensETotal(doc, QLatin1Char('C'), 14);
        QVERIFY(vazio.itens.isEmpty());
        QCOMPARE(vazio.total, 0.0);
    }

    // Each row makes InsereComanda refuse before any write. Card 0 sends focus back to the card
    // field, and quantity 0 sends it to the quantity field.
    void recusasAntesDeGravar_data()
    {
        QTest::addColumn<QString>("cartao");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("foco");
        QTest::newRow("cartao zero")
            << u("0") << 1.0 << u("Informe o número do cartão!") << int(Foco::EditComanda);
        QTest::newRow("quantidade zero")
            << u("12") << 0.0 << u("Quantidade Inválida!") << int(Foco::edQuant);
    }
    void recusasAntesDeGravar()
    {
        QFETCH(QString, cartao);
        QFETCH(double, quantidade);
        QFETCH(QString, aviso);
        QFETCH(int, foco);
        Ambiente a;
        auto c = a.comanda();
        // EditComanda is set directly without InicializaComanda, so no header was looked up before
        // the insert.
        c.EditComanda = cartao;
        const auto g = c.InsereComanda(a.chope(), quantidade, 11.9);
        QVERIFY(!g.gravado);
        QCOMPARE(int(g.foco), foco);
        QCOMPARE(a.interacao.atencoes, QStringList{aviso});
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 0);
    }

    // Blocked by the manager while the card is on screen, before its first item or after
    // some: the next item is refused and nothing is written.
    void cartaoBloqueadoDepoisDeAbertoNaoRecebeItem_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("itensAntes");
        QTest::newRow("comanda nova") << u("C") << 0;
        QTest::newRow("comanda com itens") << u("C") << 2;
        QTest::newRow("pre-venda com itens") << u("P") << 1;
    }
    void cartaoBloqueadoDepoisDeAbertoNaoRecebeItem()
    {
        QFETCH(QString, tipo);
        QFETCH(int, itensAntes);
        Ambiente a;
        // tipo[0] gives the window's document type letter, so the P row shows the same refusal for
        // a pre-sale.
        auto c = a.comanda(tipo[0]);
        c.InicializaComanda(u("15"));
        for (int i = 0; i < itensAntes; ++i)
            QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // Blocks card 15 for COD_LOJA 1 on the clock's day, after the card is already on screen.
        a.dm->ExecutaSQL(
            u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) VALUES (15, :d, 1)"),
            {{u("d"), QDate(2026, 12, 11)}});
        const auto g = c.InsereComanda(a.chope(), 1, 11.9);
        // The refusal also asks for the screen to be cleared, and the object drops the header it
        // held.
        QVERIFY(!g.gravado && g.limparTela);
        QCOMPARE(a.interacao.atencoes, QStringList{u("Comanda Bloqueada!")});
        QVERIFY(!c.cabecalho);
        // Nothing new is written: a header exists only when earlier items had created it.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), itensAntes > 0 ? 1 : 0);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), itensAntes);
    }

    // HoraInicial 2 to HoraFinal 5 is the window without a service charge. Hours outside it add
    // 2.38, a tenth of the 23.8 passed in, for department 2.
    void acrescimoForaDoHorario_data()
    {
        QTest::addColumn<int>("hora");
        QTest::addColumn<double>("acrescimo");
        QTest::newRow("02:00") << 2 << 0.0;
        QTest::newRow("05:59") << 5 << 0.0;
        QTest::newRow("06:00") << 6 << 2.38;
        QTest::newRow("01:00") << 1 << 2.38;
    }
    void acrescimoForaDoHorario()
    {
        QFETCH(int, hora);
        QFETCH(double, acrescimo);
        Ambiente a;
        a.config.HoraInicial = 2;
        a.config.HoraFinal = 5;
        // Each hour is taken at minute 59, so 5 gives 05:59 and 1 gives 01:59. Hour 6 is reset to
        // 06:00 to check the first minute after the window.
        a.relogio.define(QDateTime(QDate(2026, 12, 11), QTime(hora, 59)));
        if (hora == 6)
            a.relogio.define(QDateTime(QDate(2026, 12, 11), QTime(6, 0)));
        auto c = a.comanda();
        QCOMPARE(c.calculaAcrescimo(2, 23.8), acrescimo);
        QCOMPARE(c.calculaAcrescimo(5, 23.8), 0.0); // a department without service charge
    }

    // Setting COO on the header makes it a header being closed. With BloquearItemMesaFechada on,
    // the next item is refused with a warning.
    void comandaEmFechamentoEReabertura()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("20"));
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COO = 55 WHERE NUM_COMANDA = 20"));
        QVERIFY(!c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.interacao.atencoes.last(),
                 u("A comanda está em fechamento, o item não será inserido!"));

        // Reopening asks, then needs an employee allowed to (CHK_SANGRIAS) with a password.
        a.interacao.respostas = {true};
        a.interacao.identificacoes = {ResultadoIdentificacao{true, 3}};
        // ReabreComanda asks a yes/no question, then requests an identification with a password,
        // and the request fields checked below record what was asked.
        QVERIFY(c.ReabreComanda());
        QCOMPARE(a.interacao.pedidos.last().campoPermissao, u("CHK_SANGRIAS"));
        QCOMPARE(a.interacao.pedidos.last().titulo, u("Autorizar Reabertura Comanda"));
        QVERIFY(a.interacao.pedidos.last().pedeSenha);
        QCOMPARE(a.interacao.mensagens.last(), u("A Comanda 20 foi reaberta com sucesso!"));
        // Once the header is reopened, items go into it again.
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);

        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COO = 56 WHERE NUM_COMANDA = 20"));
        a.interacao.respostas = {true};
        QVERIFY(!c.ReabreComanda()); // nobody identified: stays closing
        QCOMPARE(a.valor("SELECT COO FROM CMD_NOTA WHERE NUM_COMANDA = 20").toInt(), 56);

        // With the block switched off, an item goes into a header being closed without reopening
        // it.
        a.config.BloquearItemMesaFechada = false;
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);

        // Settled at the checkout meanwhile: the closing data stays and the user is told.
        a.config.BloquearItemMesaFechada = true;
        // CHK_BAIXA = 'T' marks the header as settled. Reopening is then refused even with a yes
        // and an identified employee, and COO keeps its value.
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE NUM_COMANDA = 20"));
        a.interacao.respostas = {true};
        a.interacao.identificacoes = {ResultadoIdentificacao{true, 3}};
        QVERIFY(!c.ReabreComanda());
        QCOMPARE(a.interacao.atencoes.last(),
                 u("A Comanda 20 já foi encerrada e não pode ser reaberta!"));
        QCOMPARE(a.valor("SELECT COO FROM CMD_NOTA WHERE NUM_COMANDA = 20").toInt(), 56);
    }

    // With AtendenteAutomatico on, an item needs an identified attendant. The identification queue
    // is still empty, so the first request fails.
    void atendenteObrigatorio()
    {
        Ambiente a;
        a.config.AtendenteAutomatico = true;
        auto c = a.comanda();
        c.InicializaComanda(u("33"));
        // Cancelled for the first item of a new comanda: item and header go.
        QVERIFY(!c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.interacao.atencoes.last(),
                 u("A identificação do vendedor é obrigatória, o item não será gravado!"));
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 0);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 0);
        QVERIFY(!c.cabecalho);

        // Identified once: the next items reuse the attendant without asking.
        a.interacao.identificacoes = {ResultadoIdentificacao{true, 2}};
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // Two requests in all: one for the refused first item and one for the identified second
        // item. The third item reuses the attendant without asking.
        QCOMPARE(a.interacao.pedidos.size(), 2);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE COD_VEND = 2").toInt(), 2);
        // The attendant is shown as a three-digit code and a name, followed by the clock's date
        // and time.
        QCOMPARE(c.MostraFunc(2), u("002-CARLOS EDUARDO LIMA  11/12/2026 20:00:00"));
    }

    void atendenteJaIdentificadoNoF5()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("34"));
        const auto g = c.InsereComanda(a.chope(), 1, 11.9);
        a.interacao.identificacoes = {ResultadoIdentificacao{true, 1}};
        // The first call identifies employee 1 for the item. The second finds the attendant
        // already set, warns and still returns true.
        QVERIFY(c.InsereAtendente(g.numItem, false));
        QVERIFY(c.InsereAtendente(g.numItem, false));
        QCOMPARE(a.interacao.atencoes, QStringList{u("Vendedor já identificado!")});
        // F5 refused on an item without attendant leaves it in place.
        a.config.AtendenteAutomatico = true;
        const auto g2 = c.InsereComanda(a.chope(), 1, 11.9);
        QVERIFY(g2.gravado);
        // Clearing VendedorIdentificado makes the next call ask again. The queue is empty so the
        // request is refused, yet the item is kept.
        c.VendedorIdentificado = 0;
        QVERIFY(c.InsereAtendente(g2.numItem, false));
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 2);
    }

    void mesaGravadaNoCabecalho()
    {
        Ambiente a;
        a.config.CartaoMesa = true;
        auto c = a.comanda();
        const auto r = c.InicializaComanda(u("40"));
        // With CartaoMesa on, opening a card asks for the table panel and puts focus on the table
        // field.
        QVERIFY(r.mostrarPainelMesa);
        QCOMPARE(r.foco, Foco::edMesa);
        // Called before any header exists. The table and occupants are written when the first item
        // creates the header.
        c.GravaMesa(7, 4);
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 40").toInt(), 7);
        // A second object opening the same card reads the table and occupants back from the
        // header.
        auto outra = a.comanda();
        const auto r2 = outra.InicializaComanda(u("40"));
        QCOMPARE(r2.mesa.toInt(), 7);
        QCOMPARE(r2.ocupantes.toInt(), 4);
    }

    // Another connection (the checkout, another terminal) settles or removes the header this
    // screen holds: the next item goes to the card's open header, found or made afresh, with
    // the card's next number, and the settled header is left exactly as the checkout left it.
    void cabecalhoEncerradoOuRemovidoNoMeio_data()
    {
        // With comItem true, this screen writes one item before the other connection acts.
        // Otherwise the other connection creates an empty header, which this screen then opens.
        // numItem is the number the next item must get.
        QTest::addColumn<bool>("comItem");
        QTest::addColumn<QString>("outroTerminal");
        QTest::addColumn<int>("numItem");
        QTest::newRow("baixado no caixa")
            << true
            << u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T', AUTENTICA = 11, MESA = 3, "
                 "HORA_FINAL = '1899-12-30 19:00:00' WHERE NUM_COMANDA = 50")
            << 2;
        QTest::newRow("vazio removido por outro terminal")
            << false << u("DELETE FROM CMD_NOTA WHERE NUM_COMANDA = 50") << 1;
    }
    void cabecalhoEncerradoOuRemovidoNoMeio()
    {
        QFETCH(bool, comItem);
        QFETCH(QString, outroTerminal);
        QFETCH(int, numItem);
        Ambiente a;
        a.config.CartaoMesa = true;
        // A second connection to the same database folder, acting as another terminal.
        auto outro = abreBancoTeste(a.pasta);
        auto c = a.comanda();
        if (comItem) {
            c.InicializaComanda(u("50"));
            QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        } else {
            novaNota(*outro, 50, a.relogio.agora());
            c.InicializaComanda(u("50"));
        }
        QVERIFY(c.cabecalho);
        const int antigo = c.cabecalho->DOCUMENTO;
        // Runs the row's change from the other connection while c still holds the old header.
        outro->ExecutaSQL(outroTerminal);

        const auto g = c.InsereComanda(a.chope(), 2, 11.9);
        QVERIFY(g.gravado);
        QCOMPARE(g.numItem, numItem);
        // After the insert, c holds a different header, and that header is open.
        QVERIFY(c.cabecalho && c.cabecalho->DOCUMENTO != antigo);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 50 AND "
                         "CHK_BAIXA = 'F'")
                     .toInt(),
                 1);
        // The new item sits under the open header, never under the old one.
        QCOMPARE(a.valor("SELECT N.CHK_BAIXA FROM CMD_ITEM I INNER JOIN CMD_NOTA N ON "
                         "N.DOCUMENTO = I.DOCUMENTO WHERE I.NUM_ITEM = :n AND I.NUM_COMANDA = 50",
                         {{u("n"), numItem}})
                     .toString(),
                 u("F"));
        // The old header keeps only what it had before: one item when it was settled, none when it
        // was deleted.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d", {{u("d"), antigo}})
                     .toInt(),
                 comItem ? 1 : 0);
        if (comItem) {
            QSqlQuery q;
            a.dm->ExecutaSQL(u("SELECT AUTENTICA, MESA, HORA_FINAL FROM CMD_NOTA WHERE "
                               "DOCUMENTO = :d"),
                             q, {{u("d"), antigo}});
            QVERIFY(q.next());
            // The settled header's AUTENTICA, MESA and HORA_FINAL are still the ones the other
            // connection wrote, so the new item rewrote none of them.
            QCOMPARE(q.value(0).toInt(), 11);
            QCOMPARE(q.value(1).toInt(), 3);
            QCOMPARE(TDMXAL::lerData(q.value(2)), QDateTime(QDate(1899, 12, 30), QTime(19, 0)));
        }
    }

    // A card refused for its range at opening cannot receive items through the product field.
    void cartaoForaDoIntervaloNaoRecebeItem()
    {
        Ambiente a;
        auto c = a.comanda();
        QVERIFY(!c.InicializaComanda(u("150")).carregada);
        const auto g = c.InsereComanda(a.chope(), 1, 11.9);
        QVERIFY(!g.gravado);
        QCOMPARE(g.foco, Foco::EditComanda);
        // The range warning is given twice, once when the card is opened and once when the item is
        // tried.
        QCOMPARE(a.interacao.atencoes, QStringList(2, u("Intervalo de cartão inválido! ")));
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 0);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 0);
    }

    // Only "Gravar" changes a stored table: reopening the card, leaving the panel and another
    // terminal's change are never overwritten by the next item.
    void mesaSoMudaComGravar()
    {
        Ambiente a;
        a.config.CartaoMesa = true;
        auto c = a.comanda();
        c.InicializaComanda(u("41"));
        c.GravaMesa(7, 4);
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);

        // Another card starts with an empty panel, and its item leaves card 41 alone.
        c.InicializaComanda(u("42"));
        // mesaDoPainel gives what the panel offers; for a card with nothing stored it is null.
        QVERIFY(c.mesaDoPainel().mesa.isNull());
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QVERIFY(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 42").isNull());

        // Back on card 41 the panel offers its table; an item without "Gravar" keeps it.
        c.InicializaComanda(u("41"));
        QCOMPARE(c.mesaDoPainel().mesa.toInt(), 7);
        QCOMPARE(c.mesaDoPainel().ocupantes.toInt(), 4);
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 41").toInt(), 7);

        // Another connection changes the table to 9. The next item keeps 9 rather than writing 7
        // back.
        auto outro = abreBancoTeste(a.pasta);
        outro->ExecutaSQL(u("UPDATE CMD_NOTA SET MESA = 9 WHERE NUM_COMANDA = 41"));
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 41").toInt(), 9);

        // "Gravar" on an open header writes at once.
        c.GravaMesa(12, 2);
        // With a header already open, GravaMesa writes the table and occupants at once.
        QCOMPARE(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 41").toInt(), 12);
        QCOMPARE(a.valor("SELECT NUM_OCUPANTE FROM CMD_NOTA WHERE NUM_COMANDA = 41").toInt(), 2);
    }

    void falhaDoBancoNaoDeixaItemPelaMetade()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("45"));
        QCOMPARE(c.InsereComanda(a.chope(), 1, 11.9).numItem, 1);
        // The server refuses the next item (a full disk, a lost connection...).
        criaRecusa(*a.dm, u("recusa"), u("BEFORE INSERT ON CMD_ITEM"), u("NEW.COD_PROD = 30"),
                   u("disco cheio"));
        ProdutoSelecionado lata = a.chope();
        lata.COD_PROD = 30;
        const auto g = c.InsereComanda(lata, 1, 7);
        QVERIFY(!g.gravado);
        // The error is reported once. It starts with the table name and carries the database's own
        // message.
        QCOMPARE(a.interacao.erros.size(), 1);
        QVERIFY(a.interacao.erros.first().startsWith(
            u("Problemas ao gravar tabela CMD_ITEM Erro ao executar comando\r")));
        QVERIFY(a.interacao.erros.first().contains(u("disco cheio")));
        // The first item is still the only one, so the failed write left no partial row.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 45").toInt(), 1);
        // The next item is numbered right after the last stored one.
        QCOMPARE(c.InsereComanda(a.chope(), 1, 11.9).numItem, 2);

        // Refused as the first item of a new card: its header goes back with it.
        auto nova = a.comanda();
        nova.InicializaComanda(u("46"));
        // Card 46 had no header before. The refused first item takes the header made for it along
        // with it, and the next item starts again at 1 on a new header.
        QVERIFY(!nova.InsereComanda(lata, 1, 7).gravado);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 46").toInt(), 0);
        QCOMPARE(nova.InsereComanda(a.chope(), 1, 11.9).numItem, 1);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 46").toInt(), 1);
    }

    // Two threads insert 500 items each on card 77 at the same time, each with its own connection
    // and PersistenciaComanda as terminal 1 or 2. The checks require one shared header and item
    // numbers 1 to 1000 with no gaps or repeats.
    void doisTerminaisNoMesmoCartao()
    {
        Ambiente a;
        // Each terminal has its own connection, in its own thread, confirming 500 items.
        auto terminal = [&](int numero) {
            return QThread::create([&, numero] {
                // Another terminal on the same shop, on either engine.
                auto modulo = abreBancoTeste(a.pasta);
                TDMXAL& dm = *modulo;
                InteracaoRoteirizada interacao;
                PersistenciaComanda comanda(
                    {dm, interacao, a.relogio, a.config, a.geral, 1, numero}, QLatin1Char('C'));
                comanda.InicializaComanda(u("77"));
                for (int i = 0; i < 500; ++i)
                    comanda.InsereComanda(a.chope(), 1, 11.9);
            });
        };
        QThread* t1 = terminal(1);
        QThread* t2 = terminal(2);
        t1->start();
        t2->start();
        // Waits up to 120 seconds for each thread; false means the thread had not finished by
        // then.
        QVERIFY(t1->wait(120000));
        QVERIFY(t2->wait(120000));
        // QThread::create returns an object owned by the caller, so both are deleted once
        // finished.
        delete t1;
        delete t2;
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 77").toInt(), 1);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 77").toInt(), 1000);
        QCOMPARE(
            a.valor("SELECT COUNT(DISTINCT NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 77").toInt(),
            1000);
        QCOMPARE(a.valor("SELECT MIN(NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 77").toInt(), 1);
        QCOMPARE(a.valor("SELECT MAX(NUM_ITEM) FROM CMD_ITEM WHERE NUM_COMANDA = 77").toInt(),
                 1000);
        // Each terminal's 500 items carry its own terminal number.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 77 AND TERMINAL = 2")
                     .toInt(),
                 500);
    }

    // Each row sets the numbering base for quotes and pre-sales and stores type K headers at the
    // listed numbers. It expects NovoDocumento to give the listed number or, when that number is
    // 0, to report the listed error. Stored numbers count toward the block whatever their type.
    void numeroDoBloco_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("base");
        QTest::addColumn<QList<int>>("guardados"); // numbers already stored, type 'K'
        QTest::addColumn<int>("proximo");          // 0: refused
        QTest::addColumn<QString>("causa");
        const QString fora = u("Problemas ao gerar codigo DAV! a base de numeração ");
        QTest::newRow("orcamento, bloco vazio")
            << u("D") << 3 << QList<int>{} << 200001 << QString();
        // The next number follows 200017, the highest stored number inside the block. 199999 and
        // 300001 lie outside the block and are ignored.
        QTest::newRow("depois de 200017 de outro tipo")
            << u("D") << 3 << QList<int>{200017, 199999, 300001} << 200018 << QString();
        QTest::newRow("pre-venda base 1") << u("P") << 1 << QList<int>{} << 1 << QString();
        QTest::newRow("pre-venda e kit dividem o bloco")
            << u("P") << 1 << QList<int>{41} << 42 << QString();
        // 300000, the block's last number, is already stored, so nothing is left to give.
        QTest::newRow("bloco cheio")
            << u("D") << 3 << QList<int>{300000} << 0
            << u("Problemas ao gerar codigo DAV! todos os números de 200001 a 300000 já foram "
                 "usados.");
        // Bases 0 and -1 give no valid block. For pre-sales, 1073 still gives a first number,
        // 2144000001, while 1074 is refused by the 2147483647 limit the message names.
        QTest::newRow("pre-venda base 0") << u("P") << 0 << QList<int>{} << 0
                                          << fora + u("0 não dá números entre 1 e 2147483647.");
        QTest::newRow("pre-venda negativa") << u("P") << -1 << QList<int>{} << 0
                                            << fora + u("-1 não dá números entre 1 e 2147483647.");
        QTest::newRow("pre-venda 1074") << u("P") << 1074 << QList<int>{} << 0
                                        << fora + u("1074 não dá números entre 1 e 2147483647.");
        QTest::newRow("pre-venda 1073")
            << u("P") << 1073 << QList<int>{} << 2144000001 << QString();
        // For quotes, base 21475 is refused by the same limit.
        QTest::newRow("orcamento 21475") << u("D") << 21475 << QList<int>{} << 0
                                         << fora + u("21475 não dá números entre 1 e 2147483647.");
    }
    void numeroDoBloco()
    {
        QFETCH(QString, tipo);
        QFETCH(int, base);
        QFETCH(QList<int>, guardados);
        QFETCH(int, proximo);
        QFETCH(QString, causa);
        Ambiente a;
        a.config.CodigoCliente = base;
        a.config.CodigoClientePre = base;
        for (int n : guardados)
            novaNota(*a.dm, n, a.relogio.agora(), u("K"));
        auto c = a.comanda(tipo[0]);
        // A valid customer document and a contact are filled in, so the quote's own checks do not
        // stop the first item.
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        const int antes = a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt();
        // On a refusal no header is written and the object holds no new number.
        QCOMPARE(c.NovoDocumento(), proximo > 0);
        QCOMPARE(a.interacao.erros, causa.isEmpty() ? QStringList() : QStringList{causa});
        if (proximo == 0) {
            QVERIFY(!c.numeroNovo());
            QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), antes);
            return;
        }
        QCOMPARE(c.EditComanda, QString::number(proximo));
        QVERIFY(c.numeroNovo());
        // AbreProposta loads the proposal without creating a header. The first item writes the
        // header with the same number and the window's type.
        QVERIFY(c.AbreProposta().carregada);
        QVERIFY(!c.cabecalho);
        const auto g = c.InsereComanda(a.chope(), 1, 11.9);
        QVERIFY(g.gravado);
        QCOMPARE(c.EditComanda, QString::number(proximo));
        QCOMPARE(
            a.valor("SELECT FLG_TIPO_DOC FROM CMD_NOTA WHERE NUM_COMANDA = :n", {{u("n"), proximo}})
                .toString(),
            tipo);
    }

    // A blocked card inside a block is stepped over by the proposal and by the draw of the
    // first item; a block whose only numbers left are blocked is full.
    void numeroBloqueadoNaoParaOBloco_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QList<int>>("guardados");
        QTest::addColumn<QList<int>>("bloqueados");
        QTest::addColumn<int>("proximo"); // 0: block full
        QTest::newRow("orcamento, primeiro bloqueado")
            << u("D") << QList<int>{} << QList<int>{200001} << 200002;
        QTest::newRow("orcamento, dois seguidos")
            << u("D") << QList<int>{200017} << QList<int>{200018, 200019, 200025} << 200020;
        QTest::newRow("bloqueado abaixo do maior nada muda")
            << u("D") << QList<int>{200017} << QList<int>{200010} << 200018;
        QTest::newRow("pre-venda") << u("P") << QList<int>{41} << QList<int>{42} << 43;
        // Kit block with 98 stored: 99 is blocked in the seeded data, so 100 comes next.
        QTest::newRow("kit") << u("K") << QList<int>{98} << QList<int>{} << 100;
        // The only numbers left after 299998 are blocked, so the block counts as full.
        QTest::newRow("só restam bloqueados")
            << u("D") << QList<int>{299998} << QList<int>{299999, 300000} << 0;
    }
    void numeroBloqueadoNaoParaOBloco()
    {
        QFETCH(QString, tipo);
        QFETCH(QList<int>, guardados);
        QFETCH(QList<int>, bloqueados);
        QFETCH(int, proximo);
        Ambiente a;
        a.config.CodigoCliente = 3;
        a.config.CodigoClientePre = 1;
        // Bases 3, 1 and 1 for quotes, pre-sales and kits, so each row's numbers fall in its
        // type's block.
        a.config.SEQUENCIAL_KIT = 1;
        // The demo's card 99 is blocked.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CART_BLOQUEIO WHERE COD_CARTELA = 99").toInt(), 1);
        for (int n : guardados)
            novaNota(*a.dm, n, a.relogio.agora(), u("K"));
        for (int n : bloqueados)
            a.dm->ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) "
                               "VALUES (:n, :d, 1)"),
                             {{u("n"), n}, {u("d"), a.relogio.agora()}});
        auto c = a.comanda(tipo[0]);
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        c.dados.nomeKit = u("KIT");
        QCOMPARE(c.NovoDocumento(), proximo > 0);
        if (proximo == 0) {
            QCOMPARE(a.interacao.erros,
                     QStringList{u("Problemas ao gerar codigo DAV! todos os números de 200001 a "
                                   "300000 já foram usados.")});
            return;
        }
        QCOMPARE(c.EditComanda, QString::number(proximo));
        QVERIFY(c.AbreProposta().carregada);
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(c.EditComanda, QString::number(proximo));
        // Stepping over blocked numbers shows no warning and reports no error.
        QVERIFY(a.interacao.atencoes.isEmpty());
        QVERIFY(a.interacao.erros.isEmpty());
    }

    void numeroBloqueadoDepoisDaPropostaESaltado()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        auto c = a.comanda(QLatin1Char('D'));
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        QVERIFY(c.NovoDocumento());
        QVERIFY(c.AbreProposta().carregada);
        // The proposed number is blocked before the first item: the item draws the next one.
        a.dm->ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) "
                           "VALUES (200001, :d, 1)"),
                         {{u("d"), a.relogio.agora()}});
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // The item draws 200002 and sets EditComanda to it.
        QCOMPARE(c.EditComanda, u("200002"));
        QVERIFY(a.interacao.atencoes.isEmpty());
    }

    // Numbers typed or picked are still checked against the blocked cards.
    void numeroDigitadoBloqueadoRecusado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("daLista");
        QTest::newRow("pre-venda digitada") << u("P") << false;
        QTest::newRow("orcamento da lista") << u("D") << true;
        QTest::newRow("kit da lista") << u("K") << true;
    }
    void numeroDigitadoBloqueadoRecusado()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, daLista);
        Ambiente a;
        // The header on 205 has an item and is then blocked; being stored already does not exempt
        // it.
        const int doc = novaNota(*a.dm, 205, a.relogio.agora(), tipo);
        novoItem(*a.dm, doc, 205, a.relogio.agora());
        a.dm->ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) "
                           "VALUES (205, :d, 1)"),
                         {{u("d"), a.relogio.agora()}});
        auto c = a.comanda(tipo[0]);
        LinhaAberta l;
        l.NUM_COMANDA = 205;
        l.FLG_TIPO_DOC = tipo;
        const auto r = daLista ? c.AbreDaLista(l) : c.InicializaComanda(u("205"));
        QVERIFY(!r.carregada);
        // Refused with a request to clear the screen, and no header is held.
        QVERIFY(r.limparTela);
        QVERIFY(!c.cabecalho);
        QCOMPARE(a.interacao.atencoes, QStringList{u("Comanda Bloqueada!")});
    }

    // Another terminal stored the number this window proposed: picking it in the list or
    // typing it opens that document, not the proposal.
    void numeroPropostoJaGuardadoAbreODocumento_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("daLista");
        QTest::newRow("pre-venda da lista") << u("P") << true;
        QTest::newRow("pre-venda digitada") << u("P") << false;
        QTest::newRow("orcamento da lista") << u("D") << true;
        QTest::newRow("kit da lista") << u("K") << true;
    }
    void numeroPropostoJaGuardadoAbreODocumento()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, daLista);
        Ambiente a;
        a.config.CodigoCliente = 3;
        a.config.CodigoClientePre = 1;
        a.config.SEQUENCIAL_KIT = 1;
        auto c = a.comanda(tipo[0]);
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        QVERIFY(c.NovoDocumento());
        // numeroCartao gives the proposed number. The test then stores a header with an item under
        // that number, as another terminal would.
        const int numero = c.numeroCartao();
        const int doc = novaNota(*a.dm, numero, a.relogio.agora(), tipo);
        novoItem(*a.dm, doc, numero, a.relogio.agora());
        LinhaAberta l;
        l.NUM_COMANDA = numero;
        l.FLG_TIPO_DOC = tipo;
        l.CNPJ_CPF = u("52998224725");
        l.CONTATO = u("ANA");
        const auto r = daLista ? c.AbreDaLista(l) : c.InicializaComanda(QString::number(numero));
        QVERIFY(r.carregada);
        QVERIFY(c.cabecalho);
        QCOMPARE(c.cabecalho->DOCUMENTO, doc);
        // The stored document was opened instead of the proposal, so numeroNovo is false and the
        // next item is 2 on that header.
        QVERIFY(!c.numeroNovo());
        QCOMPARE(c.InsereComanda(a.chope(), 1, 11.9).numItem, 2);
        QCOMPARE(c.EditComanda, QString::number(numero));
        // No second header was made for the number.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 1);
    }

    // The card prefix is for typed comanda cards: quote, pre-sale and kit numbers open as
    // they are.
    void prefixoSoNosCartoes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("numero"); // 0: refused as card 0
        QTest::newRow("orcamento") << u("D") << u("200001") << 200001;
        QTest::newRow("pre-venda") << u("P") << u("200001") << 200001;
        QTest::newRow("kit") << u("K") << u("200001") << 200001;
        // With prefix C configured, a card typed without the prefix is refused as card 0 and
        // nothing is loaded.
        QTest::newRow("cartao sem prefixo") << u("C") << u("12") << 0;
        QTest::newRow("cartao com prefixo") << u("C") << u("C12") << 12;
    }
    void prefixoSoNosCartoes()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, digitado);
        QFETCH(int, numero);
        Ambiente a;
        a.geral.PrefixoComanda = u("C");
        // SomenteNumeros keeps only the digits, so the header is stored under 12 or 200001.
        const int n = SomenteNumeros(digitado).toInt();
        const int doc = novaNota(*a.dm, n, a.relogio.agora(), tipo);
        novoItem(*a.dm, doc, n, a.relogio.agora());
        auto c = a.comanda(tipo[0]);
        c.InicializaComanda(digitado);
        QCOMPARE(c.numeroCartao(), numero);
        // A header is held exactly when a nonzero number was accepted.
        QCOMPARE(c.cabecalho.has_value(), numero > 0);
        if (numero > 0)
            QCOMPARE(c.cabecalho->DOCUMENTO, doc);
    }

    // Choosing another customer drops the quote on screen and the confirmation of the
    // previous customer; the same customer keeps both.
    void outroClienteLargaOOrcamento()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        a.config.SenhaCliente = true;
        const int doc = novaNota(*a.dm, 200001, a.relogio.agora(), u("D"));
        novoItem(*a.dm, doc, 200001, a.relogio.agora());
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_CLI = 4 WHERE DOCUMENTO = :d"),
                         {{u("d"), doc}});
        auto c = a.comanda(QLatin1Char('D'));
        LinhaAberta l;
        l.NUM_COMANDA = 200001;
        l.COD_CLI = 4;
        l.FLG_TIPO_DOC = u("D");
        QVERIFY(c.AbreDaLista(l).carregada);
        // Marks customer 4 as already confirmed for this quote.
        c.ClienteAutorizado = 4;
        // Choosing the same customer drops nothing and returns false, so the quote and the
        // confirmation stay.
        QVERIFY(!c.EscolheCliente(4));
        QVERIFY(c.cabecalho);
        QCOMPARE(c.ClienteAutorizado, 4);

        // A different customer drops the quote and its number and resets the confirmation. The
        // price customer becomes 2 and StatusItem goes back to N.
        QVERIFY(c.EscolheCliente(2));
        QVERIFY(!c.cabecalho);
        QVERIFY(c.EditComanda.isEmpty());
        QCOMPARE(c.ClienteAutorizado, 0);
        QCOMPARE(c.clienteDoPreco(), 2);
        QCOMPARE(c.StatusItem, u("N"));
        // Nothing on screen any more: choosing again drops nothing.
        QVERIFY(!c.EscolheCliente(5));

        // The next item starts a new quote for the new customer, who confirms again.
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        // Customer 2 again drops nothing, and NovoDocumento then proposes a new number.
        QVERIFY(!c.EscolheCliente(2) && c.NovoDocumento());
        c.AbreProposta();
        // Answers the single customer confirmation; the request records that customer 2 was
        // expected.
        a.interacao.identificacoes = {{true, 2}};
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // 200001 is taken by the stored quote, so the new quote gets 200002 and the old one keeps
        // its single item.
        QCOMPARE(c.EditComanda, u("200002"));
        QCOMPARE(a.interacao.pedidos.size(), 1);
        QCOMPARE(a.interacao.pedidos[0].clienteEsperado, 2);
        QCOMPARE(a.valor("SELECT COD_CLI FROM CMD_NOTA WHERE NUM_COMANDA = 200002").toInt(), 2);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d", {{u("d"), doc}})
                     .toInt(),
                 1);
    }

    void blocoCheioNoPrimeiroItemNadaGrava()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        auto c = a.comanda(QLatin1Char('D'));
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        QVERIFY(c.NovoDocumento());
        c.AbreProposta();
        // Another terminal fills the block between the proposal and the first item.
        novaNota(*a.dm, 300000, a.relogio.agora(), u("D"));
        // The first item finds no number left after 300000 and writes nothing. The error is
        // reported and the proposal stays new.
        QVERIFY(!c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.interacao.erros,
                 QStringList{u("Problemas ao gerar codigo DAV! todos os números de 200001 a "
                               "300000 já foram usados.")});
        // The only header is the one stored at 300000.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 1);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 0);
        QVERIFY(c.numeroNovo());
    }

    void numeroSorteadoNaoEntraEmCabecalhoAlheio()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        // Fills the document, contact and customer code; the code becomes the header's COD_CLI.
        auto cliente = [&](PersistenciaComanda& c, const char* nome, int codigo) {
            c.dados.edDocumento = u("529.982.247-25");
            c.dados.edContato = u(nome);
            c.dados.edCliente = QString::number(codigo);
        };
        auto ana = a.comanda(QLatin1Char('D'));
        auto bia = a.comanda(QLatin1Char('D'));
        cliente(ana, "ANA", 1);
        cliente(bia, "BIA", 2);
        // Both terminals are offered the same free number.
        QVERIFY(ana.NovoDocumento());
        QVERIFY(bia.NovoDocumento());
        QCOMPARE(ana.EditComanda, u("200001"));
        QCOMPARE(bia.EditComanda, u("200001"));
        ana.AbreProposta();
        bia.AbreProposta();
        // Ana's first item writes 200001 for customer 1. Bia's first item then draws 200002
        // instead of joining that header, and Ana's next item returns to 200001.
        QVERIFY(ana.InsereComanda(a.chope(), 1, 11.9).gravado);
        QVERIFY(bia.InsereComanda(a.chope(), 2, 11.9).gravado);
        QVERIFY(ana.InsereComanda(a.chope(), 3, 11.9).gravado);
        QCOMPARE(ana.EditComanda, u("200001"));
        QCOMPARE(bia.EditComanda, u("200002"));
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM I JOIN CMD_NOTA N ON N.DOCUMENTO = "
                         "I.DOCUMENTO WHERE N.COD_CLI = 1 AND I.NUM_COMANDA = 200001")
                     .toInt(),
                 2);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM I JOIN CMD_NOTA N ON N.DOCUMENTO = "
                         "I.DOCUMENTO WHERE N.COD_CLI = 2 AND I.NUM_COMANDA = 200002")
                     .toInt(),
                 1);

        // A new number drops the quote on screen: the next item starts another quote.
        QVERIFY(ana.NovoDocumento());
        // NovoDocumento on a screen holding a quote drops it, so the next item starts 200003.
        QVERIFY(!ana.cabecalho);
        ana.AbreProposta();
        QVERIFY(ana.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(ana.EditComanda, u("200003"));
        // The first quote keeps its two items.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 200001").toInt(), 2);
    }

    // Each thread runs 60 rounds of NovoDocumento, AbreProposta and three items, and uses its
    // terminal number as its customer code too. The checks need 120 quotes with distinct numbers
    // and every item under its own customer's header.
    void doisTerminaisComecamOrcamentos()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        // Each terminal starts 60 quotes of 3 items for its own customer on its connection.
        auto terminal = [&](int numero) {
            return QThread::create([&, numero] {
                // Another terminal on the same shop, on either engine.
                auto modulo = abreBancoTeste(a.pasta);
                TDMXAL& dm = *modulo;
                InteracaoRoteirizada interacao;
                PersistenciaComanda orc({dm, interacao, a.relogio, a.config, a.geral, 1, numero},
                                        QLatin1Char('D'));
                orc.dados.edDocumento = u("529.982.247-25");
                orc.dados.edContato = u("CLIENTE");
                orc.dados.edCliente = QString::number(numero);
                for (int n = 0; n < 60; ++n) {
                    orc.NovoDocumento();
                    orc.AbreProposta();
                    for (int i = 0; i < 3; ++i)
                        orc.InsereComanda(a.chope(), 1, 11.9);
                }
            });
        };
        QThread* t1 = terminal(1);
        QThread* t2 = terminal(2);
        t1->start();
        t2->start();
        QVERIFY(t1->wait(120000));
        QVERIFY(t2->wait(120000));
        delete t1;
        delete t2;
        // 120 distinct numbers from 200001 with a highest of 200120 means no number was skipped.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE FLG_TIPO_DOC = 'D'").toInt(), 120);
        QCOMPARE(a.valor("SELECT COUNT(DISTINCT NUM_COMANDA) FROM CMD_NOTA").toInt(), 120);
        // Every item was written by the terminal of its header's customer.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM I JOIN CMD_NOTA N ON N.DOCUMENTO = "
                         "I.DOCUMENTO WHERE I.TERMINAL = N.COD_CLI")
                     .toInt(),
                 360);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(), 360);
        QCOMPARE(a.valor("SELECT MAX(NUM_COMANDA) FROM CMD_NOTA").toInt(), 200120);
    }

    void tipoDoKitMudaDepoisDeCriado()
    {
        Ambiente a;
        // SEQUENCIAL_KIT 2 puts the kit's number at 2000001. Type T is set before the number is
        // drawn.
        a.config.SEQUENCIAL_KIT = 2;
        auto kit = a.comanda(QLatin1Char('K'));
        kit.dados.nomeKit = u("KIT FESTA");
        kit.defineTipoDoc(QLatin1Char('T'));
        QVERIFY(kit.NovoDocumento());
        QCOMPARE(kit.EditComanda, u("2000001"));
        kit.AbreProposta();
        QCOMPARE(kit.InsereComanda(a.chope(), 1, 11.9).numItem, 1);
        QVERIFY(kit.cabecalho);
        QCOMPARE(kit.InsereComanda(a.chope(), 1, 11.9).numItem, 2);
        // Concatenates type and contact: the header is type T and its contact holds the kit name.
        QCOMPARE(a.valor("SELECT FLG_TIPO_DOC || CONTATO FROM CMD_NOTA").toString(),
                 u("TKIT FESTA"));
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA").toInt(), 1);

        // Back to 'K': the temporary kit is not that type's document.
        kit.defineTipoDoc(QLatin1Char('K'));
        // Under type K the number opens as a new proposal with no header, because the stored
        // header is type T.
        QVERIFY(kit.InicializaComanda(u("2000001")).carregada);
        QVERIFY(!kit.cabecalho);
    }

    void abreDaLista_data()
    {
        QTest::addColumn<QString>("tipoJanela");
        QTest::addColumn<QString>("tipoLinha");
        QTest::addColumn<QString>("cnpjCpf");
        QTest::addColumn<QString>("pessoa");
        QTest::newRow("orcamento cpf") << u("D") << u("D") << u("52998224725") << u("Física");
        QTest::newRow("orcamento cnpj") << u("D") << u("D") << u("11222333000181") << u("Jurídica");
        // A kit window opening a temporary T kit row from the list.
        QTest::newRow("kit temporario numa janela de kit")
            << u("K") << u("T") << QString() << u("Física");
        QTest::newRow("comanda com prefixo") << u("C") << u("C") << QString() << u("Física");
    }
    void abreDaLista()
    {
        QFETCH(QString, tipoJanela);
        QFETCH(QString, tipoLinha);
        QFETCH(QString, cnpjCpf);
        QFETCH(QString, pessoa);
        Ambiente a;
        // The list's numbers carry no card prefix.
        a.geral.PrefixoComanda = u("C");
        const int doc = novaNota(*a.dm, 12, a.relogio.agora(), tipoLinha);
        novoItem(*a.dm, doc, 12, a.relogio.agora());
        auto c = a.comanda(tipoJanela[0]);
        LinhaAberta l;
        l.NUM_COMANDA = 12;
        l.COD_CLI = 4;
        l.FLG_TIPO_DOC = tipoLinha;
        l.CNPJ_CPF = cnpjCpf;
        l.CONTATO = u("ANA");
        l.TELEFONE = u("1133334444");
        const auto r = c.AbreDaLista(l);
        QVERIFY(r.carregada);
        QCOMPARE(c.EditComanda, u("12"));
        QVERIFY(c.cabecalho);
        QCOMPARE(c.cabecalho->DOCUMENTO, doc);
        // The window takes on the row's type, so a kit window holds T after opening the T row.
        QCOMPARE(c.tipoDoc(), tipoLinha[0]);
        QCOMPARE(c.StatusItem, u("I"));
        if (tipoJanela == u("D")) {
            // Quote windows copy the row's customer data into the form. Pessoa follows CNPJ_CPF:
            // 11 digits give Física and 14 give Jurídica.
            QCOMPARE(c.dados.tipoPessoa, pessoa);
            QCOMPARE(c.dados.edDocumento, cnpjCpf);
            QCOMPARE(c.dados.edCliente, u("4"));
            QCOMPARE(c.dados.edTelefone, u("1133334444"));
        }
        if (tipoJanela == u("K"))
            QCOMPARE(c.dados.nomeKit, u("ANA"));
        QCOMPARE(c.InsereComanda(a.chope(), 1, 11.9).numItem, 2);
    }

    void senhaDoClienteNoPrimeiroItem()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        // With SenhaCliente on, the first item of a quote asks the customer for a password. The
        // empty identification queue makes that request fail.
        a.config.SenhaCliente = true;
        auto c = a.comanda(QLatin1Char('D'));
        c.dados.edDocumento = u("11.222.333/0001-81");
        c.dados.tipoPessoa = u("Jurídica");
        c.dados.edContato = u("EVENTOS LITORAL LTDA");
        c.dados.edCliente = u("4");
        QVERIFY(c.NovoDocumento());
        auto itens = [&] { return a.valor("SELECT COUNT(*) FROM CMD_ITEM").toInt(); };

        // Refused: the item written goes again, unsealed and not reported; the header stays.
        const auto recusado = c.InsereComanda(a.chope(), 1, 11.9);
        QVERIFY(!recusado.gravado);
        QCOMPARE(
            a.interacao.atencoes,
            QStringList{u("A identificação do cliente é obrigatória, o item não será gravado!")});
        QCOMPARE(a.interacao.pedidos.size(), 1);
        // The request expects customer 4, taken from edCliente.
        QCOMPARE(a.interacao.pedidos[0].clienteEsperado, 4);
        QVERIFY(a.interacao.pedidos[0].pedeSenha);
        QCOMPARE(itens(), 0);
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 200001").toInt(), 1);

        // Asked again on the next item; confirmed, the items after it are not asked.
        a.interacao.identificacoes = {{true, 4}};
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QVERIFY(c.InsereComanda(a.chope(), 2, 11.9).gravado);
        QCOMPARE(a.interacao.pedidos.size(), 2);
        QCOMPARE(c.ClienteAutorizado, 4);
        QCOMPARE(itens(), 2);
        // Every stored item has a seal.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_ITEM WHERE AUTENTICA IS NULL").toInt(), 0);

        // Touching the customer field asks once more.
        c.clienteTocado();
        // clienteTocado resets the confirmation, so this item makes a third request.
        a.interacao.identificacoes = {{true, 4}};
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.interacao.pedidos.size(), 3);
    }

    void senhaDoClienteEsperaOAtendente()
    {
        // With the attendant required and none identified, the attendant is asked first and
        // the customer not at all when the attendant refuses.
        Ambiente a;
        a.config.CodigoCliente = 3;
        a.config.SenhaCliente = true;
        a.config.AtendenteAutomatico = true;
        auto c = a.comanda(QLatin1Char('D'));
        c.dados.edDocumento = u("529.982.247-25");
        c.dados.edContato = u("ANA");
        c.dados.edCliente = u("2");
        QVERIFY(c.NovoDocumento());
        QVERIFY(!c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QCOMPARE(a.interacao.pedidos.size(), 1);
        // The only request is the attendant's, so it expects no customer.
        QCOMPARE(a.interacao.pedidos[0].clienteEsperado, 0);
        // The header made for the removed item went with it: the next item draws a number.
        QVERIFY(c.numeroNovo());
    }

    // Rows give what is typed and what the header must hold. The document and phone are kept as
    // digits only, the contact is cut to 100 characters and apostrophes are kept. A pre-sale
    // stores none of the customer data.
    void cabecalhoDoOrcamentoGuardaOCliente_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("contato");
        QTest::addColumn<QString>("telefone");
        QTest::addColumn<QString>("documentoGravado");
        QTest::addColumn<QString>("contatoGravado");
        QTest::addColumn<QString>("telefoneGravado");
        const QString longo = QString(150, QLatin1Char('A'));
        const QString cpf = u("529.982.247-25");
        QTest::newRow("celular de 11 digitos") << u("D") << cpf << u("ANA") << u("(83)98877-6655")
                                               << u("52998224725") << u("ANA") << u("83988776655");
        QTest::newRow("contato longo")
            << u("D") << cpf << longo << u("(83)3245-1000") << u("52998224725")
            << QString(100, QLatin1Char('A')) << u("8332451000");
        QTest::newRow("apostrofo") << u("D") << cpf << u("D'ÁVILA") << QString()
                                   << u("52998224725") << u("D'ÁVILA") << QString();
        // The 14 digits of a CNPJ fit the column; with its "/" it would not.
        QTest::newRow("cnpj com mascara")
            << u("D") << u("11.222.333/0001-81") << u("EVENTOS") << QString()
            << u("11222333000181") << u("EVENTOS") << QString();
        QTest::newRow("pre-venda sem cliente") << u("P") << cpf << u("ANA") << u("(83)3245-1000")
                                               << QString() << QString() << QString();
    }
    void cabecalhoDoOrcamentoGuardaOCliente()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, contato);
        QFETCH(QString, telefone);
        QFETCH(QString, documentoGravado);
        QFETCH(QString, contatoGravado);
        QFETCH(QString, telefoneGravado);
        Ambiente a;
        a.config.CodigoCliente = 3;
        a.config.CodigoClientePre = 1;
        auto c = a.comanda(tipo[0]);
        c.dados.edDocumento = documento;
        c.dados.tipoPessoa = documento.contains(QLatin1Char('/')) ? u("Jurídica") : u("Física");
        c.dados.edContato = contato;
        c.dados.edTelefone = telefone;
        c.dados.edCliente = u("2");
        QVERIFY(c.NovoDocumento());
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        QSqlQuery q;
        a.dm->ExecutaSQL(u("SELECT CONTATO, TELEFONE, COD_CLI, CNPJ_CPF FROM CMD_NOTA"), q);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), contatoGravado);
        QCOMPARE(q.value(1).toString(), telefoneGravado);
        // COD_CLI is null only for the pre-sale, although edCliente is 2 in every row.
        QCOMPARE(q.value(2).isNull(), tipo == u("P"));
        QCOMPARE(q.value(3).toString(), documentoGravado);
    }

    void precoDoClienteNoPrimeiroItem()
    {
        Ambiente a;
        a.config.CodigoCliente = 3;
        auto c = a.comanda(QLatin1Char('D'));
        c.dados.edCliente = u("4");
        // For a quote, clienteDoPreco reads edCliente and gives 0 when it is empty. A fresh
        // pre-sale also gives 0.
        QCOMPARE(c.clienteDoPreco(), 4);
        c.dados.edCliente.clear();
        QCOMPARE(c.clienteDoPreco(), 0);
        QCOMPARE(a.comanda(QLatin1Char('P')).clienteDoPreco(), 0);
    }

    void condicaoDePreco()
    {
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("12"));
        // With no item yet, the condition is refused with a message and no request is made.
        QVERIFY(!c.AutorizaCondicaoPreco());
        QCOMPARE(a.interacao.mensagens, QStringList{u("Adicione primeiro um item à comanda.")});
        QVERIFY(a.interacao.pedidos.isEmpty());
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // Refused or cancelled: nothing is uncovered.
        QVERIFY(!c.AutorizaCondicaoPreco());
        // After an item exists, the request needs CHK_DESCONTOS; it fails here because no
        // identification is queued.
        QCOMPARE(a.interacao.pedidos.last().campoPermissao, u("CHK_DESCONTOS"));
        QCOMPARE(a.interacao.pedidos.last().titulo, u("Atribuir Condição de Preço"));
        a.interacao.identificacoes = {{true, 3}};
        QVERIFY(c.AutorizaCondicaoPreco());
        // Another terminal set the table meanwhile: only the condition column is written.
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET MESA = 9 WHERE NUM_COMANDA = 12"));
        // Only COD_CONDICAO_PRECO is written, so MESA keeps the 9 set meanwhile.
        QVERIFY(c.GravaCondicaoPreco(2));
        QCOMPARE(a.valor("SELECT COD_CONDICAO_PRECO FROM CMD_NOTA WHERE NUM_COMANDA = 12").toInt(),
                 2);
        QCOMPARE(a.valor("SELECT MESA FROM CMD_NOTA WHERE NUM_COMANDA = 12").toInt(), 9);
        // Once the header is settled, GravaCondicaoPreco refuses, the stored 2 stays and one
        // warning is given.
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE NUM_COMANDA = 12"));
        QVERIFY(!c.GravaCondicaoPreco(3));
        QCOMPARE(a.valor("SELECT COD_CONDICAO_PRECO FROM CMD_NOTA WHERE NUM_COMANDA = 12").toInt(),
                 2);
        // The refusal is told.
        QCOMPARE(a.interacao.atencoes,
                 QStringList{u("A comanda 12 não está mais aberta; a condição de preço não foi "
                               "gravada.")});
    }

    // The employee allows a condition for one comanda: any other comanda opened afterwards,
    // typed or picked in the list, needs its own employee, also on the way back.
    void condicaoSoNoDocumentoAutorizado_data()
    {
        QTest::addColumn<bool>("daLista");
        QTest::newRow("digitada") << false;
        QTest::newRow("da lista") << true;
    }
    // Unlocked on card 12, the permission is kept when 12 is opened again and lost when 13 is
    // opened. Coming back to 12 does not bring it back.
    void condicaoSoNoDocumentoAutorizado()
    {
        QFETCH(bool, daLista);
        Ambiente a;
        auto c = a.comanda();
        c.InicializaComanda(u("12"));
        QVERIFY(c.InsereComanda(a.chope(), 1, 11.9).gravado);
        // Card 13 is stored by the test with one item, so it loads by either path.
        const int doc13 = novaNota(*a.dm, 13, a.relogio.agora());
        novoItem(*a.dm, doc13, 13, a.relogio.agora());
        a.interacao.identificacoes = {{true, 3}};
        QVERIFY(c.AutorizaCondicaoPreco());
        QVERIFY(c.condicaoLiberada());
        auto abre = [&](int numero) {
            LinhaAberta l;
            l.NUM_COMANDA = numero;
            l.FLG_TIPO_DOC = u("C");
            return daLista ? c.AbreDaLista(l) : c.InicializaComanda(QString::number(numero));
        };
        // The same comanda opened again keeps its permission.
        QVERIFY(abre(12).carregada);
        QVERIFY(c.condicaoLiberada());
        QVERIFY(abre(13).carregada);
        QVERIFY(!c.condicaoLiberada());
        QVERIFY(!c.GravaCondicaoPreco(2));
        // The refused write on 13 gives a warning.
        QCOMPARE(a.interacao.atencoes.size(), 1);
        QVERIFY(abre(12).carregada);
        QVERIFY(!c.GravaCondicaoPreco(2));
        // No condition was written on either card.
        QCOMPARE(a.valor("SELECT COUNT(*) FROM CMD_NOTA WHERE COD_CONDICAO_PRECO IS NOT NULL")
                     .toInt(),
                 0);
        // A cleared screen forgets it as well.
        a.interacao.identificacoes = {{true, 3}};
        QVERIFY(c.AutorizaCondicaoPreco());
        // LimpaDocumento clears the screen and forgets the permission along with it.
        c.LimpaDocumento();
        QVERIFY(!c.condicaoLiberada());
    }

    // Each row fills the quote's document, contact and person type. A valid set lets the first
    // item be written; any other gives the warning in aviso.
    void orcamentoExigeDocumentoValido_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("contato");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("sem documento")
            << QString() << u("ANA") << u("Física") << u("O Campo CPF/CNPJ deve ser preenchido!");
        QTest::newRow("sem contato") << u("529.982.247-25") << QString() << u("Física")
                                     << u("O Campo Contato deve ser preenchido!");
        QTest::newRow("cpf invalido")
            << u("529.982.247-24") << u("ANA") << u("Física") << u("CPF Inválido!");
        QTest::newRow("cnpj invalido")
            << u("11.222.333/0001-80") << u("ANA") << u("Jurídica") << u("CNPJ Inválido!");
        QTest::newRow("cpf valido") << u("529.982.247-25") << u("ANA") << u("Física") << QString();
        QTest::newRow("cnpj valido")
            << u("11.222.333/0001-81") << u("ANA") << u("Jurídica") << QString();
    }
    void orcamentoExigeDocumentoValido()
    {
        QFETCH(QString, documento);
        QFETCH(QString, contato);
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        Ambiente a;
        auto c = a.comanda(QLatin1Char('D'));
        // The number is set directly so that InsereComanda runs its checks on a typed quote
        // number.
        c.EditComanda = u("100001");
        c.dados.edDocumento = documento;
        c.dados.tipoPessoa = documento.contains(QLatin1Char('/')) ? u("Jurídica") : u("Física");
        c.dados.edContato = contato;
        // This assignment replaces the value derived from the slash, so the row's tipo decides
        // whether the document is checked as a CPF or a CNPJ.
        c.dados.tipoPessoa = tipo;
        QCOMPARE(c.InsereComanda(a.chope(), 1, 11.9).gravado, aviso.isEmpty());
        QCOMPARE(a.interacao.atencoes.value(0), aviso);
    }
};

QTEST_GUILESS_MAIN(TstPersistencia)
#include "tst_persistencia.moc"
