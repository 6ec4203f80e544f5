/*
 * Exercises ConjuntoDados, a record set filled by a SELECT and written back to the table named
 * with defineTabela. Each test function starts from a new folder and database whose T_AUTO holds
 * UM and DOIS at IDs 1 and 2. Rows are changed in the set with Append, Edit, Delete and Post and
 * kept as pending changes, counted by ChangeCount. ApplyUpdates sends them and gives an empty
 * string on success or the refusal text otherwise. Counts are read straight from the table through
 * conta, so they show what was written rather than what the set holds.
 */
#include "platform/Utilidades.h"
#include "support/TestSupport.h"
#include "ui/ConjuntoDados.h"

#include <QtTest>

// Writing a record set back to its table: the key of a new row comes from the server, and an
// update or delete that finds no row is refused instead of passing for written. A second
// connection on the same file plays another terminal.
class TstConjuntoDados : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acaoDepoisDeInserir_data();
    void acaoDepoisDeInserir();
    void linhaSumiuEmOutroTerminal_data();
    void linhaSumiuEmOutroTerminal();
    void cancelaExclusaoPendente();
    void valorFormatado_data();
    void valorFormatado();

private:
    // Counts rows of T_AUTO whose NOME matches exactly, asking the database and not any open set;
    // finish ends the query before returning, so no result stays open while the test keeps
    // writing.
    int conta(const QString& nome)
    {
        QSqlQuery q;
        m_dm->ExecutaSQL(u("SELECT COUNT(*) FROM T_AUTO WHERE NOME = :n"), q, {{u("n"), nome}});
        q.next();
        const int n = q.value(0).toInt();
        q.finish();
        return n;
    }
    // Opens a set over all of T_AUTO ordered by ID, so position 0 is ID 1 and position 1 is ID 2;
    // defineTabela names the table that ApplyUpdates writes to.
    std::unique_ptr<ConjuntoDados> abreConjunto()
    {
        auto c = std::make_unique<ConjuntoDados>(*m_dm);
        c->defineComando(u("SELECT * FROM T_AUTO ORDER BY ID"));
        c->defineTabela(u("T_AUTO"));
        c->abre();
        return c;
    }

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
};

// Runs before each test function, so every case gets its own file and the two seed rows; with
// AUTOINCREMENT the next insert takes ID 3.
void TstConjuntoDados::init()
{
    m_pasta = std::make_unique<PastaTeste>();
    m_dm = abreBancoTeste(*m_pasta);
    m_dm->ExecutaSQL(u("CREATE TABLE T_AUTO (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "NOME VARCHAR(20) NOT NULL, ATIVO CHAR(1) DEFAULT 'T')"));
    m_dm->ExecutaSQL(u("INSERT INTO T_AUTO (NOME) VALUES ('UM'), ('DOIS')"));
}

void TstConjuntoDados::cleanup()
{
    m_dm.reset();
    m_pasta.reset();
}

void TstConjuntoDados::acaoDepoisDeInserir_data()
{
    QTest::addColumn<bool>("exclui");
    QTest::newRow("alterar") << false;
    QTest::newRow("deletar") << true;
}

// Alterar or Deletar right after Salvar act on the row just written, not on nothing.
void TstConjuntoDados::acaoDepoisDeInserir()
{
    QFETCH(bool, exclui);
    auto c = abreConjunto();
    c->Append();
    c->defineValor(u("NOME"), u("TRES"));
    c->Post();
    QCOMPARE(c->ApplyUpdates(), QString());
    // The set never had an ID for the new row: 3 is the key the server assigned, read back by
    // ApplyUpdates.
    QCOMPARE(c->valor(u("ID")).toInt(), 3);
    if (exclui) {
        c->Delete();
    } else {
        c->Edit();
        c->defineValor(u("NOME"), u("TERCEIRO"));
        c->Post();
    }
    QCOMPARE(c->ApplyUpdates(), QString());
    // TRES is gone either way, deleted or renamed to TERCEIRO, while both seed rows stay, so a
    // write aimed at the wrong key would show here.
    QCOMPARE(conta(u("TRES")), 0);
    QCOMPARE(conta(u("TERCEIRO")), exclui ? 0 : 1);
    QCOMPARE(conta(u("UM")) + conta(u("DOIS")), 2);
    QCOMPARE(c->quantidade(), exclui ? 2 : 3);
}

// Each row gives the statement the other terminal runs and whether the set deletes or edits row ID
// 2. Changing the key to 20 keeps the row but moves it away from the key the set holds.
void TstConjuntoDados::linhaSumiuEmOutroTerminal_data()
{
    QTest::addColumn<QString>("outroTerminal");
    QTest::addColumn<bool>("exclui");
    const QString removida = u("DELETE FROM T_AUTO WHERE ID = 2");
    const QString chaveMudou = u("UPDATE T_AUTO SET ID = 20 WHERE ID = 2");
    QTest::newRow("alteracao de linha removida") << removida << false;
    QTest::newRow("alteracao de linha com outra chave") << chaveMudou << false;
    QTest::newRow("exclusao de linha removida") << removida << true;
}

void TstConjuntoDados::linhaSumiuEmOutroTerminal()
{
    QFETCH(QString, outroTerminal);
    QFETCH(bool, exclui);
    auto c = abreConjunto();
    c->vaiPara(1);
    {
        auto outro = abreBancoTeste(*m_pasta);
        outro->ExecutaSQL(outroTerminal);
    }
    if (exclui) {
        c->Delete();
        QCOMPARE(c->quantidade(), 1);
    } else {
        c->Edit();
        c->defineValor(u("NOME"), u("SEGUNDO"));
        c->Post();
    }
    QCOMPARE(c->ApplyUpdates(), u("Registro não encontrado ou alterado por outro usuário"));
    QCOMPARE(c->ChangeCount(), 1); // still pending: nothing was taken as written
    QCOMPARE(conta(u("SEGUNDO")), 0);
    // retomaEdicao brings the refused change back: a refused delete puts DOIS back at position 1
    // while browsing, and a refused edit returns to editing with SEGUNDO still in the field.
    c->retomaEdicao();
    QCOMPARE(c->quantidade(), 2);
    QCOMPARE(c->atual(), 1);
    if (exclui) {
        QCOMPARE(c->estado(), ConjuntoDados::Estado::Navegando);
        QCOMPARE(c->valor(u("NOME")).toString(), u("DOIS"));
    } else {
        QCOMPARE(c->estado(), ConjuntoDados::Estado::Editando);
        QCOMPARE(c->valor(u("NOME")).toString(), u("SEGUNDO"));
    }
}

// Cancelling brings back every row as the database has it, a deleted one where it stood.
void TstConjuntoDados::cancelaExclusaoPendente()
{
    auto c = abreConjunto();
    c->Append();
    c->defineValor(u("NOME"), u("NOVO"));
    c->Post();
    c->vaiPara(0);
    c->Delete();
    c->vaiPara(0);
    c->Edit();
    c->defineValor(u("NOME"), u("MUDOU"));
    c->Post();
    // Three changes pending: NOVO appended, UM deleted and DOIS renamed, so 2 rows plus 1 minus 1
    // leaves 2; cancelling drops NOVO and puts UM back at position 0.
    QCOMPARE(c->quantidade(), 2);
    c->CancelUpdates();
    QCOMPARE(c->ChangeCount(), 0);
    QCOMPARE(c->quantidade(), 2);
    QCOMPARE(c->valor(0, u("NOME")).toString(), u("UM"));
    QCOMPARE(c->valor(1, u("NOME")).toString(), u("DOIS"));
}

QTEST_GUILESS_MAIN(TstConjuntoDados)
#include "tst_conjuntodados.moc"

void TstConjuntoDados::valorFormatado_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("texto");
    // 2.675 is stored as 2.67499999...; shown, it is the amount it stands for.
    QTest::newRow("meio centavo sobe") << 2.675 << u("#,##0.00") << u("2,68");
    QTest::newRow("milhar") << 1234.5 << u("#,##0.00") << u("1.234,50");
    QTest::newRow("negativo") << -1.005 << u("#,##0.00") << u("-1,01");
}

void TstConjuntoDados::valorFormatado()
{
    QFETCH(double, valor);
    QFETCH(QString, formato);
    QFETCH(QString, texto);
    m_dm->ExecutaSQL(u("CREATE TABLE T_VALOR (ID INTEGER PRIMARY KEY, VLR REAL)"));
    m_dm->ExecutaSQL(u("INSERT INTO T_VALOR (ID, VLR) VALUES (1, :v)"), {{u("v"), valor}});
    ConjuntoDados c(*m_dm);
    c.defineComando(u("SELECT ID, VLR FROM T_VALOR"));
    c.abre();
    // The format is set on the field after abre; the text uses a comma for decimals and a dot for
    // thousands, so 1234.5 with #,##0.00 gives 1.234,50.
    c.info(u("VLR")).formato = formato;
    QCOMPARE(c.texto(u("VLR")), texto);
}
