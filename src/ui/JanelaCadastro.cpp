/*
 * Builds the shared frame of a registration window and drives its record states. Each toolbar
 * button runs its handler inside protegido; the handler calls the descendant's virtual for the
 * record and only then moves the state, and defineEstado locks or unlocks PanelCentral to match.
 * TrataBotao flips every record button, so it is called once on entering editing and once on
 * leaving it. Keys go either through filters installed on every child at first show or through
 * keyPressEvent alone, by the Teclas mode.
 */
#include "JanelaCadastro.h"

#include "BarraCadastro.h"
#include "CaixaMensagem.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const char* const kTeclasProprias = "brisvelTeclasProprias";

bool temTeclasProprias(QObject* alvo)
{
    // Walks up the parent chain, so the mark on a control also covers every widget inside it.
    for (QObject* o = alvo; o; o = o->parent())
        if (o->property(kTeclasProprias).toBool())
            return true;
    return false;
}
} // namespace

void defineTeclasProprias(QWidget* controle)
{
    controle->setProperty(kTeclasProprias, true);
}

JanelaCadastro::JanelaCadastro(QWidget* parent) : QDialog(parent)
{
    // Title and close button only: with CustomizeWindowHint, the minimize and maximize buttons are
    // left out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* coluna = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    ToolBar1 = new BarraCadastro(this);
    pnSis = new QLabel(u("Sistema Orlix"), this);
    pnSis->setObjectName(u("pnSis"));
    pnSis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnSis->setStyleSheet(u("font-weight: bold;"));
    topo->addWidget(ToolBar1, 1);
    topo->addWidget(pnSis);
    coluna->addLayout(topo);

    // One wrapper for the five record buttons: the member pointer picks the handler, and protegido
    // turns a Falha it raises into the error box instead of letting it leave the click slot.
    auto liga = [this](QToolButton* b, void (JanelaCadastro::*acao)()) {
        connect(b, &QToolButton::clicked, this,
                [this, acao] { protegido([=, this] { (this->*acao)(); }); });
    };
    liga(ToolBar1->TBNovo, &JanelaCadastro::TBNovoClick);
    liga(ToolBar1->TBSalvar, &JanelaCadastro::TBSalvarClick);
    liga(ToolBar1->TBAlterar, &JanelaCadastro::TBAlterarClick);
    liga(ToolBar1->TBCancelar, &JanelaCadastro::TBCancelarClick);
    liga(ToolBar1->TBDeletar, &JanelaCadastro::TBDeletarClick);
    connect(ToolBar1->TBVisulizar, &QToolButton::clicked, this,
            [this] { protegido([this] { pesquisaRegistro(); }); });
    connect(ToolBar1->TBSair, &QToolButton::clicked, this, &QDialog::close);

    PanelCentral = new QFrame(this);
    PanelCentral->setObjectName(u("PanelCentral"));
    PanelCentral->setFrameShape(QFrame::StyledPanel);
    coluna->addWidget(PanelCentral);
    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(m_corpo, 1);
    // Locked from the start, matching the initial Navegando state; only defineEstado opens it.
    PanelCentral->setEnabled(false);
}

void JanelaCadastro::Mensagem(const QString& texto)
{
    ::Mensagem(texto, this);
}

void JanelaCadastro::TrataBotao()
{
    ToolBar1->TrataBotao();
}

void JanelaCadastro::protegido(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const Falha& f) {
        CaixaMensagem::mostra(this, QMessageBox::Critical, u("Orlix"), f.mensagem());
    }
}

void JanelaCadastro::defineEstado(Estado estado)
{
    m_estado = estado;
    // The fields are open only while the record is inserted or edited.
    PanelCentral->setEnabled(editando());
    estadoMudou();
}

void JanelaCadastro::TBNovoClick()
{
    if (editando())
        return;
    // The record first: when it cannot be made the buttons stay as they were.
    novoRegistro();
    TrataBotao();
    defineEstado(Estado::Inserindo);
    if (QWidget* campo = primeiroCampo())
        campo->setFocus();
}

void JanelaCadastro::TBAlterarClick()
{
    if (!temRegistro() || editando())
        return;
    editaRegistro();
    defineEstado(Estado::Editando);
    TrataBotao();
    if (QWidget* campo = primeiroCampo())
        campo->setFocus();
}

void JanelaCadastro::TBSalvarClick()
{
    if (!editando())
        return;
    // A refused save returns false and leaves the state Inserindo or Editando, so the buttons are
    // not flipped and the typed values stay.
    if (!gravaRegistro(m_estado == Estado::Inserindo))
        return;
    defineEstado(Estado::Navegando);
    TrataBotao();
}

void JanelaCadastro::TBCancelarClick()
{
    if (!editando())
        return;
    cancelaRegistro();
    defineEstado(Estado::Navegando);
    TrataBotao();
}

void JanelaCadastro::TBDeletarClick()
{
    if (!temRegistro() || editando())
        return;
    // Deleting never enters editing, so neither the state nor the buttons change here.
    excluiRegistro();
}

void JanelaCadastro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Installing on show rather than in the constructor reaches the fields a descendant creates in
    // its own constructor; widgets added after the first install get no filter.
    instalaFiltros();
}

void JanelaCadastro::instalaFiltros()
{
    if (m_filtrosInstalados || m_teclas != Teclas::Sempre)
        return;
    m_filtrosInstalados = true;
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool JanelaCadastro::eventFilter(QObject* alvo, QEvent* evento)
{
    // Returning true consumes the key before the focused control sees it; controls marked by
    // defineTeclasProprias, and their children, get it untouched.
    if (m_teclas == Teclas::Sempre && evento->type() == QEvent::KeyPress &&
        !temTeclasProprias(alvo)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (ehEnter(tecla)) {
            focusNextPrevChild(true);
            return true;
        }
        if (tecla == Qt::Key_Left) {
            focusNextPrevChild(false);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Without key preview the window's keys reach it only while no field has the focus.
void JanelaCadastro::keyPressEvent(QKeyEvent* evento)
{
    const QWidget* foco = focusWidget();
    // With focus in a field the key is dropped without reaching QDialog, so neither Esc nor the
    // dialog's default Enter handling act while a field has the focus.
    if (foco && PanelCentral->isAncestorOf(foco))
        return;
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_Left) {
        focusNextPrevChild(false);
        return;
    }
    QDialog::keyPressEvent(evento);
}
