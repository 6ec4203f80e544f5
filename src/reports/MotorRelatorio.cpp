/*
 * Lays out and paints a banded report. montaSequencia turns the data rows into a flat sequence of
 * band instances: title, group headers, details, group footers and summary. paginar measures those
 * bands and places them on pages with the page header, repeated group headers and the page footer,
 * and pintaPagina draws a page's placed bands. Pagination must come before painting; imprime
 * paginates again whenever the device's resolution or page layout differs from the ones measured.
 * For each page, m_paginas holds the bands placed and m_linhasPagina the first and last detail row
 * shown, which the page header and footer see in their context.
 */
#include "MotorRelatorio.h"

#include "TextosPreparados.h"
#include "TrabalhoFundo.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Relatorio;

namespace
{
QFont fonteQt(const Fonte& f)
{
    QFont q(f.familia);
    q.setPointSizeF(f.pontos);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    return q;
}

// Text hangs from the top of its box; a growing element wraps at words and a fixed one stays on
// one line, which is also how altura measures it.
int flags(const Elemento& e)
{
    int r = Qt::AlignTop;
    switch (e.alinhamento) {
    case Alinhamento::Esquerda:
        r |= Qt::AlignLeft;
        break;
    case Alinhamento::Centro:
        r |= Qt::AlignHCenter;
        break;
    case Alinhamento::Direita:
        r |= Qt::AlignRight;
        break;
    }
    return r | (e.cresce ? Qt::TextWordWrap : Qt::TextSingleLine);
}
} // namespace

MotorRelatorio::MotorRelatorio(const Layout& layout, const FonteDados& dados)
    : m_layout(layout), m_dados(dados), m_pagina(layout.pageLayout()),
      m_textos(std::make_unique<TextosPreparados>())
{
}

MotorRelatorio::~MotorRelatorio() = default;

// nivel is read only for the group parts and must then be a valid index into grupos.
const Banda* MotorRelatorio::banda(Parte parte, int nivel) const
{
    switch (parte) {
    case Parte::CabecalhoPagina:
        return &m_layout.cabecalhoPagina;
    case Parte::Titulo:
        return &m_layout.titulo;
    case Parte::CabecalhoGrupo:
        return &m_layout.grupos[nivel].cabecalho;
    case Parte::Detalhe:
        return &m_layout.detalhe;
    case Parte::RodapeGrupo:
        return &m_layout.grupos[nivel].rodape;
    case Parte::Sumario:
        return &m_layout.sumario;
    case Parte::RodapePagina:
        return &m_layout.rodapePagina;
    }
    return nullptr;
}

void MotorRelatorio::montaSequencia()
{
    m_sequencia.clear();
    const int n = m_dados.linhas();
    const int g = static_cast<int>(m_layout.grupos.size());
    // A group's key comes from its own function when it has one, else from the value of its field.
    auto chave = [&](int nivel, int linha) {
        const Grupo& gr = m_layout.grupos[nivel];
        return gr.chave ? gr.chave(m_dados, linha) : m_dados.valor(linha, gr.campo);
    };
    // quebra[i]: the outermost level whose key changes at row i (g when none does).
    QList<int> quebra(n + 1, g);
    for (int i = 0; i <= n; ++i) {
        // Row 0 and the end marker n break at level 0, opening and closing every level: with one
        // level keyed A, A, B, quebra is [0, 1, 0, 0], where 1 (= g) means no break at row 1.
        if (i == 0 || i == n) {
            quebra[i] = 0;
            continue;
        }
        // The search stops at the first level that changes, since a new outer group also restarts
        // every inner one.
        for (int k = 0; k < g; ++k)
            if (chave(k, i) != chave(k, i - 1)) {
                quebra[i] = k;
                break;
            }
    }
    // fim(k, i): the last row of the level-k group that starts at row i.
    auto fim = [&](int k, int i) {
        // The walk goes on while the next row breaks only at a deeper level: with quebra [0, 1, 0,
        // 0], fim(0, 0) is 1.
        int j = i;
        while (j + 1 < n && quebra[j + 1] > k)
            ++j;
        return j;
    };

    // The title spans every row; with no rows its row is -1 and its range is 0 to -1.
    m_sequencia.append({Parte::Titulo, -1, n > 0 ? 0 : -1, 0, n - 1});
    QList<int> inicio(g, 0);
    for (int i = 0; i < n; ++i) {
        const int k = quebra[i];
        if (k < g) {
            // Before new groups open, the groups from level k inward close innermost first, each
            // footer covering rows inicio[nivel] to i - 1.
            if (i > 0)
                for (int nivel = g - 1; nivel >= k; --nivel)
                    m_sequencia.append({Parte::RodapeGrupo, nivel, i - 1, inicio[nivel], i - 1});
            // Levels k and deeper then open at row i, each header's context spanning its whole
            // group up to the row fim gives.
            for (int nivel = k; nivel < g; ++nivel) {
                inicio[nivel] = i;
                m_sequencia.append({Parte::CabecalhoGrupo, nivel, i, i, fim(nivel, i)});
            }
        }
        m_sequencia.append({Parte::Detalhe, -1, i, i, i});
    }
    // With no rows no group footer is added, but the summary still is.
    if (n > 0)
        for (int nivel = g - 1; nivel >= 0; --nivel)
            m_sequencia.append({Parte::RodapeGrupo, nivel, n - 1, inicio[nivel], n - 1});
    m_sequencia.append({Parte::Sumario, -1, n - 1, 0, n - 1});
}

double MotorRelatorio::altura(const Banda& b, const Contexto& c) const
{
    // A band that is empty, or hidden in this context, takes no height and is later skipped by the
    // layout.
    if (b.vazia() || (b.visivel && !b.visivel(c)))
        return 0;
    // The base height is fixed or comes per row; only a growing band goes on to measure its
    // growing visible text elements, each needing its top offset plus its wrapped height.
    double h = b.alturaPorLinha ? b.alturaPorLinha(c) : b.altura;
    if (!b.cresce)
        return h;
    for (const Elemento& e : b.elementos) {
        if (!e.cresce || e.tipo != TipoElemento::Texto || !e.texto || (e.visivel && !e.visivel(c)))
            continue;
        const QFontMetricsF fm(fonteQt(e.fonte), m_medida);
        // Millimetres become device pixels at the measuring dpi and back: 50 mm at 1200 dpi is
        // about 2362 px.
        const double px = e.mm.width() * m_dpiMedida / 25.4;
        // The very tall box lets boundingRect report the full wrapped height.
        const QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e9), flags(e), e.texto(c));
        h = std::max(h, e.mm.top() + r.height() * 25.4 / m_dpiMedida);
    }
    return h;
}

void MotorRelatorio::paginar(const QPaintDevice* medida)
{
    paginar(medida, m_layout.pageLayout());
}

void MotorRelatorio::paginar(const QPaintDevice* medida, const QPageLayout& pagina)
{
    m_pagina = pagina;
    if (!medida) {
        // A 1200 dpi PDF measures text before any device exists.
        if (!m_pdfMedida)
            m_pdfMedida = std::make_unique<QPdfWriter>(QString());
        medida = m_pdfMedida.get();
    }
    m_medida = medida;
    // Only the vertical dpi is kept; imprime compares it with the device's to decide whether to
    // paginate again.
    m_dpiMedida = m_medida->logicalDpiY();
    montaSequencia();
    m_paginas.clear();
    m_linhasPagina.clear();

    // util is the printable height in millimetres; the body may fill it up to the page footer's
    // height.
    const double util = m_pagina.paintRect(QPageLayout::Millimeter).height();
    auto alturaFixa = [&](const Banda& b) {
        // Page headers and footers are measured with a context of no row, so their heights cannot
        // follow the data.
        const Contexto c(m_dados, -1, 0, -1, 0, 0);
        return altura(b, c);
    };
    const double hRodape = alturaFixa(m_layout.rodapePagina);
    const double limite = util - hRodape;

    // Heights are measured when the layout reaches them (keep-together looks ahead), so the
    // first page is ready without measuring the whole report first.
    if (m_andamento)
        m_andamento->etapa(QStringLiteral("Montando as páginas..."), m_sequencia.size());
    // -1 marks a height not measured yet.
    QList<double> alturas(m_sequencia.size(), -1);
    auto alturaDe = [&](int idx) {
        double& h = alturas[idx];
        if (h < 0) {
            const Instancia& i = m_sequencia[idx];
            const Contexto c(m_dados, i.linha, i.primeira, i.ultima, 0, 0);
            h = altura(*banda(i.parte, i.nivel), c);
        }
        return h;
    };

    double y = 0, topoCorpo = 0;
    QList<int> gruposAbertos; // sequence index of each open group header, by level
    gruposAbertos.fill(-1, m_layout.grupos.size());
    // A page is final once the next one starts: its footer goes on and it is handed over.
    auto fechaPagina = [&] {
        // The footer is pinned to the bottom of the printable area, not placed after the last
        // band.
        if (hRodape > 0)
            m_paginas.last().append({Parte::RodapePagina, -1, -1, 0, -1, util - hRodape, hRodape});
        // The callback gets the engine and the page count as it stands when this page closes.
        if (m_aoFecharPagina)
            m_aoFecharPagina(*this, totalPaginas());
    };
    // With repete, the header of each group still open that asks to repeat is drawn again below
    // the page header, so a group split over pages is introduced on each of them.
    auto novaPagina = [&](bool repete) {
        if (!m_paginas.isEmpty())
            fechaPagina();
        m_paginas.append(QList<Colocada>());
        m_linhasPagina.append(qMakePair(-1, -1));
        const Contexto c(m_dados, -1, 0, -1, 0, 0);
        const double h = altura(m_layout.cabecalhoPagina, c);
        if (h > 0)
            m_paginas.last().append({Parte::CabecalhoPagina, -1, -1, 0, -1, 0, h});
        y = h;
        if (repete)
            for (int nivel = 0; nivel < gruposAbertos.size(); ++nivel) {
                const int idx = gruposAbertos[nivel];
                if (idx < 0 || !m_layout.grupos[nivel].repeteCabecalho || alturaDe(idx) <= 0)
                    continue;
                const Instancia& i = m_sequencia[idx];
                m_paginas.last().append(
                    {i.parte, i.nivel, i.linha, i.primeira, i.ultima, y, alturaDe(idx)});
                y += alturaDe(idx);
            }
        // topoCorpo marks where the body starts, so a band is never moved off a page that holds
        // nothing but headers.
        topoCorpo = y;
    };
    // The first page has no open groups to repeat.
    novaPagina(false);

    for (int idx = 0; idx < m_sequencia.size(); ++idx) {
        // The Andamento is checked and advanced only every 1024 instances, which keeps its cost
        // low on long reports.
        if (m_andamento && idx % 1024 == 0) {
            m_andamento->confere();
            m_andamento->avanca(idx);
        }
        const Instancia& i = m_sequencia[idx];
        const double h = alturaDe(idx);
        // A header first clears its level, so a page opened for keep-together does not repeat the
        // header before placing it; a zero-height header still marks its group as open but adds
        // nothing to a page.
        if (i.parte == Parte::CabecalhoGrupo)
            gruposAbertos[i.nivel] = -1;
        if (h <= 0) {
            if (i.parte == Parte::CabecalhoGrupo)
                gruposAbertos[i.nivel] = idx;
            continue;
        }
        // Keep-together applies only when the header is not already at the top of the body:
        // heights are summed from the header up to its group's footer, stopping once past the
        // limit, and a group that would not fit starts on a new page with the outer open headers
        // repeated.
        if (i.parte == Parte::CabecalhoGrupo && m_layout.grupos[i.nivel].mantemJunto &&
            y > topoCorpo) {
            double total = 0;
            for (int j = idx; j < m_sequencia.size(); ++j) {
                total += alturaDe(j);
                const Instancia& f = m_sequencia[j];
                if (f.parte == Parte::RodapeGrupo && f.nivel == i.nivel)
                    break;
                if (y + total > limite)
                    break;
            }
            if (y + total > limite)
                novaPagina(true);
        }
        // A band past the limit moves to a new page unless the body is still empty, so a band
        // taller than a page is placed anyway instead of moving forever; 1e-6 absorbs rounding.
        // When the band that moves is a group header, no open headers are repeated above it.
        if (y + h > limite + 1e-6 && y > topoCorpo + 1e-6)
            novaPagina(i.parte != Parte::CabecalhoGrupo);
        m_paginas.last().append({i.parte, i.nivel, i.linha, i.primeira, i.ultima, y, h});
        y += h;
        if (i.parte == Parte::CabecalhoGrupo)
            gruposAbertos[i.nivel] = idx;
        if (i.parte == Parte::RodapeGrupo)
            gruposAbertos[i.nivel] = -1;
        // Keeps the first and last detail rows of this page for the contexts of its page header
        // and footer.
        if (i.parte == Parte::Detalhe) {
            auto& faixa = m_linhasPagina.last();
            if (faixa.first < 0)
                faixa.first = i.linha;
            faixa.second = i.linha;
        }
    }
    // The last page is closed here, since no new page follows to close it.
    fechaPagina();
}

Contexto MotorRelatorio::contexto(const Colocada& c, int pagina) const
{
    const int total = totalPaginas();
    // Page headers and footers see the page's detail rows: the row is the first of them (-1 on a
    // page without details) and the range starts at 0 then.
    if (c.parte == Parte::CabecalhoPagina || c.parte == Parte::RodapePagina) {
        const auto faixa = m_linhasPagina.value(pagina - 1, {-1, -1});
        const int linha = faixa.first;
        return Contexto(m_dados, linha, faixa.first < 0 ? 0 : faixa.first, faixa.second, pagina,
                        total);
    }
    return Contexto(m_dados, c.linha, c.primeira, c.ultima, pagina, total);
}

QStringList MotorRelatorio::textos(int pagina) const
{
    QStringList r;
    // Pages are numbered from 1; a number outside 1 to the total gives an empty list.
    if (pagina < 1 || pagina > totalPaginas())
        return r;
    // Collects the texts of the visible text elements in placement order, without painting them.
    for (const Colocada& c : m_paginas[pagina - 1]) {
        const Contexto ctx = contexto(c, pagina);
        for (const Elemento& e : banda(c.parte, c.nivel)->elementos)
            if (e.tipo == TipoElemento::Texto && e.texto && (!e.visivel || e.visivel(ctx)))
                r << e.texto(ctx);
    }
    return r;
}

void MotorRelatorio::pintaPagina(QPainter& p, double pxPorMm, int pagina) const
{
    for (const Colocada& c : m_paginas[pagina - 1]) {
        const Contexto ctx = contexto(c, pagina);
        const Banda& b = *banda(c.parte, c.nivel);
        // Each band is clipped to its own strip across the printable width, so text that overflows
        // its band is cut rather than drawn over the next one.
        const QRectF faixa(0, c.y * pxPorMm,
                           m_pagina.paintRect(QPageLayout::Millimeter).width() * pxPorMm,
                           c.altura * pxPorMm);
        p.save();
        p.setClipRect(faixa);
        for (const Elemento& e : b.elementos) {
            if (e.visivel && !e.visivel(ctx))
                continue;
            if (e.tipo == TipoElemento::Linha) {
                // The pen is at least one device pixel wide, so thin rules stay visible at low
                // resolutions.
                QPen caneta(Qt::black, std::max(1.0, e.espessura * pxPorMm));
                caneta.setStyle(e.estilo == EstiloLinha::Pontilhada ? Qt::DotLine : Qt::SolidLine);
                p.setPen(caneta);
                // Lines are horizontal, drawn at the element's top from its left edge to its right
                // edge.
                const double y = (c.y + e.mm.top()) * pxPorMm;
                p.drawLine(QPointF(e.mm.left() * pxPorMm, y), QPointF(e.mm.right() * pxPorMm, y));
                continue;
            }
            if (!e.texto)
                continue;
            p.setPen(Qt::black);
            p.setFont(fonteQt(e.fonte));
            QRectF r(e.mm.left() * pxPorMm, (c.y + e.mm.top()) * pxPorMm, e.mm.width() * pxPorMm,
                     e.mm.height() * pxPorMm);
            // A growing text may reach the bottom of its band, the height that altura measured for
            // it.
            if (e.cresce)
                r.setBottom(faixa.bottom());
            m_textos->desenha(p, r, flags(e), e.texto(ctx));
        }
        p.restore();
    }
}

void MotorRelatorio::pintaPaginaEm(QPainter& p, double pxPorMm, int pagina) const
{
    if (pagina >= 1 && pagina <= totalPaginas())
        pintaPagina(p, pxPorMm, pagina);
}

// Adds pages without measuring them; both lists must grow together, because contexto reads
// m_linhasPagina by page number.
void MotorRelatorio::acrescenta(const QList<QList<Colocada>>& paginas,
                                const QList<QPair<int, int>>& linhas)
{
    m_paginas += paginas;
    m_linhasPagina += linhas;
}

void MotorRelatorio::imprime(QPainter& p, QPagedPaintDevice& dispositivo, int de, int ate)
{
    const QPageLayout pagina = dispositivo.pageLayout();
    // Text measures depend on the resolution alone: another device of the same page and
    // resolution prints the same layout.
    if (m_dpiMedida != dispositivo.logicalDpiY() || m_paginas.isEmpty() || !(pagina == m_pagina))
        paginar(&dispositivo, pagina);
    // ate of 0 or less means up to the last page and de is raised to at least 1: de 3 and ate 0 on
    // 10 pages print pages 3 to 10.
    const int ultima = ate <= 0 ? totalPaginas() : std::min(ate, totalPaginas());
    // Painting scales by the horizontal dpi, while the layout was measured with the vertical one.
    const double pxPorMm = dispositivo.logicalDpiX() / 25.4;
    if (m_andamento)
        m_andamento->etapa(QStringLiteral("Gerando as páginas..."), ultima);
    for (int pg = std::max(1, de); pg <= ultima; ++pg) {
        if (m_andamento) {
            m_andamento->confere();
            m_andamento->avanca(pg - 1);
        }
        // Only the pages after the first one printed call newPage, since the device begins on a
        // blank page.
        if (pg > std::max(1, de))
            dispositivo.newPage();
        pintaPagina(p, pxPorMm, pg);
    }
}

void MotorRelatorio::adota(const Paginacao& p)
{
    // Takes over pages laid out elsewhere without measuring; no measuring device is kept, and the
    // pages are painted as they are while the dpi and page layout match.
    m_pagina = p.pagina;
    m_dpiMedida = p.dpiMedida;
    m_paginas = p.paginas;
    m_linhasPagina = p.linhasPagina;
    m_medida = nullptr;
}

void MotorRelatorio::imprime(QPagedPaintDevice& dispositivo, int de, int ate)
{
    // The layout's own page replaces the device's before printing, unlike
    // imprimeNaPaginaDoDispositivo, which keeps the device's page.
    dispositivo.setPageLayout(m_layout.pageLayout());
    imprimeNaPaginaDoDispositivo(dispositivo, de, ate);
}

void MotorRelatorio::imprimeNaPaginaDoDispositivo(QPagedPaintDevice& dispositivo, int de, int ate)
{
    QPainter p;
    // Falha is raised when the painter cannot start on the device.
    if (!p.begin(&dispositivo))
        throw Falha(u("Não foi possível iniciar a impressão do relatório."));
    imprime(p, dispositivo, de, ate);
    p.end();
}

void MotorRelatorio::geraPdf(const QString& arquivo)
{
    // Made in memory and saved whole at the end: a failed or cancelled report leaves no
    // partial file under the final name (nor touches one that was there).
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the buffer's bytes are saved.
        QPdfWriter pdf(&memoria);
        pdf.setTitle(m_layout.nomeDocumento);
        pdf.setCreator(u("Brisvel"));
        pdf.setPageLayout(m_layout.pageLayout());
        QPainter p;
        if (!p.begin(&pdf))
            throw Falha(u("Não foi possível gravar o arquivo ") + arquivo);
        imprime(p, pdf);
        if (!p.end())
            throw Falha(u("Não foi possível gravar o arquivo ") + arquivo);
    }
    if (m_andamento)
        m_andamento->confere();
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open,
    // a short write or a failed commit raises Falha.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(memoria.data()) != memoria.data().size() ||
        !f.commit())
        throw Falha(u("Não foi possível gravar o arquivo ") + arquivo);
}
