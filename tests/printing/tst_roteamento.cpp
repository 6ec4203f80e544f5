// Which printers receive which items: the routing cases over one small routing fixture.
#include "Fixtures.h"
#include "platform/Utilidades.h"
#include "printing/RoteamentoImpressao.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace
{
// "~" binds a null int QVariant, so the column gets SQL NULL; any other text binds its integer
// value. For example "3" gives 3, and non-numeric text gives 0 through QString::toInt.
QVariant nuloOu(const QString& t)
{
    return t == QLatin1String("~") ? QVariant(QMetaType::fromType<int>()) : QVariant(t.toInt());
}
} // namespace

class TstRoteamento : public QObject
{
    Q_OBJECT

    // Lists "1=SALAO;2=~" (~: no description), printers "1=A;2=B", routing rows
    // "list:depart:subdepart:printer" (~: NULL sub-department).
    void montaRoteamento(TDMXAL& dm, const QString& listas, const QString& impressoras,
                         const QString& linhas)
    {
        // Empties the three routing tables so each data row routes only through the lists,
        // printers and rows it spells out, not through whatever the test database already holds.
        for (const char* t : {"CMD_LISTA_IMPRESSAO_ITEM", "CMD_LISTA_IMPRESSAO", "CMD_IMPRESSAO"})
            dm.ExecutaSQL(u("DELETE FROM ") + u(t));
        // Every list entry must contain '=', because p[1] is read without a check. A "~"
        // description binds a null QString so DESCRICAO is stored as NULL.
        for (const QString& l : listas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = l.split(QLatin1Char('='));
            dm.ExecutaSQL(
                u("INSERT INTO CMD_LISTA_IMPRESSAO (COD_LISTA, DESCRICAO) VALUES "
                  "(:c, :d)"),
                {{u("c"), p[0].toInt()},
                 {u("d"), p[1] == QLatin1String("~") ? QVariant(QMetaType::fromType<QString>())
                                                     : QVariant(p[1])}});
        }
        // Splits at the first '=' only, so the port keeps any later characters. For example
        // "1=COZINHA D'AGUA 2" gives code 1 and port "COZINHA D'AGUA 2", and the port is bound as
        // a parameter, so the apostrophe goes in as data.
        for (const QString& l : impressoras.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype i = l.indexOf(QLatin1Char('='));
            dm.ExecutaSQL(u("INSERT INTO CMD_IMPRESSAO (COD_IMP, DESCRICAO, PORTA_IMPRESSAO) "
                            "VALUES (:c, 'X', :p)"),
                          {{u("c"), l.left(i).toInt()}, {u("p"), l.mid(i + 1)}});
        }
        // Each routing row needs four colon-separated fields, and only the sub-department goes
        // through nuloOu. Every row is inserted with CHK_ATIVO 'F'.
        for (const QString& l : linhas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = l.split(QLatin1Char(':'));
            dm.ExecutaSQL(u("INSERT INTO CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, "
                            "COD_SUBDEPART, COD_IMP, CHK_ATIVO) VALUES (:l, :d, :s, :i, 'F')"),
                          {{u("l"), p[0].toInt()},
                           {u("d"), p[1].toInt()},
                           {u("s"), nuloOu(p[2])},
                           {u("i"), p[3].toInt()}});
        }
    }

private slots:
    void rotas_data()
    {
        QTest::addColumn<QString>("listas");
        QTest::addColumn<QString>("impressoras");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("listaTerminal"); // "~": none; "x": no terminal row
        QTest::addColumn<QString>("itens");         // products; c cancelled, t printed
        QTest::addColumn<QString>("esperado");      // "PORT:products;PORT:products"

        // Products: 1 dept 1 sub 1; 9 dept 1 sub 2; 13, 14 dept 1 sub 3 (KG); 20 dept 2 sub 1;
        // 50 dept 5 without sub-department; 51 dept 5 sub-department 0.
        QTest::newRow("sub-departamento nulo vale 0, nunca qualquer um") << "1=SALAO"
                                                                         << "1=A"
                                                                         << "1:5:~:1;1:1:~:1"
                                                                         << "~"
                                                                         << "50;51;1"
                                                                         << "A:50,51";
        // The only row is for department 1 sub 2, so product 9 routes, and product 1 (sub 1) is
        // left out instead of falling back to some other row.
        QTest::newRow("sub-departamento sem linha propria nao imprime") << "1=SALAO"
                                                                        << "1=A"
                                                                        << "1:1:2:1"
                                                                        << "~"
                                                                        << "1;9"
                                                                        << "A:9";
        // Lists named delivery in any letter case, and list 4 with a NULL description, all have a
        // row for product 1 yet produce no printer at all.
        QTest::newRow("listas delivery e sem descricao nunca roteiam")
            << "1=delivery;2=Delivery;3=DELIVERY;4=~"
            << "1=A"
            << "1:1:1:1;2:1:1:1;3:1:1:1;4:1:1:1"
            << "~"
            << "1"
            << "";
        // The terminal points at list 7, which was never inserted; the expected result is nothing,
        // not the fallback to every list.
        QTest::newRow("lista do terminal inexistente") << "1=SALAO"
                                                       << "1=A"
                                                       << "1:1:1:1"
                                                       << "7"
                                                       << "1"
                                                       << "";
        // List 2 exists but has no rows, so the restriction to it leaves nothing to print.
        QTest::newRow("lista do terminal sem linhas") << "1=SALAO;2=BAR"
                                                      << "1=A"
                                                      << "1:1:1:1"
                                                      << "2"
                                                      << "1"
                                                      << "";
        // With no list on the terminal all three lists apply; printers 1 and 3 share port A, so A
        // appears once, followed by B.
        QTest::newRow("terminal sem lista usa todas, uma vez por porta")
            << "1=SALAO;2=BAR;3=VARANDA"
            << "1=A;2=B;3=A"
            << "1:1:1:1;2:1:1:2;3:1:1:3"
            << "~"
            << "1"
            << "A:1;B:1";
        // "x" deletes the terminal rows, and the expected output matches the case of a terminal
        // with no list.
        QTest::newRow("terminal sem registro usa todas") << "1=SALAO;2=BAR"
                                                         << "1=A;2=B"
                                                         << "1:1:1:1;2:1:1:2"
                                                         << "x"
                                                         << "1"
                                                         << "A:1;B:1";
        // Only list 2's row survives the restriction, so only printer 2's port B receives product
        // 1.
        QTest::newRow("lista do terminal restringe") << "1=SALAO;2=BAR"
                                                     << "1=A;2=B"
                                                     << "1:1:1:1;2:1:1:2"
                                                     << "2"
                                                     << "1"
                                                     << "B:1";
        // Ports are kept apart case-sensitively, so COZINHA and cozinha each get the item.
        QTest::newRow("portas que so diferem em caixa sao duas") << "1=SALAO"
                                                                 << "1=COZINHA;2=cozinha"
                                                                 << "1:1:1:1;1:1:1:2"
                                                                 << "~"
                                                                 << "1"
                                                                 << "COZINHA:1;cozinha:1";
        // Both lists send product 1 to printer 1, yet it comes out once. Product 20 (department 2)
        // has no row and is dropped.
        QTest::newRow("duas linhas para a mesma porta imprimem o item uma vez") << "1=SALAO;2=BAR"
                                                                                << "1=A"
                                                                                << "1:1:1:1;2:1:1:1"
                                                                                << "~"
                                                                                << "1;20"
                                                                                << "A:1";
        // Item 1 is already printed and item 20 is cancelled. Port A is still listed with no
        // products, while port B, whose only item is cancelled, does not appear.
        QTest::newRow("cancelados e impressos nao saem; a porta continua listada")
            << "1=SALAO"
            << "1=A;2=B"
            << "1:1:1:1;1:2:1:2"
            << "~"
            << "1t;20c"
            << "A:";
        // Items are added as 13, 1, 14 and come back as 13, 14, 1: the KG items of sub-department
        // 3 come before the unit item, and 13 stays ahead of 14.
        QTest::newRow("itens na ordem da unidade de venda") << "1=SALAO"
                                                            << "1=A"
                                                            << "1:1:1:1;1:1:3:1"
                                                            << "~"
                                                            << "13;1;14"
                                                            << "A:13,14,1";
        // The row names printer 9, which has no CMD_IMPRESSAO record, so nothing routes.
        QTest::newRow("impressora inexistente nao roteia") << "1=SALAO"
                                                           << "1=A"
                                                           << "1:1:1:9"
                                                           << "~"
                                                           << "1"
                                                           << "";
        QTest::newRow("porta com aspas e espacos") << "1=SALAO"
                                                   << "1=COZINHA D'AGUA 2"
                                                   << "1:1:1:1"
                                                   << "~"
                                                   << "1"
                                                   << "COZINHA D'AGUA 2:1";
        // The 24-character prefix plus 90 'x' gives the 114 in the row name, and the expected
        // string requires the whole port back untruncated.
        const QString longa = u("file:/var/spool/brisvel/") + QString(90, QLatin1Char('x'));
        QTest::newRow("porta de 114 caracteres") << "1=SALAO" << u("1=") + longa << "1:1:1:1"
                                                 << "~"
                                                 << "1" << longa + u(":1");
    }

    void rotas()
    {
        QFETCH(QString, listas);
        QFETCH(QString, impressoras);
        QFETCH(QString, linhas);
        QFETCH(QString, listaTerminal);
        QFETCH(QString, itens);
        QFETCH(QString, esperado);

        // Each data row gets a fresh database in its own temporary folder, so rows never see each
        // other's inserts.
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        montaRoteamento(*dm, listas, impressoras, linhas);
        // Product 51 gets an explicit sub-department 0, which the first case sets against product
        // 50, which has none.
        dm->ExecutaSQL(u("UPDATE PRODUTO SET COD_SUBDEPART = 0 WHERE COD_PROD = 51"));
        // "x" removes every terminal row; anything else sets terminal 1's list, where "~" becomes
        // NULL through nuloOu.
        if (listaTerminal == QLatin1String("x"))
            dm->ExecutaSQL(u("DELETE FROM CMD_TERMINAIS"));
        else
            dm->ExecutaSQL(u("UPDATE CMD_TERMINAIS SET COD_IMPRESSAO = :l WHERE COD_TERM = 1"),
                           {{u("l"), nuloOu(listaTerminal)}});
        const int doc = novaComanda(*dm, 12);
        // A trailing "c" marks the item cancelled and a "t" marks it printed. remove then strips
        // every c and t, so "20c" becomes product 20.
        for (QString item : itens.split(QLatin1Char(';'))) {
            NovoItem novo;
            if (item.endsWith(QLatin1Char('c')))
                novo.cancelado = u("T");
            if (item.endsWith(QLatin1Char('t')))
                novo.impresso = u("T");
            item.remove(QLatin1Char('c')).remove(QLatin1Char('t'));
            novo.produto = item.toInt();
            novoItem(*dm, doc, novo);
        }

        RoteamentoImpressao rota(*dm);
        QStringList obtido;
        // Terminal 1 here matches the COD_TERM updated above. Each printer's items are fetched
        // with its own port and p.ultimo, and the result is rendered as "PORT:codes", so a port
        // with no items yields "A:".
        for (const ImpressoraDocumento& p : rota.impressoras(1, doc, u("C"))) {
            QStringList produtos;
            for (const ItemTicket& i : rota.itens(1, u("C"), doc, p.impressora, p.ultimo))
                produtos << QString::number(i.codProd);
            obtido << p.impressora + QLatin1Char(':') + produtos.join(QLatin1Char(','));
        }
        // The comparison is exact, so printer order and item order are both part of each
        // expectation.
        QCOMPARE(obtido.join(QLatin1Char(';')), esperado);
    }

    // The type of the printing window bounds every statement.
    void outroTipoDeDocumentoNaoRoteia()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        // The document is created with type "D"; asking for type "C" finds no printer, while "D"
        // finds exactly one.
        const int doc = novaComanda(*dm, 12, u("D"));
        novoItem(*dm, doc, {});
        RoteamentoImpressao rota(*dm);
        QVERIFY(rota.impressoras(1, doc, u("C")).isEmpty());
        QCOMPARE(rota.impressoras(1, doc, u("D")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstRoteamento)
#include "tst_roteamento.moc"
