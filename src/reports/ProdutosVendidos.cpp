/*
 * Turns the products sold filter into a query and then into text, for products, departments or
 * subdepartments. The grouping chooses the statement, its description column and its title.
 * consulta binds the dates, times, employee range and store, and copies the rows into a
 * three-column FonteTabela. listagem reads those columns back and lays them out in the 40-column
 * conference text.
 */
#include "ProdutosVendidos.h"

#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QSqlRecord>

namespace ProdutosVendidos
{

QString titulo(Listar l)
{
    // Listar::Produtos, and any value outside the enum, falls through to the products text after
    // the switch. campoDescricao and nomeInstrucao follow the same pattern.
    switch (l) {
    case Listar::Departamentos:
        return u("      CONFERÊNCIA DE DEPARTAMENTOS     ");
    case Listar::Subdepartamentos:
        return u("    CONFERÊNCIA DE SUBDEPARTAMENTOS    ");
    case Listar::Produtos:
        break;
    }
    return u("        CONFERÊNCIA DE PRODUTOS        ");
}

QString campoDescricao(Listar l)
{
    switch (l) {
    case Listar::Departamentos:
        return u("DESCRICAO_DEPART");
    case Listar::Subdepartamentos:
        return u("DESCRICAO_SUBDEPART");
    case Listar::Produtos:
        break;
    }
    return u("DESCRICAO");
}

QString nomeInstrucao(Listar l)
{
    switch (l) {
    case Listar::Departamentos:
        return u("qrRelDepVendidos");
    case Listar::Subdepartamentos:
        return u("qrRelSubDepVendidos");
    case Listar::Produtos:
        break;
    }
    return u("qrRelProdutosVendidos");
}

qint64 codigoFuncionario(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    // The text is trimmed, so " 12 " is accepted. Anything outside int fails the same way as
    // non-numeric text, so "3000000000" throws even though a qint64 would hold it.
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw Falha(u("'") + texto + u("' is not a valid integer value"));
    return v;
}

FonteTabela consulta(TDMXAL& dm, const Filtro& f)
{
    const qint64 ini = codigoFuncionario(f.funcIni);
    const qint64 fim = codigoFuncionario(f.funcFin);
    // The whole last day: a sale date carrying a time of day still belongs to its day.
    QSqlQuery q =
        dm.executa(nomeInstrucao(f.listar), {{u("p1"), QDateTime(f.dataIni, QTime(0, 0))},
                                             {u("p2"), QDateTime(f.dataFin, QTime(23, 59, 59))},
                                             {u("p3"), ini},
                                             {u("p4"), fim},
                                             {u("p5"), f.horaIni},
                                             {u("p6"), f.horaFin},
                                             {u("p7"), f.codLoja}});
    const QString desc = campoDescricao(f.listar);
    // The description column keeps the statement's own field name, and listagem reads it back with
    // the same campoDescricao. QTDE and TOTAL are upper case here, while the record is read by
    // "qtde" and "total".
    FonteTabela t({desc, u("QTDE"), u("TOTAL")});
    while (q.next())
        t.adiciona({q.record().value(desc).toString(), q.record().value(u("qtde")).toDouble(),
                    q.record().value(u("total")).toDouble()});
    return t;
}

QStringList listagem(const FonteDados& d, const Filtro& f)
{
    const QString iguais(40, QLatin1Char('='));
    const QString tracos(40, QLatin1Char('-'));
    QStringList r;
    r << iguais << titulo(f.listar)
      << u("Período: ") + f.dataIni.toString(u("dd/MM/yyyy")) + u(" - ") +
             f.dataFin.toString(u("dd/MM/yyyy"))
      << QString(9, QLatin1Char(' ')) + f.horaIni + u("   - ") + f.horaFin << iguais;
    // The heading's trailing blanks would carry it past the 40 columns.
    r << (u("Descrição").leftJustified(23) + u("  ") + u("Qtde").leftJustified(7) + u("  ") +
          u("Total").leftJustified(8))
             .trimmed();
    r << tracos;
    const QString desc = campoDescricao(f.listar);
    double soma = 0;
    for (int i = 0; i < d.linhas(); ++i) {
        const double qtde = d.valor(i, u("QTDE")).toDouble();
        const double total = d.valor(i, u("TOTAL")).toDouble();
        // Each number is padded to at least its column width (7 for the quantity, 8 for the
        // value). A wider one stays whole and is never cut.
        const QString q = Relatorio::formataNumero(qtde, u("0.000")).rightJustified(7);
        const QString v = Relatorio::formataNumero(total, u("0.00")).rightJustified(8);
        // The description loses whatever the numbers take past 7 and 8. For example, a quantity of
        // 8 characters and a value of 8 leave 23 - 1 = 22, so the line stays 22 + 1 + 8 + 1 + 8 =
        // 40. The max stops the width from going negative.
        const int largura = std::max(0, 23 - static_cast<int>(q.size() - 7 + v.size() - 8));
        r << d.valor(i, desc).toString().left(largura).leftJustified(largura) + QLatin1Char(' ') +
                 q + QLatin1Char(' ') + v;
        // The grand total adds the unrounded doubles, not the two-decimal text that was printed.
        soma += total;
    }
    const QString s = Relatorio::formataNumero(soma, u("0.00")).rightJustified(9);
    QString rotulo = u(" TOTAL GERAL:                  ");
    // A total wider than 9 characters takes room from the label's trailing blanks only. The chop
    // never goes below the label's first 13 characters, " TOTAL GERAL:".
    if (s.size() > 9)
        rotulo.chop(std::min(s.size() - 9, rotulo.size() - 13));
    r << QString() << tracos << rotulo + s << QString() << iguais;
    return r;
}

} // namespace ProdutosVendidos
