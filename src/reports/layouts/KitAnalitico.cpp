/*
 * Extends the frame's standard layout with kit captions, a group keyed on NUM_COMANDA and a detail
 * line per product. The group header shows the zero-padded kit number and contact name. Its footer
 * shows the line count and the sum of VLR_TOTAL.
 */
#include "LayoutsRelatorios2.h"

// Per open kit, its product lines, the count of lines and the kit's total.
Relatorio::Layout LayoutsRelatorios2::kitAnalitico(const Relatorio::OpcoesPadrao& opcoes)
{
    using namespace Relatorio;
    OpcoesPadrao o = opcoes;
    o.titulo = QString::fromUtf8("Relatório Analítico de Kits");
    // The caption positions match the detail fields. Produto spans 22 to 82, over both the padded
    // code at 22 and the description at 36.
    o.legendas = {{QStringLiteral("Data"), 0, 20},
                  {QStringLiteral("Produto"), 22, 60},
                  {QStringLiteral("Un."), 108, 10},
                  {QStringLiteral("Qtde."), 119, 22, Alinhamento::Direita},
                  {QString::fromUtf8("Vlr. Unitário"), 143, 25, Alinhamento::Direita},
                  {QStringLiteral("Total"), 170, 27, Alinhamento::Direita}};
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();
    const Fonte f = fonte(8);
    // zeros builds a formatter for the named field. The name is captured by value, so the returned
    // lambda outlives the argument. NUM_COMANDA 57 prints as 000057.
    auto zeros = [](const QString& campo) {
        return [campo](const Contexto& c) {
            return QStringLiteral("%1").arg(c.valor(campo).toLongLong(), 6, 10, QLatin1Char('0'));
        };
    };

    Grupo kit;
    kit.campo = QStringLiteral("NUM_COMANDA");
    kit.cabecalho = Banda(6.5);
    kit.cabecalho.texto(QRectF(0, 1, 8, 4.4), QStringLiteral("Kit"), fonte(9, true));
    kit.cabecalho.calculado(QRectF(8, 1, 16, 4.4), zeros(QStringLiteral("NUM_COMANDA")),
                            fonte(9, true));
    kit.cabecalho.campo(QRectF(26, 1, 150, 4.4), QStringLiteral("CONTATO"), {}, fonte(9, true));
    kit.rodape = Banda(7);
    kit.rodape.linha(0.6, 0, w);
    kit.rodape.texto(QRectF(22, 1.4, 50, 4.2), QStringLiteral("Quantidade Total de Produtos:"),
                     fonte(8, true));
    // The line count is left-aligned right after its caption, which ends at 72.
    kit.rodape.contagem(QRectF(72, 1.4, 14, 4.2), fonte(8, true), Alinhamento::Esquerda);
    kit.rodape.texto(QRectF(143, 1.4, 25, 4.2), QStringLiteral("Total:"), fonte(8, true),
                     Alinhamento::Direita);
    // This uses the same R$ mask and column, 170 to 197, as the detail's VLR_TOTAL, so the kit
    // total sits under its lines.
    kit.rodape.soma(QRectF(170, 1.4, 27, 4.2), QStringLiteral("VLR_TOTAL"),
                    QStringLiteral("R$#,##0.00"), fonte(8, true));
    l.grupos = {kit};

    Banda& d = l.detalhe;
    d.altura = 4.6;
    d.campo(QRectF(0, 0.3, 20, 4.2), QStringLiteral("DATA"), QStringLiteral("dd/MM/yyyy"), f);
    // Product codes use the same six-digit padding as the kit number.
    d.calculado(QRectF(22, 0.3, 13, 4.2), zeros(QStringLiteral("COD_PROD")), f);
    d.campo(QRectF(36, 0.3, 70, 4.2), QStringLiteral("DESCRICAO"), {}, f);
    d.campo(QRectF(108, 0.3, 10, 4.2), QStringLiteral("FLG_UNIDADE_VENDA"), {}, f);
    d.campo(QRectF(119, 0.3, 22, 4.2), QStringLiteral("VLR_QTDE"), QStringLiteral("#,##0.000"), f,
            Alinhamento::Direita);
    d.campo(QRectF(143, 0.3, 25, 4.2), QStringLiteral("VLR_PRECO"), QStringLiteral("R$#,##0.00"), f,
            Alinhamento::Direita);
    d.campo(QRectF(170, 0.3, 27, 4.2), QStringLiteral("VLR_TOTAL"), QStringLiteral("R$#,##0.00"), f,
            Alinhamento::Direita);
    return l;
}
