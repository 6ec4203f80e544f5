// The rules of the open comandas, products sold, cancellation and productivity reports on
// SQLite fixtures: statements, receipts to the character and byte, layouts and totals.
#include "Fixture.h"
#include "data/Catalogo.h"
#include "platform/Falha.h"
#include "printing/EscPos.h"
#include "printing/TDMImpressao.h"
#include "reports/Cancelamentos.h"
#include "reports/ComandasAbertas.h"
#include "reports/MotorRelatorio.h"
#include "reports/ProdutosVendidos.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QtTest>

using namespace Fixture;

namespace
{
// Runs the RelComandasAbertas statement with IPDELIVERY 1 and the comanda range ini to fim. It
// then copies the eleven columns listed below from each row into a FonteTabela, in that order. The
// default range of 1 to 999999999 takes in every comanda the tests create.
FonteTabela abertas(TDMXAL& dm, qint64 ini = 1, qint64 fim = 999999999)
{
    QSqlQuery q =
        dm.executa(u("RelComandasAbertas"),
                   {{u("IPDELIVERY"), 1}, {u("COMANDAINI"), ini}, {u("COMANDAFIN"), fim}});
    // Values are read by column name from each row's record, so the statement's own column order
    // does not matter. A name the statement lacks yields an invalid QVariant rather than a shifted
    // column.
    FonteTabela t({u("NUM_COMANDA"), u("DATA"), u("HORA"), u("HORA_FINAL"), u("STATUS"),
                   u("COD_PROD"), u("DESCRICAO"), u("FLG_UNIDADE_VENDA"), u("QTDE"), u("PRECO"),
                   u("TOTAL")});
    while (q.next()) {
        QVariantList l;
        for (const QString& c : t.campos())
            l << q.record().value(c);
        t.adiciona(l);
    }
    return t;
}

// Runs any named statement with the given parameters and keeps all of its columns, named and
// ordered as the statement returns them. This lets the tests read report-specific columns such as
// NOME or COD_VEND.
FonteTabela consulta(TDMXAL& dm, const QString& nome, const Parametros& p)
{
    QSqlQuery q = dm.executa(nome, p);
    QStringList campos;
    // The field names come from the record before the first next(), so a statement with no rows
    // still yields a table with its columns and zero lines.
    for (int i = 0; i < q.record().count(); ++i)
        campos << q.record().fieldName(i);
    FonteTabela t(campos);
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < campos.size(); ++i)
            l << q.value(i);
        t.adiciona(l);
    }
    return t;
}

// The decoded payloads of the QR codes of a receipt.
QList<QJsonObject> payloads(const QStringList& linhas)
{
    QList<QJsonObject> r;
    for (const QString& l : linhas)
        if (l.startsWith(u("</ce><qrcode>"))) {
            // 13 is the length of the two opening tags and 9 that of the closing one. For the
            // 26-character line </ce><qrcode>QUJD</qrcode> this takes mid(13, 4), the four base64
            // characters between them.
            const QString b64 = l.mid(13, l.size() - 13 - 9);
            // The text is decoded from base64 and parsed as JSON. Text that is not a JSON object
            // gives an empty QJsonObject, which then fails the key comparisons instead of
            // throwing.
            r << QJsonDocument::fromJson(QByteArray::fromBase64(b64.toLatin1())).object();
        }
    return r;
}
} // namespace

// init and cleanup give every test function a new folder and database, so rows inserted by one
// test never reach the next.
class TstRelatorios : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;

private slots:
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm);
    }
    // The database, opened inside the folder by init, is released before the folder itself.
    void cleanup()
    {
        m_dm.reset();
        m_pasta.reset();
    }

    // Web delivery, settled, in-closing, quotes and cancelled items stay out.
    void abertasDeixamForaOQueNaoEstaAberto()
    {
        const int a = nota(*m_dm, {.comanda = 10});
        item(*m_dm, a, {.produto = 1, .qtde = 2, .preco = 28});
        item(*m_dm, a, {.produto = 2, .qtde = 1, .preco = 26, .cancelado = true});
        item(*m_dm, a, {.produto = 1, .qtde = 1, .preco = 28});
        Nota web{.comanda = 11};
        web.delivery = 5;
        item(*m_dm, nota(*m_dm, web), {});
        item(*m_dm, nota(*m_dm, {.comanda = 12, .baixa = u("T")}), {});
        item(*m_dm, nota(*m_dm, {.comanda = 13, .coo = 77}), {});
        item(*m_dm, nota(*m_dm, {.comanda = 14, .tipo = u("D")}), {});
        // Only comanda 10 is listed. Its two live rows of product 1 merge into one line with QTDE
        // 2 + 1 = 3 and TOTAL 2×28 + 1×28 = 84. The cancelled 26,00 row of product 2 adds neither
        // a line nor an amount.
        const FonteTabela t = abertas(*m_dm);
        QCOMPARE(t.linhas(), 1);
        QCOMPARE(t.valor(0, u("NUM_COMANDA")).toInt(), 10);
        QCOMPARE(t.valor(0, u("QTDE")).toDouble(), 3.0);
        QCOMPARE(t.valor(0, u("TOTAL")).toDouble(), 84.0);
        QCOMPARE(t.valor(0, u("STATUS")).toString(), u("ABERTA"));
    }

    // A product code that exists in two stores gives one line, the item's store's.
    void produtoDeDuasLojasUmaLinha()
    {
        // Product 1 now also exists in store 2 under another description. The report must match
        // the product by the item's store as well, or the item would appear twice or as OUTRA
        // LOJA.
        m_dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO) VALUES (1, 2, "
                           "'OUTRA LOJA')"));
        item(*m_dm, nota(*m_dm, {.comanda = 5}), {.produto = 1});
        const FonteTabela t = abertas(*m_dm);
        QCOMPARE(t.linhas(), 1);
        QCOMPARE(t.valor(0, u("DESCRICAO")).toString(), u("BATATA FRITA PORÇÃO"));
    }

    void listaDeItensAoCaractere()
    {
        // The expected receipt has a title, two blank lines, a bold heading with number, date and
        // time, and then each item as code-description. Each item shows its quantity with three
        // decimals and a comma and is followed by a blank line.
        const int a =
            nota(*m_dm, {.comanda = 7, .data = QDate(2024, 2, 10), .hora = QTime(9, 5, 3)});
        item(*m_dm, a, {.produto = 5, .qtde = 1.5, .preco = 10});
        item(*m_dm, a, {.produto = 1, .qtde = 2, .preco = 28});
        const QStringList l = ComandasAbertas::linhasImpressao(abertas(*m_dm));
        QCOMPARE(l, (QStringList{u("<n>        IMPRESSÃO DE COMANDA        </n>"), QString(),
                                 QString(), u("<n>Comanda: 7  10/02/2024 09:05:03</n>"), QString(),
                                 u("5-CARNE DE SOL COM MACAXEIR   1,500"), QString(),
                                 u("1-BATATA FRITA PORÇÃO   2,000 "), QString()}));
    }

    void qrSessentaItensEmTresCodigos()
    {
        // Sixty distinct products at 1 × 2,00 give a comanda total of 120,00. With at most 25
        // items per code they split into codes of 25, 25 and 10, paged 1 to 3, all under a single
        // heading.
        const int a = nota(*m_dm, {.comanda = 30});
        for (int p = 1; p <= 60; ++p) {
            // ON CONFLICT DO NOTHING lets the insert pass if the code already exists, so the item
            // still finds a product.
            m_dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO) VALUES (:p, "
                               "1, 'P') ON CONFLICT DO NOTHING"),
                             {{u("p"), 1000 + p}});
            item(*m_dm, a, {.produto = 1000 + p, .qtde = 1, .preco = 2});
        }
        const QStringList l = ComandasAbertas::linhasQrCode(abertas(*m_dm), 25);
        QCOMPARE(l.filter(u("<n>Comanda: 30")).size(), 1);
        QVERIFY(l.filter(u("<n>Comanda: 30")).first().endsWith(u(" - R$120,00</n>")));
        const auto p = payloads(l);
        QCOMPARE(p.size(), 3);
        QList<int> tamanhos;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p[i][u("cmd")].toString(), u("30"));
            QCOMPARE(p[i][u("pag")].toString(), QString::number(i + 1));
            tamanhos << static_cast<int>(p[i][u("itens")].toArray().size());
        }
        QCOMPARE(tamanhos, (QList<int>{25, 25, 10}));
    }

    void qrDuasComandasETotalDaComanda()
    {
        // Each comanda totals 1×28 + 1,5×26 + 2×34,9 = 28 + 39 + 69,80 = 136,80.
        for (int c : {40, 41}) {
            const int d = nota(*m_dm, {.comanda = c});
            item(*m_dm, d, {.produto = 1, .qtde = 1, .preco = 28});
            item(*m_dm, d, {.produto = 2, .qtde = 1.5, .preco = 26});
            item(*m_dm, d, {.produto = 3, .qtde = 2, .preco = 34.9});
        }
        // A limit of 0 puts all of a comanda's items in one code, so each comanda gets a single
        // payload with pag 1, and comanda 41 comes out first.
        const QStringList l = ComandasAbertas::linhasQrCode(abertas(*m_dm), 0);
        const QStringList cabecalhos = l.filter(u("<n>Comanda:"));
        QCOMPARE(cabecalhos.size(), 2);
        // The heading carries the comanda's total, not its first line's 28,00.
        QVERIFY2(cabecalhos[0].endsWith(u(" - R$136,80</n>")), qPrintable(cabecalhos[0]));
        const auto p = payloads(l);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0][u("pag")].toString(), u("1"));
        QCOMPARE(p[1][u("pag")].toString(), u("1"));
        QCOMPARE(p[0][u("cmd")].toString(), u("41"));
        // Fractional quantities go into the payload with a dot, 1.5, while the printed lines use a
        // comma.
        QCOMPARE(p[0][u("itens")].toArray()[1].toObject()[u("q")].toString(), u("1.5"));
        QCOMPARE(l.first(), u("<n>        IMPRESSÃO QRCODE        </n>"));
        QCOMPARE(l.last(), QString());
    }

    void payloadCompletoEmOrdem()
    {
        // The JSON text is compared whole, so the key order cmd, pag, itens, with p before q, is
        // part of the format. Every value, the page number included, is a string.
        QCOMPARE(ComandasAbertas::payload(u("12"), 2, {{u("5"), u("1.5")}, {u("7"), u("2")}}),
                 u("{\"cmd\":\"12\",\"pag\":\"2\",\"itens\":[{\"p\":\"5\",\"q\":\"1.5\"},{\"p\":"
                   "\"7\",\"q\":\"2\"}]}"));
        // Whole quantities lose their decimal point, and other quantities are kept to three
        // decimals, as 0.3333333 becomes 0.333.
        QCOMPARE(ComandasAbertas::quantidadePayload(2.0), u("2"));
        QCOMPARE(ComandasAbertas::quantidadePayload(0.3333333), u("0.333"));
    }

    // A setting too large for one QR code: the codes are split by size, nothing is lost.
    void qrGrandeDemaisDivideSemPerder()
    {
        // Two hundred products at quantity 1,25 with a limit of 1000 items per code. The codes
        // must be split by encoded size even though the item limit is never reached.
        const int a = nota(*m_dm, {.comanda = 50});
        for (int p = 1; p <= 200; ++p) {
            m_dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO) VALUES (:p, "
                               "1, 'P') ON CONFLICT DO NOTHING"),
                             {{u("p"), 100000 + p}});
            item(*m_dm, a, {.produto = 100000 + p, .qtde = 1.25});
        }
        const QStringList l = ComandasAbertas::linhasQrCode(abertas(*m_dm), 1000);
        int total = 0;
        for (const QString& s : l.filter(u("<qrcode>")))
            QVERIFY(s.size() - 22 <= ComandasAbertas::kMaxBase64PorQr);
        const auto p = payloads(l);
        QVERIFY(p.size() > 1);
        // Pages must run 1, 2, 3 and on without gaps. The item counts of all codes must add back
        // to the 200 inserted, so splitting neither drops nor repeats an item.
        for (int i = 0; i < p.size(); ++i) {
            QCOMPARE(p[i][u("pag")].toString(), QString::number(i + 1));
            total += static_cast<int>(p[i][u("itens")].toArray().size());
        }
        QCOMPARE(total, 200);
    }

    void prefixoDaPorta_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("COM3") << u("COM3") << QString();
        QTest::newRow("COM10") << u("COM10") << QString();
        QTest::newRow("fila") << u("EPSON TM") << u("RAW");
        QTest::newRow("rede") << u("tcp://10.0.0.5:9100") << QString();
    }
    void prefixoDaPorta()
    {
        QFETCH(QString, porta);
        QFETCH(QString, prefixo);
        QString nome, p;
        TDMImpressao::portaEscPos(porta, &nome, &p);
        QCOMPARE(nome, porta);
        QCOMPARE(p, prefixo);
    }

    void tagsDoCupom()
    {
        EncoderEscPos e;
        // The initialisation bytes that start every encoding are cut off with mid, so the
        // comparisons see only the bytes of the tested line.
        const QByteArray inicio = e.inicio();
        // The <n> tag becomes one three-byte sequence before the text and another after it,
        // followed by a newline: 3 + 1 + 3 + 1 = 8 bytes, with no tag text left.
        QCOMPARE(e.codifica({u("<n>A</n>")}).mid(inicio.size()), QByteArray("\x1b\x45\x01"
                                                                            "A"
                                                                            "\x1b\x45\x00"
                                                                            "\n",
                                                                            8));
        // A QR line keeps its base64 text as data inside command bytes and ends with a newline.
        // None of the tag names survive in the output.
        const QByteArray qr = e.codifica({u("</ce><qrcode>QUJD</qrcode>")}).mid(inicio.size());
        QVERIFY(qr.startsWith(QByteArray("\x1b\x61\x00", 3)));
        QVERIFY(qr.contains(QByteArray("\x1d\x28\x6b\x07\x00\x31\x50\x30"
                                       "QUJD",
                                       12)));
        QVERIFY(qr.endsWith(QByteArray("\x1d\x28\x6b\x03\x00\x31\x51\x30\n", 9)));
        QVERIFY(!qr.contains("qrcode"));
    }

    // The receipt reaches a file target as bytes, bold and QR codes as commands.
    void reciboNumArquivo()
    {
        // The stub Sem reports no system printers and ignores print requests, so the checks rest
        // only on what imprimeRecibo writes to the file: target.
        const int a = nota(*m_dm, {.comanda = 9});
        item(*m_dm, a, {.produto = 1, .qtde = 1});
        TConfigGeral c;
        c.posprinter_modelo = u("EPSON");
        std::unique_ptr<ImpressorasSistema> nenhuma;
        struct Sem : ImpressorasSistema {
            QStringList nomes() const override { return {}; }
            void imprimeLinhas(const QString&, const QStringList&,
                               const std::optional<QFont>&) override
            {
            }
            QString padrao() const override { return {}; }
            void imprimePagina(const QString&, const QSizeF&, const Desenho&) override {}
        } sem;
        TDMImpressao imp(sem, c);
        const QString arquivo = m_pasta->caminho(u("cupom.bin"));
        ComandasAbertas::imprimeRecibo(imp, u("file:") + arquivo,
                                       ComandasAbertas::linhasQrCode(abertas(*m_dm), 25));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QVERIFY(b.contains(QByteArray("\x1d\x28\x6b", 3)));
        QVERIFY(b.contains(QByteArray("\x1b\x45\x01", 3)));
        QVERIFY(!b.contains("<n>"));
        // Nothing is expected to accept a connection on port 1 of the loopback address, and that
        // failure must reach the caller as a Falha.
        QVERIFY_THROWS_EXCEPTION(
            Falha, ComandasAbertas::imprimeRecibo(imp, u("tcp://127.0.0.1:1"), {u("x")}));
        // The call is repeated so its message can be read, which must begin with the fixed
        // printing-problem text.
        try {
            ComandasAbertas::imprimeRecibo(imp, u("tcp://127.0.0.1:1"), {u("x")});
        } catch (const Falha& f) {
            QVERIFY(f.mensagem().startsWith(u("Problemas ao realizar a impressão ")));
        }
    }

    // ---- products sold ----

    void listagemAoCaractere()
    {
        // The listing is forty columns wide, and a long description is cut to 23 characters,
        // DESCRIÇÃO MUITO LONGA P. Quantities take three decimals and totals two, both with a
        // comma and no thousands mark. The grand total is 56 + 9,90 + 123456,78 = 123522,68.
        FonteTabela t({u("DESCRICAO"), u("QTDE"), u("TOTAL")});
        t.adiciona({u("BATATA FRITA PORÇÃO"), 2.0, 56.0});
        t.adiciona({u("DESCRIÇÃO MUITO LONGA PARA A COLUNA"), 1.5, 9.9});
        t.adiciona({u("PICANHA"), 1234.5, 123456.78});
        ProdutosVendidos::Filtro f;
        f.dataIni = QDate(2024, 2, 1);
        f.dataFin = QDate(2024, 2, 29);
        const QStringList l = ProdutosVendidos::listagem(t, f);
        const QString iguais(40, QLatin1Char('=')), tracos(40, QLatin1Char('-'));
        QCOMPARE(l, (QStringList{
                        iguais, u("        CONFERÊNCIA DE PRODUTOS        "),
                        u("Período: 01/02/2024 - 29/02/2024"), u("         00:00:00   - 23:59:59"),
                        iguais, u("Descrição                Qtde     Total"), tracos,
                        u("BATATA FRITA PORÇÃO       2,000    56,00"),
                        u("DESCRIÇÃO MUITO LONGA P   1,500     9,90"),
                        u("PICANHA               1234,500 123456,78"), QString(), tracos,
                        u(" TOTAL GERAL:                  123522,68"), QString(), iguais}));
        // Each line is counted in characters, accented ones included, and must fit the 40 columns.
        for (const QString& s : l)
            QVERIFY2(s.size() <= 40, qPrintable(s));
    }

    void vendidosPorPeriodoHoraEFuncionario()
    {
        // Only the first three sales fall within the filter. Product 3 is excluded, product 4's
        // receipt is excluded and employee 7 lies outside 1 to 5. Product 1 therefore sums to 2 +
        // 1 = 3 on one line.
        venda(*m_dm, {.produto = 1, .qtde = 2, .total = 56, .hora = QTime(12, 0)});
        venda(*m_dm, {.produto = 1, .qtde = 1, .total = 28, .hora = QTime(23, 0)});
        venda(*m_dm, {.produto = 2, .qtde = 1, .total = 26, .data = QDate(2024, 2, 11)});
        venda(*m_dm, {.produto = 3, .qtde = 5, .total = 5, .excluido = u("T")});
        venda(*m_dm, {.produto = 4, .qtde = 5, .total = 5, .cupomExcluido = u("T")});
        venda(*m_dm, {.produto = 5, .qtde = 1, .total = 1, .funcionario = 7});
        // Product 1 also exists in store 2 with department 9. With codLoja 1 the department
        // grouping must still use the store-1 product, giving one COZINHA line of 56 + 28 + 26 =
        // 110.
        m_dm->ExecutaSQL(u("INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, COD_DEPART) "
                           "VALUES (1, 2, 'BATATA OUTRA LOJA', 9)"));
        ProdutosVendidos::Filtro f;
        f.dataIni = QDate(2024, 2, 10);
        f.dataFin = QDate(2024, 2, 11);
        f.funcIni = u("1");
        f.funcFin = u("5");
        f.codLoja = 1;
        FonteTabela t = ProdutosVendidos::consulta(*m_dm, f);
        QCOMPARE(t.linhas(), 2);
        QCOMPARE(t.valor(0, u("DESCRICAO")).toString(), u("BATATA FRITA PORÇÃO"));
        QCOMPARE(t.valor(0, u("QTDE")).toDouble(), 3.0);
        // The time window holds on every day of the period.
        f.horaIni = u("11:00:00");
        f.horaFin = u("13:00:00");
        t = ProdutosVendidos::consulta(*m_dm, f);
        QCOMPARE(t.linhas(), 2);
        QCOMPARE(t.valor(0, u("QTDE")).toDouble(), 2.0);
        // A plain between: a window across midnight selects nothing.
        f.horaIni = u("22:00:00");
        f.horaFin = u("02:00:00");
        QCOMPARE(ProdutosVendidos::consulta(*m_dm, f).linhas(), 0);
        f.horaIni = u("00:00:00");
        f.horaFin = u("23:59:59");
        f.listar = ProdutosVendidos::Listar::Departamentos;
        t = ProdutosVendidos::consulta(*m_dm, f);
        QCOMPARE(t.linhas(), 1);
        QCOMPARE(t.valor(0, u("DESCRICAO_DEPART")).toString(), u("COZINHA"));
        QCOMPARE(t.valor(0, u("TOTAL")).toDouble(), 110.0);
        f.listar = ProdutosVendidos::Listar::Subdepartamentos;
        QCOMPARE(ProdutosVendidos::consulta(*m_dm, f).valor(0, u("DESCRICAO_SUBDEPART")).toString(),
                 u("PETISCOS"));
    }

    void funcionarioQueNaoEhNumero()
    {
        ProdutosVendidos::Filtro f;
        f.funcIni = u("12a");
        // The statement counter is read before the call, so the test can show that the non-numeric
        // employee code is rejected without a statement being run.
        const qint64 antes = m_dm->instrucoes();
        try {
            ProdutosVendidos::consulta(*m_dm, f);
            QFAIL("consultou");
        } catch (const Falha& e) {
            QCOMPARE(e.mensagem(), u("'12a' is not a valid integer value"));
        }
        QCOMPARE(m_dm->instrucoes(), antes);
        // Twenty nines are all digits but lie beyond the 64-bit integer range, so they are
        // rejected as well.
        f.funcIni = u("99999999999999999999");
        QVERIFY_THROWS_EXCEPTION(Falha, ProdutosVendidos::consulta(*m_dm, f));
    }

    // ---- cancellations and productivity ----

    void cancelamentosPorComandaEPorItem()
    {
        // Comanda 3 is wholly cancelled by employee 2, with items of 28 + 26 = 54, and comanda 4
        // stays open with one item cancelled by employee 3. The per-comanda report lists only
        // comanda 3 and the per-item report only comanda 4's item, so the wholly cancelled
        // comanda's items do not show again per item.
        const int inteira = nota(
            *m_dm, {.comanda = 3, .data = QDate(2024, 2, 5), .cancelado = u("T"), .funCanc = 2});
        item(*m_dm, inteira, {.produto = 1, .preco = 28, .cancelado = true, .funCanc = 2});
        item(*m_dm, inteira, {.produto = 2, .preco = 26, .cancelado = true, .funCanc = 2});
        const int aberta = nota(*m_dm, {.comanda = 4, .data = QDate(2024, 2, 6)});
        item(*m_dm, aberta, {.produto = 1, .preco = 28});
        item(*m_dm, aberta, {.produto = 3, .preco = 34.9, .cancelado = true, .funCanc = 3});
        // The same employee code in another store must not double nor break the name.
        m_dm->ExecutaSQL(u("INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) VALUES (2, 2, "
                           "'OUTRO'), (3, 2, 'OUTRA')"));
        const Parametros p{{u("iData"), QDate(2024, 2, 1)},
                           {u("fData"), QDate(2024, 2, 29)},
                           {u("iDoc"), 1},
                           {u("fDoc"), 99}};
        const FonteTabela c = consulta(*m_dm, u("RelCancelPorComanda"), p);
        QCOMPARE(c.linhas(), 1);
        QCOMPARE(c.valor(0, u("NUM_COMANDA")).toInt(), 3);
        QCOMPARE(c.valor(0, u("TOTAL")).toDouble(), 54.0);
        QCOMPARE(c.valor(0, u("NOME")).toString(), u("CARLOS EDUARDO LIMA"));
        const FonteTabela i = consulta(*m_dm, u("RelCancelPorItem"), p);
        QCOMPARE(i.linhas(), 1);
        QCOMPARE(i.valor(0, u("NUM_COMANDA")).toInt(), 4);
        QCOMPARE(i.valor(0, u("DESCRICAO")).toString(), u("CALABRESA ACEBOLADA"));
        QCOMPARE(i.valor(0, u("NOME")).toString(), u("MARIA JOSÉ FERREIRA"));
    }

    void doisDiasDoisTotaisDiaEUmGeral()
    {
        // These rows are built by hand: two on 05/02 (10,00 + 5,50 = 15,50) and one on 06/02
        // (20,00). The layout must print one day total per date and a grand total of 35,50, all on
        // a single page.
        FonteTabela t({u("DOCUMENTO"), u("NUM_COMANDA"), u("TOTAL"), u("DATA"), u("COD_FUN_CANC"),
                       u("NOME")});
        t.adiciona({1, 3, 10.0, u("2024-02-05 00:00:00"), 2, u("A")});
        t.adiciona({2, 4, 5.5, u("2024-02-05 00:00:00"), 2, u("A")});
        t.adiciona({3, 9, 20.0, u("2024-02-06 00:00:00"), 2, u("A")});
        const Relatorio::Layout l =
            Cancelamentos::layoutPorComanda(Relatorio::OpcoesPadrao{}, u("Período: x"));
        // The layout is paginated first, and textos(1) then gives the strings printed on page 1,
        // which are checked with count and contains.
        MotorRelatorio m(l, t);
        m.paginar();
        QCOMPARE(m.totalPaginas(), 1);
        const QStringList s = m.textos(1);
        QCOMPARE(s.count(u("Total dia")), 2);
        QVERIFY(s.contains(u("15,50")));
        QVERIFY(s.contains(u("20,00")));
        QCOMPARE(s.count(u("Total Geral")), 1);
        QVERIFY(s.contains(u("35,50")));
        QVERIFY(s.contains(u("05/02/2024")) && s.contains(u("06/02/2024")));
        QVERIFY(s.contains(u("Período: x")));
        QVERIFY(s.contains(u("Relatório de Comandas Canceladas")));
    }

    void maiorComandaEhAMaiorDasDuas()
    {
        // With no notes the result is an empty string, not 0.
        QCOMPARE(Cancelamentos::maiorComanda(*m_dm), QString());
        Nota web{.comanda = 500};
        web.delivery = 1;
        nota(*m_dm, web);
        nota(*m_dm, {.comanda = 900});
        // The quote 99999 of tipo D is left out, so the answer is 900, above the delivery comanda
        // 500.
        nota(*m_dm, {.comanda = 99999, .tipo = u("D")});
        QCOMPARE(Cancelamentos::maiorComanda(*m_dm), u("900"));
    }

    void produtividade()
    {
        // Vendor 2 has 8 live and 2 cancelled items, and vendor 3 has only 3 cancelled ones.
        // Vendor 4 has a single item dated in March, outside the period, so only two vendors are
        // listed. QUANT_TOTAL counts the live items only.
        const int a = nota(*m_dm, {.comanda = 1});
        for (int i = 0; i < 8; ++i)
            item(*m_dm, a, {.vendedor = 2});
        for (int i = 0; i < 2; ++i)
            item(*m_dm, a, {.cancelado = true, .vendedor = 2});
        for (int i = 0; i < 3; ++i)
            item(*m_dm, a, {.cancelado = true, .vendedor = 3});
        item(*m_dm, a, {.vendedor = 4, .data = QDate(2024, 3, 1)});
        m_dm->ExecutaSQL(u("INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) VALUES (2, 2, "
                           "'OUTRO')"));
        const FonteTabela t = consulta(*m_dm, u("sqlRelFuncPerc"),
                                       {{u("PCODLOJA"), 1},
                                        {u("PCLIINI"), 1},
                                        {u("PCLIFIN"), 99999999},
                                        {u("PDATAINI"), QDate(2024, 2, 1)},
                                        {u("PDATAFIN"), QDate(2024, 2, 29)}});
        QCOMPARE(t.linhas(), 2);
        QCOMPARE(t.valor(0, u("COD_VEND")).toInt(), 2);
        QCOMPARE(t.valor(0, u("QUANT_TOTAL")).toInt(), 8);
        QCOMPARE(t.valor(0, u("QUANT_CANCEL")).toInt(), 2);
        // The share is 2 cancelled over 8 live items, 25, printed with three decimals as 25,000.
        QCOMPARE(
            Relatorio::formataNumero(Cancelamentos::PercCancel(2, 8).toDouble(), u("#,##0.000")),
            u("25,000"));
        // Every item cancelled: listed, the share left blank.
        QCOMPARE(t.valor(1, u("COD_VEND")).toInt(), 3);
        QCOMPARE(t.valor(1, u("QUANT_TOTAL")).toInt(), 0);
        QCOMPARE(t.valor(1, u("QUANT_CANCEL")).toInt(), 3);
        // With a zero total PercCancel gives a null value instead of dividing, and formataValor
        // prints a null value as empty text.
        QVERIFY(Cancelamentos::PercCancel(3, 0).isNull());
        QCOMPARE(Relatorio::formataValor(Cancelamentos::PercCancel(3, 0), u("#,##0.000")),
                 QString());
    }
};

QTEST_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
