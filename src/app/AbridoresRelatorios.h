#pragma once

class TfrmBrisvel;
class TDMXAL;
class TDMImpressao;

// Gives the main menu the report windows of open comandas, products sold, cancellations and
// productivity: each opens modally, one at a time, and is freed when closed.
void registraRelatorios(TfrmBrisvel& principal, TDMXAL& dm, TDMImpressao& impressao);
