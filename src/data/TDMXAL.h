#pragma once

#include "Catalogo.h"
#include "platform/Falha.h"
#include "platform/FonteConexao.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// A transaction lost to another one (serialization failure, deadlock): run it again.
class ConflitoTransacao : public Falha
{
public:
    using Falha::Falha;
};

// Values of a statement's ":name" placeholders, looked up without regard to case.
// QDateTime, QDate and QTime values are converted to the form the engine stores.
using Parametros = QVariantMap;

// The one connection of the program, the schema upgrade at start and the statements that
// every window shares.
class TDMXAL
{
public:
    explicit TDMXAL(QString nomeConexao = QStringLiteral("brisvel"));
    ~TDMXAL();
    TDMXAL(const TDMXAL&) = delete;
    TDMXAL& operator=(const TDMXAL&) = delete;

    // Connects to the database named by StringConexaoBrisvel (or the given one) and upgrades
    // the schema. Returns the error text to show ("" when all went well); start-up goes on
    // either way and later work fails with its own messages.
    QString DataModuleCreate();
    QString DataModuleCreate(const DescricaoConexao& conexao);
    // One more connection to a database that a module already opened and upgraded: no upgrade
    // and no demo shop (a worker thread's own, as Qt connections never cross threads).
    // Returns the error text ("" when it opened).
    QString abreSegundaConexao(const DescricaoConexao& conexao);
    // What the last DataModuleCreate connected to.
    const DescricaoConexao& descricaoConexao() const { return m_descricao; }

    // Closes the connection and opens it again with the same description, as after the server
    // was out of reach; "" when the server answers again, otherwise why not. A transaction
    // that was open is gone.
    QString reconecta();

    bool conectado() const;
    Motor motor() const { return m_motor; }
    QSqlDatabase banco() const;
    // True when this start created the embedded demo shop.
    bool criouLojaDemo() const { return m_criouDemo; }

    // Runs a text; raises "Erro ao executar comando\r" + the server's message.
    void ExecutaSQL(const QString& sql, const Parametros& parametros = {});
    // The same, handing the resulting rows to the caller.
    void ExecutaSQL(const QString& sql, QSqlQuery& recs, const Parametros& parametros = {});
    // Runs a statement of the catalogue by name, in this engine's form.
    QSqlQuery executa(const QString& nome, const Parametros& parametros = {});
    // The first column of the first row of a catalogue statement, or an invalid value.
    QVariant escalar(const QString& nome, const Parametros& parametros = {});
    // The same for a statement text.
    QVariant escalarTexto(const QString& sql, const Parametros& parametros = {});

    // How long a statement waits for a row another terminal holds (PostgreSQL) before it
    // fails with kMensagemEspera.
    void defineEsperaBloqueio(int ms);
    static const QString kMensagemEspera;
    // Times a transaction lost to another one is run again before its failure is shown.
    static constexpr int kTentativas = 5;

    // A write whose answer nobody reads. On a server, inside a transaction, it travels in one
    // round trip with the next statement of the transaction (or its COMMIT); elsewhere it runs
    // at once. A failure of it fails that later statement, and so the whole transaction.
    void executaDepois(const QString& nome, const Parametros& parametros = {});

    // Statements sent since the module was created (for measurements).
    qint64 instrucoes() const { return m_instrucoes; }
    // Requests the server answered since the module was created: a statement carrying writes
    // sent before it, BEGIN and COMMIT included, counts once.
    qint64 idasEVoltas() const { return m_idas; }

    // True when every item of the document is cancelled (also when it has no items).
    bool ComandaCancelada(int iDoc);

    // Runs the steps as one write transaction (taking the write lock at once on SQLite);
    // rolls back and raises again on failure. A transaction lost to a concurrent one
    // (PostgreSQL) runs again from the start, so the steps must not keep what an attempt
    // left behind.
    template <typename F> auto emTransacao(F&& passos)
    {
        for (int tentativa = 1;; ++tentativa) {
            iniciaTransacao();
            try {
                if constexpr (std::is_void_v<decltype(passos())>) {
                    passos();
                    confirmaTransacao();
                    return;
                } else {
                    auto r = passos();
                    confirmaTransacao();
                    return r;
                }
            } catch (const ConflitoTransacao& c) {
                desfazTransacao();
                if (tentativa >= kTentativas)
                    throw Falha(c.mensagem());
                ++m_repeticoes;
            } catch (...) {
                desfazTransacao();
                throw;
            }
        }
    }
    // Attempts run again by emTransacao since the module was created (for tests).
    qint64 repeticoes() const { return m_repeticoes; }

    // The value a date or time travels as on this engine: a date-time value on SQL Server,
    // the text "yyyy-MM-dd HH:mm:ss" on SQLite (so that comparisons hold).
    QVariant valorData(const QVariant& valor) const;
    // Reads a date-time column of either engine.
    static QDateTime lerData(const QVariant& valor);
    // The day or the time of day of a stored date, without building a local date and time
    // (each of those consults the time zone): what lists of thousands of rows read.
    static QDate lerDia(const QVariant& valor);
    static QTime lerHora(const QVariant& valor);

    // "?" placeholders in place of ":name" (outside quoted texts), with the names in order.
    static QString placeholdersPosicionais(const QString& sql, QStringList* nomes);
    // The statement with each ":name" replaced by what troca gives for it (texts in quotes and
    // brackets left alone).
    static QString trocaParametros(const QString& sql,
                                   const std::function<QString(const QString&)>& troca);

private:
    friend class LeitorLinhas;
    QSqlQuery prepara(const QString& sql, const Parametros& parametros);
    void executaComValores(const QString& sql, QSqlQuery& recs, const Parametros& parametros);
    QString textoComValores(const QSqlDatabase& db, const QString& sql,
                            const Parametros& parametros) const;
    void enviaPostgres(QSqlQuery& recs, const QSqlDatabase& db, const QString& texto);
    void adiaPostgres(const QString& texto);
    void abre(const DescricaoConexao& conexao, bool criaArquivo);
    void iniciaTransacao();
    void confirmaTransacao();
    void desfazTransacao();
    void preparaSessaoPostgres();
    void sincronizaIdentidades();

    QString m_nomeConexao;
    DescricaoConexao m_descricao;
    Motor m_motor = Motor::SQLite;
    bool m_criouDemo = false;
    qint64 m_instrucoes = 0;
    qint64 m_repeticoes = 0;
    int m_esperaBloqueioMs = 5000;
    bool m_emTransacao = false;
    qint64 m_idas = 0;
    // On a server: what waits to go with the next statement ("BEGIN" and deferred writes), and
    // whether this transaction already reached the server or failed there.
    QString m_pendente;
    qsizetype m_pendentes = 0;
    bool m_inicioEnviado = false;
    QSqlError m_falhaNaTransacao;
};

// The program's database module, set at start.
TDMXAL* DMXAL();
void defineDMXAL(TDMXAL* modulo);
