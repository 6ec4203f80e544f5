#pragma once

struct ServicosAtendimento;
class TDMXAL;
class TDMImpressao;
class Interacao;

// What an order entry window needs for quotes: the plain-text print-outs (the DAV printing
// window is given beside it, in main).
void servicosOrcamento(ServicosAtendimento& s, TDMXAL& dm, TDMImpressao& impressao,
                       Interacao& interacao);
