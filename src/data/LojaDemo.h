#pragma once

class TDMXAL;

// The embedded demo shop: a small bar-restaurant made when the SQLite file does not exist,
// so that a newcomer can open a comanda at once.
namespace LojaDemo
{
// The back-office tables this program reads, with their keys and indexes (before the upgrade).
void criaEstrutura(TDMXAL& dm);
// The shop's rows (after the upgrade, which creates the printing tables).
void preenche(TDMXAL& dm);
// A few open comandas for the comanda desk: card 7 with an item cancelled at the counter and
// the group 21-22-23 with its service charge and the draught beer at two prices. Written by
// the program when it made the shop, so tests start without open documents.
void comandas(TDMXAL& dm);
// Person type of the customers (written by preenche).
void tiposDeCliente(TDMXAL& dm);
// Two open quotes and a settled one (written by comandas).
void orcamentos(TDMXAL& dm);
// Product kits: a permanent kit with the draught beer off its promotion price (the price
// alert), one with two label rows, one with a cancelled line, a temporary and a closed kit.
void kits(TDMXAL& dm);
// The rows of the registration windows: terminal 2, a second blocked card, consumer links
// (called by preenche).
void cadastros(TDMXAL& dm);
// The month of the reports: settled comandas of this month with cancellations, their sales in
// the back office's sales tables, and an open comanda of 30 item rows.
void relatorios(TDMXAL& dm);
// Settled comandas with tables, occupants and receipts on two terminals, quotes of both
// customer groups and kits, for the table, terminal, quote and kit reports.
void relatorios2(TDMXAL& dm);
} // namespace LojaDemo
