#pragma once

struct ServicosAtendimento;
class TDMXAL;
class TDMImpressao;
class Interacao;

// What an order entry window needs for quotes: the plain-text print-outs. The DAV printing
// window comes with the reports and is given here once it exists.
void servicosOrcamento(ServicosAtendimento& s, TDMXAL& dm, TDMImpressao& impressao,
                       Interacao& interacao);
