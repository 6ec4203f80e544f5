/*
 * Qt Test cases for the main window TfrmBrisvel. They cover where its messages go, menu captions
 * and enabled states, ini settings applied on activation, the store and terminal values read at
 * creation and on activation, the password panel for blocking comandas, F10 handling and the
 * fechada signal. Most tests use a Loja: a test folder with the demo ini and database plus a
 * JanelaTeste that records messages instead of showing boxes. JanelaComCaixas keeps the real
 * message path so its boxes can be checked through CaixaMensagem. Windows are shown and activated
 * because several settings only take effect on activation.
 */
#include "app/PainelSenha.h"
#include "app/SenhaSuporte.h"
#include "app/TfrmBrisvel.h"
#include "platform/TokenMaquina.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

namespace
{
class JanelaTeste : public TfrmBrisvel
{
public:
    QStringList mensagens;

protected:
    void mostraMensagem(QMessageBox::Icon, const QString& texto) override { mensagens << texto; }
};

// The main window with its own message boxes, as the program shows them.
class JanelaComCaixas : public TfrmBrisvel
{
public:
    using TfrmBrisvel::mostraMensagem;
};

// Records every key that reaches the edit before the normal handling, so a test can tell which
// keys got through.
class EditTeclas : public QLineEdit
{
public:
    QList<int> teclas;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        teclas << e->key();
        QLineEdit::keyPressEvent(e);
    }
};

QByteArray iniDemo()
{
    QFile f(QStringLiteral(DEMO_INI));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("demo ini");
    return f.readAll();
}

// Looks up an action by object name. A missing one aborts the whole run with qFatal instead of a
// null dereference.
QAction* acao(QWidget& w, const char* nome)
{
    auto* a = w.findChild<QAction*>(QString::fromLatin1(nome));
    if (!a)
        qFatal("menu item %s missing", nome);
    return a;
}

// Hidden actions are skipped, so the lists compare what a user actually sees.
QStringList captionsVisiveis(const QList<QAction*>& acoes)
{
    QStringList c;
    for (QAction* a : acoes)
        if (a->isVisible())
            c << a->text();
    return c;
}

// A shop folder with the demo settings and database, and the main window created on it.
struct Loja {
    // Members are destroyed in reverse order: the window first, then the database, then the folder
    // it lives in.
    PastaTeste pasta;
    std::unique_ptr<TDMXAL> dm;
    JanelaTeste janela;

    // The demo ini by default; tests that vary settings pass their own text.
    explicit Loja(const QByteArray& ini = iniDemo())
    {
        pasta.escreve(kArquivoAtendimento, ini);
        dm = abreBancoTeste(pasta);
    }
    // Returns FormCreate's result, which is false when the window refuses to start, as in
    // terminalInativoEncerra.
    bool cria() { return janela.FormCreate(dm.get()); }
    bool mostra()
    {
        janela.show();
        janela.activateWindow();
        // Waits for real activation, since settings are applied on activation.
        return QTest::qWaitForWindowActive(&janela);
    }
};
} // namespace

class TstFrmBrisvel : public QObject
{
    Q_OBJECT
private slots:
    // Resets the global settings between tests.
    void init() { ConfigGeral = TConfigGeral(); }

    // The main window's messages, errors included, are the program's boxes titled "Orlix".
    void mensagensDaJanelaPeloEmbrulho_data()
    {
        QTest::addColumn<int>("icone");
        QTest::newRow("erro") << int(QMessageBox::Critical);
        QTest::newRow("informação") << int(QMessageBox::Information);
    }
    void mensagensDaJanelaPeloEmbrulho()
    {
        QFETCH(int, icone);
        CaixaMensagem::reset();
        // One Ok answer for the single box shown below.
        CaixaMensagem::setNextAnswer(QMessageBox::Ok);
        JanelaComCaixas w;
        // The using declaration in JanelaComCaixas makes the protected mostraMensagem callable
        // here.
        w.mostraMensagem(QMessageBox::Icon(icone), u("Esse terminal não está ativo para uso!"));
        QCOMPARE(CaixaMensagem::exibidas().size(), 1);
        QCOMPARE(int(CaixaMensagem::exibidas().first().icone), icone);
        QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Orlix"));
        CaixaMensagem::reset();
    }

    void menuCompletoComCaptionsExatas()
    {
        Loja loja;
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        JanelaTeste& w = loja.janela;
        QCOMPARE(w.windowTitle(), u("Brisvel"));
        QCOMPARE(w.findChild<QLabel*>(u("lbVersao"))->text(), u("1001"));
        // Only the visible top-level entries, in menu order.
        QCOMPARE(captionsVisiveis(w.menuBar()->actions()),
                 QStringList({u("Cadastro"), u("Brisvel"), u("Orçamento"), u("Kit"),
                              u("Bloqueio Comanda"), u("Relatórios"), u("Atualizar Sistema")}));
        auto menu = [&](const char* nome) {
            return captionsVisiveis(w.findChild<QMenu*>(QString::fromLatin1(nome))->actions());
        };
        QCOMPARE(menu("Cadastro1"),
                 QStringList({u("Cadastrar Lista"), u("Impressoras"), u("Vincular Departamento"),
                              u("Cadastrar Terminais"), u("Observação")}));
        QCOMPARE(menu("Kit1"),
                 QStringList({u("Kit de Produtos"), u("Manutenção de Preço Kit"), u("Relatório")}));
        QCOMPARE(menu("Relatorio1"), QStringList({u("Kit")}));
        QCOMPARE(menu("Relatorios1"),
                 QStringList({u("Rastreamento de Comandas"), u("Orçamento"), u("Cancelamentos"),
                              u("Produtividade Por Funcionário"), u("Terminais"),
                              u("Relatório de Ticket médio por Mesa"), u("Análise de Produto"),
                              u("Relatório de Comandas Abertas"), u("Produtos Vendidos")}));
        // Hidden whatever the settings say.
        QCOMPARE(acao(w, "PreVenda11")->text(), u("Pre Venda"));
        QVERIFY(!acao(w, "PreVenda11")->isVisible());
        QCOMPARE(acao(w, "ImprimeDAV11")->text(), u("Imprime Orçamento"));
        QVERIFY(!acao(w, "ImprimeDAV11")->isVisible());
        // The visibility of this entry depends on the Condominio setting, which
        // ajustesDoArquivoNaAtivacao checks.
        QCOMPARE(acao(w, "RelatoriodoCondominio1")->text(), u("Relatório do Condomínio"));
        // No window is built yet behind these entries: present and disabled.
        for (const char* nome :
             {"PrAtendimento1", "Oramento11", "KitdeProdutos1", "CadastrarTerminais1",
              "BloqueioComanda1", "AtualizarSistema1", "ProdutosVendidos1"})
            QVERIFY2(!acao(w, nome)->isEnabled(), nome);
        QVERIFY(acao(w, "Cadastro1")->isEnabled());
        QVERIFY(acao(w, "Relatorios1")->isEnabled());
    }

    void entradaComJanelaAbre()
    {
        Loja loja;
        int abertas = 0;
        // Set before cria: without an opener CadastrarTerminais1 is disabled, as the previous test
        // shows.
        loja.janela.defineAbridor(JanelaMenu::CadTerminal, [&] { ++abertas; });
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        QAction* a = acao(loja.janela, "CadastrarTerminais1");
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(abertas, 1);
    }

    void ajustesDoArquivoNaAtivacao_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("orcamento");
        QTest::addColumn<bool>("brisvelHabilitado");
        QTest::addColumn<bool>("condominioVisivel");
        QTest::addColumn<bool>("demaisHabilitados");
        QTest::addColumn<QString>("criados");
        // The rows cover plain settings, Condominio=SIM and AbreAtendimentoInicializacao=sim.
        // Condominio=SIM renames the Orçamento entries to Lançamento, disables PrAtendimento1 and
        // shows the condominium report. AbreAtendimentoInicializacao=sim creates one window of
        // type 'C' on activation and disables the other menus.
        QTest::newRow("padrao")
            << QByteArray("[ATENDIMENTO]\nHabilitaBrisvel=Sim\nHabilitaOrcamento=Sim\n")
            << u("Orçamento") << true << false << true << QString();
        QTest::newRow("condominio")
            << QByteArray(
                   "[ATENDIMENTO]\nHabilitaBrisvel=Sim\nHabilitaOrcamento=Sim\nCondominio=SIM\n")
            << u("Lançamento") << false << true << true << QString();
        QTest::newRow("abre atendimento")
            << QByteArray("[ATENDIMENTO]\nHabilitaBrisvel=Sim\nHabilitaOrcamento="
                          "Sim\nAbreAtendimentoInicializacao=sim\n")
            << u("Orçamento") << true << false << false << u("C");
    }
    void ajustesDoArquivoNaAtivacao()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, orcamento);
        QFETCH(bool, brisvelHabilitado);
        QFETCH(bool, condominioVisivel);
        QFETCH(bool, demaisHabilitados);
        QFETCH(QString, criados);
        Loja loja(ini);
        QString tipos;
        QList<QWidget*> janelas;
        // Records each requested type and returns a widget the test owns, deleted at the end.
        loja.janela.defineCriadorAtendimento([&](QChar tipo) {
            tipos += tipo;
            janelas << new QWidget;
            return janelas.last();
        });
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        JanelaTeste& w = loja.janela;
        QCOMPARE(acao(w, "Oramento11")->text(), orcamento);
        QCOMPARE(acao(w, "RelOrcamento1")->text(), orcamento);
        QCOMPARE(acao(w, "PrAtendimento1")->isEnabled(), brisvelHabilitado);
        QCOMPARE(acao(w, "RelatoriodoCondominio1")->isVisible(), condominioVisivel);
        for (const char* nome : {"Oramento11", "Kit1", "Cadastro1", "Relatorios1"})
            QVERIFY2(acao(w, nome)->isEnabled() == demaisHabilitados, nome);

        // Another activation does not open a second comanda window.
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(tipos, criados);
        if (!criados.isEmpty())
            QCOMPARE(w.frmAtendimento(), janelas.first());
        qDeleteAll(janelas);
    }

    void lojaDaCriacaoELojaUmNaAtivacao()
    {
        Loja loja;
        // The store is changed to 7 before creation.
        loja.dm->ExecutaSQL(u("UPDATE LOJA SET COD_LOJA = 7, UF = 'SP'"));
        loja.dm->ExecutaSQL(u("UPDATE SENHA SET COD_LOJA = 7 WHERE CODIGO = 1000"));
        QVERIFY(loja.cria());
        JanelaTeste& w = loja.janela;
        QCOMPARE(w.CODLOJA, 7);
        QCOMPARE(w.TOKEN, TokenMaquina());
        QCOMPARE(w.COD_TERM, 256);
        QSqlQuery q;
        loja.dm->ExecutaSQL(u("SELECT SENHA FROM SENHA WHERE CODIGO = 1000 AND COD_LOJA = 7"), q);
        QVERIFY(q.next());
        // Creation stores the day's password for employee 1000 in store 7.
        QCOMPARE(q.value(0).toString(), SenhaDoDia(QDate::currentDate()));

        // Activation replaces the store and employee values read at creation with 1 and 1000.
        QVERIFY(loja.mostra());
        QCOMPARE(w.CODLOJA, 1);
        QCOMPARE(w.CODFUNC, 1000);
        // Store 1 does not exist here: the state falls back to "PB".
        QCOMPARE(w.Estado, u("PB"));
        QCOMPARE(w.RSOCIAL, QString());
        QVERIFY(w.mensagens.isEmpty());
    }

    void terminalInativoEncerra()
    {
        Loja loja;
        // A terminal row carrying this machine's token, marked inactive with CHK_ATIVO 'F'.
        loja.dm->ExecutaSQL(u("INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, TOKEN) "
                              "VALUES (12, 'BALCAO', 'F', :t)"),
                            {{u("t"), TokenMaquina()}});
        // Creation is refused, the terminal is still identified as 12, and only that one message
        // is recorded.
        QVERIFY(!loja.cria());
        QCOMPARE(loja.janela.COD_TERM, 12);
        QCOMPARE(loja.janela.mensagens, QStringList{u("Esse terminal não está ativo para uso!")});
    }

    void semBancoAJanelaAbre()
    {
        PastaTeste pasta;
        pasta.escreve(kArquivoAtendimento, iniDemo());
        TDMXAL dm(u("sem-banco"));
        DescricaoConexao c;
        c.texto = pasta.caminho(u("nao/existe/shop.db"));
        // A database path that does not exist makes DataModuleCreate return a non-empty error, yet
        // the window must still be created and shown with default values.
        QVERIFY(!dm.DataModuleCreate(c).isEmpty());
        JanelaTeste w;
        QVERIFY(w.FormCreate(&dm));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.COD_TERM, 0);
        QCOMPARE(w.CODLOJA, 1);
        QCOMPARE(w.Estado, u("PB"));
        QVERIFY(acao(w, "PrAtendimento1")->isVisible());
        QVERIFY(w.mensagens.isEmpty());
    }

    void painelDeSenha_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::newRow("gerente") << u("3") << u("MARIA JOSÉ FERREIRA") << u("3333") << QString();
        QTest::newRow("sem permissao")
            << u("1") << u("ANA PAULA SOUZA") << u("1111") << u("Funcionário sem permissão");
        QTest::newRow("senha errada")
            << u("3") << u("MARIA JOSÉ FERREIRA") << u("4444") << u("Senha Inválida");
        QTest::newRow("senha vazia")
            << u("3") << u("MARIA JOSÉ FERREIRA") << QString() << u("Senha Inválida");
    }
    void painelDeSenha()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        Loja loja;
        int bloqueios = 0;
        // The BloqueioCartela opener runs only when the password is accepted; the counter shows
        // whether it ran.
        loja.janela.defineAbridor(JanelaMenu::BloqueioCartela, [&] { ++bloqueios; });
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        JanelaTeste& w = loja.janela;
        auto* painel = w.findChild<QFrame*>(u("pnSenha"));
        auto* edtCod = w.findChild<QLineEdit*>(u("edtCod"));
        auto* edtNome = w.findChild<QLineEdit*>(u("edtNome"));
        auto* edtSenha = w.findChild<QLineEdit*>(u("edtSenha"));
        QVERIFY(!painel->isVisible());

        QAction* menu = acao(w, "BloqueioComanda1");
        QVERIFY(menu->isEnabled());
        menu->trigger();
        QVERIFY(painel->isVisible());
        // QTRY_COMPARE retries while events are processed, because focus moves after the trigger.
        QTRY_COMPARE(QApplication::focusWidget(), edtCod);
        // Centred on the main window.
        const QPoint centro = painel->mapTo(&w, painel->rect().center());
        // Only the horizontal centre is checked, within 10 px.
        QVERIFY(qAbs(centro.x() - w.width() / 2) < 10);

        QTest::keyClicks(edtCod, codigo);
        // The employee's name fills in as the code is typed, before Return.
        QCOMPARE(edtNome->text(), nome);
        QTest::keyClick(edtCod, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edtSenha);
        QTest::keyClicks(edtSenha, senha);
        QCOMPARE(edtSenha->echoMode(), QLineEdit::Password);
        QTest::keyClick(edtSenha, Qt::Key_Return);

        // Accepted: the opener runs once, no message is shown, and the panel closes with both
        // fields cleared.
        if (mensagem.isEmpty()) {
            QCOMPARE(bloqueios, 1);
            QVERIFY(w.mensagens.isEmpty());
            QVERIFY(!painel->isVisible());
            QCOMPARE(edtCod->text(), QString());
            QCOMPARE(edtSenha->text(), QString());
        } else {
            // Refused: the message is shown and the panel stays open for another try.
            QCOMPARE(bloqueios, 0);
            QCOMPARE(w.mensagens, QStringList{mensagem});
            QVERIFY(painel->isVisible());
        }
    }

    void painelFechaLimpaESenhaCurta()
    {
        Loja loja;
        loja.janela.defineAbridor(JanelaMenu::BloqueioCartela, [] {});
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        JanelaTeste& w = loja.janela;
        acao(w, "BloqueioComanda1")->trigger();
        auto* edtCod = w.findChild<QLineEdit*>(u("edtCod"));
        auto* edtSenha = w.findChild<QLineEdit*>(u("edtSenha"));
        QTest::keyClicks(edtCod, u("3"));
        QTest::keyClicks(edtSenha, u("1234567890"));
        // Ten digits are typed and eight are kept, so the field holds at most eight characters.
        QCOMPARE(edtSenha->text(), u("12345678"));
        QCOMPARE(
            edtSenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edtSenha),
            int('*'));
        // The close button hides the panel and clears both fields without any message.
        QTest::mouseClick(w.findChild<QToolButton*>(u("btFechar")), Qt::LeftButton);
        QVERIFY(!w.findChild<QFrame*>(u("pnSenha"))->isVisible());
        QCOMPARE(edtCod->text(), QString());
        QCOMPARE(edtSenha->text(), QString());
        QVERIFY(w.mensagens.isEmpty());
    }

    void f10NaoFazNadaEmJanelaNenhuma()
    {
        Loja loja;
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        EditTeclas outra;
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QTest::keyClick(&outra, Qt::Key_F10);
        QTest::keyClick(&outra, Qt::Key_F9);
        // F10 never reaches the other window's edit while F9 does.
        QCOMPARE(outra.teclas, QList<int>{Qt::Key_F9});
        QTest::keyClick(&loja.janela, Qt::Key_F10);
        // F10 does not activate the main window's menu bar either.
        QVERIFY(!loja.janela.menuBar()->activeAction());
    }

    void fecharAvisaOPrograma()
    {
        Loja loja;
        QVERIFY(loja.cria());
        QVERIFY(loja.mostra());
        // The spy is attached before close() so that exactly one fechada emission is counted.
        QSignalSpy fechada(&loja.janela, &TfrmBrisvel::fechada);
        loja.janela.close();
        QCOMPARE(fechada.count(), 1);
    }
};

QTEST_MAIN(TstFrmBrisvel)
#include "tst_frmbrisvel.moc"
