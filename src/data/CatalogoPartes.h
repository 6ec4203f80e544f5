#pragma once

#include "Catalogo.h"

#include <QList>

// Statements kept apart by area (reports, registration, quotes...), gathered by the catalog.
// An area adds its function here and its file to the data library.
namespace CatalogoPartes
{
using Parte = QList<InstrucaoSql> (*)();

inline InstrucaoSql mesma(const char* nome, const char* texto)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(texto), QString(), QString()};
}

// Where neither form runs on PostgreSQL, a third one for it.
inline InstrucaoSql tres(const char* nome, const char* sqlServer, const char* sqlite,
                         const char* postgres)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(sqlServer), QString::fromUtf8(sqlite),
            QString::fromUtf8(postgres)};
}

inline InstrucaoSql duas(const char* nome, const char* sqlServer, const char* sqlite)
{
    return {QString::fromUtf8(nome), QString::fromUtf8(sqlServer), QString::fromUtf8(sqlite),
            QString()};
}

// Order entry: card headers and items, the open list, the table, seals, product lookup,
// observations.
QList<InstrucaoSql> atendimento();
// Production printing: routing, tickets, marks and the print queue.
QList<InstrucaoSql> impressao();
// Comanda desk: conference bills, grid, transfers, cancelling, grouping and service.
QList<InstrucaoSql> mesa();
// Identification of employees and customers, and the fingerprint templates.
QList<InstrucaoSql> identificacao();
// Quotes and pre-sales: customers, the quote search, price conditions, text print-outs.
QList<InstrucaoSql> orcamento();
// Product kits: numbers, search, copy, prices and labels.
QList<InstrucaoSql> kits();
// Printers and routing, department tree, terminals, blocked cards, comanda consumers.
QList<InstrucaoSql> cadastro();
// Report statements (open comandas, products sold, cancellations, productivity).
QList<InstrucaoSql> relatorios();
// Table, terminal, condominium, quote, tracking and kit reports, and the quote form.
QList<InstrucaoSql> relatorios2();
// The replay of a terminal's journal of items typed while the server was out of reach.
QList<InstrucaoSql> diario();

// Puts in the place of {PROXIMO_DO_BLOCO} a one-row table whose PROXIMO is the next number of
// the block :pPrimeiro..:pUltimo: one above the highest number stored in it (any type, store or
// state), stepping over blocked cards; null when the block has no such number left. The SQL
// Server form locks the range it read until the transaction ends.
QString comProximoDoBloco(const char* texto, Motor motor);

inline QList<Parte> todas()
{
    return {atendimento, impressao, mesa,       identificacao, orcamento,
            kits,        cadastro,  relatorios, relatorios2,   diario};
}
} // namespace CatalogoPartes
