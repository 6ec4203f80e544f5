/*
 * Reads store start-up data: the kit printer model default in the settings file, the first store's
 * code, and the state and company name of a store.
 */
#include "DadosLoja.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "settings/Configuracao.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Writes "Bematech" only when the key is absent, so a model already chosen is never overwritten.
void GaranteModeloKit()
{
    const QString secao = QStringLiteral("KIT");
    const QString chave = QStringLiteral("Modelo");
    if (!ExisteChaveIni(kArquivoAtendimento, secao, chave))
        GravaIni(kArquivoAtendimento, secao, chave, QStringLiteral("Bematech"));
}

int PrimeiraLoja(TDMXAL& dm)
{
    return dm.escalar(QStringLiteral("qrPrimeiraLoja")).toInt();
}

EstadoLoja LeEstadoLoja(TDMXAL& dm, int codLoja)
{
    QSqlQuery q = dm.executa(QStringLiteral("SqlLoja"), {{QStringLiteral("PCOD_LOJA"), codLoja}});
    QString uf;
    QString razao;
    if (q.next()) {
        const QSqlRecord r = q.record();
        uf = q.value(r.indexOf(QStringLiteral("UF"))).toString().trimmed();
        razao = q.value(r.indexOf(QStringLiteral("RAZAO_SOCIAL"))).toString();
    }
    // Drains extra rows; the first row wins.
    while (q.next()) {
    }
    EstadoLoja e;
    // A missing row or a blank UF gives "PB". The company name is kept only for other states, so
    // for "PB" RSOCIAL stays empty.
    e.Estado = uf.isEmpty() ? QStringLiteral("PB") : uf;
    if (e.Estado != QLatin1String("PB"))
        e.RSOCIAL = razao;
    return e;
}
