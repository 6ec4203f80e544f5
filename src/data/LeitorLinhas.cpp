/*
 * Reads the rows of a named catalogue statement in one of two ways. On an open SQLite connection
 * with nothing to lock first, it prepares and binds the statement on the engine's native handle;
 * otherwise it reads through a QSqlQuery from TDMXAL. The constructor picks the path and records
 * the column names. proxima steps the rows, and the typed getters read the current row by
 * position, which coluna finds by name. On the direct path the getters read the native cell type
 * and otherwise fall back to valor's QVariant.
 */
#include "LeitorLinhas.h"

#include "Dialeto.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <sqlite3.h>

namespace
{
// The driver's QVariant holds a sqlite3* value, so constData points at that pointer and is
// dereferenced once. Any other handle type gives null, which selects the QSqlQuery path.
sqlite3* handleSqlite(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Throws with the connection's latest engine message; being noreturn lets proxima end on this call
// without a return.
[[noreturn]] void falhaSqlite(sqlite3* db)
{
    throw Falha(QStringLiteral("Erro ao executar comando\r") +
                QString::fromUtf8(sqlite3_errmsg(db)));
}

// The stored form "yyyy-MM-dd HH:mm:ss", read digit by digit from the engine's bytes.
bool lerBytesData(const unsigned char* t, int tam, QDate& dia, QTime& hora)
{
    if (!t || tam < 10 || t[4] != '-' || t[7] != '-')
        return false;
    // Reads a fixed run of digits; any non-digit yields -1, which makes the QDate or QTime
    // invalid, so the read reports false.
    auto n = [t](int de, int quantos) {
        int v = 0;
        for (int i = de; i < de + quantos; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    dia = QDate(n(0, 4), n(5, 2), n(8, 2));
    hora = QTime(0, 0);
    // The time is read only from a full 19-byte form with a colon at position 13; a 10-byte text
    // gives the date at midnight.
    if (tam >= 19 && t[13] == ':')
        hora = QTime(n(11, 2), n(14, 2), n(17, 2));
    return dia.isValid() && hora.isValid();
}
} // namespace

LeitorLinhas::LeitorLinhas(TDMXAL& dm, const QString& nome, const Parametros& parametros)
{
    QSqlDatabase db = dm.banco();
    sqlite3* handle = dm.motor() == Motor::SQLite && db.isOpen() ? handleSqlite(db) : nullptr;
    // A statement guarded by a lock takes the catalogue's own road, which takes it.
    if (!handle || !Dialeto::bloqueioAntes(dm.motor(), nome).isEmpty()) {
        m_q = dm.executa(nome, parametros);
        const QSqlRecord r = m_q->record();
        for (int i = 0; i < r.count(); ++i)
            m_colunas << r.fieldName(i);
        return;
    }
    // Counts the statement in dm's m_instrucoes and m_idas, since this path never calls
    // dm.executa.
    ++dm.m_instrucoes;
    ++dm.m_idas;
    const QByteArray sql = Dialeto::texto(dm.motor(), Catalogo::texto(nome, dm.motor())).toUtf8();
    if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &m_stmt,
                           nullptr) != SQLITE_OK)
        falhaSqlite(handle);
    // Keys are upper-cased so the lookup ignores case; two keys differing only in case collapse
    // into one entry.
    QHash<QString, QVariant> porNome;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        porNome.insert(it.key().toUpper(), it.value());
    // SQLite numbers parameters from 1; a name repeated in the text shares one index, so it is
    // bound once.
    for (int i = 1; i <= sqlite3_bind_parameter_count(m_stmt); ++i) {
        // ":name" as written in the catalogue; the values are looked up without regard to case.
        const QString marca = QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, i));
        // mid(1) drops the leading colon. A nameless parameter gives an empty marca, and it, or a
        // name with no value, throws before the statement runs.
        const auto it = porNome.constFind(marca.mid(1).toUpper());
        if (marca.isEmpty() || it == porNome.cend())
            throw Falha(QStringLiteral("Erro ao executar comando\rParâmetro sem valor: ") +
                        marca.mid(1));
        const QVariant v = dm.valorData(*it);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_stmt, i, v.toLongLong());
                break;
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, i, static_cast<qint64>(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, i, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes the engine copy the bytes now, because b, and t below,
                // are destroyed at the end of their block.
                rc = sqlite3_bind_blob(m_stmt, i, b.constData(), static_cast<int>(b.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, i, t.constData(), static_cast<int>(t.size()),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            falhaSqlite(handle);
    }
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
        m_colunas << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

LeitorLinhas::~LeitorLinhas()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

bool LeitorLinhas::proxima()
{
    if (!m_stmt)
        return m_q->next();
    // SQLITE_ROW means a row is ready and SQLITE_DONE the end; any other code, such as a busy
    // database or an error, throws with the engine's message.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    falhaSqlite(sqlite3_db_handle(m_stmt));
}

int LeitorLinhas::coluna(const QString& nome) const
{
    // Linear, case-insensitive search; with duplicate names the first column wins.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The cell as the Qt driver would hand it over, for the rare reads that need its conversions.
QVariant LeitorLinhas::valor(int c) const
{
    if (c < 0)
        return {};
    if (!m_stmt)
        return m_q->value(c);
    switch (sqlite3_column_type(m_stmt, c)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, c));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, c)),
                          sqlite3_column_bytes(m_stmt, c));
    case SQLITE_NULL:
        return {};
    default:
        return texto(c);
    }
}

bool LeitorLinhas::nulo(int c) const
{
    if (m_stmt)
        return c < 0 || sqlite3_column_type(m_stmt, c) == SQLITE_NULL;
    return valor(c).isNull();
}

qint64 LeitorLinhas::inteiro(int c) const
{
    // Only a cell stored as an integer is read natively; text, float or null go through the
    // QVariant conversion, so a null reads 0.
    if (m_stmt && c >= 0 && sqlite3_column_type(m_stmt, c) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, c);
    return valor(c).toLongLong();
}

double LeitorLinhas::real(int c) const
{
    if (m_stmt && c >= 0) {
        const int tipo = sqlite3_column_type(m_stmt, c);
        if (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER)
            return sqlite3_column_double(m_stmt, c);
    }
    return valor(c).toDouble();
}

QString LeitorLinhas::texto(int c) const
{
    if (!m_stmt)
        return valor(c).toString();
    if (c < 0)
        return {};
    // The text pointer is fetched before the byte count, as SQLite requires for a correct length;
    // a null cell gives an empty string.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, c)) : QString();
}

QDate LeitorLinhas::dia(int c) const
{
    // A text cell in the stored form is parsed from its raw bytes. Other text falls back to
    // TDMXAL::lerDia on the QString, and non-text cells to the QVariant.
    if (m_stmt && c >= 0 && sqlite3_column_type(m_stmt, c) == SQLITE_TEXT) {
        QDate d;
        QTime h;
        if (lerBytesData(sqlite3_column_text(m_stmt, c), sqlite3_column_bytes(m_stmt, c), d, h))
            return d;
        return TDMXAL::lerDia(texto(c));
    }
    return TDMXAL::lerDia(valor(c));
}

QTime LeitorLinhas::hora(int c) const
{
    if (m_stmt && c >= 0 && sqlite3_column_type(m_stmt, c) == SQLITE_TEXT) {
        QDate d;
        QTime h;
        if (lerBytesData(sqlite3_column_text(m_stmt, c), sqlite3_column_bytes(m_stmt, c), d, h))
            return h;
        return TDMXAL::lerHora(texto(c));
    }
    return TDMXAL::lerHora(valor(c));
}
