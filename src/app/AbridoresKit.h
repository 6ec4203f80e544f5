#pragma once

class TfrmBrisvel;
class TDMXAL;
class Interacao;
class ImpressorasSistema;
class QWidget;
struct ServicosAtendimento;

// The kit windows reached from the main menu, and what a kit window reaches outside itself.
void registraKits(TfrmBrisvel& principal, TDMXAL& dm);
void preencheServicosKit(ServicosAtendimento& s, TDMXAL& dm, ImpressorasSistema& impressoras,
                         Interacao& interacao, QWidget* pai);
