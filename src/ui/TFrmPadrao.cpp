/*
 * Implements the base record window. The constructor builds four datasets: CdsConfig and CdsLoja
 * get queries bound to the store code, and CdsPadrao becomes DsPadrao, so its state and data
 * changes drive the editing area, the status panel and the print button. Window events become the
 * virtual handlers FormCreate (once), FormShow, FormActivate, FormCloseQuery and FormClose, each
 * run through protegido so that a failure ends in the error dialog. The record actions take
 * DsPadrao through Append or Edit, then Post and ApplyUpdates or CancelUpdates, switching the
 * buttons and the editing area with TrataBotao and TrataPage. A refused apply puts the record back
 * in editing and sends the server's message to CdsPadraoReconcileError.
 */
#include "TFrmPadrao.h"

#include "CaixaMensagem.h"
#include "DicaGravacao.h"
#include "platform/Falha.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// m_interacao is declared before m_rotinas, so it is already built when m_rotinas receives it.
// These initializers depend on that declaration order.
TFrmPadrao::TFrmPadrao(TDMXAL& dm, int codLoja, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_codLoja(codLoja), m_interacao(this),
      m_rotinas(dm, codLoja, m_interacao)
{
    setObjectName(QStringLiteral("FrmPadrao"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CdsPadrao = new ConjuntoDados(dm, this);
    CdsPadrao->setObjectName(QStringLiteral("CdsPadrao"));
    CdsVerifica = new ConjuntoDados(dm, this);
    CdsVerifica->setObjectName(QStringLiteral("CdsVerifica"));
    CdsConfig = new ConjuntoDados(dm, this);
    CdsConfig->setObjectName(QStringLiteral("CdsConfig"));
    // CdsConfig and CdsLoja only get their commands here. FormCreate and FormShow open CdsConfig,
    // and nothing in this file opens CdsLoja.
    CdsConfig->defineComando(Catalogo::texto(QStringLiteral("ConfiguracaoLoja"), dm.motor()),
                             {{QStringLiteral("PCOD_LOJA"), codLoja}});
    CdsLoja = new ConjuntoDados(dm, this);
    CdsLoja->setObjectName(QStringLiteral("CdsLoja"));
    CdsLoja->defineComando(Catalogo::texto(QStringLiteral("SqlLoja"), dm.motor()),
                           {{QStringLiteral("PCOD_LOJA"), codLoja}});
    // The record set starts on the store, as the descendants that keep no records expect.
    CdsPadrao->defineComando(Catalogo::texto(QStringLiteral("SqlLoja"), dm.motor()),
                             {{QStringLiteral("PCOD_LOJA"), codLoja}});
    // montaBarras must come first: defineDsPadrao calls DsPadraoStateChange at once, and that
    // dereferences PanelCentral and the third status panel. Inside a constructor, that call
    // reaches the base version, never a descendant's.
    montaBarras();
    defineDsPadrao(CdsPadrao);
    // Going through acao, the slot dispatches virtually, so a descendant's CdsPadraoAfterOpen
    // runs, and its failures reach the error dialog.
    connect(CdsPadrao, &ConjuntoDados::aberto, this, acao(&TFrmPadrao::CdsPadraoAfterOpen));
    // The filter is application-wide: every widget's key events pass through eventFilter, which
    // must pick out this window's own. The destructor removes the filter, so a destroyed window is
    // never called.
    qApp->installEventFilter(this);
}

TFrmPadrao::~TFrmPadrao()
{
    qApp->removeEventFilter(this);
}

QColor TFrmPadrao::corFoco()
{
    // $E6FFFF is blue E6, green FF, red FF.
    return QColor(0xFF, 0xFF, 0xE6);
}

QString TFrmPadrao::textoStatus(int painel) const
{
    // Only panels 0 to 2 exist; painel 3 or -1 reads as an empty string.
    return painel >= 0 && painel < 3 ? m_paineis[painel]->text() : QString();
}

void TFrmPadrao::defineTextoStatus(int painel, const QString& texto)
{
    if (painel >= 0 && painel < 3)
        m_paineis[painel]->setText(texto);
}

void TFrmPadrao::defineDsPadrao(ConjuntoDados* conjunto)
{
    // Disconnecting every signal from the old set to this window drops both connections made
    // below, so the previous set stops driving the window.
    if (m_dsPadrao)
        disconnect(m_dsPadrao, nullptr, this, nullptr);
    m_dsPadrao = conjunto;
    // A null set only detaches, and the editing area and status panel keep their last state.
    if (!conjunto)
        return;
    connect(conjunto, &ConjuntoDados::estadoMudou, this, acao(&TFrmPadrao::DsPadraoStateChange));
    connect(conjunto, &ConjuntoDados::dadosMudaram, this, [this] {
        atualizaCamposLigados();
        DsPadraoDataChange();
    });
    // This runs at once, so the status and the editing area match the new set without waiting for
    // a state change.
    DsPadraoStateChange();
}

std::function<void()> TFrmPadrao::acao(void (TFrmPadrao::*handler)())
{
    // A call through the member pointer is virtual, so acao(&TFrmPadrao::FormShow) runs a
    // descendant's override. The lambda captures this; connecting it with this as context lets Qt
    // drop it along with the window.
    return [this, handler] { protegido([this, handler] { (this->*handler)(); }); };
}

void TFrmPadrao::protegido(const std::function<void()>& acao)
{
    // Falha is caught first and shows its own message. Any other std::exception shows what() read
    // as UTF-8, and other exception types are not caught.
    try {
        acao();
    } catch (const Falha& f) {
        interacao().erro(f.mensagem());
    } catch (const std::exception& e) {
        interacao().erro(QString::fromUtf8(e.what()));
    }
}

void TFrmPadrao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, such as restoring from minimized; the
    // handlers run only for shows the program requests.
    if (evento->spontaneous())
        return;
    protegido([this] {
        if (!m_criado) {
            // The flag is set before the call, so a FormCreate that throws is not retried at the
            // next show.
            m_criado = true;
            FormCreate();
        }
        FormShow();
    });
}

bool TFrmPadrao::event(QEvent* evento)
{
    // The handler runs before QDialog processes the activation, and the event always goes on to
    // the base.
    if (evento->type() == QEvent::WindowActivate)
        protegido([this] { FormActivate(); });
    return QDialog::event(evento);
}

void TFrmPadrao::done(int resultado)
{
    bool podeFechar = true;
    // A FormCloseQuery that throws before setting podeFechar to false leaves it true, so the error
    // is shown and the window still closes.
    protegido([&] { FormCloseQuery(podeFechar); });
    if (!podeFechar)
        return;
    // A failing FormClose is shown but does not stop the close.
    protegido([this] { FormClose(); });
    QDialog::done(resultado);
}

void TFrmPadrao::FormCreate()
{
    try {
        // A Falha is swallowed here; FormShow tries again while CdsConfig is still inactive.
        CdsConfig->abre();
    } catch (const Falha&) {
        // Without its settings row the window still works; what needs them says so.
    }
    TrataPage(false);
    TrataDataEdit();
}

void TFrmPadrao::FormShow()
{
    // pnSis shows only when all four system buttons are hidden.
    pnSis->setVisible(ToolButton1->isHidden() && ToolButton2->isHidden() &&
                      ToolButton9->isHidden() && ToolButton3->isHidden());
    if (m_dsPadrao && !m_dsPadrao->ativo())
        m_dsPadrao->abre();
    if (!CdsConfig->ativo()) {
        try {
            CdsConfig->abre();
        } catch (const Falha&) {
        }
    }
    // The title is read again at every showing.
    m_caption = windowTitle();
}

void TFrmPadrao::FormActivate()
{
    // Each activation sets y to 24 and keeps x.
    move(x(), 24);
}

void TFrmPadrao::FormClose()
{
    if (m_dsPadrao)
        m_dsPadrao->fecha();
    CdsVerifica->fecha();
    CdsConfig->fecha();
}

void TFrmPadrao::FormCloseQuery(bool& CanClose)
{
    if (m_dsPadrao && m_dsPadrao->editando()) {
        CaixaMensagem::mostra(this, QMessageBox::Warning, QString::fromUtf8("Informação"),
                              QString::fromUtf8("Atenção!\rÉ necessário que Salve ou Cancele\r"
                                                "o Registro antes de sair!"));
        CanClose = false;
    }
}

void TFrmPadrao::TBSairClick()
{
    close();
}

void TFrmPadrao::TBNovoClick()
{
    // Already editing: the buttons show it; a second "new" would only turn them around.
    if (m_dsPadrao->editando())
        return;
    // The record first: when it cannot be appended the buttons stay as they were.
    m_dsPadrao->Append();
    TrataBotao();
    TrataPage(true);
    DsPadraoDataChange();
    // This is set last, so if Append throws, m_operacao keeps its previous value.
    m_operacao = QStringLiteral("INCLUIDO");
}

void TFrmPadrao::TBSalvarClick()
{
    // VerificaSeExiste returning false stops the save before Post, so the record stays in editing.
    if (!VerificaSeExiste(TabelaVerifica))
        return;
    ConjuntoDados& ds = *m_dsPadrao;
    if (ds.estado() == ConjuntoDados::Estado::Inserindo) {
        // COD_LOJA gets the store code only on insert, and only when the set has that column.
        if (ds.temCampo(QStringLiteral("COD_LOJA")))
            ds.defineValor(QStringLiteral("COD_LOJA"), m_codLoja);
        ds.Post();
        // Changes are applied only when Post left some pending. A refusal returns here with the
        // buttons unchanged.
        if (ds.ChangeCount() > 0 && !aplicaAlteracoes())
            return;
        TrataBotao();
        TBImprimir->setEnabled(true);
    } else if (ds.estado() == ConjuntoDados::Estado::Editando) {
        ds.Post();
        if (ds.ChangeCount() > 0) {
            if (!aplicaAlteracoes())
                return;
        } else {
            // An edit with no change still resets the buttons and locks the editing area after the
            // message.
            Mensagem(QStringLiteral("Nenhum registro alterado!"));
        }
        TrataBotao();
        TrataPage(false);
        DsPadraoDataChange();
    }
}

bool TFrmPadrao::aplicaAlteracoes()
{
    // The hook runs before every apply, whether it comes from a save or from excluiRegistro.
    CdsPadraoBeforeApplyUpdates();
    const QString erro = m_dsPadrao->ApplyUpdates();
    if (erro.isEmpty())
        return true;
    // The refused record stays on screen in editing, with what was typed, to be mended.
    m_dsPadrao->retomaEdicao();
    CdsPadraoReconcileError(erro);
    return false;
}

bool TFrmPadrao::excluiRegistro()
{
    if (!m_dsPadrao->ativo() || m_dsPadrao->vazio() || m_dsPadrao->editando())
        return false;
    m_dsPadrao->Delete();
    // When Delete left nothing pending, the result is true; otherwise it is the apply's result.
    const bool gravou = m_dsPadrao->ChangeCount() == 0 || aplicaAlteracoes();
    DsPadraoDataChange();
    return gravou;
}

void TFrmPadrao::CdsPadraoReconcileError(const QString& mensagem)
{
    const DicaGravacao dica = traduzErroGravacao(mensagem, m_dsPadrao->chavePrimaria());
    switch (dica.tipo) {
    case DicaGravacao::Tipo::CampoObrigatorio:
        MensagemAtencao(dica.mensagem);
        ValidaCampo(dica.campo);
        break;
    case DicaGravacao::Tipo::ChavePrimaria:
        MensagemAtencao(dica.mensagem);
        ValidaCampo2();
        break;
    case DicaGravacao::Tipo::Nenhuma:
        // A refusal that traduzErroGravacao does not recognise shows the server's text unchanged.
        interacao().erro(mensagem);
        break;
    }
}

void TFrmPadrao::TBAlterarClick()
{
    // Like excluiRegistro, this does nothing on a closed or empty set, or while a record is
    // already in editing.
    if (!m_dsPadrao->ativo() || m_dsPadrao->vazio() || m_dsPadrao->editando())
        return;
    m_dsPadrao->Edit();
    TrataBotao();
    TrataPage(true);
    m_operacao = QStringLiteral("ALTERADO");
}

void TFrmPadrao::TBCancelarClick()
{
    if (!m_dsPadrao->editando())
        return;
    m_dsPadrao->CancelUpdates();
    TrataBotao();
    TrataPage(false);
    DsPadraoDataChange();
}

void TFrmPadrao::DsPadraoStateChange()
{
    const bool editando = CdsPadrao->editando();
    PanelCentral->setEnabled(editando);
    const auto estado = m_dsPadrao ? m_dsPadrao->estado() : ConjuntoDados::Estado::Fechado;
    // Panel 2 shows " Alterando..." while editing and " Inserindo..." while inserting. It is
    // cleared in any other state or when there is no DsPadrao.
    defineTextoStatus(2, estado == ConjuntoDados::Estado::Editando ? QStringLiteral(" Alterando...")
                         : estado == ConjuntoDados::Estado::Inserindo
                             ? QStringLiteral(" Inserindo...")
                             : QString());
}

void TFrmPadrao::DsPadraoDataChange()
{
    // Printing is enabled while CdsPadrao browses a non-empty set or holds pending changes; a
    // freshly opened empty set leaves it disabled.
    TBImprimir->setEnabled(
        (CdsPadrao->estado() == ConjuntoDados::Estado::Navegando && !CdsPadrao->vazio()) ||
        CdsPadrao->ChangeCount() > 0);
}

void TFrmPadrao::CdsPadraoAfterOpen()
{
    // This runs at every opening, so the fields are formatted again after each reopen.
    FormataField(*CdsPadrao);
}
