/*
 * Checks quotation printing at two levels. First, the pure text layouts of TextoOrcamento, the
 * long-form release and the column table, are compared line by line. Second, ImpressaoOrcamento
 * runs end to end over a test database with recorded printers. Ambiente bundles the database, the
 * recorded printers, a scripted interaction, the settings, a fixed clock and one quotation
 * document, and impressora() builds a printer object over those parts. The item helper fixes
 * store, comanda, client and date, so the expected texts depend only on product, quantity, price
 * and note.
 */
#include "Fixtures.h"
#include "ImpressorasGravadas.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "printing/ImpressaoOrcamento.h"
#include "printing/TDMImpressao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

namespace
{
// Total is quantity times price as a Decimal, for example 3 x 11.9 = 35.70, the figure the column
// layout prints.
ItemOrcamento item(int prod, const char* desc, double qtde, double preco, const char* obs = "")
{
    ItemOrcamento i;
    i.NOME_LOJA = u("MARÉ ALTA");
    i.TELEFONE_LOJA = u("8332214455");
    i.NUM_COMANDA = 200001;
    i.COD_CLI = 4;
    i.CONTATO = u("EVENTOS LITORAL LTDA");
    i.DATA = QDate(2026, 12, 12);
    i.COD_PROD = prod;
    i.DESCRICAO = u(desc);
    i.QUANT = Decimal::deDouble(qtde);
    i.VLR_PRECO = Decimal::deDouble(preco);
    i.VLR_TOTAL = i.QUANT * i.VLR_PRECO;
    i.OBS = u(obs);
    i.HORA_ITEM = u("10:05");
    return i;
}
// Tests pass "T" in cancelado or impresso to insert an item that is already cancelled or already
// printed.
NovoItem novo(int produto, double quant, const QString& cancelado = QString(),
              const QString& impresso = QString())
{
    NovoItem n;
    n.produto = produto;
    n.quant = quant;
    n.cancelado = cancelado;
    n.impresso = impresso;
    return n;
}
} // namespace

class TstImpressaoOrcamento : public QObject
{
    Q_OBJECT

    struct Ambiente {
        PastaTeste pasta;
        // Members initialise in declaration order: the folder exists before the database opens in
        // it, and impressoras and geral exist before impressao takes them.
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        ImpressorasGravadas impressoras;
        TConfigGeral geral;
        TDMImpressao impressao{impressoras, geral};
        InteracaoRoteirizada interacao;
        ConfigAtendimento config;
        FixedClock relogio{QDateTime(QDate(2026, 12, 12), QTime(15, 40))};
        int documento = 0;
        Ambiente()
        {
            // Only COZINHA and BAR are installed, and printer 1 is pointed at COZINHA, so its jobs
            // land in the recorded list.
            impressoras.instaladas = {u("COZINHA"), u("BAR")};
            dm->ExecutaSQL(u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = 'COZINHA' WHERE COD_IMP "
                             "= 1"));
            config.ImpFonteNome = u("Consolas");
            config.ImpFonteTamanho = 8;
            // The "D" document numbered 200001 matches the comanda number item() uses, so both
            // layouts print the same header.
            documento = novaComanda(*dm, 200001, u("D"));
            // Client 4 and its contact give the header line "Cliente: 00004-EVENTOS LITORAL LTDA".
            dm->ExecutaSQL(u("UPDATE CMD_NOTA SET COD_CLI = 4, CONTATO = 'EVENTOS LITORAL LTDA' "
                             "WHERE DOCUMENTO = :d"),
                           {{u("d"), documento}});
        }
        ImpressaoOrcamento impressora()
        {
            // Each call builds a new object over the same parts, so two prints in one slot share
            // recorded jobs and database state.
            return ImpressaoOrcamento(*dm, impressao, interacao, config, relogio);
        }
    };

private slots:
    void lancamentoPorExtenso()
    {
        // Product and note lines drop accents and are cut to 40 columns, while the header keeps
        // its accents. "FILÉ À PARMEGIANA COM FRITAS E ARROZ BRANCO" becomes the 40-character
        // "0007-FILE A PARMEGIANA COM FRITAS E ARRO", and the note loses its final " JÁ". A whole
        // quantity prints as "3", a fractional one as "2,500", and an item with a note gets one
        // more blank line before its OBS line.
        const QStringList texto = TextoOrcamento::lancamento(
            {item(24, "CHOPE PILSEN 300ML", 3, 11.9),
             item(7, "FILÉ À PARMEGIANA COM FRITAS E ARROZ BRANCO", 2.5, 10,
                  "SEM CEBOLA, MOLHO À "
                  "PARTE POR FAVOR JÁ")},
            QDateTime(QDate(2026, 12, 12), QTime(15, 40)));
        const QString igual(40, QLatin1Char('=')), traco(40, QLatin1Char('-'));
        const QStringList esperado = {igual,
                                      u("NÃO É DOCUMENTO FISCAL;"),
                                      u("NÃO É VÁLIDO COMO RECIBO DE MERCADORIA;"),
                                      u("NÃO COMPROVA PAGAMENTO;"),
                                      igual,
                                      u("Lançamento: 200001"),
                                      u("Data: 12/12/2026 15:40"),
                                      u("Cliente: 00004-EVENTOS LITORAL LTDA"),
                                      traco,
                                      u("Produtos:"),
                                      traco,
                                      u("HORA:10:05"),
                                      u("0024-CHOPE PILSEN 300ML"),
                                      u("QTDE: 3"),
                                      QString(),
                                      u("HORA:10:05"),
                                      u("0007-FILE A PARMEGIANA COM FRITAS E ARRO"),
                                      u("QTDE: 2,500"),
                                      QString(),
                                      QString(),
                                      u("OBS: SEM CEBOLA, MOLHO A PARTE POR FAVOR"),
                                      igual};
        QCOMPARE(texto, esperado);
    }

    void colunasComNumerosQueCabemENaoCabem()
    {
        // The numbers keep their full width and the name takes what is left of 40 columns. CHOPE:
        // 8+7+8 = 23, leaving 17 for the name. PICANHA: 1234,500 in 9 and 12346,23 in 9 leave 15,
        // so "PICANHA NA CHAP". Unit 10.001 prints as 10,00, total 1234.5 x 10.001 as 12346,23,
        // and the grand total 35,70 + 12346,23 + 12345,67 = 24727,60.
        const QStringList texto = TextoOrcamento::colunas(
            {item(24, "CHOPE PILSEN 300ML GELADO", 3, 11.9),
             item(10, "PICANHA NA CHAPA", 1234.5, 10.001), item(37, "LONG NECK", 1, 12345.67)});
        const QString igual(40, QLatin1Char('=')), traco(40, QLatin1Char('-'));
        const QStringList esperado = {
            igual, u("NAO E DOCUMENTO FISCAL;"), u("NAO E VALIDO COMO RECIBO DE MERCADORIA;"),
            u("NAO COMPROVA PAGAMENTO;"), igual, u("MARÉ ALTA                  8332214455    "),
            u("Num.: 200001            Data: 12/12/2026"), u("Cliente: 00004-EVENTOS LITORAL LTDA"),
            traco, u("Produtos            Qtde   Unit   Total  "), traco,
            u("CHOPE PILSEN 300M   3,000  11,90   35,70"),
            // 1234,500 and 12346,23 are wider than their columns: whole, the name gives way.
            u("PICANHA NA CHAP 1234,500  10,00 12346,23"),
            u("LONG NECK        1,000 12345,67 12345,67"), traco,
            u("                         Total: 24727,60"), igual, u("NAO E DOCUMENTO FISCAL;"),
            u("NAO E VALIDO COMO RECIBO DE MERCADORIA;"), u("NAO COMPROVA PAGAMENTO;"), igual};
        QCOMPARE(texto, esperado);
    }

    // A stored three-decimal amount prints half up on its decimal value: 2,01 x 0,5 = 1,005
    // is 1,01 on the line and in the total.
    void meioCentavoArredondaParaCima()
    {
        const QStringList texto = TextoOrcamento::colunas({item(24, "CHOPE", 0.5, 2.01)});
        QVERIFY(texto.contains(u("CHOPE               0,500   2,01    1,01")));
        // The total line is right-aligned to the full 40-column width.
        QVERIFY(texto.contains(u("Total: 1,01").rightJustified(40)));
    }

    void avisoAntesDosItens6_11e16()
    {
        QList<ItemOrcamento> itens;
        // Sixteen items, so the notice rule is seen three times inside the list.
        for (int i = 1; i <= 16; ++i)
            itens << item(i, qPrintable(u("ITEM %1").arg(i)), 1, 1);
        const QStringList texto = TextoOrcamento::colunas(itens);
        QList<int> antesDe;
        for (int i = 1; i < texto.size(); ++i)
            if (texto[i - 1] == u("        *NAO E DOCUMENTO FISCAL*"))
                antesDe << texto[i].left(8).trimmed().mid(5).toInt();
        // The notice precedes every fifth item after the first five, and not item 1.
        QCOMPARE(antesDe, (QList<int>{6, 11, 16}));
    }

    void imprimeNaPrimeiraImpressora_data()
    {
        // The same checks run once for the column layout and once for the release layout.
        QTest::addColumn<bool>("lancamento");
        QTest::newRow("colunas") << false;
        QTest::newRow("lancamento") << true;
    }
    void imprimeNaPrimeiraImpressora()
    {
        QFETCH(bool, lancamento);
        Ambiente a;
        // Bold and size 11 override the constructor's size 8, to show that the settings reach the
        // job's font.
        a.config.ImpFonteNegrito = true;
        a.config.ImpFonteTamanho = 11;
        novoItem(*a.dm, a.documento, novo(24, 3));
        novoItem(*a.dm, a.documento, novo(37, 1));
        // Item 10 goes in cancelled and item 20 already printed; items 24 and 37 are plain.
        novoItem(*a.dm, a.documento, novo(10, 1, u("T")));
        novoItem(*a.dm, a.documento, novo(20, 1, QString(), u("T")));
        // A product kept by another store as well is still one line.
        a.dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, VLR_PRECO) "
                           "VALUES (24, 2, 'OUTRA LOJA', 1)"));
        auto imprime = [&] {
            if (lancamento)
                a.impressora().ImprimeLancamento(a.documento, QLatin1Char('D'));
            else
                a.impressora().ImprimeDocumentoColunas(a.documento, QLatin1Char('D'));
        };
        // Printing twice yields two identical jobs, so a quotation print leaves the document
        // unchanged.
        imprime();
        imprime();
        QCOMPARE(a.impressoras.trabalhos.size(), 2);
        const auto& t = a.impressoras.trabalhos[0];
        QCOMPARE(t.impressora, u("COZINHA"));
        QCOMPARE(t.linhas, a.impressoras.trabalhos[1].linhas);
        QVERIFY(t.fonteCompleta);
        QCOMPARE(t.fonteCompleta->family(), u("Consolas"));
        QCOMPARE(t.fonteCompleta->pointSize(), 11);
        QVERIFY(t.fonteCompleta->bold());
        const QString texto = t.linhas.join(u("\n"));
        // Product 24 exists in two stores, yet it prints once and only under this store's
        // description.
        QCOMPARE(texto.count(u("CHOPE PILSEN")), 1);
        QVERIFY(texto.contains(u("LONG NECK")));
        QVERIFY(!texto.contains(u("OUTRA LOJA")));
        // Cancelled and printed items stay out; nothing gets marked.
        QCOMPARE(marcas(*a.dm, a.documento), u("---T"));
        QCOMPARE(t.linhas.filter(u("Cliente: 00004-EVENTOS LITORAL LTDA")).size(), 1);
    }

    // Only a missing printer row raises a message; a null port, cancelled items only and no items
    // all print nothing and say nothing.
    void semImpressoraOuSemItens_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("itens");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("sem impressora") << u("DELETE FROM CMD_IMPRESSAO") << true
                                        << QStringList{u("Impressora não configurada.")};
        QTest::newRow("porta nula")
            << u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = NULL WHERE COD_IMP = 1") << true
            << QStringList();
        QTest::newRow("tudo cancelado")
            << u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T'") << true << QStringList();
        QTest::newRow("sem itens") << QString() << false << QStringList();
    }
    void semImpressoraOuSemItens()
    {
        QFETCH(QString, ajuste);
        QFETCH(bool, itens);
        QFETCH(QStringList, mensagens);
        Ambiente a;
        if (itens)
            novoItem(*a.dm, a.documento, novo(24, 3));
        // The adjustment runs after the item is inserted, so the cancel update reaches it.
        if (!ajuste.isEmpty())
            a.dm->ExecutaSQL(ajuste);
        a.impressora().ImprimeDocumentoColunas(a.documento, QLatin1Char('D'));
        QCOMPARE(a.impressoras.trabalhos.size(), 0);
        QCOMPARE(a.interacao.mensagens, mensagens);
    }

    void falhaDaImpressora()
    {
        Ambiente a;
        novoItem(*a.dm, a.documento, novo(24, 3));
        // The recorded printer throws from its hook, as a switched-off device would.
        a.impressoras.aoImprimir = [](const ImpressorasGravadas::Trabalho&) {
            throw Falha(u("Impressora desligada"));
        };
        try {
            a.impressora().ImprimeLancamento(a.documento, QLatin1Char('D'));
            // QFAIL is reached only when the print returns without throwing.
            QFAIL("no error");
        } catch (const Falha& f) {
            // The device's text is wrapped after the fixed prefix "Problemas ao realizar impressão
            // ".
            QCOMPARE(f.mensagem(), u("Problemas ao realizar impressão Impressora desligada"));
        }
        // The failed print leaves its single item unmarked.
        QCOMPARE(marcas(*a.dm, a.documento), u("-"));
    }

    void arquivoComoImpressora()
    {
        Ambiente a;
        novoItem(*a.dm, a.documento, novo(24, 3));
        const QString arquivo = a.pasta.caminho(u("orcamento.txt"));
        // A "file:" port writes the text into that path instead of a printer.
        a.dm->ExecutaSQL(u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = :p WHERE COD_IMP = 1"),
                         {{u("p"), u("file:") + arquivo}});
        a.impressora().ImprimeDocumentoColunas(a.documento, QLatin1Char('D'));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        QVERIFY(texto.contains(u("Num.: 200001")));
        // The price here comes from the database, not from the item helper: 3 x 10,00 = 30,00.
        QVERIFY(texto.contains(u("CHOPE PILSEN 300M   3,000  10,00   30,00")));
        f.close();
        // A target that cannot be written is the printing error, not a silent success.
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner);
        // If the file stays writable after the permission change, the port gets the folder's own
        // path, which cannot be opened as a file either. The failure below is then reached both
        // ways.
        const bool protegido = !QFileInfo(arquivo).isWritable();
        a.dm->ExecutaSQL(u("UPDATE CMD_IMPRESSAO SET PORTA_IMPRESSAO = :p WHERE COD_IMP = 1"),
                         {{u("p"), u("file:") + (protegido ? arquivo : a.pasta.caminho())}});
        try {
            a.impressora().ImprimeDocumentoColunas(a.documento, QLatin1Char('D'));
            QFAIL("no error");
        } catch (const Falha& f) {
            QVERIFY2(f.mensagem().startsWith(u("Problemas ao realizar impressão ")),
                     qPrintable(f.mensagem()));
        }
    }
};

// No widgets are shown, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstImpressaoOrcamento)
#include "tst_impressaoorcamento.moc"
