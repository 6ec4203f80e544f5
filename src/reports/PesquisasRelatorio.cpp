/*
 * Runs the report searches. Each public search refuses a zero or empty lower bound with a message.
 * It then composes a SELECT from schema-resolved table and column names and a checked ORDER BY,
 * binds every value, and calls abre, which reopens the shared data set and tells the user when the
 * range came back empty. Both refusals end in AbortoSilencioso, so callers stop without a second
 * message; bad flags, orders or leave conditions raise Falha instead.
 */
#include "PesquisasRelatorio.h"

#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "ui/ConjuntoDados.h"
#include "ui/Esquema.h"

#include <QRegularExpression>

namespace
{
const QString kZero = QStringLiteral("Informe um valor maior que zero para código inicial! ");
const QString kVazio = QStringLiteral("Informe um valor diferente de vazio para código inicial! ");

// Accepts only T or F, ignoring case and surrounding spaces, and returns it uppercased: " t "
// becomes "T"; anything else, empty included, raises Falha with the value as given.
QString flag(const QString& v)
{
    const QString t = v.trimmed().toUpper();
    if (t != QLatin1String("T") && t != QLatin1String("F"))
        throw Falha(u("Valor de situação inválido: ") + v);
    return t;
}
} // namespace

QString PesquisasRelatorio::ordemSegura(Esquema& esquema, const QStringList& tabelas,
                                        const QString& ordem)
{
    // One term is an optional qualifier and dot, a column name and an optional ASC or DESC, with
    // spaces allowed around them; case-insensitive, so "c.nome desc" captures "c", "nome" and
    // "desc".
    static const QRegularExpression termo(
        QStringLiteral("^\\s*(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)"
                       "(?:\\s+(ASC|DESC))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList partes;
    // Split on commas only, so an empty order or a trailing comma yields an empty term that fails
    // the match and raises Falha.
    for (const QString& t : ordem.split(QLatin1Char(','))) {
        const auto m = termo.match(t);
        bool existe = false;
        // The column must exist in at least one listed table; the qualifier takes no part in that
        // check.
        if (m.hasMatch())
            for (const QString& tabela : tabelas)
                existe = existe || esquema.temColuna(tabela, m.captured(2));
        if (!existe)
            throw Falha(u("Ordem inválida: ") + t.trimmed());
        // Rebuilt from the captures, so stray spacing goes and only the direction is uppercased: "
        // c.nome   desc" becomes "c.nome DESC", and terms are joined with ", ".
        QString p = m.captured(1).isEmpty() ? QString() : m.captured(1) + QLatin1Char('.');
        p += m.captured(2);
        if (!m.captured(3).isEmpty())
            p += QLatin1Char(' ') + m.captured(3).toUpper();
        partes << p;
    }
    return partes.join(u(", "));
}

void PesquisasRelatorio::abre(const QString& sql, const QVariantMap& parametros,
                              const QString& faixa)
{
    m_cds.fecha();
    m_cds.abre(sql, parametros);
    if (m_cds.vazio()) {
        m_interacao.mensagem(u("Informação!\rNenhum registro encontrado entre [ ") + faixa +
                             u(" ]"));
        // Thrown after the message so the caller's action ends without a second one.
        throw AbortoSilencioso();
    }
}

void PesquisasRelatorio::PesquisaEmpresa(const QString& Tabela, const QString& Campo,
                                         qint64 Inicial, qint64 Final, const QString& Ordem)
{
    // Only zero is refused; a Final below Inicial passes, the BETWEEN returns no rows, and abre
    // reports the empty range.
    if (Inicial == 0) {
        m_interacao.mensagem(kZero);
        throw AbortoSilencioso();
    }
    Esquema e(m_cds.dm());
    // Table and column names are resolved through the schema before being spliced into the text;
    // only the range values are bound.
    const QString t = e.tabela(Tabela);
    const QString sql = u("SELECT * FROM ") + t + u(" WHERE ") + e.coluna(t, Campo) +
                        u(" BETWEEN :ini AND :fim ORDER BY ") + ordemSegura(e, {t}, Ordem);
    abre(sql, {{u("ini"), Inicial}, {u("fim"), Final}},
         QString::number(Inicial) + u(" e ") + QString::number(Final));
}

void PesquisasRelatorio::PesquisaPadrao(const QString& Tabela, const QString& Campo, qint64 Inicial,
                                        qint64 Final, const QString& Ordem)
{
    if (Inicial == 0) {
        m_interacao.mensagem(kZero);
        throw AbortoSilencioso();
    }
    Esquema e(m_cds.dm());
    const QString t = e.tabela(Tabela);
    const QString sql = u("SELECT * FROM ") + t + u(" WHERE COD_LOJA = :loja AND ") +
                        e.coluna(t, Campo) + u(" BETWEEN :ini AND :fim ORDER BY ") +
                        ordemSegura(e, {t}, Ordem);
    abre(sql, {{u("loja"), m_codLoja}, {u("ini"), Inicial}, {u("fim"), Final}},
         QString::number(Inicial) + u(" e ") + QString::number(Final));
}

void PesquisasRelatorio::PesquisaCliente(qint64 Inicial, qint64 Final, const QString& wativo_S,
                                         const QString& wativo_N, const QString& wprazo_s,
                                         const QString& wprazo_n, const QString& ordem)
{
    if (Inicial == 0) {
        m_interacao.mensagem(kZero);
        throw AbortoSilencioso();
    }
    Esquema e(m_cds.dm());
    const QString sql =
        u("SELECT * FROM CLIENTE WHERE COD_LOJA = :loja AND COD_CLI BETWEEN :ini AND :fim "
          "AND CHK_ATIVO in(:a1, :a2) AND CHK_CADERNETA in(:p1, :p2) ORDER BY ") +
        ordemSegura(e, {u("CLIENTE")}, ordem);
    // flag runs while the map is built, so a bad flag raises Falha before any query; equal values
    // narrow an IN list to one, e.g. a1 = a2 = "T" keeps only rows whose CHK_ATIVO is "T".
    abre(sql,
         {{u("loja"), m_codLoja},
          {u("ini"), Inicial},
          {u("fim"), Final},
          {u("a1"), flag(wativo_S)},
          {u("a2"), flag(wativo_N)},
          {u("p1"), flag(wprazo_s)},
          {u("p2"), flag(wprazo_n)}},
         QString::number(Inicial) + u(" e ") + QString::number(Final));
}

void PesquisasRelatorio::PesquisaFuncionario(qint64 Inicial, qint64 Final, const QString& ativo,
                                             const QString& ordem)
{
    if (Inicial == 0) {
        m_interacao.mensagem(kZero);
        throw AbortoSilencioso();
    }
    const QString teste = ativo.simplified().toUpper();
    QString condicao;
    // Only these two exact tests are spliced in, after simplified() and toUpper() normalise them
    // ("is  not null" becomes "IS NOT NULL"); empty adds no condition and anything else raises
    // Falha.
    if (teste == QLatin1String("IS NULL") || teste == QLatin1String("IS NOT NULL"))
        condicao = u(" AND C.DATA_AFASTAMENTO ") + teste;
    else if (!teste.isEmpty())
        throw Falha(u("Condição de afastamento inválida: ") + ativo);
    Esquema e(m_cds.dm());
    const QString sql = u("SELECT C.*, S.DESCRICAO FROM FUNCIONARIO C LEFT OUTER JOIN SETOR S "
                          "ON (C.COD_SETOR = S.COD_SETOR) WHERE C.COD_LOJA = :loja AND "
                          "C.COD_FUNC BETWEEN :ini AND :fim") +
                        condicao + u(" ORDER BY ") +
                        ordemSegura(e, {u("FUNCIONARIO"), u("SETOR")}, ordem);
    abre(sql, {{u("loja"), m_codLoja}, {u("ini"), Inicial}, {u("fim"), Final}},
         QString::number(Inicial) + u(" e ") + QString::number(Final));
}

void PesquisasRelatorio::pesquisaPromocao(const QString& tabela, const QString& campo,
                                          const QString& inicial, const QString& final,
                                          const QString& ordem)
{
    // Text bounds: only the empty string is refused here, so a lower bound made of spaces passes.
    if (inicial.isEmpty()) {
        m_interacao.mensagem(kVazio);
        throw AbortoSilencioso();
    }
    Esquema e(m_cds.dm());
    const QString t = e.tabela(tabela);
    const QString sql = u("SELECT * FROM ") + t + u(" WHERE COD_LOJA = :loja AND ") +
                        e.coluna(t, campo) + u(" BETWEEN :ini AND :fim ORDER BY ") +
                        ordemSegura(e, {t}, ordem);
    abre(sql, {{u("loja"), m_codLoja}, {u("ini"), inicial}, {u("fim"), final}},
         inicial + u(" e ") + final);
}
