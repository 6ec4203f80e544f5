#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class TDMXAL;
using Parametros = QVariantMap;

// A customer row as the quote group reads it.
struct ClienteDav {
    int COD_CLI = 0;
    QString NOME;
    QString CNPJ_CPF;
    QString TELEFONE;
    QString flg_tipo_pessoa;
    int COD_LOJA = 0;
};

// What the quote group shows for a customer or an open document.
struct CamposGrupoDav {
    QString edCliente;
    bool juridica = false;
    QString edDocumento; // digits only
    QString edContato;
    QString edTelefone; // digits only
    QDate edDataEntrega;
};

namespace GrupoDavRegras
{
inline constexpr int kTamanhoContato = 100;
QString mascaraDocumento(bool juridica);
// "(99)9999-9999"; a mobile number of 11 digits gets room for all of them.
QString mascaraTelefone(const QString& digitos);
// The digits of a stored phone without one leading "0".
QString telefoneDoCliente(const QString& telefone);
CamposGrupoDav camposDoCliente(const ClienteDav& c, const QDate& hoje);

// What Enter in edCliente does with its text.
enum class AcaoCliente { NovoNumero, Limpa, Pesquisa, Invalido, Busca };
struct DecisaoCliente {
    AcaoCliente acao = AcaoCliente::Limpa;
    int codigo = 0;
};
DecisaoCliente decideEnter(const QString& texto, bool senhaCliente);
} // namespace GrupoDavRegras

// The customer search a page at a time, for a list that fetches as the user scrolls: the
// pages together are the active customers whose name starts with the text, without regard to
// case ("%" and "_" in it match as in LIKE), or all of them for an empty text, ordered by name
// and code. Each page is one seek in an index, however far down the list.
class PaginasClientes
{
public:
    PaginasClientes(TDMXAL& dm, QString texto);
    // Up to limite rows after those already given (the nameless ones with the first or last
    // page, where the engine sorts them); none at the end.
    QList<ClienteDav> proxima(int limite);
    bool terminou() const { return m_terminou; }

private:
    QList<ClienteDav> semNome();

    TDMXAL& m_dm;
    QString m_texto;
    Parametros m_parametros;
    bool m_semNomePrimeiro = true;
    bool m_primeira = true;
    bool m_comNomeTerminou = false;
    bool m_terminou = false;
};

// Options of the quote search ("Pesquisa Por").
enum class OpcaoLocaliza { Orcamento, Nome, CPF, CNPJ };

struct LinhaLocaliza {
    QString CONTATO;
    int NUM_COMANDA = 0;
    QDate DATA;
    QTime HORA;
    QTime HORA_FINAL;
    QString status;
};

struct CondicaoPreco {
    int COD_CONDICAO_PRECO = 0;
    QString DESCRICAO;
};

// The database side of quotes: customers by code or name, the quote search and the price
// condition of a comanda. Every typed value travels as a parameter.
class ClientesDav
{
public:
    explicit ClientesDav(TDMXAL& dm) : m_dm(dm) {}

    std::optional<ClienteDav> porCodigo(int codigo);
    // Active customers whose name starts with the text (all of them for an empty text).
    QList<ClienteDav> porNome(const QString& texto);
    // Quotes of every store and state; "/", ".", "\" and "-" are taken out of the value.
    // A number too long for a document number finds nothing.
    QList<LinhaLocaliza> localiza(OpcaoLocaliza opcao, const QString& valor);
    static QString mascaraLocaliza(OpcaoLocaliza opcao);

    QList<CondicaoPreco> condicoes();
    // Writes only COD_CONDICAO_PRECO of the open header; false when it is no longer open.
    bool gravaCondicao(int documento, int condicao);

private:
    TDMXAL& m_dm;
};
