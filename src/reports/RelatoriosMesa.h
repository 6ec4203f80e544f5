#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ConjuntoDados;
class TDMXAL;

// Ticket per table and product analysis: only comandas closed with a receipt, not cancelled,
// with occupants, and their live items. Checks raise FalhaCampo with the control to focus.
namespace RelatoriosMesa
{
// "Executar" of the ticket per table: fills cds with DATA, MESA, OCUPANTES, TOTAL, TK_MEDIO.
void executaTicket(ConjuntoDados& cds, const QString& mesaInicial, const QString& mesaFinal,
                   const QDate& dataIni, const QDate& dataFin);

// The summary: sums of TOTAL and OCUPANTES and their quotient (0 when there are no customers).
struct Totais {
    double total = 0;
    qint64 clientes = 0;
    double ticket = 0;
};
Totais totaisTicket(const ConjuntoDados& cds);

// "Executar" of the product analysis: DATA, COD_PROD, DESCRICAO, OCORRENCIA_PROD, QTDE,
// TOTCLIENTE.
void executaAnalise(ConjuntoDados& cds, const QString& produto, const QDate& dataIni,
                    const QDate& dataFin);

// Enter in the product box.
struct EntradaProduto {
    enum class Acao {
        AbrePesquisa,   // empty or "0"
        CodigoInvalido, // negative: "Código inválido."
        Encontrado,
        NaoEncontrado, // "Nenhum produto foi encontrado."
        Limpa,         // not a number: cleared without a message
    };
    Acao acao = Acao::Limpa;
    int codigo = 0;
    QString descricao;
};
EntradaProduto entraProduto(TDMXAL& dm, int codLoja, const QString& texto);

// The search panel: active products of the store whose description starts with the text,
// or all of them when it is empty. Answers the number of rows.
int pesquisaProdutos(ConjuntoDados& cds, int codLoja, const QString& texto);
} // namespace RelatoriosMesa
