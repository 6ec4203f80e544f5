// Quote and pre-sale behaviour of the order entry window: the customer group, its search
// panels, document numbers and printing.
#include "ClientesDav.h"
#include "GradeItens.h"
#include "GrupoDav.h"
#include "LinhaProduto.h"
#include "ModeloComandasAbertas.h"
#include "PainelComandasAbertas.h"
#include "PainelLocaliza.h"
#include "PainelMesa.h"
#include "PainelPesquisaCliente.h"
#include "TfrmAtendimento.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

using namespace GrupoDavRegras;

// Creates the customer group, the two search panels and their wiring. cbCondicaoPreco and
// btCondicaoPreco must already exist when this runs, because montaCondicaoPreco at the end fills
// and connects them.
void TfrmAtendimento::montaDav()
{
    m_clientes = std::make_unique<ClientesDav>(*m_s.dm);
    grpDav = new GrupoDav(this);
    grpDav->hide();
    grpDav->edDataEntrega->setDate(relogio().agora().date());
    // Only quote and pre-sale windows give the group the number label; any other type leaves it to
    // the card group.
    if (m_tipo == QLatin1Char('D') || m_tipo == QLatin1Char('P'))
        grpDav->defineRotuloNumero(lbNumComanda);
    pnPesquisaCliente = new PainelPesquisaCliente(
        [this](const QString& texto) -> PainelPesquisaCliente::Pagina {
            // Each search text gets its own PaginasClientes, shared by the page function returned,
            // so the paging position lives as long as the panel keeps that function. Each call
            // reads up to limite rows and reports through fim whether more remain.
            auto paginas = std::make_shared<PaginasClientes>(*m_s.dm, texto);
            return [this, paginas](int limite, bool& fim) {
                try {
                    QList<ClienteDav> r = paginas->proxima(limite);
                    fim = paginas->terminou();
                    return r;
                } catch (const Falha& f) {
                    // On a failed read, fim is set so the panel stops asking for pages, and an
                    // empty page is returned after the error is shown.
                    fim = true;
                    m_s.interacao->erro(f.mensagem());
                    return QList<ClienteDav>();
                }
            };
        },
        [this](const QString& texto) { m_s.interacao->mensagem(texto); }, this);
    pnLocaliza = new PainelLocaliza(
        [this](OpcaoLocaliza opcao, const QString& valor) {
            // A failed search shows nothing, as an empty result.
            try {
                return m_clientes->localiza(opcao, valor);
            } catch (const Falha&) {
                return QList<LinhaLocaliza>();
            }
        },
        this);
    // These six fields have this window as event filter, so their keys reach eventFilter before
    // the field handles them.
    for (QWidget* w :
         {static_cast<QWidget*>(grpDav->edCliente), static_cast<QWidget*>(grpDav->cbTipo),
          static_cast<QWidget*>(grpDav->edDocumento), static_cast<QWidget*>(grpDav->edContato),
          static_cast<QWidget*>(grpDav->edTelefone), static_cast<QWidget*>(grpDav->edDataEntrega)})
        w->installEventFilter(this);
    connect(grpDav->btCliente, &QToolButton::clicked, pnPesquisaCliente,
            &PainelPesquisaCliente::mostra);
    connect(pnPesquisaCliente, &PainelPesquisaCliente::escolhido, this,
            [this](const ClienteDav& c) {
                escolheCliente(c);
                grpDav->cbTipo->setFocus();
            });
    connect(pnPesquisaCliente, &PainelPesquisaCliente::sair, this,
            [this] { grpDav->edCliente->setFocus(); });
    connect(grpDav->btPesOrc, &QPushButton::clicked, pnLocaliza, &PainelLocaliza::mostra);
    connect(pnLocaliza, &PainelLocaliza::escolhido, this, &TfrmAtendimento::abreDaLocalizacao);
    connect(pnLocaliza, &PainelLocaliza::sair, this, [this] { aplicaFoco(Foco::edCliente); });
    connect(grpDav->btImprimeOrc, &QPushButton::clicked, this, &TfrmAtendimento::imprimeOrcamento);
    montaCondicaoPreco();
}

void TfrmAtendimento::montaCondicaoPreco()
{
    try {
        for (const CondicaoPreco& c : m_clientes->condicoes())
            cbCondicaoPreco->addItem(c.DESCRICAO, c.COD_CONDICAO_PRECO);
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
    // No condition is selected until mostraCondicaoPreco picks the one in the loaded document's
    // header.
    cbCondicaoPreco->setCurrentIndex(-1);
    connect(btCondicaoPreco, &QPushButton::clicked, this, [this] {
        // A refused authorization leaves the button and the list as they were.
        if (!m_persistencia->AutorizaCondicaoPreco())
            return;
        // Only a confirmed employee uncovers the list under the button.
        btCondicaoPreco->hide();
        cbCondicaoPreco->show();
        cbCondicaoPreco->setFocus();
    });
    connect(cbCondicaoPreco, &QComboBox::activated, this, [this](int i) {
        // A refusal has been told to the user.
        try {
            // The item data holds COD_CONDICAO_PRECO. Whether or not the write succeeds,
            // mostraCondicaoPreco then shows whatever condition the header holds.
            m_persistencia->GravaCondicaoPreco(cbCondicaoPreco->itemData(i).toInt());
        } catch (const Falha& f) {
            m_s.interacao->erro(f.mensagem());
        }
        mostraCondicaoPreco();
        Panel9->edProduto->setFocus();
    });
}

void TfrmAtendimento::cobreCondicaoPreco()
{
    // Price conditions belong to comandas; a pre-sale shows the card group without them.
    cbCondicaoPreco->hide();
    // Only comanda windows ('C') show the button; the consumer button also needs GerenciaComanda.
    btCondicaoPreco->setVisible(m_tipo == QLatin1Char('C'));
    btVincularCmdConsumo->setVisible(m_tipo == QLatin1Char('C') && m_config.GerenciaComanda);
}

void TfrmAtendimento::mostraCondicaoPreco()
{
    // The list stays uncovered only while the document whose employee identified is loaded.
    if (!cbCondicaoPreco->isHidden() && !m_persistencia->condicaoLiberada())
        cobreCondicaoPreco();
    const auto& cab = m_persistencia->cabecalho;
    // With no header loaded, or a null condition, the list shows no selection. findData also gives
    // -1 when the code is not among the listed conditions.
    const QVariant atual = cab ? cab->COD_CONDICAO_PRECO : QVariant();
    cbCondicaoPreco->setCurrentIndex(atual.isNull() ? -1
                                                    : cbCondicaoPreco->findData(atual.toInt()));
}

void TfrmAtendimento::configuraDav(QChar sTipo)
{
    // Any type other than 'D' or 'P' hides the group and stops here.
    const bool dav = sTipo == QLatin1Char('D') || sTipo == QLatin1Char('P');
    grpDav->setVisible(dav);
    if (!dav)
        return;
    const bool orcamento = sTipo == QLatin1Char('D');
    const bool condominio = ConfigGeral.Condominio;
    // For example, type 'D' with Condominio gives "Lançamento", 'D' without it gives "Orçamento",
    // and 'P' gives "Pre Venda" either way.
    const QString titulo =
        orcamento ? (condominio ? u("Lançamento") : u("Orçamento")) : u("Pre Venda");
    const bool senha = orcamento && m_config.SenhaCliente;
    grpDav->configura(titulo, condominio ? u("Morador") : u("Cod. Cliente"), senha,
                      m_config.ImpColunas);
    grpDav->btPesOrc->setVisible(orcamento);
    grpDav->btImprimeOrc->setToolTip(orcamento ? u("Imprime Orçamento") : u("Imprime Pré Venda"));
    grpDav->btImprimeOrc->setEnabled(impressaoOrcamentoDisponivel());
    // A quote window with customer password narrows the open list to today's period.
    if (senha) {
        const QDate hoje = relogio().agora().date();
        Panel7->definePeriodo(hoje, hoje);
        Panel7->mostraPeriodo(true);
    }
    if (orcamento) {
        grpDav->edCliente->setFocus();
    } else {
        StatusBar2->showMessage(u("[F9 Novo ]   [F7 Edita Pré Venda ]"));
        grpDav->cbTipo->setFocus();
    }
}

bool TfrmAtendimento::impressaoOrcamentoDisponivel() const
{
    // The DAV printing window prints quotes only: a pre-sale always takes a text layout.
    if (ConfigGeral.CondominioImpColunas || m_config.ImpColunas || m_tipo == QLatin1Char('P'))
        return static_cast<bool>(m_s.imprimeTextoOrcamento);
    return static_cast<bool>(m_s.imprimeDav);
}

void TfrmAtendimento::sincronizaDados()
{
    // Returns only when the group is hidden and the window is not a quote or pre-sale. Otherwise
    // the group's fields are copied into the document data.
    if (!grpDav->isVisible() && m_tipo != QLatin1Char('D') && m_tipo != QLatin1Char('P'))
        return;
    const CamposGrupoDav c = grpDav->campos();
    // NovoDocumento, AbreProposta and EscolheCliente work from these data, which is why
    // novoNumeroDav and iniciaDocumentoDav call this first.
    DadosDocumento& d = m_persistencia->dados;
    d.edCliente = c.edCliente;
    d.tipoPessoa = grpDav->tipoPessoa();
    // The tax id's value is its digits, whatever the mask shows around them.
    d.edDocumento = c.edDocumento;
    d.edContato = c.edContato;
    d.edTelefone = c.edTelefone;
    d.edDataEntrega = c.edDataEntrega;
}

void TfrmAtendimento::mostraDadosDav()
{
    const DadosDocumento& d = m_persistencia->dados;
    CamposGrupoDav c;
    c.edCliente = d.edCliente;
    // The person type is stored as text: only "Jurídica" marks the group as a legal person, and
    // any other text shows a natural one.
    c.juridica = d.tipoPessoa == u("Jurídica");
    c.edDocumento = d.edDocumento;
    c.edContato = d.edContato;
    c.edTelefone = d.edTelefone;
    c.edDataEntrega = d.edDataEntrega;
    grpDav->mostra(c);
}

bool TfrmAtendimento::novoNumeroDav()
{
    sincronizaDados();
    // When no number could be drawn, the screen is left untouched and false is returned.
    if (!m_persistencia->NovoDocumento())
        return false;
    EditComanda->setText(m_persistencia->EditComanda);
    m_grade->limpa();
    grpDav->mostraNumero(m_persistencia->numeroCartao());
    return true;
}

void TfrmAtendimento::iniciaDocumentoDav()
{
    sincronizaDados();
    // An empty number draws a new one first; if that draw fails, nothing is opened.
    if (m_persistencia->EditComanda.trimmed().isEmpty() && !novoNumeroDav())
        return;
    EditComanda->setText(m_persistencia->EditComanda);
    // The window's own proposal stays a proposal: its first item draws the number it gets.
    if (m_persistencia->numeroNovo())
        m_persistencia->AbreProposta([this](const auto& a) { mostraAbertura(a); });
    else
        InicializaComanda();
}

void TfrmAtendimento::preencheDoCliente(const ClienteDav& c)
{
    grpDav->mostra(camposDoCliente(c, relogio().agora().date()));
}

void TfrmAtendimento::escolheCliente(const ClienteDav& c)
{
    // The group's fields are filled from c in either case.
    if (m_persistencia->EscolheCliente(c.COD_CLI)) {
        // Another customer: the quote on screen is left as it is stored.
        EditComanda->clear();
        m_grade->limpa();
        grpDav->mostraNumero(0);
    }
    preencheDoCliente(c);
}

void TfrmAtendimento::enterNoCliente()
{
    QLineEdit* ed = grpDav->edCliente;
    // decideEnter turns the typed text and the password setting into one action, and for Busca
    // into the code to look up.
    const DecisaoCliente d = decideEnter(ed->text(), m_config.SenhaCliente);
    // recusa empties the field and gives it focus back, so the attendant can type again.
    auto recusa = [ed](void) {
        ed->clear();
        ed->setFocus();
    };
    switch (d.acao) {
    case AcaoCliente::NovoNumero:
        if (novoNumeroDav())
            grpDav->cbTipo->setFocus();
        return;
    case AcaoCliente::Limpa:
        recusa();
        return;
    case AcaoCliente::Pesquisa:
        pnPesquisaCliente->mostra();
        return;
    case AcaoCliente::Invalido:
        m_s.interacao->mensagem(u("Código inválido."));
        recusa();
        return;
    case AcaoCliente::Busca:
        break;
    }
    std::optional<ClienteDav> cliente;
    try {
        // An empty result means no customer has the code; a Falha means the read itself failed.
        cliente = m_clientes->porCodigo(d.codigo);
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
        recusa();
        return;
    }
    if (!cliente) {
        m_s.interacao->mensagem(u("Nenhum cliente encontrado."));
        recusa();
        return;
    }
    escolheCliente(*cliente);
    // A customer found by code always gets a fresh number. With the customer password on, entry
    // goes straight to the product field.
    if (!novoNumeroDav())
        return;
    if (m_config.SenhaCliente)
        Panel9->edProduto->setFocus();
    else
        grpDav->cbTipo->setFocus();
}

bool TfrmAtendimento::teclaDoGrupoDav(QObject* alvo, QKeyEvent* e)
{
    const bool enter = ehEnter(e->key());
    if (alvo == grpDav->edCliente) {
        // Typed characters only (Backspace and Enter among them): function keys, arrows and
        // modifiers leave the customer as it is.
        if (e->text().isEmpty())
            return false;
        // Every typed character is reported, Enter included.
        m_persistencia->clienteTocado();
        if (!enter) {
            // A changed code drops the customer data shown, so old details never stay beside a new
            // code. Returning false lets the field take the character.
            grpDav->limpaDadosCliente();
            return false;
        }
        enterNoCliente();
        return true;
    }
    if (alvo == grpDav->cbTipo) {
        // Escape on the person type closes the whole window.
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (enter) {
            grpDav->edDocumento->setFocus();
            return true;
        }
        return false;
    }
    // The remaining fields react only to Enter. Each Enter moves down the chain, and the delivery
    // date is visited only when it is visible. For example, Enter on the phone field with the date
    // hidden opens the document.
    if (!enter)
        return false;
    if (alvo == grpDav->edDocumento)
        grpDav->edContato->setFocus();
    else if (alvo == grpDav->edContato)
        grpDav->edTelefone->setFocus();
    else if (alvo == grpDav->edTelefone && grpDav->edDataEntrega->isVisible())
        grpDav->edDataEntrega->setFocus();
    else
        iniciaDocumentoDav();
    return true;
}

void TfrmAtendimento::abreDaLocalizacao(int numero)
{
    // The number must be a row of the open list. Localization results outside the list are refused
    // here.
    const std::optional<LinhaAberta> linha = Panel7->linhaDe(numero);
    if (!linha) {
        // Never the list's current row in its place.
        m_s.interacao->mensagem(u("O orçamento ") + QString::number(numero) +
                                u(" não está entre os documentos abertos da lista."));
        aplicaFoco(Foco::edCliente);
        return;
    }
    // The row is selected and opened first, so mostraDadosDav shows the data that opening loaded.
    Panel7->seleciona(numero);
    m_persistencia->AbreDaLista(*linha, [this](const auto& a) { mostraAbertura(a); });
    mostraDadosDav();
    grpDav->mostraNumero(numero, 10);
    pnIdentificaMesa->esconde();
}

void TfrmAtendimento::imprimeOrcamento()
{
    if (!impressaoOrcamentoDisponivel())
        return;
    const auto& cab = m_persistencia->cabecalho;
    if (!cab) {
        // A number without items has no header yet: there is nothing to print.
        m_s.interacao->mensagem(m_tipo == QLatin1Char('P')
                                    ? u("Nenhuma pré venda carregada para imprimir.")
                                    : u("Nenhum orçamento carregado para imprimir."));
        return;
    }
    // Column layout only when the window's own setting is on and the condominium one is off. For
    // example, a pre-sale with neither setting gets colunas false, so the entry layout is used. A
    // window with only ImpColunas gets the 40-column layout.
    const bool colunas = m_config.ImpColunas && !ConfigGeral.CondominioImpColunas;
    if (ConfigGeral.CondominioImpColunas || m_config.ImpColunas || m_tipo == QLatin1Char('P')) {
        // The text layouts print the document whose header is open; a pre-sale without the
        // column layout takes the entry one.
        m_s.imprimeTextoOrcamento(cab->DOCUMENTO, m_tipo, !colunas, m_config);
    } else {
        // The DAV window receives the card number, not the header's DOCUMENTO.
        m_s.imprimeDav(m_persistencia->numeroCartao(), m_config.ClienteCompleto);
    }
}

void TfrmAtendimento::saiDoPreco()
{
    // Only applies while the price field is shown. An empty or "0" product code, or a positive
    // price, lets focus leave.
    if (!Panel9->edPreco->isVisible())
        return;
    const QString codigo = Panel9->edProduto->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0") || Panel9->preco() > 0)
        return;
    m_s.interacao->atencao(u("Produto Deve Possuir um Preço Maior Que Zero"));
    Panel9->edPreco->setFocus();
    Panel9->edPreco->selectAll();
}

void TfrmAtendimento::TrataFormularioDav(QChar sTipo)
{
    const bool condominio = ConfigGeral.Condominio;
    ModeloComandasAbertas& lista = Panel7->modelo();
    const bool orcamento = sTipo == QLatin1Char('D');
    const QString numero =
        orcamento ? (condominio ? u("Lançamento") : u("Orçamento")) : u("Pre Venda");
    Panel7->setTitle(orcamento ? (condominio ? u("Lançamentos Abertos") : u("Orçamentos Abertos"))
                               : u("Pre Vendas"));
    // Column 1 of the open list takes the document's name; in condominium mode column 0 becomes
    // "Morador".
    lista.defineTitulo(1, numero);
    if (condominio)
        lista.defineTitulo(0, u("Morador"));
    if (orcamento) {
        // Quotes never use table cards, so CartaoMesa is switched off in this window's copy of the
        // settings.
        m_config.CartaoMesa = false;
        pnIdentificaMesa->esconde();
        Panel9->mostraEstoqueEPreco(m_config.MostrarEstoque, m_config.MostrarPreco);
    }
    // The card group stays visible for pre-sales and is hidden for quotes, whose number sits in
    // the customer group.
    grpBrisvel->setVisible(!orcamento);
}
