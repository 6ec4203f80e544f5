/*
 * Manages the grouping panel. AtualizarPainelAgrupar fills the free comandas and the existing
 * groups from two catalogue statements filtered by shop and document type, and each write below
 * reloads them when it ends. doc_vinc and Memo1 hold the group being edited: escolheGrupo sets
 * both from a groups row, and NovoVinculo clears them so that the next join starts a new group.
 * adiciona treats any affected-row count other than one as a change made on another terminal. The
 * service charge goes through one statement, with a percentage of 0 used to remove it.
 */
#include "AgrupaComandas.h"

#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QSqlQuery>

AgrupaComandas::AgrupaComandas(GestaoComandas::Contexto contexto, QString sTipoForm)
    : m_c(contexto), m_tipo(std::move(sTipoForm))
{
}

QVariantMap AgrupaComandas::filtro() const
{
    // The second type widens a "K" desk to "T" as well; any other type is passed twice.
    const QString kit = m_tipo == QLatin1String("K") ? u("T") : m_tipo;
    return {{u("PLOJA"), m_c.codLoja}, {u("pTipo"), m_tipo}, {u("pTipo2"), kit}};
}

void AgrupaComandas::AtualizarPainelAgrupar()
{
    // doc_vinc is kept on purpose, so that the step at the end can refill Memo1 from the reloaded
    // groups.
    Memo1.clear();
    m_livres.clear();
    m_grupos.clear();
    try {
        QSqlQuery q = m_c.dm.executa(u("qrCmdAgrupar"), filtro());
        while (q.next())
            m_livres << ComandaLivre{q.value(0).toInt(), q.value(1).toInt()};
        // The first result is released before the second statement runs on the same connection.
        q.finish();
        QSqlQuery g = m_c.dm.executa(u("qrCmdAgrupadas"), filtro());
        while (g.next())
            m_grupos << GrupoComandas{g.value(0).toInt(), g.value(1).toInt(),
                                      g.value(2).toString()};
        g.finish();
    } catch (const Falha& f) {
        // After a failed load the lists keep only the rows read so far.
        m_c.interacao.erro(f.mensagem());
    }
    // If the group was dissolved elsewhere, linhaGrupo gives -1 and escolheGrupo ignores it: Memo1
    // stays empty while doc_vinc keeps the old number.
    if (doc_vinc > 0)
        escolheGrupo(linhaGrupo());
}

int AgrupaComandas::linhaGrupo() const
{
    for (int i = 0; i < m_grupos.size(); ++i)
        if (m_grupos[i].COD_VINCULO == doc_vinc)
            return i;
    return -1;
}

void AgrupaComandas::NovoVinculo()
{
    Memo1.clear();
    doc_vinc = 0;
}

void AgrupaComandas::escolheGrupo(int linha)
{
    if (linha < 0 || linha >= m_grupos.size())
        return;
    Memo1 = m_grupos[linha].comandas;
    doc_vinc = m_grupos[linha].COD_VINCULO;
}

bool AgrupaComandas::adiciona(int linhaLivre)
{
    if (linhaLivre < 0 || linhaLivre >= m_livres.size())
        return false;
    const int doc = m_livres[linhaLivre].DOCUMENTO;
    // Example: with doc_vinc 30 and Memo1 filled, free document 42 joins group 30. Right after
    // NovoVinculo, 42 becomes its own vinculo and heads a new group.
    const bool noGrupo = !Memo1.isEmpty() && doc_vinc > 0;
    const int vinculo = noGrupo ? doc_vinc : doc;
    int n = 0;
    try {
        QSqlQuery q =
            m_c.dm.executa(u("qrAgrupaComanda"), {{u("pVinculo"), vinculo}, {u("pDoc"), doc}});
        n = q.numRowsAffected();
        q.finish();
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        AtualizarPainelAgrupar();
        return false;
    }
    // A count of 0 means the comanda was taken or changed meanwhile. doc_vinc is left as it was.
    if (n != 1) {
        m_c.interacao.atencao(GestaoComandas::mensagemAlterada());
        AtualizarPainelAgrupar();
        return false;
    }
    // Set before the reload, so the new or grown group is found again and shown in Memo1.
    doc_vinc = vinculo;
    AtualizarPainelAgrupar();
    return true;
}

bool AgrupaComandas::adicionaNumero(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    // The number is matched against the free list as last loaded. Text that is not a number, or a
    // number not in that list, both end in the "not found" message.
    for (int i = 0; ok && i < m_livres.size(); ++i)
        if (m_livres[i].NUM_COMANDA == numero)
            return adiciona(i);
    m_c.interacao.mensagem(u("Comanda não encontrada."));
    return false;
}

bool AgrupaComandas::Desagrupar()
{
    if (doc_vinc <= 0 || Memo1.isEmpty())
        return false;
    if (!m_c.interacao.pergunta(u("Confirmação"), u("Desagrupar conjunto de comandas?")))
        return false;
    try {
        m_c.dm.executa(u("qrDesagrupa"), {{u("pVinculo"), doc_vinc}}).finish();
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        return false;
    }
    AtualizarPainelAgrupar();
    return true;
}

// The statement gets both the row's document and its COD_VINCULO. It returns true whenever nothing
// was raised, without checking affected rows.
bool AgrupaComandas::servico(const LinhaGrade& linha, double percentual)
{
    try {
        m_c.dm
            .executa(u("qrServico"), {{u("pPerc"), percentual},
                                      {u("pDoc"), linha.DOCUMENTO},
                                      {u("pVinculo"), linha.COD_VINCULO}})
            .finish();
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        return false;
    }
    return true;
}

bool AgrupaComandas::AdicionarServico(const LinhaGrade& linha, double taxaServico)
{
    if (!m_c.interacao.pergunta(u("Informação"),
                                u("Atenção!\rDeseja realmente Adicionar o Serviço?")))
        return false;
    // A rate of 0 or below falls back to 10: 0 gives 10.0, while 12.5 stays 12.5.
    return servico(linha, taxaServico > 0 ? taxaServico : 10.0);
}

bool AgrupaComandas::RemoverServico(const LinhaGrade& linha)
{
    return servico(linha, 0);
}
