/*
 * Runs the main frame. The constructor builds the MDI area, the hidden login panel and the menus,
 * and records itself as the global main window. FormCreate, called once with the database module,
 * checks the version, reads the store, identifies the terminal and may ask the program to end.
 * Each activation, or the first show without one, reloads the store data and settings and
 * reapplies the menus, which may open the comanda window by themselves. Every opener or creator
 * registration reapplies the menus, and an application-wide filter swallows F10.
 */
#include "TfrmBrisvel.h"

#include "identification/CarregaDigitais.h"

#include "DadosLoja.h"
#include "PainelSenha.h"
#include "SenhaSuporte.h"
#include "TerminalMaquina.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/TokenMaquina.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "ui/CaixaMensagem.h"
#include "web/AvisosCaixa.h"
#include "web/TfmAtualiza.h"
#include "web/VerificacaoVersao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
// Set by the constructor; the destructor clears it only while it still points at that window.
TfrmBrisvel* g_principal = nullptr;
} // namespace

TfrmBrisvel* frmBrisvel()
{
    return g_principal;
}

TfrmBrisvel::TfrmBrisvel(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint)
{
    g_principal = this;
    setObjectName(QStringLiteral("frmBrisvel"));
    setWindowTitle(QStringLiteral("Brisvel"));

    ConfigGeral.Appname = QStringLiteral("Brisvel");
    ConfigGeral.SiglaApp = QStringLiteral("ZLO");
    ConfigGeral.LogExtenso = false;
    // The version parts are joined as text and parsed, for example 2, 3, 0 and 15 give "23015" and
    // then 23015.
    ConfigGeral.VerApp = QStringLiteral("%1%2%3%4")
                             .arg(BRISVEL_VERSION_MAJOR)
                             .arg(BRISVEL_VERSION_MINOR)
                             .arg(BRISVEL_VERSION_PATCH)
                             .arg(BRISVEL_VERSION_TWEAK)
                             .toInt();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    layout->addWidget(m_area);
    setCentralWidget(central);
    // A child of the central widget, so abre centres it over the MDI area.
    pnSenha = new TPainelSenha(central);

    lbVersao = new QLabel(QString::number(ConfigGeral.VerApp), this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    lbVersao->setContentsMargins(0, 0, 8, 0);
    statusBar()->addPermanentWidget(lbVersao);
    statusBar()->setSizeGripEnabled(false);

    montaMenus();
    aplicaMenus();
    connect(pnSenha, &TPainelSenha::recusado, this,
            [this](const QString& texto) { mostraMensagem(QMessageBox::Information, texto); });
    connect(pnSenha, &TPainelSenha::aceito, this, [this] {
        // The card-blocking window opens only after the password passes; with no opener registered
        // nothing happens.
        if (const Abridor& abre = m_abridores.value(JanelaMenu::BloqueioCartela))
            abre();
    });

    // A fixed frame, centred, never larger than the screen it opens on.
    QSize tamanho(1024, 700);
    // On a screen whose available area is 800x560 the frame becomes 800x560 instead of 1024x700.
    if (const QScreen* tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size());
    setFixedSize(tamanho);
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());

    // F10 does nothing anywhere in the program.
    qApp->installEventFilter(this);
}

TfrmBrisvel::~TfrmBrisvel()
{
    qApp->removeEventFilter(this);
    if (g_principal == this)
        g_principal = nullptr;
}

void TfrmBrisvel::defineAbridor(JanelaMenu janela, Abridor abridor)
{
    // An empty function removes the opener, which disables its menu entry again.
    if (abridor)
        m_abridores.insert(janela, std::move(abridor));
    else
        m_abridores.remove(janela);
    aplicaMenus();
}

void TfrmBrisvel::defineCriadorAtendimento(CriadorAtendimento criador, const QString& tipos)
{
    m_tiposAtendimento = tipos;
    m_criador = std::move(criador);
    aplicaMenus();
}

bool TfrmBrisvel::FormCreate(TDMXAL* dm)
{
    m_dm = dm;
    // The store is read through a lambda because CODLOJA is only set further down and again on
    // activation.
    pnSenha->defineBanco(dm, [this] { return CODLOJA; });
    COD_TERM = 0;
    TOKEN.clear();
    TERM_ATIVO = true;
    // While this flag is set, encerraPrograma only records the request instead of exiting.
    m_criando = true;
    VerificaVersaoApp();
    m_criando = false;
    // The version check started an update and asked to end, so the caller must stop before the
    // event loop.
    if (m_encerrar)
        return false;
    try {
        GaranteModeloKit();
    } catch (const Falha& f) {
        mostraMensagem(QMessageBox::Critical, f.mensagem());
    }
    // Without a connection the database module has already said why; the steps below would
    // only repeat it.
    if (!dm || !dm->conectado())
        return true;
    try {
        CODLOJA = PrimeiraLoja(*dm);
    } catch (const Falha& f) {
        mostraMensagem(QMessageBox::Critical, f.mensagem());
        // Without the store the terminal check is skipped, but the program still starts.
        return true;
    }
    IdentificaTerminal();
    // Only a terminal identified and reported inactive gets here; a failed identification leaves
    // the true set above.
    if (!TERM_ATIVO) {
        mostraMensagem(QMessageBox::Information, u("Esse terminal não está ativo para uso!"));
        return false;
    }
    try {
        AtualizaSenhaSuporte(*dm, CODLOJA, relogio().hoje());
    } catch (const Falha& f) {
        mostraMensagem(QMessageBox::Critical, f.mensagem());
    }
    return true;
}

void TfrmBrisvel::IdentificaTerminal()
{
    // A machine that cannot be identified works as terminal 0.
    try {
        TOKEN = TokenMaquina();
        // The leading :: calls the free function, not this method.
        const ResultadoTerminal r = ::IdentificaTerminal(*m_dm, TOKEN);
        COD_TERM = r.codTerm;
        TERM_ATIVO = !r.inativo;
    } catch (const Falha&) {
        COD_TERM = 0;
    }
}

void TfrmBrisvel::VerificaVersaoApp()
{
    // A window made without the program's REST module (a test's) has no service to ask.
    if (!ConfigGeral.REST)
        return;
    // Shows the previous day's result, then either updates at once or offers the update window, as
    // the check decides.
    AvisosCaixa avisos(this);
    VerificacaoDiaria verificacao(relogio(), avisos);
    verificacao.mostraResultadoAnterior();
    const auto encerra = [this] { encerraPrograma(); };
    verificacao.atualizaSemPerguntar = [this, encerra] {
        TfmAtualiza janela(encerra, this);
        // Modal, so that only its Esc reaches it while the download runs.
        janela.setWindowModality(Qt::ApplicationModal);
        janela.show();
        janela.BitBtn1Click();
    };
    verificacao.abreAtualizacao = [this, encerra] {
        TfmAtualiza janela(encerra, this);
        janela.exec();
    };
    verificacao.executa(ConfigGeral.VerApp, UPD_AUTO);
}

void TfrmBrisvel::encerraPrograma()
{
    m_encerrar = true;
    // Before the program's loop runs an exit would only be lost (and would cut short every
    // local loop after it): FormCreate answers false instead.
    if (!m_criando)
        QCoreApplication::exit(0);
}

void TfrmBrisvel::CarregaTemplatesBiometria()
{
    if (m_dm && m_dm->conectado())
        InicializaSisBiometrico(*m_dm);
}

void TfrmBrisvel::FormActivate()
{
    m_ativou = true;
    // Activation resets the employee to 1000 and the store to 1, replacing the store read by
    // PrimeiraLoja in FormCreate.
    CODFUNC = 1000;
    CODLOJA = 1;
    Estado = QStringLiteral("PB");
    RSOCIAL.clear();
    if (m_dm && m_dm->conectado()) {
        try {
            const EstadoLoja loja = LeEstadoLoja(*m_dm, CODLOJA);
            Estado = loja.Estado;
            RSOCIAL = loja.RSOCIAL;
        } catch (const Falha& f) {
            mostraErroUmaVez(f.mensagem());
        }
    }
    // The settings file is read only when it exists in the program folder; its error is shown
    // once.
    if (QFileInfo::exists(PastaPrograma() + kArquivoAtendimento)) {
        const QString erro = LeConfigGeral(ConfigGeral);
        if (!erro.isEmpty())
            mostraErroUmaVez(erro);
    }
    // After abreAtendimento has created a window, aplicaMenus answers false, so later activations
    // do not open another.
    if (aplicaMenus())
        abreAtendimento(QLatin1Char('C'));
    if (ConfigGeral.HabilitaBiometria)
        CarregaTemplatesBiometria();
}

void TfrmBrisvel::mostraErroUmaVez(const QString& texto)
{
    // Activation comes back after every dialog: repeating an error would never let go.
    if (m_errosMostrados.contains(texto))
        return;
    // The list grows with each distinct message and is never cleared.
    m_errosMostrados.append(texto);
    mostraMensagem(QMessageBox::Critical, texto);
}

void TfrmBrisvel::abreAtendimento(QChar tipo)
{
    if (!m_criador)
        return;
    // Set before calling the creator, so even a failed creation stops the automatic opening.
    m_criouAtendimento = true;
    m_frmAtendimento = m_criador(tipo);
}

bool TfrmBrisvel::event(QEvent* e)
{
    // The base class handles the event first and its result is returned unchanged.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return r;
}

void TfrmBrisvel::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Without a window manager the frame may never be activated; its menus still follow
    // the settings.
    if (!m_ativou)
        FormActivate();
}

bool TfrmBrisvel::eventFilter(QObject* alvo, QEvent* e)
{
    const auto tipo = e->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease ||
        tipo == QEvent::ShortcutOverride) {
        // Because the filter sits on the application, returning true swallows F10 in every widget.
        // Shortcut overrides are caught too.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10)
            return true;
    }
    return QMainWindow::eventFilter(alvo, e);
}

void TfrmBrisvel::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    // Only an accepted close emits fechada, which main connects to quit.
    if (e->isAccepted())
        emit fechada();
}

void TfrmBrisvel::mostraMensagem(QMessageBox::Icon icone, const QString& texto)
{
    CaixaMensagem::mostra(this, icone, QStringLiteral("Orlix"), texto);
}

void TrazParaFrente(QWidget& janela)
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
    janela.show();
    janela.raise();
    janela.activateWindow();
}
