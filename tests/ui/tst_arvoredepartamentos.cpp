/*
 * Tests ArvoreDepartamentos on hand-built rows rather than a database. linha turns parallel lists
 * of names and values into a QSqlRecord, and dep, sub and sec shape department, sub-department and
 * section rows. arvore loads one small tree that the tests read through ordem, no and the code
 * lookups. The cases cover order, orphans, the all-departments root, paths by codes, text search,
 * the branch after a choice, the node limit and the column names per engine.
 */
#include "platform/Utilidades.h"
#include "ui/ArvoreDepartamentos.h"

#include <QSqlField>
#include <QtTest>

namespace
{
// campos and valores are read at the same index, so they must be the same length; each field takes
// the type of its value.
QSqlRecord linha(const QStringList& campos, const QVariantList& valores)
{
    QSqlRecord r;
    for (int i = 0; i < campos.size(); ++i) {
        r.append(QSqlField(campos[i], valores[i].metaType()));
        r.setValue(i, valores[i]);
    }
    return r;
}

QSqlRecord dep(int cod, const char* dsc)
{
    return linha({u("COD_DEPART"), u("DESCRICAO")}, {cod, u(dsc)});
}

QSqlRecord sub(int d, int cod, const char* dsc)
{
    return linha({u("COD_DEPART"), u("COD_SUBDEPART"), u("DSC_SUBDEPART")}, {d, cod, u(dsc)});
}

QSqlRecord sec(int d, int s, int cod, const char* dsc)
{
    return linha({u("COD_DEPART"), u("COD_SUBDEPART"), u("COD_SECAO"), u("DSC_SECAO")},
                 {d, s, cod, u(dsc)});
}

// A bar: a kitchen with two sub-departments, a bar, and rows whose parents are missing.
ArvoreDepartamentos arvore(bool semDataSource)
{
    // BAR arrives before COZINHA. The expected lists show the rows' order without the root and
    // code order with it.
    ArvoreDepartamentos a;
    a.carrega({dep(2, "BAR"), dep(1, "COZINHA")},
              {sub(1, 1, "PETISCOS"), sub(1, 2, "PRATOS"), sub(2, 1, "DRINQUES COZIDOS"),
               sub(9, 1, "ÓRFÃO")},
              {sec(1, 2, 7, "MASSAS"), sec(1, 5, 8, "SEM PAI")},
              colunasArvore(TTypeBco::cbtSqlServer, TTypeDad::cbtDepto), semDataSource);
    return a;
}

// One line per node in display order, indented two spaces per level, so a section at level 2 gets
// four.
QStringList textos(const ArvoreDepartamentos& a)
{
    QStringList r;
    for (int n : a.ordem())
        r << QString(a.no(n).nivel * 2, QLatin1Char(' ')) + a.no(n).texto;
    return r;
}
} // namespace

class TstArvoreDepartamentos : public QObject
{
    Q_OBJECT

private slots:
    void carrega()
    {
        const ArvoreDepartamentos a = arvore(false);
        // In the rows' order; orphans (department 9, sub-department 5) are left out.
        QCOMPARE(textos(a),
                 (QStringList{u("2 - BAR"), u("  1 - DRINQUES COZIDOS"), u("1 - COZINHA"),
                              u("  1 - PETISCOS"), u("  2 - PRATOS"), u("    7 - MASSAS")}));
        const ArvoreDepartamentos todos = arvore(true);
        QCOMPARE(textos(todos),
                 (QStringList{u(" - TODOS OS DEPARTAMENTOS"), u("1 - COZINHA"), u("  1 - PETISCOS"),
                              u("  2 - PRATOS"), u("    7 - MASSAS"), u("2 - BAR"),
                              u("  1 - DRINQUES COZIDOS")}));
        // The all-departments root gives codes 0, 0, 0.
        QCOMPARE(todos.codigos(todos.ordem().first()), (std::array<int, 3>{0, 0, 0}));
    }

    void codigosECaminho_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("sec");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("departamento") << 1 << 0 << 0 << u("1 - COZINHA");
        QTest::newRow("sub") << 1 << 2 << 0 << u("1 - COZINHA / 2 - PRATOS");
        QTest::newRow("seção") << 1 << 2 << 7 << u("1 - COZINHA / 2 - PRATOS / 7 - MASSAS");
        // Sub-department 1 exists under both departments; the department code picks which one.
        QTest::newRow("mesmo sub, outro departamento")
            << 2 << 1 << 0 << u("2 - BAR / 1 - DRINQUES COZIDOS");
    }
    void codigosECaminho()
    {
        QFETCH(int, d);
        QFETCH(int, s);
        QFETCH(int, sec);
        QFETCH(QString, caminho);
        const ArvoreDepartamentos a = arvore(false);
        const int no = a.procuraCodigos(d, s, sec);
        QVERIFY(no >= 0);
        // Choosing the node gives its codes; a department alone gives sub-department 0.
        QCOMPARE(a.codigos(no), (std::array<int, 3>{d, s, sec}));
        QCOMPARE(a.caminho(no), caminho);
        QCOMPARE(a.caminhoRegistro(d, s, sec), caminho);
    }

    void codigoDesconhecido()
    {
        const ArvoreDepartamentos a = arvore(false);
        // No department 9 row was loaded, so its sub-department is absent; without the root, codes
        // 0, 0, 0 match nothing.
        QCOMPARE(a.caminhoRegistro(9, 1, 0), QString());
        QCOMPARE(a.caminhoRegistro(0, 0, 0), QString());
        // A sub-department the department lacks shows the department alone.
        QCOMPARE(a.caminhoRegistro(2, 5, 0), u("2 - BAR"));
    }

    void pesquisa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("apartirDe"); // text of the selected node; empty: none
        QTest::addColumn<QString>("achado");
        QTest::newRow("coz no nível 0") << u("coz") << QString() << u("1 - COZINHA");
        QTest::newRow("coz no nível 1")
            << u("COZ") << u("1 - DRINQUES COZIDOS") << u("1 - DRINQUES COZIDOS");
        QTest::newRow("do selecionado em diante")
            << u("PR") << u("1 - PETISCOS") << u("2 - PRATOS");
        QTest::newRow("nada adiante") << u("DRIN") << u("1 - PETISCOS") << QString();
        QTest::newRow("espaço conta") << u("O C") << QString() << QString();
    }
    void pesquisa()
    {
        QFETCH(QString, texto);
        QFETCH(QString, apartirDe);
        QFETCH(QString, achado);
        const ArvoreDepartamentos a = arvore(false);
        // Stays -1 when apartirDe is empty, meaning no node is selected.
        int inicio = -1;
        for (int i = 0; i < a.quantidade(); ++i)
            if (a.no(i).texto == apartirDe)
                inicio = i;
        // The rows show how the search works. With nothing selected it looks at level 0 only:
        // COZINHA is found though DRINQUES COZIDOS comes first. A match is a substring in any
        // case, and the selected node itself can be the hit. It does not wrap: from PETISCOS,
        // DRINQUES lies behind and is not found.
        const int no = a.procura(texto, inicio);
        QCOMPARE(no < 0 ? QString() : a.no(no).texto, achado);
    }

    // What a companion tree shows after a choice.
    void ramoEscolhido()
    {
        const ArvoreDepartamentos a = arvore(true);
        auto textosDe = [&a](const QList<int>& nos) {
            QStringList r;
            for (int n : nos)
                r << a.no(n).texto;
            return r;
        };
        // With the root, COZINHA's subtree comes before BAR. The branch is the chosen node and the
        // siblings after it: COZINHA gives both departments, BAR and PRATOS only themselves, the
        // root nothing.
        QCOMPARE(textosDe(a.ramoEscolhido(a.procuraCodigos(1))),
                 (QStringList{u("1 - COZINHA"), u("2 - BAR")}));
        QCOMPARE(textosDe(a.ramoEscolhido(a.procuraCodigos(2))), QStringList{u("2 - BAR")});
        QCOMPARE(textosDe(a.ramoEscolhido(a.procuraCodigos(1, 2))), QStringList{u("2 - PRATOS")});
        QVERIFY(a.ramoEscolhido(a.ordem().first()).isEmpty());
    }

    void limite()
    {
        QList<QSqlRecord> deps;
        QList<QSqlRecord> subs;
        // 600 departments with 19 sub-departments each offer 12000 nodes; loading stops at
        // kMaximoNos.
        for (int d = 1; d <= 600; ++d) {
            deps.append(dep(d, "D"));
            for (int s = 1; s <= 19; ++s)
                subs.append(sub(d, s, "S"));
        }
        ArvoreDepartamentos a;
        a.carrega(deps, subs, {}, colunasArvore(TTypeBco::cbtSqlServer, TTypeDad::cbtDepto), false);
        QCOMPARE(a.quantidade(), ArvoreDepartamentos::kMaximoNos);
    }

    void colunas()
    {
        // A column name without an underscore, in any case, is read as Access; one with an
        // underscore, such as COD_DEPART, as SQL Server.
        QCOMPARE(tipoBcoDoCampo(u("coddepart")), TTypeBco::cbtAccess);
        QCOMPARE(tipoBcoDoCampo(u("CODFINANC")), TTypeBco::cbtAccess);
        QCOMPARE(tipoBcoDoCampo(u("COD_DEPART")), TTypeBco::cbtSqlServer);
        const ColunasArvore f = colunasArvore(TTypeBco::cbtAccess, TTypeDad::cbtFinan);
        QCOMPARE(f.subCodigo, u("CodSubGrupo"));
        QCOMPARE(f.subDepartamento, u("CodGrupoFinanc"));
        QCOMPARE(f.secSubDepartamento, u("CodSubFinan"));
        QCOMPARE(colunasArvore(TTypeBco::cbtAccess, TTypeDad::cbtDepto).subDepartamento,
                 u("CodDepart"));
        QCOMPARE(colunasArvore(TTypeBco::cbtSqlServer, TTypeDad::cbtFinan).subDescricao,
                 u("DSC_SUBDEPART"));
    }
};

QTEST_GUILESS_MAIN(TstArvoreDepartamentos)
#include "tst_arvoredepartamentos.moc"
