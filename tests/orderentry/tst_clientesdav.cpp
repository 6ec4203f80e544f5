/*
 * Tests the customer and budget lookups used by order entry. Two pure rules are covered: turning
 * what is typed in the customer field into an action, and turning a customer's fields into form
 * values. Database-backed tests cover searches by code, by name, paged by name and of budgets, and
 * the writing of a price condition. Each database test opens its own test database in a temporary
 * folder, so rows added or changed there do not carry over to the next case.
 */
#include "orderentry/ClientesDav.h"
#include "platform/Utilidades.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QtTest>
#include <tuple>

using namespace GrupoDavRegras;

class TstClientesDav : public QObject
{
    Q_OBJECT

private slots:
    void enterNoCliente_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("senhaCliente");
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("codigo");
        // An empty field without a customer password asks for a new number. Blank text with the
        // password, letters, or a number too large for an int only clear the field.
        QTest::newRow("vazio") << QString() << false << int(AcaoCliente::NovoNumero) << 0;
        QTest::newRow("vazio com senha") << u("  ") << true << int(AcaoCliente::Limpa) << 0;
        QTest::newRow("letras") << u("abc") << false << int(AcaoCliente::Limpa) << 0;
        QTest::newRow("grande demais") << u("99999999999") << false << int(AcaoCliente::Limpa) << 0;
        // Zero opens the search. A negative number is reported as invalid but keeps its value, and
        // spaces around a positive code are trimmed before it is looked up.
        QTest::newRow("zero") << u("0") << false << int(AcaoCliente::Pesquisa) << 0;
        QTest::newRow("negativo") << u("-5") << false << int(AcaoCliente::Invalido) << -5;
        QTest::newRow("codigo") << u(" 4 ") << true << int(AcaoCliente::Busca) << 4;
    }
    void enterNoCliente()
    {
        QFETCH(QString, texto);
        QFETCH(bool, senhaCliente);
        QFETCH(int, acao);
        QFETCH(int, codigo);
        const DecisaoCliente d = decideEnter(texto, senhaCliente);
        QCOMPARE(int(d.acao), acao);
        QCOMPARE(d.codigo, codigo);
    }

    void camposDoCliente_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("telefone");
        QTest::addColumn<bool>("juridica");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("mascaraFone");
        // The person type sets juridica case-insensitively, as the "j" row shows, and the document
        // keeps only its digits.
        QTest::newRow("empresa") << u("J") << u("11.222.333/0001-81") << u("(83)3245-1000") << true
                                 << u("11222333000181") << u("8332451000") << u("(99)9999-9999;_");
        // The phone loses one leading zero: "083 3245-1000" becomes "8332451000", while "00"
        // becomes "0".
        QTest::newRow("pessoa, um zero a menos")
            << u("F") << u("529.982.247-25") << u("083 3245-1000") << false << u("52998224725")
            << u("8332451000") << u("(99)9999-9999;_");
        // Eleven phone digits choose the mobile mask with a five-digit prefix; shorter numbers,
        // down to "0", keep the landline mask.
        QTest::newRow("celular inteiro") << QString() << QString() << u("83988776655") << false
                                         << QString() << u("83988776655") << u("(99)99999-9999;_");
        QTest::newRow("tipo minusculo") << u("j") << QString() << u("00") << true << QString()
                                        << u("0") << u("(99)9999-9999;_");
    }
    void camposDoCliente()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, telefone);
        QFETCH(bool, juridica);
        QFETCH(QString, digitos);
        QFETCH(QString, fone);
        QFETCH(QString, mascaraFone);
        // The delivery date is taken from the date passed in rather than from a clock, so the
        // expected value is fixed.
        const QDate hoje(2026, 12, 12);
        const CamposGrupoDav c =
            GrupoDavRegras::camposDoCliente({4, u("EVENTOS"), documento, telefone, tipo}, hoje);
        QCOMPARE(c.edCliente, u("4"));
        QCOMPARE(c.juridica, juridica);
        QCOMPARE(c.edDocumento, digitos);
        QCOMPARE(c.edContato, u("EVENTOS"));
        QCOMPARE(c.edTelefone, fone);
        QCOMPARE(c.edDataEntrega, hoje);
        QCOMPARE(mascaraTelefone(c.edTelefone), mascaraFone);
    }

    void clientesPorCodigoENome()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        ClientesDav c(*dm);
        const auto quatro = c.porCodigo(4);
        // porCodigo returns an empty result for an unknown code and for an inactive customer,
        // which the UPDATE below makes of code 3.
        QVERIFY(quatro);
        QCOMPARE(quatro->flg_tipo_pessoa, u("J"));
        QCOMPARE(quatro->NOME, u("EVENTOS LITORAL LTDA"));
        QVERIFY(!c.porCodigo(77));
        dm->ExecutaSQL(u("UPDATE CLIENTE SET CHK_ATIVO = 'F' WHERE COD_CLI = 3"));
        QVERIFY(!c.porCodigo(3));
        QCOMPARE(c.porNome(u("EVE")).size(), 1);
        QCOMPARE(c.porNome(u("CON")).size(), 1); // the inactive CONCEIÇÃO is left out
        // An empty name returns every active customer: here the three left after code 3 was
        // deactivated.
        QCOMPARE(c.porNome(QString()).size(), 3);
        QCOMPARE(c.porNome(u("XYZ")).size(), 0);
    }

    // The search read a page at a time gives the rows that one reading over every customer
    // gives, in its order: case and accents of any letter, a repeated name, a code in two
    // stores, a name missing, "%" and "_" typed as wildcards, and pages that end inside a run
    // of equal names.
    void paginasSaoALeituraInteira_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        // Fifteen rows are inserted and MARTA is inactive, so the unfiltered search yields 14.
        // That total includes the two null names and code 14 in both stores.
        QTest::newRow("todos") << QString() << 14;
        // "MAR" and "mar" both give MARIA, maria, MARCOS and the two MARIA rows of code 14. "_A"
        // matches the same five by their second letter, and "M%O" gives MARCOS and Mário.
        QTest::newRow("maiusculas") << u("MAR") << 5;
        QTest::newRow("minusculas") << u("mar") << 5;
        QTest::newRow("acento maiusculo") << u("JOÃO") << 2;
        QTest::newRow("acento minusculo") << u("joão s") << 1;
        QTest::newRow("curinga no meio") << u("M%O") << 2;
        QTest::newRow("curinga no inicio") << u("_A") << 5;
        QTest::newRow("nenhum") << u("ZZ") << 0;
    }
    void paginasSaoALeituraInteira()
    {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        dm->ExecutaSQL(u("DELETE FROM CLIENTE"));
        const QList<std::tuple<int, int, QVariant, QString>> clientes = {
            {10, 1, u("MARIA"), u("T")},
            {11, 1, u("maria"), u("T")},
            {12, 1, u("Mário"), u("T")},
            {13, 1, u("MARCOS"), u("T")},
            {14, 1, u("MARIA"), u("T")},
            {14, 2, u("MARIA"), u("T")},
            {15, 1, u("MARTA"), u("F")},
            {16, 1, u("JOÃO"), u("T")},
            {17, 1, u("joão silva"), u("T")},
            {18, 1, u("JOSÉ"), u("T")},
            {19, 1, QVariant(QMetaType(QMetaType::QString)), u("T")},
            {20, 1, QVariant(QMetaType(QMetaType::QString)), u("T")},
            {21, 1, u("ANA"), u("T")},
            {22, 1, u("ÁUREA"), u("T")},
            {23, 1, u("BRUNO"), u("T")},
        };
        for (const auto& [cod, loja, nome, ativo] : clientes)
            dm->ExecutaSQL(u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME, CHK_ATIVO) VALUES "
                             "(:c, :l, :n, :a)"),
                           {{u("c"), cod}, {u("l"), loja}, {u("n"), nome}, {u("a"), ativo}});
        // The reading of every row at once, as the search did it before it had pages.
        QSqlQuery q;
        // The expected list comes from the engine's own LIKE with a trailing %, ordered by name,
        // code and store. The paged reader is judged against this single plain query.
        if (texto.isEmpty())
            dm->ExecutaSQL(u("SELECT COD_CLI, COD_LOJA FROM CLIENTE WHERE CHK_ATIVO = 'T' "
                             "ORDER BY NOME, COD_CLI, COD_LOJA"),
                           q);
        else
            dm->ExecutaSQL(u("SELECT COD_CLI, COD_LOJA FROM CLIENTE WHERE CHK_ATIVO = 'T' AND "
                             "NOME LIKE :t ORDER BY NOME, COD_CLI, COD_LOJA"),
                           q, {{u("t"), texto + u("%")}});
        QList<QPair<int, int>> esperado;
        while (q.next())
            esperado.append({q.value(0).toInt(), q.value(1).toInt()});
        QCOMPARE(esperado.size(), linhas);
        // Limits of 1, 2 and 3 make pages end inside the run of equal MARIA names and between the
        // two stores of code 14. A limit of 100 reads everything in one page.
        for (int limite : {1, 2, 3, 100}) {
            PaginasClientes paginas(*dm, texto);
            QList<QPair<int, int>> lidos;
            int chamadas = 0;
            // The counter stops the loop after 49 pages, so a reader that never reports the end
            // fails the comparison instead of hanging.
            while (!paginas.terminou() && ++chamadas < 50)
                for (const ClienteDav& c : paginas.proxima(limite))
                    lidos.append({c.COD_CLI, c.COD_LOJA});
            QCOMPARE(lidos, esperado);
            // Once the reader has finished, another page request must come back empty rather than
            // start over.
            QVERIFY(paginas.proxima(limite).isEmpty());
        }
        QCOMPARE(ClientesDav(*dm).porNome(texto).size(), linhas);
    }

    void localizaOrcamento_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("numero") << int(OpcaoLocaliza::Orcamento) << u("200002")
                                << QList<int>{200002};
        // A number too long for an int finds nothing rather than failing.
        QTest::newRow("numero de 20 digitos")
            << int(OpcaoLocaliza::Orcamento) << u("12345678901234567890") << QList<int>{};
        // The name is matched anywhere in the contact, an apostrophe is taken literally, and "%"
        // finds only "100% ALGODÃO". Typed wildcards therefore do not act as wildcards.
        QTest::newRow("nome no meio") << int(OpcaoLocaliza::Nome) << u("ÁVI") << QList<int>{200002};
        QTest::newRow("apostrofo")
            << int(OpcaoLocaliza::Nome) << u("D'ÁVILA") << QList<int>{200002};
        QTest::newRow("porcento literal")
            << int(OpcaoLocaliza::Nome) << u("%") << QList<int>{200003};
        // CPF and CNPJ are typed with punctuation but still match the digits-only CNPJ_CPF column.
        QTest::newRow("cpf com pontos")
            << int(OpcaoLocaliza::CPF) << u("529.982.247-25") << QList<int>{200001};
        QTest::newRow("cnpj") << int(OpcaoLocaliza::CNPJ) << u("11.222.333/0001-81")
                              << QList<int>{200002};
        // A value made only of spaces gives no rows.
        QTest::newRow("vazio") << int(OpcaoLocaliza::Nome) << u(" ") << QList<int>{};
        // Only the type-D headers updated by the lambda are found. Card 7 is created as type P, so
        // searching its number finds nothing.
        QTest::newRow("so pre-vendas nao")
            << int(OpcaoLocaliza::Orcamento) << u("7") << QList<int>{};
    }
    void localizaOrcamento()
    {
        QFETCH(int, opcao);
        QFETCH(QString, valor);
        QFETCH(QList<int>, numeros);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        const QDateTime agora(QDate(2026, 12, 12), QTime(10, 0));
        auto orcamento = [&](int numero, const char* contato, const char* doc, int loja) {
            const int d = novaNota(*dm, numero, agora, u("D"));
            dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CONTATO = :c, CNPJ_CPF = :d, COD_LOJA = :l, "
                             "CHK_BAIXA = 'T' WHERE DOCUMENTO = :n"),
                           {{u("c"), u(contato)}, {u("d"), u(doc)}, {u("l"), loja}, {u("n"), d}});
        };
        orcamento(200001, "ANA", "52998224725", 1);
        orcamento(200002, "D'ÁVILA EVENTOS", "11222333000181", 2);
        orcamento(200003, "100% ALGODÃO", "", 1);
        novaNota(*dm, 7, agora, u("P"));
        QList<int> achados;
        for (const LinhaLocaliza& l :
             ClientesDav(*dm).localiza(static_cast<OpcaoLocaliza>(opcao), valor))
            achados << l.NUM_COMANDA;
        QCOMPARE(achados, numeros);
    }

    void condicaoDePrecoSoNoCabecalhoAberto()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        ClientesDav c(*dm);
        QCOMPARE(c.condicoes().size(), 3);
        const QDateTime agora(QDate(2026, 12, 12), QTime(10, 0));
        const int doc = novaNota(*dm, 12, agora);
        // The condition is accepted while the header is open.
        QVERIFY(c.gravaCondicao(doc, 2));
        QCOMPARE(dm->escalar(u("qrInsertCmdNota"),
                             {{u("PNUM_COMANDA"), 12}, {u("PLOJA"), 1}, {u("pTipo_Doc"), u("C")}})
                     .isValid(),
                 true);
        // Settling the header and setting a table number make the next write refused. The read
        // below shows that condition 2 and table 5 are kept, so a refused write changes neither
        // column.
        dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T', MESA = 5 WHERE DOCUMENTO = :d"),
                       {{u("d"), doc}});
        QVERIFY(!c.gravaCondicao(doc, 3));
        QSqlQuery q;
        dm->ExecutaSQL(u("SELECT COD_CONDICAO_PRECO, MESA FROM CMD_NOTA WHERE DOCUMENTO = :d"), q,
                       {{u("d"), doc}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 5);
    }
};

QTEST_GUILESS_MAIN(TstClientesDav)
#include "tst_clientesdav.moc"
