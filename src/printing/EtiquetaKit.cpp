/*
 * Prints the kit label of a document: leEtiquetaKit reads its header, items and total once, and
 * ImpressaoKit asks how many copies to make and prints each on a page sized to its content. There
 * are two layouts: the Daruma one places text on a character grid measured in the painter's font,
 * the other stacks rows in millimetres. Each layout runs one routine twice, once without a painter
 * or drawing to measure the page height and once to draw, so the page and the drawing agree. When
 * no default printer exists, each copy becomes a PDF in the program folder and the paths are shown
 * at the end.
 */
#include "EtiquetaKit.h"

#include "TextoImpressao.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/BarraCode39.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/ImpressorasSistema.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace
{
QString numeroKit(int numero)
{
    // Six digits padded with zeros: 42 gives "000042".
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

QString codigoBarras(int numero)
{
    // 42 gives "C000042", the text the Code 39 bars carry.
    return u("C") + numeroKit(numero);
}

// Courier New is the label's font; Liberation Mono stands for it where it is not installed.
QFont fonte(int pontos, bool negrito)
{
    QFont f(u("Courier New"), pontos, negrito ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::Monospace);
    // The family list sets the fallback order; the monospace hint lets Qt pick another fixed-width
    // font when neither is installed.
    f.setFamilies({u("Courier New"), u("Liberation Mono")});
    return f;
}

// The separator rule: fifty '=' characters.
const QString kIgual = QString(50, QLatin1Char('='));
} // namespace

QString textoQuantidadeKit(Decimal quantidade)
{
    // Rounded to three places first, so a whole quantity shows no decimals (2.0004 becomes 2) and
    // any other shows three (1.25 shows three decimals).
    const Decimal q = quantidade.arredondado(3, Decimal::Arredonda::MeioAcima);
    return q.formata(q.inteiro() ? 0 : 3);
}

QString textoTotalKit(Decimal total)
{
    return total.formata(2);
}

std::optional<DadosEtiquetaKit> leEtiquetaKit(TDMXAL& dm, int documento, QChar tipo, int codLoja)
{
    // One row per item; the header columns repeat on every row and are taken from the first only.
    QSqlQuery q = dm.executa(u("qrImpressaoKit"), {{u("IDOC"), documento}});
    DadosEtiquetaKit d;
    bool algum = false;
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (!algum) {
            const QString reduzido = r.value(u("NOME_REDUZIDO")).toString();
            // The short name wins unless it is blank.
            d.RAZAO =
                reduzido.trimmed().isEmpty() ? r.value(u("RAZAO_SOCIAL")).toString() : reduzido;
            d.numero = r.value(u("NUM_COMANDA")).toInt();
            d.CONTATO = r.value(u("CONTATO")).toString();
            d.DATA = TDMXAL::lerDia(r.value(u("DATA")));
            d.HORA = TDMXAL::lerHora(r.value(u("HORA")));
            algum = true;
        }
        d.itens.append({textoQuantidadeKit(Decimal::deVariant(r.value(u("QUANT")))),
                        RemoveAcentos(r.value(u("DESCRICAO")).toString())});
    }
    q.finish();
    // A document with no rows gives no label, and the caller prints nothing.
    if (!algum)
        return std::nullopt;
    // The total comes from its own query by document type, order number and store, not from
    // summing the items.
    d.total = Decimal::deVariant(dm.escalar(
        u("qrTotalizaCmd"),
        {{u("sTipoDoc"), QString(tipo)}, {u("psCart"), d.numero}, {u("PLOJA"), codLoja}}));
    return d;
}

// ---------------------------------------------------------------- drawn label

int ImprimeKitDaruma::pontos(double dots) const
{
    // Printer dots at 203 dpi to device units: on a 406 dpi device 5 dots become 10; on the 203
    // dpi measuring page they stay equal.
    return static_cast<int>(dots * m_p.device()->logicalDpiY() / 203.0);
}

int ImprimeKitDaruma::PLin(int iRow) const
{
    // The top of a row is that many line heights plus a 5-dot margin: with a line height of 20
    // units, row 3 starts at 60 plus pontos(5).
    return static_cast<int>(iRow * QFontMetricsF(m_p.font(), m_p.device()).height()) + pontos(5);
}

int ImprimeKitDaruma::PCol(int iCol) const
{
    // A column is the width of that many letters 'O'; in a monospace font each column is one
    // character cell.
    return static_cast<int>(
        QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(QString(iCol, QLatin1Char('O'))));
}

void ImprimeKitDaruma::desenha(const DadosEtiquetaKit& d)
{
    desenhaOuMede(d, true);
}

double ImprimeKitDaruma::alturaMm(const DadosEtiquetaKit& d, int espacos)
{
    // Measured on a 203 dpi page, the printers' own grid.
    QImage folha(8, 8, QImage::Format_Mono);
    // 203 dpi expressed in dots per metre, about 7992, so device units equal printer dots; the 8
    // by 8 image only serves as a device, since nothing is drawn while measuring.
    folha.setDotsPerMeterX(qRound(203 / 0.0254));
    folha.setDotsPerMeterY(qRound(203 / 0.0254));
    QPainter p(&folha);
    ImprimeKitDaruma medida(p, espacos);
    const double dots = medida.desenhaOuMede(d, false);
    // Dots to millimetres: 812 dots give 101.6 mm.
    return dots * 25.4 / 203.0;
}

double ImprimeKitDaruma::desenhaOuMede(const DadosEtiquetaKit& d, bool desenhar)
{
    // The lowest point reached so far, in device units; it becomes the page height.
    double fundo = 0;
    m_textos.clear();
    auto texto = [&](int linha, int coluna, const QString& t) {
        const QFontMetricsF fm(m_p.font(), m_p.device());
        const int y = PLin(linha);
        if (desenhar)
            m_p.drawText(QPointF(PCol(coluna), y + fm.ascent()), t);
        m_textos.append({linha, coluna, t});
        // Grows to the bottom of each text line in both passes, so measuring and drawing reach the
        // same height.
        fundo = std::max(fundo, y + fm.height());
    };
    auto usa = [&](int tamanho, bool negrito) { m_p.setFont(fonte(tamanho, negrito)); };
    // Saved and restored so the font and pen set here do not stay on the caller's painter.
    m_p.save();
    QPen caneta = m_p.pen();
    caneta.setWidth(pontos(10));
    m_p.setPen(caneta);

    usa(8, false);
    texto(1, 2, u("***NÃO É VALIDO COMO CUPOM FISCAL***"));
    texto(2, 2, u("**NÃO É UM COMPROVANTE DE VENDA VALIDO**"));
    texto(3, 2, u("***EXIJA SEU CUPOM FISCAL****"));
    usa(10, true);
    texto(5, 4, d.RAZAO.left(25));
    usa(8, false);
    texto(7, 1, kIgual);
    usa(8, true);
    texto(8, 2, u("NUMERO:"));
    texto(8, 9, QString::number(d.numero));
    usa(8, false);
    texto(10, 2, u("KIT: ") + d.CONTATO.left(35));
    texto(11, 2, kIgual);
    texto(12, 2,
          u("DATA: ") + d.DATA.toString(u("dd/MM/yyyy")) + u(" ") + d.HORA.toString(u("HH:mm")));
    usa(8, true);
    texto(13, 12, u("KIT CONTEM"));
    usa(8, false);
    texto(15, 1, kIgual);
    texto(17, 2, u("QTDE"));
    texto(17, 8, u("PRODUTO"));
    texto(18, 1, kIgual);
    // Items start at row 19; a description longer than 30 characters takes a second row with
    // characters 31 to 60, and anything after the 60th is not printed; a 45-character description
    // fills rows r and r + 1.
    int r = 19;
    for (const auto& item : d.itens) {
        texto(r, 2, item.quantidade);
        texto(r, 8, item.descricao.mid(0, 30));
        if (item.descricao.size() > 30) {
            ++r;
            texto(r, 8, item.descricao.mid(30, 30));
        }
        ++r;
    }
    texto(r, 1, kIgual);
    ++r;
    usa(14, true);
    texto(r, 1, u("TOTAL:"));
    texto(r, 6, textoTotalKit(d.total));
    // From here r is added to dot values, not used as a row.
    r += 31;
    // The bar code rectangle as the label always had it: top below bottom, as wide as r + 310.
    const QRect barras(QPoint(pontos(6), pontos(r + 950)),
                       QPoint(pontos(r + 316), pontos(r + 920)));
    if (desenhar)
        BarraCode39(codigoBarras(d.numero)).desenha(m_p, QRectF(barras.normalized()));
    // normalized() swaps the corners, so the bottom taken is pontos(r + 950).
    fundo = std::max<double>(fundo, barras.normalized().bottom());
    // The blank lines that feed the label past the tear bar follow its last mark.
    const double linha = QFontMetricsF(m_p.font(), m_p.device()).height();
    // One line plus m_espacos, each as tall as the last font set, the 14-point bold of the total.
    fundo += (m_espacos + 1) * linha;
    m_p.restore();
    return fundo;
}

// ---------------------------------------------------------------- report label

int ImprimeKitBematech::alturaDetalhe(const QString& descricao)
{
    // Heights in 96 dpi pixels: up to 32 characters take one band of 16, longer ones a band of 30
    // for two lines.
    return descricao.size() <= 32 ? 16 : 30;
}

namespace
{
// The report's rows in millimetres from the top; `desenha` draws them when given a painter.
struct Relatorio {
    QPainter* p = nullptr;
    double porMm = 1; // device units per millimetre
    // Starts with a 2 mm top margin.
    double y = 2;     // millimetres

    double alturaLinha(const QFont& f) const
    {
        // Measured at 72 dpi (points) so a measure needs no device.
        return QFontMetricsF(f).height() * 25.4 / QFontMetricsF(f).fontDpi();
    }
    void linha(const QFont& f, double x, const QString& t, double altura = 0)
    {
        if (p) {
            p->setFont(f);
            p->drawText(QPointF(x * porMm, y * porMm + QFontMetricsF(f, p->device()).ascent()), t);
        }
        // A call without altura leaves y where it is; rows move through proxima, so two calls
        // before it print side by side, as "Qtde" and "Produto" do.
        if (altura > 0)
            y += altura;
    }
    void proxima(const QFont& f) { y += alturaLinha(f); }
};

void relatorio(Relatorio& r, const DadosEtiquetaKit& d, const QDateTime& agora)
{
    const double esquerda = 1.0;
    const QFont aviso = fonte(8, true);
    const QFont normal = fonte(8, false);
    for (const char* t :
         {"***NÃO É VALIDO COMO CUPOM FISCAL***", "***NÃO É UM COMPROVANTE DE VENDA VALIDO***",
          "***EXIJA SEU CUPOM FISCAL***"}) {
        r.linha(aviso, esquerda, u(t));
        r.proxima(aviso);
    }
    r.linha(fonte(10, true), esquerda, d.RAZAO.left(25));
    r.proxima(fonte(10, true));
    r.linha(normal, esquerda, kIgual);
    r.proxima(normal);
    r.linha(normal, esquerda, u("Número: ") + QString::number(d.numero));
    r.proxima(normal);
    r.linha(fonte(9, true), esquerda, u("KIT: ") + d.CONTATO.left(35));
    r.proxima(fonte(9, true));
    r.linha(normal, esquerda, kIgual);
    r.proxima(normal);
    r.linha(normal, esquerda, u("Data: ") + agora.toString(u("dd/MM/yyyy HH:mm:ss")));
    r.proxima(normal);
    r.linha(normal, esquerda, u("KIT CONTEM "));
    r.proxima(normal);
    r.linha(normal, esquerda, kIgual);
    r.proxima(normal);
    r.linha(normal, esquerda, u("Qtde"));
    r.linha(normal, 14, u("Produto"));
    r.proxima(normal);
    r.linha(normal, esquerda, kIgual);
    r.proxima(normal);
    for (const auto& item : d.itens) {
        const QString descricao = item.descricao.left(50);
        // The band in millimetres: 16 pixels give about 4.23 mm, 30 about 7.94 mm.
        const double banda = ImprimeKitBematech::alturaDetalhe(descricao) * 25.4 / 96.0;
        r.linha(normal, esquerda, item.quantidade);
        if (r.p) {
            // Two lines of up to 32 characters when the description is longer.
            r.p->setFont(normal);
            // The width of 33 letters 'O', so wrapping breaks the description near 32 characters.
            const double largura = QFontMetricsF(normal, r.p->device())
                                       .horizontalAdvance(QString(33, QLatin1Char('O')));
            r.p->drawText(QRectF(14 * r.porMm, r.y * r.porMm, largura, banda * r.porMm),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, descricao);
        }
        // y moves by the band whether or not a painter is set, so the measured height matches the
        // drawn one.
        r.y += banda;
    }
    r.linha(normal, esquerda, kIgual);
    r.proxima(normal);
    r.linha(fonte(16, true), esquerda, u("TOTAL: R$") + textoTotalKit(d.total));
    r.proxima(fonte(16, true));
    r.y += 1;
    // The barcode image of 243 x 71 screen pixels.
    const QSizeF barras(243 * 25.4 / 96.0, 71 * 25.4 / 96.0);
    if (r.p)
        BarraCode39(codigoBarras(d.numero))
            .desenha(*r.p, QRectF(esquerda * r.porMm, r.y * r.porMm, barras.width() * r.porMm,
                                  barras.height() * r.porMm));
    r.y += barras.height();
}
} // namespace

double ImprimeKitBematech::alturaMm(const DadosEtiquetaKit& d)
{
    Relatorio r;
    // No painter: only y advances; the empty time changes only the date text, not any height.
    relatorio(r, d, QDateTime());
    return r.y + kMargemInferiorMm;
}

void ImprimeKitBematech::desenha(QPainter& p, const DadosEtiquetaKit& d, const QDateTime& agora)
{
    Relatorio r;
    r.p = &p;
    // Millimetres to device units: at 203 dpi about 7.99 units per millimetre.
    r.porMm = p.device()->logicalDpiY() / 25.4;
    p.save();
    relatorio(r, d, agora);
    p.restore();
}

// ---------------------------------------------------------------- copies

int ImpressaoKit::ImprimeCopias(int documento, QChar tipo, int codLoja, const Config& config)
{
    // Cleared on each run so the final message lists only the files of this run.
    m_arquivos.clear();
    const std::optional<QString> resposta =
        m_interacao.texto(u("Impressão de Kit"), u("Informe o número de cópias:  "), u("1"));
    if (!resposta)
        return 0;
    bool ok = false;
    // Text that is not a number gets a message; zero or a negative number ends quietly with no
    // copies.
    const int copias = resposta->trimmed().toInt(&ok);
    if (!ok) {
        m_interacao.mensagem(u("Número de copias inválido!"));
        return 0;
    }
    int feitas = 0;
    try {
        if (copias < 1)
            return 0;
        // Read once and shared by every copy.
        const std::optional<DadosEtiquetaKit> d = leEtiquetaKit(m_dm, documento, tipo, codLoja);
        if (!d)
            return 0;
        // feitas counts the copies finished before a Falha stops the loop: a failure on the third
        // of five returns 2.
        for (int copia = 1; copia <= copias; ++copia) {
            imprimeCopia(*d, copia, config);
            ++feitas;
            // Seconds to milliseconds; the pause runs only when a wait function was given, and
            // also follows the last copy.
            if (m_espera && config.intervalo > 0)
                m_espera(config.intervalo * 1000);
        }
    } catch (const Falha& f) {
        m_interacao.erro(u("Problemas ao realizar impressão ") + f.mensagem());
    }
    // Shown even after an error, for the PDFs made before it.
    if (!m_arquivos.isEmpty())
        m_interacao.mensagem(u("Nenhuma impressora padrão instalada. Etiqueta gravada em:\r") +
                             m_arquivos.join(u("\r")));
    return feitas;
}

void ImpressaoKit::imprimeCopia(const DadosEtiquetaKit& d, int copia, const Config& config)
{
    // Compared in capitals; any other model uses the report layout.
    const bool daruma = config.modelo.toUpper() == u("DARUMA");
    // Taken per copy, so each report label shows its own printing time; the Daruma layout prints
    // the stored date and time instead.
    const QDateTime agora = m_relogio.agora();
    // The page height comes from the measuring pass, run before anything is drawn.
    const QSizeF pagina =
        daruma ? QSizeF(ImprimeKitDaruma::kLarguraMm, ImprimeKitDaruma::alturaMm(d, config.espacos))
               : QSizeF(ImprimeKitBematech::kLarguraMm, ImprimeKitBematech::alturaMm(d));
    const ImpressorasSistema::Desenho desenho = [&](QPainter& p) {
        if (daruma)
            ImprimeKitDaruma(p, config.espacos).desenha(d);
        else
            ImprimeKitBematech::desenha(p, d, agora);
    };
    if (m_impressoras.padrao().isEmpty()) {
        // One file per document and copy: kit 42, copy 2 gives etiqueta-kit-000042-2.pdf.
        const QString arquivo = QDir(PastaPrograma())
                                    .filePath(u("etiqueta-kit-") + numeroKit(d.numero) + u("-") +
                                              QString::number(copia) + u(".pdf"));
        paginaEmPdf(arquivo, pagina, desenho);
        m_arquivos.append(arquivo);
        return;
    }
    m_impressoras.imprimePagina(QString(), pagina, desenho);
}
