#pragma once

#include "ListasAtendimento.h"
#include "PersistenciaComanda.h"
#include "settings/Configuracao.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QComboBox;
class QTimer;
class TDMXAL;
class Interacao;
class Balanca;
class EntradaItem;
class GradeItens;
class LinhaProduto;
class PainelComandasAbertas;
class PainelMesa;
class GrupoDav;
class PainelPesquisaCliente;
class PainelLocaliza;
class ClientesDav;
struct ClienteDav;
class GrupoKit;
class PainelLocalizaKit;
class PainelRenomeiaKit;
class Kits;
struct LinhaKit;

// What the order entry window reaches outside itself. A hook left empty is a feature not
// available on this installation: its key does nothing and its button stays disabled.
struct ServicosAtendimento {
    TDMXAL* dm = nullptr;
    Interacao* interacao = nullptr;
    int codLoja = 1;
    int codTerm = 0;
    // The product search window: the chosen code, 0 when nothing was chosen.
    std::function<int()> pesquisaProduto;
    // The observation dialog: the text chosen for an item (empty removes it), or nothing when
    // the dialog was closed without choosing.
    std::function<std::optional<QString>()> observacaoItem;
    // Production tickets of the document's new items: false when they could not be printed
    // (the user has been told; the items stay pending).
    std::function<bool(int documento, QChar tipo, const ConfigAtendimento& config)> imprimeProducao;
    // The comanda desk for a document type and card number text, with the window's service
    // percentage (TaxaServico).
    std::function<void(QChar tipo, const QString& cartao, double taxaServico)> abreMesa;
    // The serial scale of the terminal.
    std::function<std::unique_ptr<Balanca>(const ConfigAtendimento&)> criaBalanca;
    // The DAV printing window for a quote number (ClienteCompleto: the customer's full data).
    std::function<void(int numero, bool clienteCompleto)> imprimeDav;
    // The plain-text print-outs of a quote or pre-sale: the entry layout (lancamento) or the
    // 40-column one. The user has been told of any failure.
    std::function<void(int documento, QChar tipo, bool lancamento, const ConfigAtendimento& config)>
        imprimeTextoOrcamento;
    // F6 of a kit window: the labels of the kit document (copies asked, printed, waited).
    std::function<void(int documento, QChar tipo, const ConfigAtendimento& config)> imprimeKit;
    // The kit price maintenance window.
    std::function<void()> manutencaoPrecoKit;
    // The comanda consumer window, shown modally over the window given.
    std::function<void(QWidget* atendimento)> vinculaConsumidor;
};

// The window in which attendants put products on comandas (and, by type, on quotes,
// pre-sales and kits). Several may be open; the newest is TfrmAtendimento::maisRecente().
// It wires its panels (card, product row, item grid, open list, table panel) to the document
// on screen, which PersistenciaComanda owns.
class TfrmAtendimento : public QWidget
{
    Q_OBJECT
public:
    TfrmAtendimento(QChar sTipo, ServicosAtendimento servicos, QWidget* parent = nullptr);
    ~TfrmAtendimento() override;

    static TfrmAtendimento* maisRecente();

    QChar StipoForm() const { return m_tipo; }
    PersistenciaComanda& persistencia() { return *m_persistencia; }
    const ConfigAtendimento& configuracao() const { return m_config; }

    // Reads the order entry settings; an error text when a key could not be read.
    QString InicializaBrisvel();
    void TrataFormulario(QChar sTipo);
    void LimpaTela();
    // Reloads the whole open list now.
    void ComandasAbertas();
    // Opens the number typed in EditComanda.
    void InicializaComanda();
    // Writes the item of the product row.
    void InsereComanda();
    void mostraPainelMesa();
    void tabPressionado(QWidget* onde);
    // Quote and pre-sale: a new document number for the window's type (shown at once).
    bool novoNumeroDav();
    // Enter in the last customer field: the number (drawn when there is none) is opened.
    void iniciaDocumentoDav();
    // btImprimeOrc: the text layouts or the DAV printing window, for the loaded quote.
    void imprimeOrcamento();

    // Kit mode.
    void PesquisaKit();
    void RetornaPesquisa();
    void GerarNovoKit();
    // Shows img_red when a permanent kit has a line off the current price.
    void AlertaPcoDifKit();
    GrupoKit* grupoKit() const { return GrpKitProdutos; }
    PainelLocalizaKit* painelLocalizaKit() const { return pnLocalizaKit; }
    PainelRenomeiaKit* painelRenomeiaKit() const { return pnRenomeiaKit; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaTela();
    void montaCartao();
    void aplicaFoco(Foco foco);
    void mostraAbertura(const PersistenciaComanda::Abertura& a);
    void recarregaDocumento();
    void agendaRecargaDaLista();
    void buscaProdutoDigitado();
    void depoisDaBusca(bool codigoDigitado);
    void pesquisaProduto();
    void lePeso();
    void escNoProduto();
    void escNaQuantidade();
    void enterNaQuantidade();
    void observacaoDoItem();
    void atendenteDoItem();
    void mostraAtendente();
    void reabre();
    bool teclaDoProduto(QKeyEvent* e);
    bool teclaDaQuantidade(QKeyEvent* e);
    void montaDav();
    void configuraDav(QChar sTipo);
    void TrataFormularioDav(QChar sTipo);
    bool teclaDoGrupoDav(QObject* alvo, QKeyEvent* e);
    void enterNoCliente();
    void preencheDoCliente(const ClienteDav& c);
    // A customer chosen by code or in the search grid (another one drops the quote on screen).
    void escolheCliente(const ClienteDav& c);
    void sincronizaDados();
    void mostraDadosDav();
    void abreDaLocalizacao(int numero);
    bool impressaoOrcamentoDisponivel() const;
    void saiDoPreco();
    void montaCondicaoPreco();
    void cobreCondicaoPreco();
    void mostraCondicaoPreco();
    // Kit mode (TfrmAtendimentoKit.cpp).
    void montaKit();
    void TrataFormularioKit();
    void limpaKit();
    void defineTipoKit(QChar tipo);
    void iniciaKit();
    void mostraKitDaLista(const LinhaAberta& linha);
    void pesquisaNoPainel(int opcao, const QString& valor);
    void mostraItensDoKit(const LinhaKit& linha);
    void imprimeKit();
    void renomeiaKit(const QString& nome);
    bool teclaDoKit(QObject* alvo, QKeyEvent* k);

    QChar m_tipo;
    ServicosAtendimento m_s;
    ConfigAtendimento m_config;
    std::unique_ptr<PersistenciaComanda> m_persistencia;
    std::unique_ptr<EntradaItem> m_entrada;
    std::unique_ptr<ListasAtendimento> m_listas;
    std::unique_ptr<Balanca> m_balanca;
    // The full open-list reload that follows an item once the attendant pauses.
    QTimer* m_recargaLista = nullptr;

    QGroupBox* grpBrisvel = nullptr;
    QLineEdit* EditComanda = nullptr;
    QLabel* lblMesaAtual = nullptr;
    QLineEdit* edMesaAtual = nullptr;
    QPushButton* btVincularCmdConsumo = nullptr;
    QPushButton* btCondicaoPreco = nullptr;
    QComboBox* cbCondicaoPreco = nullptr;
    QLabel* lbNumComanda = nullptr;
    LinhaProduto* Panel9 = nullptr;
    GradeItens* m_grade = nullptr;
    PainelComandasAbertas* Panel7 = nullptr;
    PainelMesa* pnIdentificaMesa = nullptr;
    QStatusBar* StatusBar2 = nullptr;
    GrupoDav* grpDav = nullptr;
    PainelPesquisaCliente* pnPesquisaCliente = nullptr;
    PainelLocaliza* pnLocaliza = nullptr;
    std::unique_ptr<ClientesDav> m_clientes;

    GrupoKit* GrpKitProdutos = nullptr;
    PainelLocalizaKit* pnLocalizaKit = nullptr;
    PainelRenomeiaKit* pnRenomeiaKit = nullptr;
    QTimer* tmPcoDifKit = nullptr;
    std::unique_ptr<Kits> m_kits;
    bool m_imprimindoKit = false;
    bool m_falhaPcoDifKit = false;

    static QPointer<TfrmAtendimento> s_maisRecente;
};
