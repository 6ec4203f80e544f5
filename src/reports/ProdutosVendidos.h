#pragma once

#include "Relatorio.h"

#include <QDate>
#include <QStringList>

class TDMXAL;

// The products sold listing apart from its window: the statement chosen by the grouping, its
// parameters, and the 40-column conference text.
namespace ProdutosVendidos
{
enum class Listar { Produtos = 0, Departamentos = 1, Subdepartamentos = 2 };

struct Filtro {
    QDate dataIni, dataFin;
    QString horaIni = QStringLiteral("00:00:00"), horaFin = QStringLiteral("23:59:59");
    QString funcIni = QStringLiteral("1"), funcFin = QStringLiteral("9999");
    Listar listar = Listar::Produtos;
    int codLoja = 0;
};

QString titulo(Listar l);
QString campoDescricao(Listar l);
QString nomeInstrucao(Listar l);

// The employee code of a range box as a whole number; raises the conversion error
// "'x' is not a valid integer value" before anything is read or printed.
qint64 codigoFuncionario(const QString& texto);

// Runs the chosen statement; rows with the description, qtde and total.
FonteTabela consulta(TDMXAL& dm, const Filtro& f);

// The listing lines. A quantity or value wider than its column is printed whole: the
// description gives up the room, so that the line keeps its 40 columns.
QStringList listagem(const FonteDados& linhas, const Filtro& f);
} // namespace ProdutosVendidos
