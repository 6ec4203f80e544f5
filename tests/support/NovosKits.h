#pragma once

#include "support/NovosDocumentos.h"

#include <QSqlQuery>

// Kits written straight into the database for tests and benchmarks: a header of type K or T
// with its name and lines at the given prices (the lines numbered from 1).
inline int novoKit(TDMXAL& dm, int numero, const QString& tipo, const QString& nome,
                   const QList<DadosItem>& itens,
                   const QDateTime& quando = QDateTime(QDate(2026, 12, 1), QTime(10, 0)))
{
    const int doc = novaNota(dm, numero, quando, tipo);
    dm.ExecutaSQL(QStringLiteral("UPDATE CMD_NOTA SET CONTATO = :c WHERE DOCUMENTO = :d"),
                  {{QStringLiteral("c"), nome}, {QStringLiteral("d"), doc}});
    for (const DadosItem& i : itens)
        novoItem(dm, doc, numero, quando, i);
    return doc;
}

// The product's promotion from..to (dates and times as stored).
inline void promocao(TDMXAL& dm, int produto, double preco, const QDateTime& de,
                     const QDateTime& ate)
{
    dm.ExecutaSQL(QStringLiteral("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = :p, "
                                 "DATA_PROM_INICIAL = :de, DATA_PROM_FINAL = :ate "
                                 "WHERE COD_PROD = :c"),
                  {{QStringLiteral("p"), preco},
                   {QStringLiteral("de"), de},
                   {QStringLiteral("ate"), ate},
                   {QStringLiteral("c"), produto}});
}
