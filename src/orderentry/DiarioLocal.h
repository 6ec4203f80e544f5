#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One item typed while the shop's server was out of reach, as the terminal keeps it until the
// server has it.
struct EntradaDiario {
    enum class Estado { Pendente, Aplicada, Recusada };

    qint64 sequencia = 0; // typing order
    QString id;           // stored with the item on the server (CMD_ITEM.ID_DIARIO)
    int numComanda = 0;
    QChar tipoDoc = QLatin1Char('C');
    int codProd = 0;
    QString descricao;
    int codDepart = 0;
    double quantidade = 0;
    double preco = 0;
    QString observacao;
    int codVend = 0; // 0: no attendant
    int terminal = 0;
    int codLoja = 1;
    QDateTime digitado;
    bool impresso = false; // its production ticket was printed
    Estado estado = Estado::Pendente;
    QString motivo; // the server's reason for a refused entry
    // Where the entry landed, once applied.
    int documento = 0;
    int numItem = 0;
};

// The terminal's journal of items typed while the server was out of reach: an SQLite file of
// its own beside the program, each entry written with a full flush before order entry goes
// on, so a terminal that dies or restarts still has them. Raises Falha when the file cannot
// be opened or written.
class DiarioLocal
{
public:
    // The journal file of this terminal: "Diario.db" in the program folder.
    static QString arquivoPadrao();

    explicit DiarioLocal(QString arquivo = arquivoPadrao(),
                         QString nomeConexao = QStringLiteral("diario_local"));
    ~DiarioLocal();
    DiarioLocal(const DiarioLocal&) = delete;
    DiarioLocal& operator=(const DiarioLocal&) = delete;

    const QString& arquivo() const { return m_arquivo; }

    // Keeps an entry at the end of the typing order and returns its identifier (a new one when
    // the entry has none). An identifier already kept is not kept twice: the entry of an item
    // whose write was cut off is registered once however often it is retried.
    QString registra(EntradaDiario entrada);

    // Entries waiting for the server, in typing order.
    QList<EntradaDiario> pendentes() const;
    // Every entry in typing order, or those in one state.
    QList<EntradaDiario> entradas(std::optional<EntradaDiario::Estado> estado = std::nullopt) const;
    std::optional<EntradaDiario> procura(const QString& id) const;
    int contaPendentes() const;

    void marcaAplicada(const QString& id, int documento, int numItem);
    // The server refused the entry: kept, with the reason, for a manager to see.
    void marcaRecusada(const QString& id, const QString& motivo);
    void marcaImpressa(const QString& id);
    // A refused entry sent back to the queue (after a manager released the card, say).
    void devolvePendente(const QString& id);

private:
    void executa(const QString& sql, const QVariantList& valores) const;

    QString m_arquivo;
    QString m_nomeConexao;
};
