/*
 * Checks the table, product, document, tracking, kit and DAV reports. Each test builds rows with
 * Banco::doc and fills a ConjuntoDados through RelatoriosMesa, RelatoriosDocumentos or
 * RelatoriosComanda. It then reads counts, columns and totals back. Bad input must raise Falha or
 * FalhaCampo with the expected field and text, and where checked it must leave the set inactive.
 * Most tests make their own Banco, while the documentos rows share one built on first use, which
 * they only read. The chaves and gruposInteiros helpers check that each layout's group keys come
 * in unbroken runs, and the last two tests run on the demo store data.
 */
#include "Relatorios2Fixture.h"
#include "data/LojaDemo.h"
#include "platform/Utilidades.h"
#include "reports/FalhaCampo.h"
#include "reports/RelatoriosComanda.h"
#include "reports/RelatoriosDocumentos.h"
#include "reports/RelatoriosMesa.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"

#include <QtTest>

// QtTest runs the slots in the order declared, and each _data function supplies the rows for the
// slot of the same name.
class TstRelatorios2 : public QObject
{
    Q_OBJECT

private slots:
    void ticketContaOcupantesUmaVezPorComanda();
    void ticketSemDivisaoInteira();
    void ticketConfereCampos_data();
    void ticketConfereCampos();
    void analiseProdutoPorComandaELoja();
    void entradaProduto_data();
    void entradaProduto();
    void pesquisaProdutos();
    void documentos_data();
    void documentos();
    void gruposCondominio();
    void documentosTextoNaoInteiro_data();
    void documentosTextoNaoInteiro();
    void pesquisaPainel();
    void rastreamento_data();
    void rastreamento();
    void rastreamentoConfere_data();
    void rastreamentoConfere();
    void kit();
    void kitConfere_data();
    void kitConfere();
    void dav();
    void demoTemLinhasDosRelatorios();
    void demoAntigaGanhaFuncionarioAtivo();

private:
    // One fixture for the many rows of the document table (read only).
    std::unique_ptr<Banco> m_documentos;
};

void TstRelatorios2::ticketContaOcupantesUmaVezPorComanda()
{
    Banco b;
    QList<Item> dez;
    for (int i = 0; i < 10; ++i)
        dez.append({24, 1, 10});
    // Table 5: 4 occupants and 10 items, then 3 more in another comanda the same day.
    b.doc({1, "C", {}, true, false, 900, 5, 4}, dez);
    b.doc({2, "C", {}, true, false, 901, 5, 3}, {{24, 2, 10}, {30, 1, 7, 1, 1, true}});
    // Not counted: no receipt, no occupants, cancelled comanda, a quote at the table.
    b.doc({3, "C", {}, true, false, {}, 5, 2}, {{24, 1, 10}});
    b.doc({4, "C", {}, true, false, 902, 5, {}}, {{24, 1, 10}});
    b.doc({5, "C", {}, true, false, 903, 5, 0}, {{24, 1, 10}});
    b.doc({6, "C", {}, true, true, 904, 5, 2}, {{24, 1, 10}});
    b.doc({7, "C", {}, true, false, 905, 6, 2, kDia.addDays(1)}, {{24, 1, 10}});

    ConjuntoDados cds(*b.dm);
    // Comanda 1's ten items sum to 10 × 1 × 10 = 100, and comanda 2's live item to 2 × 10 = 20,
    // its cancelled 7,00 item aside. Table 5 shows 120 over 4 + 3 = 7 occupants, a ticket of 120 /
    // 7 = 17,142…, kept as 17.14.
    RelatoriosMesa::executaTicket(cds, u("1"), u("99999999"), kDia, kDia);
    QCOMPARE(cds.quantidade(), 1);
    QCOMPARE(cds.valor(u("MESA")).toInt(), 5);
    QCOMPARE(cds.valor(u("OCUPANTES")).toInt(), 7);
    QCOMPARE(cds.valor(u("TOTAL")).toDouble(), 120.0);
    QCOMPARE(cds.valor(u("TK_MEDIO")).toDouble(), 17.14);
    const auto t = RelatoriosMesa::totaisTicket(cds);
    QCOMPARE(t.clientes, qint64(7));
    QCOMPARE(t.total, 120.0);

    // Taking in the next day adds table 6 with its 2 occupants, giving tables 5 and 6 and 7 + 2 =
    // 9 customers.
    RelatoriosMesa::executaTicket(cds, u("1"), u("99999999"), kDia, kDia.addDays(1));
    QCOMPARE(coluna(cds, "MESA"), (QStringList{u("5"), u("6")}));
    QCOMPARE(RelatoriosMesa::totaisTicket(cds).clientes, qint64(9));
    // Only tables 6 to 9.
    RelatoriosMesa::executaTicket(cds, u("6"), u("9"), kDia, kDia.addDays(1));
    QCOMPARE(coluna(cds, "MESA"), QStringList{u("6")});
}

void TstRelatorios2::ticketSemDivisaoInteira()
{
    Banco b;
    // 100,00 over 3 customers, with whole-number prices stored as integers.
    b.dm->ExecutaSQL(u("UPDATE PRODUTO SET VLR_PRECO = 100 WHERE COD_PROD = 24"));
    b.doc({1, "C", {}, true, false, 900, 8, 3}, {{24, 1, 100}});
    b.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET VLR_QTDE = 1, VLR_PRECO = 100"));
    ConjuntoDados cds(*b.dm);
    RelatoriosMesa::executaTicket(cds, u("1"), u("99"), kDia, kDia);
    // With prices and quantities stored as integers the average must not be truncated: 100 / 3
    // gives 33.33, not 33.
    QCOMPARE(cds.valor(u("TK_MEDIO")).toDouble(), 33.33);
    const auto t = RelatoriosMesa::totaisTicket(cds);
    QCOMPARE(QString::number(t.ticket, 'f', 2), u("33.33"));
    // No rows: no division, the quotient stays 0.
    RelatoriosMesa::executaTicket(cds, u("50"), u("60"), kDia, kDia);
    QCOMPARE(RelatoriosMesa::totaisTicket(cds).ticket, 0.0);
}

void TstRelatorios2::ticketConfereCampos_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QDate>("dataIni");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // The table message serves both EdInicial and EdFinal. Letters, an empty final box and a
    // 20-digit number all count as a table not given.
    const QString mesa = u("O número da mesa não foi informado!");
    QTest::newRow("letras") << u("abc") << u("9") << kDia << u("EdInicial") << mesa;
    QTest::newRow("vazio final") << u("1") << u("") << kDia << u("EdFinal") << mesa;
    QTest::newRow("20 digitos") << u("1") << u("99999999999999999999") << kDia << u("EdFinal")
                                << mesa;
    QTest::newRow("data") << u("1") << u("9") << QDate() << u("edDataIni")
                          << u("Data incial inválida!");
}

void TstRelatorios2::ticketConfereCampos()
{
    QFETCH(QString, ini);
    QFETCH(QString, fin);
    QFETCH(QDate, dataIni);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    Banco b;
    ConjuntoDados cds(*b.dm);
    try {
        RelatoriosMesa::executaTicket(cds, ini, fin, dataIni, kDia);
        QFAIL("no check failed");
    } catch (const FalhaCampo& f) {
        QCOMPARE(f.campo(), campo);
        QCOMPARE(f.mensagem(), mensagem);
    }
    // After a failed check the set must not be active.
    QVERIFY(!cds.ativo());
}

void TstRelatorios2::analiseProdutoPorComandaELoja()
{
    Banco b;
    b.segundaLoja();
    // Product 24 three times in a comanda of 4, once in a comanda of 2; a cancelled row and a
    // comanda without receipt do not count.
    b.doc({1, "C", {}, true, false, 900, 5, 4},
          {{24, 1, 10}, {24, 2, 10}, {24, 1, 10}, {30, 1, 7}, {24, 5, 10, 1, 1, true}});
    b.doc({2, "C", {}, true, false, 901, 6, 2}, {{24, 1.5, 10}});
    b.doc({3, "C", {}, true, false, {}, 6, 2}, {{24, 1, 10}});
    ConjuntoDados cds(*b.dm);
    // Product 24 appears in three live rows of comanda 1 and one of comanda 2, so OCORRENCIA_PROD
    // is 4 and QTDE 1 + 2 + 1 + 1,5 = 5,5. TOTCLIENTE is 4 + 2 = 6, each comanda's occupants
    // counted once. The cancelled 5-unit row and comanda 3, which has no receipt, add nothing.
    RelatoriosMesa::executaAnalise(cds, u("24"), kDia, kDia);
    QCOMPARE(cds.quantidade(), 1);
    QCOMPARE(cds.valor(u("DESCRICAO")).toString(), u("CHOPE PILSEN 300ML"));
    QCOMPARE(cds.valor(u("OCORRENCIA_PROD")).toInt(), 4);
    QCOMPARE(cds.valor(u("QTDE")).toDouble(), 5.5);
    QCOMPARE(cds.valor(u("TOTCLIENTE")).toInt(), 6);
    try {
        RelatoriosMesa::executaAnalise(cds, u(""), kDia, kDia);
        QFAIL("empty product accepted");
    } catch (const FalhaCampo& f) {
        QCOMPARE(f.campo(), u("edProd"));
        QCOMPARE(f.mensagem(), u("O Produto não foi informado!"));
    }
}

void TstRelatorios2::entradaProduto_data()
{
    using A = RelatoriosMesa::EntradaProduto::Acao;
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("acao");
    QTest::addColumn<int>("codigo");
    // Empty or zero text opens the search, and a negative number is an invalid code. A number with
    // no active store-1 product is not found, and text that is not a 64-bit integer clears the
    // box: 11 digits still parse, 20 do not.
    QTest::newRow("vazio") << u("") << int(A::AbrePesquisa) << 0;
    QTest::newRow("zero") << u("0") << int(A::AbrePesquisa) << 0;
    QTest::newRow("negativo") << u("-5") << int(A::CodigoInvalido) << 0;
    QTest::newRow("ativo") << u("24") << int(A::Encontrado) << 24;
    QTest::newRow("inexistente") << u("9999") << int(A::NaoEncontrado) << 0;
    QTest::newRow("inativo") << u("52") << int(A::NaoEncontrado) << 0;
    QTest::newRow("outra loja") << u("777") << int(A::NaoEncontrado) << 0;
    QTest::newRow("letras") << u("abc") << int(A::Limpa) << 0;
    QTest::newRow("apostrofo") << u("1'") << int(A::Limpa) << 0;
    QTest::newRow("grande demais") << u("99999999999") << int(A::NaoEncontrado) << 0;
    QTest::newRow("20 digitos") << u("99999999999999999999") << int(A::Limpa) << 0;
}

void TstRelatorios2::entradaProduto()
{
    QFETCH(QString, texto);
    QFETCH(int, acao);
    QFETCH(int, codigo);
    Banco b;
    // Product 52 is made inactive and product 777 exists only in store 2, so neither is found for
    // store 1.
    b.dm->ExecutaSQL(u("UPDATE PRODUTO SET CHK_ATIVO = 'F' WHERE COD_PROD = 52"));
    b.dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CHK_ATIVO) VALUES "
                       "(777, 2, 'DE OUTRA LOJA', 'T')"));
    const auto r = RelatoriosMesa::entraProduto(*b.dm, 1, texto);
    QCOMPARE(int(r.acao), acao);
    QCOMPARE(r.codigo, codigo);
    // Only a found product has a description to check; the other actions return code 0.
    if (codigo)
        QCOMPARE(r.descricao, u("CHOPE PILSEN 300ML"));
}

void TstRelatorios2::pesquisaProdutos()
{
    Banco b;
    b.segundaLoja();
    ConjuntoDados cds(*b.dm);
    // Three store-1 products match CHOPE. An apostrophe, % and _ are searched as typed and match
    // nothing. An empty text lists every store-1 product, and none of them is store 2's OUTRA.
    QCOMPARE(RelatoriosMesa::pesquisaProdutos(cds, 1, u("CHOPE")), 3);
    QCOMPARE(RelatoriosMesa::pesquisaProdutos(cds, 1, u("CHOPE'")), 0);
    QCOMPARE(RelatoriosMesa::pesquisaProdutos(cds, 1, u("ZZZ")), 0);
    QCOMPARE(RelatoriosMesa::pesquisaProdutos(cds, 1, u("%")), 0);
    QCOMPARE(RelatoriosMesa::pesquisaProdutos(cds, 1, u("CHOPE_")), 0);
    const int todos = RelatoriosMesa::pesquisaProdutos(cds, 1, QString());
    QVERIFY(todos > 30);
    QVERIFY(coluna(cds, "DESCRICAO").filter(u("OUTRA")).isEmpty());
}

namespace
{
using MontagemDocumentos::Janela;
using RelatoriosDocumentos::Layout;

// Gives each layout's group keys from the outermost level inward; at every level, the rows of each
// group must come together in the printed set. TermSintetico, and any value not named, falls
// through to date, terminal and comanda.
QList<QStringList> chaves(Layout l)
{
    using L = Layout;
    switch (l) {
    case L::AnaliticoCmd:
    case L::SinteticoCmd:
        return {{u("data")}, {u("data"), u("num_comanda")}};
    case L::PadraoFuncionario:
    case L::SinteticoFuncionario:
        return {
            {u("data")}, {u("data"), u("cod_vend")}, {u("data"), u("cod_vend"), u("num_comanda")}};
    case L::AnalCliente:
        return {{u("cod_cli")}, {u("cod_cli"), u("cod_prod")}};
    case L::SintCliente:
        return {{u("cod_cli")}, {u("cod_cli"), u("num_comanda")}};
    case L::CondAnalitico:
        return {{u("data")},
                {u("data"), u("cod_tipo_cli")},
                {u("data"), u("cod_tipo_cli"), u("num_comanda")}};
    case L::CondAnalGrupo:
        return {{u("data")},
                {u("data"), u("cod_tipo_cli")},
                {u("data"), u("cod_tipo_cli"), u("cod_prod")}};
    case L::CondSintGeral:
        return {{u("cod_tipo_cli")},
                {u("cod_tipo_cli"), u("cod_cli")},
                {u("cod_tipo_cli"), u("cod_cli"), u("cod_prod")}};
    case L::CondSintProd:
        return {{u("cod_prod")}};
    case L::TermAnalitico:
        return {{u("data")}, {u("data"), u("cod_term")}};
    case L::TermSintetico:
        break;
    }
    return {{u("data")}, {u("data"), u("cod_term")}, {u("data"), u("cod_term"), u("num_comanda")}};
}

// True when each group's rows come together: no key shows up again after another one.
bool gruposInteiros(const ConjuntoDados& cds, const QStringList& campos)
{
    // Walks the rows once, joining the key fields with '|'. A key equal to the previous row's
    // continues its run. A key seen earlier but not just before means its group was split, as with
    // keys A, A, B, A, which fails on the fourth row.
    QSet<QString> vistos;
    QString anterior;
    for (int i = 0; i < cds.quantidade(); ++i) {
        QStringList partes;
        for (const QString& c : campos)
            partes << cds.valor(i, c).toString();
        const QString chave = partes.join(QLatin1Char('|'));
        if (i > 0 && chave == anterior)
            continue;
        if (vistos.contains(chave))
            return false;
        vistos.insert(chave);
        anterior = chave;
    }
    return true;
}
} // namespace

void TstRelatorios2::documentos_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<int>("listar");
    QTest::addColumn<int>("filtrar");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("linhasSint");
    QTest::addColumn<int>("layout");

    // Rows by window, state and start box; Listar and RGOrdem only change order and layout.
    struct Caso {
        Janela j;
        int filtrar;
        const char* inicio;
        int linhas;
        int sint;
    };
    // Expected counts per window, filter and start text. Start 0 adds one row over start 1 for
    // filters 0 and 1 but none for 2 and 3. sint is the synthetic set's count and is checked only
    // for Terminais.
    const Caso casos[] = {
        {Janela::Orcamento, 0, "1", 3, 0},  {Janela::Orcamento, 0, "0", 4, 0},
        {Janela::Orcamento, 1, "1", 2, 0},  {Janela::Orcamento, 1, "0", 3, 0},
        {Janela::Orcamento, 2, "1", 1, 0},  {Janela::Orcamento, 2, "0", 1, 0},
        {Janela::Orcamento, 3, "1", 2, 0},  {Janela::Orcamento, 3, "0", 2, 0},
        {Janela::Condominio, 0, "1", 4, 0}, {Janela::Condominio, 0, "0", 5, 0},
        {Janela::Condominio, 1, "1", 3, 0}, {Janela::Condominio, 1, "0", 4, 0},
        {Janela::Condominio, 2, "1", 1, 0}, {Janela::Condominio, 2, "0", 1, 0},
        {Janela::Condominio, 3, "1", 2, 0}, {Janela::Condominio, 3, "0", 2, 0},
        {Janela::Terminais, 0, "1", 4, 3},  {Janela::Terminais, 0, "0", 5, 4},
        {Janela::Terminais, 1, "1", 3, 2},  {Janela::Terminais, 1, "0", 4, 3},
        {Janela::Terminais, 2, "1", 1, 1},  {Janela::Terminais, 2, "0", 1, 1},
        {Janela::Terminais, 3, "1", 2, 2},  {Janela::Terminais, 3, "0", 2, 2},
    };
    const char* nomes[] = {"orc", "cond", "term"};
    for (const Caso& c : casos) {
        // Every case is repeated over all Listar values (4 for Condominio, 2 otherwise) and all
        // orders (3 for Orcamento, 2 for Terminais, 1 for Condominio), with the same counts. The
        // layout each combination maps to is stored so the test can pick the printed set and its
        // keys.
        const int listar = c.j == Janela::Condominio ? 4 : 2;
        const int ordens = c.j == Janela::Orcamento ? 3 : c.j == Janela::Terminais ? 2 : 1;
        for (int l = 0; l < listar; ++l)
            for (int o = 0; o < ordens; ++o) {
                const Layout lay = RelatoriosDocumentos::layout({c.j, l, c.filtrar, o, false, {}});
                // The row name indexes nomes by int(c.j), so Orcamento, Condominio and Terminais
                // must convert to 0, 1 and 2.
                QTest::addRow("%s f%d l%d o%d ini%s", nomes[int(c.j)], c.filtrar, l, o, c.inicio)
                    << int(c.j) << l << c.filtrar << o << u(c.inicio) << c.linhas << c.sint
                    << int(lay);
            }
    }
}

void TstRelatorios2::documentos()
{
    QFETCH(int, janela);
    QFETCH(int, listar);
    QFETCH(int, filtrar);
    QFETCH(int, ordem);
    QFETCH(QString, inicio);
    QFETCH(int, linhas);
    QFETCH(int, linhasSint);
    QFETCH(int, layout);
    // The document data is built on the first data row and kept for the rest. The rows only read
    // it, so one row cannot change another's counts.
    if (!m_documentos) {
        m_documentos = std::make_unique<Banco>();
        documentosFixture(*m_documentos);
    }
    Banco& b = *m_documentos;
    RelatoriosDocumentos::Entrada e;
    e.escolha = {Janela(janela), listar, filtrar, ordem, false, {}};
    e.funcIni = u("1");
    e.funcFin = u("9999");
    e.segundaIni = inicio;
    e.segundaFin = u("99999");
    // The period is the 30 days up to kDia.
    e.dataIni = kDia.addDays(-30);
    e.dataFin = kDia;
    ConjuntoDados principal(*b.dm), sintetico(*b.dm);
    RelatoriosDocumentos::executa(e, principal, &sintetico);
    QCOMPARE(principal.quantidade(), linhas);
    const Layout l = Layout(layout);
    // TermSintetico prints from the synthetic set and every other layout from the main one, so the
    // group checks use whichever set is printed.
    const ConjuntoDados& impresso = l == Layout::TermSintetico ? sintetico : principal;
    // Only the Terminais window fills the synthetic set; for the other windows it must stay
    // inactive.
    if (Janela(janela) == Janela::Terminais)
        QCOMPARE(sintetico.quantidade(), linhasSint);
    else
        QVERIFY(!sintetico.ativo());
    for (const QStringList& campos : chaves(l))
        QVERIFY2(gruposInteiros(impresso, campos), qPrintable(campos.join(u(","))));
    // Names of the document's store only.
    for (const QString& f : coluna(principal, "func") + coluna(principal, "descricao"))
        QVERIFY(!f.startsWith(u("OUTR")));
    QVERIFY(!RelatoriosDocumentos::nomeLayout(l).isEmpty());
}

void TstRelatorios2::gruposCondominio()
{
    Banco b;
    documentosFixture(b);
    const auto grupos = RelatoriosDocumentos::gruposClientes(*b.dm);
    QCOMPARE(grupos.size(), 2);
    QCOMPARE(RelatoriosDocumentos::entradaGrupo(grupos[0]), u("2-     (MORADOR)"));
    QCOMPARE(RelatoriosDocumentos::codigosGrupos(u("Todos")), QList<int>());
    QCOMPARE(RelatoriosDocumentos::codigosGrupos(u("3-     (A);7-     (B)")), (QList<int>{3, 7}));
    const QString sql = MontagemDocumentos::principal({Janela::Condominio, 0, 0, 0, false, {3, 7}});
    // Each group code gets its own named parameter, pGrupo0, pGrupo1 and so on, in the order
    // given.
    QVERIFY(sql.contains(u(" and C.cod_tipo_cli in (:pGrupo0,:pGrupo1) ) ")));

    auto linhas = [&](QList<int> g, const char* inicio) {
        RelatoriosDocumentos::Entrada e;
        e.escolha = {Janela::Condominio, 0, 0, 0, false, g};
        e.segundaIni = u(inicio);
        e.segundaFin = u("99999");
        e.dataIni = kDia;
        e.dataFin = kDia;
        ConjuntoDados cds(*b.dm);
        RelatoriosDocumentos::executa(e, cds, nullptr);
        return coluna(cds, "num_comanda");
    };
    // Group 2 with start 1 gives comanda 102 only, and starting at 0 adds 104, listed ahead of
    // 102. Groups 3 and 7 match nothing, while groups 1 and 2 give four documents.
    QCOMPARE(linhas({2}, "1"), QStringList{u("102")});
    // The customers' test holds the group; documents without customer still come with "0".
    QCOMPARE(linhas({2}, "0"), (QStringList{u("104"), u("102")}));
    QCOMPARE(linhas({3, 7}, "1"), QStringList());
    QCOMPARE(linhas({1, 2}, "1").size(), 4);
}

void TstRelatorios2::documentosTextoNaoInteiro_data()
{
    QTest::addColumn<QString>("funcIni");
    QTest::addColumn<QString>("segIni");
    QTest::addColumn<QString>("segFin");
    QTest::addColumn<QString>("mensagem");
    // The message quotes the rejected text exactly as typed, apostrophes and empty text included.
    QTest::newRow("letras") << u("x") << u("0") << u("9") << u("'x' não é um valor inteiro válido");
    QTest::newRow("20 digitos") << u("1") << u("99999999999999999999") << u("9")
                                << u("'99999999999999999999' não é um valor inteiro válido");
    QTest::newRow("apostrofo") << u("1") << u("0") << u("1' OR 1=1")
                               << u("'1' OR 1=1' não é um valor inteiro válido");
    QTest::newRow("vazio") << u("1") << u("") << u("9") << u("'' não é um valor inteiro válido");
}

void TstRelatorios2::documentosTextoNaoInteiro()
{
    QFETCH(QString, funcIni);
    QFETCH(QString, segIni);
    QFETCH(QString, segFin);
    QFETCH(QString, mensagem);
    Banco b;
    RelatoriosDocumentos::Entrada e;
    e.escolha = {Janela::Orcamento, 0, 0, 0, false, {}};
    e.funcIni = funcIni;
    e.funcFin = u("9999");
    e.segundaIni = segIni;
    e.segundaFin = segFin;
    e.dataIni = kDia;
    e.dataFin = kDia;
    ConjuntoDados cds(*b.dm);
    try {
        RelatoriosDocumentos::executa(e, cds, nullptr);
        QFAIL("accepted");
    } catch (const Falha& f) {
        QCOMPARE(f.mensagem(), mensagem);
    }
    // A rejected entry leaves the set inactive.
    QVERIFY(!cds.ativo());
}

void TstRelatorios2::pesquisaPainel()
{
    using P = RelatoriosDocumentos::Pesquisa;
    Banco b;
    b.segundaLoja();
    // Employee 6 is made inactive, and a customer whose name holds an apostrophe is added so that
    // searches with quotes can be checked.
    b.dm->ExecutaSQL(u("UPDATE FUNCIONARIO SET CHK_ATIVO = 'F' WHERE COD_FUNC = 6"));
    b.dm->ExecutaSQL(u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO) VALUES (9, 1, "
                       "'D''ÁVILA BAR', 'T')"));
    ConjuntoDados cds(*b.dm);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Funcionario, 1, QString()), 6);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Funcionario, 1, u("JO")), 1);
    QCOMPARE(cds.valor(u("COD_FUNC")).toInt(), 4);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Funcionario, 1, u("RAFAEL")), 0);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Cliente, 1, u("D'Á")), 1);
    QCOMPARE(cds.valor(u("NOME")).toString(), u("D'ÁVILA BAR"));
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Cliente, 1, u("%")), 0);
    // "%" and "_" are searched as typed.
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Cliente, 1, u("_O")), 0);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Terminal, 1, QString()), 2);
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, P::Terminal, 1, u("CAI")), 1);
    QCOMPARE(cds.valor(u("NOME")).toString(), u("CAIXA"));
}

void TstRelatorios2::rastreamento_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QStringList>("documentos");
    const QString dia = kDia.toString(u("dd/MM/yyyy"));
    // C1 appears twice because the settled comanda 12 has two items, the cancelled one included.
    // Then come the quote, the kit and the store-2 comanda. The empty comanda and the next day's
    // one are not expected.
    const QStringList todos{u("C1"), u("C1"), u("D1"), u("K1"), u("C2")};
    QTest::newRow("zeros a esquerda") << u("0012") << dia << dia << todos;
    // Leading zeros and surrounding text are read the same as 12, and both give every document of
    // that day.
    QTest::newRow("texto colado") << u("nº 12 ok") << dia << dia << todos;
    // An end date before the start gives no rows rather than an error.
    QTest::newRow("invertido") << u("12") << dia << u("09/12/2026") << QStringList();
    QTest::newRow("outro dia") << u("12") << u("11/12/2026") << u("12/12/2026")
                               << QStringList{u("C1")};
    QTest::newRow("outra comanda") << u("13") << dia << dia << QStringList();
}

void TstRelatorios2::rastreamento()
{
    QFETCH(QString, numero);
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QStringList, documentos);
    Banco b;
    b.segundaLoja();
    b.doc({12, "C", {}, true}, {{24, 1, 10, 1, 1}, {30, 1, 7, 2, 2, true}});
    b.doc({12, "D"}, {{24, 1, 10, 1}});
    b.doc({12, "K"}, {{24, 1, 10, 1}});
    b.doc({12, "C", {}, false, false, {}, {}, {}, kDia, 2}, {{24, 1, 10, 1}});
    b.doc({12, "C"}, {});
    b.doc({12, "C", {}, false, false, {}, {}, {}, kDia.addDays(1)}, {{24, 1, 10, 1}});
    ConjuntoDados cds(*b.dm);
    const QString periodo = RelatoriosComanda::rastreia(cds, numero, inicial, final);
    // The returned heading repeats the two dates as typed.
    QCOMPARE(periodo, u(" Período: ") + inicial + u(" a ") + final);
    QStringList achados;
    for (int i = 0; i < cds.quantidade(); ++i) {
        // The tipo of the document and its store, read back by DOCUMENTO.
        QSqlQuery q;
        // Each row's document is looked up again to learn its tipo and store. The vendor and
        // product names must then come from that store, and names starting OUTRO or OUTRA may
        // appear only for store 2.
        b.dm->ExecutaSQL(u("SELECT FLG_TIPO_DOC, COD_LOJA FROM CMD_NOTA WHERE DOCUMENTO = :d"), q,
                         {{u("d"), cds.valor(i, u("DOCUMENTO"))}});
        q.next();
        achados << q.value(0).toString() + q.value(1).toString();
        // Names of the document's store.
        const bool loja2 = q.value(1).toInt() == 2;
        QCOMPARE(cds.valor(i, u("ITEM_NOME_VEND")).toString().startsWith(u("OUTRO")), loja2);
        QCOMPARE(cds.valor(i, u("DESCRICAO_PRODUTO")).toString().startsWith(u("OUTRA")), loja2);
    }
    QCOMPARE(achados, documentos);
    // With more than one row, the second row is the cancelled item of the first comanda and shows
    // SIM.
    if (!documentos.isEmpty() && documentos.size() > 1)
        QCOMPARE(cds.valor(1, u("ITEM_CANCELADO")).toString(), u("SIM"));
}

void TstRelatorios2::rastreamentoConfere_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // Text without digits, or with 20 digits, counts as no comanda on EdInicial. 31/02 is an
    // invalid start date, and a blank mask as the final date fails on Final with the same message
    // as the start date.
    QTest::newRow("sem digitos") << u("abc") << u("10/12/2026") << u("10/12/2026") << u("EdInicial")
                                 << u("Comanda não informada!");
    QTest::newRow("20 digitos") << u("99999999999999999999") << u("10/12/2026") << u("10/12/2026")
                                << u("EdInicial") << u("Comanda não informada!");
    QTest::newRow("inicial") << u("12") << u("31/02/2026") << u("10/12/2026") << u("Inicial")
                             << u("Data incial inválida!");
    QTest::newRow("final") << u("12") << u("10/12/2026") << u("  /  /    ") << u("Final")
                           << u("Data incial inválida!");
}

void TstRelatorios2::rastreamentoConfere()
{
    QFETCH(QString, numero);
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    Banco b;
    ConjuntoDados cds(*b.dm);
    try {
        RelatoriosComanda::rastreia(cds, numero, inicial, final);
        QFAIL("accepted");
    } catch (const FalhaCampo& f) {
        QCOMPARE(f.campo(), campo);
        QCOMPARE(f.mensagem(), mensagem);
    }
}

void TstRelatorios2::kit()
{
    Banco b;
    b.segundaLoja();
    // Kit 500: two open lines (2 and 5) and a cancelled one; a settled line. Kit 501 temporary.
    b.doc({500, "K", {}, false, false, {}, {}, {}, kDia, 1, "KIT FESTA"},
          {{24, 2, 10}, {30, 5, 7}, {31, 1, 7, 1, 1, true}, {33, 1, 5, 1, 1, false, true}});
    b.doc({501, "T", {}, false, false, {}, {}, {}, kDia, 1, "KIT TEMP"}, {{1, 1, 28}});
    // Not listed: a settled kit, a kit of store 2, a comanda of the same number.
    b.doc({502, "K", {}, true, false, {}, {}, {}, kDia, 1, "KIT FECHADO"}, {{1, 1, 28}});
    b.doc({503, "K", {}, false, false, {}, {}, {}, kDia, 2, "KIT LOJA 2"}, {{1, 1, 28}});
    b.doc({500, "C"}, {{1, 1, 28}});
    ConjuntoDados sint(*b.dm), anal(*b.dm);
    // With true only the analytic set is filled, and the synthetic set stays inactive. It holds
    // kit 500's three lines, the settled one left out and the cancelled one kept, and then kit 501
    // of tipo T.
    RelatoriosComanda::executaKit(true, sint, anal, u("1"), u("99999999"), 1, kDia, kDia);
    QVERIFY(!sint.ativo());
    QCOMPARE(coluna(anal, "NUM_COMANDA"), (QStringList{u("500"), u("500"), u("500"), u("501")}));
    QCOMPARE(coluna(anal, "DESCRICAO").filter(u("OUTRA")), QStringList());
    // Then synthetic: its own set, the analytic one kept.
    RelatoriosComanda::executaKit(false, sint, anal, u("1"), u("99999999"), 1, kDia, kDia);
    // Kit 500 totals 2×10 + 5×7 + 1×7 = 62, its cancelled line counted. QTDE_KIT equals each kit's
    // analytic row count, 3 and 1.
    QCOMPARE(coluna(sint, "NUM_COMANDA"), (QStringList{u("500"), u("501")}));
    QCOMPARE(coluna(sint, "QTDE_KIT"), (QStringList{u("3"), u("1")}));
    QCOMPARE(sint.valor(0, u("TOTAL")).toDouble(), 62.0);
    QCOMPARE(anal.quantidade(), 4);
    // A range of 501 to 501 keeps only the temporary kit, and dates after kDia leave the synthetic
    // set empty.
    RelatoriosComanda::executaKit(false, sint, anal, u("501"), u("501"), 1, kDia, kDia);
    QCOMPARE(coluna(sint, "NUM_COMANDA"), QStringList{u("501")});
    RelatoriosComanda::executaKit(false, sint, anal, u("1"), u("99999999"), 1, kDia.addDays(1),
                                  kDia.addDays(2));
    QVERIFY(sint.vazio());
}

void TstRelatorios2::kitConfere_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // The start and end fields carry different messages, and an empty or 20-digit end fails on
    // EdFinal.
    QTest::newRow("inicio") << u("1a") << u("9") << u("EdInicial")
                            << u("Grupo financeiro inválido!");
    QTest::newRow("fim") << u("1") << u("") << u("EdFinal") << u("Grupo fFinanceiro inválido!");
    QTest::newRow("20 digitos") << u("1") << u("99999999999999999999") << u("EdFinal")
                                << u("Grupo fFinanceiro inválido!");
}

void TstRelatorios2::kitConfere()
{
    QFETCH(QString, ini);
    QFETCH(QString, fin);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    Banco b;
    ConjuntoDados sint(*b.dm), anal(*b.dm);
    try {
        RelatoriosComanda::executaKit(false, sint, anal, ini, fin, 1, kDia, kDia);
        QFAIL("accepted");
    } catch (const FalhaCampo& f) {
        QCOMPARE(f.campo(), campo);
        QCOMPARE(f.mensagem(), mensagem);
    }
}

void TstRelatorios2::dav()
{
    Banco b;
    b.segundaLoja();
    b.dm->ExecutaSQL(u("UPDATE CLIENTE SET COMPLEMENTO = 'BLOCO B' WHERE COD_CLI = 3"));
    // Quote 300 of customer 3, one line with an observation and one settled; quote 301 all
    // cancelled; 302 settled; comanda 303.
    b.doc({300, "D", 3},
          {{24, 2, 10, 1, 1, false, false, "SEM GELO"}, {30, 1, 7}, {31, 1, 7, 1, 1, false, true}});
    b.doc({301, "D", 2}, {{24, 1, 10, 1, 1, true}, {30, 2, 7, 1, 1, true}});
    b.doc({302, "D", 2, true}, {{24, 1, 10}});
    b.doc({303, "C"}, {{24, 1, 10}});
    ConjuntoDados cds(*b.dm);
    // Quote 300 loads two rows, leaving out its settled line. The customer's COMPLEMENTO and the
    // product description come with each row.
    QVERIFY(RelatoriosComanda::carregaDav(cds, 300));
    QCOMPARE(cds.quantidade(), 2);
    QCOMPARE(cds.valor(0, u("OBS_PROD")).toString(), u("SEM GELO"));
    QCOMPARE(cds.valor(0, u("COMPLEMENTO")).toString(), u("BLOCO B"));
    QCOMPARE(cds.valor(0, u("DESC_PROD")).toString(), u("CHOPE PILSEN 300ML"));
    // A row with an observation gets a taller detail band, 40 against 19 for an empty observation.
    QCOMPARE(RelatoriosComanda::alturaDetalheDav(cds.valor(0, u("OBS_PROD")).toString()), 40);
    QCOMPARE(RelatoriosComanda::alturaDetalheDav(cds.valor(1, u("OBS_PROD")).toString()), 19);

    QVERIFY(RelatoriosComanda::carregaDav(cds, 301));
    QCOMPARE(coluna(cds, "CANCELADO"), (QStringList{u("SIM"), u("SIM")}));
    // Quote 301 still loads when all its items are cancelled. Each row shows SIM, and TOT_REAL
    // adds up to zero.
    double total = 0;
    for (int i = 0; i < cds.quantidade(); ++i)
        total += cds.valor(i, u("TOT_REAL")).toDouble();
    QCOMPARE(total, 0.0);

    // carregaDav returns false for a settled quote, a comanda, a missing number, zero, a negative
    // number and a number beyond 32 bits.
    for (qint64 n : {302LL, 303LL, 999LL, 0LL, -1LL, 99999999999LL})
        QVERIFY(!RelatoriosComanda::carregaDav(cds, n));
    QCOMPARE(RelatoriosComanda::alturaTituloDav(true), 260);
    QCOMPARE(RelatoriosComanda::alturaTituloDav(false), 185);
    const auto loja = RelatoriosComanda::dadosLoja(*b.dm, 1);
    QCOMPARE(loja.cnpj, u("12345678000195"));
    // A store code with no row gives empty data rather than an error.
    QVERIFY(RelatoriosComanda::dadosLoja(*b.dm, 5).razaoSocial.isEmpty());
}

void TstRelatorios2::demoTemLinhasDosRelatorios()
{
    PastaTeste pasta;
    auto dm = abreBancoTeste(pasta);
    // The demo comandas are written in one transaction, and the reports below read them over the
    // 30 days up to today.
    dm->emTransacao([&] { LojaDemo::comandas(*dm); });
    ConjuntoDados cds(*dm);
    const QDate hoje = QDate::currentDate();
    RelatoriosMesa::executaTicket(cds, u("1"), u("99999999"), hoje.addDays(-30), hoje);
    QVERIFY(cds.quantidade() >= 7);
    ConjuntoDados sint(*dm), anal(*dm);
    // The kits of these reports (the demo's kit window has its own in another block).
    RelatoriosComanda::executaKit(true, sint, anal, u("1501"), u("1502"), 1, hoje.addDays(-30),
                                  hoje);
    // Kits 1501 and 1502 give 7 analytic rows over that period.
    QCOMPARE(anal.quantidade(), 7);
    QVERIFY(RelatoriosComanda::carregaDav(cds, 101));
    RelatoriosDocumentos::Entrada e;
    e.escolha = {Janela::Terminais, 0, 0, 0, false, {}};
    e.funcIni = u("1");
    e.funcFin = u("9999");
    e.segundaIni = u("0");
    e.segundaFin = u("99999");
    e.dataIni = hoje.addDays(-30);
    e.dataFin = hoje;
    RelatoriosDocumentos::executa(e, cds, &sint);
    // The Terminais report over the demo data has more than 50 rows and names both CAIXA and
    // SALÃO.
    QVERIFY(cds.quantidade() > 50);
    const QStringList terminais = coluna(cds, "desc_term");
    QVERIFY(terminais.contains(u("CAIXA")) && terminais.contains(u("SALÃO")));
}

// A demo file made before the employee search had no FUNCIONARIO.CHK_ATIVO: the upgrade adds
// it, every employee active, and the search works on it.
void TstRelatorios2::demoAntigaGanhaFuncionarioAtivo()
{
    PastaTeste pasta;
    {
        // The first connection lives only in this block, so it is closed before the file is
        // reopened with lojaDemo set.
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("ALTER TABLE FUNCIONARIO DROP COLUMN CHK_ATIVO"));
    }
    DescricaoConexao c;
    c.texto = pasta.caminho(u("shop.db"));
    c.lojaDemo = true;
    TDMXAL dm(u("antiga"));
    // DataModuleCreate must return an empty string for the old file, with the column added on the
    // way.
    QCOMPARE(dm.DataModuleCreate(c), QString());
    ConjuntoDados cds(dm);
    // An empty search finds all 7 employees, so the added CHK_ATIVO marks each of them active.
    QCOMPARE(RelatoriosDocumentos::pesquisa(cds, RelatoriosDocumentos::Pesquisa::Funcionario, 1,
                                            QString()),
             7);
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TstRelatorios2)
#include "tst_relatorios2.moc"
