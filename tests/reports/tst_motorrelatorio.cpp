// The banded report engine: pagination of groups and details, sums, page numbers, and the
// painted PDF read back.
#include "platform/Utilidades.h"
#include "reports/LayoutPadrao.h"
#include "reports/MotorRelatorio.h"
#include "reports/PaginasEmAndamento.h"
#include "reports/TextosPreparados.h"
#include "reports/TrabalhoFundo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace Relatorio;
using Parte = MotorRelatorio::Parte;

namespace
{
QString textoDoPdf(const QString& arquivo)
{
    // Without pdftotext on the PATH the result is an empty string. Callers treat that as a reason
    // to skip, and two empty results compare equal.
    const QString pdftotext = QStandardPaths::findExecutable(u("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess p;
    // -layout keeps printed columns on their lines, and "-" sends the text to standard output
    // instead of a file.
    p.start(pdftotext, {u("-layout"), arquivo, u("-")});
    // Waits at most 20 s, then reads whatever output exists.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows "grupo, item, valor": groups of the given sizes, each item worth 1.5.
FonteTabela grupos(const QList<int>& tamanhos)
{
    // Groups are numbered from 1 and items are labelled "item g.i". With {8, 10}, rows 0–7 are
    // group 1 and rows 8–17 are group 2, each worth 1.5.
    FonteTabela t({u("GRUPO"), u("ITEM"), u("VALOR")});
    for (int g = 0; g < tamanhos.size(); ++g)
        for (int i = 0; i < tamanhos[g]; ++i)
            t.adiciona({g + 1, QStringLiteral("item %1.%2").arg(g + 1).arg(i + 1), 1.5});
    return t;
}

// A small page: 110 mm of printable height, 10 mm header, 5 mm footer; 5 mm bands.
Layout layoutPequeno(bool mantemJunto)
{
    // The 5 mm margins on each side are what reduce the 120 mm paper to the 110 mm used in the
    // pagination arithmetic of the tests.
    Layout l;
    l.papelMm(100, 120);
    l.margens = QMarginsF(5, 5, 5, 5);
    l.cabecalhoPagina.altura = 10;
    // The page number is the page header's only element, so it is the first text of every page.
    l.cabecalhoPagina.pagina(QRectF(0, 0, 80, 5), u("Pag. "));
    l.rodapePagina.altura = 5;
    // The page footer replaces the sum's own text with "pagina " and the VALOR sum of the rows
    // placed on that page.
    l.rodapePagina.soma(QRectF(0, 0, 80, 5), u("VALOR"), u("0.00")).texto = [](const Contexto& c) {
        return u("pagina ") + formataNumero(c.soma(u("VALOR")), u("0.00"));
    };
    Grupo g;
    g.campo = u("GRUPO");
    g.mantemJunto = mantemJunto;
    g.cabecalho.altura = 5;
    // The group header reads "Grupo " followed by the group value of the current row.
    g.cabecalho.campo(QRectF(0, 0, 80, 5), u("GRUPO")).texto = [](const Contexto& c) {
        return u("Grupo ") + c.texto(u("GRUPO"));
    };
    g.rodape.altura = 5;
    // The group footer shows the group's VALOR sum and row count, for example "Total 15,00 em 10"
    // for ten rows of 1.5.
    g.rodape.calculado(QRectF(0, 0, 80, 5), [](const Contexto& c) {
        return u("Total ") + formataNumero(c.soma(u("VALOR")), u("0.00")) + u(" em ") +
               QString::number(c.contagem());
    });
    l.grupos << g;
    l.detalhe.altura = 5;
    l.detalhe.campo(QRectF(0, 0, 80, 5), u("ITEM"));
    l.sumario.altura = 5;
    // The summary sums every row with thousands separators, so a source with no rows prints 0,00.
    l.sumario.soma(QRectF(0, 0, 80, 5), u("VALOR"), u("#,##0.00"));
    return l;
}

// The parts placed on a page, as "G1" (group header of row 1's group)...
QStringList partes(const MotorRelatorio& m, int pagina)
{
    // Only group headers, details, group footers and the summary are listed; page header and
    // footer parts fall into default and are skipped. Headers and details carry their row index
    // and footers the index of the group's last row. Rows are 0-based, so a first group of 8 rows
    // gives H0 … F7.
    QStringList r;
    for (const auto& c : m.paginas()[pagina - 1]) {
        switch (c.parte) {
        case Parte::CabecalhoGrupo:
            r << u("H") + QString::number(c.linha);
            break;
        case Parte::Detalhe:
            r << u("D") + QString::number(c.linha);
            break;
        case Parte::RodapeGrupo:
            r << u("F") + QString::number(c.ultima);
            break;
        case Parte::Sumario:
            r << u("S");
            break;
        default:
            break;
        }
    }
    return r;
}
} // namespace

// Each slot builds its own source, layout and motor. The static hook of PaginasEmAndamento is the
// only shared state, and its test clears it before finishing.
class TstMotorRelatorio : public QObject
{
    Q_OBJECT

private slots:
    // 110 mm - 10 - 5 = 95 mm of body: 19 bands. Groups of 8 and 10 rows take 10 and 12.
    void grupoMantidoJuntoVaiInteiroParaAProximaPagina()
    {
        const FonteTabela dados = grupos({8, 10});
        const Layout l = layoutPequeno(true);
        MotorRelatorio m(l, dados);
        m.paginar();
        // Group 1 takes H + 8 + F = 10 bands. Group 2 needs 12 but only 9 are left, so it moves
        // whole to page 2, where its 12 bands and the summary fit.
        QCOMPARE(m.totalPaginas(), 2);
        QCOMPARE(partes(m, 1).last(), u("F7"));
        QCOMPARE(partes(m, 2).first(), u("H8"));
        QCOMPARE(partes(m, 2).last(), u("S"));
    }

    void semMantemJuntoOGrupoQuebraEASomaAtravessaAPagina()
    {
        const FonteTabela dados = grupos({8, 10});
        const Layout l = layoutPequeno(false);
        MotorRelatorio m(l, dados);
        m.paginar();
        QCOMPARE(m.totalPaginas(), 2);
        // Page 1: H0, 8 details, F7, H8 and 8 details of the second group: 19 bands.
        QCOMPARE(partes(m, 1).size(), 19);
        // Page 2 resumes with the second group's remaining details, without a new group header.
        QVERIFY(partes(m, 2).first().startsWith(u("D")));
        const QStringList t2 = m.textos(2);
        // The group footer still covers the whole group across the break: 10 × 1.5 = 15,00. The
        // summary gives 18 × 1.5 = 27,00.
        QVERIFY2(t2.contains(u("Total 15,00 em 10")), qPrintable(t2.join(u("|"))));
        QVERIFY(t2.contains(u("27,00")));
        // The page footer sums the rows of its own page.
        QVERIFY(m.textos(1).contains(u("pagina ") + formataNumero(1.5 * 16, u("0.00"))));
        // Page 1 holds 16 details (24,00) and page 2 only the last 2, so its footer shows 3,00.
        QVERIFY(t2.contains(u("pagina ") + formataNumero(1.5 * 2, u("0.00"))));
    }

    void numerosDePagina()
    {
        // Each group of 30 rows needs 32 bands, more than the 19 a page holds, so there are at
        // least three pages.
        const FonteTabela dados = grupos({30, 30, 30});
        const Layout l = layoutPequeno(true);
        MotorRelatorio m(l, dados);
        m.paginar();
        QVERIFY(m.totalPaginas() >= 3);
        // The number must match each page in order, not the total.
        for (int p = 1; p <= m.totalPaginas(); ++p)
            QCOMPARE(m.textos(p).first(), u("Pag. ") + QString::number(p));
    }

    // A group taller than a page starts on a fresh page and flows on; nothing is lost.
    void grupoMaiorQueAPaginaFlui()
    {
        // Group 1 takes 4 bands. Group 2 needs 42, more than a page, so it starts on page 2 at row
        // 2 and flows onto later pages.
        const FonteTabela dados = grupos({2, 40});
        const Layout l = layoutPequeno(true);
        MotorRelatorio m(l, dados);
        m.paginar();
        int detalhes = 0;
        for (int p = 1; p <= m.totalPaginas(); ++p)
            for (const QString& s : partes(m, p))
                detalhes += s.startsWith(u("D"));
        // 2 + 40 details in all: no row is dropped at a page break.
        QCOMPARE(detalhes, 42);
        QCOMPARE(partes(m, 2).first(), u("H2"));
    }

    void detalheQueCresceEEscondePartes()
    {
        // Only the detail band is set up, and the first page holds exactly the two detail parts.
        FonteTabela dados({u("DESCRICAO"), u("OBS")});
        dados.adiciona({u("curta"), QVariant()});
        dados.adiciona({QString(u("palavra ")).repeated(40), u("com observação")});
        Layout l;
        l.detalhe.altura = 5;
        // Both the band and the description field may grow, so forty words wrapped in a 40 mm box
        // make the second row taller than its 5 mm.
        l.detalhe.cresce = true;
        l.detalhe.campo(QRectF(0, 0, 40, 5), u("DESCRICAO")).cresce = true;
        // OBS is hidden when its value is null. The first row prints only "curta", which gives 1 +
        // 2 = 3 texts on the page.
        l.detalhe.campo(QRectF(50, 0, 40, 5), u("OBS")).visivel = [](const Contexto& c) {
            return !c.valor(u("OBS")).isNull();
        };
        MotorRelatorio m(l, dados);
        m.paginar();
        const auto& p = m.paginas().first();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].altura, 5.0);
        QVERIFY2(p[1].altura > 15, qPrintable(QString::number(p[1].altura)));
        QCOMPARE(m.textos(1).size(), 3);
    }

    void semLinhasSaiUmaPaginaComSumario()
    {
        // An empty source still produces one page, and the summary's sum over no rows formats as
        // 0,00.
        const FonteTabela dados = grupos({});
        const Layout l = layoutPequeno(true);
        MotorRelatorio m(l, dados);
        m.paginar();
        QCOMPARE(m.totalPaginas(), 1);
        QCOMPARE(partes(m, 1), QStringList{u("S")});
        QVERIFY(m.textos(1).contains(u("0,00")));
    }

    void papeis_data()
    {
        // Each expected usable width is the paper width less 12.7 mm taken by the standard
        // layout's sides. Landscape A4 uses its 297 mm side.
        QTest::addColumn<QPageSize>("papel");
        QTest::addColumn<int>("orientacao");
        QTest::addColumn<double>("largura");
        QTest::newRow("A4 retrato")
            << QPageSize(QPageSize::A4) << int(QPageLayout::Portrait) << 210 - 12.7;
        QTest::newRow("A4 paisagem")
            << QPageSize(QPageSize::A4) << int(QPageLayout::Landscape) << 297 - 12.7;
        QTest::newRow("Carta") << QPageSize(QPageSize::Letter) << int(QPageLayout::Portrait)
                               << 215.9 - 12.7;
        // A custom 80 × 200 mm roll with ExactMatch, so QPageSize keeps that size instead of
        // snapping to a standard one.
        QTest::newRow("bobina") << QPageSize(QSizeF(80, 200), QPageSize::Millimeter, QString(),
                                             QPageSize::ExactMatch)
                                << int(QPageLayout::Portrait) << 80 - 12.7;
    }
    // The frame's header and footer span the chosen paper: the page number sits at its right.
    void papeis()
    {
        QFETCH(QPageSize, papel);
        QFETCH(int, orientacao);
        QFETCH(double, largura);
        OpcoesPadrao o;
        o.papel = papel;
        o.orientacao = static_cast<QPageLayout::Orientation>(orientacao);
        const Layout l = layoutPadrao(o);
        QVERIFY(qAbs(l.larguraUtil() - largura) < 0.2);
        double direita = 0;
        // The rightmost edge of all page header elements must reach the usable width, within the
        // same 0.2 mm.
        for (const Elemento& e : l.cabecalhoPagina.elementos)
            direita = std::max(direita, e.mm.right());
        QVERIFY(qAbs(direita - largura) < 0.2);
        PastaTeste pasta;
        FonteTabela dados({u("A")});
        // A one-column source with no rows is enough to show that the layout paints a non-empty
        // PDF on that paper.
        MotorRelatorio(l, dados).geraPdf(pasta.caminho(u("p.pdf")));
        QVERIFY(QFileInfo(pasta.caminho(u("p.pdf"))).size() > 0);
    }

    void formatos_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        // Output uses a decimal comma, a dot for thousands, and literal prefixes such as R$ kept
        // as written.
        QTest::newRow("duas casas") << 1234.5 << u("0.00") << u("1234,50");
        QTest::newRow("tres casas") << 1234.5 << u("0.000") << u("1234,500");
        QTest::newRow("milhar") << 1234567.25 << u("#,##0.000") << u("1.234.567,250");
        QTest::newRow("moeda") << 12.5 << u("R$0.00") << u("R$12,50");
        QTest::newRow("negativo") << -3.25 << u("0.00") << u("-3,25");
        // A negative value that rounds to zero prints without a minus sign.
        QTest::newRow("zero negativo") << -0.001 << u("0.00") << u("0,00");
        QTest::newRow("inteiro") << 7.6 << u("0") << u("8");
        // As a double, 2.01 × 0.5 lies just under 1.005, yet the expected text rounds the half
        // cent up.
        QTest::newRow("meio centavo sobe") << 2.01 * 0.5 << u("0.00") << u("1,01");
        // The same half-cent rounding with thousands separators: 1234.005 gives 1.234,01.
        QTest::newRow("meio centavo com milhar") << 1234.005 << u("#,##0.00") << u("1.234,01");
    }
    void formatos()
    {
        QFETCH(double, valor);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(formataNumero(valor, formato), esperado);
    }

    void pdfComCabecalhoRodapeEValores()
    {
        PastaTeste pasta;
        // 120 rows with TOTAL = i × 1.25. Row 120 prints 150,00, and the summary sum is 1.25 ×
        // 7260 = 9075,00.
        FonteTabela dados({u("COD"), u("NOME"), u("TOTAL")});
        for (int i = 1; i <= 120; ++i)
            dados.adiciona({i, QStringLiteral("Cliente número %1").arg(i), i * 1.25});
        OpcoesPadrao o;
        o.empresa = u("Bar do Zé Ltda");
        o.titulo = u("Relatório de Teste");
        o.impressao = QDateTime(QDate(2026, 12, 10), QTime(14, 35));
        Layout l = layoutPadrao(o);
        // 4.5 mm detail rows on the standard layout need more than one page for 120 rows, which is
        // checked after geraPdf.
        l.detalhe.altura = 4.5;
        l.detalhe.campo(QRectF(0, 0, 20, 4.5), u("COD"), {}, fonte(8), Alinhamento::Direita);
        l.detalhe.campo(QRectF(22, 0, 100, 4.5), u("NOME"));
        l.detalhe.campo(QRectF(125, 0, 40, 4.5), u("TOTAL"), u("0.00"), fonte(8),
                        Alinhamento::Direita);
        l.sumario.altura = 6;
        l.sumario.texto(QRectF(80, 1, 40, 5), u("Total Geral"), fonte(9, true));
        l.sumario.soma(QRectF(125, 1, 40, 5), u("TOTAL"), u("0.00"), fonte(9, true));
        MotorRelatorio m(l, dados);
        const QString arquivo = pasta.caminho(u("rel.pdf"));
        m.geraPdf(arquivo);
        QVERIFY(m.totalPaginas() >= 2);
        const QString texto = textoDoPdf(arquivo);
        // The PDF is always generated; only the text checks are skipped when pdftotext is missing.
        if (texto.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente");
        for (const QString& s :
             {u("Bar do Zé Ltda"), u("Relatório de Teste"), u("Pag."), u("Codigo"),
              u("Nome do Cliente"), u("Cliente número 120"), u("150,00"), u("Total Geral"),
              u("9075,00"), u("10/12/26 14:35"), u("Orlix")})
            QVERIFY2(texto.contains(s), qPrintable(s + u(" ausente em:\n") + texto));
        // The title sits in the page header, so it appears exactly once per page.
        QCOMPARE(texto.count(u("Relatório de Teste")), m.totalPaginas());
    }

    // Pages laid out by one motor (a worker's) and painted by another print the same.
    void paginacaoAdotadaPintaOMesmo()
    {
        // fundo paginates. janela takes fundo's pagination through adota and never paginates
        // itself. Its texts and PDF must match those of a motor that paginates on its own inside
        // geraPdf.
        PastaTeste pasta;
        const FonteTabela dados = grupos({3, 30, 2, 25});
        const Layout l = layoutPequeno(true);
        MotorRelatorio fundo(l, dados);
        fundo.paginar();
        MotorRelatorio janela(l, dados);
        janela.adota(fundo.paginacao());
        QCOMPARE(janela.totalPaginas(), fundo.totalPaginas());
        for (int p = 1; p <= fundo.totalPaginas(); ++p)
            QCOMPARE(janela.textos(p), fundo.textos(p));
        janela.geraPdf(pasta.caminho(u("janela.pdf")));
        MotorRelatorio direto(l, dados);
        direto.geraPdf(pasta.caminho(u("direto.pdf")));
        QCOMPARE(janela.totalPaginas(), direto.totalPaginas());
        // When pdftotext is missing, both texts are empty and this comparison cannot tell the PDFs
        // apart.
        QCOMPARE(textoDoPdf(pasta.caminho(u("janela.pdf"))),
                 textoDoPdf(pasta.caminho(u("direto.pdf"))));
    }

    // Pages handed over one by one as each is final, taken in batches by a second motor,
    // are the pages of the whole layout: same parts, same footers, same texts; before the
    // end the pages taken are exactly those already closed.
    void paginasEntreguesUmaAUma_data()
    {
        QTest::addColumn<bool>("mantemJunto");
        QTest::addColumn<QList<int>>("tamanhos");
        QTest::newRow("mantem junto") << true << QList<int>{3, 30, 2, 25, 8};
        QTest::newRow("quebra grupos") << false << QList<int>{3, 30, 2, 25, 8};
        QTest::newRow("uma pagina") << true << QList<int>{2};
        QTest::newRow("sem linhas") << false << QList<int>{};
    }
    void paginasEntreguesUmaAUma()
    {
        QFETCH(bool, mantemJunto);
        QFETCH(QList<int>, tamanhos);
        const FonteTabela dados = grupos(tamanhos);
        const Layout l = layoutPequeno(mantemJunto);
        PaginasEmAndamento caixa;
        int avisos = 0;
        caixa.defineAviso([&] { ++avisos; });
        MotorRelatorio janela(l, dados);
        QList<int> vistas;
        MotorRelatorio fundo(l, dados);
        // caixa follows fundo while it paginates and receives each page as soon as that page is
        // final.
        caixa.acompanha(fundo);
        // Taken every other page, as a window looking now and then would.
        PaginasEmAndamento::defineAposEntrega([&](int pagina, const Andamento*) {
            // prontas() must equal the page just delivered, so pages arrive one at a time and in
            // order.
            QCOMPARE(caixa.prontas(), pagina);
            // On even pages the ready pages move into janela, and its page count is recorded.
            if (pagina % 2 == 0) {
                caixa.transfere(janela);
                vistas << janela.totalPaginas();
            }
        });
        fundo.paginar();
        // The hook is static, so it is cleared right after paginar to keep it from firing in later
        // tests.
        PaginasEmAndamento::defineAposEntrega({});
        // Paginating alone does not conclude the box. conclui(fundo) marks the end, and the last
        // transfer pulls the pages still pending.
        QVERIFY(!caixa.concluida());
        caixa.conclui(fundo);
        QVERIFY(caixa.concluida());
        caixa.transfere(janela);
        QVERIFY(avisos >= 1);
        // Transfers at pages 2, 4, 6 … left janela with exactly 2, 4, 6 … pages, never a page that
        // was not yet closed. With one page or no rows the list is empty.
        for (int i = 0; i < vistas.size(); ++i)
            QCOMPARE(vistas[i], 2 * (i + 1));
        // A motor that paginates the whole source in one go is the reference for page count, parts
        // and texts.
        MotorRelatorio inteiro(l, dados);
        inteiro.paginar();
        QCOMPARE(janela.totalPaginas(), inteiro.totalPaginas());
        QCOMPARE(fundo.totalPaginas(), inteiro.totalPaginas());
        for (int p = 1; p <= inteiro.totalPaginas(); ++p) {
            QCOMPARE(partes(janela, p), partes(inteiro, p));
            QCOMPARE(janela.paginas()[p - 1].size(), inteiro.paginas()[p - 1].size());
            // Every transferred page ends with its page footer part, so footers are complete
            // before a page is handed over.
            QCOMPARE(int(janela.paginas()[p - 1].last().parte), int(Parte::RodapePagina));
            QCOMPARE(janela.textos(p), inteiro.textos(p));
        }
    }

    // Texts laid out once and drawn again land on the same pixels as drawText puts them:
    // each alignment, texts wider than their box (cut there), accents, and the texts the
    // cache leaves to drawText (spaces at the ends, line breaks, wrapping).
    void textosPreparadosComoDrawText_data()
    {
        // Rows combine three alignments with widths of 12, 60 and 400 px, each once on a single
        // line and once with word wrap. They are named like "direita 60 quebra".
        QTest::addColumn<int>("alinhamento");
        QTest::addColumn<double>("largura");
        QTest::addColumn<int>("extra");
        const QList<QPair<const char*, int>> alinhamentos{{"esquerda", int(Qt::AlignLeft)},
                                                         {"direita", int(Qt::AlignRight)},
                                                         {"centro", int(Qt::AlignHCenter)}};
        for (const auto& [nome, a] : alinhamentos)
            for (double largura : {12.0, 60.0, 400.0}) {
                QTest::addRow("%s %g", nome, largura) << a << largura << 0;
                QTest::addRow("%s %g quebra", nome, largura) << a << largura << int(Qt::TextWordWrap);
            }
    }
    void textosPreparadosComoDrawText()
    {
        QFETCH(int, alinhamento);
        QFETCH(double, largura);
        QFETCH(int, extra);
        // Top alignment plus the row's alignment, with TextSingleLine unless the row asks for word
        // wrap.
        const int f = Qt::AlignTop | alinhamento | (extra ? extra : int(Qt::TextSingleLine));
        const QStringList textos{u("CAIPIRINHA DE LIMÃO"), u("1.234,567"), u("Pag. 1 de 1341"),
                                 u(" com espaços "), u("duas\nlinhas"), u("Ação gjpqy ÇÃO fi")};
        // Each sample text is drawn in regular 7 pt and in bold 8 pt.
        for (bool negrito : {false, true})
            for (const QString& t : textos) {
                QFont fonte(u("Liberation Sans"));
                fonte.setPointSizeF(negrito ? 8 : 7);
                fonte.setBold(negrito);
                // The box starts at fractional coordinates, so positions are compared off the
                // pixel grid. At 12 px most texts are cut at the box edge.
                const QRectF r(3.3, 2.7, largura, 9);
                QImage esperado(440, 40, QImage::Format_ARGB32);
                esperado.fill(Qt::white);
                QImage obtido = esperado;
                {
                    QPainter p(&esperado);
                    p.setFont(fonte);
                    // Each side draws twice, 20 px apart. The cache's second desenha reuses a text
                    // it has already laid out.
                    p.drawText(r, f, t);
                    p.drawText(r.translated(0, 20), f, t);
                }
                TextosPreparados cache;
                {
                    QPainter p(&obtido);
                    p.setFont(fonte);
                    cache.desenha(p, r, f, t);
                    cache.desenha(p, r.translated(0, 20), f, t);
                }
                // The two whole images must match pixel for pixel; a failure names the text.
                QVERIFY2(obtido == esperado, qPrintable(t));
            }
    }

    void pdfReportaAndamento()
    {
        PastaTeste pasta;
        const FonteTabela dados = grupos({3, 30, 2, 25});
        const Layout l = layoutPequeno(false);
        MotorRelatorio m(l, dados);
        // The progress object is attached before geraPdf, which both paginates and paints.
        Andamento a;
        m.defineAndamento(&a);
        m.geraPdf(pasta.caminho(u("rel.pdf")));
        // Once the PDF is done, the last stage is page generation: total is the page count and
        // feito ends one short of it.
        QCOMPARE(a.textoEtapa(), u("Gerando as páginas..."));
        QCOMPARE(a.total(), qint64(m.totalPaginas()));
        QCOMPARE(a.feito(), qint64(m.totalPaginas() - 1));
    }

    // A cancelled PDF leaves no file under its name, and an earlier file as it was.
    void pdfCanceladoNaoDeixaArquivo_data()
    {
        QTest::addColumn<bool>("existia");
        QTest::newRow("novo") << false;
        QTest::newRow("substituindo") << true;
    }
    void pdfCanceladoNaoDeixaArquivo()
    {
        QFETCH(bool, existia);
        PastaTeste pasta;
        const QString arquivo = pasta.caminho(u("rel.pdf"));
        if (existia) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        const FonteTabela dados = grupos({3, 30, 2, 25});
        const Layout l = layoutPequeno(false);
        MotorRelatorio m(l, dados);
        Andamento a;
        // Already cancelled when geraPdf starts, so the call throws Cancelado.
        a.cancela();
        m.defineAndamento(&a);
        QVERIFY_THROWS_EXCEPTION(Cancelado, m.geraPdf(arquivo));
        // The folder holds nothing new afterwards: no file when none existed, or only the earlier
        // rel.pdf.
        QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files),
                 existia ? QStringList{u("rel.pdf")} : QStringList());
        if (existia) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The earlier file still has its original bytes.
            QCOMPARE(f.readAll(), QByteArray("antigo"));
        }
    }

    void pdfEmPastaSemEscritaFalha()
    {
        FonteTabela dados({u("A")});
        Layout l;
        MotorRelatorio m(l, dados);
        // The path lies under /proc, where the file can't be created. Any exception derived from
        // std::exception is accepted.
        QVERIFY_THROWS_EXCEPTION(std::exception, m.geraPdf(u("/proc/sem/acesso.pdf")));
    }
};

QTEST_MAIN(TstMotorRelatorio)
#include "tst_motorrelatorio.moc"
