// The text of a production ticket, to the character.
#include "platform/Utilidades.h"
#include "printing/TextoImpressao.h"
#include "printing/TicketProducao.h"

#include <QtTest>
#include <limits>

namespace
{
// Builds one ticket item from plain values. A default obs is a null QVariant, and blocoItem treats
// that differently from an empty string: the first example item prints no OBS line, while the
// empty-observation row still prints "OBS: ".
ItemTicket item(int prod, const char* desc, double quant, const char* hora, int vend,
                QVariant obs = QVariant())
{
    ItemTicket i;
    i.codProd = prod;
    i.descricao = u(desc);
    i.quant = quant;
    i.hora = u(hora);
    i.codVendFiltro = vend;
    i.obs = obs;
    return i;
}
} // namespace

class TstTicket : public QObject
{
    Q_OBJECT

private slots:
    // Checks the whole ticket line by line. Card, table, attendant and product codes are
    // zero-padded to four digits (12 -> 0012, 5 -> 0005, 123 -> 0123), and accents are dropped
    // (JOÃO -> JOAO). Each item block opens with an empty line, and the ticket ends with two empty
    // lines before the closing rule.
    void exemploDaComanda12()
    {
        const QString cab =
            TicketProducao::cabecalho(12, QDateTime(QDate(2026, 12, 10), QTime(14, 35)), 5);
        const QString corpo =
            TicketProducao::corpo({{7, u("JOÃO DA SILVA")}},
                                  {item(123, "X-BURGUER", 2, "14:30", 7),
                                   item(456, "SUCO DE LARANJA", 1, "14:31", 7, u("SEM GELO"))});
        const QStringList esperado = {
            u("========================================"),
            u(" Cartao..: 0012 Data....: 10/12/2026 14:35"),
            u(" Mesa....: 0005"),
            u("----------------------------------------"),
            u(" Produto"),
            u("----------------------------------------"),
            u(""),
            u(" FUNC:0007-JOAO DA SILVA"),
            u("0123-X-BURGUER"),
            u("QTDE: 2"),
            u("HORA:14:30"),
            u(""),
            u("0456-SUCO DE LARANJA"),
            u("QTDE: 1"),
            u("HORA:14:31"),
            u("OBS: SEM GELO"),
            u(""),
            u(""),
            u("========================================"),
        };
        // Splitting on newlines makes a failure point to the line that differs instead of to one
        // long string.
        QCOMPARE(TicketProducao::ticket(cab, corpo).split(QLatin1Char('\n')), esperado);
    }

    // Attendant 0 has no FUNC line and comes first; each attendant's line only once.
    void atendenteZeroAntesDoSete()
    {
        const QString corpo =
            TicketProducao::corpo({{0, QString()}, {7, u("ANA")}},
                                  {item(1, "A", 1, "10:00", 7), item(2, "B", 1, "10:01", 0),
                                   item(3, "C", 1, "10:02", 7)});
        // Groups follow the order of the attendant list, not the item order: B comes before A.
        // Inside a group, items keep their input order, so C follows A under the same FUNC line.
        QCOMPARE(corpo, u("\n0002-B\nQTDE: 1\nHORA:10:01\n"
                          "\n FUNC:0007-ANA\n0001-A\nQTDE: 1\nHORA:10:00\n"
                          "\n0003-C\nQTDE: 1\nHORA:10:02\n"));
    }

    // The attendant groups come from the items read: every item is on the ticket whatever
    // attendant it carries, and each attendant's line appears once.
    void atendentesDosProprioItens()
    {
        ItemTicket ana = item(1, "A", 1, "10:00", 7);
        ana.nome = u("ANA");
        ItemTicket bia = item(3, "C", 1, "10:02", 9);
        bia.nome = u("BIA");
        const QList<ItemTicket> itens = {bia, ana, item(2, "B", 1, "10:01", 0), ana};
        // atendentes builds the groups from the items. The repeated ana gives one entry, and the
        // entries come out as 0, 7, 9 even though bia is read first.
        const QList<AtendenteTicket> atendentes = TicketProducao::atendentes(itens);
        QCOMPARE(atendentes.size(), 3);
        QCOMPARE(atendentes[0].codVend, 0);
        QCOMPARE(atendentes[1].nome, u("ANA"));
        QCOMPARE(atendentes[2].codVend, 9);
        // Both copies of item 1 print one after the other under the single ANA line, so identical
        // items are not merged.
        QCOMPARE(TicketProducao::corpo(atendentes, itens),
                 u("\n0002-B\nQTDE: 1\nHORA:10:01\n"
                   "\n FUNC:0007-ANA\n0001-A\nQTDE: 1\nHORA:10:00\n"
                   "\n0001-A\nQTDE: 1\nHORA:10:00\n"
                   "\n FUNC:0009-BIA\n0003-C\nQTDE: 1\nHORA:10:02\n"));
    }

    void linhas_data()
    {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        // After accents are removed the line is cut to 29 columns. " FUNC:0012-" takes 11 of them,
        // leaving 18 for the name, "MARIA JOSE FERREIR".
        QTest::newRow("atendente cortado em 29")
            << TicketProducao::linhaAtendente(12, u("MARIA JOSÉ FERREIRA DA CONCEIÇÃO"))
            << u(" FUNC:0012-MARIA JOSE FERREIR");
        // With a four-digit code the line is 40 columns: "0007-" takes 5, leaving the first 35
        // accent-free characters of the description, trailing space included. section(1, 1) takes
        // the second line because the block begins with an empty one.
        QTest::newRow("descricao de 50 vira 35 sem acentos")
            << TicketProducao::blocoItem(
                   item(7, "PÃO DE QUEIJO ÇÍÓÚ COM REQUEIJÃO E AÇÚCAR MASCAVOÜ", 1, "09:05", 0),
                   QString())
                   .section(QLatin1Char('\n'), 1, 1)
            << u("0007-PAO DE QUEIJO CIOU COM REQUEIJAO E ");
        // A code past four digits leaves fewer characters of description: 40 columns in all.
        QTest::newRow("codigo de seis digitos")
            << TicketProducao::blocoItem(item(123456,
                                              "PÃO DE QUEIJO ÇÍÓÚ COM REQUEIJÃO E AÇÚCAR MASCAVOÜ",
                                              1, "09:05", 0),
                                         QString())
                   .section(QLatin1Char('\n'), 1, 1)
            << u("123456-PAO DE QUEIJO CIOU COM REQUEIJAO ");
        // Tabs and line breaks become spaces one for one, so each item stays on its own lines.
        // "\r\n" in the observation therefore leaves two spaces.
        QTest::newRow("tabulacao e quebra na descricao e na observacao")
            << TicketProducao::blocoItem(
                   item(1, "X\tBURGUER\nDUPLO", 1, "09:05", 0, QVariant(u("SEM\r\nCEBOLA"))),
                   QString())
            << u("\n0001-X BURGUER DUPLO\nQTDE: 1\nHORA:09:05\nOBS: SEM  CEBOLA\n\n");
        // An empty but non-null observation still prints the OBS label. A null one prints no OBS
        // line at all.
        QTest::newRow("observacao vazia")
            << TicketProducao::blocoItem(item(1, "A", 1, "09:05", 0, QVariant(QString(u("")))),
                                         QString())
            << u("\n0001-A\nQTDE: 1\nHORA:09:05\nOBS: \n\n");
        // Table 0 is padded like any other number. Section 2 is the third header line, after the
        // top rule and the card line.
        QTest::newRow("mesa 0") << TicketProducao::cabecalho(
                                       1, QDateTime(QDate(2026, 1, 2), QTime(3, 4)), 0)
                                       .section(QLatin1Char('\n'), 2, 2)
                                << u(" Mesa....: 0000");
        // A whole quantity prints without decimals. A fractional one uses a comma and three
        // decimals (0.35 -> 0,350, 1234.5 -> 1234,500). 2.0000001 still counts as whole, and
        // -0.0001 prints as 0, not -0.
        QTest::newRow("quantidade 2") << TicketProducao::quantidade(2) << u("2");
        QTest::newRow("quantidade 2.0") << TicketProducao::quantidade(2.0000001) << u("2");
        QTest::newRow("quantidade 0.35") << TicketProducao::quantidade(0.35) << u("0,350");
        QTest::newRow("quantidade 1234.5") << TicketProducao::quantidade(1234.5) << u("1234,500");
        // Past what an integer holds, and values that are no number, from a damaged row.
        QTest::newRow("quantidade quase zero negativa")
            << TicketProducao::quantidade(-0.0001) << u("0");
        // 1e19 is above the largest 64-bit signed value, about 9.2e18, and still prints every
        // digit.
        QTest::newRow("quantidade 1e19")
            << TicketProducao::quantidade(1e19) << u("10000000000000000000");
        // Negative infinity and NaN both print as "?" instead of a number.
        QTest::newRow("quantidade infinita")
            << TicketProducao::quantidade(-std::numeric_limits<double>::infinity()) << u("?");
        QTest::newRow("quantidade nan")
            << TicketProducao::quantidade(std::numeric_limits<double>::quiet_NaN()) << u("?");
        // Only the accented Portuguese letters listed are mapped to their base letters; ñ and €
        // pass through unchanged.
        QTest::newRow("acentos") << RemoveAcentos(u("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ ñ€"))
                                 << u("aaeouaoaeioucuAAEOUAOAEIOUCU ñ€");
    }

    // Each value is computed in linhas_data, so this slot only compares the two columns of the
    // row.
    void linhas()
    {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

    void corpoVazioNaoImprime()
    {
        // A body with an attendant but no items has nothing to print, and text made only of blanks
        // and newlines also counts as empty.
        QVERIFY(!TicketProducao::temConteudo(TicketProducao::corpo({{0, QString()}}, {})));
        QVERIFY(!TicketProducao::temConteudo(u(" \n\n ")));
    }
};

QTEST_GUILESS_MAIN(TstTicket)
#include "tst_ticket.moc"
