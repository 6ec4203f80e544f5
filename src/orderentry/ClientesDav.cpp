/*
 * Holds the quote group's customer rules and its database side. GrupoDavRegras turns a customer
 * row into the group's fields and decides what Enter in the customer field does. ClientesDav runs
 * the named queries for a customer by code or by name, the quote search and the price conditions.
 * PaginasClientes keeps the search position between calls: the last name, code and store of each
 * page become the parameters of the next seek. With an empty text, the nameless customers come
 * from a separate query on the first or last page.
 */
#include "ClientesDav.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Utilidades.h"

#include <QSqlRecord>
#include <limits>

namespace GrupoDavRegras
{
QString mascaraDocumento(bool juridica)
{
    // These are Qt input masks: each 9 is a required digit, and the character after ';' fills
    // blank positions.
    return juridica ? u("99.999.999/9999-99;_") : u("999.999.999-99;_");
}

QString mascaraTelefone(const QString& digitos)
{
    // More than 10 digits switches to the mask with five digits after the area code.
    return SomenteNumeros(digitos).size() > 10 ? u("(99)99999-9999;_") : u("(99)9999-9999;_");
}

QString telefoneDoCliente(const QString& telefone)
{
    QString d = SomenteNumeros(telefone);
    // Only one leading zero is dropped: "0" followed by ten digits gives those ten digits.
    if (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

CamposGrupoDav camposDoCliente(const ClienteDav& c, const QDate& hoje)
{
    CamposGrupoDav g;
    g.edCliente = QString::number(c.COD_CLI);
    // Only "J", ignoring case and surrounding spaces, sets juridica. Anything else, empty
    // included, leaves it false.
    g.juridica = c.flg_tipo_pessoa.trimmed().toUpper() == QLatin1String("J");
    g.edDocumento = SomenteNumeros(c.CNPJ_CPF);
    // The name is cut to kTamanhoContato characters.
    g.edContato = c.NOME.left(kTamanhoContato);
    g.edTelefone = telefoneDoCliente(c.TELEFONE);
    g.edDataEntrega = hoje;
    return g;
}

DecisaoCliente decideEnter(const QString& texto, bool senhaCliente)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {senhaCliente ? AcaoCliente::Limpa : AcaoCliente::NovoNumero, 0};
    bool ok = false;
    const int codigo = t.toInt(&ok);
    // Text that is not an int, such as "12a" or a number past int's range, gives Limpa.
    if (!ok)
        return {AcaoCliente::Limpa, 0};
    // A code of 0 opens the search.
    if (codigo == 0)
        return {AcaoCliente::Pesquisa, 0};
    // A negative code comes back with its value: "-5" gives Invalido with -5.
    if (codigo < 0)
        return {AcaoCliente::Invalido, codigo};
    return {AcaoCliente::Busca, codigo};
}
} // namespace GrupoDavRegras

namespace
{
QList<ClienteDav> leClientes(QSqlQuery& q)
{
    QList<ClienteDav> r;
    const QSqlRecord rec = q.record();
    // Column positions are found by name once, before the rows are read.
    const int cCod = rec.indexOf(u("COD_CLI")), cNome = rec.indexOf(u("NOME")),
              cDoc = rec.indexOf(u("CNPJ_CPF")), cFone = rec.indexOf(u("TELEFONE")),
              cTipo = rec.indexOf(u("flg_tipo_pessoa")), cLoja = rec.indexOf(u("COD_LOJA"));
    while (q.next())
        r.append({q.value(cCod).toInt(), q.value(cNome).toString(), q.value(cDoc).toString(),
                  q.value(cFone).toString(), q.value(cTipo).toString(),
                  cLoja < 0 ? 0 : q.value(cLoja).toInt()});
    return r;
}

QString semSeparadores(QString v)
{
    // Every occurrence of each separator is removed: "12.345/6-7" becomes "1234567".
    for (const char* s : {"/", ".", "\\", "-"})
        v.remove(u(s));
    return v;
}
} // namespace

std::optional<ClienteDav> ClientesDav::porCodigo(int codigo)
{
    QSqlQuery q = m_dm.executa(u("cdsPesquisaCli"), {{u("pCli"), codigo}});
    const QList<ClienteDav> r = leClientes(q);
    // Only the first row counts when several match.
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QList<ClienteDav> ClientesDav::porNome(const QString& texto)
{
    PaginasClientes paginas(m_dm, texto);
    QList<ClienteDav> r;
    // Pages of 1000 are fetched until the pager reports the end, so the whole list is loaded in
    // one call.
    while (!paginas.terminou())
        r.append(paginas.proxima(1000));
    return r;
}

namespace
{
// The first text after every text that starts with inicio, in the order of the index: its
// last character moved one up (a surrogate or the last character of the plane dropped).
QString depoisDoPrefixo(QString inicio, const QString& maior)
{
    while (!inicio.isEmpty()) {
        const char16_t c = inicio.back().unicode();
        // At 0xD7FF, in the surrogate range or at 0xFFFF, moving up is not allowed. That character
        // is dropped and the one before it is moved instead: "ABC" gives "ABD", and "AB" followed
        // by U+FFFF gives "AC".
        if (c < 0xD7FF || (c >= 0xE000 && c < 0xFFFF)) {
            inicio.back() = QChar(char16_t(c + 1));
            return inicio;
        }
        inicio.chop(1);
    }
    // When every character had to be dropped, or inicio was empty, the range runs up to maior.
    return maior;
}
} // namespace

PaginasClientes::PaginasClientes(TDMXAL& dm, QString texto) : m_dm(dm), m_texto(std::move(texto))
{
    // The starting position is an empty name with the lowest int code and store. Each page
    // replaces these with the values of its last row.
    m_parametros = {{u("pNome"), QString(u(""))},
                    {u("pCod"), std::numeric_limits<int>::min()},
                    {u("pLoja"), std::numeric_limits<int>::min()}};
    // PostgreSQL sorts NULL after every name, SQLite and SQL Server before.
    m_semNomePrimeiro = m_dm.motor() != Motor::PostgreSQL;
    // An empty text lists everyone, with no name range.
    if (m_texto.isEmpty())
        return;
    // Up to the first wildcard the text is a fixed start: one range of the index, compared as
    // that index compares (letters folded on SQLite, upper case in byte order on PostgreSQL).
    qsizetype fim = 0;
    // fim stops at the first wildcard: "SIL%A" gives the fixed start "SIL".
    while (fim < m_texto.size() && m_texto[fim] != QLatin1Char('%') &&
           m_texto[fim] != QLatin1Char('_'))
        ++fim;
    const bool postgres = m_dm.motor() == Motor::PostgreSQL;
    const QString inicio =
        postgres ? m_texto.left(fim).toUpper() : m_texto.left(fim).toCaseFolded();
    const QString maior =
        postgres ? QString::fromUcs4(U"\U0010FFFF", 1) : QString(QChar(char16_t(0xFFFF)));
    // pCli keeps the wildcards and adds a trailing "%". LIKE checks the whole pattern inside the
    // range pDe to pAte: "SIL%A" searches "SIL%A%" from "SIL" to "SIM", or "sil" to "sim" on
    // SQLite.
    m_parametros.insert(u("pCli"), m_texto + u("%"));
    m_parametros.insert(u("pDe"), inicio);
    m_parametros.insert(u("pAte"), depoisDoPrefixo(inicio, maior));
}

QList<ClienteDav> PaginasClientes::semNome()
{
    QSqlQuery q = m_dm.executa(u("cdsPesquisaCliSemNome"));
    return leClientes(q);
}

QList<ClienteDav> PaginasClientes::proxima(int limite)
{
    QList<ClienteDav> r;
    // After the end, every call returns an empty list.
    if (m_terminou)
        return r;
    const bool todos = m_texto.isEmpty();
    // Nameless customers lead the very first page only when the text is empty and the engine sorts
    // NULL first.
    if (todos && m_semNomePrimeiro && m_primeira)
        r = semNome();
    m_primeira = false;
    if (!m_comNomeTerminou) {
        // pLimite is set on each call, so successive pages may differ in size.
        m_parametros.insert(u("pLimite"), limite);
        QSqlQuery q =
            m_dm.executa(todos ? u("cdsPesquisaCliTodos") : u("cdsPesquisaCliNome"), m_parametros);
        const QList<ClienteDav> pagina = leClientes(q);
        r.append(pagina);
        // A page shorter than limite is the last named one. A full last page needs one more call,
        // which returns no named rows and then ends.
        if (pagina.size() < limite)
            m_comNomeTerminou = true;
        if (!pagina.isEmpty()) {
            // The next page continues after this page's last name, code and store.
            m_parametros.insert(u("pNome"), pagina.back().NOME);
            m_parametros.insert(u("pCod"), pagina.back().COD_CLI);
            m_parametros.insert(u("pLoja"), pagina.back().COD_LOJA);
        }
    }
    if (m_comNomeTerminou) {
        // Where NULL sorts last, the nameless customers close the list. A name search never
        // includes them.
        if (todos && !m_semNomePrimeiro)
            r.append(semNome());
        m_terminou = true;
    }
    return r;
}

QString ClientesDav::mascaraLocaliza(OpcaoLocaliza opcao)
{
    switch (opcao) {
    case OpcaoLocaliza::Orcamento:
        // Up to 20 digits, typed from the left.
        return u("00000000000000000000; ");
    case OpcaoLocaliza::Nome:
        // No mask: the name is free text.
        return QString();
    case OpcaoLocaliza::CPF:
        return u("999.999.999-99;_");
    case OpcaoLocaliza::CNPJ:
        return u("99.999.999/9999-99;_");
    }
    return QString();
}

QList<LinhaLocaliza> ClientesDav::localiza(OpcaoLocaliza opcao, const QString& valor)
{
    // Separators are removed before trimming, so "12.345" searches for 12345.
    const QString v = semSeparadores(valor).trimmed();
    QList<LinhaLocaliza> r;
    if (v.isEmpty())
        return r;
    QString nome;
    QVariant parametro;
    switch (opcao) {
    case OpcaoLocaliza::Orcamento: {
        bool ok = false;
        const int numero = v.toInt(&ok);
        // A value that is not a number, or is too large for an int, finds nothing.
        if (!ok)
            return r;
        nome = u("cdsLocalizaNumero");
        parametro = numero;
        break;
    }
    case OpcaoLocaliza::Nome: {
        QString literal = v;
        // '!' is doubled first so that the escapes added before '%' and '_' are not doubled again:
        // "50%_" becomes "50!%!_".
        literal.replace(u("!"), u("!!")).replace(u("%"), u("!%")).replace(u("_"), u("!_"));
        nome = u("cdsLocalizaNome");
        // Wrapping in '%' lets the name match anywhere in the contact.
        parametro = u("%") + literal + u("%");
        break;
    }
    case OpcaoLocaliza::CPF:
    case OpcaoLocaliza::CNPJ:
        nome = u("cdsLocalizaDocumento");
        // Documents are compared as the digits left after the separators are removed.
        parametro = v;
        break;
    }
    QSqlQuery q = m_dm.executa(nome, {{u("pValor"), parametro}});
    while (q.next()) {
        LinhaLocaliza l;
        // Columns are read by position: contact, comanda, day, start time, end time and status, so
        // the query must keep this order.
        l.CONTATO = q.value(0).toString();
        l.NUM_COMANDA = q.value(1).toInt();
        l.DATA = TDMXAL::lerDia(q.value(2));
        l.HORA = TDMXAL::lerHora(q.value(3));
        l.HORA_FINAL = TDMXAL::lerHora(q.value(4));
        l.status = q.value(5).toString();
        r.append(l);
    }
    return r;
}

QList<CondicaoPreco> ClientesDav::condicoes()
{
    QList<CondicaoPreco> r;
    QSqlQuery q = m_dm.executa(u("cdsCondicaoPreco"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

bool ClientesDav::gravaCondicao(int documento, int condicao)
{
    QSqlQuery q = m_dm.executa(u("qrGravaCondicaoPreco"),
                               {{u("pCondicao"), condicao}, {u("pDoc"), documento}});
    // false also when no header matched the document or the update changed nothing.
    return q.numRowsAffected() > 0;
}
