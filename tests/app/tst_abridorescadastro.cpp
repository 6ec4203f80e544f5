/*
 * A Qt Test that checks the "Impressoras" menu entry. The entry is wired by registraCadastros and
 * asks for an employee's code and password before opening the printer-port window. Each run builds
 * a test folder with the demo ini and database, a main window that records its messages, and a
 * fixed printer list. It scripts the modal dialogs with quandoModal and then triggers the menu
 * action. Data rows cover an employee without the permission, who never gets the window, and one
 * with it, who sees both fixed printers.
 */
#include "app/AbridoresCadastro.h"
#include "app/TfrmBrisvel.h"
#include "identification/InteracaoComIdentificacao.h"
#include "identification/TFrmSenhaFun.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Utilidades.h"
#include "printing/TfrmPortaImpressao.h"
#include "registration/DialogoModal.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace
{
// A fixed pair of printer names lets the test compare the port combo's list exactly; printing does
// nothing.
class ImpressorasFixas : public ImpressorasSistema
{
public:
    QStringList nomes() const override { return {u("COZINHA_TESTE"), u("BAR_TESTE")}; }
    void imprimeLinhas(const QString&, const QStringList&, const std::optional<QFont>&) override {}
    QString padrao() const override { return {}; }
    void imprimePagina(const QString&, const QSizeF&, const Desenho&) override {}
};

// The main window's own messages are recorded, not shown.
class Principal : public TfrmBrisvel
{
public:
    QStringList mensagens;

protected:
    // Records the text instead of showing a box, so a failure can print the messages.
    void mostraMensagem(QMessageBox::Icon, const QString& texto) override { mensagens << texto; }
};

// DEMO_INI comes from the build. qFatal aborts the whole run when the file cannot be read.
QByteArray iniDemo()
{
    QFile f(QStringLiteral(DEMO_INI));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("demo ini");
    return f.readAll();
}
} // namespace

class TstAbridoresCadastro : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the global settings so each data row starts from the same state.
        ConfigGeral = TConfigGeral();
        CaixaMensagem::reset();
        // Queues ten Ok answers for CaixaMensagem, so any boxes it shows during the run get an
        // answer.
        for (int i = 0; i < 10; ++i)
            CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    }
    void cleanup() { CaixaMensagem::reset(); }

    // "Impressoras" asks for an employee allowed to take cash out; employee 1 is not, so the
    // window never opens; employee 3 is, and it opens with the installed printers.
    void impressorasPedeSangria_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("abre");
        QTest::newRow("sem CHK_SANGRIAS") << u("1") << u("1111") << false;
        QTest::newRow("com CHK_SANGRIAS") << u("3") << u("3333") << true;
    }
    void impressorasPedeSangria()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(bool, abre);
        PastaTeste pasta;
        pasta.escreve(kArquivoAtendimento, iniDemo());
        auto dm = abreBancoTeste(pasta);
        Principal principal;
        // FormCreate must succeed on the test database before the menu is registered.
        QVERIFY(principal.FormCreate(dm.get()));
        InteracaoComIdentificacao interacao(*dm, ConfigGeral, 1, &principal);
        ImpressorasFixas impressoras;
        registraCadastros(principal, *dm, interacao, impressoras);
        principal.show();
        principal.activateWindow();
        // If the window never becomes active, the recorded messages joined by "|" become the
        // failure text.
        QVERIFY2(QTest::qWaitForWindowActive(&principal),
                 qPrintable(principal.mensagens.join(u("|"))));
        auto* item = principal.findChild<QAction*>(u("Impressoras1"));
        QVERIFY(item && item->isEnabled());
        // The other cadastro entries registered here must be enabled too.
        for (const char* nome : {"CadastrarLista1", "VincularDepartamento1", "CadastrarTerminais1"})
            QVERIFY(principal.findChild<QAction*>(u(nome))->isEnabled());

        QString titulo;
        // Set up before item->trigger() at the end, since the dialogs open inside that call.
        quandoModal<TFrmSenhaFun>([&](TFrmSenhaFun* dlg) {
            titulo = dlg->windowTitle();
            QTest::keyClicks(dlg->edCodigo, codigo);
            QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
            // Gives the dialog time to react to Return before checking whether it refused the
            // code.
            QTest::qWait(50);
            // An employee without the permission is refused at the code.
            if (!dlg->isVisible())
                return;
            QTest::keyClicks(dlg->edSenha, senha);
            QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        });
        bool abriu = false;
        QStringList portas;
        // The port window handler is set up only when the window is expected to open.
        if (abre)
            quandoModal<TfrmPortaImpressao>([&](TfrmPortaImpressao* janela) {
                abriu = true;
                for (int i = 0; i < janela->cbPorta->count(); ++i)
                    portas << janela->cbPorta->itemText(i);
                // Closing ends the modal window so trigger() can return.
                janela->close();
            });
        item->trigger();
        // The expected title has a leading space.
        QCOMPARE(titulo, u(" Senha de Funcionário"));
        QCOMPARE(abriu, abre);
        if (abre)
            QCOMPARE(portas, (QStringList{u("COZINHA_TESTE"), u("BAR_TESTE")}));
        else
            QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(TstAbridoresCadastro)
#include "tst_abridorescadastro.moc"
