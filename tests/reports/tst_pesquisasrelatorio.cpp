// The report frame's record searches on the demo shop: bound values, names checked against
// the schema, the lower-bound and empty-result messages with the silent abort.
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "reports/PesquisasRelatorio.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"

#include <QtTest>

class TstPesquisasRelatorio : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;

private slots:
    // Each test gets a fresh folder and database, so rows and statement counts never carry over
    // from one test to the next.
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm);
    }
    void cleanup()
    {
        m_dm.reset();
        m_pasta.reset();
    }

    void inicialZeroAvisaENaoConsulta()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // instrucoes counts statements run on the connection; an equal count afterwards proves the
        // zero start aborted before any query was sent.
        const qint64 antes = m_dm->instrucoes();
        QVERIFY_THROWS_EXCEPTION(
            AbortoSilencioso, p.PesquisaPadrao(u("PRODUTO"), u("COD_PROD"), 0, 10, u("DESCRICAO")));
        QCOMPARE(m_dm->instrucoes(), antes);
        QCOMPARE(i.mensagens,
                 QStringList{u("Informe um valor maior que zero para código inicial! ")});
        // The text-keyed search fails the same way on an empty start but with its own wording,
        // which mensagens.last() picks out as the second message.
        QVERIFY_THROWS_EXCEPTION(
            AbortoSilencioso,
            p.pesquisaPromocao(u("PRODUTO"), u("DESCRICAO"), QString(), u("Z"), u("DESCRICAO")));
        QCOMPARE(i.mensagens.last(),
                 u("Informe um valor diferente de vazio para código inicial! "));
    }

    void padraoFiltraALojaEOrdena()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        p.PesquisaPadrao(u("PRODUTO"), u("COD_PROD"), 1, 99999999, u("DESCRICAO DESC"));
        QVERIFY(cds.quantidade() > 3);
        // With DESCRICAO DESC, the first row's description must sort at or after the second's.
        QVERIFY(cds.valor(0, u("DESCRICAO")).toString() >= cds.valor(1, u("DESCRICAO")).toString());
        QVERIFY(i.mensagens.isEmpty());
    }

    void nenhumRegistroAvisaAFaixa()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // A range that holds no products raises an information message naming both ends of the
        // range, then aborts silently.
        QVERIFY_THROWS_EXCEPTION(
            AbortoSilencioso,
            p.PesquisaEmpresa(u("PRODUTO"), u("COD_PROD"), 900000, 900001, u("COD_PROD")));
        QCOMPARE(
            i.mensagens,
            QStringList{u("Informação!\rNenhum registro encontrado entre [ 900000 e 900001 ]")});
    }

    // Typed text is a value, never SQL: the quote finds nothing instead of every row.
    void textoDigitadoEhValor()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // As plain strings the start sorts after the lone quote that ends the range, so the range
        // is empty and exactly one message is expected; a sane A..C range must then keep every
        // description below C.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, p.pesquisaPromocao(u("PRODUTO"), u("DESCRICAO"),
                                                                      u("' OR 1=1 OR '' = '"),
                                                                      u("'"), u("DESCRICAO")));
        QCOMPARE(i.mensagens.size(), 1);
        p.pesquisaPromocao(u("PRODUTO"), u("DESCRICAO"), u("A"), u("C"), u("DESCRICAO"));
        for (int n = 0; n < cds.quantidade(); ++n)
            QVERIFY(cds.valor(n, u("DESCRICAO")).toString() < u("C"));
    }

    void nomesForaDoEsquemaRecusados_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("ordem");
        // Each row smuggles SQL into one name; table, field and order must all match the schema,
        // and an order naming no existing column is refused as well.
        QTest::newRow("tabela") << u("PRODUTO; DROP TABLE LOJA") << u("COD_PROD") << u("COD_PROD");
        QTest::newRow("campo") << u("PRODUTO") << u("1=1 OR COD_PROD") << u("COD_PROD");
        QTest::newRow("ordem") << u("PRODUTO") << u("COD_PROD") << u("(SELECT 1)");
        QTest::newRow("ordem inexistente") << u("PRODUTO") << u("COD_PROD") << u("NADA");
    }
    void nomesForaDoEsquemaRecusados()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, ordem);
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // Rejected names throw Falha, not AbortoSilencioso, and show the user no message.
        QVERIFY_THROWS_EXCEPTION(Falha, p.PesquisaPadrao(tabela, campo, 1, 10, ordem));
        QVERIFY(i.mensagens.isEmpty());
    }

    void funcionariosComSetorEAfastamento()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // The plain IS NULL condition is accepted and the result carries a DESCRICAO column;
        // anything appended to the condition makes the call throw Falha.
        p.PesquisaFuncionario(1, 99999999, u("IS NULL"), u("C.NOME"));
        QVERIFY(cds.quantidade() > 0);
        QVERIFY(cds.temCampo(u("DESCRICAO")));
        QVERIFY_THROWS_EXCEPTION(Falha,
                                 p.PesquisaFuncionario(1, 9, u("IS NULL OR 1=1"), u("C.NOME")));
    }

    void clientesPorSituacao()
    {
        ConjuntoDados cds(*m_dm);
        InteracaoRoteirizada i;
        PesquisasRelatorio p(cds, 1, i);
        // The four situation flags take T or F; a flag carrying a quote and OR is refused with
        // Falha instead of widening the filter.
        p.PesquisaCliente(1, 99999999, u("T"), u("F"), u("T"), u("F"), u("NOME"));
        QVERIFY(cds.quantidade() > 0);
        QVERIFY_THROWS_EXCEPTION(
            Falha, p.PesquisaCliente(1, 9, u("T') OR ('1"), u("F"), u("T"), u("F"), u("NOME")));
    }
};

QTEST_MAIN(TstPesquisasRelatorio)
#include "tst_pesquisasrelatorio.moc"
