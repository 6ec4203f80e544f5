/*
 * Records the table and occupant count chosen for a comanda. GravaMesa keeps the choice as pending
 * and, when table cards are on, writes it at once. gravaMesaPendente copies a pending choice onto
 * an existing header, and clears the pending flag only when the update touched a row. mesaDoPainel
 * shows a pending choice ahead of the header's own values.
 */
#include "PersistenciaComanda.h"

#include "Autenticacao.h"
#include "Documentos.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QSqlRecord>

// The table and its occupants, written on the header when it exists.

void PersistenciaComanda::InsereMesa()
{
    // A false return means the write threw; the choice stays pending, so a later header can still
    // take it.
    if (!gravaMesaPendente())
        m_c.interacao.atencao(u("Erro ao identificar a mesa!"));
}

bool PersistenciaComanda::gravaMesaPendente()
{
    // Nothing pending, no header yet, or a header without a positive document number all count as
    // success; the choice simply waits.
    if (!m_mesaPendente || !cabecalho || cabecalho->DOCUMENTO <= 0)
        return true;
    try {
        QSqlQuery q = m_c.dm.executa(u("qrInsereMesa"), {{u("pMesa"), MesaSelecionada},
                                                         {u("pnum_ocupante"), Num_Ocupante},
                                                         {u("pDOC"), cabecalho->DOCUMENTO}});
        // A header settled meanwhile keeps its table; the choice waits for the next header.
        if (q.numRowsAffected() > 0) {
            cabecalho->MESA = MesaSelecionada;
            cabecalho->NUM_OCUPANTE = Num_Ocupante;
            m_mesaPendente = false;
        }
        return true;
    } catch (const Falha&) {
        return false;
    }
}

PersistenciaComanda::Mesa PersistenciaComanda::mesaDoPainel() const
{
    if (m_mesaPendente)
        return {MesaSelecionada, Num_Ocupante};
    if (cabecalho)
        return {cabecalho->MESA, cabecalho->NUM_OCUPANTE};
    return {};
}

void PersistenciaComanda::GravaMesa(int mesa, int ocupantes)
{
    // Zero or negative values become null QVariants, so the query stores no table instead of table
    // 0.
    MesaSelecionada = mesa > 0 ? QVariant(mesa) : QVariant();
    Num_Ocupante = ocupantes > 0 ? QVariant(ocupantes) : QVariant();
    m_mesaPendente = true;
    if (m_c.config.CartaoMesa)
        InsereMesa();
}

bool PersistenciaComanda::ChkMesaFechada(int documento)
{
    if (!m_c.config.BloquearItemMesaFechada)
        return false;
    try {
        // Any valid scalar from the query means the table is closed; if the query fails, the table
        // is treated as open.
        return m_c.dm
            .escalar(u("qrChekMesaFechada"), {{u("idoc"), documento}, {u("iLoja"), m_c.codLoja}})
            .isValid();
    } catch (const Falha&) {
        return false;
    }
}
