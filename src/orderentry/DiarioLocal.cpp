/*
 * Keeps the offline item journal in its own SQLite connection, registered under nomeConexao when
 * the object is built and removed when it is destroyed. registra appends an entry as pending. An
 * entry later moves to applied, with the document and item it landed in, or to refused, with a
 * reason; devolvePendente puts a refused entry back in the queue. Every write goes through
 * executa, which binds values by position and throws Falha on failure. Reads select kColunas in a
 * fixed order that leEntrada decodes by index, and dates travel as text in kFormatoData.
 */
#include "DiarioLocal.h"

#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace
{
// Dates are written and read in this format, down to milliseconds. Text in any other format reads
// back as an invalid QDateTime.
const QString kFormatoData = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QString letraDe(EntradaDiario::Estado e)
{
    switch (e) {
    case EntradaDiario::Estado::Aplicada:
        return QStringLiteral("A");
    case EntradaDiario::Estado::Recusada:
        return QStringLiteral("R");
    case EntradaDiario::Estado::Pendente:
        break;
    }
    // Pending is stored as "P", the same letter as the column's default.
    return QStringLiteral("P");
}

EntradaDiario::Estado estadoDe(const QString& letra)
{
    if (letra == QLatin1String("A"))
        return EntradaDiario::Estado::Aplicada;
    if (letra == QLatin1String("R"))
        return EntradaDiario::Estado::Recusada;
    // Any letter other than A or R, empty included, reads as pending.
    return EntradaDiario::Estado::Pendente;
}

// leEntrada reads these columns by index, so this list and its reads must change together.
const char* const kColunas =
    "SEQ, ID, NUM_COMANDA, TIPO_DOC, COD_PROD, DESCRICAO, COD_DEPART, VLR_QTDE, VLR_PRECO, OBS, "
    "COD_VEND, TERMINAL, COD_LOJA, DIGITADO, IMPRESSO, ESTADO, MOTIVO, DOCUMENTO, NUM_ITEM";

EntradaDiario leEntrada(const QSqlQuery& q)
{
    EntradaDiario e;
    e.sequencia = q.value(0).toLongLong();
    e.id = q.value(1).toString();
    e.numComanda = q.value(2).toInt();
    const QString tipo = q.value(3).toString();
    // An empty type reads as 'C', the struct's default.
    e.tipoDoc = tipo.isEmpty() ? QLatin1Char('C') : tipo.at(0);
    e.codProd = q.value(4).toInt();
    e.descricao = q.value(5).toString();
    e.codDepart = q.value(6).toInt();
    e.quantidade = q.value(7).toDouble();
    e.preco = q.value(8).toDouble();
    e.observacao = q.value(9).toString();
    e.codVend = q.value(10).toInt();
    e.terminal = q.value(11).toInt();
    e.codLoja = q.value(12).toInt();
    e.digitado = QDateTime::fromString(q.value(13).toString(), kFormatoData);
    // Only the value 1 counts as printed.
    e.impresso = q.value(14).toInt() == 1;
    e.estado = estadoDe(q.value(15).toString());
    e.motivo = q.value(16).toString();
    // NULL DOCUMENTO and NUM_ITEM, as on entries not yet applied, read as 0.
    e.documento = q.value(17).toInt();
    e.numItem = q.value(18).toInt();
    return e;
}
} // namespace

QString DiarioLocal::arquivoPadrao()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("Diario.db"));
}

DiarioLocal::DiarioLocal(QString arquivo, QString nomeConexao)
    : m_arquivo(std::move(arquivo)), m_nomeConexao(std::move(nomeConexao))
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
        db.setDatabaseName(m_arquivo);
        // A write waits up to 5000 ms for another connection's lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString motivo = db.lastError().text();
            // The local handle is dropped before removeDatabase, so the connection is no longer
            // held when its name is removed.
            db = QSqlDatabase();
            // The name is free again for the next attempt (another folder, say).
            QSqlDatabase::removeDatabase(m_nomeConexao);
            throw Falha(u("Não foi possível abrir o diário local ") + m_arquivo + u(": ") +
                        motivo);
        }
        // WAL: a commit is one append and one flush of the log, against two flushes and a
        // file removal with a rollback journal; FULL flushes it at every commit, so an entry
        // survives a power cut as soon as registra returns.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
    // The UNIQUE constraint on ID is what registra's ON CONFLICT relies on to keep each identifier
    // once.
    executa(u("CREATE TABLE IF NOT EXISTS DIARIO (SEQ INTEGER PRIMARY KEY AUTOINCREMENT, "
              "ID TEXT NOT NULL UNIQUE, NUM_COMANDA INTEGER NOT NULL, TIPO_DOC TEXT NOT NULL, "
              "COD_PROD INTEGER NOT NULL, DESCRICAO TEXT, COD_DEPART INTEGER, VLR_QTDE REAL NOT "
              "NULL, VLR_PRECO REAL NOT NULL, OBS TEXT, COD_VEND INTEGER, TERMINAL INTEGER, "
              "COD_LOJA INTEGER, DIGITADO TEXT NOT NULL, IMPRESSO INTEGER NOT NULL DEFAULT 0, "
              "ESTADO TEXT NOT NULL DEFAULT 'P', MOTIVO TEXT, DOCUMENTO INTEGER, NUM_ITEM "
              "INTEGER, APLICADO TEXT)"),
            {});
    // The index matches the state filters and their SEQ order.
    executa(u("CREATE INDEX IF NOT EXISTS IX_DIARIO_ESTADO ON DIARIO (ESTADO, SEQ)"), {});
}

DiarioLocal::~DiarioLocal()
{
    {
        // Passing false looks the connection up without opening it again.
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (db.isValid())
            db.close();
    }
    // Called outside the block, so no QSqlDatabase handle for this connection is still alive when
    // it is removed.
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

void DiarioLocal::executa(const QString& sql, const QVariantList& valores) const
{
    QSqlQuery q(QSqlDatabase::database(m_nomeConexao, false));
    if (!q.prepare(sql))
        throw Falha(u("Erro ao gravar o diário local\r") + q.lastError().text());
    // Values bind in order to the '?' placeholders.
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec())
        throw Falha(u("Erro ao gravar o diário local\r") + q.lastError().text());
}

QString DiarioLocal::registra(EntradaDiario e)
{
    if (e.id.isEmpty())
        e.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A null Int, used so that a codVend of 0 or below is stored as NULL.
    const QVariant semNumero{QMetaType(QMetaType::Int)};
    // A duplicate ID inserts nothing and raises no error. The entry already kept keeps its first
    // values and state.
    executa(u("INSERT INTO DIARIO (ID, NUM_COMANDA, TIPO_DOC, COD_PROD, DESCRICAO, COD_DEPART, "
              "VLR_QTDE, VLR_PRECO, OBS, COD_VEND, TERMINAL, COD_LOJA, DIGITADO, IMPRESSO, "
              "ESTADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P') "
              "ON CONFLICT (ID) DO NOTHING"),
            {e.id, e.numComanda, QString(e.tipoDoc), e.codProd, e.descricao, e.codDepart,
             e.quantidade, e.preco, e.observacao, e.codVend > 0 ? QVariant(e.codVend) : semNumero,
             e.terminal, e.codLoja, e.digitado.toString(kFormatoData), e.impresso ? 1 : 0});
    // The identifier is returned whether or not this call inserted the row.
    return e.id;
}

QList<EntradaDiario> DiarioLocal::pendentes() const
{
    return entradas(EntradaDiario::Estado::Pendente);
}

QList<EntradaDiario> DiarioLocal::entradas(std::optional<EntradaDiario::Estado> estado) const
{
    QSqlQuery q(QSqlDatabase::database(m_nomeConexao, false));
    // Rows are read once, in order.
    q.setForwardOnly(true);
    QString sql = u("SELECT ") + QLatin1String(kColunas) + u(" FROM DIARIO");
    // Without a state, every entry is listed.
    if (estado)
        sql += u(" WHERE ESTADO = ?");
    sql += u(" ORDER BY SEQ");
    q.prepare(sql);
    // The state is bound as its stored letter.
    if (estado)
        q.bindValue(0, letraDe(*estado));
    if (!q.exec())
        throw Falha(u("Erro ao ler o diário local\r") + q.lastError().text());
    QList<EntradaDiario> lista;
    while (q.next())
        lista.append(leEntrada(q));
    return lista;
}

std::optional<EntradaDiario> DiarioLocal::procura(const QString& id) const
{
    QSqlQuery q(QSqlDatabase::database(m_nomeConexao, false));
    q.prepare(u("SELECT ") + QLatin1String(kColunas) + u(" FROM DIARIO WHERE ID = ?"));
    q.bindValue(0, id);
    if (!q.exec())
        throw Falha(u("Erro ao ler o diário local\r") + q.lastError().text());
    // ID is unique, so there is at most one row.
    if (!q.next())
        return std::nullopt;
    return leEntrada(q);
}

int DiarioLocal::contaPendentes() const
{
    QSqlQuery q(QSqlDatabase::database(m_nomeConexao, false));
    if (!q.exec(u("SELECT COUNT(*) FROM DIARIO WHERE ESTADO = 'P'")) || !q.next())
        throw Falha(u("Erro ao ler o diário local\r") + q.lastError().text());
    return q.value(0).toInt();
}

void DiarioLocal::marcaAplicada(const QString& id, int documento, int numItem)
{
    // This update has no state guard: a refused entry also becomes applied, with its reason
    // cleared and APLICADO stamped with the current local time.
    executa(u("UPDATE DIARIO SET ESTADO = 'A', MOTIVO = NULL, DOCUMENTO = ?, NUM_ITEM = ?, "
              "APLICADO = ? WHERE ID = ?"),
            {documento, numItem, QDateTime::currentDateTime().toString(kFormatoData), id});
}

void DiarioLocal::marcaRecusada(const QString& id, const QString& motivo)
{
    // An entry already applied is never turned into a refused one.
    executa(u("UPDATE DIARIO SET ESTADO = 'R', MOTIVO = ? WHERE ID = ? AND ESTADO <> 'A'"),
            {motivo, id});
}

void DiarioLocal::marcaImpressa(const QString& id)
{
    // Changes IMPRESSO only, whatever the state; an unknown identifier changes nothing and raises
    // no error.
    executa(u("UPDATE DIARIO SET IMPRESSO = 1 WHERE ID = ?"), {id});
}

void DiarioLocal::devolvePendente(const QString& id)
{
    // Only refused entries go back to pending, and their reason stays in MOTIVO.
    executa(u("UPDATE DIARIO SET ESTADO = 'P' WHERE ID = ? AND ESTADO = 'R'"), {id});
}
