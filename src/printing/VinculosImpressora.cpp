/*
 * Reads and writes the routing rows through named queries of TDMXAL. grade serves the grid with
 * display names, procura reads one row, insere and altera write after a duplicate check, and
 * exclui deletes by ID. The optional sub-department travels as an int-typed null QVariant when
 * absent and is read back as nullopt from a null column. Checks come back as Resultado values, and
 * mensagem turns each one into the text shown.
 */
#include "VinculosImpressora.h"

#include "data/GravaLinha.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

namespace
{
QVariant sub(const std::optional<int>& s)
{
    // A typed null (int) rather than an invalid QVariant, so the parameter carries an integer
    // NULL.
    return s ? QVariant(*s) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> leSub(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}
} // namespace

QString VinculosImpressora::mensagem(Resultado resultado)
{
    switch (resultado) {
    case Resultado::ListaInvalida:
        return u("Lista inválida!");
    case Resultado::DepartamentoInvalido:
        return u("Departamento inválido!");
    case Resultado::ImpressoraInvalida:
        return u("Impressora inválida!");
    case Resultado::Repetido:
        return u("Registro já cadastrado!");
    case Resultado::Gravado:
        break;
    }
    // Gravado has no message, so an empty string is returned.
    return QString();
}

QList<LinhaVinculo> VinculosImpressora::grade()
{
    QList<LinhaVinculo> linhas;
    QSqlQuery q = m_dm.executa(u("qrImpressoraVincGrid"));
    while (q.next()) {
        LinhaVinculo l;
        l.vinculo.id = q.value(u("ID")).toInt();
        l.vinculo.lista = q.value(u("COD_LISTA")).toInt();
        l.vinculo.impressora = q.value(u("COD_IMP")).toInt();
        l.vinculo.departamento = q.value(u("COD_DEPART")).toInt();
        l.vinculo.subDepartamento = leSub(q.value(u("COD_SUBDEPART")));
        l.lista = q.value(u("LISTA")).toString();
        l.departamento = q.value(u("DEPARTAMENTO")).toString();
        l.subDepartamento = q.value(u("SUBDEPARTAMENTO")).toString();
        l.impressora = q.value(u("IMPRESSORA")).toString();
        linhas.append(l);
    }
    return linhas;
}

std::optional<VinculoImpressora> VinculosImpressora::procura(int id)
{
    // IDs of 0 or below count as none, and no query is run.
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("qrVinculoImpressora"), {{u("ID"), id}});
    if (!q.next())
        return std::nullopt;
    // Read by column position, so the query's columns must follow the field order of
    // VinculoImpressora, with the sub-department fourth.
    return VinculoImpressora{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             leSub(q.value(3)), q.value(4).toInt()};
}

VinculosImpressora::Resultado VinculosImpressora::insere(VinculoImpressora& vinculo)
{
    // Checked in this order, so only the first invalid field is reported.
    if (vinculo.lista <= 0)
        return Resultado::ListaInvalida;
    if (vinculo.departamento <= 0)
        return Resultado::DepartamentoInvalido;
    if (vinculo.impressora <= 0)
        return Resultado::ImpressoraInvalida;
    const Parametros valores{{u("COD_LISTA"), vinculo.lista},
                             {u("COD_DEPART"), vinculo.departamento},
                             {u("COD_SUBDEPART"), sub(vinculo.subDepartamento)},
                             {u("COD_IMP"), vinculo.impressora}};
    // A positive count from qrVinculoRepetidoLista stops the insert as Repetido, and nothing is
    // written.
    if (m_dm.escalar(u("qrVinculoRepetidoLista"), valores).toInt() > 0)
        return Resultado::Repetido;
    // The insert query returns the new ID, which the caller reads back from vinculo.
    vinculo.id = m_dm.escalar(u("qrInsereVinculo"), valores).toInt();
    return Resultado::Gravado;
}

VinculosImpressora::Resultado VinculosImpressora::altera(const VinculoImpressora& vinculo)
{
    const Parametros valores{{u("ID"), vinculo.id},
                             {u("COD_LISTA"), vinculo.lista},
                             {u("COD_DEPART"), vinculo.departamento},
                             {u("COD_SUBDEPART"), sub(vinculo.subDepartamento)},
                             {u("COD_IMP"), vinculo.impressora}};
    // altera makes no field checks of its own. Its duplicate query also receives the row's ID.
    if (m_dm.escalar(u("qrVinculoRepetido"), valores).toInt() > 0)
        return Resultado::Repetido;
    // Run through executaUmaLinha with the same parameters used in the duplicate check.
    executaUmaLinha(m_dm, u("qrAlteraVinculo"), valores);
    return Resultado::Gravado;
}

void VinculosImpressora::exclui(int id)
{
    m_dm.executa(u("qrExcluiVinculo"), {{u("ID"), id}});
}
