// Conference bills of the comanda desk: the printer choice, the bill texts to the character
// from a real SQLite shop, and both roads to paper.
#include "desk/ImpressaoConta.h"
#include "platform/Arquivos.h"
#include "platform/Utilidades.h"
#include "printing/EscPos.h"
#include "printing/Fixtures.h"
#include "printing/ImpressorasGravadas.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace
{
// Both rules are 40 characters wide, the same width as a values line: kValores (18) plus a fitting
// values text such as "  2,000  10,00   20,00" (22).
const QString kIgual = QString(40, QLatin1Char('='));
const QString kTraco = QString(40, QLatin1Char('-'));
const QString kValores = QString(18, QLatin1Char(' ')); // the blank product column and " "

// The desk reads the time only through m_relogio, so every header shows this instant. The format
// keeps hours and minutes and drops the 42 seconds.
const QDateTime kAgora(QDate(2026, 12, 12), QTime(20, 15, 42));

// The bill's lines before its items, for the comanda text given.
QStringList cabecalho(const QString& comandas)
{
    // The comanda text is padded to 39 characters, so the COMANDAS line has the same length
    // however many comandas it lists. For example, "8" gets 38 trailing spaces.
    return {kIgual,
            u("BAR E RESTAURANTE MARÉ ALTA LTDA"),
            u("Data: 12/12/2026 20:15"),
            kTraco,
            u("         CONFERÊNCIA DE CONTA         "),
            u("COMANDAS: ") + comandas.leftJustified(39),
            kIgual,
            u("Produtos            Qtde   Preco  Total  "),
            kTraco};
}

// The two arguments are the halves of MensagemAdicionalConferencia, split at its first '|', as
// mensagemAdicional checks case by case.
QStringList rodapeSintetico(const QString& primeira, const QString& segunda)
{
    return {kTraco, u("    AGUARDE A NOTA FISCAL ELETRÔNICA    "), kTraco, primeira, segunda,
            kIgual};
}

// Waits up to 5 s for the printer connection, then keeps appending until 300 ms pass with nothing
// new; the last readAll takes what arrived after the final wait. The "sem conexao" text makes a
// failed comparison show that nothing connected.
QByteArray recebido(QTcpServer& servidor)
{
    if (!servidor.hasPendingConnections() && !servidor.waitForNewConnection(5000))
        return "sem conexao";
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray r;
    while (s->waitForReadyRead(300))
        r += s->readAll();
    return r + s->readAll();
}

// Builds an item in memory for the text-only tests, without the database. Code 7 gives the "00007-
// " prefix that descricaoForaDoPlanoBasico expects.
ItemConta item(double quantidade, double preco, double total, double acrescimo)
{
    ItemConta i;
    i.codProd = 7;
    i.descricao = u("PRATO");
    i.quantidade = Decimal::deDouble(quantidade);
    i.preco = Decimal::deDouble(preco);
    i.total = Decimal::deDouble(total);
    i.acrescimo = Decimal::deDouble(acrescimo);
    return i;
}
} // namespace

class TstImpressaoConta : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    // init recreates this in a new PastaTeste before every test, so DROPs and UPDATEs made by one
    // test never reach the next.
    std::unique_ptr<TDMXAL> m_dm;
    // Records print jobs in trabalhos instead of printing; tests read trabalhos and can make a job
    // throw through aoImprimir.
    ImpressorasGravadas m_impressoras;
    TConfigGeral m_config;
    FixedClock m_relogio{kAgora};
    std::unique_ptr<TDMImpressao> m_impressao;
    // DOCUMENTO of comanda 21. It is also the COD_VINCULO that init writes into every member of
    // the group. m_orcamento21 is the quote that reuses number 21 in the same group.
    int m_doc21 = 0;
    int m_orcamento21 = 0;

    // Each call builds a fresh ImpressaoConta over the shared database, printers, settings and
    // clock. tipo is the desk type ("C", "D" or "K" in tipoELoja) and loja the store whose rows it
    // may read.
    ImpressaoConta conta(const QString& tipo = u("C"), int loja = 1)
    {
        return ImpressaoConta(*m_dm, *m_impressao, m_config, m_relogio, loja, tipo);
    }

    // Every note opens at 19:00, before any item time used below.
    int nota(int numero, const QString& tipo = u("C"))
    {
        return novaNota(*m_dm, numero, QDateTime(QDate(2026, 12, 12), QTime(19, 0)), tipo);
    }

    // servico is the item's service amount. A null vendedor leaves the item without attendant,
    // which prints as "Atd: " with nothing after it. hora sets the time printed after "Cm: <n>"
    // and is also the item's timestamp.
    qint64 lanca(int doc, int numero, int produto, double quant, double preco, double servico,
                 QVariant vendedor, QTime hora = QTime(19, 5))
    {
        DadosItem d(produto, quant, preco, servico, std::move(vendedor));
        d.hora = hora;
        return novoItem(*m_dm, doc, numero, QDateTime(QDate(2026, 12, 12), hora), d);
    }

    void sql(const char* texto, const Parametros& p = {}) { m_dm->ExecutaSQL(u(texto), p); }

    // The grid text carries spaces, but the header prints it as "21|22|23|"; documento and vinculo
    // are both the group's head note.
    OrigemConta grupo21() const { return {m_doc21, m_doc21, 21, u("21 | 22 | 23 | ")}; }

private slots:
    // Runs before each test: new folder, database, settings and printers, so no case depends on
    // another's leftovers.
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm && m_dm->conectado());
        m_impressoras = ImpressorasGravadas();
        // PDF comes first: the empty entry in impressoraInstalada picks it as the first installed
        // name without a backslash.
        m_impressoras.instaladas = {u("PDF"), u("CAIXA")};
        m_config = TConfigGeral();
        m_config.posprinter_modelo = u("EPSON");
        m_config.posprinter_corte = u("PARCIAL");
        // With partial cut and advance 2, the ESC/POS stream in escPosPorRede ends with two extra
        // line feeds, then feed 5 and cut code 1d5601.
        m_config.posprinter_avanco = 2;
        m_config.MensagemAdicionalConferencia = u("Obrigado pela preferência!|Volte sempre.");
        m_impressao = std::make_unique<TDMImpressao>(m_impressoras, m_config);

        const char* produto = "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CHK_ATIVO) "
                              "VALUES (:c, :l, :d, 'T')";
        // Product 901 exists in two stores with different descriptions. The bill must join on
        // store 1 to print "CERVEJA LATA 350ML".
        sql(produto, {{u("c"), 901}, {u("l"), 1}, {u("d"), u("CERVEJA LATA 350ML")}});
        sql(produto, {{u("c"), 901}, {u("l"), 2}, {u("d"), u("CERVEJA DA OUTRA LOJA")}});
        // This description is longer than 32 characters and prints cut to "PICANHA NA CHAPA COM
        // FRITAS E AR", exactly 32.
        sql(produto, {{u("c"), 902},
                      {u("l"), 1},
                      {u("d"), u("PICANHA NA CHAPA COM FRITAS E ARROZ BRANCO")}});
        // Accents and the euro sign test the encodings: in the CP850 stream the euro sign has no
        // code and arrives as '?'.
        sql(produto, {{u("c"), 903}, {u("l"), 1}, {u("d"), u("ÁGUA COM GÁS €")}});
        // A second employee 3 in store 2: attendant names must come from the desk's store, so
        // employee 3 prints with the store 1 name.
        sql("INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) VALUES (3, 2, 'OUTRA LOJA')");

        // Group 21-22-23: two prices of one product, a cancelled and a settled item, and
        // members that never belong on the bill (settled, cancelled, a quote, another store).
        m_doc21 = nota(21);
        // 2 × 10,00 = 20,00 with service 2,00. With 138 (1 × 12,00), 134 (45,90) and 142 (0,5 ×
        // 7,00 = 3,50), the sub total is 81,40. Services 2,00 + 4,59 + 1,20 + 0,35 make 8,14, and
        // the total is 89,54.
        lanca(m_doc21, 21, 901, 2, 10.0, 2.0, 3, QTime(19, 5));
        lanca(m_doc21, 21, 902, 1, 45.9, 4.59, 2, QTime(19, 12));
        // A cancelled item at the same price as 133; if it were counted, the beer line would read
        // 7,000.
        const qint64 cancelado = lanca(m_doc21, 21, 901, 5, 10.0, 5.0, 3);
        sql("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE AUTONUM = :a", {{u("a"), cancelado}});
        const int doc22 = nota(22);
        // Same product at 12,00 instead of 10,00: the synthetic bill keeps it as a separate line,
        // one line per product and price.
        lanca(doc22, 22, 901, 1, 12.0, 1.2, QVariant(), QTime(19, 30));
        const qint64 baixado = lanca(doc22, 22, 902, 3, 45.9, 13.77, 2);
        sql("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE AUTONUM = :a", {{u("a"), baixado}});
        const int doc23 = nota(23);
        lanca(doc23, 23, 903, 0.5, 7.0, 0.35, 1, QTime(20, 1));
        const int doc24 = nota(24);
        lanca(doc24, 24, 902, 1, 45.9, 4.59, 1);
        sql("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d", {{u("d"), doc24}});
        const int doc25 = nota(25);
        lanca(doc25, 25, 902, 1, 45.9, 4.59, 1);
        sql("UPDATE CMD_NOTA SET CHK_CANCELADO = 'T' WHERE DOCUMENTO = :d", {{u("d"), doc25}});
        // The quote shares number 21 with the comanda; only the "D" desk in tipoELoja bills it:
        // 45,90 + 4,59 = 50,49.
        const int orcamento21 = m_orcamento21 = nota(21, u("D"));
        lanca(orcamento21, 21, 902, 1, 45.9, 4.59, 1);
        // Moved to store 2 at 153: only the store 2 desk sees it, 10,00 + 1,00 = 11,00.
        const int outraLoja = nota(26);
        lanca(outraLoja, 26, 901, 1, 10.0, 1.0, 3);
        sql("UPDATE CMD_NOTA SET COD_LOJA = 2 WHERE DOCUMENTO = :d", {{u("d"), outraLoja}});
        // Links all seven notes, head included, to the head note's DOCUMENTO. The settled,
        // cancelled, quote and other-store members are filtered by the bill, not by this link.
        sql("UPDATE CMD_NOTA SET COD_VINCULO = :g WHERE DOCUMENTO IN (:a, :b, :c, :d, :e, :f, :h)",
            {{u("g"), m_doc21},
             {u("a"), m_doc21},
             {u("b"), doc22},
             {u("c"), doc23},
             {u("d"), doc24},
             {u("e"), doc25},
             {u("f"), orcamento21},
             {u("h"), outraLoja}});
    }

    // Released in reverse order of creation: the print module first, then the database, then the
    // folder the database was opened in.
    void cleanup()
    {
        m_impressao.reset();
        m_dm.reset();
        m_pasta.reset();
    }

    // The listed names come from the CMD_IMPRESSAO table. Names holding "%1" are expected with the
    // program folder in its place.
    void listaImpressoras_data()
    {
        QTest::addColumn<bool>("forcar");
        QTest::addColumn<QString>("posprinter");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<int>("indice");
        // Row order matters: a preselected index of 2 refers to the third name, the cashier's
        // file.
        const QStringList demo{u("file:") + u("%1impressora-cozinha.txt"),
                               u("file:%1impressora-bar.txt"), u("file:impressora-caixa.txt")};
        // Forced ESC/POS with a receipt port lists only that port. Without a port, the table is
        // used again and the default is looked up in it.
        QTest::newRow("forcada: so a de cupom")
            << true << u("COM3") << u("file:impressora-caixa.txt") << QStringList{u("COM3")} << 0;
        QTest::newRow("forcada sem porta: a tabela")
            << true << QString() << u("file:impressora-caixa.txt") << demo << 2;
        QTest::newRow("padrao na tabela")
            << false << u("COM3") << u("file:impressora-caixa.txt") << demo << 2;
        // The default is matched with exact case: the upper-case name is not found, so the index
        // falls back to 0.
        QTest::newRow("padrao em outra caixa: a primeira")
            << false << QString() << u("FILE:IMPRESSORA-CAIXA.TXT") << demo << 0;
        QTest::newRow("sem padrao: a primeira") << false << QString() << QString() << demo << 0;
    }

    void listaImpressoras()
    {
        QFETCH(bool, forcar);
        QFETCH(QString, posprinter);
        QFETCH(QString, padrao);
        QFETCH(QStringList, nomes);
        QFETCH(int, indice);
        m_config.ForcarEscPos = forcar;
        m_config.posprinter_impressora = posprinter;
        m_config.impressora_padrao = padrao;
        const QString pasta = PastaPrograma();
        for (QString& n : nomes)
            n.replace(u("%1"), pasta);
        const ListaImpressoras l = conta().impressoras();
        QCOMPARE(l.nomes, nomes);
        QCOMPARE(l.indice, indice);
    }

    // No table, no desk failure: an empty list.
    void listaSemTabela()
    {
        // With the printer table gone, the list comes back empty and the index is -1, instead of
        // an error reaching the desk.
        sql("DROP TABLE CMD_IMPRESSAO");
        const ListaImpressoras l = conta().impressoras();
        QVERIFY(l.nomes.isEmpty());
        QCOMPARE(l.indice, -1);
    }

    // The demo shop as shipped preselects its cashier's file printer.
    void demoPreselecionaCaixa()
    {
        // LeConfigGeral is expected to return an empty text when the demo settings load.
        QVERIFY(LeConfigGeral(m_config, u(BRISVEL_DEMO "/Atendimento.ini")).isEmpty());
        const ListaImpressoras l = conta().impressoras();
        // value() returns an empty string for an index out of range, so an index of -1 fails the
        // comparison instead of crashing.
        QCOMPARE(l.nomes.value(l.indice), u("file:impressora-caixa.txt"));
    }

    // The whole group, settled and cancelled rows, quotes and other stores left out; one line
    // per product and price.
    void sinteticoDoGrupo()
    {
        // The share line is 89,54 / 3 = 29,846..., printed 29,85.
        QStringList esperado = cabecalho(u("21|22|23|"));
        esperado << u("00901- CERVEJA LATA 350ML") << kValores + u("  2,000  10,00   20,00")
                 << u("00901- CERVEJA LATA 350ML") << kValores + u("  1,000  12,00   12,00")
                 << u("00902- PICANHA NA CHAPA COM FRITAS E AR")
                 << kValores + u("  1,000  45,90   45,90") << u("00903- ÁGUA COM GÁS €")
                 << kValores + u("  0,500   7,00    3,50") << QString() << QString()
                 << u("                     Sub total:    81,40")
                 << u("                 Total serviço:     8,14")
                 << u("                   VALOR TOTAL:    89,54") << QString()
                 << u(" Rateio para 3 pessoas: 29,85") << QString()
                 << rodapeSintetico(u("Obrigado pela preferência!"), u("Volte sempre."));
        QCOMPARE(conta().texto(TipoConta::Sintetico, grupo21(), u("3")), esperado);
    }

    // One block per item, in item time, each with its comanda number, hour and attendant, closed
    // by a dash rule. The footer replaces the thank-you lines with the two service notices.
    void analiticoDoGrupo()
    {
        QStringList esperado = cabecalho(u("21|22|23|"));
        esperado << u("Cm: 21 19:05 - Atd: MARIA JOSÉ FERREIRA") << u("00901- CERVEJA LATA 350ML")
                 << kValores + u("  2,000  10,00   20,00") << kTraco
                 << u("Cm: 21 19:12 - Atd: CARLOS EDUARDO LIMA")
                 << u("00902- PICANHA NA CHAPA COM FRITAS E AR")
                 << kValores + u("  1,000  45,90   45,90") << kTraco << u("Cm: 22 19:30 - Atd: ")
                 << u("00901- CERVEJA LATA 350ML") << kValores + u("  1,000  12,00   12,00")
                 << kTraco << u("Cm: 23 20:01 - Atd: ANA PAULA SOUZA") << u("00903- ÁGUA COM GÁS €")
                 << kValores + u("  0,500   7,00    3,50") << kTraco << QString() << QString()
                 << u("                     Sub total:    81,40")
                 << u("                 Total serviço:     8,14")
                 << u("                   VALOR TOTAL:    89,54") << QString() << QString()
                 << QString() << kTraco << u("    AGUARDE A NOTA FISCAL ELETRÔNICA    ") << kTraco
                 << u(" SERVIÇO ESPONTÂNEO NÃO SERÁ INCLUÍDO ")
                 << u("      NA NOTA FISCAL ELETRÔNICA      ") << kIgual;
        // A share of "1" prints no share line, which leaves the blank lines after VALOR TOTAL.
        QCOMPARE(conta().texto(TipoConta::Analitico, grupo21(), u("1")), esperado);
    }

    // A comanda alone: its number, only its own items, no service lines without service.
    void comandaSozinha()
    {
        // A lone note: vinculo 0 and an empty grid text make the header show just "8".
        const int doc = nota(8);
        lanca(doc, 8, 902, 1, 45.9, 0, 1);
        const OrigemConta origem{doc, 0, 8, QString()};
        QStringList esperado = cabecalho(u("8"));
        // No service, so neither Sub total nor Total serviço is printed: VALOR TOTAL is 45,90
        // alone.
        esperado << u("00902- PICANHA NA CHAPA COM FRITAS E AR")
                 << kValores + u("  1,000  45,90   45,90") << QString() << QString()
                 << u("                   VALOR TOTAL:    45,90") << QString() << QString()
                 << QString()
                 << rodapeSintetico(u("Obrigado pela preferência!"), u("Volte sempre."));
        QCOMPARE(conta().texto(TipoConta::Sintetico, origem, QString()), esperado);
    }

    // The desk's type and store decide: the quote desk of card 21 bills the quote alone, and
    // another store's desk sees nothing of store 1.
    void tipoELoja_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("loja");
        QTest::addColumn<QString>("total");
        QTest::newRow("comanda, loja 1") << u("C") << 1 << u("89,54");
        QTest::newRow("orcamento") << u("D") << 1 << u("50,49");
        QTest::newRow("kit") << u("K") << 1 << QString();
        // Store 2 sees only the note moved there: 10,00 + 1,00 = 11,00.
        QTest::newRow("loja 2: so o membro de la") << u("C") << 2 << u("11,00");
    }

    void tipoELoja()
    {
        QFETCH(QString, tipo);
        QFETCH(int, loja);
        QFETCH(QString, total);
        // The quote desk is given the quote's own note as documento; vinculo stays on the comanda
        // head.
        OrigemConta origem = grupo21();
        if (tipo == u("D"))
            origem.documento = m_orcamento21;
        const QStringList linhas = conta(tipo, loja).texto(TipoConta::Sintetico, origem, QString());
        // An empty expected total means the desk must produce no text at all; kit is the case that
        // does so.
        if (total.isEmpty()) {
            QVERIFY(linhas.isEmpty());
            return;
        }
        QVERIFY(linhas.contains(u("                   VALOR TOTAL:    ") + total));
    }

    // Service cut to cents on its decimal value, the total rounded halves to even, the share
    // line only from 2 people, amounts wider than their column printed whole.
    void resumo_data()
    {
        QTest::addColumn<QList<ItemConta>>("itens");
        QTest::addColumn<QString>("rateio");
        QTest::addColumn<QStringList>("esperado");
        const QString sub = u("                     Sub total: ");
        const QString serv = u("                 Total serviço: ");
        const QString tot = u("                   VALOR TOTAL: ");
        // Service 1,239 is cut to 1,23, not rounded to 1,24, and the total is 10,00 + 1,23 =
        // 11,23.
        QTest::newRow("servico 1,239 corta")
            << QList<ItemConta>{item(1, 10, 10, 1.239)} << QString()
            << QStringList{sub + u("   10,00"), serv + u("    1,23"), tot + u("   11,23"),
                           QString(), QString()};
        // 1,19 + 1,1899999 would cut to 2,37 on the raw double sum; the expected 2,38 shows the
        // cut works on the decimal value.
        QTest::newRow("soma 2,3799999 e 2,38")
            << QList<ItemConta>{item(1, 23.8, 23.8, 1.19), item(1, 0, 0, 1.1899999)} << QString()
            << QStringList{sub + u("   23,80"), serv + u("    2,38"), tot + u("   26,18"),
                           QString(), QString()};
        // The printed lines add up: 0,250 kg at 139,90 is 34,975, printed 34,98.
        QTest::newRow("total soma o que foi impresso")
            << QList<ItemConta>{item(0.25, 139.9, 34.975, 3.4975)} << QString()
            << QStringList{sub + u("   34,98"), serv + u("    3,49"), tot + u("   38,47"),
                           QString(), QString()};
        // 4,59 + 0,00996 = 4,59996 cuts to 4,59, so the total is 45,90 + 4,59 = 50,49.
        QTest::newRow("servico 4,59996 corta")
            << QList<ItemConta>{item(1, 45.9, 45.9, 4.59), item(1, 0, 0, 0.00996)} << QString()
            << QStringList{sub + u("   45,90"), serv + u("    4,59"), tot + u("   50,49"),
                           QString(), QString()};
        // Without service only VALOR TOTAL is printed, and 100 / 3 = 33,333... prints 33,33.
        QTest::newRow("sem servico, rateio 100 / 3")
            << QList<ItemConta>{item(1, 100, 100, 0)} << u("3")
            << QStringList{tot + u("  100,00"), QString(), u(" Rateio para 3 pessoas: 33,33")};
        // A share of 1, 0 or a number too long to be read prints no share line, only the blank
        // line after it.
        QTest::newRow("rateio 1") << QList<ItemConta>{item(1, 100, 100, 0)} << u("1")
                                  << QStringList{tot + u("  100,00"), QString(), QString()};
        QTest::newRow("rateio 0") << QList<ItemConta>{item(1, 100, 100, 0)} << u("0")
                                  << QStringList{tot + u("  100,00"), QString(), QString()};
        QTest::newRow("rateio de 11 digitos nao e numero")
            << QList<ItemConta>{item(1, 100, 100, 0)} << u("12345678901")
            << QStringList{tot + u("  100,00"), QString(), QString()};
        // Wider than their 8-character column, the amounts print whole: 1234512,35 + 123451,23 =
        // 1357963,58, and half of that is 678981,79.
        QTest::newRow("valores grandes inteiros")
            << QList<ItemConta>{item(1234.5, 1000.01, 1234512.35, 123451.23)} << u("2")
            << QStringList{sub + u("1234512,35"), serv + u("123451,23"), tot + u("1357963,58"),
                           QString(), u(" Rateio para 2 pessoas: 678981,79")};
    }

    void resumo()
    {
        QFETCH(QList<ItemConta>, itens);
        QFETCH(QString, rateio);
        QFETCH(QStringList, esperado);
        DadosConta d;
        d.itens = itens;
        d.rateio = rateio;
        // The summary always opens with two empty lines, checked at 361; the rest must equal the
        // row's lines.
        QStringList linhas = TextoConta::resumo(d).split(QLatin1Char('\n'));
        QCOMPARE(linhas.mid(0, 2), (QStringList{QString(), QString()}));
        QCOMPARE(linhas.mid(2), esperado);
    }

    // Values that fit keep their columns; wider ones push the line rather than lose digits.
    void linhaDeValores_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("preco");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("linha");
        // Columns are 7, 7 and 8 characters, 22 in all, so 99,999, 999,99 and 9999,99 are the
        // widest that fit.
        QTest::newRow("cabem") << 99.999 << 999.99 << 9999.99 << u(" 99,999 999,99 9999,99");
        // 12345,67 is one character too wide for the price column. It pushes the total right by
        // one single-space separator instead of losing a digit.
        QTest::newRow("total 12345,67")
            << 1.0 << 12345.67 << 12345.67 << u("  1,000 12345,67 12345,67");
        QTest::newRow("quantidade 1234,5")
            << 1234.5 << 1.0 << 1234.5 << u("1234,500   1,00 1234,50");
        // 0.1 + 0.2 is 0.30000000000000004 as a double, and must still print 0,30.
        QTest::newRow("soma 0,1+0,2") << 0.3 << 0.1 << 0.1 + 0.2 << u("  0,300   0,10    0,30");
    }

    void linhaDeValores()
    {
        QFETCH(double, quantidade);
        QFETCH(double, preco);
        QFETCH(double, total);
        QFETCH(QString, linha);
        DadosConta d;
        d.itens = {item(quantidade, preco, total, 0)};
        QCOMPARE(TextoConta::itens(d).split(QLatin1Char('\n')).value(1), kValores + linha);
    }

    void mensagemAdicional_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("duas partes") << u("ABC|DEF") << u("ABC") << u("DEF");
        QTest::newRow("sem barra: a segunda vazia") << u("ABC") << u("ABC") << QString();
        QTest::newRow("vazia") << QString() << QString() << QString();
        QTest::newRow("so a primeira barra corta") << u("A|B|C") << u("A") << u("B|C");
    }

    void mensagemAdicional()
    {
        QFETCH(QString, mensagem);
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        DadosConta d;
        d.mensagemAdicional = mensagem;
        // The first two footer lines are skipped; the rest must equal rodapeSintetico with the two
        // halves of the message.
        const QStringList linhas = TextoConta::rodape(d).split(QLatin1Char('\n'));
        QCOMPARE(linhas.mid(2), rodapeSintetico(primeira, segunda));
    }

    // A description cut at 32 characters counts a character outside the basic plane once and
    // never splits it.
    void descricaoForaDoPlanoBasico()
    {
        // In a QString this character takes two UTF-16 units. 31 X's plus it make the 32
        // characters kept, and "Y" is dropped.
        const QString pizza = u("\U0001F355");
        DadosConta d;
        d.itens = {item(1, 1, 1, 0)};
        d.itens[0].descricao = QString(31, QLatin1Char('X')) + pizza + u("Y");
        QCOMPARE(TextoConta::itens(d).split(QLatin1Char('\n')).value(0),
                 u("00007- ") + QString(31, QLatin1Char('X')) + pizza);
    }

    // The receipt printer named in the settings gets the bill as ESC/POS bytes in CP850.
    void escPosPorRede()
    {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
        m_config.posprinter_impressora = u("tcp://127.0.0.1:%1").arg(servidor.serverPort());
        const ResultadoConta r =
            conta().imprimeSintetico(grupo21(), u("3"), m_config.posprinter_impressora);
        QCOMPARE(r.mensagem, u("Impressão realizada com sucesso!"));
        QCOMPARE(r.situacao, SituacaoConta::Impressa);
        // The ESC/POS road goes straight to the socket; no job reaches the installed printers.
        QVERIFY(m_impressoras.trabalhos.isEmpty());
        // Read only after printing returns: the connection waits in the server until then.
        const QByteArray bytes = recebido(servidor);
        // ESC @, ESC 3 20, ESC t 2 (CP850); two feed lines, then feed 5 and a partial cut.
        QVERIFY(bytes.startsWith(QByteArray::fromHex("1b40 1b3314 1b7402") + QByteArray(40, '=') +
                                 "\nBAR E RESTAURANTE MAR\x90 ALTA LTDA\n"));
        QVERIFY(bytes.contains("\n         CONFER\xd2NCIA DE CONTA         \n"));
        QVERIFY(bytes.contains("\n00903- \xb5GUA COM G\xb5S ?\n"));
        QVERIFY(bytes.contains("\n                 Total servi\x87o:     8,14\n"));
        QVERIFY(bytes.endsWith(QByteArray("Volte sempre.\n") + QByteArray(40, '=') + "\n\n\n" +
                               QByteArray::fromHex("1b6405 1d5601")));
        // One line feed per bill line, plus the two extra feed lines before the cut.
        QCOMPARE(bytes.count('\n'), r.linhas.size() + 2);
    }

    // Any other entry goes to the installed printer it names, in Consolas; one that matches
    // none goes to the default printer.
    void impressoraInstalada_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("impressora");
        // A share path resolves to the installed name CAIXA. An unknown entry yields an empty
        // printer name, which means the default printer.
        QTest::newRow("instalada") << u("\\\\SRV\\CAIXA") << u("CAIXA");
        QTest::newRow("desconhecida: a padrao") << u("balcao") << QString();
        QTest::newRow("vazia: a primeira sem barra") << QString() << u("PDF");
    }

    void impressoraInstalada()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, impressora);
        const ResultadoConta r = conta().imprimeAnalitico(grupo21(), QString(), entrada);
        QCOMPARE(r.situacao, SituacaoConta::Impressa);
        QCOMPARE(m_impressoras.trabalhos.size(), 1);
        QCOMPARE(m_impressoras.trabalhos[0].impressora, impressora);
        QCOMPARE(m_impressoras.trabalhos[0].fonte, u("Consolas"));
        QCOMPARE(m_impressoras.trabalhos[0].linhas, r.linhas);
        // The printed lines equal the analytic text with an empty share, so no share line is
        // printed.
        QCOMPARE(r.linhas, conta().texto(TipoConta::Analitico, grupo21(), QString()));
    }

    // A bill is never stored: twice is two identical bills in the demo's cashier file.
    void arquivoDoCaixaDuasVezes()
    {
        // A relative file: entry lands in the test folder, and each print appends to the file.
        const QString entrada = u("file:impressora-caixa.txt");
        QCOMPARE(conta().imprimeSintetico(grupo21(), u("1"), entrada).situacao,
                 SituacaoConta::Impressa);
        QCOMPARE(conta().imprimeSintetico(grupo21(), u("1"), entrada).situacao,
                 SituacaoConta::Impressa);
        QFile f(m_pasta->caminho(u("impressora-caixa.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds the bill as UTF-8, each line followed by '\n'.
        const QByteArray uma =
            (conta().texto(TipoConta::Sintetico, grupo21(), u("1")).join(u("\n")) + u("\n"))
                .toUtf8();
        QCOMPARE(f.readAll(), uma + uma);
    }

    void falhas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<SituacaoConta>("situacao");
        QTest::addColumn<QString>("mensagem");
        // An empty grid yields Nada with no message: nothing to print and nothing to tell.
        QTest::newRow("grade vazia") << u("grade vazia") << SituacaoConta::Nada << QString();
        QTest::newRow("sem itens")
            << u("sem itens") << SituacaoConta::SemItens << u("Nenhum item para ser impresso.");
        QTest::newRow("impressora desligada")
            << u("desligada") << SituacaoConta::Falhou << u("Impressora CAIXA desligada");
        QTest::newRow("cupom sem conexao")
            << u("cupom") << SituacaoConta::Falhou
            << u("Erro ao configurar ACBrPos: Não foi possível conectar a 127.0.0.1:");
        QTest::newRow("banco sem tabela")
            << u("banco") << SituacaoConta::Falhou << u("Erro ao executar comando\r");
    }

    // Each row changes just one thing in the fixture; all other cases print the group 21 bill to
    // CAIXA.
    void falhas()
    {
        QFETCH(QString, caso);
        QFETCH(SituacaoConta, situacao);
        QFETCH(QString, mensagem);
        OrigemConta origem = grupo21();
        QString entrada = u("CAIXA");
        if (caso == u("grade vazia"))
            origem = OrigemConta();
        if (caso == u("sem itens"))
            sql("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T'");
        if (caso == u("desligada"))
            m_impressoras.aoImprimir = [](const ImpressorasGravadas::Trabalho& t) {
                throw Falha(u("Impressora ") + t.impressora + u(" desligada"));
            };
        if (caso == u("cupom")) {
            // portaFechada gives a port nobody listens on, so the ESC/POS connection fails.
            m_config.posprinter_impressora = u("tcp://127.0.0.1:%1").arg(portaFechada());
            entrada = m_config.posprinter_impressora;
        }
        if (caso == u("banco"))
            sql("DROP TABLE PRODUTO");
        const ResultadoConta r = conta().imprimeSintetico(origem, u("1"), entrada);
        QCOMPARE(r.situacao, situacao);
        // Only the start of the message is fixed, since the rest carries details such as the port
        // or the database error.
        QVERIFY2(r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
        QVERIFY(mensagem.isEmpty() || !r.mensagem.isEmpty());
        // No failure leaves a recorded job, not even the one whose printer threw.
        QCOMPARE(m_impressoras.trabalhos.size(), 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstImpressaoConta)
#include "tst_impressaoconta.moc"
