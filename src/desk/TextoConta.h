#pragma once

#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The conference bill of the comanda desk laid out for a 40-column printer, without the
// database: what ImpressaoConta reads goes in, the lines to print come out.

enum class TipoConta { Sintetico, Analitico };

// One row of the bill's source: a product and price (synthetic) or one item (analytic).
struct ItemConta {
    int codProd = 0;
    QString descricao;
    Decimal preco;
    Decimal quantidade;
    Decimal total;
    Decimal acrescimo;
    // Analytic only.
    QString numComanda;
    QTime hora;
    QString atendente;
};

struct DadosConta {
    TipoConta tipo = TipoConta::Sintetico;
    QString loja;      // the store's RAZAO_SOCIAL
    QDateTime momento; // the print's date and time
    QString comandas;  // the "COMANDAS: " text
    QList<ItemConta> itens;
    QString rateio;            // edRateio's text: a share line from 2 people up
    QString mensagemAdicional; // MensagemAdicionalConferencia, two lines cut at the first "|"
};

namespace TextoConta
{
// Amounts with a decimal comma and no thousands separator ("1234,50"), rounded half away
// from zero on their decimal value.
QString valor(Decimal v, int casas);
// The text right-aligned in the column; a wider text comes out whole, never cut.
QString coluna(const QString& texto, int largura);
// The comanda text: the group label without blanks when grouped, else the comanda number.
QString comandas(const QString& rotuloGrupo, const QString& numComanda);
// The first n characters, counting a character outside the basic plane once.
QString esquerda(const QString& texto, int n);

QString cabecalho(const DadosConta& dados);
QString itens(const DadosConta& dados);
QString resumo(const DadosConta& dados);
QString rodape(const DadosConta& dados);
// The whole bill as printed lines; empty when there is no item to print.
QStringList linhas(const DadosConta& dados);
} // namespace TextoConta
