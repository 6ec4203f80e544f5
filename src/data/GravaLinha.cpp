/*
 * Runs a named catalogue statement through TDMXAL and throws a Falha with a fixed message when it
 * touched zero rows; the query is finished before the throw.
 */
#include "GravaLinha.h"

#include "platform/Falha.h"

QString registroNaoEncontradoTexto()
{
    return QString::fromUtf8("Registro não encontrado ou alterado por outro usuário");
}

void executaUmaLinha(TDMXAL& dm, const QString& nome, const Parametros& parametros)
{
    QSqlQuery q = dm.executa(nome, parametros);
    const int linhas = q.numRowsAffected();
    q.finish();
    if (linhas == 0)
        throw Falha(registroNaoEncontradoTexto());
}
