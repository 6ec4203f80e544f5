/*
 * Builds the product analysis layout on top of the frame's standard layout. It sets the caption
 * columns, adds a header keyed on COD_PROD that shows the code and description between two dotted
 * rules, and adds a detail line whose four right-aligned fields sit under those captions.
 */
#include "LayoutsRelatorios2.h"

// For one product, per day: occurrences, quantity and customers at its tables.
Relatorio::Layout LayoutsRelatorios2::analiseProdutoMesa(const Relatorio::OpcoesPadrao& opcoes)
{
    using namespace Relatorio;
    OpcoesPadrao o = opcoes;
    o.titulo = QString::fromUtf8("Relatório Análise de Produtro");
    // Each caption's x and width match a detail field below: 10/30 DATA, 50/35 OCORRENCIA_PROD,
    // 95/40 QTDE and 145/40 TOTCLIENTE. The captions line up with their values only while both
    // lists agree.
    o.legendas = {{QStringLiteral("Data"), 10, 30, Alinhamento::Direita},
                  {QString::fromUtf8("Ocorrências"), 50, 35, Alinhamento::Direita},
                  {QStringLiteral("Quantidade"), 95, 40, Alinhamento::Direita},
                  {QStringLiteral("Total de Clientes"), 145, 40, Alinhamento::Direita}};
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();

    Grupo produto;
    produto.campo = QStringLiteral("COD_PROD");
    produto.cabecalho = Banda(8);
    Banda& h = produto.cabecalho;
    // The rules at 0.8 and 7 mm frame the text row, which runs from 1.8 to 6.2 mm inside the 8 mm
    // header.
    h.linha(0.8, 0, w, EstiloLinha::Pontilhada);
    h.texto(QRectF(2, 1.8, 14, 4.4), QString::fromUtf8("Código:"), fonte(10, true));
    h.campo(QRectF(16, 1.8, 20, 4.4), QStringLiteral("COD_PROD"), {}, fonte(10, true));
    h.texto(QRectF(40, 1.8, 12, 4.4), QStringLiteral("Desc:"), fonte(10, true));
    h.campo(QRectF(52, 1.8, 130, 4.4), QStringLiteral("DESCRICAO"), {}, fonte(10, true));
    h.linha(7, 0, w, EstiloLinha::Pontilhada);
    l.grupos = {produto};

    Banda& d = l.detalhe;
    d.altura = 5.2;
    const Fonte f10 = fonte(10);
    d.campo(QRectF(10, 0.4, 30, 4.6), QStringLiteral("DATA"), QStringLiteral("dd/MM/yyyy"), f10,
            Alinhamento::Direita);
    d.campo(QRectF(50, 0.4, 35, 4.6), QStringLiteral("OCORRENCIA_PROD"), {}, f10,
            Alinhamento::Direita);
    d.campo(QRectF(95, 0.4, 40, 4.6), QStringLiteral("QTDE"), QStringLiteral("0.000"), f10,
            Alinhamento::Direita);
    d.campo(QRectF(145, 0.4, 40, 4.6), QStringLiteral("TOTCLIENTE"), {}, f10, Alinhamento::Direita);
    return l;
}
