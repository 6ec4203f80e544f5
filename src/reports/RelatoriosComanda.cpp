/*
 * Checks the report windows' boxes and opens the catalogue statements for comanda tracking, the
 * kit report and the quote form. A missing or malformed value raises FalhaCampo naming the control
 * to focus. Each opening function closes its ConjuntoDados before reopening it, so the set holds
 * only the latest run's rows. Statement texts are looked up in Catalogo by name for the data
 * module's engine, and values are bound by name; dadosLoja instead runs a named query directly
 * through TDMXAL.
 */
#include "RelatoriosComanda.h"

#include "FalhaCampo.h"
#include "data/Catalogo.h"
#include "ui/ConjuntoDados.h"

namespace
{
// Turns UTF-8 literals, including the accented messages, into QString.
QString u8(const char* t)
{
    return QString::fromUtf8(t);
}
} // namespace

namespace RelatoriosComanda
{

QString rastreia(ConjuntoDados& cds, const QString& numero, const QString& inicial,
                 const QString& final)
{
    // Only the box's digits count; a box with none stops here, before either date is read, so the
    // number's error is reported first.
    const auto comanda = LeituraCampos::inteiroDosDigitos(numero);
    if (!comanda)
        throw FalhaCampo(u8("EdInicial"), u8("Comanda não informada!"));
    const QDate ini = LeituraCampos::data(inicial);
    if (!ini.isValid())
        throw FalhaCampo(u8("Inicial"), u8("Data incial inválida!"));
    const QDate fin = LeituraCampos::data(final);
    if (!fin.isValid())
        throw FalhaCampo(u8("Final"), u8("Data incial inválida!"));
    // The period line repeats the texts as typed, not the parsed dates.
    const QString periodo = u8(" Período: ") + inicial + u8(" a ") + final;
    // Closing first lets the same set be reopened for a new period.
    cds.fecha();
    cds.abre(Catalogo::texto(u8("sqlRastreamentoComanda"), cds.dm().motor()),
             {{u8("comanda"), *comanda}, {u8("dataIni"), ini}, {u8("dataFin"), fin}});
    return periodo;
}

namespace
{
// Start box checked first, so when both boxes are bad its control gets the focus.
std::pair<int, int> faixaKits(const QString& kitIni, const QString& kitFin)
{
    const auto ini = LeituraCampos::inteiro(kitIni);
    if (!ini)
        throw FalhaCampo(u8("EdInicial"), u8("Grupo financeiro inválido!"));
    const auto fin = LeituraCampos::inteiro(kitFin);
    if (!fin)
        throw FalhaCampo(u8("EdFinal"), u8("Grupo fFinanceiro inválido!"));
    return {*ini, *fin};
}
} // namespace

void executaKit(bool analitico, ConjuntoDados& sintetico, ConjuntoDados& analitico_,
                const QString& kitIni, const QString& kitFin, int codLoja, const QString& dataIni,
                const QString& dataFin)
{
    // Checks the range ahead of the dates, so a bad range is reported before a bad date. The pair
    // is discarded, and the QDate overload reads the range again.
    faixaKits(kitIni, kitFin);
    // dataOuErro raises for the named control when the text holds no date.
    const QDate ini = LeituraCampos::dataOuErro(u8("edDataIni"), dataIni);
    const QDate fin = LeituraCampos::dataOuErro(u8("edDataFin"), dataFin);
    executaKit(analitico, sintetico, analitico_, kitIni, kitFin, codLoja, ini, fin);
}

void executaKit(bool analitico, ConjuntoDados& sintetico, ConjuntoDados& analitico_,
                const QString& kitIni, const QString& kitFin, int codLoja, const QDate& dataIni,
                const QDate& dataFin)
{
    const auto [ini, fin] = faixaKits(kitIni, kitFin);
    // An invalid date would be bound as NULL and find nothing, as if there were no kits.
    if (!dataIni.isValid() || !dataFin.isValid())
        throw FalhaCampo(dataIni.isValid() ? u8("edDataFin") : u8("edDataIni"),
                         u8("Data inválida!"));
    // Only the set for the chosen mode is reopened; the other keeps its rows.
    ConjuntoDados& cds = analitico ? analitico_ : sintetico;
    cds.fecha();
    cds.abre(Catalogo::texto(analitico ? u8("sqlRelKitAnalitico") : u8("sqlRelKitSintetico"),
                             cds.dm().motor()),
             {{u8("PDOCINI"), ini},
              {u8("PDOCFIN"), fin},
              {u8("PLOJA"), codLoja},
              {u8("PDATAINI"), QDateTime(dataIni, QTime(0, 0))},
              {u8("PDATAFIN"), QDateTime(dataFin, QTime(0, 0))}});
}

DadosLoja dadosLoja(TDMXAL& dm, int codLoja)
{
    DadosLoja d;
    // Both fields stay empty when the store code finds no row.
    QSqlQuery q = dm.executa(u8("SqlLoja"), {{u8("PCOD_LOJA"), codLoja}});
    if (q.next()) {
        d.razaoSocial = q.value(u8("RAZAO_SOCIAL")).toString();
        d.cnpj = q.value(u8("CNPJ")).toString();
    }
    // Releases the query's result set before returning.
    q.finish();
    return d;
}

bool carregaDav(ConjuntoDados& cds, qint64 numero)
{
    try {
        cds.fecha();
        // A number beyond any document's range finds nothing, as an unknown number does.
        if (numero <= 0 || numero > std::numeric_limits<int>::max())
            return false;
        cds.abre(Catalogo::texto(u8("sqlRelDav"), cds.dm().motor()),
                 {{u8("pDAV"), static_cast<int>(numero)}});
        // True only when the statement returned at least one row.
        return !cds.vazio();
    } catch (const Falha& f) {
        throw Falha(u8("Erro ao emitir o relatório: ") + f.mensagem());
    }
}

} // namespace RelatoriosComanda
