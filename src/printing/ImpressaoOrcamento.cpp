/*
 * Builds the plain-text print-outs of a quote or pre-sale and sends them to the printer named in
 * the first row of qrImpressoraOrcamento. imprime reads that printer, loads the document's rows
 * through itens, turns them into lines with TextoOrcamento::lancamento or TextoOrcamento::colunas,
 * and passes the lines with the configured font to TDMImpressao::ImprimeLinhas. Both layouts take
 * the store, client and document data from the first item only, and both return no lines for an
 * empty list, so an empty document prints nothing. A Falha raised on the way comes back with
 * "Problemas ao realizar impressão " in front.
 */
#include "ImpressaoOrcamento.h"

#include "TDMImpressao.h"
#include "TextoImpressao.h"
#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QLocale>
#include <QSqlRecord>
#include <cmath>

namespace
{
// Built on the first call and shared after that; only the entry layout uses it, to write the date.
const QLocale& brasil()
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br;
}

// Decimal comma, no thousands separator, half up on the decimal value (1,005 is 1,01).
QString numero(Decimal v, int casas)
{
    return v.formata(casas);
}

// A rule of 40 copies of c, the width both layouts are laid out for.
QString linha(QChar c)
{
    return QString(40, c);
}

// Cuts t to largura characters and pads it with spaces, so the result is exactly largura wide:
// esquerda("Produtos", 17) is "Produtos" followed by 9 spaces.
QString esquerda(const QString& t, int largura)
{
    return t.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// The warnings of the column layout, without accents, printed above and below the items; the entry
// layout writes its own accented copies instead.
const char* const kAvisos[] = {"NAO E DOCUMENTO FISCAL;", "NAO E VALIDO COMO RECIBO DE MERCADORIA;",
                               "NAO COMPROVA PAGAMENTO;"};
} // namespace

namespace TextoOrcamento
{
QString cliente(int codCli, const QString& contato)
{
    // The code is zero-padded to at least five digits, so 42 and "ANA" give "00042-ANA"; a longer
    // code is not cut, and the whole text is then cut to 31 characters.
    return (QStringLiteral("%1").arg(codCli, 5, 10, QLatin1Char('0')) + u("-") + contato).left(31);
}

QStringList lancamento(const QList<ItemOrcamento>& itens, const QDateTime& agora)
{
    QStringList l;
    if (itens.isEmpty())
        return l;
    // The number, client and contact come from the first item only; the date printed is agora, the
    // moment of printing, not a date of the document.
    const ItemOrcamento& p = itens.first();
    l << linha(QLatin1Char('=')) << u("NÃO É DOCUMENTO FISCAL;")
      << u("NÃO É VÁLIDO COMO RECIBO DE MERCADORIA;") << u("NÃO COMPROVA PAGAMENTO;")
      << linha(QLatin1Char('=')) << u("Lançamento: ") + QString::number(p.NUM_COMANDA)
      << u("Data: ") + brasil().toString(agora, u("dd/MM/yyyy HH:mm"))
      << u("Cliente: ") + cliente(p.COD_CLI, p.CONTATO) << linha(QLatin1Char('-')) << u("Produtos:")
      << linha(QLatin1Char('-'));
    for (const ItemOrcamento& i : itens) {
        // Rounding to three decimals before the test decides the format: 2 prints as "2", while
        // 0.35 prints as "0,350".
        const Decimal q = i.QUANT.arredondado(3, Decimal::Arredonda::MeioAcima);
        const QString qtde = numero(q, q.inteiro() ? 0 : 3);
        // Each item takes four lines: the hour, the code zero-padded to four digits with the
        // accent-free description cut to 35, the quantity, and a blank line.
        l << u("HORA:") + i.HORA_ITEM
          << QStringLiteral("%1").arg(i.COD_PROD, 4, 10, QLatin1Char('0')) + u("-") +
                 RemoveAcentos(i.DESCRICAO).left(35)
          << u("QTDE: ") + qtde << QString();
        // A note made only of spaces is skipped; otherwise a blank line and the accent-free note,
        // cut to 35 characters, follow the item.
        if (!i.OBS.trimmed().isEmpty())
            l << QString() << u("OBS: ") + RemoveAcentos(i.OBS).left(35);
    }
    l << linha(QLatin1Char('='));
    return l;
}

QStringList colunas(const QList<ItemOrcamento>& itens)
{
    QStringList l;
    if (itens.isEmpty())
        return l;
    const ItemOrcamento& p = itens.first();
    // The delivery date when one was read, otherwise the document date; itens leaves DATA_ENTREGA
    // invalid when the column is NULL or empty.
    const QDate data = p.DATA_ENTREGA.isValid() ? p.DATA_ENTREGA : p.DATA;
    l << linha(QLatin1Char('='));
    for (const char* a : kAvisos)
        l << u(a);
    l << linha(QLatin1Char('='))
      << esquerda(p.NOME_LOJA, 25) + u("  ") + esquerda(p.TELEFONE_LOJA, 14)
      << esquerda(u("Num.: ") + QString::number(p.NUM_COMANDA), 23) + u(" ") +
             esquerda(u("Data: ") + data.toString(u("dd/MM/yyyy")), 16)
      << u("Cliente: ") + cliente(p.COD_CLI, p.CONTATO) << linha(QLatin1Char('-'))
      << esquerda(u("Produtos"), 17) + u("   ") + esquerda(u("Qtde"), 7) + esquerda(u("Unit"), 5) +
             u("  ") + esquerda(u("Total"), 7)
      << linha(QLatin1Char('-'));
    Decimal soma;
    int n = 0;
    for (const ItemOrcamento& i : itens) {
        // n counts items from 1, so the warning row goes before items 6, 11, 16 and so on, never
        // before the first five.
        if (++n > 5 && n % 5 == 1)
            l << u("        *NAO E DOCUMENTO FISCAL*");
        // Each number fills its column from the right; a wider value prints whole and takes
        // its room from the description.
        const QString qtde = numero(i.QUANT, 3);
        const QString unit = numero(i.VLR_PRECO, 2);
        const QString total = numero(i.VLR_TOTAL, 2);
        // Example: quantity "1234,500" (8 characters, 1 over), price "1234,56" (7, 1 over) and
        // total "12345,67" (8, 1 over) give an excess of 3, so the description keeps 14 characters
        // and the row stays 40 wide.
        const int excesso = std::max<qsizetype>(0, qtde.size() - 7) +
                            std::max<qsizetype>(0, unit.size() - 6) +
                            std::max<qsizetype>(0, total.size() - 7);
        // Never below zero; with enough excess the description disappears and the row grows past
        // 40.
        const int largura = std::max(0, 17 - excesso);
        l << esquerda(i.DESCRICAO, largura) + u(" ") + qtde.rightJustified(7) + u(" ") +
                 unit.rightJustified(6) + u(" ") + total.rightJustified(7);
        // The total line adds the stored VLR_TOTAL of each item; it does not recompute price times
        // quantity.
        soma += i.VLR_TOTAL;
    }
    // The total is right-aligned in 40 columns; a longer text is not cut.
    l << linha(QLatin1Char('-')) << (u("Total: ") + numero(soma, 2)).rightJustified(40)
      << linha(QLatin1Char('='));
    for (const char* a : kAvisos)
        l << u(a);
    l << linha(QLatin1Char('='));
    return l;
}
} // namespace TextoOrcamento

ImpressaoOrcamento::ImpressaoOrcamento(TDMXAL& dm, TDMImpressao& impressao, Interacao& interacao,
                                       const ConfigAtendimento& config, const Clock& relogio)
    : m_dm(dm), m_impressao(impressao), m_interacao(interacao), m_config(config), m_relogio(relogio)
{
}

// An empty font name falls back to Consolas and a size of zero or less to 8; the TypeWriter hint
// asks for a fixed-pitch substitute when the named font is missing, which keeps the columns
// aligned.
QFont ImpressaoOrcamento::fonte(const ConfigAtendimento& config)
{
    QFont f(config.ImpFonteNome.isEmpty() ? u("Consolas") : config.ImpFonteNome);
    f.setPointSize(config.ImpFonteTamanho > 0 ? config.ImpFonteTamanho : 8);
    f.setBold(config.ImpFonteNegrito);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QList<ItemOrcamento> ImpressaoOrcamento::itens(int documento, QChar tipo)
{
    QList<ItemOrcamento> r;
    // Columns are looked up by name, so their order in the statement does not matter.
    QSqlQuery q =
        m_dm.executa(u("qrItensOrcamento"), {{u("pTIPO"), QString(tipo)}, {u("pDOC"), documento}});
    const QSqlRecord rec = q.record();
    auto c = [&](const char* nome) { return rec.indexOf(u(nome)); };
    const int cRazao = c("RAZAO"), cNome = c("NOME_LOJA"), cFone = c("TELEFONE_LOJA"),
              cProd = c("COD_PROD"), cNum = c("NUM_COMANDA"), cObs = c("OBS"),
              cDesc = c("DESCRICAO"), cQuant = c("QUANT"), cHora = c("HORA_ITEM"),
              cItem = c("NUM_ITEM"), cPreco = c("VLR_PRECO"), cTotal = c("VLR_TOTAL"),
              cEntrega = c("DATA_ENTREGA"), cData = c("DATA"), cCli = c("COD_CLI"),
              cContato = c("CONTATO");
    while (q.next()) {
        ItemOrcamento i;
        i.RAZAO = q.value(cRazao).toString();
        i.NOME_LOJA = q.value(cNome).toString();
        i.TELEFONE_LOJA = q.value(cFone).toString();
        i.COD_PROD = q.value(cProd).toInt();
        i.NUM_COMANDA = q.value(cNum).toInt();
        i.OBS = q.value(cObs).toString();
        i.DESCRICAO = q.value(cDesc).toString();
        // Quantities are rounded to three decimals half up when read; price and total are kept as
        // read.
        i.QUANT = Decimal::deVariant(q.value(cQuant)).arredondado(3, Decimal::Arredonda::MeioAcima);
        i.HORA_ITEM = q.value(cHora).toString();
        i.NUM_ITEM = q.value(cItem).toInt();
        i.VLR_PRECO = Decimal::deVariant(q.value(cPreco));
        i.VLR_TOTAL = Decimal::deVariant(q.value(cTotal));
        const QVariant entrega = q.value(cEntrega);
        // A NULL or empty delivery leaves DATA_ENTREGA as an invalid date, which colunas takes as
        // "no delivery date".
        if (!entrega.isNull() && !entrega.toString().isEmpty())
            i.DATA_ENTREGA = TDMXAL::lerDia(entrega);
        i.DATA = TDMXAL::lerDia(q.value(cData));
        i.COD_CLI = q.value(cCli).toInt();
        i.CONTATO = q.value(cContato).toString();
        r.append(i);
    }
    return r;
}

void ImpressaoOrcamento::ImprimeLancamento(int documento, QChar tipo)
{
    imprime(documento, tipo, true);
}

void ImpressaoOrcamento::ImprimeDocumentoColunas(int documento, QChar tipo)
{
    imprime(documento, tipo, false);
}

void ImpressaoOrcamento::imprime(int documento, QChar tipo, bool lancamento)
{
    try {
        QSqlQuery q = m_dm.executa(u("qrImpressoraOrcamento"));
        // No row at all is reported to the user; a row whose printer is NULL or blank ends the
        // print silently.
        if (!q.next()) {
            m_interacao.mensagem(u("Impressora não configurada."));
            return;
        }
        const QVariant impressora = q.value(0);
        // Releases the printer query before the items are read.
        q.finish();
        if (impressora.isNull() || impressora.toString().trimmed().isEmpty())
            return;
        const QList<ItemOrcamento> lista = itens(documento, tipo);
        if (lista.isEmpty())
            return;
        const QStringList texto = lancamento ? TextoOrcamento::lancamento(lista, m_relogio.agora())
                                             : TextoOrcamento::colunas(lista);
        // The layout is chosen by the flag: true from ImprimeLancamento, false from
        // ImprimeDocumentoColunas.
        m_impressao.ImprimeLinhas(impressora.toString(), texto, fonte(m_config));
    } catch (const Falha& f) {
        throw Falha(u("Problemas ao realizar impressão ") + f.mensagem());
    }
}
