/*
 * Turns the open comandas' rows into three outputs: a page layout grouped by comanda, a plain item
 * list for the receipt printer, and a receipt that packs each comanda's items into QR codes
 * carrying a Base64 JSON payload. Both receipt builders walk the rows in order and start a new
 * comanda section whenever NUM_COMANDA differs from the previous row's, so the rows of one comanda
 * must arrive adjacent. imprimeRecibo then sends either line list to the printer of the given
 * port, re-raising failures with a fixed prefix.
 */
#include "ComandasAbertas.h"

#include "data/TDMXAL.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "printing/TDMImpressao.h"

namespace ComandasAbertas
{

namespace
{
QString cabecalhoComanda(const FonteDados& d, int linha)
{
    // DATA and HORA are read separately; the date of one and the time of the other are printed, as
    // in "<n>Comanda: 12  dd/MM/yyyy HH:mm:ss", and the bold tag is left open for the caller to
    // close.
    const QDateTime data = TDMXAL::lerData(d.valor(linha, u("DATA")));
    const QDateTime hora = TDMXAL::lerData(d.valor(linha, u("HORA")));
    return u("<n>Comanda: ") + d.valor(linha, u("NUM_COMANDA")).toString() + u("  ") +
           data.toString(u("dd/MM/yyyy")) + QLatin1Char(' ') + hora.toString(u("HH:mm:ss"));
}

// The comanda's total: the sum of its rows, not its first line's.
double totalComanda(const FonteDados& d, int linha)
{
    const QVariant cmd = d.valor(linha, u("NUM_COMANDA"));
    double total = 0;
    // Stops at the first row with another NUM_COMANDA or at the end: with comanda 7 on rows 3, 4
    // and 5 and linha 3, rows 3 to 5 are summed.
    for (int i = linha; i < d.linhas() && d.valor(i, u("NUM_COMANDA")) == cmd; ++i)
        total += d.valor(i, u("TOTAL")).toDouble();
    return total;
}
} // namespace

Relatorio::Layout layout(const Relatorio::OpcoesPadrao& base)
{
    using namespace Relatorio;
    OpcoesPadrao o = base;
    o.titulo = u("Relatório de Comandas Abertas");
    // The company block gets 10-point text and no web address for this report only, since o is a
    // copy of the base.
    o.pontosEmpresa = 10;
    o.enderecoWeb.clear();
    o.fonteLegendas = fonte(9, true);
    o.legendas = {{u("Código"), 0, 16, Alinhamento::Direita},
                  {u("Descrição"), 19, 85},
                  {u("Un"), 105, 10, Alinhamento::Centro},
                  {u("Qtde"), 117, 22, Alinhamento::Direita},
                  {u("Preco Unit"), 141, 25, Alinhamento::Direita},
                  {u("Total"), 168, 28, Alinhamento::Direita}};
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();

    Grupo g;
    g.campo = u("NUM_COMANDA");
    g.mantemJunto = true;
    g.cabecalho.altura = 8;
    g.cabecalho.linha(0.5, 0, w);
    g.cabecalho.texto(QRectF(0, 1.8, 32, 5), u("Número da Comanda"), fonte(9, true));
    g.cabecalho.campo(QRectF(33, 1.8, 22, 5), u("NUM_COMANDA"), {}, fonte(9));
    g.cabecalho.texto(QRectF(58, 1.8, 25, 5), u("Data Abertura"), fonte(9, true));
    g.cabecalho.campo(QRectF(84, 1.8, 22, 5), u("DATA"), u("dd/MM/yyyy"), fonte(9));
    g.cabecalho.texto(QRectF(112, 1.8, 38, 5), u("Última Movimentação"), fonte(9, true));
    g.cabecalho.campo(QRectF(151, 1.8, 20, 5), u("HORA_FINAL"), u("HH:mm"), fonte(9));
    g.cabecalho.linha(7.5, 0, w);
    g.rodape.altura = 8;
    g.rodape.texto(QRectF(120, 1, 30, 5.5), u("Total"), fonte(11, true), Alinhamento::Direita);
    // The comanda total spans 152 to 196, the same right edge as the detail's Total column (168 +
    // 28).
    g.rodape.soma(QRectF(152, 1, 44, 5.5), u("TOTAL"), u("0.00"), fonte(11, true));
    g.rodape.linha(7.2, 0, w, EstiloLinha::Pontilhada);
    l.grupos << g;

    Banda& d = l.detalhe;
    d.altura = 4.6;
    d.campo(QRectF(0, 0.3, 16, 4.2), u("COD_PROD"), {}, fonte(8), Alinhamento::Direita);
    d.campo(QRectF(19, 0.3, 85, 4.2), u("DESCRICAO"), {}, fonte(8));
    d.campo(QRectF(105, 0.3, 10, 4.2), u("FLG_UNIDADE_VENDA"), {}, fonte(8), Alinhamento::Centro);
    d.campo(QRectF(117, 0.3, 22, 4.2), u("QTDE"), u("0.000"), fonte(8), Alinhamento::Direita);
    d.campo(QRectF(141, 0.3, 25, 4.2), u("PRECO"), u("0.00"), fonte(8), Alinhamento::Direita);
    d.campo(QRectF(168, 0.3, 28, 4.2), u("TOTAL"), u("0.00"), fonte(8), Alinhamento::Direita);
    return l;
}

QStringList linhasImpressao(const FonteDados& d)
{
    QStringList r{u("<n>        IMPRESSÃO DE COMANDA        </n>")};
    QVariant anterior;
    for (int i = 0; i < d.linhas(); ++i) {
        const QVariant cmd = d.valor(i, u("NUM_COMANDA"));
        // The first row always opens a heading, since anterior starts invalid; after that a
        // heading comes whenever NUM_COMANDA differs from the previous row's.
        if (i == 0 || cmd != anterior) {
            // Two blank lines separate comandas, and the heading's bold tag is closed here.
            r << QString() << QString() << cabecalhoComanda(d, i) + u("</n>");
            anterior = cmd;
        }
        const qint64 prod = d.valor(i, u("COD_PROD")).toLongLong();
        // Rows with COD_PROD of zero or less still open their comanda's heading but print no item
        // line, so a comanda without items shows only its heading.
        if (prod > 0) {
            r << QString();
            // The description is cut to 25 characters and the line padded to at least 30;
            // leftJustified only pads, so a longer line stays whole. Example: 7, "AGUA", 1.5 gives
            // "7-AGUA   1.500" plus padding.
            r << (QString::number(prod) + QLatin1Char('-') +
                  d.valor(i, u("DESCRICAO")).toString().left(25) + u("   ") +
                  Relatorio::formataNumero(d.valor(i, u("QTDE")).toDouble(), u("0.000")))
                     .leftJustified(30);
        }
    }
    r << QString();
    return r;
}

QString quantidadePayload(double qtde)
{
    // Passes through arredonda3, then prints up to 15 significant digits in 'g' form, which drops
    // trailing zeros: 2.0 gives "2" and 1.5 gives "1.5".
    return QString::number(arredonda3(qtde), 'g', 15);
}

QString payload(const QString& comanda, int pagina, const QList<QPair<QString, QString>>& itens)
{
    // Written by hand: a JSON object would sort the members.
    QStringList partes;
    // Values go in as given, between quotes. Example: comanda "12", page 1 and one item ("7", "2")
    // give {"cmd":"12","pag":"1","itens":[{"p":"7","q":"2"}]}.
    for (const auto& [p, q] : itens)
        partes << u("{\"p\":\"") + p + u("\",\"q\":\"") + q + u("\"}");
    return u("{\"cmd\":\"") + comanda + u("\",\"pag\":\"") + QString::number(pagina) +
           u("\",\"itens\":[") + partes.join(QLatin1Char(',')) + u("]}");
}

QStringList linhasQrCode(const FonteDados& d, int itensPorQr)
{
    // A setting of zero or below falls back to the default count.
    if (itensPorQr <= 0)
        itensPorQr = kItensPorQrPadrao;
    QStringList r{u("<n>        IMPRESSÃO QRCODE        </n>")};
    // comanda and temComanda track the current comanda, aberto tells whether a code has been
    // started but not yet emitted, pagina is that code's number within the comanda, and itens
    // holds its items so far.
    QString comanda;
    bool temComanda = false, aberto = false;
    int pagina = 0;
    QList<QPair<QString, QString>> itens;
    auto emite = [&] {
        // Emits only a started code and then marks none open; the JSON is encoded to UTF-8, then
        // Base64, and follows a closing </ce> tag.
        if (aberto)
            r << u("</ce><qrcode>") +
                     QString::fromLatin1(payload(comanda, pagina, itens).toUtf8().toBase64()) +
                     u("</qrcode>");
        aberto = false;
    };
    auto cabe = [&](const QPair<QString, QString>& item) {
        auto mais = itens;
        mais << item;
        // Tests the payload with the new item against the Base64 limit using bytes * 4 / 3 + 4,
        // which is never below the real length 4 * ceil(n / 3): 1347 bytes gives 1796 + 4 = 1800
        // and fits, while 1348 gives 1801 and does not.
        return payload(comanda, pagina, mais).toUtf8().size() * 4 / 3 + 4 <= kMaxBase64PorQr;
    };
    for (int i = 0; i < d.linhas(); ++i) {
        const QString cmd = d.valor(i, u("NUM_COMANDA")).toString();
        const QPair<QString, QString> item{d.valor(i, u("COD_PROD")).toString(),
                                           quantidadePayload(d.valor(i, u("QTDE")).toDouble())};
        const bool mudou = !temComanda || cmd != comanda;
        const bool produto = d.valor(i, u("COD_PROD")).toLongLong() > 0;
        // A new code starts when the comanda changes, when the current code already holds
        // itensPorQr items, or when a product would push it past the size limit; the count is
        // checked before adding, so no code holds more than itensPorQr items.
        if (mudou || itens.size() >= itensPorQr || (produto && aberto && !cabe(item))) {
            emite();
            if (mudou) {
                r << QString() << QString();
                pagina = 1;
                comanda = cmd;
                temComanda = true;
                // The heading carries the total of all the comanda's rows in the R$0.00 pattern.
                r << cabecalhoComanda(d, i) + u(" - ") +
                         Relatorio::formataNumero(totalComanda(d, i), u("R$0.00")) + u("</n>");
            } else {
                // Same comanda but a full or oversized code: the next code is the following page,
                // numbered from 1 within each comanda.
                ++pagina;
            }
            itens.clear();
            aberto = true;
        }
        if (produto)
            itens << item;
    }
    // Flushes the last comanda's open code, which no later row would emit.
    emite();
    r << QString();
    return r;
}

void imprimeRecibo(TDMImpressao& impressao, const QString& porta, const QStringList& linhas)
{
    try {
        QString nome, prefixo;
        // Splits the port text into the printer name and prefix that the configuration takes.
        TDMImpressao::portaEscPos(porta, &nome, &prefixo);
        impressao.ConfigurarACBrPos(nome, prefixo, 40);
        impressao.ImprimirACBrPos(linhas);
    } catch (const Falha& f) {
        // Only Falha is rewrapped, its message kept after the fixed prefix; other exceptions pass
        // through unchanged.
        throw Falha(u("Problemas ao realizar a impressão ") + f.mensagem());
    }
}

} // namespace ComandasAbertas
