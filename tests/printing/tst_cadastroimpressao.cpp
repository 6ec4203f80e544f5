/*
 * Tests the registries of printers and print lists, and the routing rows that send a department or
 * sub-department of a list to a printer. Each test opens a fresh demo database in its own
 * PastaTeste folder. The checks therefore rely only on the demo rows, such as lists 1 and 2 and
 * printer 1 with its routes, and never on an earlier case. VinculosImpressora is checked through
 * its Resultado codes, grade() row counts and procura read-backs. CadastroImpressoras and
 * CadastroListas are checked for upper-casing, truncation, rejected descriptions and failures
 * raised as Falha.
 */
#include "data/GravaLinha.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "printing/CadastroImpressao.h"
#include "printing/VinculosImpressora.h"
#include "support/TestSupport.h"

#include <QtTest>

using Resultado = VinculosImpressora::Resultado;
// Registers the result enum with Qt's metatype system so it can be a column type of the QTest data
// tables.
Q_DECLARE_METATYPE(Resultado)

namespace
{
// A null QVariant, such as kSemSub, becomes no sub-department; any other value is read as an int,
// so QVariant(0) stays sub-department 0.
std::optional<int> sub(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// A QVariant of type int with no value: isNull() is true, so sub() maps it to nullopt, meaning a
// row for the whole department.
const QVariant kSemSub = QVariant(QMetaType::fromType<int>());

// The ID of the demo routing row of that list, department, sub-department and printer.
int idVinculo(TDMXAL& dm, int lista, int dep, int subDep, int imp)
{
    QSqlQuery q;
    dm.ExecutaSQL(u("SELECT ID FROM CMD_LISTA_IMPRESSAO_ITEM WHERE COD_LISTA = :l AND "
                    "COD_DEPART = :d AND COD_SUBDEPART = :s AND COD_IMP = :i"),
                  q, {{u("l"), lista}, {u("d"), dep}, {u("s"), subDep}, {u("i"), imp}});
    // Gives 0 when no row matches; when several match, the first one returned is used.
    return q.next() ? q.value(0).toInt() : 0;
}

// Counts across every list, so a route present in both demo lists counts 2.
int contaVinculos(TDMXAL& dm, int dep, int subDep, int imp)
{
    QSqlQuery q;
    dm.ExecutaSQL(u("SELECT COUNT(*) FROM CMD_LISTA_IMPRESSAO_ITEM WHERE COD_DEPART = :d AND "
                    "COD_SUBDEPART = :s AND COD_IMP = :i"),
                  q, {{u("d"), dep}, {u("s"), subDep}, {u("i"), imp}});
    q.next();
    return q.value(0).toInt();
}
} // namespace

class TstCadastroImpressao : public QObject
{
    Q_OBJECT

private slots:
    // The checks run in order; a row without sub-department covers all of the department's.
    void salvaVinculo_data()
    {
        QTest::addColumn<QVariantList>("antes"); // a row inserted first: list, dep, sub, printer
        QTest::addColumn<int>("lista");
        QTest::addColumn<int>("dep");
        QTest::addColumn<QVariant>("sub");
        QTest::addColumn<int>("imp");
        QTest::addColumn<Resultado>("esperado");
        const QVariantList nada;
        // Each row holds a setup row to insert first, then the list, department, sub-department
        // and printer tried, and the expected result.
        QTest::newRow("sem lista")
            << nada << 0 << 1 << QVariant(1) << 1 << Resultado::ListaInvalida;
        // List, department and printer are all zero, and the list error is reported, so the list
        // is checked before the other fields.
        QTest::newRow("nada escolhido")
            << nada << 0 << 0 << kSemSub << 0 << Resultado::ListaInvalida;
        QTest::newRow("sem departamento")
            << nada << 1 << 0 << kSemSub << 1 << Resultado::DepartamentoInvalido;
        QTest::newRow("sem impressora")
            << nada << 1 << 1 << QVariant(1) << 0 << Resultado::ImpressoraInvalida;
        // Department 1, sub 1, printer 1 already exists in list 1 of the demo data, so it is
        // refused.
        QTest::newRow("repetido na lista")
            << nada << 1 << 1 << QVariant(1) << 1 << Resultado::Repetido;
        QTest::newRow("mesmo vínculo em outra lista")
            << nada << 2 << 4 << QVariant(1) << 1 << Resultado::Gravado;
        // Sub-department 0 is a value of its own, distinct from no sub-department; it is stored,
        // and the next case shows that a second identical row is refused.
        QTest::newRow("departamento sem sub (0)")
            << nada << 1 << 1 << QVariant(0) << 2 << Resultado::Gravado;
        QTest::newRow("0 repetido")
            << QVariantList{1, 1, 0, 2} << 1 << 1 << QVariant(0) << 2 << Resultado::Repetido;
        // A whole-department row is accepted even though list 1 already routes sub 1 of department
        // 1 to printer 1. Only an existing null row covers a new sub row, as the next case shows.
        QTest::newRow("NULL novo") << nada << 1 << 1 << kSemSub << 1 << Resultado::Gravado;
        // With a null row for department 5 already in list 1, sub 3 of that department is a
        // duplicate; in list 2 the same sub is stored, so coverage is per list.
        QTest::newRow("sub coberto por NULL")
            << QVariantList{1, 5, kSemSub, 1} << 1 << 5 << QVariant(3) << 1 << Resultado::Repetido;
        QTest::newRow("NULL em outra lista")
            << QVariantList{1, 5, kSemSub, 1} << 2 << 5 << QVariant(3) << 1 << Resultado::Gravado;
    }
    void salvaVinculo()
    {
        QFETCH(QVariantList, antes);
        QFETCH(int, lista);
        QFETCH(int, dep);
        QFETCH(QVariant, sub);
        QFETCH(int, imp);
        QFETCH(Resultado, esperado);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        VinculosImpressora vinculos(*dm);
        if (!antes.isEmpty()) {
            // The setup row must be stored itself, or the case would test a different state than
            // the table describes.
            VinculoImpressora v{0, antes[0].toInt(), antes[1].toInt(), ::sub(antes[2]),
                                antes[3].toInt()};
            QCOMPARE(vinculos.insere(v), Resultado::Gravado);
        }
        // The count taken before the insert grows by exactly one on Gravado and stays the same on
        // any refusal.
        const int linhas = vinculos.grade().size();
        // Not const, because insere writes the new ID into v.id and the checks below read it.
        VinculoImpressora v{0, lista, dep, ::sub(sub), imp};
        QCOMPARE(vinculos.insere(v), esperado);
        QCOMPARE(vinculos.grade().size(), linhas + (esperado == Resultado::Gravado ? 1 : 0));
        if (esperado == Resultado::Gravado) {
            // The new row's ID is read back: an edit or delete right after acts on it.
            QVERIFY(v.id > 0);
            const auto lido = vinculos.procura(v.id);
            QVERIFY(lido.has_value());
            QCOMPARE(lido->lista, lista);
            QCOMPARE(lido->subDepartamento, ::sub(sub));
        }
    }

    // Department 1 / sub 1 / printer 1 is routed in SALÃO (1) and DELIVERY (2).
    void umVinculoEmDuasListas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        VinculosImpressora vinculos(*dm);
        // Both rows share department, sub-department and printer and differ only in list, so their
        // IDs must differ.
        const int salao = idVinculo(*dm, 1, 1, 1, 1);
        const int delivery = idVinculo(*dm, 2, 1, 1, 1);
        QVERIFY(salao > 0 && delivery > 0 && salao != delivery);
        // A click on the DELIVERY row shows that row, not the SALÃO one.
        QCOMPARE(vinculos.procura(delivery)->lista, 2);
        // Deleting by ID removes only the DELIVERY row: the count across lists falls from 2 to 1,
        // and the SALÃO row can still be read.
        vinculos.exclui(delivery);
        QCOMPARE(contaVinculos(*dm, 1, 1, 1), 1);
        QCOMPARE(vinculos.procura(salao)->lista, 1);
        QVERIFY(!vinculos.procura(delivery).has_value());
    }

    void alteraVinculo_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<QVariant>("sub");
        QTest::addColumn<int>("imp");
        QTest::addColumn<Resultado>("esperado");
        // The row edited: SALÃO, department 1, sub 2, printer 1.
        QTest::newRow("só a lista muda") << 2 << QVariant(2) << 1 << Resultado::Repetido;
        // An edit that changes nothing is reported as Repetido, not written.
        QTest::newRow("nada muda") << 1 << QVariant(2) << 1 << Resultado::Repetido;
        // Printer 2 gives a new key, so the edit is written; sub 3 is refused as already routed in
        // list 1.
        QTest::newRow("outra impressora") << 1 << QVariant(2) << 2 << Resultado::Gravado;
        QTest::newRow("sub já usado") << 1 << QVariant(3) << 1 << Resultado::Repetido;
        QTest::newRow("sub novo") << 1 << QVariant(9) << 1 << Resultado::Gravado;
    }
    void alteraVinculo()
    {
        QFETCH(int, lista);
        QFETCH(QVariant, sub);
        QFETCH(int, imp);
        QFETCH(Resultado, esperado);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        VinculosImpressora vinculos(*dm);
        // The row at list 1, department 1, sub 2, printer 1; its ID is kept, so altera updates it
        // in place.
        const int id = idVinculo(*dm, 1, 1, 2, 1);
        const VinculoImpressora v{id, lista, 1, ::sub(sub), imp};
        QCOMPARE(vinculos.altera(v), esperado);
        const auto lido = vinculos.procura(id);
        // The printer read back shows whether anything was written: the new printer on Gravado,
        // the original printer 1 after a refusal.
        QCOMPARE(lido->impressora, esperado == Resultado::Gravado ? imp : 1);
    }

    // Another terminal removed the row meanwhile: the edit says so, nothing is written.
    void alteraLinhaSumida()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        VinculosImpressora vinculos(*dm);
        const int id = idVinculo(*dm, 1, 1, 2, 1);
        // Deleting the row first stands in for the other terminal. altera must then throw Falha
        // with the not-found text instead of returning a Resultado.
        vinculos.exclui(id);
        try {
            vinculos.altera({id, 1, 1, 7, 1});
            QFAIL("the edit of a row gone passed");
        } catch (const Falha& f) {
            QCOMPARE(f.mensagem(), registroNaoEncontradoTexto());
        }
        CadastroImpressoras impressoras(*dm);
        // The printer registry also throws Falha for code 99, which it does not find.
        QVERIFY_THROWS_EXCEPTION(Falha, impressoras.altera({99, u("X"), QString()}));
    }

    void impressoras()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        CadastroImpressoras impressoras(*dm);
        // A description made only of spaces is refused as DescricaoInvalida.
        QVERIFY_THROWS_EXCEPTION(DescricaoInvalida, impressoras.insere(u("   "), u("x")));
        // Quotes, the percent sign and the underscore pass through unchanged; the text is
        // upper-cased and cut to 50 characters, so 20 characters plus 60 x's become 20 plus 30
        // X's.
        const int cod = impressoras.insere(u("cozinha 'fria' 100%_") + QString(60, u'x'),
                                           u("tcp://10.0.0.5:9100"));
        const auto lida = impressoras.procura(cod);
        QCOMPARE(lida->descricao, (u("COZINHA 'FRIA' 100%_") + QString(60, u'X')).left(50));
        QCOMPARE(lida->porta, u("tcp://10.0.0.5:9100"));
        QVERIFY_THROWS_EXCEPTION(DescricaoInvalida, impressoras.altera({cod, u(" "), u("x")}));
        // A deleted printer's routes stay and route nowhere.
        impressoras.exclui(1);
        QVERIFY(!impressoras.procura(1).has_value());
        // Both demo routes of printer 1, one in each list, remain after the printer is deleted.
        QVERIFY(contaVinculos(*dm, 1, 1, 1) == 2);
        bool semNome = false;
        // grade() still lists those rows, with an empty printer name because the printer no longer
        // exists.
        for (const LinhaVinculo& l : VinculosImpressora(*dm).grade())
            semNome |= l.vinculo.impressora == 1 && l.impressora.isEmpty();
        QVERIFY(semNome);
    }

    void listas()
    {
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        CadastroListas listas(*dm);
        // An empty description is refused; a new list's text is upper-cased with its accents kept.
        QVERIFY_THROWS_EXCEPTION(DescricaoInvalida, listas.insere(QString()));
        const int nova = listas.insere(u("balcão"));
        QCOMPARE(listas.procura(nova)->descricao, u("BALCÃO"));
        listas.exclui(nova);
        QVERIFY(!listas.procura(nova).has_value());
        // A list with routing rows is refused by the foreign key, and stays.
        QVERIFY_THROWS_EXCEPTION(Falha, listas.exclui(1));
        QVERIFY(listas.procura(1).has_value());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstCadastroImpressao)
#include "tst_cadastroimpressao.moc"
