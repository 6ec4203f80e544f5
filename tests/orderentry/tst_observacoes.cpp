/*
 * Exercises Observacoes against a fresh test database: writing an observation's text onto an order
 * item, reading ready-made texts by their code, and inserting, changing and deleting those texts.
 * Each test reads the item's OBS column back directly to see what was actually stored.
 */
#include "orderentry/Observacoes.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "support/NovosDocumentos.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace
{
QString obsDoItem(TDMXAL& dm, int doc)
{
    QSqlQuery q;
    dm.ExecutaSQL(u("SELECT OBS FROM CMD_ITEM WHERE DOCUMENTO = :d AND NUM_ITEM = 1"), q,
                  {{u("d"), doc}});
    // Returns a marker when item 1 is missing, so a missing row never compares equal to an empty
    // observation.
    return q.next() ? q.value(0).toString() : u("<sem item>");
}

// Creates a header on card 5 with one item, so item 1 of the returned document always exists.
int umItem(TDMXAL& dm)
{
    const QDateTime quando(QDate(2026, 12, 11), QTime(20, 0));
    const int doc = novaNota(dm, 5, quando);
    novoItem(dm, doc, 5, quando, {13, 0.5, 139.9, 0.0});
    return doc;
}
} // namespace

class TstObservacoes : public QObject
{
    Q_OBJECT
private slots:
    void observacaoDoItem()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        Observacoes obs(*dm);
        const int doc = umItem(*dm);
        obs.gravaNoItem(doc, 1, obs.texto(2));
        QCOMPARE(obsDoItem(*dm, doc), u("BEM PASSADO"));
        obs.gravaNoItem(doc, 1, u("D'ÁGUA, SEM SAL"));
        QCOMPARE(obsDoItem(*dm, doc), u("D'ÁGUA, SEM SAL"));
        // A 100-character text is stored as its first 60 characters.
        obs.gravaNoItem(doc, 1, QString(100, QLatin1Char('X')));
        QCOMPARE(obsDoItem(*dm, doc), QString(60, QLatin1Char('X')));
        obs.gravaNoItem(doc, 1, QString());
        QCOMPARE(obsDoItem(*dm, doc), QString());
        // An unknown code gives an empty text rather than an error.
        QCOMPARE(obs.texto(999), QString());
    }

    void cadastro()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        Observacoes obs(*dm);
        QVERIFY_THROWS_EXCEPTION(Falha, obs.insere(u("   ")));
        // The text is upper-cased but keeps its surrounding spaces. A text made only of blanks is
        // refused with Falha instead.
        const int cod = obs.insere(u(" sem cebola roxa "));
        QCOMPARE(obs.texto(cod), u(" SEM CEBOLA ROXA "));
        obs.altera(cod, u("sem pimenta"));
        QCOMPARE(obs.texto(cod), u("SEM PIMENTA"));
        // Deleting a ready-made observation leaves the items that carry its text.
        const int doc = umItem(*dm);
        obs.gravaNoItem(doc, 1, obs.texto(cod));
        obs.exclui(cod);
        QCOMPARE(obs.texto(cod), QString());
        QCOMPARE(obsDoItem(*dm, doc), u("SEM PIMENTA"));
    }
};

QTEST_GUILESS_MAIN(TstObservacoes)
#include "tst_observacoes.moc"
