/*
 * Fills the quote print-out service of an order entry window. Each call builds a new printer with
 * the current clock and that window's settings.
 */
#include "ServicosOrcamento.h"

#include "orderentry/TfrmAtendimento.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "printing/ImpressaoOrcamento.h"

void servicosOrcamento(ServicosAtendimento& s, TDMXAL& dm, TDMImpressao& impressao,
                       Interacao& interacao)
{
    s.imprimeTextoOrcamento = [&dm, &impressao, &interacao](int documento, QChar tipo,
                                                            bool lancamento,
                                                            const ConfigAtendimento& config) {
        try {
            ImpressaoOrcamento i(dm, impressao, interacao, config, relogio());
            // lancamento picks the launch layout, otherwise the column document. A Falha becomes
            // an error message, so the caller never sees it.
            if (lancamento)
                i.ImprimeLancamento(documento, tipo);
            else
                i.ImprimeDocumentoColunas(documento, tipo);
        } catch (const Falha& f) {
            interacao.erro(f.mensagem());
        }
    };
}
