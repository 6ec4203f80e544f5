#pragma once

#include "LayoutPadrao.h"

#include <QStringList>

class TDMImpressao;
struct TConfigGeral;

// The open comandas report's outputs apart from its window: the printed layout, the item list
// and the QR receipt for the receipt printer, and the QR payload.
namespace ComandasAbertas
{
// Most items one QR code holds when the setting is missing, zero or negative.
constexpr int kItensPorQrPadrao = 25;
// Longest Base64 text put in one QR code: a code stays readable well within version 40 at
// error level M (2331 bytes); a comanda past it goes on in the next code.
constexpr int kMaxBase64PorQr = 1800;

// Title, captions, the group per comanda kept on one page with its heading and total.
Relatorio::Layout layout(const Relatorio::OpcoesPadrao& base);

// The item list, rows read from the first to the last (the query's order).
QStringList linhasImpressao(const FonteDados& dados);
// The QR receipt: a heading per comanda with its total, one QR code per itensPorQr items.
QStringList linhasQrCode(const FonteDados& dados, int itensPorQr);
// The JSON text of one QR code, members in the order cmd, pag, itens (every value a string).
QString payload(const QString& comanda, int pagina, const QList<QPair<QString, QString>>& itens);
// The quantity as the payload carries it: "1.5", "2".
QString quantidadePayload(double qtde);

// Sends the lines to the receipt printer of the settings; raises
// "Problemas ao realizar a impressão " + cause. The caller checked the port.
void imprimeRecibo(TDMImpressao& impressao, const QString& porta, const QStringList& linhas);
} // namespace ComandasAbertas
