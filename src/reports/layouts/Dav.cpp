/*
 * Builds the quote form without the frame's standard layout. It has a title block whose height
 * follows clienteCompleto, a DOCUMENTO group whose header carries the number, date and column
 * captions, a detail line that grows when a product has an observation, and a summary with the sum
 * of TOT_REAL. Heights given in form pixels go through pxMm; the other positions are already
 * millimetres.
 */
#include "LayoutsRelatorios2.h"

#include "reports/RelatoriosComanda.h"

// The quote form on Letter paper. The form's heights are screen pixels; the first page
// carries the title block, and the document line with the captions heads every page.
Relatorio::Layout LayoutsRelatorios2::dav(const DadosDav& dados)
{
    using namespace Relatorio;
    Layout l;
    l.papel = QPageSize(QPageSize::Letter);
    l.nomeDocumento = QStringLiteral("DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO");
    const double w = l.larguraUtil();
    const Fonte f = fonte(11);
    const Fonte n = fonte(11, true);
    // This is the height of one text row. Rows step about 5.8 to 6 mm apart, leaving a small gap
    // between them.
    const double a = 5.2; // one line of 11 pt

    Banda& t = l.titulo;
    // The same flag drives both this height and the extra rows at 42, 47.8 and 53.6, so the two
    // must change together.
    t.altura = pxMm(RelatoriosComanda::alturaTituloDav(dados.clienteCompleto));
    t.texto(QRectF(0, 0, w, a), QString::fromUtf8("DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO"), n,
            Alinhamento::Centro);
    // The notice is split over two centred rows, at 6 and 11, so it fits the page width.
    t.texto(QRectF(0, 6, w, a),
            QString::fromUtf8("NÃO É DOCUMENTO FISCAL- NÃO É VÁLIDO COMO RECIBO E COMO  "
                              "GARANTIA DE "),
            f, Alinhamento::Centro);
    t.texto(QRectF(0, 11, w, a), QString::fromUtf8("MERCADORIA - NÃO COMPROVA PAGAMENTO"), f,
            Alinhamento::Centro);
    t.linha(16.8, 0, w);
    t.texto(QRectF(0, 17.6, w, 5.6), QString::fromUtf8("Identificação do Estabelecimento Emitente"),
            fonte(12), Alinhamento::Centro);
    t.texto(QRectF(0, 23.6, 30, a), QString::fromUtf8("Denominação:"), n);
    t.texto(QRectF(31, 23.6, 113, a), dados.empresa, f);
    t.texto(QRectF(146, 23.6, 13, a), QStringLiteral("CNPJ:"), n);
    t.texto(QRectF(159, 23.6, w - 159, a), dados.cnpj, f);
    t.linha(29.4, 0, w);
    t.texto(QRectF(0, 30.2, w, 5.6), QString::fromUtf8("Identificação do Destinatário"), fonte(12),
            Alinhamento::Centro);
    t.texto(QRectF(0, 36.2, 14, a), QStringLiteral("Nome:"), n);
    t.campo(QRectF(14, 36.2, 130, a), QStringLiteral("CONTATO"), {}, f);
    t.texto(QRectF(146, 36.2, 13, a), QStringLiteral("CNPJ:"), n);
    t.campo(QRectF(159, 36.2, w - 159, a), QStringLiteral("CNPJ_CPF"), {}, f);
    if (dados.clienteCompleto) {
        t.texto(QRectF(0, 42, 21, a), QString::fromUtf8("Endereço:"), n);
        t.campo(QRectF(21, 42, 123, a), QStringLiteral("ENDERECO"), {}, f);
        t.texto(QRectF(146, 42, 10, a), QStringLiteral("Cpl:"), n);
        t.campo(QRectF(156, 42, w - 156, a), QStringLiteral("COMPLEMENTO"), {}, f);
        t.texto(QRectF(0, 47.8, 15, a), QStringLiteral("Bairro:"), n);
        t.campo(QRectF(15, 47.8, 50, a), QStringLiteral("BAIRRO"), {}, f);
        t.texto(QRectF(66, 47.8, 16, a), QStringLiteral("Cidade:"), n);
        t.campo(QRectF(82, 47.8, 50, a), QStringLiteral("CIDADE"), {}, f);
        t.texto(QRectF(133, 47.8, 9, a), QStringLiteral("UF:"), n);
        t.campo(QRectF(142, 47.8, 10, a), QStringLiteral("UF"), {}, f);
        t.texto(QRectF(153, 47.8, 21, a), QStringLiteral("Telefone:"), n);
        t.campo(QRectF(174, 47.8, w - 174, a), QStringLiteral("TELEFONE"), {}, f);
        t.texto(QRectF(0, 53.6, 10, a), QStringLiteral("Obs:"), n);
        t.campo(QRectF(10, 53.6, w - 10, a), QStringLiteral("OBS"), {}, f);
    }

    Grupo documento;
    documento.campo = QStringLiteral("DOCUMENTO");
    documento.repeteCabecalho = true;
    Banda& h = documento.cabecalho;
    h.altura = 13;
    h.texto(QRectF(0, 1, 38, a), QString::fromUtf8("Nº do Documento:"), n);
    h.calculado(
        QRectF(38, 1, 30, a),
        [](const Contexto& c) {
            // NUM_COMANDA 123 prints as 0000000123, zero-padded to ten digits. A value that is not
            // a number converts to 0 and prints ten zeros.
            return QStringLiteral("%1").arg(c.valor(QStringLiteral("NUM_COMANDA")).toLongLong(), 10,
                                            10, QLatin1Char('0'));
        },
        f);
    h.texto(QRectF(72, 1, 78, a), QString::fromUtf8("Nº do Documento Fiscal:__________"), n);
    h.texto(QRectF(152, 1, 12, a), QStringLiteral("Data:"), n);
    h.campo(QRectF(164, 1, w - 164, a), QStringLiteral("DATA"), QStringLiteral("dd/MM/yyyy"), f);
    h.linha(6.8, 0, w);
    h.texto(QRectF(0, 7.4, 20, a), QStringLiteral("Hora"), n);
    h.texto(QRectF(22, 7.4, 90, a), QStringLiteral("Produto"), n);
    h.texto(QRectF(112, 7.4, 22, a), QStringLiteral("Quant."), n, Alinhamento::Direita);
    h.texto(QRectF(136, 7.4, 20, a), QString::fromUtf8("Preço"), n, Alinhamento::Direita);
    h.texto(QRectF(158, 7.4, 22, a), QStringLiteral("Total"), n, Alinhamento::Direita);
    h.texto(QRectF(182, 7.4, w - 182, a), QStringLiteral("Cancelado"), n);
    l.grupos = {documento};

    Banda& d = l.detalhe;
    // 19 px is about 5.03 mm. That is the base height when alturaPorLinha does not apply.
    d.altura = pxMm(19);
    // ppDetailBand2BeforePrint: a line with an observation is taller and shows it.
    d.alturaPorLinha = [](const Contexto& c) {
        // The helper gets the row's observation text and returns a height in form pixels, which is
        // then converted to millimetres.
        return pxMm(
            RelatoriosComanda::alturaDetalheDav(c.valor(QStringLiteral("OBS_PROD")).toString()));
    };
    d.campo(QRectF(0, 0.3, 20, a), QStringLiteral("HORA"), QStringLiteral("HH:mm:ss"), f);
    d.calculado(
        QRectF(22, 0.3, 11, a),
        [](const Contexto& c) {
            // COD_PROD 42 prints as 0042. A code longer than four digits prints in full, since the
            // field width is only a minimum.
            return QStringLiteral("%1").arg(c.valor(QStringLiteral("COD_PROD")).toLongLong(), 4, 10,
                                            QLatin1Char('0'));
        },
        f);
    d.campo(QRectF(34, 0.3, 78, a), QStringLiteral("DESC_PROD"), {}, f);
    d.campo(QRectF(112, 0.3, 22, a), QStringLiteral("QUANTIDADE"), QStringLiteral("0.000"), f,
            Alinhamento::Direita);
    d.campo(QRectF(136, 0.3, 20, a), QStringLiteral("PCO_UNIT"), QStringLiteral("0.00"), f,
            Alinhamento::Direita);
    d.campo(QRectF(158, 0.3, 22, a), QStringLiteral("PCO_TOTAL"), QStringLiteral("0.00"), f,
            Alinhamento::Direita);
    d.campo(QRectF(182, 0.3, w - 182, a), QStringLiteral("CANCELADO"), {}, f);
    // This check is evaluated per row. The OBS caption and text at y 5.4 show only when OBS_PROD
    // is not empty, which is also when the row is taller.
    auto temObs = [](const Contexto& c) {
        return !c.valor(QStringLiteral("OBS_PROD")).toString().isEmpty();
    };
    d.texto(QRectF(22, 5.4, 12, a), QStringLiteral("OBS: "), n).visivel = temObs;
    d.campo(QRectF(34, 5.4, w - 34, a), QStringLiteral("OBS_PROD"), {}, f).visivel = temObs;

    Banda& s = l.sumario;
    s.altura = 14;
    // The rule runs from 112 to the right edge, over the Total caption and its sum.
    s.linha(0.8, 112, w);
    s.texto(QRectF(112, 1.6, 22, a), QStringLiteral("Total"), n);
    // The sum spans 136 to 180, covering both the price and the total columns of the detail.
    s.soma(QRectF(136, 1.6, 44, a), QStringLiteral("TOT_REAL"), QStringLiteral("0.00"), n,
           Alinhamento::Direita);
    s.linha(7.6, 0, w);
    s.texto(QRectF(0, 8.4, w, a), QString::fromUtf8("É Vedada a autenticação deste documento"), f);
    return l;
}
