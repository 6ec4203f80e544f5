#pragma once

#include "platform/Falha.h"

#include <QSqlError>

// A statement that failed because the server could not be reached: the connection was lost,
// refused or timed out, or the server shut down. Order entry keeps the item in the terminal's
// journal then; any other failure (a constraint, a syntax slip, a lock wait that timed out)
// is the server's answer and is shown as such.
class FalhaConexao : public Falha
{
public:
    using Falha::Falha;
};

// True when the error says the server is out of reach rather than that it refused the
// statement. PostgreSQL: SQLSTATE class 08, 57P01..57P03, or the client library's texts for a
// lost or missing connection (no SQLSTATE arrives then). SQL Server over ODBC: SQLSTATE class
// 08 (and HYT01), or the network errors its drivers report by number.
bool falhaDeConexao(const QSqlError& erro);
