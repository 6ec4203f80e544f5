#pragma once

#include "LayoutsRelatorios2.h"

// Pieces the document layouts share.
namespace LayoutsRelatorios2::comum
{
inline const QString kValor = QStringLiteral("#0.00");
inline const QString kQtde = QStringLiteral("#0.000");

inline Relatorio::Fonte f8(bool negrito = false)
{
    return Relatorio::fonte(8, negrito);
}

// The frame's header with "Tipo:" and "Período:", and the summary "Total Geral:".
Relatorio::Layout base(const Cabecalho& c);
// "Data:" and the document date.
Relatorio::Grupo grupoData();
// A comanda with its line "Comanda:" number and time, "Cliente:", "Baixa:", "Canc:" and the
// item captions, closed by "Total da Comanda:" (analytic).
Relatorio::Grupo grupoComandaAnalitico();
// One footer line per comanda: number, time, customer, "Baixa:", "Canc:", its total.
Relatorio::Grupo grupoComandaSintetico();
// The analytic item line: product code and description, quantity, unit price, total.
void detalheItem(Relatorio::Banda& detalhe, double largura);
// One footer line per product: code, description, unit price, summed quantity and total.
Relatorio::Grupo grupoProduto(double largura);
// A group with a caption and a code + name in its header and a labelled total in its footer.
Relatorio::Grupo grupoTotal(const QString& campo, const QString& rotulo, const QString& campoNome,
                            const QString& rotuloTotal, double largura, bool mostraCodigo = true);
// A labelled sum of vlr_total at the right of a band.
void total(Relatorio::Banda& banda, double y, const QString& rotulo, double largura,
           bool negrito = true);
} // namespace LayoutsRelatorios2::comum
