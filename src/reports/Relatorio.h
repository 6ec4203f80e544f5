#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A banded report described in C++ with measures in millimetres: page header, title, up to
// three nested groups with header and footer, a detail band per row, summary and page footer.
// MotorRelatorio lays it out over the rows of a FonteDados and paints it on any paged device.

// The rows a report or an export reads: named fields, their labels and values.
class FonteDados
{
public:
    virtual ~FonteDados() = default;
    virtual int linhas() const = 0;
    virtual QStringList campos() const = 0;
    // The label a column is shown under (the field name when it has none).
    virtual QString rotulo(const QString& campo) const { return campo; }
    virtual QVariant valor(int linha, const QString& campo) const = 0;
    // The value as the user sees it (numbers and dates in Brazilian notation).
    virtual QString texto(int linha, const QString& campo) const;
};

// Rows held in memory (tests, benchmarks and computed listings).
class FonteTabela : public FonteDados
{
public:
    explicit FonteTabela(QStringList campos = {}) : m_campos(std::move(campos)) {}
    void adiciona(const QVariantList& linha) { m_linhas.append(linha); }
    void defineRotulo(const QString& campo, const QString& rotulo);
    int linhas() const override { return static_cast<int>(m_linhas.size()); }
    QStringList campos() const override { return m_campos; }
    QString rotulo(const QString& campo) const override;
    QVariant valor(int linha, const QString& campo) const override;

private:
    QStringList m_campos;
    QList<QString> m_rotulos;
    QList<QVariantList> m_linhas;
};

namespace Relatorio
{

enum class Alinhamento { Esquerda, Centro, Direita };

struct Fonte {
    double pontos = 8;
    bool negrito = false;
    bool italico = false;
    QString familia = QStringLiteral("Liberation Sans");
};

inline Fonte fonte(double pontos, bool negrito = false)
{
    return Fonte{pontos, negrito, false, QStringLiteral("Liberation Sans")};
}

// What an element reads while it is painted: the row it stands on, the rows its band covers
// (a group's rows for a group band, the page's rows for the page bands, all rows for the
// summary) and the page numbers.
class Contexto
{
public:
    Contexto(const FonteDados& dados, int linha, int primeira, int ultima, int pagina,
             int totalPaginas)
        : m_dados(dados), m_linha(linha), m_primeira(primeira), m_ultima(ultima), m_pagina(pagina),
          m_total(totalPaginas)
    {
    }
    // The value of the field in the current row (an invalid value when there is none).
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;
    // Sum and count over the rows the band covers.
    double soma(const QString& campo) const;
    double soma(const std::function<double(int linha)>& valorLinha) const;
    int contagem() const { return m_ultima < m_primeira ? 0 : m_ultima - m_primeira + 1; }
    int linha() const { return m_linha; }
    int primeira() const { return m_primeira; }
    int ultima() const { return m_ultima; }
    int pagina() const { return m_pagina; }
    int totalPaginas() const { return m_total; }
    const FonteDados& dados() const { return m_dados; }

private:
    const FonteDados& m_dados;
    int m_linha, m_primeira, m_ultima, m_pagina, m_total;
};

enum class TipoElemento { Texto, Linha };
enum class EstiloLinha { Continua, Pontilhada };

// One thing printed in a band: a text (fixed, a field, a sum, a page number, any computed
// text) or a horizontal rule. Positions are millimetres from the band's top-left corner.
struct Elemento {
    TipoElemento tipo = TipoElemento::Texto;
    QRectF mm;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    // Wraps words within the width and makes the band grow to hold them.
    bool cresce = false;
    EstiloLinha estilo = EstiloLinha::Continua;
    double espessura = 0.2; // mm, for rules
    std::function<QString(const Contexto&)> texto;
    // Hidden when it answers false (per row).
    std::function<bool(const Contexto&)> visivel;
};

// A horizontal strip of the page.
class Banda
{
public:
    Banda() = default;
    explicit Banda(double alturaMm) : altura(alturaMm) {}

    double altura = 0; // mm; 0 with no elements: the band is absent
    // The band grows with growing elements; a fixed band clips them.
    bool cresce = false;
    // Height for one row (changes the height per row); overrides altura when set.
    std::function<double(const Contexto&)> alturaPorLinha;
    // Hidden (takes no room) when it answers false.
    std::function<bool(const Contexto&)> visivel;
    QList<Elemento> elementos;

    bool vazia() const { return altura <= 0 && elementos.isEmpty() && !alturaPorLinha; }

    // Builders; each returns the element added, for further settings.
    Elemento& texto(const QRectF& mm, const QString& texto, const Fonte& f = {},
                    Alinhamento a = Alinhamento::Esquerda);
    // The field's value, formatted: "0.00", "0.000", "#,##0.000" (Brazilian notation),
    // "dd/MM/yyyy", "HH:mm", "HH:mm:ss"; no format: the source's text.
    Elemento& campo(const QRectF& mm, const QString& campo, const QString& formato = {},
                    const Fonte& f = {}, Alinhamento a = Alinhamento::Esquerda);
    // The sum of the field over the rows the band covers, formatted as a number.
    Elemento& soma(const QRectF& mm, const QString& campo, const QString& formato,
                   const Fonte& f = {}, Alinhamento a = Alinhamento::Direita);
    Elemento& contagem(const QRectF& mm, const Fonte& f = {}, Alinhamento a = Alinhamento::Direita);
    // prefixo + page number (and " de " + total when comTotal).
    Elemento& pagina(const QRectF& mm, const QString& prefixo, const Fonte& f = {},
                     Alinhamento a = Alinhamento::Direita, bool comTotal = false);
    Elemento& calculado(const QRectF& mm, std::function<QString(const Contexto&)> texto,
                        const Fonte& f = {}, Alinhamento a = Alinhamento::Esquerda);
    Elemento& linha(double yMm, double x1Mm, double x2Mm,
                    EstiloLinha estilo = EstiloLinha::Continua);
};

struct Grupo {
    QString campo; // a new group starts when this field's value changes
    // Key of the row instead of one field (when set).
    std::function<QVariant(const FonteDados&, int linha)> chave;
    Banda cabecalho;
    Banda rodape;
    // The whole group moves to the next page when it does not fit in what is left of this one
    // (a group taller than a page still starts on a fresh page and flows on).
    bool mantemJunto = false;
    // The group header is printed again at the top of a page the group flows onto.
    bool repeteCabecalho = false;
};

struct Layout {
    QPageSize papel = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margens = QMarginsF(6.35, 6.35, 6.35, 6.35); // mm
    QString nomeDocumento;                                 // name of print jobs and PDF files
    Banda cabecalhoPagina;                                 // top of every page
    Banda titulo;                                          // once, under the first page's header
    QList<Grupo> grupos;                                   // outermost first, at most three
    Banda detalhe;                                         // once per row
    Banda sumario;                                         // once, after the last row
    Banda rodapePagina;                                    // bottom of every page

    // A paper of its own size, in millimetres.
    void papelMm(double larguraMm, double alturaMm);
    QPageLayout pageLayout() const;
    // Printable width and height inside the margins, in mm.
    double larguraUtil() const;
    double alturaUtil() const;
};

// "0.00", "0.000", "#,##0.000", "R$0.00"... as Delphi formats numbers, Brazilian notation.
QString formataNumero(double valor, const QString& formato);
// A value as the format says (numbers, dates, times); no format: its plain text.
QString formataValor(const QVariant& valor, const QString& formato);

} // namespace Relatorio
