/*
 * Drives TFrmPadrao, the record window that pairs a toolbar with a bound set, through a small
 * subclass over table T_TESTE, clicking and typing as a user would. The database and table are
 * made once for the whole case; before each test the table is reset to the single row 1, UM, 1.5
 * and a new window is shown and made active, so key and focus events reach it. Message boxes go
 * through CaixaMensagem: tests set Ok answers beforehand and then compare the texts, titles and
 * icons it recorded. A second connection on the same folder stands in for another terminal.
 */
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"
#include "ui/Impressoras.h"
#include "ui/TFrmPadrao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

// A small record window over a table of its own: code, name and a non-negative value.
class TFrmTeste : public TFrmPadrao
{
public:
    // Binds three edits to COD, NOME and VALOR through criaEdit; the object names given there are
    // what teclas and gravacaoRecusada look up and compare with the focused widget.
    TFrmTeste(TDMXAL& dm) : TFrmPadrao(dm, 1)
    {
        setWindowTitle(QStringLiteral("Teste"));
        auto* form = new QFormLayout(PanelCentral);
        edCod = criaEdit("edCod", QStringLiteral("COD"));
        edNome = criaEdit("edNome", QStringLiteral("NOME"));
        edValor = criaEdit("edValor", QStringLiteral("VALOR"));
        form->addRow(QStringLiteral("Código"), edCod);
        form->addRow(QStringLiteral("Nome"), edNome);
        form->addRow(QStringLiteral("Valor"), edValor);
        CdsPadrao->defineComando(QStringLiteral("SELECT * FROM T_TESTE ORDER BY COD"));
        CdsPadrao->defineTabela(QStringLiteral("T_TESTE"));
        CdsPadrao->info(QStringLiteral("COD")).tag = 1;
    }
    QLineEdit* edCod;
    QLineEdit* edNome;
    QLineEdit* edValor;
    // Read by FormKeyDown; false keeps Esc away from the base handler.
    bool escFecha = true;
    // Counts TBNovoClick calls, so a test can see the override ran when TBNovo was clicked.
    int novos = 0;

protected:
    // Esc may stay in the window, as the order entry window does.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override
    {
        // Returning here keeps the key from the base handler, the one that closes the window on
        // Esc in escFechaOuVolta.
        if (Key == Qt::Key_Escape && !escFecha)
            return;
        TFrmPadrao::FormKeyDown(Key, Shift);
    }
    void TBNovoClick() override
    {
        // Counted before the base runs, so the count rises even when the base action then fails.
        ++novos;
        TFrmPadrao::TBNovoClick();
    }
    // Deletar goes straight to excluiRegistro, so outroTerminalRemoveu sees how the base removes a
    // row.
    void TBDeletarClick() override { excluiRegistro(); }

private:
    // Creates an edit on PanelCentral and binds it to a field with ligaCampo; the object name is
    // what findChild and the focus checks use.
    QLineEdit* criaEdit(const char* nome, const QString& campo)
    {
        auto* e = new QLineEdit(PanelCentral);
        e->setObjectName(QString::fromUtf8(nome));
        ligaCampo(e, campo);
        return e;
    }
};

class TstFrmPadrao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void estadoDasBarras_data();
    void estadoDasBarras();
    void salvaNovoRegistro();
    void salvarSemAlteracaoAvisa();
    void alteraOuCancela();
    void gravacaoRecusada_data();
    void gravacaoRecusada();
    void fecharEmEdicaoERecusado();
    void outroTerminalRemoveu_data();
    void outroTerminalRemoveu();
    void verificaCampoObrigatorio();
    void falhaNaAcaoMostraErro();
    void impressoras();
    void teclas_data();
    void teclas();
    void escFechaOuVolta();
    void corDoFoco_data();
    void corDoFoco();

private:
    // Calls setNextAnswer with Ok vezes times, so message boxes raised by the next steps get an
    // answer instead of waiting for a user.
    void respondeOk(int vezes = 5)
    {
        for (int i = 0; i < vezes; ++i)
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    }
    // Texts of every box recorded since the last CaixaMensagem::reset, which init calls before
    // each test.
    QStringList textosExibidos() const
    {
        QStringList t;
        for (const auto& e : CaixaMensagem::exibidas())
            t << e.texto;
        return t;
    }
    // Selects all first so the typed text replaces what was there; typing through key events lets
    // the window's own key handling apply, such as the uppercase seen in salvaNovoRegistro.
    void digita(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    // Reads the table directly, so it counts what was written, not what the window's set holds.
    int contaLinhas(int cod)
    {
        QSqlQuery q;
        m_dm->ExecutaSQL(QStringLiteral("SELECT COUNT(*) FROM T_TESTE WHERE COD = :c"), q,
                         {{QStringLiteral("c"), cod}});
        q.next();
        return q.value(0).toInt();
    }

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    std::unique_ptr<TFrmTeste> m_janela;
};

// Runs once for the whole case; the CHECK on VALOR is what the outra recusa row of
// gravacaoRecusada trips with -1.
void TstFrmPadrao::initTestCase()
{
    m_pasta = std::make_unique<PastaTeste>();
    m_dm = abreBancoTeste(*m_pasta);
    m_dm->ExecutaSQL(QStringLiteral("CREATE TABLE T_TESTE (COD INTEGER NOT NULL PRIMARY KEY, "
                                    "NOME VARCHAR(20) NOT NULL, VALOR REAL CHECK (VALOR >= 0))"));
}

void TstFrmPadrao::cleanupTestCase()
{
    m_dm.reset();
    m_pasta.reset();
}

void TstFrmPadrao::init()
{
    CaixaMensagem::reset();
    // Every test starts from the same single row, whatever earlier tests wrote or deleted.
    m_dm->ExecutaSQL(QStringLiteral("DELETE FROM T_TESTE"));
    m_dm->ExecutaSQL(
        QStringLiteral("INSERT INTO T_TESTE (COD, NOME, VALOR) VALUES (1, 'UM', 1.5)"));
    // A new window per test, shown and active, so clicks, keys and focus checks reach it; the last
    // check proves opening raised no message.
    m_janela = std::make_unique<TFrmTeste>(*m_dm);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    QCOMPARE(textosExibidos(), QStringList());
}

void TstFrmPadrao::cleanup()
{
    // Leave any edit so the window closes without asking.
    if (m_janela->DsPadrao()->editando())
        m_janela->Cancelar();
    m_janela.reset();
}

// Each row is a list of steps run in order, the expected state of seven buttons and the status
// text. In ligados each position holds the letter when that button is on and '-' when off:
// navegando N-A-DVI has only Salvar and Cancelar off, editando -S-C--- has only those two on.
void TstFrmPadrao::estadoDasBarras_data()
{
    QTest::addColumn<QStringList>("acoes");
    QTest::addColumn<QString>("ligados"); // N S A C D V I: Novo Salvar Alterar Cancelar ...
    QTest::addColumn<QString>("status");
    const QString navegando = QStringLiteral("N-A-DVI");
    const QString editando = QStringLiteral("-S-C---");
    QTest::newRow("inicio") << QStringList() << navegando << QString();
    QTest::newRow("novo") << QStringList{QStringLiteral("novo")} << editando
                          << QStringLiteral(" Inserindo...");
    QTest::newRow("novo, cancelar")
        << QStringList{QStringLiteral("novo"), QStringLiteral("cancelar")} << navegando
        << QString();
    QTest::newRow("alterar") << QStringList{QStringLiteral("alterar")} << editando
                             << QStringLiteral(" Alterando...");
    QTest::newRow("alterar, cancelar")
        << QStringList{QStringLiteral("alterar"), QStringLiteral("cancelar")} << navegando
        << QString();
    // A name is typed before saving, because saving with nothing changed raises a message, as
    // salvarSemAlteracaoAvisa shows.
    QTest::newRow("alterar, salvar")
        << QStringList{QStringLiteral("alterar"), QStringLiteral("nome"), QStringLiteral("salvar")}
        << navegando << QString();
    // A new row needs COD and NOME, both NOT NULL in T_TESTE, so code 7 and name sete are typed
    // before saving.
    QTest::newRow("novo, salvar") << QStringList{QStringLiteral("novo"), QStringLiteral("codigo"),
                                                 QStringLiteral("nome"), QStringLiteral("salvar")}
                                  << navegando << QString();
    // Buttons that cannot be pressed change nothing.
    QTest::newRow("alterar, alterar")
        << QStringList{QStringLiteral("alterar"), QStringLiteral("alterar")} << editando
        << QStringLiteral(" Alterando...");
    QTest::newRow("cancelar navegando")
        << QStringList{QStringLiteral("cancelar")} << navegando << QString();
}

void TstFrmPadrao::estadoDasBarras()
{
    QFETCH(QStringList, acoes);
    QFETCH(QString, ligados);
    QFETCH(QString, status);
    TFrmTeste& j = *m_janela;
    // Answers any box that a save among the steps might raise.
    respondeOk();
    for (const QString& a : acoes) {
        if (a == QLatin1String("novo"))
            QTest::mouseClick(j.TBNovo, Qt::LeftButton);
        else if (a == QLatin1String("alterar"))
            QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
        else if (a == QLatin1String("cancelar"))
            QTest::mouseClick(j.TBCancelar, Qt::LeftButton);
        else if (a == QLatin1String("salvar"))
            QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
        else if (a == QLatin1String("codigo"))
            digita(j.edCod, QStringLiteral("7"));
        else if (a == QLatin1String("nome"))
            digita(j.edNome, QStringLiteral("sete"));
    }
    const QList<QToolButton*> botoes{j.TBNovo,    j.TBSalvar,    j.TBAlterar, j.TBCancelar,
                                     j.TBDeletar, j.TBVisulizar, j.TBImprimir};
    QString obtidos;
    // The expected letter is copied where the button is on and '-' where it is off, so one
    // comparison checks every position; with editando, an enabled Novo would put N at position 0
    // against '-'.
    for (int i = 0; i < botoes.size(); ++i)
        obtidos += botoes[i]->isEnabled() ? ligados[i] : QLatin1Char('-');
    QCOMPARE(obtidos, ligados);
    // Editing is read from the Salvar position, the second letter.
    const bool editando = ligados[1] == QLatin1Char('S');
    // Sair and the edit panel swap: exactly one of them is on in each state.
    QCOMPARE(j.TBSair->isEnabled(), !editando);
    QCOMPARE(j.PanelCentral->isEnabled(), editando);
    // textoStatus(2) carries ' Inserindo...' or ' Alterando...' while editing and is empty while
    // browsing.
    QCOMPARE(j.textoStatus(2), status);
    // The menu follows the buttons: Novo, Salvar, Alterar, Cancelar, Deletar.
    QList<bool> menu;
    for (QAction* a : j.PopEditar->actions())
        if (!a->isSeparator())
            menu << a->isEnabled();
    // Separators are skipped so the five flags line up with Novo, Salvar, Alterar, Cancelar and
    // Deletar.
    QCOMPARE(menu, (QList<bool>{!editando, editando, !editando, editando, !editando}));
    // The first search action is on only while browsing.
    QCOMPARE(j.PopPesquisar->actions().first()->isEnabled(), !editando);
}

void TstFrmPadrao::salvaNovoRegistro()
{
    TFrmTeste& j = *m_janela;
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    QCOMPARE(j.novos, 1); // the descendant's handler ran, and called the base
    // operacao names the kind of change under way: INCLUIDO after Novo, ALTERADO after Alterar.
    QCOMPARE(j.operacao(), QStringLiteral("INCLUIDO"));
    digita(j.edCod, QStringLiteral("2"));
    digita(j.edNome, QStringLiteral("dois"));
    digita(j.edValor, QStringLiteral("3,25"));
    QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
    // No message: the save went through without a refusal.
    QCOMPARE(textosExibidos(), QStringList());
    QCOMPARE(j.DsPadrao()->estado(), ConjuntoDados::Estado::Navegando);
    QSqlQuery q;
    m_dm->ExecutaSQL(QStringLiteral("SELECT NOME FROM T_TESTE WHERE COD = 2"), q);
    QVERIFY(q.next());
    // dois was typed in lowercase and the row holds it uppercase.
    QCOMPARE(q.value(0).toString(), QStringLiteral("DOIS"));
}

void TstFrmPadrao::salvarSemAlteracaoAvisa()
{
    TFrmTeste& j = *m_janela;
    QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
    QCOMPARE(j.operacao(), QStringLiteral("ALTERADO"));
    respondeOk();
    // Saving an unchanged record raises one message titled Orlix, and the window leaves editing,
    // back to browsing with Novo on.
    QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
    QCOMPARE(textosExibidos(), QStringList{QStringLiteral("Nenhum registro alterado!")});
    QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Orlix"));
    QCOMPARE(j.DsPadrao()->estado(), ConjuntoDados::Estado::Navegando);
    QVERIFY(j.TBNovo->isEnabled());
}

void TstFrmPadrao::alteraOuCancela()
{
    TFrmTeste& j = *m_janela;
    QCOMPARE(j.edNome->text(), QStringLiteral("UM"));
    QCOMPARE(j.edValor->text(), QStringLiteral("1,50")); // the store's two decimals
    QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
    digita(j.edNome, QStringLiteral("primeiro"));
    // Cancelling puts back what the table holds, UM.
    QTest::mouseClick(j.TBCancelar, Qt::LeftButton);
    QCOMPARE(j.edNome->text(), QStringLiteral("UM"));

    QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
    digita(j.edNome, QStringLiteral("primeiro"));
    digita(j.edValor, QStringLiteral("2,75"));
    QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
    QCOMPARE(textosExibidos(), QStringList());
    QSqlQuery q;
    m_dm->ExecutaSQL(QStringLiteral("SELECT NOME, VALOR FROM T_TESTE WHERE COD = 1"), q);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("PRIMEIRO"));
    QCOMPARE(q.value(1).toDouble(), 2.75);
    // Still one row with code 1, so the save updated it rather than adding a row.
    QCOMPARE(contaLinhas(1), 1);
}

void TstFrmPadrao::gravacaoRecusada_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("testaDuplicado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // testaDuplicado sets TabelaVerifica, so the code is looked up in the table before writing and
    // code 1 is refused there. Without it the insert reaches the database and its primary key
    // error is shown with the hint text. An empty name fails the required field check and sends
    // focus to edNome; an empty foco skips the focus check.
    QTest::newRow("duplicado antes de gravar")
        << "1"
        << "X"
        << "1" << true << QString::fromUtf8("Informação!\rO registro: [ 1 ] já está cadastrado")
        << "edCod";
    QTest::newRow("chave primaria")
        << "1"
        << "X"
        << "1" << false
        << QString::fromUtf8("Atenção.....                      \r\rHouve violação "
                             "de \"Chave Primária\"\rFavor inserir o registro "
                             "novamente.")
        << "edCod";
    QTest::newRow("campo obrigatorio")
        << "5"
        << ""
        << "1" << true
        << QString::fromUtf8("Atenção.....                  \r\r Favor preencher o campo NOME . ")
        << "edNome";
    // No hint: the server's own words, and the record is not taken as saved.
    QTest::newRow("outra recusa") << "5"
                                  << "X"
                                  << "-1" << true << "CHECK constraint failed: VALOR >= 0"
                                  << "";
}

void TstFrmPadrao::gravacaoRecusada()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    QFETCH(bool, testaDuplicado);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    TFrmTeste& j = *m_janela;
    // Set before Novo so the lookup is in place for this save.
    if (testaDuplicado)
        j.TabelaVerifica = QStringLiteral("T_TESTE");
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    digita(j.edCod, codigo);
    digita(j.edNome, nome);
    digita(j.edValor, valor);
    // Focus starts on edValor, so the focus check below proves the window moved it to the field at
    // fault.
    j.edValor->setFocus();
    respondeOk();
    QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
    QCOMPARE(textosExibidos(), QStringList{mensagem});
    // Still inserting, with what was typed, ready to be mended and saved again.
    QCOMPARE(j.DsPadrao()->estado(), ConjuntoDados::Estado::Inserindo);
    QVERIFY(j.TBSalvar->isEnabled());
    QVERIFY(!j.TBNovo->isEnabled());
    QCOMPARE(j.edNome->text(), nome.toUpper());
    if (!foco.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // Code 1 exists only as the seed row, never twice; code 5 was never written.
    QCOMPARE(contaLinhas(codigo.toInt()), codigo == QLatin1String("1") ? 1 : 0);

    // The same insert, mended, now saves, so the refusal left the set usable.
    digita(j.edCod, QStringLiteral("8"));
    digita(j.edNome, QStringLiteral("OITO"));
    digita(j.edValor, QStringLiteral("2"));
    QTest::mouseClick(j.TBSalvar, Qt::LeftButton);
    QCOMPARE(j.DsPadrao()->estado(), ConjuntoDados::Estado::Navegando);
    QCOMPARE(contaLinhas(8), 1);
}

// exclui picks Deletar or an edit saved with Salvar; removido has another terminal delete row 1
// first. Deleting a row that still exists is the control case.
void TstFrmPadrao::outroTerminalRemoveu_data()
{
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<bool>("removido");
    QTest::newRow("deletar") << true << false;
    QTest::newRow("deletar registro ja removido") << true << true;
    QTest::newRow("alterar registro ja removido") << false << true;
}

// A record another terminal removed is never taken as saved or deleted: the user is told, and
// an edit stays on screen with what was typed.
void TstFrmPadrao::outroTerminalRemoveu()
{
    QFETCH(bool, exclui);
    QFETCH(bool, removido);
    TFrmTeste& j = *m_janela;
    if (!exclui) {
        QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
        digita(j.edNome, QStringLiteral("primeiro"));
    }
    if (removido)
        abreBancoTeste(*m_pasta)->ExecutaSQL(QStringLiteral("DELETE FROM T_TESTE WHERE COD = 1"));
    respondeOk();
    QTest::mouseClick(exclui ? j.TBDeletar : j.TBSalvar, Qt::LeftButton);
    // Row 1 is gone in every case, by this window or by the other terminal.
    QCOMPARE(contaLinhas(1), 0);
    if (!removido) {
        QCOMPARE(textosExibidos(), QStringList());
        // The only row was deleted, leaving the set empty.
        QVERIFY(j.DsPadrao()->vazio());
        return;
    }
    QCOMPARE(textosExibidos(), QStringList{QString::fromUtf8(
                                   "Registro não encontrado ou alterado por outro usuário")});
    QCOMPARE(j.DsPadrao()->quantidade(), 1);
    QCOMPARE(j.edNome->text(), exclui ? QStringLiteral("UM") : QStringLiteral("PRIMEIRO"));
    QCOMPARE(j.DsPadrao()->estado(),
             exclui ? ConjuntoDados::Estado::Navegando : ConjuntoDados::Estado::Editando);
    // The buttons show which state came back: Salvar for a resumed edit, Novo for browsing after a
    // refused delete.
    QCOMPARE(j.TBSalvar->isEnabled(), !exclui);
    QCOMPARE(j.TBNovo->isEnabled(), exclui);
}

void TstFrmPadrao::fecharEmEdicaoERecusado()
{
    TFrmTeste& j = *m_janela;
    QTest::mouseClick(j.TBAlterar, Qt::LeftButton);
    respondeOk();
    // close while editing is refused with a single warning box, and the window stays visible.
    j.close();
    QVERIFY(j.isVisible());
    QCOMPARE(CaixaMensagem::exibidas().size(), 1);
    QCOMPARE(CaixaMensagem::exibidas().first().titulo, QString::fromUtf8("Informação"));
    QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Warning);
    QCOMPARE(CaixaMensagem::exibidas().first().texto,
             QString::fromUtf8(
                 "Atenção!\rÉ necessário que Salve ou Cancele\ro Registro antes de sair!"));
    // Esc from an edit while editing does not close the window either.
    QTest::keyClick(j.edNome, Qt::Key_Escape);
    QVERIFY(j.isVisible());
    QTest::mouseClick(j.TBCancelar, Qt::LeftButton);
    // Once cancelled, Esc on the window closes it, escFecha being true.
    QTest::keyClick(&j, Qt::Key_Escape);
    QVERIFY(!j.isVisible());
}

void TstFrmPadrao::verificaCampoObrigatorio()
{
    TFrmTeste& j = *m_janela;
    // rotulo is the label the message uses, so it reads [Nome] rather than the field name NOME.
    j.CdsPadrao->info(QStringLiteral("NOME")).rotulo = QStringLiteral("Nome");
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    digita(j.edCod, QStringLiteral("9"));
    respondeOk();
    // Only the code was typed, so NOME is empty; Verifica_Campo returns false, shows one box and
    // moves focus to that field's edit.
    QVERIFY(!j.Verifica_Campo());
    QCOMPARE(CaixaMensagem::exibidas().size(), 1);
    QCOMPARE(CaixaMensagem::exibidas().first().titulo, QString::fromUtf8("Informação"));
    QCOMPARE(CaixaMensagem::exibidas().first().texto,
             QString::fromUtf8("Atenção!\rfavor preencher o campo [Nome]"));
    QCOMPARE(QApplication::focusWidget(), j.edNome);
    digita(j.edNome, QStringLiteral("NOVE"));
    QVERIFY(j.Verifica_Campo());
}

void TstFrmPadrao::falhaNaAcaoMostraErro()
{
    TFrmTeste& j = *m_janela;
    // With the set closed, Novo fails inside the base; the error is shown with a Critical icon and
    // the buttons stay as when browsing, since no insert began.
    j.CdsPadrao->fecha();
    respondeOk();
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    QCOMPARE(textosExibidos(),
             QStringList{QString::fromUtf8("O conjunto de registros está fechado")});
    QCOMPARE(CaixaMensagem::exibidas().first().icone, QMessageBox::Critical);
    QVERIFY(j.isVisible());
    QVERIFY(j.TBNovo->isEnabled());
    QVERIFY(!j.TBSalvar->isEnabled());
}

void TstFrmPadrao::impressoras()
{
    TFrmTeste& j = *m_janela;
    // defineFonte takes two functions; with the first giving no names, verificaimpressora is
    // false.
    Impressoras::defineFonte([] { return QStringList(); }, [] { return QString(); });
    QVERIFY(!j.verificaimpressora());
    Impressoras::defineFonte([] { return QStringList{QStringLiteral("COZINHA")}; },
                             [] { return QStringLiteral("COZINHA"); });
    QVERIFY(j.verificaimpressora());
    // NomeImpressora writes the name from the second function into status index 2.
    j.NomeImpressora();
    QCOMPARE(j.textoStatus(2), QStringLiteral(" Impressora: COZINHA"));
    // The source is set back with nullptr for both functions before the test ends.
    Impressoras::defineFonte(nullptr, nullptr);
}

// Each row starts focus on inicio, presses tecla when it is not 0, then types texto; focus must
// end on foco, and with no key the edit must hold digitado. Enter, numeric Enter and the right
// arrow move to the next edit, the left arrow to the previous one, and Tab is swallowed. Letters
// come out uppercase and a dot becomes a comma, so 1.5,2 gives 1,5,2, while accented letters and
// digits stay as typed.
void TstFrmPadrao::teclas_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("enter vai ao proximo") << "edCod" << int(Qt::Key_Return) << ""
                                          << "edNome"
                                          << "";
    QTest::newRow("enter do teclado numerico") << "edNome" << int(Qt::Key_Enter) << ""
                                               << "edValor"
                                               << "";
    QTest::newRow("seta direita") << "edCod" << int(Qt::Key_Right) << ""
                                  << "edNome"
                                  << "";
    QTest::newRow("seta esquerda") << "edNome" << int(Qt::Key_Left) << ""
                                   << "edCod"
                                   << "";
    QTest::newRow("tab descartado") << "edNome" << int(Qt::Key_Tab) << ""
                                    << "edNome"
                                    << "";
    QTest::newRow("letras em maiusculas") << "edNome" << 0 << "abc Z"
                                          << "edNome"
                                          << "ABC Z";
    QTest::newRow("ponto e virgula decimais") << "edValor" << 0 << "1.5,2"
                                              << "edValor"
                                              << "1,5,2";
    QTest::newRow("acentos ficam")
        << "edNome" << 0 << QString::fromUtf8("ç1") << "edNome" << QString::fromUtf8("ç1");
}

void TstFrmPadrao::teclas()
{
    QFETCH(QString, inicio);
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(QString, foco);
    QFETCH(QString, digitado);
    TFrmTeste& j = *m_janela;
    // Brazilian Portuguese makes the comma the decimal separator.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Novo first: the panel and its edits are enabled only while editing.
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    auto* edit = j.findChild<QLineEdit*>(inicio);
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    if (tecla)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    for (const QChar c : texto) {
        // keyClick takes a char, so characters past ASCII are sent as a key event carrying the
        // text.
        if (c.unicode() < 128)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // Text is checked only on rows that type; rows with a key check focus alone.
    if (!tecla)
        QCOMPARE(edit->text(), digitado);
}

void TstFrmPadrao::escFechaOuVolta()
{
    TFrmTeste& j = *m_janela;
    j.escFecha = false;
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    j.edNome->setFocus();
    // With escFecha false, Esc while inserting keeps the window open and focus lands on edCod.
    QTest::keyClick(j.edNome, Qt::Key_Escape);
    QVERIFY(j.isVisible());
    QCOMPARE(QApplication::focusWidget(), j.edCod);
    QTest::mouseClick(j.TBCancelar, Qt::LeftButton);
    j.escFecha = true;
    // After cancelling and with escFecha true, Esc closes the window even when pressed on a
    // toolbar button.
    QTest::keyClick(j.TBNovo, Qt::Key_Escape);
    QVERIFY(!j.isVisible());
}

// One row per kind of input widget, so the focus colour is checked beyond QLineEdit.
void TstFrmPadrao::corDoFoco_data()
{
    QTest::addColumn<QString>("tipo");
    for (const char* t :
         {"QLineEdit", "QDoubleSpinBox", "QComboBox", "QPlainTextEdit", "QDateEdit"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TstFrmPadrao::corDoFoco()
{
    QFETCH(QString, tipo);
    TFrmTeste& j = *m_janela;
    QWidget* w = nullptr;
    if (tipo == QLatin1String("QLineEdit"))
        w = new QLineEdit(j.PanelCentral);
    else if (tipo == QLatin1String("QDoubleSpinBox"))
        w = new QDoubleSpinBox(j.PanelCentral);
    else if (tipo == QLatin1String("QComboBox")) {
        auto* c = new QComboBox(j.PanelCentral);
        c->setEditable(true);
        w = c;
    } else if (tipo == QLatin1String("QPlainTextEdit"))
        w = new QPlainTextEdit(j.PanelCentral);
    else
        w = new QDateEdit(j.PanelCentral);
    // Added to the panel's layout so it shows inside the window.
    j.PanelCentral->layout()->addWidget(w);
    w->show();
    // Novo enables the panel, so the widget can take focus.
    QTest::mouseClick(j.TBNovo, Qt::LeftButton);
    w->setFocus();
    // Focus changes arrive through events, so QTRY_COMPARE waits for them.
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QCOMPARE(w->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE6));
    j.edCod->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), j.edCod);
    // Once focus leaves, the widget is back to the window's base colour and edCod, now focused,
    // takes corFoco.
    QCOMPARE(w->palette().color(QPalette::Base), j.palette().color(QPalette::Base));
    QCOMPARE(j.edCod->palette().color(QPalette::Base), TFrmPadrao::corFoco());
}

QTEST_MAIN(TstFrmPadrao)
#include "tst_frmpadrao.moc"
