/*
 * Tests RotinasPadrao against the test database for store 1 and an InteracaoRoteirizada that
 * records each message the routines show. initTestCase opens the database, adds products 9001 to
 * 9003 and a code 13 in store 2, then builds the routines over the database and the recorder. init
 * clears the recorded messages before every slot, so each test sees only its own. The slots cover
 * product lookup step by step, next free codes, refusal of table and column names outside the
 * schema, name searches, existence and delete checks, employee lookup and the store's number
 * formats.
 */
#include "platform/Falha.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"
#include "ui/RotinasPadrao.h"

#include <QtTest>

// The record routines on one demo shop (store 1, scale code of 4 digits, 2 decimals) with a
// few products of their own for the lookups the shop does not show.
class TstRotinasPadrao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void procuraProd_data();
    void procuraProd();
    void procuraProdNadaEncontrado();
    void autoInc();
    void nomesForaDoEsquemaSaoRecusados_data();
    void nomesForaDoEsquemaSaoRecusados();
    void pesquisa_data();
    void pesquisa();
    void verificaSeExisteEDelete();
    void procuraFunc_data();
    void procuraFunc();
    void formatosDaLoja();

private:
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    std::unique_ptr<InteracaoRoteirizada> m_interacao;
    // It is given *m_dm and *m_interacao, which is why cleanupTestCase resets it before the
    // database and the folder.
    std::unique_ptr<RotinasPadrao> m_rotinas;
};

void TstRotinasPadrao::init()
{
    m_interacao->mensagens.clear();
}

void TstRotinasPadrao::initTestCase()
{
    m_pasta = std::make_unique<PastaTeste>();
    QString erro;
    m_dm = abreBancoTeste(*m_pasta, true, &erro);
    // The error text must come back empty, so a failed open shows its message in the comparison.
    QCOMPARE(erro, QString());
    const char* produtos[] = {
        // a supplier reference that starts with R
        "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, REFERENCIA_FORN, CHK_ATIVO) "
        "VALUES (9001, 1, 'FILTRO DE CAFÉ', 'R-7788', 'T')",
        // a barcode that is also another product's package barcode
        "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CODIGO_BARRAS, CHK_ATIVO) "
        "VALUES (9002, 1, 'SUCO DE UVA 1L', '7890000000017', 'T')",
        "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, BARRAS_EMBALAGEM, "
        "VLR_FATOR_CONV_COMPRA, CHK_ATIVO) VALUES (9003, 1, 'SUCO DE UVA CX 6', '7890000000017', "
        "6, 'T')",
        // the same code in another store
        "INSERT INTO PRODUTO (COD_PROD, COD_LOJA, DESCRICAO, CHK_ATIVO) "
        "VALUES (13, 2, 'OUTRA LOJA', 'T')",
    };
    for (const char* sql : produtos)
        m_dm->ExecutaSQL(QString::fromUtf8(sql));
    m_interacao = std::make_unique<InteracaoRoteirizada>();
    m_rotinas = std::make_unique<RotinasPadrao>(*m_dm, 1, *m_interacao);
}

void TstRotinasPadrao::cleanupTestCase()
{
    m_rotinas.reset();
    m_dm.reset();
    m_pasta.reset();
}

void TstRotinasPadrao::procuraProd_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<double>("etiqueta");
    QTest::addColumn<double>("fator");
    // passo is the lookup step that found the product, numbered as the rows show: 1 code, 2 scale
    // label, 3 barcode, 4 supplier reference, 5 linked barcode, 6 package barcode.
    QTest::newRow("codigo") << "13" << 1 << 13 << 0.0 << 0.0;
    // Leading zeros are dropped, so 000013 finds the same product; the 13 of store 2 is not
    // returned because the routines work for store 1.
    QTest::newRow("codigo com zeros") << "000013" << 1 << 13 << 0.0 << 0.0;
    // The label yields product 14 and a value of 123.45, read with the shop's 4-digit code and 2
    // decimals.
    QTest::newRow("etiqueta da balanca") << "2001400123459" << 2 << 14 << 123.45 << 0.0;
    QTest::newRow("codigo de barras") << "7891991010856" << 3 << 37 << 0.0 << 0.0;
    QTest::newRow("referencia") << "R-7788" << 4 << 9001 << 0.0 << 0.0;
    QTest::newRow("barras vinculada") << "7891991010849" << 5 << 37 << 0.0 << 0.0;
    // A package barcode match also reports that package's factor, 12 here; every other step leaves
    // it at 0.
    QTest::newRow("barras da embalagem") << "7891991010863" << 6 << 37 << 0.0 << 12.0;
    // Found by its barcode: the package barcode of another product must not replace it.
    QTest::newRow("achado nao e trocado pela embalagem")
        << "7890000000017" << 3 << 9002 << 0.0 << 0.0;
}

void TstRotinasPadrao::procuraProd()
{
    QFETCH(QString, texto);
    QFETCH(int, passo);
    QFETCH(int, codigo);
    QFETCH(double, etiqueta);
    QFETCH(double, fator);
    const ProdutoEncontrado p = m_rotinas->ProcuraProd(
        QStringLiteral("PRODUTO"), QStringLiteral("COD_PROD"), texto, int(texto.size()));
    QCOMPARE(p.passo, passo);
    QCOMPARE(p.valor.toInt(), codigo);
    QCOMPARE(p.valorEtiqueta, etiqueta);
    QCOMPARE(p.fatorEmbalagem, fator);
    // A product that is found shows no message.
    QVERIFY(m_interacao->mensagens.isEmpty());
}

void TstRotinasPadrao::procuraProdNadaEncontrado()
{
    // An unknown code, wildcards with a quote, text with a quote and a semicolon, and a label for
    // an unknown product all must end at step 0 with value 0 and one message echoing the text.
    for (const QString& texto :
         {QStringLiteral("999"), QStringLiteral("R'%_"), QStringLiteral("7'; DROP TABLE X"),
          QStringLiteral("2999900000000")}) {
        // init runs once per slot, not once per loop turn, so each pass clears the messages
        // itself.
        m_interacao->mensagens.clear();
        const ProdutoEncontrado p = m_rotinas->ProcuraProd(
            QStringLiteral("PRODUTO"), QStringLiteral("COD_PROD"), texto, int(texto.size()));
        QCOMPARE(p.passo, 0);
        QCOMPARE(p.valor.toInt(), 0);
        QCOMPARE(m_interacao->mensagens,
                 QStringList{QString::fromUtf8("Informação.!\rNenhum registro encontrado com [ ") +
                             texto + QStringLiteral(" ]")});
    }
}

void TstRotinasPadrao::autoInc()
{
    m_dm->ExecutaSQL(QStringLiteral("CREATE TABLE T_VAZIA (CODIGO INTEGER)"));
    // Both an empty table and one holding only a NULL code give 1.
    QCOMPARE(m_rotinas->AutoInc(QStringLiteral("T_VAZIA"), QStringLiteral("CODIGO")), 1);
    m_dm->ExecutaSQL(QStringLiteral("INSERT INTO T_VAZIA (CODIGO) VALUES (NULL)"));
    QCOMPARE(m_rotinas->AutoInc(QStringLiteral("T_VAZIA"), QStringLiteral("CODIGO")), 1);
    // Lower-case names are accepted for SETOR and COD_SETOR.
    QCOMPARE(m_rotinas->AutoInc(QStringLiteral("setor"), QStringLiteral("cod_setor")), 6);
}

void TstRotinasPadrao::nomesForaDoEsquemaSaoRecusados_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tabela inexistente") << "NAO_HA"
                                        << "COD"
                                        << "Tabela inexistente: NAO_HA";
    QTest::newRow("coluna inexistente") << "SETOR"
                                        << "NAO_HA"
                                        << "Coluna inexistente: SETOR.NAO_HA";
    // A name with SQL after it is not in the schema, so it is refused with the whole text in the
    // message.
    QTest::newRow("texto na tabela") << "SETOR; DELETE FROM SETOR"
                                     << "COD_SETOR"
                                     << "Tabela inexistente: SETOR; DELETE FROM SETOR";
    QTest::newRow("texto na coluna") << "SETOR"
                                     << "COD_SETOR) FROM SETOR; DELETE FROM SETOR --"
                                     << "Coluna inexistente: SETOR.COD_SETOR) FROM SETOR; DELETE "
                                        "FROM SETOR --";
}

void TstRotinasPadrao::nomesForaDoEsquemaSaoRecusados()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, mensagem);
    // confere runs a call that must throw Falha with the expected message; if the call returns
    // normally, the test fails.
    auto confere = [&](auto&& chamada) {
        try {
            chamada();
            QFAIL("a name outside the schema was accepted");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), mensagem);
        }
    };
    ConjuntoDados conjunto(*m_dm);
    // All five routines below that take a table or column name are expected to refuse it the same
    // way.
    confere([&] { m_rotinas->AutoInc(tabela, coluna); });
    confere([&] { m_rotinas->VerificaDelete(tabela, coluna, 1); });
    confere([&] { m_rotinas->Pesquisa(conjunto, tabela, coluna, QStringLiteral("A")); });
    confere([&] { m_rotinas->ProcuraProd(tabela, coluna, QStringLiteral("1"), 1); });
    confere([&] { m_rotinas->VerificaSeExiste(tabela, {{coluna, 1}}); });
    // SETOR still gives the same next code, 6, as in autoInc, so none of the refused texts changed
    // the table.
    QCOMPARE(m_rotinas->AutoInc(QStringLiteral("SETOR"), QStringLiteral("COD_SETOR")), 6);
}

void TstRotinasPadrao::pesquisa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<bool>("avisou");
    // The lower-case start of a name is enough to find it in upper case.
    QTest::newRow("prefixo") << "ana" << QStringList{QStringLiteral("ANA PAULA SOUZA")} << false;
    // Accented lower-case text matches the accented upper-case name.
    QTest::newRow("acentos") << QString::fromUtf8("maria josé")
                             << QStringList{QString::fromUtf8("MARIA JOSÉ FERREIRA")} << false;
    // Wildcards and quotes are letters like any other: nobody's name has them.
    QTest::newRow("percentual") << "%" << QStringList() << true;
    QTest::newRow("sublinhado") << "_NA" << QStringList() << true;
    QTest::newRow("aspas") << "D'AVILA" << QStringList() << true;
}

void TstRotinasPadrao::pesquisa()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    QFETCH(bool, avisou);
    ConjuntoDados conjunto(*m_dm);
    m_rotinas->Pesquisa(conjunto, QStringLiteral("FUNCIONARIO"), QStringLiteral("NOME"), texto);
    // When nothing matches, the routine shows one message and the set holds the whole table of 7
    // employees.
    if (avisou) {
        QCOMPARE(m_interacao->mensagens,
                 QStringList{QString::fromUtf8("Informação.!\rNenhum registro encontrado com [ ") +
                             texto + QStringLiteral(" ]")});
        QCOMPARE(conjunto.quantidade(), 7); // the whole table again
        return;
    }
    QStringList achados;
    for (int i = 0; i < conjunto.quantidade(); ++i)
        achados << conjunto.valor(i, QStringLiteral("NOME")).toString();
    QCOMPARE(achados, nomes);
    QVERIFY(m_interacao->mensagens.isEmpty());
}

void TstRotinasPadrao::verificaSeExisteEDelete()
{
    // The empty DESCRICAO does not match, but COD_SETOR 3 does, so its field name is returned and
    // one message names the value 3.
    const QString campo = m_rotinas->VerificaSeExiste(
        QStringLiteral("SETOR"),
        {{QStringLiteral("DESCRICAO"), QString()}, {QStringLiteral("COD_SETOR"), 3}});
    QCOMPARE(campo, QStringLiteral("COD_SETOR"));
    QCOMPARE(m_interacao->mensagens,
             QStringList{QString::fromUtf8("Informação!\rO registro: [ 3 ] já está cadastrado")});
    // A quoted description that no row has gives an empty name.
    QCOMPARE(m_rotinas->VerificaSeExiste(QStringLiteral("SETOR"),
                                         {{QStringLiteral("DESCRICAO"), QStringLiteral("B'AR")}}),
             QString());

    // True when some PRODUTO row has department 4, false for 77; the quoted text at the end
    // matches no description.
    QVERIFY(m_rotinas->VerificaDelete(QStringLiteral("PRODUTO"), QStringLiteral("COD_DEPART"), 4));
    QVERIFY(
        !m_rotinas->VerificaDelete(QStringLiteral("PRODUTO"), QStringLiteral("COD_DEPART"), 77));
    QVERIFY(!m_rotinas->VerificaDelete(QStringLiteral("SETOR"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("SAL' OR '1'='1")));
}

void TstRotinasPadrao::procuraFunc_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("codigo");
    QTest::newRow("codigo") << "3" << 3;
    // A badge number finds employee 3 just as the plain code does.
    QTest::newRow("cracha") << "20000003" << 3;
    QTest::newRow("letras") << "AB" << 0;
    QTest::newRow("aspas no cracha") << "1' OR '1'='1" << 0;
    // 999 finds nobody in store 1.
    QTest::newRow("outra loja nao") << "999" << 0;
}

void TstRotinasPadrao::procuraFunc()
{
    QFETCH(QString, texto);
    QFETCH(int, codigo);
    const auto linhas = m_rotinas->ProcuraFunc(texto);
    // A found employee is a single row; no match gives an empty list.
    QCOMPARE(linhas.size(), codigo ? 1 : 0);
    if (codigo)
        QCOMPARE(linhas.first().value(QStringLiteral("COD_FUNC")).toInt(), codigo);
}

void TstRotinasPadrao::formatosDaLoja()
{
    // Two decimals in the configuration give the mask #,##0.00; Conta_Casas(n) writes '0.'
    // followed by n zeros, so 3 gives 0.000 and 0 gives '0.'.
    QCOMPARE(m_rotinas->Casas_Decimais(), QStringLiteral("#,##0.00"));
    QCOMPARE(RotinasPadrao::Conta_Casas(3), QStringLiteral("0.000"));
    QCOMPARE(RotinasPadrao::Conta_Casas(0), QStringLiteral("0."));
    QCOMPARE(m_rotinas->Caption_MargMark(), QStringLiteral("Mark-up"));

    ConjuntoDados conjunto(*m_dm);
    conjunto.abre(QStringLiteral("SELECT COD_PROD, VLR_PRECO FROM PRODUTO WHERE COD_PROD = 11"),
                  {});
    // The store's mask applies to VLR_PRECO, so 119 shows as 119,00 with a decimal comma, while
    // COD_PROD keeps its plain text.
    m_rotinas->FormataField(conjunto);
    QCOMPARE(conjunto.texto(QStringLiteral("VLR_PRECO")), QStringLiteral("119,00"));
    QCOMPARE(conjunto.texto(QStringLiteral("COD_PROD")), QStringLiteral("11"));

    // The configuration is read again on each call: with 0 decimals the mask is empty, and with
    // the flag at 'T' the caption becomes Margem.
    m_dm->ExecutaSQL(QStringLiteral(
        "UPDATE CONFIGURACAO SET DECIMAIS = 0, CHK_MARK_MARGE = 'T' WHERE COD_LOJA = 1"));
    QCOMPARE(m_rotinas->Casas_Decimais(), QString());
    QCOMPARE(m_rotinas->Caption_MargMark(), QStringLiteral("Margem"));
}

QTEST_GUILESS_MAIN(TstRotinasPadrao)
#include "tst_rotinaspadrao.moc"
