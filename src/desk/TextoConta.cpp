/*
 * Builds the desk's conference bill as plain text for a 40-column printer, working only from the
 * DadosConta passed in. linhas builds the item block first and, when it has content, joins header,
 * items, summary and footer, then splits the whole on newlines into printed lines. The anonymous
 * helpers lay out the fixed-width product and value rows, and soma adds up the items once for the
 * summary. valor and coluna are the only formatting steps, so every amount is aligned the same
 * way.
 */
#include "TextoConta.h"

#include "platform/Utilidades.h"

namespace
{
const QString kIgual = QString(40, QLatin1Char('='));
const QString kTraco = QString(40, QLatin1Char('-'));
const QChar kFim = QLatin1Char('\n');

QString quantidade(Decimal v)
{
    // Quantities take three decimals in a 7-wide column; a five-character value such as "2,500"
    // gets two leading blanks.
    return TextoConta::coluna(TextoConta::valor(v, 3), 7);
}

QString linhaValores(const ItemConta& item)
{
    // 18 blanks put the numbers under the product line, then quantity (7), price (6) and total (7)
    // with one blank between them: 18+7+1+6+1+7 = 40 columns when no value is wider than its
    // column.
    return QString(17, QLatin1Char(' ')) + QLatin1Char(' ') + quantidade(item.quantidade) +
           QLatin1Char(' ') + TextoConta::coluna(TextoConta::valor(item.preco, 2), 6) +
           QLatin1Char(' ') + TextoConta::coluna(TextoConta::valor(item.total, 2), 7) + kFim;
}

QString linhaProduto(const ItemConta& item)
{
    // The product code is zero-padded to five digits (42 gives "00042"), so code, "- " and at most
    // 32 description characters fill 39 columns.
    return QStringLiteral("%1").arg(item.codProd, 5, 10, QLatin1Char('0')) + u("- ") +
           TextoConta::esquerda(item.descricao, 32) + kFim;
}

QString linhaResumo(const char* rotulo, Decimal v)
{
    return u(rotulo) + TextoConta::coluna(TextoConta::valor(v, 2), 8) + kFim;
}

// What the summary prints: the subtotal rounded as every amount is printed, the service cut
// to cents, and a total that is their sum, so the printed lines add up.
struct Somas {
    Decimal subtotal;
    Decimal servico;
    Decimal total;
};

Somas soma(const QList<ItemConta>& itens)
{
    Somas s;
    for (const ItemConta& item : itens) {
        s.subtotal += item.total;
        s.servico += item.acrescimo;
    }
    s.subtotal = s.subtotal.centavos();
    s.servico = s.servico.cortaCentavos();
    // Both parts already have two decimals, so their sum keeps two decimals and matches the two
    // printed lines.
    s.total = (s.subtotal + s.servico).arredondado(2, Decimal::Arredonda::MeioPar);
    return s;
}
} // namespace

namespace TextoConta
{

QString valor(Decimal v, int casas)
{
    return v.formata(casas);
}

QString coluna(const QString& texto, int largura)
{
    return texto.rightJustified(largura, QLatin1Char(' '), false);
}

QString comandas(const QString& rotuloGrupo, const QString& numComanda)
{
    // A label of blanks only counts as no group. Otherwise every whitespace character goes, inner
    // ones too: "10 - 12" gives "10-12".
    if (rotuloGrupo.trimmed().isEmpty())
        return numComanda;
    QString r;
    for (const QChar c : rotuloGrupo)
        if (!c.isSpace())
            r += c;
    return r;
}

QString esquerda(const QString& texto, int n)
{
    qsizetype fim = 0;
    // Each counted character advances one code unit, or two for a valid surrogate pair: "a😀b" with
    // n = 2 ends at unit 3 and returns "a😀". A lone high surrogate counts as one.
    for (int contados = 0; fim < texto.size() && contados < n; ++contados)
        fim += texto.at(fim).isHighSurrogate() && fim + 1 < texto.size() &&
                       texto.at(fim + 1).isLowSurrogate()
                   ? 2
                   : 1;
    return texto.left(fim);
}

QString cabecalho(const DadosConta& dados)
{
    return kIgual + kFim + esquerda(dados.loja, 40) + kFim + u("Data: ") +
           dados.momento.toString(u("dd/MM/yyyy HH:mm")) + kFim + kTraco + kFim +
           u("         CONFERÊNCIA DE CONTA         ") + kFim + u("COMANDAS: ") +
           dados.comandas.leftJustified(39) + kFim + kIgual + kFim +
           u("Produtos").leftJustified(17) + u("   ") + u("Qtde").leftJustified(7) + u("Preco") +
           u("  ") + u("Total").leftJustified(7) + kFim + kTraco + kFim;
}

QString itens(const DadosConta& dados)
{
    QString r;
    for (const ItemConta& item : dados.itens) {
        // A synthetic bill prints two lines per row. An analytic one first prints the comanda,
        // time and attendant line, cut to 40, and closes each item with a dash line.
        if (dados.tipo == TipoConta::Sintetico) {
            r += linhaProduto(item) + linhaValores(item);
            continue;
        }
        r += esquerda(u("Cm: ") + item.numComanda + QLatin1Char(' ') +
                          item.hora.toString(u("HH:mm")) + u(" - ") + u("Atd: ") + item.atendente,
                      40) +
             kFim;
        r += linhaProduto(item) + linhaValores(item) + kTraco + kFim;
    }
    return r;
}

QString resumo(const DadosConta& dados)
{
    const Somas s = soma(dados.itens);
    const Decimal total = s.total;
    QString r = u("\n\n");
    // Subtotal and service lines appear only when there is a positive service; otherwise the total
    // stands alone.
    if (s.servico > Decimal())
        r += linhaResumo("                     Sub total: ", s.subtotal) +
             linhaResumo("                 Total serviço: ", s.servico);
    r += linhaResumo("                   VALOR TOTAL: ", total) + kFim;
    bool numero = false;
    // The share needs an integer after trimming and at least 2 people. For a total of 100,00 and
    // "3", dividido rounds half up to 33,33. Text, "1" or "0" print no share line.
    const int pessoas = dados.rateio.trimmed().toInt(&numero);
    if (numero && pessoas >= 2)
        r += u(" Rateio para ") + dados.rateio + u(" pessoas: ") +
             valor(total.dividido(pessoas, 2, Decimal::Arredonda::MeioAcima), 2);
    return r;
}

QString rodape(const DadosConta& dados)
{
    QString r = u("\n\n") + kTraco + kFim + u("    AGUARDE A NOTA FISCAL ELETRÔNICA    ") + kFim +
                kTraco + kFim;
    // The analytic footer is fixed and ignores mensagemAdicional.
    if (dados.tipo == TipoConta::Analitico)
        return r + u(" SERVIÇO ESPONTÂNEO NÃO SERÁ INCLUÍDO ") + kFim +
               u("      NA NOTA FISCAL ELETRÔNICA      ") + kFim + kIgual;
    // Without "|" the message is one line: the second stays empty rather than repeat it.
    const QString& m = dados.mensagemAdicional;
    const qsizetype barra = m.indexOf(QLatin1Char('|'));
    const QString primeira = barra < 0 ? m : m.left(barra);
    const QString segunda = barra < 0 ? QString() : m.mid(barra + 1);
    return r + primeira + kFim + segunda + kFim + kIgual;
}

QStringList linhas(const DadosConta& dados)
{
    const QString corpo = itens(dados);
    // Items that are only whitespace give no lines at all, and the header and totals are never
    // built.
    if (corpo.trimmed().isEmpty())
        return {};
    // The closing "=" line has no newline after it, so it is the last element. Each "\n\n" yields
    // empty strings, which print as blank lines.
    return (cabecalho(dados) + corpo + resumo(dados) + rodape(dados)).split(kFim);
}

} // namespace TextoConta
