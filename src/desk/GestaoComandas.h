#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

class TDMXAL;
class Interacao;

// One row of the desk's grid: an open item of the comanda or of its group.
struct LinhaGrade {
    int DOCUMENTO = 0;
    int NUM_COMANDA = 0;
    QDate DATA;
    QTime HORA;
    int COD_PROD = 0;
    QString DESCRICAO;
    double VLR_QTDE = 0;
    double VLR_PRECO = 0;
    double VLR_TOTAL = 0;
    QVariant COD_VEND;
    QVariant CMD_ORIGEM;
    QString CHK_CANCELADO;
    qint64 AUTONUM = 0;
    double ACRESCIMO = 0;
    int COO = 0;
    QVariant MESA;
    int COD_VINCULO = 0;
    bool cancelado() const
    {
        return !CHK_CANCELADO.isEmpty() && CHK_CANCELADO != QLatin1String("F");
    }
    // "Cancelado" for a cancelled item, empty otherwise.
    QString StatusMesa() const;
};

// What the desk shows for a number: group labels, grid and totals.
struct CartaoMesa {
    QString sCart;
    int codVinculo = -1; // -1: in no group
    bool grupoVisivel = false;
    QString lbGrupo1;
    QString lbGrupo2;
    int fonteGrupo2 = 14;
    QList<LinhaGrade> linhas;
    double total = 0;
    double servico = 0; // already cut to cents
    QString lbTotal = QStringLiteral("R$0,00");
    QString lbServico = QStringLiteral("R$0,00");
    bool btConfere = false;
};

// The rules of the comanda desk: looking a number up, transferring and cancelling items,
// cancelling a document. Each action asks its permission first, runs in one transaction and
// touches only rows still open; when another terminal or the checkout changed them meanwhile
// nothing is kept and the user is told.
class GestaoComandas
{
public:
    struct Contexto {
        TDMXAL& dm;
        Interacao& interacao;
        int codLoja = 1;
    };

    GestaoComandas(Contexto contexto, QString sTipoForm);

    const QString& sTipoForm() const { return m_tipo; }
    bool ehKit() const { return m_tipo == QLatin1String("K"); }

    // The number an Enter in edCart loads: with a prefix configured, a text without it reads
    // as "0" and one with it keeps its digits; nothing when no digit remains.
    static std::optional<QString> digitosDoCartao(const QString& texto, const QString& prefixo);
    // R$ with two decimals and the decimal comma, without thousands separators.
    static QString formataReais(double valor);
    // A sum of services cut (never rounded up) to cents, after removing the float noise.
    static double servicoEmCentavos(double valor);

    // Loads the number; a text that is not an integer shows the conversion error and loads
    // nothing (the previous display stays).
    std::optional<CartaoMesa> AchaCartao(const QString& sCart);
    // The last loaded number (empty when none).
    const CartaoMesa& cartao() const { return m_cartao; }
    // Loads the last number again; a failing read empties the desk without a second message.
    void recarrega();
    // Grows at every load, so a window can tell that an action reloaded the desk.
    int cargas() const { return m_cargas; }

    // F5 tab: moves the row's item to the destination. edCart is the desk's number field.
    bool btTransfereClick(const LinhaGrade& linha, const QString& edCart, const QString& edDestino);
    // F7 tab: moves every open item of the typed comanda's open document.
    bool btTransfereTudoClick(const QString& edCart, const QString& edDestinoTudo);
    // F6 tab: cancels the row's item; cancels its document when no live item remains.
    bool btCancelaClick(const LinhaGrade& linha, const QString& edCart);
    // F8: asks, identifies with CHK_EXCLUIR_NOTA and cancels the document.
    bool CancelarComanda(int iDoc);

    static QString mensagemAlterada();

private:
    QString tipo2() const;
    bool identifica(const QString& campo, int& funcionario);
    // The destination's open document of the desk's type and store, created when none.
    int documentoDestino(int destino, const QDate& data, const QTime& hora);
    void moveItem(qint64 autonum, int docOrigem, int numOrigem, int destino, int docDestino,
                  bool comCancelados);
    void cancelaNota(int iDoc, int funcionario);
    int linhasAlteradas(const QString& nome, const QVariantMap& parametros);
    void avisaAlterada();

    Contexto m_c;
    QString m_tipo;
    CartaoMesa m_cartao;
    int m_cargas = 0;
    bool m_recarregando = false;
};

// Thrown inside an action's transaction when a guarded write found fewer open rows than it
// expected: the transaction rolls back and the user gets mensagemAlterada().
struct AlteradaPorOutro {
};
