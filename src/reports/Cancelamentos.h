#pragma once

#include "LayoutPadrao.h"

class TDMXAL;

// The cancellation and productivity reports apart from their windows.
namespace Cancelamentos
{
// The default upper comanda number: the highest comanda number there is; empty when there is
// no comanda. Raises Falha when the statement fails.
QString maiorComanda(TDMXAL& dm);

// "Período: 01/02/2024 a 29/02/2024  Comanda: 1 a 99"
QString linhaPeriodo(const QString& ini, const QString& fim, const QString& cmdIni,
                     const QString& cmdFim);

// By comanda: a group per day with "Total dia", "Total Geral" at the end.
Relatorio::Layout layoutPorComanda(const Relatorio::OpcoesPadrao& base, const QString& periodo);
// By item: per day, then per comanda with "Total Comanda", "Total dia", "Total Geral".
Relatorio::Layout layoutPorItem(const Relatorio::OpcoesPadrao& base, const QString& periodo);

// The cancelled share: cancelled items per item not cancelled, in percent; empty when every
// item was cancelled (no divisor).
QVariant PercCancel(qint64 quantCancel, qint64 quantTotal);
Relatorio::Layout layoutProdutividade(const Relatorio::OpcoesPadrao& base);
} // namespace Cancelamentos
