/*
 * Runs the report queries on fixture data, prints each result through its layout with the banded
 * engine, and checks the flat list of texts on the pages. Each test fills a Banco with documents
 * and runs a query into one or more ConjuntoDados. It then builds the layout from the shared
 * options of opcoes() and reads the texts back through textos(), which paginates once and joins
 * every page in order. Values are found with depois(), which takes the text a fixed distance after
 * a caption, so the checks depend on the order in which layout elements are emitted. Data-driven
 * tests pass enum values through the QTest columns as ints and cast them back.
 */
#include "Relatorios2Fixture.h"
#include "reports/Cancelamentos.h"
#include "reports/FonteConjunto.h"
#include "reports/MotorRelatorio.h"
#include "reports/RelatoriosComanda.h"
#include "reports/RelatoriosDocumentos.h"
#include "reports/RelatoriosMesa.h"
#include "reports/layouts/LayoutsRelatorios2.h"

#include <QSet>
#include <QtTest>

// The printed layouts, read back from the engine's pages: captions, groups, totals, counts.
class TstLayouts2 : public QObject
{
    Q_OBJECT
private slots:
    void ticket();
    void analise();
    void documentos_data();
    void documentos();
    void cartaoReusado_data();
    void cartaoReusado();
    void cancelamentosCartaoReusado();
    void rastreamentoPaisagem();
    void kits();
    void dav_data();
    void dav();

private:
    static Relatorio::OpcoesPadrao opcoes()
    {
        // Every layout here gets the same company name, which must be the first printed text, and
        // a print time fixed at noon of kDia, so the header texts never depend on the clock.
        Relatorio::OpcoesPadrao o;
        o.empresa = u("BAR E RESTAURANTE MARÉ ALTA LTDA");
        o.impressao = QDateTime(kDia, QTime(12, 0));
        return o;
    }
    // Every text of every page, in order.
    static QStringList textos(const Relatorio::Layout& l, const ConjuntoDados& cds,
                              int* paginas = nullptr)
    {
        // The source and the motor are locals, so everything the caller needs is gathered into t
        // before returning.
        const FonteConjunto dados(cds);
        MotorRelatorio m(l, dados);
        m.paginar();
        QStringList t;
        // Pages run from 1 to totalPaginas(). A caption printed on every page therefore appears
        // once per page in the joined list.
        for (int p = 1; p <= m.totalPaginas(); ++p)
            t += m.textos(p);
        // The page count is written out only when the caller passes somewhere to put it.
        if (paginas)
            *paginas = m.totalPaginas();
        return t;
    }
    // The text right after the label (a value printed beside its caption).
    static QString depois(const QStringList& t, const QString& rotulo, int n = 1)
    {
        // Only the first occurrence of the caption counts. When the caption is absent the result
        // is a marker that names it, so a failing QCOMPARE shows which caption was missing. When i
        // + n runs past the end, QStringList::value gives an empty string.
        const qsizetype i = t.indexOf(rotulo);
        return i < 0 ? QStringLiteral("<sem %1>").arg(rotulo) : t.value(i + n);
    }
};

void TstLayouts2::ticket()
{
    Banco b;
    // Two documents for table 5 on kDia and one for table 2 on the next day, queried over both
    // days. Each day forms its own "Data:" group, which is why the caption is counted twice below.
    b.doc({1, "C", {}, true, false, 900, 5, 4}, {{24, 10, 10}});
    b.doc({2, "C", {}, true, false, 901, 5, 3}, {{24, 2, 10}});
    b.doc({3, "C", {}, true, false, 902, 2, 2, kDia.addDays(1)}, {{24, 3, 10}, {24, 1, 10}});
    ConjuntoDados cds(*b.dm);
    RelatoriosMesa::executaTicket(cds, u("1"), u("99"), kDia, kDia.addDays(1));
    const QStringList t = textos(LayoutsRelatorios2::ticketMedioMesa(opcoes()), cds);
    QVERIFY(t.contains(u(" Relatório Ticket Médio por Mesa")));
    for (const char* c : {"Mesa", "Nº Clientes", "Total", "Ticket Médio"})
        QVERIFY2(t.contains(u(c)), c);
    QCOMPARE(t.count(u("Data:")), 2);
    QCOMPARE(depois(t, u("Data:")), u("10/12/2026"));
    // Table 5: 7 customers, 120,00, 17,14; the day after, table 2: 2, 40,00, 20,00.
    const qsizetype i = t.indexOf(u("10/12/2026"));
    // The four texts after the first date are table, customers, total and ticket: 120,00 / 7 =
    // 17,142…, printed as 17,14.
    QCOMPARE(t.mid(i + 1, 4), (QStringList{u("5"), u("7"), u("120,00"), u("17,14")}));
    // The totals cover both days: 7 + 2 = 9 customers and 120,00 + 40,00 = 160,00. The ticket is
    // the ratio of these sums, 160 / 9 = 17,777… printed as 17,78, not the mean of the two daily
    // tickets (18,57).
    QCOMPARE(depois(t, u("Totais"), 1), u("9"));
    QCOMPARE(depois(t, u("Totais"), 2), u("160,00"));
    QCOMPARE(depois(t, u("Totais"), 3), u("17,78"));
}

void TstLayouts2::analise()
{
    Banco b;
    // A single document with two lines of product 24, analysed for that product alone over the
    // single day kDia.
    b.doc({1, "C", {}, true, false, 900, 5, 4}, {{24, 1, 10}, {24, 2, 10}});
    ConjuntoDados cds(*b.dm);
    RelatoriosMesa::executaAnalise(cds, u("24"), kDia, kDia);
    const QStringList t = textos(LayoutsRelatorios2::analiseProdutoMesa(opcoes()), cds);
    // The title is matched exactly as the layout spells it.
    QVERIFY(t.contains(u("Relatório Análise de Produtro")));
    QCOMPARE(depois(t, u("Código:")), u("24"));
    QCOMPARE(depois(t, u("Desc:")), u("CHOPE PILSEN 300ML"));
    const qsizetype i = t.indexOf(u("10/12/2026"));
    // The row begins with the date, so mid starts at i, not i + 1; the three texts after it are
    // that day's figures for the product.
    QCOMPARE(t.mid(i, 4), (QStringList{u("10/12/2026"), u("2"), u("3,000"), u("4")}));
}

void TstLayouts2::documentos_data()
{
    using L = RelatoriosDocumentos::Layout;
    using J = MontagemDocumentos::Janela;
    // Each row gives a window, a listing mode and an ordering for RelatoriosDocumentos. It also
    // gives the layout that choice must map to, captions that layout must print, and the expected
    // text after "Total Geral:".
    QTest::addColumn<int>("janela");
    QTest::addColumn<int>("listar");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("rotulos");
    QTest::addColumn<QString>("totalGeral");
    // Filtrar "Baixados/Abertos", start "0": quotes 101 (20,00 + 28,00), 102 (28,00), 104
    // (32,00); condominium adds 101's line without attendant (10,00); terminals: 7 and 8.
    QTest::newRow("orc comanda analitico")
        << int(J::Orcamento) << 0 << 0 << int(L::AnaliticoCmd)
        << QStringList{u("Data:"), u("Comanda:"), u("Total da Comanda:"), u("Preço Unitario")}
        << u("108,00");
    QTest::newRow("orc comanda sintetico")
        << int(J::Orcamento) << 1 << 0 << int(L::SinteticoCmd)
        << QStringList{u("Data:"), u("Comanda:"), u("Canc:")} << u("108,00");
    QTest::newRow("orc funcionario analitico")
        << int(J::Orcamento) << 0 << 1 << int(L::PadraoFuncionario)
        << QStringList{u("Funcionário:"), u("Total do Funcionário:"), u("Total da Comanda:")}
        << u("108,00");
    QTest::newRow("orc funcionario sintetico")
        << int(J::Orcamento) << 1 << 1 << int(L::SinteticoFuncionario)
        << QStringList{u("Funcionário:"), u("Total do Funcionário:"), u("Baixa:")} << u("108,00");
    QTest::newRow("orc cliente analitico")
        << int(J::Orcamento) << 0 << 2 << int(L::AnalCliente)
        << QStringList{u("Cliente:"), u("Total do Cliente:"), u("Preço Unit.")} << u("108,00");
    QTest::newRow("orc cliente sintetico")
        << int(J::Orcamento) << 1 << 2 << int(L::SintCliente)
        << QStringList{u("Cliente:"), u("Total do Cliente:"), u("Comanda"), u("Hora")}
        << u("108,00");
    // The condominium window also counts the line without an attendant: 108,00 + 10,00 = 118,00.
    QTest::newRow("cond analitico")
        << int(J::Condominio) << 0 << 0 << int(L::CondAnalitico)
        << QStringList{u("Apartamento:"), u("Total do Apartamento:"), u("Comanda:")} << u("118,00");
    QTest::newRow("cond por grupo")
        << int(J::Condominio) << 1 << 0 << int(L::CondAnalGrupo)
        << QStringList{u("Apartamento:"), u("Total Apartamento:")} << u("118,00");
    QTest::newRow("cond sintetico clientes")
        << int(J::Condominio) << 2 << 0 << int(L::CondSintGeral)
        << QStringList{u("Apartamento:"), u("Total do Apartamento:"), u("Cliente:"),
                       u("Total do Cliente:")}
        << u("118,00");
    // The caption list is empty, so this layout is checked only through the header, period and
    // grand total.
    QTest::newRow("cond sintetico produtos")
        << int(J::Condominio) << 3 << 0 << int(L::CondSintProd) << QStringList{} << u("118,00");
    // The terminal window totals a different set of lines from the same fixture, hence 60,80
    // instead of the quote figures.
    QTest::newRow("term analitico")
        << int(J::Terminais) << 0 << 0 << int(L::TermAnalitico)
        << QStringList{u("Terminal:"),           u("Total do Terminal:"), u("Qtde de Registros:"),
                       u("Total de Registros:"), u("Vendedor"),           u("Canc.")}
        << u("60,80");
    QTest::newRow("term sintetico")
        << int(J::Terminais) << 1 << 1 << int(L::TermSintetico)
        << QStringList{u("Terminal:"), u("Total do Terminal:"), u("Documento"), u("Cupom")}
        << u("60,80");
}

void TstLayouts2::documentos()
{
    QFETCH(int, janela);
    QFETCH(int, listar);
    QFETCH(int, ordem);
    QFETCH(int, layout);
    QFETCH(QStringList, rotulos);
    QFETCH(QString, totalGeral);
    Banco b;
    documentosFixture(b);
    RelatoriosDocumentos::Entrada e;
    // The filters are the same for every row: attendants 1 to 9999, the second range from 0 and
    // the single day kDia. Only window, listing and ordering change.
    e.escolha = {MontagemDocumentos::Janela(janela), listar, 0, ordem, false, {}};
    e.funcIni = u("1");
    e.funcFin = u("9999");
    e.segundaIni = u("0");
    e.segundaFin = u("99999");
    e.dataIni = kDia;
    e.dataFin = kDia;
    ConjuntoDados principal(*b.dm), sintetico(*b.dm);
    // One call fills both sets. Only the TermSintetico layout reads the synthetic set, chosen
    // below.
    RelatoriosDocumentos::executa(e, principal, &sintetico);
    const auto qual = RelatoriosDocumentos::layout(e.escolha);
    // Checking the mapping first makes a wrong layout choice fail here, not later as missing
    // captions.
    QCOMPARE(int(qual), layout);
    LayoutsRelatorios2::Cabecalho c;
    c.padrao = opcoes();
    c.padrao.titulo = RelatoriosDocumentos::titulo(e.escolha.janela);
    c.tipo = RelatoriosDocumentos::nomeLayout(qual);
    c.periodo = u("10/12/2026 a 10/12/2026");
    const bool sint = qual == RelatoriosDocumentos::Layout::TermSintetico;
    const QStringList t =
        textos(LayoutsRelatorios2::documentos(qual, c), sint ? sintetico : principal);
    // The company name must be the very first text, so the page header comes before any other
    // band.
    QCOMPARE(t.first(), c.padrao.empresa);
    QVERIFY(t.contains(c.padrao.titulo));
    QCOMPARE(depois(t, u("Tipo:")), c.tipo);
    QCOMPARE(depois(t, u("Período:")), c.periodo);
    QCOMPARE(depois(t, u("Total Geral:")), totalGeral);
    for (const QString& r : rotulos)
        QVERIFY2(t.contains(r), qPrintable(r));
    if (qual == RelatoriosDocumentos::Layout::TermAnalitico) {
        // Terminal 1: items 24 and 20 of comanda 7; terminal 2: 30 of 7 and 25 of 8; no
        // terminal: 31 of 7.
        QCOMPARE(depois(t, u("Total de Registros:")), u("5"));
        QStringList contagens;
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == u("Qtde de Registros:"))
                contagens << t.value(i + 1);
        QCOMPARE(contagens, (QStringList{u("1"), u("2"), u("2")}));
    }
}

void TstLayouts2::cartaoReusado_data()
{
    using J = MontagemDocumentos::Janela;
    // The rows cover the synthetic terminal layout under both orderings and the two comanda quote
    // layouts. The document type differs between them (C and D).
    QTest::addColumn<int>("janela");
    QTest::addColumn<int>("listar");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("porDocumento"); // printed once per document
    QTest::newRow("term sintetico por comanda")
        << int(J::Terminais) << 1 << 1 << u("C") << u("Baixa:");
    QTest::newRow("term sintetico por hora")
        << int(J::Terminais) << 1 << 0 << u("C") << u("Baixa:");
    QTest::newRow("orc comanda analitico")
        << int(J::Orcamento) << 0 << 0 << u("D") << u("Total da Comanda:");
    QTest::newRow("orc comanda sintetico") << int(J::Orcamento) << 1 << 0 << u("D") << u("Canc:");
}

// A card number used by two documents on one day: each document keeps its own line and
// total, captioned with the number.
void TstLayouts2::cartaoReusado()
{
    QFETCH(int, janela);
    QFETCH(int, listar);
    QFETCH(int, ordem);
    QFETCH(QString, tipo);
    QFETCH(QString, porDocumento);
    Banco b;
    documentosFixture(b);
    // Kept in a named local so one conversion serves both doc calls and its constData() pointer
    // stays valid through each of them.
    const QByteArray t8 = tipo.toLatin1();
    // Two more documents reuse card 40 on the same day. Their totals are checked below as 10,00
    // and 30,00.
    b.doc({40, t8.constData(), 2, true}, {{24, 1, 10, 1, 2}});
    b.doc({40, t8.constData(), 2}, {{24, 3, 10, 1, 2}});
    RelatoriosDocumentos::Entrada e;
    e.escolha = {MontagemDocumentos::Janela(janela), listar, 0, ordem, false, {}};
    e.funcIni = u("1");
    e.funcFin = u("9999");
    e.segundaIni = u("0");
    e.segundaFin = u("99999");
    e.dataIni = kDia;
    e.dataFin = kDia;
    ConjuntoDados principal(*b.dm), sintetico(*b.dm);
    RelatoriosDocumentos::executa(e, principal, &sintetico);
    const auto qual = RelatoriosDocumentos::layout(e.escolha);
    const bool sint = qual == RelatoriosDocumentos::Layout::TermSintetico;
    const ConjuntoDados& cds = sint ? sintetico : principal;
    const QStringList docs = coluna(cds, "documento");
    // Precondition: the query must return more than one row for card 40, or the per-document count
    // below would prove nothing.
    QCOMPARE(coluna(cds, "num_comanda").count(u("40")) > 1, true);
    LayoutsRelatorios2::Cabecalho c;
    c.padrao = opcoes();
    // The header carries no title, type or period. Only the per-document captions and the values
    // matter here.
    const QStringList t = textos(LayoutsRelatorios2::documentos(qual, c), cds);
    // The synthetic terminal rows are one per document and terminal already.
    QCOMPARE(t.count(porDocumento),
             sint ? docs.size() : QSet<QString>(docs.begin(), docs.end()).size());
    // Each document keeps its own total instead of one merged 40,00 for the card.
    QVERIFY(t.contains(u("30,00")));
    QVERIFY(t.contains(u("10,00")));
}

// "Por Itens": two documents of card 7 on one day are two groups with their own totals.
void TstLayouts2::cancelamentosCartaoReusado()
{
    // A hand-built source, not a query. Two rows of card 7 on one date belong to documents 10 and
    // 11, so grouping by card alone would merge them.
    FonteTabela f({u("DATA"), u("NUM_COMANDA"), u("DOCUMENTO"), u("TOTAL"), u("COD_PROD"),
                   u("DESCRICAO"), u("COD_FUN_CANC"), u("NOME")});
    f.adiciona({u("10/12/2026"), 7, 10, 5.0, 24, u("CERVEJA"), 1, u("ANA")});
    f.adiciona({u("10/12/2026"), 7, 11, 3.0, 30, u("SUCO"), 1, u("ANA")});
    const Relatorio::Layout l = Cancelamentos::layoutPorItem(opcoes(), u("P"));
    MotorRelatorio m(l, f);
    m.paginar();
    const QStringList t = m.textos(1);
    QStringList totais;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u("Total Comanda"))
            totais << t.value(i + 1);
    // One "Total Comanda" per document, in row order: 5,00 and then 3,00.
    QCOMPARE(totais, (QStringList{u("5,00"), u("3,00")}));
    QCOMPARE(t.count(u("Comanda")), 2);
    // The first "Documento" caption is followed by the first group's document number.
    QCOMPARE(depois(t, u("Documento"), 1), u("10"));
}

void TstLayouts2::rastreamentoPaisagem()
{
    Banco b;
    // Two documents of card 12, of types C and D, both found by the trace below.
    b.doc({12, "C", {}, true}, {{24, 1, 10, 1, 1}, {30, 1, 7, 2, 2, true}});
    b.doc({12, "D"}, {{24, 1, 10, 1}});
    ConjuntoDados cds(*b.dm);
    // rastreia returns the period text, which the layout prints in its header.
    const QString periodo =
        RelatoriosComanda::rastreia(cds, u("12"), u("10/12/2026"), u("10/12/2026"));
    const Relatorio::Layout l = LayoutsRelatorios2::rastreamento(opcoes(), periodo);
    const QRectF pagina = l.pageLayout().fullRect(QPageLayout::Millimeter);
    QVERIFY(pagina.width() > pagina.height());
    // In landscape A4 the 297 mm side is the width.
    QCOMPARE(qRound(pagina.width()), 297);
    const QStringList t = textos(l, cds);
    QVERIFY(t.contains(u("Rastreamento de Comanda")));
    QVERIFY(t.contains(u(" Período: 10/12/2026 a 10/12/2026")));
    QCOMPARE(t.count(u("Comanda")), 1);
    QCOMPARE(t.count(u("Responsável Cancelamento")), 2);
    QVERIFY(t.contains(u("It.Cancelado")));
    QVERIFY(t.contains(u("SIM")));
    // The product code is zero-padded, and either padding width is accepted.
    QVERIFY(t.contains(u("0024")) || t.contains(u("00024")));
}

void TstLayouts2::kits()
{
    Banco b;
    b.doc({500, "K", {}, false, false, {}, {}, {}, kDia, 1, "KIT FESTA"},
          {{24, 2, 10}, {30, 5, 7}, {31, 1, 7, 1, 1, true}});
    ConjuntoDados sint(*b.dm), anal(*b.dm);
    // Rows from the false call are read from sint; the call below with true is read from anal.
    // Both calls reuse the same two sets.
    RelatoriosComanda::executaKit(false, sint, anal, u("1"), u("9999"), 1, kDia, kDia);
    QStringList t = textos(LayoutsRelatorios2::kitSintetico(opcoes()), sint);
    QVERIFY(t.contains(u("Relatório Sintético de Kits")));
    const qsizetype i = t.indexOf(u("000500"));
    // The synthetic row runs from the padded kit number through name, date and product count to
    // the total in currency format.
    QCOMPARE(t.mid(i, 5),
             (QStringList{u("000500"), u("KIT FESTA"), u("10/12/2026"), u("3"), u("R$62,00")}));
    RelatoriosComanda::executaKit(true, sint, anal, u("1"), u("9999"), 1, kDia, kDia);
    t = textos(LayoutsRelatorios2::kitAnalitico(opcoes()), anal);
    QVERIFY(t.contains(u("Relatório Analítico de Kits")));
    QCOMPARE(depois(t, u("Kit")), u("000500"));
    QCOMPARE(depois(t, u("Quantidade Total de Produtos:")), u("3"));
    QCOMPARE(depois(t, u("Total:")), u("R$62,00"));
    // A quantity of 5 prints with three decimals.
    QVERIFY(t.contains(u("5,000")));
}

void TstLayouts2::dav_data()
{
    // Rows choose between the full customer block and the name alone.
    QTest::addColumn<bool>("completo");
    QTest::newRow("cliente completo") << true;
    QTest::newRow("so o nome") << false;
}

void TstLayouts2::dav()
{
    QFETCH(bool, completo);
    Banco b;
    // Gives customer 3 a complement, so finding "BLOCO B" in the text shows whether the full
    // address block was printed.
    b.dm->ExecutaSQL(u("UPDATE CLIENTE SET COMPLEMENTO = 'BLOCO B' WHERE COD_CLI = 3"));
    b.doc({300, "D", 3, false, false, {}, {}, {}, kDia, 1, "CONCEIÇÃO"},
          {{24, 2, 10, 1, 1, false, false, "SEM GELO"}, {30, 1, 7}, {31, 1, 7, 1, 1, true}});
    ConjuntoDados cds(*b.dm);
    // carregaDav reports whether loading worked; a false result fails before any layout is built.
    QVERIFY(RelatoriosComanda::carregaDav(cds, 300));
    const Relatorio::Layout l = LayoutsRelatorios2::dav({u("MARÉ ALTA"), u("123"), completo});
    // Letter paper is 215.9 mm wide. Comparing in tenths of a millimetre keeps the decimal through
    // qRound.
    QCOMPARE(qRound(l.pageLayout().fullRect(QPageLayout::Millimeter).width() * 10), 2159);
    // The title band grows from 185 px to 260 px when the full customer block is printed.
    QCOMPARE(l.titulo.altura, LayoutsRelatorios2::pxMm(completo ? 260 : 185));
    const QStringList t = textos(l, cds);
    QVERIFY(t.contains(u("DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO")));
    QCOMPARE(depois(t, u("Denominação:")), u("MARÉ ALTA"));
    QCOMPARE(depois(t, u("Nome:")), u("CONCEIÇÃO"));
    QCOMPARE(t.contains(u("Endereço:")), completo);
    QCOMPARE(t.contains(u("BLOCO B")), completo);
    // Document 300 is zero-padded to ten digits.
    QCOMPARE(depois(t, u("Nº do Documento:")), u("0000000300"));
    // Exactly one line has an observation, and its text follows the OBS caption.
    QCOMPARE(t.count(u("OBS: ")), 1);
    QCOMPARE(depois(t, u("OBS: ")), u("SEM GELO"));
    QCOMPARE(t.count(u("SIM")), 1);
    // lastIndexOf skips the earlier "Total" headings, so the value taken is the one after the last
    // caption.
    QCOMPARE(t.at(t.lastIndexOf(u("Total")) + 1), u("27,00"));
    QVERIFY(t.contains(u("É Vedada a autenticação deste documento")));
    // The line with an observation is taller.
    const FonteConjunto dados(cds);
    // Paginates again here to read band heights, which textos() does not expose.
    MotorRelatorio m(l, dados);
    m.paginar();
    QList<double> alturas;
    for (const auto& c : m.paginas().first())
        if (c.parte == MotorRelatorio::Parte::Detalhe)
            alturas << c.altura;
    // Detail heights in row order: 40 px for the line with the observation, 19 px for the other
    // two, each converted with pxMm.
    QCOMPARE(alturas, (QList<double>{LayoutsRelatorios2::pxMm(40), LayoutsRelatorios2::pxMm(19),
                                     LayoutsRelatorios2::pxMm(19)}));
}

QTEST_MAIN(TstLayouts2)
#include "tst_layouts2.moc"
