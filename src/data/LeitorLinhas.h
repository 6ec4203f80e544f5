#pragma once

#include "TDMXAL.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>
#include <optional>

struct sqlite3_stmt;

// The rows of a long read of the catalogue, column by column. On SQLite the cells are read
// straight from the engine, without a QVariant and a UTF-16 copy per cell: a list of a
// thousand rows reloads after every item. Other engines read through QSqlQuery.
class LeitorLinhas
{
public:
    LeitorLinhas(TDMXAL& dm, const QString& nome, const Parametros& parametros);
    ~LeitorLinhas();
    LeitorLinhas(const LeitorLinhas&) = delete;
    LeitorLinhas& operator=(const LeitorLinhas&) = delete;

    // Moves to the next row; false after the last.
    bool proxima();
    // The position of a column by its name (any case), -1 when the statement has none.
    int coluna(const QString& nome) const;

    // A NULL, or a column the statement lacks, reads as 0, "" or an invalid date and time.
    bool nulo(int c) const;
    qint64 inteiro(int c) const;
    double real(int c) const;
    QString texto(int c) const;
    QDate dia(int c) const;
    QTime hora(int c) const;

private:
    QVariant valor(int c) const;

    sqlite3_stmt* m_stmt = nullptr;
    std::optional<QSqlQuery> m_q;
    QStringList m_colunas;
};
