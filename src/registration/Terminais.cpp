/*
 * Maps Terminal to and from CMD_TERMINAIS through named queries. valores builds the one parameter
 * set shared by insert and edit. altera adds COD_TERM_ANTERIOR to that set, so the row is found by
 * its stored code while COD_TERM may change. Reading turns each switch into "T" or "F" through
 * chk, and valida runs before either write.
 */
#include "Terminais.h"

#include "data/GravaLinha.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

namespace
{
// The description is upper-cased and cut to 25 characters. Counts and the shortcut code go as
// given, NULL included.
Parametros valores(const Terminal& t)
{
    return {{u("COD_TERM"), t.codigo},
            {u("DESCRICAO"), t.descricao.toUpper().left(Terminais::kTamanhoDescricao)},
            {u("COD_IMPRESSAO"), t.lista},
            {u("LINHAS"), t.linhas},
            {u("COLUNAS"), t.colunas},
            {u("COD_ATALHOS"), t.atalhos},
            {u("CHK_ATIVO"), t.ativo},
            {u("CHK_BALANCA"), t.balanca},
            {u("CHK_ENVIA_PCO_BAL"), t.enviaPrecoBalanca},
            {u("CHK_MESA"), t.mesa},
            {u("CHK_IMPRIME"), t.imprime},
            {u("CHK_VEND_INI_IT"), t.vendedor},
            {u("CHK_IDENTIFICA_VEND_UMA_VEZ"), t.identificaUmaVez},
            {u("CHK_SENHA_VEND"), t.senhaVendedor}};
}

QString chk(const QVariant& v)
{
    // Anything but exactly "T", such as NULL, "t" or an empty value, reads as "F".
    return v.toString() == u("T") ? u("T") : u("F");
}
} // namespace

std::optional<Terminal> Terminais::procura(int codigo)
{
    if (codigo <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("sqlTerminais"), {{u("pCOD_TERM"), codigo}});
    if (!q.next())
        return std::nullopt;
    Terminal t;
    t.codigo = q.value(u("COD_TERM")).toInt();
    t.descricao = q.value(u("DESCRICAO")).toString();
    t.lista = q.value(u("COD_IMPRESSAO")).toInt();
    // Kept as QVariant so a NULL count stays NULL instead of turning into 0.
    t.linhas = q.value(u("LINHAS"));
    t.colunas = q.value(u("COLUNAS"));
    t.atalhos = q.value(u("COD_ATALHOS"));
    t.ativo = chk(q.value(u("CHK_ATIVO")));
    t.balanca = chk(q.value(u("CHK_BALANCA")));
    t.enviaPrecoBalanca = chk(q.value(u("CHK_ENVIA_PCO_BAL")));
    t.mesa = chk(q.value(u("CHK_MESA")));
    t.imprime = chk(q.value(u("CHK_IMPRIME")));
    t.vendedor = chk(q.value(u("CHK_VEND_INI_IT")));
    t.identificaUmaVez = chk(q.value(u("CHK_IDENTIFICA_VEND_UMA_VEZ")));
    t.senhaVendedor = chk(q.value(u("CHK_SENHA_VEND")));
    return t;
}

bool Terminais::RegistroExiste(const QString& codigoDigitado)
{
    const QString texto = codigoDigitado.trimmed();
    // These, and texts that are no number or fall outside 1..32767 (e.g. "40000"), return false
    // without a query.
    if (texto.isEmpty() || texto == u("0"))
        return false;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok || codigo <= 0 || codigo > kMaiorCodigo)
        return false;
    try {
        return m_dm.escalar(u("qrTerminalExiste"), {{u("COD_TERM"), codigo}}).toInt() > 0;
    } catch (const Falha&) {
        // A failed look-up counts as not found: the save then says what is wrong.
        return false;
    }
}

// Checks description, then list, then code, and raises at the first failure. A terminal with a
// blank description and code 0 reports "Descrição inválida!".
void Terminais::valida(const Terminal& t) const
{
    if (t.descricao.trimmed().isEmpty())
        throw TerminalInvalido(TerminalInvalido::Campo::Descricao, u("Descrição inválida!"));
    if (t.lista <= 0)
        throw TerminalInvalido(TerminalInvalido::Campo::Lista, u("Lista inválida!"));
    if (t.codigo <= 0 || t.codigo > kMaiorCodigo)
        throw TerminalInvalido(TerminalInvalido::Campo::Codigo, u("Código inválido!"));
}

void Terminais::insere(const Terminal& terminal)
{
    valida(terminal);
    m_dm.executa(u("qrInsereTerminal"), valores(terminal));
}

void Terminais::altera(int codigoAnterior, const Terminal& terminal)
{
    valida(terminal);
    Parametros p = valores(terminal);
    p.insert(u("COD_TERM_ANTERIOR"), codigoAnterior);
    // COD_TERM_ANTERIOR picks the row, and COD_TERM from valores holds the code the row receives.
    executaUmaLinha(m_dm, u("qrAlteraTerminal"), p);
}

void Terminais::exclui(int codigo)
{
    m_dm.executa(u("qrExcluiTerminal"), {{u("COD_TERM"), codigo}});
}
