/*
 * Builds the 40-column production ticket text. cabecalho holds the card, date and table. corpo
 * groups the item blocks under their attendants, and ticket joins header and body with a closing
 * rule. atendentes takes the attendant list from the items themselves, and corpo walks that list
 * in order, writing each attendant line only above that attendant's first item. temConteudo lets a
 * caller skip a ticket whose body is blank.
 */
#include "TicketProducao.h"

#include "TextoImpressao.h"

#include "platform/Utilidades.h"

#include <QLocale>
#include <QMap>
#include <cmath>

namespace
{
const QString kIgual = QString(40, QLatin1Char('='));
const QString kTraco = QString(40, QLatin1Char('-'));

QString quatro(qint64 n)
{
    // Zero-padded to at least four digits: 7 gives "0007", and 12345 stays "12345".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A stored text on one ticket line: tabs, line breaks and other control characters become
// spaces, so no field breaks the layout or widens its line on the printer.
QString umaLinha(QString texto)
{
    for (QChar& c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return texto;
}
} // namespace

namespace TicketProducao
{

QString cabecalho(int numComanda, const QDateTime& agora, int mesa)
{
    return kIgual + QLatin1Char('\n') + QStringLiteral(" Cartao..: ") + quatro(numComanda) +
           QStringLiteral(" Data....: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
           QLatin1Char('\n') + QStringLiteral(" Mesa....: ") + quatro(mesa) + QLatin1Char('\n') +
           kTraco + QLatin1Char('\n') + QStringLiteral(" Produto") + QLatin1Char('\n') + kTraco +
           QLatin1Char('\n');
}

QString linhaAtendente(int codVend, const QString& nome)
{
    // The name is cut to 35 characters before cleaning and the whole line to 29. The prefix "
    // FUNC:0007-" takes 11 characters, so 18 remain for the name.
    return (QStringLiteral(" FUNC:") + quatro(codVend) + QLatin1Char('-') +
            RemoveAcentos(umaLinha(nome.left(35))))
        .left(29);
}

QString quantidade(double quant)
{
    // + 0.0 turns a negative zero into zero, which prints without a sign.
    const double q = arredonda3(quant) + 0.0;
    // A stored value that is no quantity prints as "?" so the kitchen asks.
    if (!std::isfinite(q))
        return QStringLiteral("?");
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    // With grouping off, 1234.5 prints "1234,500" and 1234.0 prints "1234". The rounding to three
    // places happens before the whole-number test.
    return brasil.toString(q, 'f', q == std::floor(q) ? 0 : 3);
}

QString blocoItem(const ItemTicket& item, const QString& atendente)
{
    QString r = QStringLiteral("\n");
    if (!atendente.isEmpty())
        r += atendente + QLatin1Char('\n');
    // 35 characters of description after a four-digit code; fewer after a longer code.
    const QString codigo = quatro(item.codProd) + QLatin1Char('-');
    // Code 7 gives "0007-" (5 characters), leaving 35 for the description. Code 123456 gives
    // "123456-" (7), leaving 33.
    r += codigo + RemoveAcentos(umaLinha(item.descricao.left(qMax(0, 40 - codigo.size())))) +
         QLatin1Char('\n');
    r += QStringLiteral("QTDE: ") + quantidade(item.quant) + QLatin1Char('\n');
    r += QStringLiteral("HORA:") + item.hora + QLatin1Char('\n');
    // A null obs writes no line. An obs that is present, even an empty one, adds its line and one
    // blank line.
    if (!item.obs.isNull())
        r += QStringLiteral("OBS: ") + RemoveAcentos(umaLinha(item.obs.toString().left(35))) +
             QStringLiteral("\n\n");
    return r;
}

QList<AtendenteTicket> atendentes(const QList<ItemTicket>& itens)
{
    QMap<int, QString> porCodigo;
    for (const ItemTicket& item : itens)
        if (!porCodigo.contains(item.codVendFiltro) || porCodigo[item.codVendFiltro] < item.nome)
            porCodigo[item.codVendFiltro] = item.nome;
    QList<AtendenteTicket> r;
    // QMap iterates by ascending code, so code 0 comes first.
    for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it)
        r.append({it.key(), it.value()});
    return r;
}

QString corpo(const QList<AtendenteTicket>& atendentes, const QList<ItemTicket>& itens)
{
    static const QString semAtendente = QStringLiteral(" FUNC:0000-");
    QString r;
    for (const AtendenteTicket& a : atendentes) {
        QString linha = linhaAtendente(a.codVend, a.nome);
        // Code 0 with an empty name gives exactly " FUNC:0000-". That line is dropped, so those
        // items print without an attendant line.
        if (linha == semAtendente)
            linha.clear();
        for (const ItemTicket& item : itens) {
            if (item.codVendFiltro != a.codVend)
                continue;
            r += blocoItem(item, linha);
            // Cleared after the first block, so the attendant line heads only that attendant's
            // first item.
            linha.clear();
        }
    }
    return r;
}

QString ticket(const QString& cabecalho, const QString& corpo)
{
    return cabecalho + corpo + QLatin1Char('\n') + kIgual;
}

bool temConteudo(const QString& corpo)
{
    return !corpo.trimmed().isEmpty();
}

} // namespace TicketProducao
