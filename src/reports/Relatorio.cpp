/*
 * Holds the report's building blocks: in-memory rows, the band builders, the page geometry and the
 * Brazilian formatting of numbers and dates. A FonteDados supplies values by row and field name.
 * Each element a Banda builder adds stores a closure that turns a Contexto (current row, covered
 * row range, page numbers) into text at paint time. Those closures call back into formataValor and
 * formataNumero, and formataValor relies on TDMXAL's date and time readers for dates and times
 * given as text.
 */
#include "Relatorio.h"

#include "data/TDMXAL.h"
#include "platform/Decimal.h"

#include <QLocale>
#include <cmath>

namespace
{
const QLocale& brasil()
{
    // Built once on first use and shared by every later call.
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}
} // namespace

QString FonteDados::texto(int linha, const QString& campo) const
{
    // An empty format gives formataValor's plain notation for the value's own type.
    return Relatorio::formataValor(valor(linha, campo), QString());
}

void FonteTabela::defineRotulo(const QString& campo, const QString& rotulo)
{
    const qsizetype i = m_campos.indexOf(campo);
    // An unknown field is ignored, so a label cannot be attached to a column that does not exist.
    if (i < 0)
        return;
    // The label list is only grown to the field count when the first label is set. Until then it
    // stays shorter, and rotulo relies on value() returning an empty string for a missing index.
    m_rotulos.resize(m_campos.size());
    m_rotulos[i] = rotulo;
}

QString FonteTabela::rotulo(const QString& campo) const
{
    const QString r = m_rotulos.value(m_campos.indexOf(campo));
    return r.isEmpty() ? campo : r;
}

QVariant FonteTabela::valor(int linha, const QString& campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    // An exact name match is tried first. Only when none exists is the first field equal apart
    // from case used, so "qtde" finds QTDE.
    qsizetype i = m_campos.indexOf(campo);
    for (qsizetype j = 0; i < 0 && j < m_campos.size(); ++j)
        if (m_campos[j].compare(campo, Qt::CaseInsensitive) == 0)
            i = j;
    return i < 0 ? QVariant() : m_linhas[linha].value(i);
}

namespace Relatorio
{

QVariant Contexto::valor(const QString& campo) const
{
    // A negative row means the band has no current row, so field values read as invalid and texts
    // as empty.
    return m_linha < 0 ? QVariant() : m_dados.valor(m_linha, campo);
}

QString Contexto::texto(const QString& campo) const
{
    return m_linha < 0 ? QString() : m_dados.texto(m_linha, campo);
}

double Contexto::soma(const QString& campo) const
{
    // Summed exactly: thousands of lines of cents add no binary noise, whatever the engine
    // handed over (a double, or a server's decimal text).
    Decimal s;
    // The range is inclusive. When ultima is below primeira the loop does not run and the sum is
    // 0.
    for (int i = m_primeira; i <= m_ultima; ++i)
        s += Decimal::deVariant(m_dados.valor(i, campo));
    return s.paraDouble();
}

double Contexto::soma(const std::function<double(int)>& valorLinha) const
{
    double s = 0;
    for (int i = m_primeira; i <= m_ultima; ++i)
        s += valorLinha(i);
    return s;
}

Elemento& Banda::texto(const QRectF& mm, const QString& t, const Fonte& f, Alinhamento a)
{
    Elemento e;
    e.mm = mm;
    e.fonte = f;
    e.alinhamento = a;
    // The text is captured by value, so the element keeps it after the caller's string is gone.
    e.texto = [t](const Contexto&) { return t; };
    elementos.append(e);
    // The reference points into the QList, so use it before adding another element to the same
    // band, because an append may move the elements.
    return elementos.last();
}

Elemento& Banda::campo(const QRectF& mm, const QString& c, const QString& formato, const Fonte& f,
                       Alinhamento a)
{
    Elemento& e = texto(mm, QString(), f, a);
    // With no format the source's own texto is used, which a FonteDados subclass may override.
    if (formato.isEmpty())
        e.texto = [c](const Contexto& x) { return x.texto(c); };
    else
        e.texto = [c, formato](const Contexto& x) { return formataValor(x.valor(c), formato); };
    return e;
}

Elemento& Banda::soma(const QRectF& mm, const QString& c, const QString& formato, const Fonte& f,
                      Alinhamento a)
{
    Elemento& e = texto(mm, QString(), f, a);
    // The sum is recomputed from the band's row range each time the element is painted, so a group
    // footer sums only its group.
    e.texto = [c, formato](const Contexto& x) { return formataNumero(x.soma(c), formato); };
    return e;
}

Elemento& Banda::contagem(const QRectF& mm, const Fonte& f, Alinhamento a)
{
    Elemento& e = texto(mm, QString(), f, a);
    e.texto = [](const Contexto& x) { return QString::number(x.contagem()); };
    return e;
}

Elemento& Banda::pagina(const QRectF& mm, const QString& prefixo, const Fonte& f, Alinhamento a,
                        bool comTotal)
{
    Elemento& e = texto(mm, QString(), f, a);
    e.texto = [prefixo, comTotal](const Contexto& x) {
        // For example, prefixo "Pág. " on page 2 of 5 with comTotal gives "Pág. 2 de 5".
        QString r = prefixo + QString::number(x.pagina());
        if (comTotal)
            r += QStringLiteral(" de ") + QString::number(x.totalPaginas());
        return r;
    };
    return e;
}

Elemento& Banda::calculado(const QRectF& mm, std::function<QString(const Contexto&)> t,
                           const Fonte& f, Alinhamento a)
{
    Elemento& e = texto(mm, QString(), f, a);
    e.texto = std::move(t);
    return e;
}

Elemento& Banda::linha(double yMm, double x1Mm, double x2Mm, EstiloLinha estilo)
{
    Elemento e;
    e.tipo = TipoElemento::Linha;
    // A rule is a zero-height rectangle at yMm, running from x1Mm to x2Mm.
    e.mm = QRectF(x1Mm, yMm, x2Mm - x1Mm, 0);
    e.estilo = estilo;
    elementos.append(e);
    return elementos.last();
}

void Layout::papelMm(double larguraMm, double alturaMm)
{
    // ExactMatch keeps the given size instead of letting Qt snap it to a nearby standard paper.
    papel = QPageSize(QSizeF(larguraMm, alturaMm), QPageSize::Millimeter, QString(),
                      QPageSize::ExactMatch);
}

QPageLayout Layout::pageLayout() const
{
    return QPageLayout(papel, orientacao, margens, QPageLayout::Millimeter);
}

double Layout::larguraUtil() const
{
    // The paint rectangle already subtracts the margins and applies the orientation. A4 portrait
    // with the default 6.35 mm margins gives 210 - 12.7 = 197.3 mm.
    return pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double Layout::alturaUtil() const
{
    return pageLayout().paintRect(QPageLayout::Millimeter).height();
}

QString formataNumero(double valor, const QString& formato)
{
    // Literal text before the first digit placeholder ("R$0.00") is kept as a prefix.
    qsizetype inicio = 0;
    while (inicio < formato.size() && formato[inicio] != QLatin1Char('#') &&
           formato[inicio] != QLatin1Char('0'))
        ++inicio;
    const QString prefixo = formato.left(inicio);
    const QString mascara = formato.mid(inicio);
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    // The decimal places are the characters after the point in the mask. For example, "R$#,##0.00"
    // gives prefix "R$", mask "#,##0.00", 2 places, and thousands grouping because the integer
    // part holds a comma.
    const int casas = ponto < 0 ? 0 : static_cast<int>(mascara.size() - ponto - 1);
    const bool milhar = mascara.left(ponto < 0 ? mascara.size() : ponto).contains(QLatin1Char(','));
    if (!std::isfinite(valor))
        return prefixo + QString::number(valor);
    // Half up on the decimal value the double stands for (1,005 is 1,01); a value rounding to
    // zero prints without a sign.
    const Decimal d = Decimal::deDouble(valor);
    const QString r = milhar ? d.formataMilhares(casas) : d.formata(casas);
    if (r.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + prefixo + r.mid(1);
    return prefixo + r;
}

QString formataValor(const QVariant& valor, const QString& formato)
{
    // Both invalid and null values print as empty text, whatever the format.
    if (!valor.isValid() || valor.isNull())
        return QString();
    // The format is recognised as a date or time by "dd", "yy", "HH" or "hh". Number masks such as
    // "0.00" contain none of these.
    const bool ehData =
        formato.contains(QLatin1String("dd")) || formato.contains(QLatin1String("yy")) ||
        formato.contains(QLatin1String("HH")) || formato.contains(QLatin1String("hh"));
    if (ehData) {
        // A time of day alone needs no date and time in the local zone (slow on long lists).
        const bool soHora = !formato.contains(QLatin1Char('d')) &&
                            !formato.contains(QLatin1Char('M')) &&
                            !formato.contains(QLatin1Char('y'));
        // A string value with a time-only format such as "HH:mm" is read as a time. If that read
        // fails, it falls through to the date reading below.
        if (soHora && valor.typeId() == QMetaType::QString) {
            const QTime h = TDMXAL::lerHora(valor);
            if (h.isValid())
                return h.toString(formato);
        }
        const QDateTime d = TDMXAL::lerData(valor);
        // A value that cannot be read as a date prints as its raw text rather than empty.
        if (!d.isValid())
            return valor.toString();
        return d.toString(formato);
    }
    if (!formato.isEmpty()) {
        bool ok = false;
        const double v = valor.toDouble(&ok);
        // A value that does not convert to a number prints as it is.
        return ok ? formataNumero(v, formato) : valor.toString();
    }
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // In Brazilian notation the point is the thousands separator, so it is removed: 1234.5
        // becomes "1.234,5" and then "1234,5". Trailing zeros are already dropped by the shortest
        // format.
        return brasil()
            .toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest)
            .remove(QLatin1Char('.'));
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return valor.toString();
    }
}

} // namespace Relatorio
