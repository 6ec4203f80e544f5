#pragma once

class Interacao;
class ImpressorasSistema;
class TDMXAL;
class TfrmBrisvel;
struct ServicosAtendimento;

// Gives the main window its registration windows: printers (after an employee allowed to take
// cash out identifies), printing lists, routing, terminals and card blocking.
void registraCadastros(TfrmBrisvel& principal, TDMXAL& dm, Interacao& interacao,
                       const ImpressorasSistema& impressoras);

// The order entry window's consumer button: the comanda consumer window, modal, and the
// order entry window centred on the main window again when it closes.
void defineVinculoConsumidor(ServicosAtendimento& servicos, TDMXAL& dm, TfrmBrisvel& principal);
