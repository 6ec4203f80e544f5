#pragma once

// Reads an export back as a table of texts (row 1 first) and a grid as the same table, so a
// test compares what a window shows with what it wrote.
#include "platform/CodePage.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace leitura
{
// The captions, then one list per row, as the grid displays them.
inline QList<QStringList> grade(const QAbstractItemModel& m)
{
    QList<QStringList> r;
    QStringList cab;
    for (int c = 0; c < m.columnCount(); ++c)
        cab << m.headerData(c, Qt::Horizontal).toString();
    r << cab;
    for (int l = 0; l < m.rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < m.columnCount(); ++c)
            linha << m.index(l, c).data().toString();
        r << linha;
    }
    return r;
}

// Every row of the workbook's sheet, empty cells as ""; nothing when the system's python
// has no openpyxl (erro says why).
inline std::optional<QList<QStringList>> planilha(const QString& caminho, QString* erro)
{
    QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import openpyxl,sys,json\n"
                                    "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "print(json.dumps([['' if c is None else str(c) for c in r]"
                                    " for r in ws.iter_rows(values_only=True)]))\n"),
                     caminho});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    QList<QStringList> r;
    for (const QJsonValue& linha : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList l;
        for (const QJsonValue& c : linha.toArray())
            l << c.toString();
        r << l;
    }
    return r;
}

// The semicolon file: Windows-1252, CRLF, each value followed by ";", quoted values undone.
inline QList<QStringList> csv(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString t = CodePage::deWindows1252(f.readAll());
    QList<QStringList> r;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            if (c == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            linha << campo;
            campo.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) {
            r << linha;
            linha.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    return r;
}
} // namespace leitura
