/*
 * Builds and runs the order entry window for comandas ('C'), quotes ('D'), pre-sales ('P') and kit
 * modes. The constructor reads the configuration and creates the PersistenciaComanda that holds
 * the document, the item entry helper and the list reader. It then lays out the widgets and
 * filters events on the key fields. The filter sends Enter, Escape and focus loss to opening a
 * card, reading weight or leaving the price field. Openings go through PersistenciaComanda with
 * mostraAbertura as the callback, which reloads the grid and schedules a delayed reload of the
 * open list. An application-wide filter swallows Tab while any window exists.
 */
#include "TfrmAtendimento.h"

#include "EntradaItem.h"
#include "Formatos.h"
#include "GradeItens.h"
#include "GrupoDav.h"
#include "GrupoKit.h"
#include "Kits.h"
#include "LeituraPeso.h"
#include "LinhaProduto.h"
#include "ModeloComandasAbertas.h"
#include "Observacoes.h"
#include "PainelComandasAbertas.h"
#include "PainelLocaliza.h"
#include "PainelLocalizaKit.h"
#include "PainelMesa.h"
#include "PainelPesquisaCliente.h"
#include "PainelRenomeiaKit.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Balanca.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Being a QPointer, this reads null once that window is destroyed, and F12 then does nothing.
QPointer<TfrmAtendimento> TfrmAtendimento::s_maisRecente;

namespace
{
// How long the keyboard must rest after an item before the whole open list is read again.
constexpr int kPausaRecargaLista = 300;

// While an order entry window exists no Tab moves the focus anywhere in the application.
class FiltroTab : public QObject
{
public:
    // Returns true for every Tab and Backtab press anywhere in the application, so Qt never moves
    // focus on them. Only a widget inside an order entry window gets tabPressionado; in other
    // windows Tab just does nothing.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab)
            return false;
        if (auto* w = qobject_cast<QWidget*>(alvo))
            if (auto* janela = qobject_cast<TfrmAtendimento*>(w->window()))
                janela->tabPressionado(w);
        return true;
    }
};

// Counts live windows so the shared Tab filter is created with the first one and deleted with the
// last.
int g_janelasAbertas = 0;
FiltroTab* g_filtroTab = nullptr;
} // namespace

TfrmAtendimento* TfrmAtendimento::maisRecente()
{
    return s_maisRecente.data();
}

TfrmAtendimento::TfrmAtendimento(QChar sTipo, ServicosAtendimento servicos, QWidget* parent)
    : QWidget(parent, Qt::Window), m_tipo(sTipo), m_s(std::move(servicos))
{
    setObjectName(u("frmAtendimento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("Atendimento"));
    // A configuration that cannot be read aborts construction by throwing, so no half-built window
    // is left open.
    const QString erro = InicializaBrisvel();
    if (!erro.isEmpty())
        throw Falha(erro);
    // Quote numbers are drawn from the block whose base is CodigoCliente. A base of 0 gives no
    // block, so every new quote would fail to get a number.
    if (m_tipo == QLatin1Char('D') && m_config.CodigoCliente == 0)
        throw Falha(u("Configure a chave CodigoCliente na seção ATENDIMENTO do arquivo "
                      "Atendimento.ini antes de abrir o orçamento."));
    m_persistencia = std::make_unique<PersistenciaComanda>(
        PersistenciaComanda::Contexto{*m_s.dm, *m_s.interacao, relogio(), m_config, ConfigGeral,
                                      m_s.codLoja, m_s.codTerm},
        m_tipo);
    m_entrada = std::make_unique<EntradaItem>(*m_s.dm, *m_s.interacao, relogio(), m_s.codLoja,
                                              m_config.LimiteQuantidadeVenda);
    m_listas = std::make_unique<ListasAtendimento>(*m_s.dm, m_s.codLoja);
    // The timer is single-shot with a 300 ms interval. Keystrokes restart it, so it fires only
    // after the attendant pauses.
    m_recargaLista = new QTimer(this);
    m_recargaLista->setSingleShot(true);
    m_recargaLista->setInterval(kPausaRecargaLista);
    connect(m_recargaLista, &QTimer::timeout, this, &TfrmAtendimento::ComandasAbertas);
    montaTela();
    s_maisRecente = this;
    // The post-increment installs the filter only when the count goes from 0 to 1.
    if (g_janelasAbertas++ == 0) {
        g_filtroTab = new FiltroTab;
        qApp->installEventFilter(g_filtroTab);
    }
}

TfrmAtendimento::~TfrmAtendimento()
{
    // The last window to close removes the filter; deleting the object also removes it from qApp.
    if (--g_janelasAbertas == 0) {
        delete g_filtroTab;
        g_filtroTab = nullptr;
    }
}

QString TfrmAtendimento::InicializaBrisvel()
{
    return LeConfigAtendimento(m_config);
}

void TfrmAtendimento::montaCartao()
{
    grpBrisvel = new QGroupBox(u("Cartão"), this);
    grpBrisvel->setObjectName(u("grpBrisvel"));
    auto* lc = new QHBoxLayout(grpBrisvel);
    EditComanda = new QLineEdit(grpBrisvel);
    EditComanda->setObjectName(u("EditComanda"));
    EditComanda->setMaxLength(20);
    EditComanda->setFixedWidth(140);
    lc->addWidget(EditComanda);
    lblMesaAtual = new QLabel(u("Mesa:"), grpBrisvel);
    lblMesaAtual->setObjectName(u("lblMesaAtual"));
    edMesaAtual = new QLineEdit(grpBrisvel);
    edMesaAtual->setObjectName(u("edMesaAtual"));
    // The table field only displays the value; it is set by the table panel and by
    // recarregaDocumento.
    edMesaAtual->setReadOnly(true);
    edMesaAtual->setFocusPolicy(Qt::NoFocus);
    edMesaAtual->setFixedWidth(60);
    lc->addWidget(lblMesaAtual);
    lc->addWidget(edMesaAtual);
    // The placeholder matches the nine-digit, zero-padded number recarregaDocumento writes here.
    lbNumComanda = new QLabel(u("000000000"), grpBrisvel);
    lbNumComanda->setObjectName(u("lbNumComanda"));
    lc->addWidget(lbNumComanda);
    lc->addStretch();
    btVincularCmdConsumo = new QPushButton(u("Vincular comanda ao consumidor"), grpBrisvel);
    btVincularCmdConsumo->setObjectName(u("btVincularCmdConsumo"));
    // Without the service callback the button stays disabled, so the click handler never calls an
    // empty function.
    btVincularCmdConsumo->setEnabled(static_cast<bool>(m_s.vinculaConsumidor));
    connect(btVincularCmdConsumo, &QPushButton::clicked, this, [this] {
        m_s.vinculaConsumidor(this);
        // Back to order entry when the consumer window closes.
        raise();
        activateWindow();
    });
    btCondicaoPreco = new QPushButton(u("Condição de Preço"), grpBrisvel);
    btCondicaoPreco->setObjectName(u("btCondicaoPreco"));
    btCondicaoPreco->setToolTip(u("Atribuir uma condição de preço"));
    btCondicaoPreco->setFocusPolicy(Qt::NoFocus);
    cbCondicaoPreco = new QComboBox(grpBrisvel);
    cbCondicaoPreco->setObjectName(u("cbCondicaoPreco"));
    cbCondicaoPreco->setMinimumWidth(160);
    // The combo starts hidden; cobreCondicaoPreco and mostraCondicaoPreco decide when it is shown.
    cbCondicaoPreco->hide();
    lc->addWidget(btVincularCmdConsumo);
    lc->addWidget(btCondicaoPreco);
    lc->addWidget(cbCondicaoPreco);
}

void TfrmAtendimento::montaTela()
{
    resize(1000, 680);
    // The focused field is pale yellow, as in every record window.
    setStyleSheet(u("QLineEdit:focus, QDateEdit:focus { background-color: #FFFFE6; }"));
    auto* raiz = new QVBoxLayout(this);
    montaCartao();
    raiz->addWidget(grpBrisvel);
    montaDav();
    raiz->addWidget(grpDav);
    montaKit();
    raiz->addWidget(GrpKitProdutos);
    Panel9 = new LinhaProduto(this);
    Panel9->btPesquisaProduto->setEnabled(static_cast<bool>(m_s.pesquisaProduto));
    raiz->addWidget(Panel9);
    auto* meio = new QHBoxLayout;
    m_grade = new GradeItens(this);
    meio->addWidget(m_grade, 3);
    Panel7 = new PainelComandasAbertas(this);
    meio->addWidget(Panel7, 2);
    raiz->addLayout(meio, 1);
    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(u("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    raiz->addWidget(StatusBar2);
    // The table panel is not added to any layout; it is shown and hidden on demand.
    pnIdentificaMesa = new PainelMesa(this);

    // These five objects send their key and focus events through eventFilter below.
    for (QObject* o :
         {static_cast<QObject*>(EditComanda), static_cast<QObject*>(Panel9->edProduto),
          static_cast<QObject*>(Panel9->edQuant), static_cast<QObject*>(Panel9->edPreco),
          static_cast<QObject*>(m_grade->grade())})
        o->installEventFilter(this);
    connect(Panel9->btPesquisaProduto, &QToolButton::clicked, this,
            &TfrmAtendimento::pesquisaProduto);
    connect(Panel7, &PainelComandasAbertas::atualizar, this, &TfrmAtendimento::ComandasAbertas);
    // In kit mode the kit is shown before the document opens. The quote and pre-sale group shows
    // the chosen number only while it is visible.
    connect(Panel7, &PainelComandasAbertas::escolhido, this, [this](const LinhaAberta& l) {
        if (ehKit(m_tipo))
            mostraKitDaLista(l);
        m_persistencia->AbreDaLista(l, [this](const auto& a) { mostraAbertura(a); });
        if (grpDav->isVisible()) {
            mostraDadosDav();
            grpDav->mostraNumero(l.NUM_COMANDA);
        }
        pnIdentificaMesa->esconde();
    });
    connect(Panel7, &PainelComandasAbertas::atualizarRegistros, this, [this] {
        // In quote and pre-sale modes "Atualizar Registros" also clears the screen.
        if (grpDav->isVisible())
            LimpaTela();
    });
    connect(m_grade, &GradeItens::itemMudou, this, &TfrmAtendimento::mostraAtendente);
    // The choice is read back through mesaDoPainel, so the field shows a pending table even before
    // any header exists; a null table shows an empty field.
    connect(pnIdentificaMesa, &PainelMesa::gravar, this, [this](int mesa, int ocupantes) {
        Panel9->edProduto->setFocus();
        m_persistencia->GravaMesa(mesa, ocupantes);
        const QVariant gravada = m_persistencia->mesaDoPainel().mesa;
        edMesaAtual->setText(gravada.isNull() ? QString() : gravada.toString());
    });
    connect(pnIdentificaMesa, &PainelMesa::sair, this, [this] { Panel9->edProduto->setFocus(); });
}

void TfrmAtendimento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The configuration is read again on every show. Here a failure is only reported, unlike in
    // the constructor.
    const QString erro = InicializaBrisvel();
    if (!erro.isEmpty())
        m_s.interacao->erro(erro);
    m_grade->mostraColunaTotal(m_config.ExibeValorTotal);
    cobreCondicaoPreco();
    TrataFormulario(m_tipo);
    lblMesaAtual->setVisible(m_config.CartaoMesa);
    edMesaAtual->setVisible(m_config.CartaoMesa);
    // The open list is loaded at once, without waiting for the reload timer.
    ComandasAbertas();
}

void TfrmAtendimento::TrataFormulario(QChar sTipo)
{
    // The customer column appears only in quote mode with SenhaCliente set.
    Panel7->mostraColunaCliente(sTipo == QLatin1Char('D') && m_config.SenhaCliente);
    Panel9->mostraEstoqueEPreco(false, false);
    if (sTipo == QLatin1Char('C')) {
        grpBrisvel->show();
        btVincularCmdConsumo->setVisible(m_config.GerenciaComanda);
        Panel7->setTitle(u("Comandas Abertas"));
        Panel7->modelo().defineTitulo(1, u("Cartão"));
        StatusBar2->showMessage(u("[F7 Edita Brisvel ]   [F9 Novo]   [F12 Mesa] "));
        EditComanda->setFocus();
    } else if (sTipo == QLatin1Char('D') || sTipo == QLatin1Char('P')) {
        TrataFormularioDav(sTipo);
    } else {
        TrataFormularioKit();
    }
    // configuraDav runs for every mode, including comandas and kits.
    configuraDav(sTipo);
}

void TfrmAtendimento::ComandasAbertas()
{
    // Stopping the timer first means a direct reload also cancels the one still scheduled.
    m_recargaLista->stop();
    try {
        Panel7->mostra(m_listas->ComandasAbertas(m_tipo, m_config.MostrarPedidoDelivery,
                                                 Panel7->inicio(), Panel7->fim()),
                       m_persistencia->numeroCartao());
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
}

void TfrmAtendimento::agendaRecargaDaLista()
{
    // Other terminals' changes reach the list once the attendant pauses; until then only the
    // row of this document is refreshed, so a list reload never delays the next keystroke.
    m_recargaLista->start();
}

void TfrmAtendimento::LimpaTela()
{
    // The document in PersistenciaComanda is dropped before the widgets are cleared, so later
    // reads of it see nothing loaded.
    m_persistencia->LimpaDocumento();
    Panel9->edProduto->clear();
    Panel9->mostra(std::nullopt);
    m_grade->limpa();
    edMesaAtual->clear();
    // The next comanda needs its own permission for a price condition.
    cobreCondicaoPreco();
    lbNumComanda->setText(u("000000000"));
    if (ehKit(m_tipo))
        limpaKit();
    if (m_tipo == QLatin1Char('C')) {
        EditComanda->clear();
        EditComanda->setFocus();
    } else if (m_tipo == QLatin1Char('D') || m_tipo == QLatin1Char('P')) {
        EditComanda->clear();
        grpDav->limpa();
        // The emptied quote fields are synchronized back before focus goes to the customer field.
        sincronizaDados();
        grpDav->edCliente->setFocus();
    }
}

void TfrmAtendimento::aplicaFoco(Foco foco)
{
    switch (foco) {
    case Foco::EditComanda:
        EditComanda->setFocus();
        EditComanda->selectAll();
        break;
    case Foco::edProduto:
        Panel9->edProduto->setFocus();
        Panel9->edProduto->selectAll();
        break;
    case Foco::edQuant:
        Panel9->edQuant->setFocus();
        Panel9->edQuant->selectAll();
        break;
    case Foco::edMesa:
        mostraPainelMesa();
        break;
    case Foco::edCliente:
        grpDav->edCliente->setFocus();
        break;
    case Foco::edDocumento:
        grpDav->edDocumento->setFocus();
        break;
    case Foco::edContato:
        grpDav->edContato->setFocus();
        break;
    case Foco::NomeKit:
        GrpKitProdutos->edNomeKit->setFocus();
        break;
    default:
        break;
    }
}

void TfrmAtendimento::InicializaComanda()
{
    // The card text goes as typed. mostraAbertura receives the outcome and may clear the screen or
    // move the focus.
    m_persistencia->InicializaComanda(EditComanda->text(),
                                      [this](const auto& a) { mostraAbertura(a); });
}

void TfrmAtendimento::mostraAbertura(const PersistenciaComanda::Abertura& a)
{
    // The card field is rewritten from PersistenciaComanda, which may have replaced or normalised
    // what was typed.
    EditComanda->setText(m_persistencia->EditComanda);
    if (a.limparTela)
        LimpaTela();
    // Nothing loaded: the grid is emptied with a zero total and focus goes where the outcome says.
    if (!a.carregada) {
        mostraCondicaoPreco();
        m_grade->mostra({}, 0);
        aplicaFoco(a.foco);
        return;
    }
    // A loaded document refreshes its own rows now; the list of other documents follows after the
    // pause.
    recarregaDocumento();
    agendaRecargaDaLista();
    if (a.mostrarPainelMesa) {
        mostraPainelMesa();
    } else {
        Panel9->edProduto->setFocus();
        pnIdentificaMesa->esconde();
    }
}

void TfrmAtendimento::recarregaDocumento()
{
    const auto& cab = m_persistencia->cabecalho;
    QList<LinhaItem> itens;
    double total = 0;
    // A failed read is reported, but the grid is still refreshed with no items and a zero total.
    try {
        if (cab) {
            auto lido = m_listas->itensETotal(cab->DOCUMENTO, m_tipo,
                                              m_persistencia->numeroCartao());
            itens = std::move(lido.itens);
            total = lido.total;
        }
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
    m_grade->mostra(std::move(itens), total);
    edMesaAtual->setText(cab && !cab->MESA.isNull() ? cab->MESA.toString() : QString());
    // The card number is zero-padded to nine digits: 42 shows as 000000042.
    lbNumComanda->setText(
        QStringLiteral("%1").arg(m_persistencia->numeroCartao(), 9, 10, QLatin1Char('0')));
    if (grpDav->isVisible() && m_persistencia->cabecalho)
        grpDav->mostraNumero(m_persistencia->numeroCartao());
    mostraCondicaoPreco();
    if (ehKit(m_tipo))
        GrpKitProdutos->mostraNumero(m_persistencia->numeroCartao());
    mostraAtendente();
}

void TfrmAtendimento::mostraAtendente()
{
    const LinhaItem* atual = m_grade->atual();
    // The attendant name is looked up only when the current row has a positive vendor code;
    // otherwise the field is blank.
    m_grade->mostraAtendente(
        atual && atual->COD_VEND > 0 ? m_persistencia->MostraFunc(atual->COD_VEND) : QString());
}

void TfrmAtendimento::mostraPainelMesa()
{
    const PersistenciaComanda::Mesa m = m_persistencia->mesaDoPainel();
    pnIdentificaMesa->mostra(m.mesa, m.ocupantes);
}

void TfrmAtendimento::reabre()
{
    // The document is redrawn only if reopening succeeded; the focus goes to the product field
    // either way.
    if (m_persistencia->ReabreComanda())
        recarregaDocumento();
    Panel9->edProduto->setFocus();
}

bool TfrmAtendimento::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // Keys keep postponing the list reload that follows an item.
        if (m_recargaLista->isActive())
            m_recargaLista->start();
        auto* k = static_cast<QKeyEvent*>(e);
        // Kit keys are tried first; whatever they consume never reaches the card or product
        // handling.
        if (ehKit(m_tipo) && teclaDoKit(alvo, k))
            return true;
        if (alvo == EditComanda) {
            if (ehEnter(k->key())) {
                InicializaComanda();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                close();
                return true;
            }
        } else if (alvo == Panel9->edProduto) {
            return teclaDoProduto(k);
        } else if (alvo == Panel9->edQuant) {
            return teclaDaQuantidade(k);
        } else if (alvo == Panel9->edPreco && ehEnter(k->key())) {
            Panel9->propoeQuantidade(m_config.QuantidadePadraoAutomatica);
            Panel9->edQuant->setFocus();
            Panel9->edQuant->selectAll();
            return true;
        } else if (alvo->parent() == grpDav) {
            return teclaDoGrupoDav(alvo, k);
        } else if (alvo == m_grade->grade()) {
            if (ehEnter(k->key())) {
                observacaoDoItem();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                Panel9->edProduto->setFocus();
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Leaving the card field for another field opens the card; a message box or another
        // window taking the focus is not leaving it.
        const bool saiuDoCampo = razao != Qt::ActiveWindowFocusReason &&
                                 razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason;
        // Opening is skipped while one is already in progress, so a dialog raised during the
        // opening cannot start a second one.
        if (alvo == EditComanda && saiuDoCampo && isVisible() && !m_persistencia->emAbertura()) {
            // Run once the focus has settled, so that a refusal can bring it back here.
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    InicializaComanda();
            });
        } else if (alvo == Panel9->edProduto && Panel9->produto() &&
                   !Panel9->produto()->porUnidade()) {
            lePeso();
        } else if (alvo == Panel9->edPreco && saiuDoCampo && isVisible()) {
            QTimer::singleShot(0, this, [this] { saiDoPreco(); });
        }
    }
    // Events not consumed above always reach QWidget's default handling.
    return QWidget::eventFilter(alvo, e);
}

void TfrmAtendimento::tabPressionado(QWidget* onde)
{
    // From an empty product field, Tab leads into the item grid when it has items.
    if (onde == Panel9->edProduto && Panel9->edProduto->text().isEmpty() &&
        m_grade->grade()->rowCount() > 0)
        m_grade->grade()->setFocus();
}

void TfrmAtendimento::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F3:
        if (m_tipo == QLatin1Char('D'))
            grpDav->btPesOrc->click();
        return;
    case Qt::Key_F5:
        atendenteDoItem();
        return;
    case Qt::Key_F8:
        if (m_tipo == QLatin1Char('D') || m_tipo == QLatin1Char('P'))
            imprimeOrcamento();
        else if (ehKit(m_tipo))
            PesquisaKit();
        return;
    case Qt::Key_F7:
        // F7 acts only when the abreMesa service is set. It passes the card's digits and the
        // service rate, then clears the screen and focuses the mode's first field.
        if (m_s.abreMesa) {
            m_s.abreMesa(m_tipo, SomenteNumeros(EditComanda->text()), m_config.TaxaServico);
            LimpaTela();
            aplicaFoco(m_persistencia->focoDoModo());
        }
        return;
    case Qt::Key_F6:
        if (ehKit(m_tipo))
            imprimeKit();
        return;
    case Qt::Key_F9:
        LimpaTela();
        return;
    case Qt::Key_F11:
        reabre();
        return;
    case Qt::Key_F12: {
        // F12 acts on the most recently created window, which may not be this one, and only when
        // it holds a document with a positive number.
        TfrmAtendimento* recente = maisRecente();
        if (recente && recente->m_persistencia->cabecalho &&
            recente->m_persistencia->cabecalho->DOCUMENTO > 0)
            recente->mostraPainelMesa();
        return;
    }
    default:
        QWidget::keyPressEvent(e);
    }
}
