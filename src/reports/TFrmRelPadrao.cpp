/*
 * Builds the report frame dialog and sends every key press in it through the frame's own handlers
 * before the focused control sees it. The constructor only lays out widgets and data sets. The
 * database work in FormCreate waits for the first show, where cria runs it once. Button and menu
 * actions go through executaAcao, so a Falha becomes an error box from interacao() instead of
 * escaping the Qt slot. Each record search builds a fresh PesquisasRelatorio over CdsRelPadrao,
 * the store code and interacao().
 */
#include "TFrmRelPadrao.h"

#include "FonteConjunto.h"
#include "PreviaRelatorio.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "ui/CaixaMensagem.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// With NoFocus, a click never takes keyboard focus from the edit being typed in, so the key filter
// and Enter navigation keep their place.
QToolButton* botao(QToolBar* barra, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(u(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

// The 8-character limit and the validator together cap a code at 99999999, the default of EdFinal.
// The pattern also accepts an empty field, so readers of the range must handle "".
QLineEdit* faixa(QWidget* pai, const char* nome, const QString& texto)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(u(nome));
    e->setMaxLength(8);
    // Pasted text obeys the same rule as typed keys.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), e));
    return e;
}
} // namespace

TFrmRelPadrao::TFrmRelPadrao(const ServicosRelatorio& servicos, QWidget* parent)
    : QDialog(parent), m_servicos(servicos), m_interacaoJanela(this)
{
    setObjectName(u("FrmRelPadrao"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(2);
    // The dialog takes its layout's size hint and cannot be resized, so it grows on its own when a
    // descendant adds groups or grids.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u("ToolBar1"));
    pnSis = new QLabel(u("Sistema ORLIX"), ToolBar1);
    pnSis->setObjectName(u("pnSis"));
    // On a tool bar, a widget is shown or hidden through the action addWidget returns, not through
    // the widget itself. FormShow later shows the label only when ToolButton6 is hidden.
    ToolBar1->addWidget(pnSis)->setVisible(false);
    PopSair = new QMenu(this);
    PopSair->setObjectName(u("PopSair"));
    QAction* sair = PopSair->addAction(u("Sair"));
    sair->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(sair, &QAction::triggered, this, [this] { close(); });
    PopPesquisar = new QMenu(this);
    PopPesquisar->setObjectName(u("PopPesquisar"));
    QAction* procurar = PopPesquisar->addAction(u("Procurar"));
    procurar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    // Alt+P runs the same handler as the Pesquisar button, including the executaAcao error
    // handling.
    connect(procurar, &QAction::triggered, this,
            [this] { executaAcao([this] { ToolButton3Click(); }); });
    ToolButton1 = botao(ToolBar1, "ToolButton1", u(" &Arquivo"), {});
    ToolButton1->setMenu(PopSair);
    ToolButton1->setPopupMode(QToolButton::InstantPopup);
    mostraBotao(ToolButton1, false);
    ToolButton6 = botao(ToolBar1, "ToolButton6", u(" &Pesquisar"), {});
    ToolButton6->setMenu(PopPesquisar);
    ToolButton6->setPopupMode(QToolButton::InstantPopup);
    principal->addWidget(ToolBar1);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(u("ToolBar2"));
    ToolButton3 = botao(ToolBar2, "ToolButton3", u("Pesquisar"), u("Pesquisar"));
    connect(ToolButton3, &QToolButton::clicked, this,
            [this] { executaAcao([this] { ToolButton3Click(); }); });
    ToolBar2->addSeparator();
    ToolButton2 = botao(ToolBar2, "ToolButton2", u("Visualizar"), u("Executar Relatório"));
    connect(ToolButton2, &QToolButton::clicked, this,
            [this] { executaAcao([this] { ToolButton2Click(); }); });
    // The layout must stay "…, this hidden separator, TBSair" at the end, because adicionaBotao
    // inserts new buttons before the second-to-last action.
    ToolBar2->addSeparator()->setVisible(false);
    TBSair = botao(ToolBar2, "TBSair", u("Sair"), u("Sair"));
    mostraBotao(TBSair, false);
    // The button is hidden, so closing normally comes from Esc in FormKeyDown or from the window's
    // close box.
    connect(TBSair, &QToolButton::clicked, this, [this] { TBSairClick(); });
    principal->addWidget(ToolBar2);

    auto* corpo = new QWidget(this);
    m_area = new QGridLayout(corpo);
    GroupBox4 = new QGroupBox(u(" Código: "), corpo);
    GroupBox4->setObjectName(u("GroupBox4"));
    auto* g4 = new QGridLayout(GroupBox4);
    lblInicial = new QLabel(u("Inicial"), GroupBox4);
    lblFinal = new QLabel(u("Final"), GroupBox4);
    EdInicial = faixa(GroupBox4, "EdInicial", u("1"));
    EdFinal = faixa(GroupBox4, "EdFinal", u("99999999"));
    g4->addWidget(lblInicial, 0, 0);
    g4->addWidget(lblFinal, 0, 1);
    g4->addWidget(EdInicial, 1, 0);
    g4->addWidget(EdFinal, 1, 1);
    // The order group takes column 1 of row 0, next to the code group in column 0, so descendants
    // add their groups from column 2 on.
    RGOrdem = new GrupoOpcoes(u(" Ordem:"), {u("Alfabética"), u("Numérica")}, 2, corpo);
    RGOrdem->setObjectName(u("RGOrdem"));
    connect(RGOrdem, &GrupoOpcoes::clicado, this, [this] { RGOrdemClick(); });
    m_area->addWidget(GroupBox4, 0, 0);
    m_area->addWidget(RGOrdem, 0, 1);
    principal->addWidget(corpo);

    m_inferior = new QVBoxLayout;
    principal->addLayout(m_inferior);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(u(" Esc = [ Sair ]"), StatusBar1));
    principal->addWidget(StatusBar1);

    CdsRelPadrao = new ConjuntoDados(dm(), this);
    CdsRelPadrao->setObjectName(u("CdsRelPadrao"));
    // Opening the report set also opens the configuration set for this store, if it is not open
    // yet.
    connect(CdsRelPadrao, &ConjuntoDados::aberto, this, [this] { CdsRelPadraoAfterOpen(); });
    CdsLoja = new ConjuntoDados(dm(), this);
    CdsLoja->setObjectName(u("CdsLoja"));
    CdsConfig = new ConjuntoDados(dm(), this);
    CdsConfig->setObjectName(u("CdsConfig"));

    // The filter is installed on the application, so it sees key presses for every window.
    // eventFilter keeps only those aimed at this dialog, and the destructor removes the filter.
    qApp->installEventFilter(this);
}

TFrmRelPadrao::~TFrmRelPadrao()
{
    qApp->removeEventFilter(this);
}

Interacao& TFrmRelPadrao::interacao()
{
    // An injected Interacao wins, so messages can be captured; otherwise boxes are parented to
    // this window.
    return m_servicos.interacao ? *m_servicos.interacao : m_interacaoJanela;
}

void TFrmRelPadrao::cria()
{
    if (m_criado)
        return;
    // The flag is set before FormCreate runs, so a FormCreate that throws is reported once and not
    // retried on the next show.
    m_criado = true;
    try {
        FormCreate();
    } catch (const Falha& f) {
        interacao().erro(f.mensagem());
    }
}

QToolButton* TFrmRelPadrao::adicionaBotao(const char* nome, const QString& texto,
                                          const QString& dica)
{
    auto* b = new QToolButton(ToolBar2);
    b->setObjectName(u(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    const QList<QAction*> acoes = ToolBar2->actions();
    // Before the hidden separator that precedes the closing button.
    ToolBar2->insertWidget(acoes.value(acoes.size() - 2), b);
    return b;
}

void TFrmRelPadrao::mostraBotao(QToolButton* botao, bool visivel)
{
    // A button that is not directly on a tool bar is shown or hidden on its own. On a bar, its
    // action is looked up and toggled.
    auto* barra = qobject_cast<QToolBar*>(botao->parentWidget());
    if (!barra) {
        botao->setVisible(visivel);
        return;
    }
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == botao)
            a->setVisible(visivel);
}

void TFrmRelPadrao::FormCreate()
{
    CdsLoja->fecha();
    CdsLoja->abre(Catalogo::texto(u("SqlLoja"), dm().motor()), {{u("PCOD_LOJA"), CODLOJA()}});
    // With no row for the store, the header company label stays empty. opcoesPadrao still prefers
    // the company name from the services.
    LblEmpresa = CdsLoja->vazio() ? QString() : CdsLoja->valor(u("RAZAO_SOCIAL")).toString();
    // The print time in these options is taken now, at creation, not when the report is previewed.
    ppRelPadrao = Relatorio::layoutPadrao(opcoesPadrao(u("Título do Relatório")));
}

void TFrmRelPadrao::FormShow()
{
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == pnSis)
            a->setVisible(!ToolButton6->isVisibleTo(ToolBar1));
    RG_Negrito(RGOrdem);
    // Only the top edge is fixed here. showEvent has already centred x, so the window ends at
    // horizontal centre, 150 pixels down.
    move(x(), 150);
}

void TFrmRelPadrao::showEvent(QShowEvent* evento)
{
    cria();
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system (for example a restore). Only a programmatic
    // show recentres the window and runs FormShow again, and that happens on each show() call.
    if (!evento->spontaneous()) {
        if (const QScreen* tela = screen()) {
            const QRect r = tela->availableGeometry();
            move(r.center().x() - width() / 2, y());
        }
        FormShow();
    }
}

void TFrmRelPadrao::RG_Negrito(QObject* Sender)
{
    auto* grupo = qobject_cast<GrupoOpcoes*>(Sender);
    if (!grupo)
        return;
    // Only the checked item is bold. If ItemIndex matches no item, every item is plain.
    for (int i = 0; i < grupo->itens().size(); ++i) {
        QRadioButton* b = grupo->item(i);
        QFont f = b->font();
        f.setBold(i == grupo->ItemIndex());
        b->setFont(f);
    }
}

void TFrmRelPadrao::RGOrdemClick()
{
    RG_Negrito(RGOrdem);
}

void TFrmRelPadrao::CdsRelPadraoAfterOpen()
{
    // The configuration is read once and then kept. Later reopenings of the report set leave it as
    // it is.
    if (!CdsConfig->ativo())
        CdsConfig->abre(Catalogo::texto(u("SqlConfig"), dm().motor()),
                        {{u("PCOD_LOJA"), CODLOJA()}});
}

QString TFrmRelPadrao::Caption_MargMark()
{
    try {
        if (!CdsConfig->ativo())
            CdsConfig->abre(Catalogo::texto(u("SqlConfig"), dm().motor()), {});
        // Only "T" gives "Margem". Any other value gives "Mark-up", and so does an empty value
        // when the set has no row. A Falha while opening gives an empty caption.
        return CdsConfig->valor(u("CHK_MARK_MARGE")).toString() == QLatin1String("T")
                   ? u("Margem")
                   : u("Mark-up");
    } catch (const Falha&) {
        return QString();
    }
}

QStringList TFrmRelPadrao::ABC()
{
    // 26 letters in the order written, with W, Y and K last, as used for letter choices.
    return u("A B C D E F G H I J L M N O P Q R S T U V X Z W Y K").split(QLatin1Char(' '));
}

PesquisasRelatorio TFrmRelPadrao::pesquisas()
{
    // A new search object is built on each call, over the report set, so each search reuses
    // CdsRelPadrao and replaces its contents.
    return PesquisasRelatorio(*CdsRelPadrao, CODLOJA(), interacao());
}

void TFrmRelPadrao::PesquisaEmpresa(const QString& Tabela, const QString& Campo, qint64 Inicial,
                                    qint64 Final, const QString& Ordem)
{
    pesquisas().PesquisaEmpresa(Tabela, Campo, Inicial, Final, Ordem);
}

void TFrmRelPadrao::PesquisaPadrao(const QString& Tabela, const QString& Campo, qint64 Inicial,
                                   qint64 Final, const QString& Ordem)
{
    pesquisas().PesquisaPadrao(Tabela, Campo, Inicial, Final, Ordem);
}

void TFrmRelPadrao::PesquisaCliente(qint64 Inicial, qint64 Final, const QString& wativo_S,
                                    const QString& wativo_N, const QString& wprazo_s,
                                    const QString& wprazo_n, const QString& ordem)
{
    pesquisas().PesquisaCliente(Inicial, Final, wativo_S, wativo_N, wprazo_s, wprazo_n, ordem);
}

void TFrmRelPadrao::PesquisaFuncionario(qint64 Inicial, qint64 Final, const QString& ativo,
                                        const QString& ordem)
{
    pesquisas().PesquisaFuncionario(Inicial, Final, ativo, ordem);
}

void TFrmRelPadrao::pesquisaPromocao(const QString& tabela, const QString& campo,
                                     const QString& inicial, const QString& final,
                                     const QString& ordem)
{
    pesquisas().pesquisaPromocao(tabela, campo, inicial, final, ordem);
}

Relatorio::OpcoesPadrao TFrmRelPadrao::opcoesPadrao(const QString& titulo) const
{
    Relatorio::OpcoesPadrao o;
    // As the header label prints, it takes the company name the main window keeps.
    o.empresa = m_servicos.empresa.isEmpty() ? LblEmpresa : m_servicos.empresa;
    o.titulo = titulo;
    o.impressao = relogio().agora();
    return o;
}

void TFrmRelPadrao::visualiza(const Relatorio::Layout& layout, const FonteDados* dados)
{
    // The set-backed source is built on each call, but it is only used when no rows are passed.
    const FonteConjunto conjunto(*CdsRelPadrao);
    PreviaRelatorio::mostra(layout, dados ? *dados : conjunto, this);
}

void TFrmRelPadrao::executaAcao(const std::function<void()>& acao)
{
    try {
        // AbortoSilencioso is tested first, so a user cancel shows nothing. Exceptions other than
        // these two still propagate.
        acao();
    } catch (const AbortoSilencioso&) {
    } catch (const Falha& f) {
        interacao().erro(f.mensagem());
    }
}

void TFrmRelPadrao::SomenteDigitos(QChar& Key)
{
    // A null character passes through unchanged. Backspace is kept so that deletion works. For
    // example, 'a' becomes QChar(), trataTecla then returns true, and the edit never gets the key.
    if (!Key.isNull() && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) &&
        Key != QLatin1Char('\b'))
        Key = QChar();
}

void TFrmRelPadrao::EdInicialKeyPress(QChar& Key)
{
    SomenteDigitos(Key);
}

void TFrmRelPadrao::EdFinalKeyPress(QChar& Key)
{
    SomenteDigitos(Key);
}

void TFrmRelPadrao::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape) {
        // Zeroing the key tells trataTecla that it was consumed, so the focused control never
        // receives Esc.
        Key = 0;
        close();
    }
}

void TFrmRelPadrao::FormKeyPress(QChar& Key)
{
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        // Enter acts like Tab. It is consumed and focus moves to the next control in tab order.
        focusNextChild();
    }
}

bool TFrmRelPadrao::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(alvo);
        // Keys for other windows, or for this one while hidden, go on untouched.
        if (w && w->window() == this && isVisible())
            return trataTecla(alvo, static_cast<QKeyEvent*>(evento));
    }
    return QDialog::eventFilter(alvo, evento);
}

bool TFrmRelPadrao::trataTecla(QObject* alvo, QKeyEvent* tecla)
{
    auto* w = static_cast<QWidget*>(alvo);
    // A key the control ignored comes again for each parent: it was handled already.
    if (tecla == m_ultimaTecla && m_ultimoAlvo && w != m_ultimoAlvo &&
        w->isAncestorOf(qobject_cast<QWidget*>(m_ultimoAlvo.data())))
        return false;
    m_ultimaTecla = tecla;
    m_ultimoAlvo = w;

    // The key is copied because FormKeyDown may zero it, and the original code is still needed
    // below to map Enter and Backspace.
    int chave = tecla->key();
    FormKeyDown(chave, tecla->modifiers());
    if (chave == 0)
        return true;
    // Enter keys become '\r' and Backspace becomes '\b'. Any other key uses the first character of
    // its text, so arrows and function keys produce no character and pass through unfiltered.
    QChar c = ehEnter(tecla->key()) ? QChar(QLatin1Char('\r'))
                                    : (tecla->text().isEmpty() ? QChar() : tecla->text().at(0));
    if (tecla->key() == Qt::Key_Backspace)
        c = QLatin1Char('\b');
    if (c.isNull())
        return false;
    FormKeyPress(c);
    if (c.isNull())
        return true;
    if (alvo == EdInicial)
        EdInicialKeyPress(c);
    else if (alvo == EdFinal)
        EdFinalKeyPress(c);
    // True exactly when a character handler cleared the key, which keeps it from the control.
    return c.isNull();
}
