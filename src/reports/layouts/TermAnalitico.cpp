/*
 * Builds the per-terminal item list: one row per item inside the date and terminal groups. A
 * single column table drives both the captions in the terminal header and the fields of the detail
 * band, so each caption starts at its field's x. The terminal footer and the summary each add a
 * record count.
 */
#include "Comum.h"

// Items per day and terminal, one line each with seller and product.
Relatorio::Layout LayoutsRelatorios2::termAnalitico(const Cabecalho& c)
{
    using namespace comum;
    using Relatorio::Alinhamento;
    using Relatorio::fonte;
    Relatorio::Layout l = base(c);
    const double w = l.larguraUtil();
    struct Coluna {
        const char* legenda;
        const char* campo;
        double x;
        double largura;
        const char* formato;
        Alinhamento a;
    };
    const Coluna colunas[] = {
        {"Hora", "hora", 1, 14, "HH:mm:ss", Alinhamento::Esquerda},
        {"Comanda", "num_comanda", 15, 14, "", Alinhamento::Direita},
        {"Produto", "cod_prod", 31, 9, "", Alinhamento::Esquerda},
        {"", "descricao", 40, 50, "", Alinhamento::Esquerda},
        {"Vendedor", "func", 91, 34, "", Alinhamento::Esquerda},
        {"Qtde", "vlr_qtde", 125, 15, "#0.000", Alinhamento::Direita},
        {"Preço Unit.", "vlr_preco", 141, 17, "#0.00", Alinhamento::Direita},
        {"Preço Total", "vlr_total", 159, 18, "#0.00", Alinhamento::Direita},
        {"Baixa", "baixado", 179, 9, "", Alinhamento::Esquerda},
        {"Canc.", "cancelado", 189, 8.4, "", Alinhamento::Esquerda},
    };
    Relatorio::Grupo terminal =
        grupoTotal(QStringLiteral("cod_term"), QStringLiteral("Terminal:"),
                   QStringLiteral("desc_term"), QStringLiteral("Total do Terminal:"), w);
    // Height 11 leaves room for the captions at y 6 and the rule at 10.6.
    terminal.cabecalho.altura = 11;
    l.detalhe.altura = 4.2;
    for (const Coluna& k : colunas) {
        // The product caption spans the code and the description.
        const double legenda = QByteArray(k.campo) == "cod_prod" ? 59 : k.largura;
        // The description column has an empty caption, so it gets a detail field but no caption.
        if (*k.legenda)
            terminal.cabecalho.texto(QRectF(k.x, 6, legenda, 4.2), QString::fromUtf8(k.legenda),
                                     fonte(7, true), k.a);
        // Fields use the column's own width, format and alignment, so a column's caption and value
        // share the same alignment.
        l.detalhe.campo(QRectF(k.x, 0.1, k.largura, 4), QString::fromUtf8(k.campo),
                        QString::fromUtf8(k.formato), fonte(7), k.a);
    }
    terminal.cabecalho.linha(10.6, 0, w);
    terminal.rodape.texto(QRectF(1, 1, 32, 4.2), QStringLiteral("Qtde de Registros:"), f8(true));
    terminal.rodape.contagem(QRectF(33, 1, 14, 4.2), f8(true), Alinhamento::Esquerda);
    // The date group is outermost, with terminal inside it.
    l.grupos = {grupoData(), terminal};
    l.sumario.texto(QRectF(1, 2, 34, 4.2), QStringLiteral("Total de Registros:"), f8(true));
    l.sumario.contagem(QRectF(35, 2, 16, 4.2), f8(true), Alinhamento::Esquerda);
    return l;
}
