/*
 * Reads and writes card blocks through TDMXAL's named queries, and turns typed card text into a
 * number first. numeroCartela and RegistroExiste raise every problem as a Falha with the same
 * "Erro ao verificar comanda existe " prefix, through recusa. bloqueia and exclui each run their
 * two statements in one emTransacao call, so the block table and the card registry change
 * together. altera writes the block row alone.
 */
#include "BloqueioCartelas.h"

#include "data/GravaLinha.h"
#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <limits>

namespace
{
// Never returns: every refusal of a typed card leaves through this throw, so callers need no
// return after calling it.
[[noreturn]] void recusa(const QString& motivo)
{
    throw Falha(u("Erro ao verificar comanda existe ") + motivo);
}
} // namespace

int BloqueioCartelas::numeroCartela(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        recusa(u("comanda não informada"));
    // Only ASCII '0' to '9' pass, so "-5", "4 2" or "1e3" are refused here before any conversion.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            recusa(u("'") + t + u("' não é um número de comanda"));
    bool ok = false;
    // A text over 18 digits skips conversion and leaves ok false. Up to 18 digits always fits a
    // qlonglong, so int overflow shows up only in the comparison below: "2147483648" is refused
    // and "2147483647" passes.
    const qlonglong n = t.size() <= 18 ? t.toLongLong(&ok) : 0;
    if (!ok || n > std::numeric_limits<int>::max())
        recusa(u("'") + t + u("' está acima do maior número de comanda"));
    return static_cast<int>(n);
}

bool BloqueioCartelas::RegistroExiste(int codLoja, const QString& comanda)
{
    const int cartela = numeroCartela(comanda);
    try {
        return m_dm.escalar(u("qrCartelaBloqueada"),
                            {{u("COD_LOJA"), codLoja}, {u("COD_CARTELA"), cartela}})
                   .toInt() > 0;
    } catch (const Falha& f) {
        // A database failure is raised again with the same prefix, with its own message as the
        // reason.
        recusa(f.mensagem());
    }
}

std::optional<BloqueioCartela> BloqueioCartelas::procura(int codLoja, int cartela)
{
    QSqlQuery q = m_dm.executa(u("sqlBloqueioCartela"),
                               {{u("PCOD_LOJA"), codLoja}, {u("PCOD_CARTELA"), cartela}});
    if (!q.next())
        return std::nullopt;
    return BloqueioCartela{q.value(0).toInt(), TDMXAL::lerData(q.value(1)), q.value(2).toInt()};
}

QList<BloqueioCartela> BloqueioCartelas::lista()
{
    QList<BloqueioCartela> r;
    QSqlQuery q = m_dm.executa(u("cdsComdBloq"));
    while (q.next())
        r.append({q.value(0).toInt(), TDMXAL::lerData(q.value(1)), 0});
    return r;
}

void BloqueioCartelas::bloqueia(const BloqueioCartela& b)
{
    m_dm.emTransacao([&] {
        // The registry statement runs before the block insert, inside the same emTransacao call.
        m_dm.executa(u("qrRegistraCartelaBloqueada"), {{u("NUM_COMANDA"), b.cartela}});
        m_dm.executa(u("qrInsereBloqueio"),
                     {{u("COD_CARTELA"), b.cartela}, {u("DATA"), b.data}, {u("COD_LOJA"), b.loja}});
    });
}

void BloqueioCartelas::altera(int codLoja, int cartelaAnterior, const BloqueioCartela& b)
{
    executaUmaLinha(m_dm, u("qrAlteraBloqueio"),
                    {{u("COD_CARTELA"), b.cartela},
                     {u("DATA"), b.data},
                     {u("COD_LOJA"), b.loja},
                     {u("COD_LOJA_ANTERIOR"), codLoja},
                     {u("COD_CARTELA_ANTERIOR"), cartelaAnterior}});
}

void BloqueioCartelas::exclui(int codLoja, int cartela)
{
    try {
        m_dm.emTransacao([&] {
            m_dm.executa(u("qrExcluiBloqueio"),
                         {{u("COD_LOJA"), codLoja}, {u("COD_CARTELA"), cartela}});
            m_dm.executa(u("qrLiberaCartela"), {{u("NUM_COMANDA"), cartela}});
        });
    } catch (const Falha& f) {
        throw Falha(u("Problemas ao excluir comanda ") + f.mensagem());
    }
}
