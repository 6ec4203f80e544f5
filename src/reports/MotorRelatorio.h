#pragma once

#include "Relatorio.h"

#include <QList>
#include <QPageLayout>
#include <QStringList>

#include <functional>

#include <memory>

class Andamento;
class QPagedPaintDevice;
class QPdfWriter;
class QPaintDevice;
class QPainter;
class TextosPreparados;

// Lays a report out over its rows (first pass: every band's place and the page count, so
// that "Pag. n de N" and keep-together groups are known) and paints the pages (second pass).
class MotorRelatorio
{
public:
    enum class Parte {
        CabecalhoPagina,
        Titulo,
        CabecalhoGrupo,
        Detalhe,
        RodapeGrupo,
        Sumario,
        RodapePagina
    };

    // A band as placed on a page: which one, for which row and range of rows, where (mm
    // from the top of the printable area).
    struct Colocada {
        Parte parte = Parte::Detalhe;
        int nivel = -1; // group level for group bands
        int linha = -1;
        int primeira = 0;
        int ultima = -1;
        double y = 0;
        double altura = 0;
    };

    MotorRelatorio(const Relatorio::Layout& layout, const FonteDados& dados);
    ~MotorRelatorio();

    // First pass on the layout's own page. Text is measured as the device will print it (a
    // 1200 dpi PDF when none).
    void paginar(const QPaintDevice* medida = nullptr);
    int totalPaginas() const { return static_cast<int>(m_paginas.size()); }
    const QList<QList<Colocada>>& paginas() const { return m_paginas; }

    // Sets the device's page layout and paints pages de..ate (1-based; 0: to the end) on it.
    void imprime(QPagedPaintDevice& dispositivo, int de = 1, int ate = 0);
    // Paints on the page the device has now (paper, orientation and margins someone chose
    // there, as in the preview), laying the report out for it.
    void imprimeNaPaginaDoDispositivo(QPagedPaintDevice& dispositivo, int de = 1, int ate = 0);
    // Paints on a painter already begun on the device, on the device's page. Lays the report
    // out again when the device or its page differ from the last layout.
    void imprime(QPainter& painter, QPagedPaintDevice& dispositivo, int de = 1, int ate = 0);
    // The whole report as a PDF file; raises Falha when the file cannot be written.
    void geraPdf(const QString& arquivo);

    // Reports each step of the layout and of the painting there, and stops at the next step
    // once it was cancelled (raising Cancelado). Null: no reports.
    void defineAndamento(Andamento* andamento) { m_andamento = andamento; }

    // A finished layout as plain values: what a worker thread laid out, handed to the motor
    // that paints it (same layout, same rows).
    struct Paginacao {
        QPageLayout pagina;
        double dpiMedida = 0;
        QList<QList<Colocada>> paginas;
        QList<QPair<int, int>> linhasPagina;
    };
    Paginacao paginacao() const { return {m_pagina, m_dpiMedida, m_paginas, m_linhasPagina}; }
    // Takes that layout; a device of another page or resolution still lays the report out
    // again.
    void adota(const Paginacao& p);

    // Called on the thread that lays the report out each time a page is final (with its
    // number): the pages before it never change again, so they can be shown meanwhile.
    void defineAoFecharPagina(std::function<void(const MotorRelatorio&, int)> passo)
    {
        m_aoFecharPagina = std::move(passo);
    }
    // First and last detail row of a laid-out page.
    QPair<int, int> linhasDaPagina(int pagina) const { return m_linhasPagina.value(pagina - 1); }
    // Adds pages laid out elsewhere (the worker's, as it hands them over) after those held.
    void acrescenta(const QList<QList<Colocada>>& paginas, const QList<QPair<int, int>>& linhas);
    // The page the layout was made for.
    const QPageLayout& paginaLayout() const { return m_pagina; }
    // Paints one laid-out page with the painter's origin at the top left of the printable
    // area, pxPorMm device units to the millimetre (the screen preview).
    void pintaPaginaEm(QPainter& p, double pxPorMm, int pagina) const;

    // The texts a page shows, in painting order (what tests and the look checks read).
    QStringList textos(int pagina) const;

    const Relatorio::Layout& layout() const { return m_layout; }
    const FonteDados& dados() const { return m_dados; }

private:
    struct Instancia {
        Parte parte;
        int nivel;
        int linha;
        int primeira;
        int ultima;
    };
    const Relatorio::Banda* banda(Parte parte, int nivel) const;
    void montaSequencia();
    void paginar(const QPaintDevice* medida, const QPageLayout& pagina);
    double altura(const Relatorio::Banda& b, const Relatorio::Contexto& c) const;
    Relatorio::Contexto contexto(const Colocada& c, int pagina) const;
    void pintaPagina(QPainter& p, double pxPorMm, int pagina) const;

    const Relatorio::Layout& m_layout;
    const FonteDados& m_dados;
    QPageLayout m_pagina;
    QList<Instancia> m_sequencia;
    QList<QList<Colocada>> m_paginas;
    QList<QPair<int, int>> m_linhasPagina; // first and last detail row per page
    double m_dpiMedida = 0;
    const QPaintDevice* m_medida = nullptr;
    std::unique_ptr<QPdfWriter> m_pdfMedida;
    Andamento* m_andamento = nullptr;
    std::function<void(const MotorRelatorio&, int)> m_aoFecharPagina;
    // Texts laid out once and drawn again on every page that repeats them.
    std::unique_ptr<TextosPreparados> m_textos;
};
