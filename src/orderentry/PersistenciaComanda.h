#pragma once

#include "EntradaItem.h"
#include "ListasAtendimento.h"
#include "platform/Falha.h"

#include <QChar>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class TDMXAL;
class Interacao;
class Clock;
struct ConfigAtendimento;
struct TConfigGeral;

// The card number in what was typed or scanned into the card field. With a prefix set, a
// text that does not begin with it is card 0; otherwise the number is the text's digits.
// Empty digits: nothing to open; no number: more digits than a card number holds.
struct NumeroCartao {
    QString digitos;
    std::optional<int> numero;
};
NumeroCartao leNumeroCartao(const QString& texto, const QString& prefixo);

// The numbers a document type draws from, given the block's base of Atendimento.ini:
// quotes base x 100000 - 99999 to base x 100000; pre-sales and kits base x 2000000 - 1999999
// to base x 2000000. Nothing when the block does not lie within 1..2147483647 (base 0 or
// negative, or so large that its numbers do not fit a document number) or the type draws none.
struct BlocoNumeros {
    int primeiro = 0;
    int ultimo = 0;
};
std::optional<BlocoNumeros> blocoDoTipo(QChar tipo, int base);

// Raised when no document number can be drawn; the text is what the user sees.
class FalhaNumeroDav : public Falha
{
public:
    explicit FalhaNumeroDav(const QString& causa)
        : Falha(QStringLiteral("Problemas ao gerar codigo DAV! ") + causa)
    {
    }
};

// Where the order entry window puts the focus after a step.
enum class Foco {
    Nenhum,
    EditComanda,
    edProduto,
    edQuant,
    edCliente,
    edDocumento,
    edContato,
    NomeKit,
    edMesa
};

// Customer fields of a quote and the name of a kit, as typed in the window.
struct DadosDocumento {
    QString edDocumento;
    QString edContato;
    QString edTelefone;
    QString edCliente; // customer code text; empty when none was chosen
    QString tipoPessoa = QStringLiteral("Física");
    QDate edDataEntrega;
    QString nomeKit;
};

// The open header loaded for the number on screen.
struct CabecalhoCarregado {
    int DOCUMENTO = 0;
    int COD_CLI = 0;
    QDate DATA;
    QTime HORA;
    int COO = 0;
    QVariant MESA;
    QVariant NUM_OCUPANTE;
    QString CNPJ_CPF;
    QString CONTATO;
    QString TELEFONE;
    QDate DATA_ENTREGA;
    QVariant COD_CONDICAO_PRECO;
};

// The document on the screen of an order entry window and everything the window writes:
// opening a number, the header, the table, each item with its number, price, service charge
// and attendant, the closing test, reopening. It owns the card, the header, the table, the
// identified attendant and customer and StatusItem; the window shows them and never keeps
// copies of its own.
class PersistenciaComanda
{
public:
    struct Contexto {
        TDMXAL& dm;
        Interacao& interacao;
        const Clock& relogio;
        const ConfigAtendimento& config;
        const TConfigGeral& geral;
        int codLoja = 1;
        int codTerm = 0;
    };

    struct Abertura {
        bool carregada = false; // a number was taken (with or without an open header)
        Foco foco = Foco::Nenhum;
        bool mostrarPainelMesa = false;
        bool limparTela = false;
        QVariant mesa; // table fields of the panel when the header has a table
        QVariant ocupantes;
    };
    struct Gravacao {
        bool gravado = false;
        Foco foco = Foco::Nenhum;
        int numItem = 0;
        bool limparTela = false;
        // The write failed because the server could not be reached (the message was shown).
        bool semConexao = false;
    };

    PersistenciaComanda(Contexto contexto, QChar tipoDoc);

    QChar tipoDoc() const { return m_tipoDoc; }
    // The type of the headers looked up and created from now on (a kit window switches
    // between 'K' and 'T'); a header already loaded keeps its own.
    void defineTipoDoc(QChar tipo) { m_tipoDoc = tipo; }
    int numeroCartao() const;

    // The next free number of the window's type: the highest number of any type, store or
    // state in the block, plus one. Raises FalhaNumeroDav for a block out of range or full.
    int MaxNumComandaDav();
    // A new document: EditComanda takes MaxNumComandaDav as a proposal and the loaded header
    // is forgotten. Such a number never loads or joins a header: the first item creates the
    // header with the block's next number, drawn in the same statement, and EditComanda
    // becomes the stored number. False (the message shown) when no number can be drawn.
    bool NovoDocumento();
    // True while the number on screen is a proposal that has no header yet.
    bool numeroNovo() const { return m_numeroNovo; }
    // The customer whose special price applies: the header's, or for a quote without a
    // header yet the customer its first item will write into it.
    int clienteDoPreco() const;

    // The table panel's fields: the loaded header's table and occupants, empty for a new card.
    struct Mesa {
        QVariant mesa;
        QVariant ocupantes;
    };

    // Opens the number typed (Enter in or leaving the card field). `mostra` lets the window
    // show the result and move the focus while bCmd still guards against a second opening
    // that those focus moves would start.
    Abertura InicializaComanda(const QString& texto,
                               const std::function<void(const Abertura&)>& mostra = {});
    // A click on the open list: the row's document is opened by its number (no card prefix),
    // with the row's type in a kit window; the customer fields (quotes) or the kit name take
    // the row's values, and the items that follow are marked as added to an open document.
    Abertura AbreDaLista(const LinhaAberta& linha,
                         const std::function<void(const Abertura&)>& mostra = {});
    // Enter in the last customer or kit field: the number this window proposed (NovoDocumento)
    // is opened as a proposal, whatever another terminal stored meanwhile.
    Abertura AbreProposta(const std::function<void(const Abertura&)>& mostra = {});
    bool emAbertura() const { return bCmd; }
    // Where a cleared screen starts: the kit name, the customer of a quote or pre-sale, else
    // the card.
    Foco focoDoModo() const;
    // The open list's row of the document on screen, as it stands after this screen's item.
    LinhaAberta linhaDaLista() const;
    Gravacao InsereComanda(const ProdutoSelecionado& produto, double quantidade, double preco);
    // Loads the open header of the card or creates it; false when a new comanda is refused
    // for its card range (the message is shown).
    bool InsereNota();
    // Writes the table chosen with "Gravar" into the open header; kept for the next header
    // when there is none yet (or it was settled meanwhile).
    void InsereMesa();
    Mesa mesaDoPainel() const;
    // "Gravar" of the table panel; 0 stores no table or occupants. Only this changes the
    // stored table: leaving the panel in any other way writes nothing.
    void GravaMesa(int mesa, int ocupantes);
    int MaxIt(int cartao);
    void AtualizaHora();
    double calculaAcrescimo(int depart, double totItem);
    bool ChkMesaFechada(int documento);
    // F11: asks, identifies an employee with CHK_SANGRIAS and sets the document back to open.
    bool ReabreComanda();
    // Asks for the attendant of an item. For the item just written (itemNovo) with a
    // mandatory attendant and none identified, removes it and its header when left empty.
    // Returns false when the item was removed.
    bool InsereAtendente(int numItem, bool itemNovo);
    void InsereAtendenteAutomatico(int numItem);
    // After a quote item was written: with SenhaCliente, the customer typed in edCliente
    // confirms with his password once per document; refused, the item just written is
    // removed again (its header stays). False when the item was removed.
    bool InsereCliente(int numItem, int codProd);
    // The customer identification dialog for the customer of edCliente; true on mrYes.
    bool AutorizaSenhaCliente();
    // btCondicaoPreco: an employee with CHK_DESCONTOS confirms (mrYes) before the comanda's
    // price condition may be chosen; false, with "Adicione primeiro um item à comanda.", while
    // no header is open.
    bool AutorizaCondicaoPreco();
    // True while the loaded header is the one for which the employee identified.
    bool condicaoLiberada() const;
    // The condition chosen: only COD_CONDICAO_PRECO of the open header is written, and only
    // for the document whose employee identified. False, with a warning, when that is not the
    // loaded document or its header is no longer open.
    bool GravaCondicaoPreco(int condicao);
    // A customer chosen for the quote (code, search grid): another customer than the one of
    // the document on screen drops its header, its number and the customer's confirmation, so
    // that the next item starts a new quote with a new number. True when a document was
    // dropped.
    bool EscolheCliente(int codCli);
    // A key typed in edCliente: the customer must confirm again, and with ForcarSenha the
    // seller too.
    void clienteTocado();
    // "001-NAME  dd/mm/yyyy hh:mm:ss" of an attendant and the loaded document.
    QString MostraFunc(int codFunc);
    // Forgets the loaded document and the card (screen cleared), the customer and, with
    // ForcarSenha, the attendant.
    void LimpaDocumento();

    // Runs inside an item's transaction right after the item went in, with its header and
    // number: what must commit or roll back with the item (a journal replay's identifier).
    std::function<void(int documento, int numItem)> aoGravarItem;

    // Window values.
    QString EditComanda;
    QString StatusItem = QStringLiteral("N");
    int VendedorIdentificado = 0;
    int ClienteAutorizado = 0;
    DadosDocumento dados;
    std::optional<CabecalhoCarregado> cabecalho;

private:
    // How the writes of one item ended inside their transaction.
    enum class Passo { Gravado, ForaDoIntervalo, SemCabecalho, EmFechamento };
    Passo gravaNoCabecalho(const ProdutoSelecionado& produto, int numero, double quantidade,
                           double preco, int& numItem, bool& falhaMesa);
    // InsereNota without its message: false when a new comanda is refused for its range.
    // sela: the header is sealed here (an item seals it with the row it reads anyway).
    bool tocaCabecalho(bool sela = true);
    // InsereMesa without its message: false when the table could not be written.
    bool gravaMesaPendente();
    Abertura abre(const QString& texto);
    Abertura abreNumero(int numero, bool proposta = false);
    // A proposed number with no header yet: the draw of the first item gives the real one.
    bool propostaLivre() const { return m_numeroNovo && !cabecalho; }
    Abertura abreGuardado(const std::function<Abertura()>& passo,
                          const std::function<void(const Abertura&)>& mostra);
    // The header of a drawn number, written with the block's next number.
    void criaCabecalhoDoBloco();
    QVariantMap camposDoCabecalho() const;
    std::optional<CabecalhoCarregado> carregaCabecalho(int numero);
    bool cartaoBloqueado(int numero);
    std::optional<Foco> verificaOrcamento(const ProdutoSelecionado& produto, double quantidade);
    void removeItem(int numItem, int codProd);

    bool foraDoIntervalo(int numero) const;
    // The item into the loaded header, with the card's next number.
    // antes: the row of qrAntesDoItem (product columns, surcharge and the item's number, read
    // under the header's lock). The item goes sealed, with the transaction's end.
    int gravaItem(const ProdutoSelecionado& produto, int numero, double quantidade, double preco,
                  const QSqlRecord& antes);
    double acrescimo(const QVariant& percentual, double totItem) const;

    Contexto m_c;
    QChar m_tipoDoc;
    bool bCmd = false;
    // The table chosen with "Gravar" that still has to reach a header.
    QVariant MesaSelecionada;
    QVariant Num_Ocupante;
    bool m_mesaPendente = false;
    bool m_numeroNovo = false;
    // The document for which an employee allowed a price condition; 0 for none.
    int m_docCondicao = 0;
};
