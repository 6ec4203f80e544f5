/*
 * Reads and writes observation texts through named statements of the data module. insere and
 * altera pass the text through validada, which refuses blank text with ObservacaoInvalida and
 * otherwise returns it upper-cased and cut to 100 characters. Item observations are written as
 * given, cut to kTamanhoObsItem.
 */
#include "Observacoes.h"

#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

namespace
{
QString validada(const QString& observacao)
{
    // Text made only of spaces is refused just like empty text.
    if (observacao.trimmed().isEmpty())
        throw ObservacaoInvalida();
    return observacao.toUpper().left(100);
}
} // namespace

ObservacaoInvalida::ObservacaoInvalida() : Falha(u("Observação inválida!")) {}

QString Observacoes::texto(int codObs)
{
    return procura(codObs).value_or(QString());
}

std::optional<QString> Observacoes::procura(int codObs)
{
    // Codes of zero or below skip the query and count as no observation.
    if (codObs <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("qrObservacao"), {{u("PCOD_OBS"), codObs}});
    if (!q.next())
        return std::nullopt;
    return q.value(u("OBSERVACAO")).toString();
}

void Observacoes::gravaNoItem(int documento, int numItem, const QString& observacao)
{
    m_dm.executa(u("qrGravaObsItem"), {{u("OBS"), observacao.left(kTamanhoObsItem)},
                                       {u("DOCUMENTO"), documento},
                                       {u("NUM_ITEM"), numItem}});
}

int Observacoes::insere(const QString& observacao)
{
    const QString texto = validada(observacao);
    // The statement's single value, read as an int, is returned as the new observation's code.
    return m_dm.escalar(u("qrInsereObservacao"), {{u("OBSERVACAO"), texto}}).toInt();
}

void Observacoes::altera(int codObs, const QString& observacao)
{
    m_dm.executa(u("qrAlteraObservacao"),
                 {{u("OBSERVACAO"), validada(observacao)}, {u("COD_OBS"), codObs}});
}

void Observacoes::exclui(int codObs)
{
    m_dm.executa(u("qrExcluiObservacao"), {{u("COD_OBS"), codObs}});
}
