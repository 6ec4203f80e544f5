/*
 * Prints a document's production tickets directly or queues them for an outside print service.
 * ImprimeBrisvel clears the tickets of the last run; in queue mode it writes one control row per
 * line that RoteamentoImpressao::fila returns, otherwise imprimeDireto asks the routing for the
 * ports, builds each port's ticket from its pending items, prints it, and at the end marks the
 * items printed up to the item id it read. All database work goes through the same TDMXAL, and the
 * routing object counts the statements sent.
 */
#include "ImpressaoProducao.h"

#include "TicketProducao.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

ImpressaoProducao::ImpressaoProducao(TDMXAL& dm, TDMImpressao& impressao,
                                     const ConfigAtendimento& config, const Clock& clock)
    : m_dm(dm), m_impressao(impressao), m_config(config), m_clock(clock), m_roteamento(dm)
{
}

bool ImpressaoProducao::imprimeAoSair(const ConfigAtendimento& config, const QString& tipoDoc)
{
    // Only for types "C" and "P", compared case-sensitively, and only when Imprime is set.
    return config.Imprime && (tipoDoc == QLatin1String("C") || tipoDoc == QLatin1String("P"));
}

void ImpressaoProducao::ImprimeBrisvel(int documento, const QString& tipoDoc)
{
    m_tickets.clear();
    if (m_config.ImpQuorviPrinter) {
        // Queue errors reach the user with the server's message alone.
        enfileira(documento, tipoDoc);
        return;
    }
    try {
        imprimeDireto(documento, tipoDoc);
    } catch (const Falha& f) {
        throw Falha(u("Problemas ao realizar impressão ") + f.mensagem());
    } catch (const std::exception& e) {
        throw Falha(u("Problemas ao realizar impressão ") + QString::fromUtf8(e.what()));
    }
}

void ImpressaoProducao::imprimeDireto(int documento, const QString& tipoDoc)
{
    const int terminal = m_config.NumeroTerminal;
    const QList<ImpressoraDocumento> portas =
        m_roteamento.impressoras(terminal, documento, tipoDoc);
    bool imprimiu = false;
    // All ports come from one read and carry that read's highest item id, so the value of the last
    // port is the bound used for marking.
    qint64 ultimo = 0;
    for (const ImpressoraDocumento& porta : portas) {
        ultimo = porta.ultimo;
        const QString cabecalho =
            TicketProducao::cabecalho(porta.numComanda, m_clock.agora(), porta.mesa);
        const QList<ItemTicket> itens =
            m_roteamento.itens(terminal, tipoDoc, documento, porta.impressora, porta.ultimo);
        const QString corpo = TicketProducao::corpo(TicketProducao::atendentes(itens), itens);
        // A port whose items give no content prints nothing and is skipped.
        if (!TicketProducao::temConteudo(corpo))
            continue;
        const QStringList linhas =
            TicketProducao::ticket(cabecalho, corpo).split(QLatin1Char('\n'));
        imprimiu = true;
        // If this throws, the exception leaves before the marking, so items of ports already
        // printed stay pending and print again on the next run.
        m_impressao.ImprimeLinhas(porta.impressora, linhas);
        m_tickets.append(linhas);
    }
    // Marking runs once for the whole document, and only when at least one ticket was printed.
    if (imprimiu)
        AtualizaStatusImpressao(documento, ultimo);
}

void ImpressaoProducao::AtualizaStatusImpressao(int iDoc, qint64 iUltimoItem)
{
    try {
        m_roteamento.marcaImpressos(iDoc, iUltimoItem);
    } catch (const Falha& f) {
        throw Falha(u("Problemas ao atualizar status de impressão ") + f.mensagem());
    }
}

void ImpressaoProducao::enfileira(int documento, const QString& tipoDoc)
{
    const QList<FilaImpressora> linhas =
        m_roteamento.fila(m_config.NumeroTerminal, documento, tipoDoc);
    // Typed nulls, so each statement gets a NULL of the column's type.
    const QVariant semTexto{QMetaType::fromType<QString>()};
    const QVariant semNumero{QMetaType::fromType<int>()};
    for (const FilaImpressora& f : linhas) {
        // A positive list code fills COD_LISTA and leaves IMPRESSORA NULL: list 3 gives IMPRESSORA
        // NULL and COD_LISTA 3, while list 0 or NULL gives the port name and a NULL COD_LISTA.
        const bool porLista = !f.codLista.isNull() && f.codLista.toInt() > 0;
        const Parametros p{{u("DATA"), m_clock.agora()},
                           {u("DOCUMENTO"), QString::number(f.documento)},
                           {u("IMPRESSORA"), porLista ? semTexto : QVariant(f.impressora)},
                           {u("COD_LISTA"), porLista ? QVariant(f.codLista.toInt()) : semNumero}};
        // Written or set back to pending in one step, so two terminals leave one row.
        m_dm.emTransacao([&] {
            QSqlQuery q = m_dm.executa(u("qrInsereImpControle"), p);
            // When the insert changes no row, the existing row is updated with the same
            // parameters.
            if (q.numRowsAffected() <= 0)
                m_dm.executa(u("qrAtualizaImpControle"), p);
        });
    }
}
