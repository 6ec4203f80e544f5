// The item flow of the order entry window: product lookup, quantity and weight, the item's
// write and its observation and attendant.
#include "EntradaItem.h"
#include "GradeItens.h"
#include "GrupoDav.h"
#include "LeituraPeso.h"
#include "LinhaProduto.h"
#include "Observacoes.h"
#include "PainelComandasAbertas.h"
#include "TfrmAtendimento.h"
#include "platform/Balanca.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

// Clears the shown product, then looks up what was typed for the price customer. A result can
// rewrite the field's text and, with a label quantity, fill the quantity. Any Falha is reported.
// Callers learn the outcome only through Panel9->produto().
void TfrmAtendimento::buscaProdutoDigitado()
{
    // Cleared before the lookup so that, if BuscaProduto throws, the panel does not keep the
    // previous product: achado stays empty and the last line shows nothing.
    Panel9->mostra(std::nullopt);
    std::optional<ProdutoSelecionado> achado;
    try {
        const int cliente = m_persistencia->clienteDoPreco();
        const ResultadoBusca r = m_entrada->BuscaProduto(Panel9->edProduto->text(), cliente);
        // An empty textoProduto leaves the attendant's own text in the field.
        if (!r.textoProduto.isEmpty())
            Panel9->edProduto->setText(r.textoProduto);
        if (r.quantidadeEtiqueta)
            Panel9->mostraQuantidade(*r.quantidadeEtiqueta);
        achado = r.produto;
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
    // Runs on success and on failure alike, so the panel always reflects this lookup and never an
    // earlier one.
    Panel9->mostra(achado);
}

// Chooses the next field after a lookup. A typed code goes to the price (quote with MostrarPreco)
// or to the quantity. A scanned one clears the price for typing or inserts at once.
void TfrmAtendimento::depoisDaBusca(bool codigoDigitado)
{
    const auto& produto = Panel9->produto();
    // A quote ('D') with MostrarPreco takes the price from the attendant, so neither road inserts
    // without it.
    const bool precoNoOrcamento = m_tipo == QLatin1Char('D') && m_config.MostrarPreco;
    if (codigoDigitado) {
        if (precoNoOrcamento && produto) {
            // Called before each price query in this file, ahead of clienteDoPreco.
            sincronizaDados();
            try {
                Panel9->mostraPreco(
                    m_entrada->ConsultaPrecoProduto(*produto, m_persistencia->clienteDoPreco()));
            } catch (const Falha& f) {
                m_s.interacao->erro(f.mensagem());
            }
            // Focus plus selectAll lets the attendant type over the queried price.
            Panel9->edPreco->setFocus();
            Panel9->edPreco->selectAll();
            return;
        }
        Panel9->propoeQuantidade(m_config.QuantidadePadraoAutomatica);
        Panel9->edQuant->setFocus();
        Panel9->edQuant->selectAll();
        return;
    }
    // A scanned barcode is added at once with the proposed quantity.
    if (precoNoOrcamento) {
        // The barcode road leaves the price blank to be typed; nothing is inserted here.
        Panel9->edPreco->clear();
        Panel9->edPreco->setFocus();
        return;
    }
    Panel9->propoeQuantidade(m_config.QuantidadePadraoAutomatica);
    // Insertion uses the quantity just proposed; with no product the text is selected so the next
    // scan replaces it.
    if (produto)
        InsereComanda();
    else
        Panel9->edProduto->selectAll();
}

// Opens the product search callback and feeds the chosen code through the same lookup as a typed
// one. It then goes to the price (quote) or reads the weight and goes to the quantity.
void TfrmAtendimento::pesquisaProduto()
{
    // A missing callback counts as code 0, the same as a cancelled search: focus returns and
    // nothing else happens.
    const int codigo = m_s.pesquisaProduto ? m_s.pesquisaProduto() : 0;
    if (codigo <= 0) {
        Panel9->edProduto->setFocus();
        return;
    }
    Panel9->edProduto->setText(QString::number(codigo));
    buscaProdutoDigitado();
    const bool precoNoOrcamento = m_tipo == QLatin1Char('D') && m_config.MostrarPreco;
    if (precoNoOrcamento) {
        // Errors on this road are ignored: the price field is where the attendant goes on.
        if (Panel9->produto()) {
            sincronizaDados();
            try {
                Panel9->mostraPreco(m_entrada->ConsultaPrecoProduto(
                    *Panel9->produto(), m_persistencia->clienteDoPreco()));
            } catch (const Falha&) {
            }
        }
        Panel9->edPreco->setFocus();
        Panel9->edPreco->selectAll();
        return;
    }
    if (Panel9->produto()) {
        // lePeso can drop the product (ProdutoDescartado clears the panel), hence the second
        // check; when it does, focus is not moved.
        lePeso();
        if (Panel9->produto())
            Panel9->edQuant->setFocus();
    } else {
        Panel9->edProduto->setFocus();
    }
}

// Returns true when the key is consumed. Enter on an empty field does nothing, "0" presses the
// search button if enabled, and any other text is looked up. Keys other than Enter and Esc return
// false and reach the field.
bool TfrmAtendimento::teclaDoProduto(QKeyEvent* e)
{
    QLineEdit* edProduto = Panel9->edProduto;
    const QString texto = edProduto->text().trimmed();
    if (ehEnter(e->key())) {
        if (texto.isEmpty())
            return true;
        if (texto == QLatin1String("0")) {
            if (Panel9->btPesquisaProduto->isEnabled())
                Panel9->btPesquisaProduto->click();
            return true;
        }
        buscaProdutoDigitado();
        if (!Panel9->produto()) {
            // The search is not followed by depoisDaBusca: the text is selected for a new try.
            m_s.interacao->atencao(u("Produto não encontrado!"));
            edProduto->setFocus();
            edProduto->selectAll();
            return true;
        }
        // Length of the trimmed text decides the road: "1234" (4 characters) counts as a typed
        // code, while a 13-character scan takes the barcode road, which may insert at once.
        depoisDaBusca(texto.size() <= 7);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        escNoProduto();
        return true;
    }
    return false;
}

// Esc in the product field. A quote clears the screen when it has a header or a number and goes to
// the customer. 'C' and 'P' first print the production tickets, then clear and go to the order
// number.
void TfrmAtendimento::escNoProduto()
{
    if (m_tipo == QLatin1Char('D')) {
        if (m_persistencia->cabecalho || !m_persistencia->EditComanda.isEmpty())
            LimpaTela();
        grpDav->edCliente->setFocus();
        return;
    }
    const bool imprime = m_tipo == QLatin1Char('C') || m_tipo == QLatin1Char('P');
    // Printing is attempted only when a header exists, Imprime is set and a callback is present;
    // if any of these is missing, the screen is cleared at once.
    if (imprime && m_persistencia->cabecalho && m_config.Imprime && m_s.imprimeProducao &&
        !m_s.imprimeProducao(m_persistencia->cabecalho->DOCUMENTO, m_tipo, m_config)) {
        // The tickets did not go out: the document stays on screen so that Esc can retry.
        Panel9->edProduto->setFocus();
        return;
    }
    LimpaTela();
    if (imprime)
        EditComanda->setFocus();
}

// '*' re-reads the weight, Enter inserts and Esc steps back. Every other key is left to
// recusaTeclaDaQuantidade, whose answer is returned.
bool TfrmAtendimento::teclaDaQuantidade(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Asterisk) {
        // '*' is swallowed even for unit products, so it never reaches the quantity text.
        if (Panel9->produto() && !Panel9->produto()->porUnidade())
            lePeso();
        return true;
    }
    if (ehEnter(e->key())) {
        enterNaQuantidade();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        escNaQuantidade();
        return true;
    }
    return Panel9->recusaTeclaDaQuantidade(e);
}

// For any type other than 'C', 'P', 'D' or a kit, Esc is consumed with no effect.
void TfrmAtendimento::escNaQuantidade()
{
    if (m_tipo == QLatin1Char('C') || m_tipo == QLatin1Char('P'))
        EditComanda->setFocus();
    else if (m_tipo == QLatin1Char('D'))
        grpDav->edCliente->setFocus();
    else if (ehKit(m_tipo))
        LimpaTela();
}

void TfrmAtendimento::enterNaQuantidade()
{
    // A true result keeps the cursor in the quantity field with the text selected and inserts
    // nothing.
    if (m_entrada->VerificaQuantidade(Panel9->edQuant->text())) {
        Panel9->edQuant->setFocus();
        Panel9->edQuant->selectAll();
        return;
    }
    InsereComanda();
}

// Writes the panel's product as an item. The price is the typed one (quote with MostrarPreco) or a
// query; a failing query writes nothing. The persistence answer decides the rest: clear, refocus,
// or show the new item and patch the open-documents row.
void TfrmAtendimento::InsereComanda()
{
    const auto& produto = Panel9->produto();
    if (!produto) {
        m_s.interacao->atencao(u("Produto não encontrado!"));
        Panel9->edProduto->setFocus();
        return;
    }
    // Same condition as precoNoOrcamento elsewhere: the panel's price is used as typed and not
    // queried.
    const bool precoDigitado = m_tipo == QLatin1Char('D') && m_config.MostrarPreco;
    sincronizaDados();
    double preco = 0;
    try {
        // The customer the header holds or, for a quote's first item, will hold.
        const int cliente = m_persistencia->clienteDoPreco();
        preco =
            precoDigitado ? Panel9->preco() : m_entrada->ConsultaPrecoProduto(*produto, cliente);
    } catch (const Falha& f) {
        m_s.interacao->erro(u("Problemas ao gravar tabela CMD_ITEM ") + f.mensagem());
        return;
    }
    // Returns what to do next: limparTela, gravado, foco and numItem steer every step below.
    const auto g = m_persistencia->InsereComanda(*produto, Panel9->quantidade(), preco);
    // The clear runs before the gravado check, so a failed write can still leave an empty screen.
    if (g.limparTela)
        LimpaTela();
    if (!g.gravado) {
        // Reloaded only while a header exists, since a failed first item can leave none.
        if (m_persistencia->cabecalho)
            recarregaDocumento();
        aplicaFoco(g.foco);
        return;
    }
    // A new document's number is the one its header was stored with.
    EditComanda->setText(m_persistencia->EditComanda);
    recarregaDocumento();
    if (grpDav->isVisible())
        grpDav->mostraNumero(m_persistencia->numeroCartao());
    // Selecting numItem after the reload puts the grid on the line just written.
    m_grade->seleciona(g.numItem);
    LinhaAberta linha = m_persistencia->linhaDaLista();
    // Kit rows show the kit name as contact, "T" for a 'T' window and "P" for any other kit type,
    // and the grid's total.
    if (ehKit(m_tipo)) {
        linha.CONTATO = m_persistencia->dados.nomeKit;
        linha.TipoKit = m_tipo == QLatin1Char('T') ? u("T") : u("P");
        linha.TOTAL = m_grade->total();
    }
    Panel7->atualizaLinha(linha);
    agendaRecargaDaLista();
    // Cleared only after a successful write; on failure the panel keeps the product for another
    // try.
    Panel9->limpaParaProximo();
    Panel9->edProduto->setFocus();
}

// Reads the scale for the panel's product when BalancaAtivo is set. A Peso result fills the
// quantity, ProdutoDescartado clears the product, and any other result leaves the panel as it is.
void TfrmAtendimento::lePeso()
{
    const auto& produto = Panel9->produto();
    if (!produto || !m_config.BalancaAtivo)
        return;
    // The scale is created on first use and kept in m_balanca; when the factory is missing or
    // returns null, creation is tried again on the next read.
    if (!m_balanca) {
        if (!m_s.criaBalanca)
            return;
        m_balanca = m_s.criaBalanca(m_config);
        if (!m_balanca)
            return;
    }
    const ResultadoPeso r = BuscaPeso(*produto, m_config, *m_balanca, *m_s.interacao);
    if (r.tipo == ResultadoPeso::Tipo::Peso) {
        Panel9->mostraQuantidade(r.peso);
        Panel9->edQuant->setFocus();
        Panel9->edQuant->selectAll();
    } else if (r.tipo == ResultadoPeso::Tipo::ProdutoDescartado) {
        Panel9->mostra(std::nullopt);
    }
}

void TfrmAtendimento::observacaoDoItem()
{
    // Acts on the grid's current line; with none, or without an observation callback, nothing
    // opens.
    const LinhaItem* atual = m_grade->atual();
    if (!atual || !m_s.observacaoItem)
        return;
    // The line is copied before the callback runs, so its DOCUMENTO and NUM_ITEM do not depend on
    // the grid pointer afterwards.
    const LinhaItem item = *atual;
    const std::optional<QString> texto = m_s.observacaoItem();
    try {
        // An empty result is still written, as an empty text, over the item's observation.
        Observacoes(*m_s.dm).gravaNoItem(item.DOCUMENTO, item.NUM_ITEM, texto.value_or(QString()));
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
    // The reload also runs after a failed write, so the grid shows what is stored.
    recarregaDocumento();
    Panel9->edProduto->setFocus();
}

void TfrmAtendimento::atendenteDoItem()
{
    const LinhaItem* atual = m_grade->atual();
    if (!atual)
        return;
    try {
        // A Falha is shown, and the document is reloaded either way.
        m_persistencia->InsereAtendente(atual->NUM_ITEM, false);
    } catch (const Falha& f) {
        m_s.interacao->erro(f.mensagem());
    }
    recarregaDocumento();
    Panel9->edProduto->setFocus();
}
