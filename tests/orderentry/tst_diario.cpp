// The terminal's journal and its replay. On PostgreSQL (the _postgres run) the outage is real:
// the test server is stopped at once (pg_ctl stop -m immediate) while items are typed, and
// started again before the replay; on SQLite the same entries are journaled directly.
#include "data/AtualizaBanco.h"
#include "data/FalhaConexao.h"
#include "orderentry/Autenticacao.h"
#include "orderentry/DiarioLocal.h"
#include "orderentry/ReproducaoDiario.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <cmath>
#include <thread>

namespace
{
struct Produto {
    int cod;
    int depart;
    double preco;
};
const Produto kProdutos[] = {{36, 3, 10.0}, {37, 3, 12.0}, {38, 3, 16.0}, {40, 4, 14.0},
                             {42, 4, 12.0}};
const QDateTime kInicio(QDate(2026, 12, 11), QTime(21, 0, 0));

QVariant valor(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    QSqlQuery q;
    dm.ExecutaSQL(sql, q, p);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    while (q.next()) {
    }
    return v;
}

int conta(TDMXAL& dm, const QString& sql, const Parametros& p = {})
{
    return valor(dm, sql, p).toInt();
}

static std::atomic<int> g_diarios{0};
} // namespace

class TstDiario : public QObject
{
    Q_OBJECT

    struct Ambiente {
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        FixedClock relogio{kInicio};
        ConfigAtendimento config;
        TConfigGeral geral;
        std::unique_ptr<DiarioLocal> diario = abreDiario();
        bool emQueda = false;

        Ambiente()
        {
            config.CartaoMIn = 1;
            config.CartaoMax = 100;
            config.HoraInicial = -1;
            config.HoraFinal = 1000;
        }
        std::unique_ptr<DiarioLocal> abreDiario(const QString& arquivo = u("Diario.db"))
        {
            return std::make_unique<DiarioLocal>(pasta.caminho(arquivo),
                                                 u("diario_teste_%1").arg(++g_diarios));
        }
        PersistenciaComanda comanda()
        {
            return PersistenciaComanda({*dm, interacao, relogio, config, geral, 1, 7},
                                       QLatin1Char('C'));
        }
        static ProdutoSelecionado produto(int i)
        {
            const Produto& p = kProdutos[i % std::size(kProdutos)];
            ProdutoSelecionado s;
            s.COD_PROD = p.cod;
            s.COD_DEPART = p.depart;
            s.VLR_PRECO = p.preco;
            s.FLG_UNIDADE_VENDA = u("UN");
            return s;
        }
        // An item written while the server answers.
        int gravaOnline(int cartao, int i)
        {
            auto c = comanda();
            c.InicializaComanda(QString::number(cartao));
            const auto g = c.InsereComanda(produto(i), 1, produto(i).VLR_PRECO);
            if (!g.gravado)
                qFatal("online item not written: %s", qPrintable(interacao.erros.join(u(" "))));
            return c.cabecalho->DOCUMENTO;
        }
        bool servidor() const { return dm->motor() == Motor::PostgreSQL; }
        void queda()
        {
            // The test cluster acknowledges commits before they reach its log (it runs with
            // synchronous_commit off for speed); a shop's server does not. What was
            // acknowledged is made to survive the crash, as it would there.
            if (servidor())
                dm->ExecutaSQL(u("CHECKPOINT"));
            if (servidor() && !ServidorPostgres::compartilhado().para())
                qFatal("server did not stop");
            emQueda = true;
        }
        void volta()
        {
            if (servidor()) {
                if (!ServidorPostgres::compartilhado().inicia())
                    qFatal("server did not start");
                const QString e = dm->reconecta();
                if (!e.isEmpty())
                    qFatal("%s", qPrintable(e));
            }
            emQueda = false;
        }
        // An item typed during the outage: on the server engine through order entry's write,
        // which must find the server gone and keep it in the journal.
        QString digita(int cartao, int i, int vendedor = 0, const QString& obs = QString())
        {
            relogio.avanca(30);
            EntradaDiario modelo;
            modelo.codVend = vendedor;
            modelo.observacao = obs;
            modelo.terminal = 7;
            modelo.codLoja = 1;
            modelo.digitado = relogio.agora();
            const ProdutoSelecionado p = produto(i);
            if (servidor() && emQueda) {
                auto c = comanda();
                c.EditComanda = QString::number(cartao);
                const auto r = gravaOuGuarda(*dm, c, *diario, p, 1 + i % 2, p.VLR_PRECO, modelo);
                if (!r.gravacao.semConexao || r.idDiario.isEmpty())
                    qFatal("the outage was not seen");
                return r.idDiario;
            }
            modelo.numComanda = cartao;
            modelo.codProd = p.COD_PROD;
            modelo.codDepart = p.COD_DEPART;
            modelo.quantidade = 1 + i % 2;
            modelo.preco = p.VLR_PRECO;
            return diario->registra(modelo);
        }
        ReproducaoDiario reproducao()
        {
            return ReproducaoDiario({*dm, *diario, config, geral});
        }
        // The card's items as stored: numbers unique and from 1 without gaps, seals as
        // computed again now.
        void confereCartao(int cartao, int itens)
        {
            QSqlQuery q;
            dm->ExecutaSQL(u("SELECT I.DOCUMENTO, I.NUM_ITEM, I.AUTENTICA FROM CMD_ITEM I "
                             "WHERE I.NUM_COMANDA = :c ORDER BY I.NUM_ITEM"),
                           q, {{u("c"), cartao}});
            QList<std::tuple<int, int, qint64>> linhas;
            while (q.next())
                linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong()});
            QCOMPARE(linhas.size(), itens);
            for (int i = 0; i < linhas.size(); ++i) {
                const auto [doc, num, selo] = linhas[i];
                QCOMPARE(num, i + 1);
                QCOMPARE(static_cast<qint64>(std::floor(AutenticaCmdItem(*dm, doc, num))), selo);
            }
        }
    };

private slots:
    void upgradeDaChaveDoDiario_data()
    {
        QTest::addColumn<bool>("lojaExistente");
        QTest::newRow("loja nova") << false;
        QTest::newRow("loja existente sem a coluna") << true;
    }
    void upgradeDaChaveDoDiario()
    {
        QFETCH(bool, lojaExistente);
        PastaTeste pasta;
        auto dm = abreBancoTeste(pasta);
        if (lojaExistente) {
            // A shop from before the journal: no column, no key; the next start adds both.
            dm->ExecutaSQL(u("DROP INDEX UX_CMD_ITEM_ID_DIARIO"));
            dm->ExecutaSQL(u("ALTER TABLE CMD_ITEM DROP COLUMN ID_DIARIO"));
            AtualizaBanco(*dm);
        }
        const int doc = conta(*dm, u("SELECT MIN(DOCUMENTO) FROM CMD_NOTA"));
        auto novo = [&](const QVariant& id, int num) {
            dm->ExecutaSQL(u("INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, "
                             "COD_PROD, ID_DIARIO) VALUES (:d, 77, :n, 1, 36, :id)"),
                           {{u("d"), doc}, {u("n"), num}, {u("id"), id}});
        };
        const QVariant nulo(QMetaType(QMetaType::QString));
        // Items typed online have none, any number of them.
        novo(nulo, 1);
        novo(nulo, 2);
        novo(u("6f1c1e0e-0000-4000-8000-000000000001"), 3);
        try {
            novo(u("6f1c1e0e-0000-4000-8000-000000000001"), 4);
            QFAIL("the same journal identifier was stored twice");
        } catch (const FalhaConexao&) {
            QFAIL("a broken key taken for an outage");
        } catch (const Falha&) {
        }
        QCOMPARE(conta(*dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 77")), 3);
    }

    // The journal is a file of its own: what was typed is there after a restart, in order,
    // and an entry is kept once however often it is registered.
    void diarioSobreviveAoReinicio()
    {
        PastaTeste pasta;
        const QString arquivo = pasta.caminho(u("Diario.db"));
        QStringList ids;
        {
            DiarioLocal d(arquivo, u("diario_a"));
            QSqlQuery q(QSqlDatabase::database(u("diario_a")));
            QVERIFY(q.exec(u("PRAGMA synchronous")) && q.next());
            QCOMPARE(q.value(0).toInt(), 2); // FULL
            QVERIFY(q.exec(u("PRAGMA journal_mode")) && q.next());
            QCOMPARE(q.value(0).toString().toLower(), u("wal"));
            for (int i = 0; i < 3; ++i) {
                EntradaDiario e;
                e.numComanda = 12 + i;
                e.codProd = 36 + i;
                e.descricao = u("PRODUTO Ç %1").arg(i);
                e.codDepart = 3;
                e.quantidade = 1.5 + i;
                e.preco = 10.25;
                e.observacao = u("SEM GELO");
                e.codVend = i;
                e.terminal = 7;
                e.digitado = kInicio.addSecs(i);
                e.impresso = i == 1;
                ids << d.registra(e);
            }
            EntradaDiario repetida;
            repetida.id = ids[1];
            repetida.numComanda = 99;
            repetida.digitado = kInicio;
            QCOMPARE(d.registra(repetida), ids[1]);
            QCOMPARE(d.contaPendentes(), 3);
        }
        QVERIFY(QFileInfo::exists(arquivo));
        DiarioLocal d(arquivo, u("diario_b"));
        const auto lista = d.pendentes();
        QCOMPARE(lista.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const EntradaDiario& e = lista[i];
            QCOMPARE(e.id, ids[i]);
            QVERIFY(QUuid::fromString(e.id).isNull() == false);
            QVERIFY(!e.id.startsWith(QLatin1Char('{')));
            QCOMPARE(e.numComanda, 12 + i);
            QCOMPARE(e.codProd, 36 + i);
            QCOMPARE(e.descricao, u("PRODUTO Ç %1").arg(i));
            QCOMPARE(e.quantidade, 1.5 + i);
            QCOMPARE(e.preco, 10.25);
            QCOMPARE(e.observacao, u("SEM GELO"));
            QCOMPARE(e.codVend, i);
            QCOMPARE(e.terminal, 7);
            QCOMPARE(e.digitado, kInicio.addSecs(i));
            QCOMPARE(e.impresso, i == 1);
            QCOMPARE(e.estado, EntradaDiario::Estado::Pendente);
        }
        d.marcaRecusada(ids[0], u("Comanda Bloqueada!"));
        d.marcaAplicada(ids[1], 5, 3);
        d.marcaImpressa(ids[2]);
        QCOMPARE(d.contaPendentes(), 1);
        QCOMPARE(d.procura(ids[0])->motivo, u("Comanda Bloqueada!"));
        QCOMPARE(d.procura(ids[0])->estado, EntradaDiario::Estado::Recusada);
        QCOMPARE(d.procura(ids[1])->documento, 5);
        QVERIFY(d.procura(ids[2])->impresso);
        // An applied entry is never sent back; a refused one is, on request.
        d.marcaRecusada(ids[1], u("x"));
        QCOMPARE(d.procura(ids[1])->estado, EntradaDiario::Estado::Aplicada);
        d.devolvePendente(ids[0]);
        QCOMPARE(d.pendentes().first().id, ids[0]);
        QCOMPARE(DiarioLocal::arquivoPadrao(), pasta.caminho(u("Diario.db")));
    }

    // A journal that cannot be opened says so, and leaves its name free for another try.
    void diarioQueNaoAbreAvisa()
    {
        PastaTeste pasta;
        QDir(pasta.caminho()).mkdir(u("Diario.db"));
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                DiarioLocal d(pasta.caminho(u("Diario.db")), u("diario_falho"));
                QFAIL("a folder opened as a journal");
            } catch (const Falha& f) {
                QVERIFY(f.mensagem().startsWith(u("Não foi possível abrir o diário local")));
            }
        }
        DiarioLocal d(pasta.caminho(u("Outro.db")), u("diario_falho"));
        QCOMPARE(d.contaPendentes(), 0);
    }

    void vinteItensEmTresCartoes()
    {
        Ambiente a;
        const int docAntes = a.gravaOnline(12, 0);
        a.queda();
        QStringList ids;
        QSet<QString> impressos;
        for (int i = 0; i < 20; ++i) {
            const int cartao = 12 + i % 3;
            ids << a.digita(cartao, i, i % 4 == 0 ? 1 : 0, i == 5 ? u("SEM CEBOLA") : QString());
            // The kitchen got half of the tickets while offline.
            if (i % 2 == 0) {
                a.diario->marcaImpressa(ids.last());
                impressos << ids.last();
            }
        }
        QCOMPARE(a.diario->contaPendentes(), 20);
        a.volta();
        const auto r = a.reproducao().reproduz();
        QCOMPARE(r.aplicadas, 20);
        QVERIFY(!r.semConexao);
        QCOMPARE(a.diario->contaPendentes(), 0);
        // Card 12 kept its header; 13 and 14 got one each.
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 12")), 1);
        QCOMPARE(conta(*a.dm, u("SELECT DOCUMENTO FROM CMD_NOTA WHERE NUM_COMANDA = 12")),
                 docAntes);
        for (int cartao : {13, 14})
            QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = :c AND "
                                    "CHK_BAIXA = 'F'"),
                           {{u("c"), cartao}}),
                     1);
        a.confereCartao(12, 1 + 7);
        a.confereCartao(13, 7);
        a.confereCartao(14, 6);
        for (int i = 0; i < ids.size(); ++i) {
            const auto e = a.diario->procura(ids[i]);
            QCOMPARE(e->estado, EntradaDiario::Estado::Aplicada);
            QSqlQuery q;
            a.dm->ExecutaSQL(u("SELECT I.NUM_COMANDA, I.DOCUMENTO, I.NUM_ITEM, I.STS_IMP_ITENS, "
                               "I.COD_VEND, I.OBS, I.DATA, I.HORA, N.NUM_COMANDA FROM CMD_ITEM I "
                               "JOIN CMD_NOTA N ON N.DOCUMENTO = I.DOCUMENTO WHERE I.ID_DIARIO = "
                               ":id"),
                             q, {{u("id"), ids[i]}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 12 + i % 3);
            QCOMPARE(q.value(8).toInt(), 12 + i % 3);
            QCOMPARE(q.value(1).toInt(), e->documento);
            QCOMPARE(q.value(2).toInt(), e->numItem);
            // Printed offline: the production print never takes it again.
            QCOMPARE(q.value(3).toString(), impressos.contains(ids[i]) ? u("T") : QString());
            QCOMPARE(q.value(4).toInt(), i % 4 == 0 ? 1 : 0);
            QCOMPARE(q.value(5).toString(), i == 5 ? u("SEM CEBOLA") : QString());
            QCOMPARE(TDMXAL::lerDia(q.value(6)), kInicio.date());
            QCOMPARE(TDMXAL::lerHora(q.value(7)), kInicio.addSecs(30 * (i + 1)).time());
            QVERIFY(!q.next());
        }
        // Nothing left to do: a second replay writes nothing.
        const auto r2 = a.reproducao().reproduz();
        QCOMPARE(r2.aplicadas + r2.jaGravadas + r2.recusadas, 0);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA IN (12, 13, "
                                "14)")),
                 21);
    }

    // Killed after some commits and before the journal said so: the next start replays all
    // and the items already there are only marked.
    void reproducaoInterrompidaNaoDuplicaNemPerde()
    {
        Ambiente a;
        a.queda();
        QStringList ids;
        for (int i = 0; i < 10; ++i)
            ids << a.digita(20 + i % 2, i);
        a.volta();
        const auto r1 = a.reproducao().reproduz(4);
        QCOMPARE(r1.aplicadas, 4);
        {
            // The crash: the marks of the last three commits never reached the journal file.
            QSqlQuery q(QSqlDatabase::database(u("diario_teste_%1").arg(g_diarios)));
            QVERIFY(q.exec(u("UPDATE DIARIO SET ESTADO = 'P', DOCUMENTO = NULL, NUM_ITEM = NULL "
                             "WHERE SEQ IN (SELECT SEQ FROM DIARIO ORDER BY SEQ LIMIT 3 OFFSET "
                             "1)")));
        }
        QCOMPARE(a.diario->contaPendentes(), 9);
        // Started again: a new journal object over the same file.
        a.diario.reset();
        a.diario = a.abreDiario();
        const auto r2 = a.reproducao().reproduz();
        QCOMPARE(r2.jaGravadas, 3);
        QCOMPARE(r2.aplicadas, 6);
        QCOMPARE(a.diario->contaPendentes(), 0);
        a.confereCartao(20, 5);
        a.confereCartao(21, 5);
        for (const QString& id : ids) {
            QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE ID_DIARIO = :id"),
                           {{u("id"), id}}),
                     1);
            const auto e = a.diario->procura(id);
            QCOMPARE(conta(*a.dm, u("SELECT NUM_ITEM FROM CMD_ITEM WHERE ID_DIARIO = :id"),
                           {{u("id"), id}}),
                     e->numItem);
        }
    }

    // The checkout settled the comanda while the terminal was offline: its items open a new
    // header, as order entry does for a settled card.
    void cartaoFechadoNoCaixaVaiParaNovoCabecalho()
    {
        Ambiente a;
        const int doc = a.gravaOnline(30, 0);
        a.queda();
        a.digita(30, 1);
        a.digita(30, 2);
        a.volta();
        a.dm->ExecutaSQL(u("UPDATE CMD_NOTA SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), doc}});
        a.dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_BAIXA = 'T' WHERE DOCUMENTO = :d"),
                         {{u("d"), doc}});
        const auto r = a.reproducao().reproduz();
        QCOMPARE(r.aplicadas, 2);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"),
                       {{u("d"), doc}}),
                 1);
        const int novo = conta(*a.dm, u("SELECT DOCUMENTO FROM CMD_NOTA WHERE NUM_COMANDA = 30 "
                                        "AND CHK_BAIXA = 'F'"));
        QVERIFY(novo != doc && novo > 0);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE DOCUMENTO = :d"),
                       {{u("d"), novo}}),
                 2);
    }

    // A card blocked meanwhile: its entries stay in the journal, refused with the reason, and
    // the entries after them still reach the server. Released, they go on request.
    void cartaoBloqueadoFicaRecusadoComOMotivo()
    {
        Ambiente a;
        a.queda();
        const QString b1 = a.digita(40, 0);
        const QString livre = a.digita(41, 1);
        const QString b2 = a.digita(40, 2);
        a.volta();
        a.dm->ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, COD_LOJA) VALUES (40, 1)"));
        const auto r = a.reproducao().reproduz();
        QCOMPARE(r.recusadas, 2);
        QCOMPARE(r.aplicadas, 1);
        for (const QString& id : {b1, b2}) {
            const auto e = a.diario->procura(id);
            QCOMPARE(e->estado, EntradaDiario::Estado::Recusada);
            QCOMPARE(e->motivo, u("Comanda Bloqueada!"));
        }
        QCOMPARE(a.diario->procura(livre)->estado, EntradaDiario::Estado::Aplicada);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 40")), 0);
        QCOMPARE(a.diario->entradas(EntradaDiario::Estado::Recusada).size(), 2);
        a.dm->ExecutaSQL(u("DELETE FROM CART_BLOQUEIO WHERE COD_CARTELA = 40"));
        a.diario->devolvePendente(b1);
        a.diario->devolvePendente(b2);
        QCOMPARE(a.reproducao().reproduz().aplicadas, 2);
        a.confereCartao(40, 2);
    }

    // Two terminals offline on the same card replay at once, each with its own connection.
    void doisTerminaisNoMesmoCartao()
    {
        Ambiente a;
        a.queda();
        auto outro = a.abreDiario(u("Diario2.db"));
        for (int i = 0; i < 10; ++i) {
            a.digita(50, i);
            std::swap(a.diario, outro);
            a.digita(50, i + 1);
            std::swap(a.diario, outro);
        }
        a.volta();
        const QString arquivos[] = {a.diario->arquivo(), outro->arquivo()};
        a.diario.reset();
        outro.reset();
        std::atomic<int> aplicadas{0};
        QStringList falhas;
        std::mutex trava;
        std::vector<std::thread> terminais;
        for (const QString& arquivo : arquivos)
            terminais.emplace_back([&, arquivo] {
                try {
                    std::unique_lock abrindo(trava);
                    auto dm = abreBancoTeste(a.pasta);
                    abrindo.unlock();
                    DiarioLocal d(arquivo, u("diario_t_") + QFileInfo(arquivo).baseName());
                    ReproducaoDiario rep({*dm, d, a.config, a.geral});
                    aplicadas += rep.reproduz().aplicadas;
                } catch (const Falha& f) {
                    std::lock_guard g(trava);
                    falhas << f.mensagem();
                }
            });
        for (auto& t : terminais)
            t.join();
        QCOMPARE(falhas, QStringList());
        QCOMPARE(aplicadas.load(), 20);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_NOTA WHERE NUM_COMANDA = 50")), 1);
        a.confereCartao(50, 20);
    }

    // The connection broke while the item was being written: the item is in the journal once
    // and, after the replay, on the server once.
    void quedaDuranteAGravacao_data()
    {
        QTest::addColumn<bool>("commitChegou");
        QTest::newRow("antes do commit") << false;
        QTest::newRow("commit chegou, resposta perdida") << true;
    }
    void quedaDuranteAGravacao()
    {
        QFETCH(bool, commitChegou);
        Ambiente a;
        a.gravaOnline(60, 0);
        EntradaDiario modelo;
        modelo.terminal = 7;
        modelo.digitado = a.relogio.agora();
        auto c = a.comanda();
        c.InicializaComanda(u("60"));
        QString idDoItem;
        if (!commitChegou) {
            if (!a.servidor())
                QSKIP("a connection that breaks mid-write needs the server engine");
            // The session is ended by the server in the middle of the item's transaction.
            auto admin = abreBancoTeste(a.pasta);
            const QVariant pid = a.dm->escalarTexto(u("SELECT pg_backend_pid()"));
            c.aoGravarItem = [&](int, int) {
                admin->ExecutaSQL(u("SELECT pg_terminate_backend(:p)"), {{u("p"), pid}});
            };
            const auto r = gravaOuGuarda(*a.dm, c, *a.diario, Ambiente::produto(1), 1, 12.0,
                                         modelo);
            QVERIFY(r.gravacao.semConexao);
            QVERIFY(!r.idDiario.isEmpty());
            idDoItem = r.idDiario;
            QCOMPARE(a.dm->reconecta(), QString());
            QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 60")), 1);
        } else {
            // The commit landed and only its answer was lost: the terminal journaled the item
            // under the identifier the item already carries.
            const auto r = gravaOuGuarda(*a.dm, c, *a.diario, Ambiente::produto(1), 1, 12.0,
                                         modelo);
            QVERIFY(r.gravacao.gravado);
            idDoItem = valor(*a.dm, u("SELECT ID_DIARIO FROM CMD_ITEM WHERE NUM_COMANDA = 60 AND "
                                      "NUM_ITEM = 2"))
                           .toString();
            QVERIFY(!idDoItem.isEmpty());
            EntradaDiario e = modelo;
            e.id = idDoItem;
            e.numComanda = 60;
            e.codProd = Ambiente::produto(1).COD_PROD;
            e.codDepart = Ambiente::produto(1).COD_DEPART;
            e.quantidade = 1;
            e.preco = 12.0;
            a.diario->registra(e);
        }
        QCOMPARE(a.diario->entradas().size(), 1);
        QCOMPARE(a.diario->entradas().first().id, idDoItem);
        const auto r = a.reproducao().reproduz();
        QCOMPARE(r.aplicadas + r.jaGravadas, 1);
        QCOMPARE(r.jaGravadas, commitChegou ? 1 : 0);
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE ID_DIARIO = :id"),
                       {{u("id"), idDoItem}}),
                 1);
        a.confereCartao(60, 2);
    }

    // The server goes away in the middle of the replay: it stops there, what was applied is
    // marked, the rest waits, and the next replay finishes the work.
    void quedaDuranteAReproducao()
    {
        Ambiente a;
        if (!a.servidor())
            QSKIP("the server engine ends the session; SQLite has none");
        a.queda();
        for (int i = 0; i < 5; ++i)
            a.digita(70 + i, i);
        a.volta();
        // The third entry's insert ends its own session, once (a sequence is not rolled back).
        a.dm->ExecutaSQL(u("CREATE SEQUENCE QUEDA_UMA_VEZ"));
        a.dm->ExecutaSQL(
            u("CREATE FUNCTION DERRUBA() RETURNS trigger AS $$ BEGIN IF NEW.NUM_COMANDA = 72 AND "
              "nextval('queda_uma_vez') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
              "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        a.dm->ExecutaSQL(u("CREATE TRIGGER TG_DERRUBA BEFORE INSERT ON CMD_ITEM FOR EACH ROW "
                           "EXECUTE FUNCTION DERRUBA()"));
        const auto r1 = a.reproducao().reproduz();
        QVERIFY(r1.semConexao);
        QCOMPARE(r1.aplicadas, 2);
        QCOMPARE(a.diario->contaPendentes(), 3);
        QCOMPARE(a.dm->reconecta(), QString());
        QCOMPARE(conta(*a.dm, u("SELECT COUNT(*) FROM CMD_ITEM WHERE NUM_COMANDA = 72")), 0);
        const auto r2 = a.reproducao().reproduz();
        QVERIFY(!r2.semConexao);
        QCOMPARE(r2.aplicadas, 3);
        for (int i = 0; i < 5; ++i)
            a.confereCartao(70 + i, 1);
    }

    // Replaying while the server is still away touches nothing and keeps everything.
    void reproducaoSemServidorNaoPerdeNada()
    {
        Ambiente a;
        if (!a.servidor())
            QSKIP("needs the server engine");
        a.queda();
        a.digita(80, 0);
        a.digita(81, 1);
        const auto r = a.reproducao().reproduz();
        QVERIFY(r.semConexao);
        QCOMPARE(r.aplicadas + r.recusadas + r.jaGravadas, 0);
        QCOMPARE(a.diario->contaPendentes(), 2);
        a.volta();
        QCOMPARE(a.reproducao().reproduz().aplicadas, 2);
    }
};

QTEST_GUILESS_MAIN(TstDiario)
#include "tst_diario.moc"
