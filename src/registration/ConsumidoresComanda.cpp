/*
 * Keeps the card hand-outs. le reads rows into ConsumidorComanda, valida checks a link before
 * insere or altera writes it, and textoEmUso builds the "card in use" warning. valida runs its
 * checks in a fixed order and raises at the first failure. Rows from pesquisa carry no store code;
 * only procura fills codLoja.
 */
#include "ConsumidoresComanda.h"

#include "data/GravaLinha.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"
#include "ui/Esquema.h"

#include <QLocale>

namespace
{
// Reads columns by name, so the look-up and search queries only need to share these column names.
// COD_LOJA is left to procura.
ConsumidorComanda le(const QSqlQuery& q)
{
    ConsumidorComanda c;
    c.id = q.value(u("ID")).toInt();
    c.numComanda = q.value(u("NUM_COMANDA")).toInt();
    c.data = TDMXAL::lerDia(q.value(u("DATA")));
    c.hora = TDMXAL::lerHora(q.value(u("HORA")));
    c.contato = q.value(u("CONTATO")).toString();
    c.documento = q.value(u("DOCUMENTO_CONSUMIDOR")).toString();
    c.telefone = q.value(u("TELEFONE")).toString();
    return c;
}
} // namespace

QString ConsumidoresComanda::textoEmUso(int numComanda, double total)
{
    // Pads the number to four digits and writes the total in Brazilian format. Card 7 with 1234.5
    // gives "Comanda: 0007" and "Total:   1.234,50"; card 12345 stays unpadded. Lines are broken
    // with \r.
    return u("A comanda está em uso!\r\rComanda: ") +
           QStringLiteral("%1").arg(numComanda, 4, 10, QLatin1Char('0')) + u("\rTotal:   ") +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2);
}

std::optional<QString> ConsumidoresComanda::avisoEmUso(int numComanda)
{
    QSqlQuery q = m_dm.executa(u("qrComandaEmUso"), {{u("NUM_COMANDA"), numComanda}});
    // No row, or a first column of 0 or less, means the card is free. The total comes from the
    // second column of the first row.
    if (!q.next() || q.value(0).toInt() <= 0)
        return std::nullopt;
    const double total = q.value(1).toDouble();
    // Any further rows are read through and ignored.
    while (q.next()) {
    }
    return textoEmUso(numComanda, total);
}

std::optional<ConsumidorComanda> ConsumidoresComanda::procura(int id)
{
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = m_dm.executa(u("sqlCmdConsumidor"), {{u("NUM_COMANDA"), id}});
    if (!q.next())
        return std::nullopt;
    ConsumidorComanda c = le(q);
    c.codLoja = q.value(u("COD_LOJA")).toInt();
    return c;
}

QList<ConsumidorComanda> ConsumidoresComanda::pesquisa(const QString& texto, bool porDocumento)
{
    QList<ConsumidorComanda> r;
    QSqlQuery q = m_dm.executa(
        porDocumento ? u("qrPesquisaConsumidorDocumento") : u("qrPesquisaConsumidorContato"),
        {{u("TEXTO"), QLatin1Char('%') + escapaLike(texto.toUpper()) + QLatin1Char('%')}});
    while (q.next())
        r.append(le(q));
    return r;
}

// Checks run in this order and the first failure raises. The blocked-card query counts as a hit
// whenever it returns any valid value, whatever that value is.
void ConsumidoresComanda::valida(const ConsumidorComanda& c)
{
    if (c.numComanda <= 0)
        throw ConsumidorInvalido(ConsumidorInvalido::Campo::Comanda,
                                 u("O número da comanda é obrigatório!"));
    if (c.contato.trimmed().isEmpty())
        throw ConsumidorInvalido(ConsumidorInvalido::Campo::Contato, u("O contato é obrigatório!"));
    // Order entry refuses a blocked card in every store, so nobody may be handed it.
    if (m_dm.escalar(u("qrCartaoBloqueado"), {{u("pCartela"), c.numComanda}}).isValid())
        throw ConsumidorInvalido(ConsumidorInvalido::Campo::Comanda,
                                 u("Comanda Bloqueada! Ela não pode ser vinculada a um consumidor."));
    // The in-use warning text itself becomes the refusal message.
    if (const std::optional<QString> aviso = avisoEmUso(c.numComanda))
        throw ConsumidorInvalido(ConsumidorInvalido::Campo::Comanda, *aviso);
}

void ConsumidoresComanda::insere(ConsumidorComanda& c)
{
    valida(c);
    // The scalar that the insert returns becomes the new ID. The contact is upper-cased before it
    // is cut, so a 300-character contact keeps its first 250.
    c.id = m_dm.escalar(u("qrInsereConsumidor"),
                        {{u("NUM_COMANDA"), c.numComanda},
                         {u("DATA"), c.data},
                         {u("HORA"), c.hora},
                         {u("CONTATO"), c.contato.toUpper().left(kTamanhoContato)},
                         {u("DOCUMENTO_CONSUMIDOR"), c.documento.left(kTamanhoDocumento)},
                         {u("TELEFONE"), c.telefone.left(kTamanhoTelefone)},
                         {u("COD_LOJA"), c.codLoja}})
               .toInt();
}

void ConsumidoresComanda::altera(const ConsumidorComanda& c)
{
    valida(c);
    // Data, hora and codLoja are not sent, so an edit keeps the stored date, time and store.
    executaUmaLinha(m_dm, u("qrAlteraConsumidor"),
                    {{u("ID"), c.id},
                     {u("NUM_COMANDA"), c.numComanda},
                     {u("CONTATO"), c.contato.toUpper().left(kTamanhoContato)},
                     {u("DOCUMENTO_CONSUMIDOR"), c.documento.left(kTamanhoDocumento)},
                     {u("TELEFONE"), c.telefone.left(kTamanhoTelefone)}});
}

void ConsumidoresComanda::exclui(int id)
{
    // No affected-row count is checked here, unlike in altera.
    m_dm.executa(u("qrExcluiConsumidor"), {{u("ID"), id}});
}
