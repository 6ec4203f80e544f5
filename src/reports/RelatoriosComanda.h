#pragma once

#include <QDate>
#include <QString>

class ConjuntoDados;
class TDMXAL;

// Comanda tracking, the kit report and the quote form: the statements and checks apart from
// their windows. Checks raise FalhaCampo with the control to focus.
namespace RelatoriosComanda
{
// Tracking "Visualizar": every document of any store and type that carried the number (the
// digits of the box) with a date in the period (the editors' dd/mm/yyyy texts). Answers the
// period line " Período: ini a fin".
QString rastreia(ConjuntoDados& cds, const QString& numero, const QString& inicial,
                 const QString& final);

// Kit run step: the open kits of the store by number range and period, synthetic into
// sintetico or analytic (the kit's lines) into analitico. The range boxes must hold whole
// numbers ("Grupo financeiro inválido!" / "Grupo fFinanceiro inválido!").
void executaKit(bool analitico, ConjuntoDados& sintetico, ConjuntoDados& analitico_,
                const QString& kitIni, const QString& kitFin, int codLoja, const QDate& dataIni,
                const QDate& dataFin);
// The same from the period boxes' texts: after the range, a box that holds no date stops it
// with "'x' não é uma data válida" (edDataIni / edDataFin) before anything is opened.
void executaKit(bool analitico, ConjuntoDados& sintetico, ConjuntoDados& analitico_,
                const QString& kitIni, const QString& kitFin, int codLoja, const QString& dataIni,
                const QString& dataFin);

// The quote form's store header.
struct DadosLoja {
    QString razaoSocial;
    QString cnpj; // empty when the column is null or empty
};
DadosLoja dadosLoja(TDMXAL& dm, int codLoja);
// Opens the open quote's open lines into cds; false when there is none (a closed or unknown
// quote, a comanda or kit number). Errors come as "Erro ao emitir o relatório: " + message.
bool carregaDav(ConjuntoDados& cds, qint64 numero);

// Band heights of the form, in screen pixels: the title band with or without the customer
// block, and a line with or without its observation.
inline int alturaTituloDav(bool clienteCompleto)
{
    return clienteCompleto ? 260 : 185;
}
inline int alturaDetalheDav(const QString& obs)
{
    return obs.isEmpty() ? 19 : 40;
}
} // namespace RelatoriosComanda
