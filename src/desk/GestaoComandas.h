#pragma once

#include "platform/Decimal.h"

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
    Decimal VLR_QTDE;
    Decimal VLR_PRECO;
    Decimal VLR_TOTAL;
    QVariant COD_VEND;
    QVariant CMD_ORIGEM;
    QString CHK_CANCELADO;
    qint64 AUTONUM = 0;
    Decimal ACRESCIMO;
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
    Decimal total;
    Decimal servico; // already cut to cents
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
    static QString formataReais(Decimal valor);

    // Loads the number; a text that is not an integer shows the conversion error and loads
    // nothing (the previous display stays).
    std::optional<CartaoMesa> AchaCartao(const QString& sCart);
    // The last loaded number (empty when none).
    const CartaoMesa& cartao() const { return m_cartao; }
    // Loads the last number again; a failing read empties the desk without a second message.
    // When the number itself closed, its group stays on screen through a member still open.
    void recarrega();
    // The row of the loaded grid with that AUTONUM, if it is still there.
    const LinhaGrade* linha(qint64 autonum) const;
    // Grows at every load, so a window can tell that an action reloaded the desk.
    int cargas() const { return m_cargas; }

    // F5 tab: moves the row's item to the destination. The number the desk shows is the
    // source, whatever the number field holds meanwhile.
    bool btTransfereClick(const LinhaGrade& linha, const QString& edDestino);
    // The same for the item the cashier chose, by AUTONUM; when a redraw lost it, says so.
    bool btTransfereClick(qint64 autonum, const QString& edDestino);
    // F7 tab: moves every open item the desk shows, the whole group when it is one; each
    // source left empty closes.
    bool btTransfereTudoClick(const QString& edDestinoTudo);
    // F6 tab: cancels the row's item; cancels its document when no live item remains.
    bool btCancelaClick(const LinhaGrade& linha);
    bool btCancelaClick(qint64 autonum);
    // F8: asks, identifies with CHK_EXCLUIR_NOTA and cancels the document; a grouped desk
    // loads again (cargas() grows), through another member when the typed one closed.
    bool CancelarComanda(int iDoc);

    static QString mensagemAlterada();
    static QString mensagemItemSumiu();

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
    // The number the desk shows; the row's own number when nothing was loaded.
    int numeroMostrado(const LinhaGrade& linha) const;
    const LinhaGrade* escolhida(qint64 autonum);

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
