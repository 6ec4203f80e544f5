#pragma once

class TfrmBrisvel;
class TDMXAL;
class TDMImpressao;

// Gives the main menu the table, terminal, condominium, quote, tracking and kit reports and
// the quote form.
void registraRelatorios2(TfrmBrisvel& principal, TDMXAL& dm, TDMImpressao& impressao);
