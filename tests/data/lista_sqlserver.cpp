// Prints every SQL Server form of the program (named statements and upgrade steps) as JSON,
// for the T-SQL parser check.
#include "data/AtualizaBanco.h"
#include "data/Catalogo.h"
#include "data/Dialeto.h"
#include "data/MontagemDocumentos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

// Collects name and SQL pairs into one JSON array and writes it to standard output. It reads no
// input and always returns 0.
int main()
{
    QJsonArray lista;
    for (const InstrucaoSql& i : Catalogo::todas())
        lista.append(
            QJsonObject{{QStringLiteral("nome"), i.nome}, {QStringLiteral("sql"), i.sqlServer}});
    // n counts every upgrade step, including the ones skipped below, so "atualizacao N" matches
    // the step's 1-based position in passosAtualizacao().
    int n = 0;
    for (const PassoAtualizacao& p : passosAtualizacao()) {
        ++n;
        // Steps with no SQL Server text are left out.
        if (!p.sqlServer.isEmpty())
            lista.append(
                QJsonObject{{QStringLiteral("nome"), QStringLiteral("atualizacao %1").arg(n)},
                            {QStringLiteral("sql"), p.sqlServer}});
    }
    // The record windows' insert, in the shapes they build.
    lista.append(QJsonObject{
        {QStringLiteral("nome"), QStringLiteral("insercao com identidade")},
        {QStringLiteral("sql"),
         Dialeto::insercao(Motor::SqlServer, QStringLiteral("CMD_CONSUMIDOR"),
                           {QStringLiteral("CONTATO"), QStringLiteral("COD_LOJA")},
                           {QStringLiteral("v0"), QStringLiteral("v1")}, {QStringLiteral("ID")})}});
    // The same builder as above, here with two key columns instead of one.
    lista.append(
        QJsonObject{{QStringLiteral("nome"), QStringLiteral("insercao de chave composta")},
                    {QStringLiteral("sql"),
                     Dialeto::insercao(Motor::SqlServer, QStringLiteral("SENHA"),
                                       {QStringLiteral("CODIGO"), QStringLiteral("SENHA")},
                                       {QStringLiteral("v0"), QStringLiteral("v1")},
                                       {QStringLiteral("CODIGO"), QStringLiteral("COD_LOJA")})}});
    // The report statements assembled from the choices on screen, every combination.
    int m = 0;
    // m numbers each choice. Its synthetic entry reuses that number, and a choice whose synthetic
    // text is empty adds only its main statement.
    for (const MontagemDocumentos::Escolha& e : MontagemDocumentos::todasEscolhas()) {
        ++m;
        lista.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("documentos %1").arg(m)},
                                 {QStringLiteral("sql"), MontagemDocumentos::principal(e)}});
        const QString sintetico = MontagemDocumentos::sintetico(e);
        if (!sintetico.isEmpty())
            lista.append(QJsonObject{
                {QStringLiteral("nome"), QStringLiteral("documentos sintetico %1").arg(m)},
                {QStringLiteral("sql"), sintetico}});
    }
    const QByteArray json = QJsonDocument(lista).toJson();
    // The JSON bytes are written as they are. The size is cast because fwrite takes a size_t.
    fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
