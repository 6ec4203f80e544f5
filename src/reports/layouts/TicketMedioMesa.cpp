/*
 * Builds the average ticket by table layout. The column captions are passed to layoutPadrao
 * through the options, and the day group on DATA has a header framed by dotted rules. Each detail
 * row shows a table with its customers, total and average ticket as the data gives them. The
 * summary row's customer count and average come from one shared lambda that walks the rows of the
 * context it is given.
 */
#include "LayoutsRelatorios2.h"

#include "reports/RelatoriosMesa.h"

// Per day, the tables with their customers, value and average ticket; "Totais" at the end.
Relatorio::Layout LayoutsRelatorios2::ticketMedioMesa(const Relatorio::OpcoesPadrao& opcoes)
{
    using namespace Relatorio;
    OpcoesPadrao o = opcoes;
    o.titulo = QString::fromUtf8(" Relatório Ticket Médio por Mesa");
    // Each caption's x and width repeat those of its detail field (10/30, 50/35, 95/40, 145/40),
    // so captions sit over their columns.
    o.legendas = {{QStringLiteral("Mesa"), 10, 30, Alinhamento::Direita},
                  {QString::fromUtf8("Nº Clientes"), 50, 35, Alinhamento::Direita},
                  {QStringLiteral("Total"), 95, 40, Alinhamento::Direita},
                  {QString::fromUtf8("Ticket Médio"), 145, 40, Alinhamento::Direita}};
    Layout l = layoutPadrao(o);
    const double w = l.larguraUtil();

    Grupo dia;
    dia.campo = QStringLiteral("DATA");
    dia.cabecalho = Banda(8);
    dia.cabecalho.linha(0.8, 0, w, EstiloLinha::Pontilhada);
    dia.cabecalho.texto(QRectF(2, 1.8, 10, 4.2), QStringLiteral("Data:"), fonte(9, true));
    dia.cabecalho.campo(QRectF(12, 1.8, 30, 4.2), QStringLiteral("DATA"),
                        QStringLiteral("dd/MM/yyyy"), fonte(9, true));
    dia.cabecalho.linha(6.8, 0, w, EstiloLinha::Pontilhada);
    l.grupos = {dia};

    Banda& d = l.detalhe;
    d.altura = 5;
    const Fonte f9 = fonte(9);
    d.campo(QRectF(10, 0.4, 30, 4.4), QStringLiteral("MESA"), {}, f9, Alinhamento::Direita);
    d.campo(QRectF(50, 0.4, 35, 4.4), QStringLiteral("OCUPANTES"), {}, f9, Alinhamento::Direita);
    d.campo(QRectF(95, 0.4, 40, 4.4), QStringLiteral("TOTAL"), QStringLiteral("0.00"), f9,
            Alinhamento::Direita);
    // TK_MEDIO is printed as it comes in each row; only the summary's average is computed here.
    d.campo(QRectF(145, 0.4, 40, 4.4), QStringLiteral("TK_MEDIO"), QStringLiteral("0.00"), f9,
            Alinhamento::Direita);

    // The quotient of the sums; with no customers it stays at its start, 0.
    auto totais = [](const Contexto& c) {
        double total = 0;
        qint64 clientes = 0;
        // Rows primeira to ultima are taken inclusive. A null or non-numeric TOTAL or OCUPANTES
        // adds 0.
        for (int i = c.primeira(); i <= c.ultima(); ++i) {
            total += c.dados().valor(i, QStringLiteral("TOTAL")).toDouble();
            clientes += c.dados().valor(i, QStringLiteral("OCUPANTES")).toLongLong();
        }
        return std::pair{total, clientes};
    };
    Banda& s = l.sumario;
    s.altura = 8;
    s.linha(1, 0, w);
    s.texto(QRectF(2, 2, 20, 4.6), QStringLiteral("Totais"), fonte(9, true));
    s.calculado(
        QRectF(50, 2, 35, 4.6),
        [totais](const Contexto& c) { return QString::number(totais(c).second); }, fonte(9, true),
        Alinhamento::Direita);
    // The Totais value uses soma on TOTAL; the lambda sums TOTAL again only to divide it for the
    // average.
    s.soma(QRectF(95, 2, 40, 4.6), QStringLiteral("TOTAL"), QStringLiteral("0.00"), fonte(9, true));
    s.calculado(
        QRectF(145, 2, 40, 4.6),
        [totais](const Contexto& c) {
            const auto [total, clientes] = totais(c);
            // The average is the sum of totals over the sum of customers, not the mean of row
            // averages. For example, rows 100/2 and 30/1 give 130/3 = 43.33, not (50 + 30) / 2 =
            // 40.
            return formataNumero(clientes > 0 ? total / static_cast<double>(clientes) : 0.0,
                                 QStringLiteral("0.00"));
        },
        fonte(9, true), Alinhamento::Direita);
    return l;
}
