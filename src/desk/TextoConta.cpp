#include "TextoConta.h"

#include "platform/Utilidades.h"

#include <cmath>
#include <cstdlib>

namespace
{
const QString kIgual = QString(40, QLatin1Char('='));
const QString kTraco = QString(40, QLatin1Char('-'));
const QChar kFim = QLatin1Char('\n');

// Millionths of the value: sums of REAL columns carry binary noise far below this, so the
// decimal value the cashier sees is what the rounding works on.
qint64 milionesimos(double v)
{
    return std::llround(v * 1e6);
}

// |m| divided by 10^k, rounded half away from zero, sign kept.
qint64 divide(qint64 m, qint64 divisor)
{
    const qint64 q = (std::llabs(m) + divisor / 2) / divisor;
    return m < 0 ? -q : q;
}

QString inteiroComCasas(qint64 unidades, int casas)
{
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    const qint64 a = std::llabs(unidades);
    QString r = QString::number(a / escala);
    if (casas > 0)
        r += QLatin1Char(',') + QStringLiteral("%1").arg(a % escala, casas, 10, QLatin1Char('0'));
    return unidades < 0 ? QLatin1Char('-') + r : r;
}

QString quantidade(double v)
{
    return TextoConta::coluna(TextoConta::valor(v, 3), 7);
}

QString linhaValores(const ItemConta& item)
{
    return QString(17, QLatin1Char(' ')) + QLatin1Char(' ') + quantidade(item.quantidade) +
           QLatin1Char(' ') + TextoConta::coluna(TextoConta::valor(item.preco, 2), 6) +
           QLatin1Char(' ') + TextoConta::coluna(TextoConta::valor(item.total, 2), 7) + kFim;
}

QString linhaProduto(const ItemConta& item)
{
    return QStringLiteral("%1").arg(item.codProd, 5, 10, QLatin1Char('0')) + u("- ") +
           TextoConta::esquerda(item.descricao, 32) + kFim;
}

QString linhaResumo(const char* rotulo, double v)
{
    return u(rotulo) + TextoConta::coluna(TextoConta::valor(v, 2), 8) + kFim;
}

struct Somas {
    double subtotal = 0;
    double servico = 0;
};

Somas soma(const QList<ItemConta>& itens)
{
    Somas s;
    for (const ItemConta& item : itens) {
        s.subtotal += item.total;
        s.servico += item.acrescimo;
    }
    s.servico = TextoConta::servico(s.servico);
    return s;
}
} // namespace

namespace TextoConta
{

QString valor(double v, int casas)
{
    qint64 divisor = 1;
    for (int i = casas; i < 6; ++i)
        divisor *= 10;
    return inteiroComCasas(divide(milionesimos(v), divisor), casas);
}

QString coluna(const QString& texto, int largura)
{
    return texto.rightJustified(largura, QLatin1Char(' '), false);
}

double servico(double soma)
{
    const qint64 m = milionesimos(soma);
    // Floor division: a negative service goes down too, as the downward rounding mode does.
    qint64 c = m / 10000;
    if (m % 10000 != 0 && m < 0)
        --c;
    return static_cast<double>(c) / 100.0;
}

double centavos(double v)
{
    const qint64 m = milionesimos(v);
    const qint64 a = std::llabs(m);
    qint64 c = a / 10000;
    const qint64 resto = a % 10000;
    if (resto > 5000 || (resto == 5000 && c % 2 == 1))
        ++c;
    return static_cast<double>(m < 0 ? -c : c) / 100.0;
}

QString comandas(const QString& rotuloGrupo, const QString& numComanda)
{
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
    const double total = centavos(s.subtotal + s.servico);
    QString r = u("\n\n");
    if (s.servico > 0)
        r += linhaResumo("                     Sub total: ", s.subtotal) +
             linhaResumo("                 Total serviço: ", s.servico);
    r += linhaResumo("                   VALOR TOTAL: ", total) + kFim;
    bool numero = false;
    const int pessoas = dados.rateio.trimmed().toInt(&numero);
    if (numero && pessoas >= 2)
        r += u(" Rateio para ") + dados.rateio + u(" pessoas: ") + valor(total / pessoas, 2);
    return r;
}

QString rodape(const DadosConta& dados)
{
    QString r = u("\n\n") + kTraco + kFim + u("    AGUARDE A NOTA FISCAL ELETRÔNICA    ") + kFim +
                kTraco + kFim;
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
    if (corpo.trimmed().isEmpty())
        return {};
    return (cabecalho(dados) + corpo + resumo(dados) + rodape(dados)).split(kFim);
}

} // namespace TextoConta
