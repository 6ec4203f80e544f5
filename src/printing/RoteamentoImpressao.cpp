/*
 * Runs the routing statements of TDMXAL and maps their rows into the plain structs of the header.
 * Every statement goes through executa, which counts it. impressoras and fila take terminal,
 * document and type; itens and marcaImpressos take the item id read by impressoras as an upper
 * bound, so items added after that read are neither printed nor marked in the same run.
 */
#include "RoteamentoImpressao.h"

#include "platform/Utilidades.h"

#include <QSqlRecord>

QSqlQuery RoteamentoImpressao::executa(const char* nome, const Parametros& p)
{
    // Counted before running, so a statement that fails still counts.
    ++m_instrucoes;
    return m_dm.executa(u(nome), p);
}

QList<ImpressoraDocumento> RoteamentoImpressao::impressoras(int terminal, int documento,
                                                            const QString& tipoDoc)
{
    QSqlQuery q =
        executa("qrImpressorasCmd",
                {{u("ID_TERMINAL"), terminal}, {u("IDOC"), documento}, {u("STS"), tipoDoc}});
    QList<ImpressoraDocumento> r;
    while (q.next()) {
        ImpressoraDocumento d;
        // Columns are read by position: comanda, port, table, highest item id.
        d.numComanda = q.value(0).toInt();
        d.impressora = q.value(1).toString();
        d.mesa = q.value(2).toInt();
        d.ultimo = q.value(3).toLongLong();
        // Rows with a NULL port are dropped after being read.
        if (!q.value(1).isNull())
            r.append(d);
    }
    return r;
}

QList<FilaImpressora> RoteamentoImpressao::fila(int terminal, int documento, const QString& tipoDoc)
{
    QSqlQuery q =
        executa("qrQuorviPrinter",
                {{u("ID_TERMINAL"), terminal}, {u("IDOC"), documento}, {u("STS"), tipoDoc}});
    QList<FilaImpressora> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2)});
    return r;
}

Parametros RoteamentoImpressao::porta(int terminal, const QString& tipoDoc, int documento,
                                      const QString& impressora, qint64 ultimo) const
{
    // The parameters of qrImpressao, with the item id bound as pUltimo.
    return {{u("iTerminal"), terminal},
            {u("sTipoDoc"), tipoDoc},
            {u("pComanda"), documento},
            {u("sImpressora"), impressora},
            {u("pUltimo"), ultimo}};
}

QList<ItemTicket> RoteamentoImpressao::itens(int terminal, const QString& tipoDoc, int documento,
                                             const QString& impressora, qint64 ultimo)
{
    QSqlQuery q = executa("qrImpressao", porta(terminal, tipoDoc, documento, impressora, ultimo));
    const QSqlRecord rec = q.record();
    const int cProd = rec.indexOf(u("COD_PROD")), cCmd = rec.indexOf(u("NUM_COMANDA")),
              cObs = rec.indexOf(u("OBS")), cDesc = rec.indexOf(u("DESCRICAO")),
              cUn = rec.indexOf(u("UNIDADE")), cQt = rec.indexOf(u("QUANT")),
              cItem = rec.indexOf(u("NUM_ITEM")), cHora = rec.indexOf(u("HORA_ITEM")),
              cNome = rec.indexOf(u("NOME")), cFiltro = rec.indexOf(u("COD_VEND_FILTER")),
              cAuto = rec.indexOf(u("AUTONUM"));
    QList<ItemTicket> r;
    while (q.next()) {
        ItemTicket i;
        i.codProd = q.value(cProd).toInt();
        i.numComanda = q.value(cCmd).toInt();
        // Kept as a QVariant so a NULL note stays distinct from an empty one.
        i.obs = q.value(cObs);
        i.descricao = q.value(cDesc).toString();
        i.unidade = q.value(cUn).toString();
        i.quant = q.value(cQt).toDouble();
        i.numItem = q.value(cItem).toInt();
        // The hour is read as a date-time and written as 24-hour "HH:mm".
        i.hora = TDMXAL::lerData(q.value(cHora)).toString(u("HH:mm"));
        i.nome = q.value(cNome).toString();
        i.codVendFiltro = q.value(cFiltro).toInt();
        i.autonum = q.value(cAuto).toLongLong();
        r.append(i);
    }
    return r;
}

void RoteamentoImpressao::marcaImpressos(int documento, qint64 ultimo)
{
    // Uses the same upper bound as itens, so items added after the ports were read stay pending.
    executa("qrUpdImpItens", {{u("pDOC"), documento}, {u("pUltimo"), ultimo}});
}
