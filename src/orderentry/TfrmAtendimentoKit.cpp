// Kit mode of the order entry window: the kit group, its search, rename, copy, price alert
// and labels.
#include "GradeItens.h"
#include "GrupoKit.h"
#include "Kits.h"
#include "LinhaProduto.h"
#include "ModeloComandasAbertas.h"
#include "PainelComandasAbertas.h"
#include "PainelLocalizaKit.h"
#include "PainelMesa.h"
#include "PainelRenomeiaKit.h"
#include "TfrmAtendimento.h"
#include "TfrmReplicaKit.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace
{
// How often a kit window looks for kits whose prices changed.
constexpr int kIntervaloPcoDifKit = 800;
} // namespace

// Builds the kit widgets, the Kits service and the price-alert timer, and wires their signals to
// this window. Every other kit method uses these members, so this must run first. The timer is
// only started by TrataFormularioKit.
void TfrmAtendimento::montaKit()
{
    GrpKitProdutos = new GrupoKit(this);
    GrpKitProdutos->hide();
    pnLocalizaKit = new PainelLocalizaKit(this);
    pnRenomeiaKit = new PainelRenomeiaKit(this);
    m_kits = std::make_unique<Kits>(*m_s.dm, relogio());
    tmPcoDifKit = new QTimer(this);
    tmPcoDifKit->setObjectName(u("tmPcoDifKit"));
    tmPcoDifKit->setInterval(kIntervaloPcoDifKit);
    // Each tick hides the alert and stops the timer during the check. An error box opened by
    // AlertaPcoDifKit cannot then be re-entered by another tick, and the 800 ms counts from the
    // end of the check.
    connect(tmPcoDifKit, &QTimer::timeout, this, [this] {
        GrpKitProdutos->img_red->hide();
        tmPcoDifKit->stop();
        AlertaPcoDifKit();
        tmPcoDifKit->start();
    });
    // teclaDoKit tests for exactly these three objects; their keys reach it through this window's
    // event filter.
    for (QObject* o : {static_cast<QObject*>(GrpKitProdutos->edNomeKit),
                       static_cast<QObject*>(GrpKitProdutos->cbTipoKit),
                       static_cast<QObject*>(pnRenomeiaKit->edtRenomeiaKit)})
        o->installEventFilter(this);
    // Disabled when no price maintenance callback is set; the click handler checks again.
    GrpKitProdutos->img_red->setEnabled(static_cast<bool>(m_s.manutencaoPrecoKit));
    connect(GrpKitProdutos->img_red, &QToolButton::clicked, this, [this] {
        if (m_s.manutencaoPrecoKit)
            m_s.manutencaoPrecoKit();
    });
    connect(GrpKitProdutos->SpeedButton1, &QPushButton::clicked, this,
            &TfrmAtendimento::PesquisaKit);
    // An empty kit name opens no rename panel.
    connect(GrpKitProdutos->btRenomearKit, &QPushButton::clicked, this, [this] {
        if (!GrpKitProdutos->edNomeKit->text().isEmpty())
            pnRenomeiaKit->mostra(GrpKitProdutos->edNomeKit->text());
    });
    connect(pnRenomeiaKit, &PainelRenomeiaKit::gravar, this, &TfrmAtendimento::renomeiaKit);
    connect(pnRenomeiaKit, &PainelRenomeiaKit::sair, this,
            [this] { GrpKitProdutos->edNomeKit->setFocus(); });
    // The option travels as an int and is cast back to Kits::Pesquisa in pesquisaNoPainel.
    connect(pnLocalizaKit, &PainelLocalizaKit::pesquisar, this,
            [this](Kits::Pesquisa opcao, const QString& valor) {
                pesquisaNoPainel(int(opcao), valor);
            });
    connect(pnLocalizaKit, &PainelLocalizaKit::linhaMudou, this,
            &TfrmAtendimento::mostraItensDoKit);
    connect(pnLocalizaKit, &PainelLocalizaKit::escolhido, this, &TfrmAtendimento::RetornaPesquisa);
    connect(pnLocalizaKit, &PainelLocalizaKit::novoKit, this, &TfrmAtendimento::GerarNovoKit);
    // The panel is hidden either way; doCampo decides whether focus returns to the kit name.
    connect(pnLocalizaKit, &PainelLocalizaKit::sair, this, [this](bool doCampo) {
        pnLocalizaKit->esconde();
        if (doCampo)
            GrpKitProdutos->edNomeKit->setFocus();
    });
}

// Turns the window into kit mode: retitles the open list as kits, hides observations and
// grpBrisvel, shows the kit group, sets the list's columns, and starts the price-alert timer.
void TfrmAtendimento::TrataFormularioKit()
{
    grpBrisvel->hide();
    Panel7->setTitle(u("Kits em Aberto"));
    Panel7->modelo().defineTitulo(1, u(" Kit "));
    m_grade->mostraObservacoes(false);
    StatusBar2->showMessage(u("[F9 Novo ]   [F7 Cancelar ]   [F8 Pesquisar Kit]   [F6 Imprimir ]"));
    GrpKitProdutos->show();
    Panel7->modelo().defineKit();
    // The first column holds the kit number here, not the customer.
    Panel7->mostraColunaCliente(true);
    // Found by object name; without that grid the widths keep their defaults.
    if (auto* grade = Panel7->findChild<QTableView*>(u("cxGrid1"))) {
        // Kit numbers of a block above the first have seven digits: shown whole.
        grade->setColumnWidth(0, 62);
        grade->setColumnWidth(1, 124);
        grade->setColumnWidth(2, 84);
        grade->setColumnWidth(3, 54);
        grade->setColumnWidth(4, 30);
    }
    tmPcoDifKit->start();
    GrpKitProdutos->edNomeKit->setFocus();
}

// The pending kit name is cleared along with the group, so a later item does not inherit it.
void TfrmAtendimento::limpaKit()
{
    GrpKitProdutos->limpa();
    m_persistencia->dados.nomeKit.clear();
    GrpKitProdutos->edNomeKit->setFocus();
}

void TfrmAtendimento::defineTipoKit(QChar tipo)
{
    // The window's type follows the kit on screen: its header is looked up, created and
    // totalled with that type.
    m_tipo = tipo;
    m_persistencia->defineTipoDoc(tipo);
}

// Starts a new kit from the typed name. It needs a 'K' block for SEQUENCIAL_KIT and a successful
// NovoDocumento, then shows the kit's number and opens the proposal. It returns to the name field
// on any refusal.
void TfrmAtendimento::iniciaKit()
{
    // Normalised once: "  cesta basica " becomes "CESTA BASICA", and the field is rewritten with
    // it.
    const QString nome = GrpKitProdutos->edNomeKit->text().trimmed().toUpper();
    if (nome.isEmpty()) {
        m_s.interacao->atencao(u("Informe o nome do Kit"));
        GrpKitProdutos->edNomeKit->setFocus();
        return;
    }
    // Checked before anything changes: without a block, the type, name and document stay as they
    // were.
    if (!blocoDoTipo(QLatin1Char('K'), m_config.SEQUENCIAL_KIT)) {
        m_s.interacao->atencao(mensagemSemBlocoKit());
        GrpKitProdutos->edNomeKit->setFocus();
        return;
    }
    GrpKitProdutos->edNomeKit->setText(nome);
    defineTipoKit(GrpKitProdutos->temporario() ? QLatin1Char('T') : QLatin1Char('K'));
    // Stored in the shared dados before NovoDocumento runs, so it is in place when the document is
    // created.
    m_persistencia->dados.nomeKit = nome;
    // On failure, the type and name set above stay in place.
    if (!m_persistencia->NovoDocumento()) {
        GrpKitProdutos->edNomeKit->setFocus();
        return;
    }
    GrpKitProdutos->mostraNumero(m_persistencia->numeroCartao());
    EditComanda->setText(m_persistencia->EditComanda);
    m_persistencia->AbreProposta([this](const auto& a) { mostraAbertura(a); });
}

// Puts a kit row of the open list on screen. Rows whose type is not a kit are ignored.
void TfrmAtendimento::mostraKitDaLista(const LinhaAberta& linha)
{
    // An empty FLG_TIPO_DOC is tested as a null QChar instead of reading at(0) of an empty string.
    if (!ehKit(linha.FLG_TIPO_DOC.isEmpty() ? QChar() : linha.FLG_TIPO_DOC.at(0)))
        return;
    const QChar tipo = linha.FLG_TIPO_DOC.at(0);
    defineTipoKit(tipo);
    GrpKitProdutos->edNomeKit->setText(linha.CONTATO);
    // The temporary flag follows type 'T'; any other kit type shows as permanent.
    GrpKitProdutos->defineTemporario(tipo == QLatin1Char('T'));
    GrpKitProdutos->mostraNumero(linha.NUM_COMANDA);
}

void TfrmAtendimento::AlertaPcoDifKit()
{
    try {
        const bool diferente = m_kits->AlertaPcoDifKit();
        GrpKitProdutos->img_red->setVisible(diferente);
        // Reset on each success, so a later failure is reported again.
        m_falhaPcoDifKit = false;
    } catch (const Falha& f) {
        // Said once; the check goes on quietly until it works again.
        if (!m_falhaPcoDifKit) {
            m_falhaPcoDifKit = true;
            m_s.interacao->erro(f.mensagem());
        }
    }
}

void TfrmAtendimento::PesquisaKit()
{
    pnLocalizaKit->mostra();
}

// Runs a kit search from the panel. A Falha returns silently with the panel unchanged. No rows
// closes the result and warns, and otherwise the rows and the current row's items are shown.
void TfrmAtendimento::pesquisaNoPainel(int opcao, const QString& valor)
{
    QList<LinhaKit> linhas;
    try {
        linhas = m_kits->PesquisaKit(Kits::Pesquisa(opcao), valor);
    } catch (const Falha&) {
        return;
    }
    if (linhas.isEmpty()) {
        pnLocalizaKit->fechaResultado();
        m_s.interacao->atencao(u("Nehum registro encontrado!"));
        pnLocalizaKit->edValorPesqKit->setFocus();
        return;
    }
    pnLocalizaKit->mostraResultado(std::move(linhas));
    // The current row's items appear at once, without waiting for a linhaMudou signal.
    if (auto l = pnLocalizaKit->atual())
        mostraItensDoKit(*l);
}

void TfrmAtendimento::mostraItensDoKit(const LinhaKit& linha)
{
    try {
        // A failing items query leaves the item list as it was.
        pnLocalizaKit->mostraItens(m_kits->ItensKit(linha.documento));
    } catch (const Falha&) {
    }
}

// Opens the kit chosen in the search panel through the same road as a row of the open list. The
// panel is hidden first, whatever the outcome. A kit already closed is refused.
void TfrmAtendimento::RetornaPesquisa()
{
    const std::optional<LinhaKit> escolhida = pnLocalizaKit->atual();
    pnLocalizaKit->esconde();
    if (!escolhida)
        return;
    const LinhaKit& k = *escolhida;
    if (k.baixado()) {
        m_s.interacao->atencao(u("Kit já baixado!"));
        return;
    }
    // The chosen kit itself is opened, by its number and with its type.
    LinhaAberta linha;
    linha.NUM_COMANDA = k.NUM_COMANDA;
    linha.FLG_TIPO_DOC = k.FLG_TIPO_DOC;
    linha.CONTATO = k.CONTATO;
    mostraKitDaLista(linha);
    m_persistencia->AbreDaLista(linha, [this](const auto& a) { mostraAbertura(a); });
    pnIdentificaMesa->esconde();
    // No header after opening means the kit was not found here: the screen is cleared and, for
    // number 42, the text reads "Kit 000042 não está aberto nesta loja!".
    if (!m_persistencia->cabecalho) {
        LimpaTela();
        m_s.interacao->atencao(u("Kit ") +
                               QStringLiteral("%1").arg(k.NUM_COMANDA, 6, 10, QLatin1Char('0')) +
                               u(" não está aberto nesta loja!"));
    }
}

// Copies the selected kit through the modal TfrmReplicaKit, which takes its next number from
// MaxNumComandaDav. The open list is refreshed afterwards whether the copy was saved or cancelled.
void TfrmAtendimento::GerarNovoKit()
{
    const std::optional<LinhaKit> escolhida = pnLocalizaKit->atual();
    if (!escolhida) {
        m_s.interacao->atencao(u("Nenhum Kit foi selecionado!"));
        pnLocalizaKit->edValorPesqKit->setFocus();
        return;
    }
    if (!blocoDoTipo(QLatin1Char('K'), m_config.SEQUENCIAL_KIT)) {
        m_s.interacao->atencao(mensagemSemBlocoKit());
        pnLocalizaKit->edValorPesqKit->setFocus();
        return;
    }
    TfrmReplicaKit::KitAtual atual{escolhida->CONTATO, escolhida->documento, escolhida->Total,
                                   escolhida->TipoKit, escolhida->NUM_COMANDA};
    {
        TfrmReplicaKit replica(
            *m_s.dm, relogio(), m_s.codLoja, atual, m_config.SEQUENCIAL_KIT,
            [this] { return m_persistencia->MaxNumComandaDav(); }, this);
        replica.exec();
    }
    ComandasAbertas();
    pnLocalizaKit->edValorPesqKit->setFocus();
}

// Renames the kit on screen, in upper case. With a header the stored kit is renamed and the list
// refreshed. A failure leaves both nomeKit and the field unchanged.
void TfrmAtendimento::renomeiaKit(const QString& nome)
{
    const QString maiusculo = nome.toUpper();
    // A kit without items has no header yet: the new name waits for its first item.
    if (m_persistencia->cabecalho) {
        try {
            m_kits->Renomeia(m_persistencia->cabecalho->DOCUMENTO, maiusculo);
        } catch (const Falha& f) {
            m_s.interacao->erro(f.mensagem());
            return;
        }
        ComandasAbertas();
    }
    m_persistencia->dados.nomeKit = maiusculo;
    GrpKitProdutos->edNomeKit->setText(maiusculo);
}

// Prints the kit's labels through the imprimeKit callback for the current header; without a header
// or callback nothing happens.
void TfrmAtendimento::imprimeKit()
{
    // F6 again while the copies wait does nothing.
    if (m_imprimindoKit || !m_s.imprimeKit || !m_persistencia->cabecalho)
        return;
    m_imprimindoKit = true;
    // The window stays usable during the waits between copies and may be closed meanwhile.
    const QPointer<TfrmAtendimento> viva(this);
    m_s.imprimeKit(m_persistencia->cabecalho->DOCUMENTO, m_tipo, m_config);
    // If the window was destroyed while the callback ran, viva is null and the member is not
    // touched.
    if (viva)
        m_imprimindoKit = false;
}

// Enter in the name or rename field moves to the type box, and Enter in the type box starts the
// kit. Esc in any of them closes the window. Other keys return false.
bool TfrmAtendimento::teclaDoKit(QObject* alvo, QKeyEvent* k)
{
    QLineEdit* nome = GrpKitProdutos->edNomeKit;
    QComboBox* tipo = GrpKitProdutos->cbTipoKit;
    const bool esc = k->key() == Qt::Key_Escape;
    if (alvo == nome || alvo == pnRenomeiaKit->edtRenomeiaKit) {
        if (ehEnter(k->key())) {
            // Only before a header exists: once the kit is created its type is not changed from
            // here.
            if (alvo == nome && GrpKitProdutos->temporario() && !m_persistencia->cabecalho)
                defineTipoKit(QLatin1Char('T'));
            tipo->setFocus();
            return true;
        }
        if (esc) {
            close();
            return true;
        }
    } else if (alvo == tipo) {
        if (ehEnter(k->key())) {
            iniciaKit();
            return true;
        }
        if (esc) {
            close();
            return true;
        }
    }
    return false;
}
