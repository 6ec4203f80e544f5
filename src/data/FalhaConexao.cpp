#include "FalhaConexao.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace
{
// Client-side texts of a connection that is gone or never came up. Only the client library
// writes them; a server's refusal always carries its SQLSTATE and never reaches this list.
const char* const kTextosSemServidor[] = {
    "server closed the connection unexpectedly",
    "no connection to the server",
    "could not connect to server",
    "connection to server at",
    "connection to server on socket",
    "could not receive data from server",
    "could not send data to server",
    "connection refused",
    "connection timed out",
    "timeout expired",
    "terminating connection",
    "the database system is shutting down",
    "the database system is starting up",
    "ssl syscall error",
    "communication link failure",
    "unable to connect: adaptive server is unavailable",
    "server has gone away",
};

// SQL Server and FreeTDS native numbers of a lost or impossible connection: network paths
// (53), pipe closed (233), socket reset, aborted, timed out, refused (10053/10054/10060/
// 10061), and FreeTDS's read, write and connect failures (20004/20006/20009/20017).
const int kNumerosSemServidor[] = {53, 233, 10053, 10054, 10060, 10061, 20004, 20006, 20009, 20017};

bool estadoSemServidor(const QString& estado)
{
    // SQLSTATE class 08 is "connection exception" on every engine; 57P01..57P03 are
    // PostgreSQL's shutdowns; HYT01 is ODBC's connection (not query) timeout.
    return (estado.size() == 5 && estado.startsWith(QLatin1String("08"))) ||
           estado == QLatin1String("57P01") || estado == QLatin1String("57P02") ||
           estado == QLatin1String("57P03") || estado == QLatin1String("HYT01");
}
} // namespace

bool falhaDeConexao(const QSqlError& erro)
{
    if (!erro.isValid())
        return false;
    // ODBC may join several diagnostic records' codes; PostgreSQL gives one SQLSTATE.
    const QStringList codigos =
        erro.nativeErrorCode().split(QRegularExpression(QStringLiteral("[;,\\s]+")),
                                     Qt::SkipEmptyParts);
    bool temEstado = false;
    for (const QString& c : codigos) {
        bool numero = false;
        const int n = c.toInt(&numero);
        // No SQLSTATE of PostgreSQL is one of these numbers, so the two never mix up.
        if (numero && std::find(std::begin(kNumerosSemServidor), std::end(kNumerosSemServidor),
                                n) != std::end(kNumerosSemServidor))
            return true;
        if (c.size() == 5) {
            if (estadoSemServidor(c.toUpper()))
                return true;
            temEstado = true;
        }
    }
    // A server's own answer (constraint, syntax, lock wait, statement timeout) has its state.
    if (temEstado)
        return false;
    // The ODBC driver writes the diagnostic record's SQLSTATE into the text.
    static const QRegularExpression estadoOdbc(QStringLiteral("\\b(08[0-9A-Z]{3}|HYT01)\\b"));
    const QString texto = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
    // A query that ran out of time (HYT00) reached the server: it is no outage.
    if (texto.contains(QLatin1String("HYT00")) ||
        texto.contains(QLatin1String("query timeout"), Qt::CaseInsensitive))
        return false;
    if (estadoOdbc.match(texto).hasMatch())
        return true;
    const QString minusculo = texto.toLower();
    for (const char* t : kTextosSemServidor)
        if (minusculo.contains(QLatin1String(t)))
            return true;
    // Qt's SQLite driver files a broken constraint as a connection error, with its code: only
    // a connection error without any code is taken for an outage.
    return erro.type() == QSqlError::ConnectionError && codigos.isEmpty();
}
