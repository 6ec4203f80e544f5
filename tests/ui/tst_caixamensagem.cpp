/*
 * Tests CaixaMensagem, the wrapper for message boxes and input dialogs, and InteracaoJanela on top
 * of it. Answers come in two ways. A timer fires once the modal loop is running and clicks or
 * types into the active modal widget of a real box. Answers queued with setNextAnswer,
 * setNextNumber and setNextText return without showing anything. exibidas records each box asked
 * for either way.
 */
#include "ui/CaixaMensagem.h"
#include "ui/InteracaoJanela.h"
#include "ui/TraducaoQt.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The one wrapper of message boxes: a real box carries the caller's captions and the title
// "Orlix"; the test hook answers without showing; the window interaction goes through it.
class TstCaixaMensagem : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test so queued answers and recorded boxes do not carry over from one test
    // to the next.
    void init() { CaixaMensagem::reset(); }
    void msgDinamicaMostraAsLegendas();
    void perguntaEmPortugues();
    void mensagensDaJanela_data();
    void mensagensDaJanela();
    void perguntaENumero();
    void textoDigitadoOuCancelado();
    // Last: it installs the translation for the rest of the run.
    void dialogosDoQtEmPortugues();
};

void TstCaixaMensagem::msgDinamicaMostraAsLegendas()
{
    QString titulo;
    QStringList legendas;
    QString texto;
    // A zero timer fires only after MsgDinamica has entered the box's modal loop, so by then the
    // box is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        titulo = caixa->windowTitle();
        texto = caixa->text();
        for (QAbstractButton* b : caixa->buttons())
            legendas << b->text();
        caixa->button(QMessageBox::No)->click();
    });
    // Three captions for three buttons; the click on No must come back as that button's standard
    // value.
    const int r = MsgDinamica(
        QStringLiteral("Imprimir a conta?\rMesa 4"),
        {QStringLiteral("Imprimir"), QStringLiteral("Só fechar"), QStringLiteral("Voltar")},
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(r, int(QMessageBox::No));
    QCOMPARE(titulo, QStringLiteral("Orlix"));
    // The carriage return in the call reaches the box as a newline.
    QCOMPARE(texto, QStringLiteral("Imprimir a conta?\nMesa 4"));
    // Sorted because the style decides the button order.
    legendas.sort();
    QCOMPARE(legendas, (QStringList{QStringLiteral("Imprimir"), QStringLiteral("Só fechar"),
                                    QStringLiteral("Voltar")}));
}

// A plain question shows "Sim" and "Não", not Qt's English captions.
void TstCaixaMensagem::perguntaEmPortugues()
{
    QStringList legendas;
    QTimer::singleShot(0, this, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        for (QAbstractButton* b : caixa->buttons())
            legendas << b->text();
        caixa->button(QMessageBox::Yes)->click();
    });
    const auto r = CaixaMensagem::mostra(nullptr, QMessageBox::Question, QStringLiteral("Orlix"),
                                         QStringLiteral("Continuar?"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(r, QMessageBox::Yes);
    legendas.sort();
    QCOMPARE(legendas, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"),
                                    QStringLiteral("Sim")}));
}

void TstCaixaMensagem::mensagensDaJanela_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("icone");
    QTest::newRow("mensagem") << 0 << int(QMessageBox::Information);
    QTest::newRow("atencao") << 1 << int(QMessageBox::Warning);
    QTest::newRow("erro") << 2 << int(QMessageBox::Critical);
    QTest::newRow("erro da aplicação") << 3 << int(QMessageBox::Critical);
}

void TstCaixaMensagem::mensagensDaJanela()
{
    QFETCH(int, tipo);
    QFETCH(int, icone);
    InteracaoJanela interacao;
    // A queued answer: the box is recorded in exibidas but never shown, so no timer is needed.
    CaixaMensagem::setNextAnswer(QMessageBox::Ok);
    const QString texto = QStringLiteral("texto %1").arg(tipo);
    // Types 0 to 2 go through InteracaoJanela; type 3 calls the free function MensagemErro, which
    // must show the same icon as erro.
    if (tipo == 0)
        interacao.mensagem(texto);
    else if (tipo == 1)
        interacao.atencao(texto);
    else if (tipo == 2)
        interacao.erro(texto);
    else
        MensagemErro(texto);
    QCOMPARE(CaixaMensagem::exibidas().size(), 1);
    QCOMPARE(int(CaixaMensagem::exibidas().first().icone), icone);
    QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Orlix"));
    QCOMPARE(CaixaMensagem::exibidas().first().texto, texto);
}

void TstCaixaMensagem::perguntaENumero()
{
    InteracaoJanela interacao;
    // Answers are used in the order queued: Yes makes the first pergunta true, No makes the second
    // false.
    CaixaMensagem::setNextAnswer(QMessageBox::Yes);
    CaixaMensagem::setNextAnswer(QMessageBox::No);
    QVERIFY(interacao.pergunta(QStringLiteral("Confirmação"), QStringLiteral("Cancelar?")));
    QVERIFY(!interacao.pergunta(QStringLiteral("Confirmação"), QStringLiteral("Cancelar?")));
    // first() is the first pergunta, and it carries the caller's title rather than Orlix.
    QCOMPARE(CaixaMensagem::exibidas().first().titulo, QStringLiteral("Confirmação"));

    CaixaMensagem::setNextNumber(2.5);
    // A queued nullopt stands for a cancelled dialog and comes back as nullopt.
    CaixaMensagem::setNextNumber(std::nullopt);
    QCOMPARE(interacao.numero(QStringLiteral("Mesa"), QStringLiteral("Número"), 0), 2.5);
    QCOMPARE(interacao.numero(QStringLiteral("Mesa"), QStringLiteral("Número"), 0), std::nullopt);

    // Nobody is identified without the identification dialogs.
    QVERIFY(!interacao.identificaFuncionario({}).identificado);
    QVERIFY(!interacao.identificaCliente({}).identificado);
}

// The text box returns what was typed; Esc is no answer at all, not the default text.
void TstCaixaMensagem::textoDigitadoOuCancelado()
{
    InteracaoJanela interacao;
    CaixaMensagem::setNextText(QStringLiteral("abc"));
    // The two queued texts serve the first two calls; later calls show a real box.
    CaixaMensagem::setNextText(std::nullopt);
    QCOMPARE(interacao.texto(QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("1")),
             QStringLiteral("abc"));
    QCOMPARE(interacao.texto(QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("1")),
             std::nullopt);
    // After 100 ms, presses keys in the focused field of the active box. Ctrl+A selects the
    // default text, so the typed text replaces it rather than being added to it.
    auto responde = [](Qt::Key tecla, const QString& digitado) {
        QTimer::singleShot(100, [=] {
            QWidget* caixa = QApplication::activeModalWidget();
            QVERIFY(caixa);
            QWidget* campo = caixa->focusWidget();
            if (!digitado.isEmpty()) {
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(campo, digitado);
            }
            QTest::keyClick(campo, tecla);
        });
    };
    // Esc returns nullopt even though the default "1" is in the field.
    responde(Qt::Key_Escape, QString());
    QCOMPARE(interacao.texto(QStringLiteral("Impressão de Kit"),
                             QStringLiteral("Informe o número de cópias:  "), QStringLiteral("1")),
             std::nullopt);
    responde(Qt::Key_Return, QStringLiteral("3"));
    QCOMPARE(interacao.texto(QStringLiteral("Impressão de Kit"),
                             QStringLiteral("Informe o número de cópias:  "), QStringLiteral("1")),
             QStringLiteral("3"));
    // Real boxes are recorded too; the last one holds the caller's title.
    QCOMPARE(CaixaMensagem::exibidas().last().titulo, QStringLiteral("Impressão de Kit"));
}

// With Qt's translation loaded, the print preview and the question buttons read Portuguese.
void TstCaixaMensagem::dialogosDoQtEmPortugues()
{
    // Installs the Portuguese Qt translation for the rest of the run; the second call checks that
    // loading it again also succeeds.
    QVERIFY2(carregaTraducaoQt(*QCoreApplication::instance()),
             "qtbase_pt_BR.qm is missing (package qt6-translations-l10n)");
    QVERIFY(carregaTraducaoQt(*QCoreApplication::instance()));
    QPrinter impressora;
    QPrintPreviewDialog previa(&impressora);
    QStringList textos;
    // Gathers the text and tool tip of every action in the preview; the first check prints them
    // all, joined by |, when it fails.
    for (const QAction* a : previa.findChildren<QAction*>())
        textos << a->text() << a->toolTip();
    QVERIFY2(textos.contains(QStringLiteral("Configuração da página")), qPrintable(textos.join(u'|')));
    QVERIFY(textos.contains(QStringLiteral("Paisagem")));
    QVERIFY(textos.contains(QStringLiteral("Retrato")));
    QVERIFY(!textos.contains(QStringLiteral("Page setup")));

    QStringList legendas;
    QTimer::singleShot(0, this, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        for (QAbstractButton* b : caixa->buttons())
            legendas << b->text().remove(QLatin1Char('&'));
        caixa->button(QMessageBox::No)->click();
    });
    QCOMPARE(CaixaMensagem::mostra(nullptr, QMessageBox::Question, QStringLiteral("Orlix"),
                                   QStringLiteral("Continuar?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
             QMessageBox::No);
    legendas.sort();
    QCOMPARE(legendas, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"),
                                    QStringLiteral("Sim")}));
}

QTEST_MAIN(TstCaixaMensagem)
#include "tst_caixamensagem.moc"
