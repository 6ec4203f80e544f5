/*
 * Computes record seals. A row's chosen columns are turned into regional text, joined in a fixed
 * order, converted to Windows-1252 and summed with position weights. AutenticaCmdItem and
 * AutenticaCmdNota read one row with a named seek, seal it with the item or header column list and
 * write the whole-number seal back as AUTENTICA through a named update. seloDoItem and seloDaNota
 * seal a row that has already been read. Because each byte is weighted by its position, both the
 * order of a column list and the 255-byte cap shape the seal.
 */
#include "Autenticacao.h"

#include "data/TDMXAL.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

namespace
{

// A server hands a NUMERIC column over as its decimal text ("11.900"); the seal is taken
// over the number, so it comes out the same as from an engine that hands over a double.
QVariant valorDoCampo(const QSqlField& f)
{
    const QVariant v = f.value();
    // Only a text value in a column declared Double or Float is rewritten. Every other value, NULL
    // included, passes to textoRegional unchanged.
    if (v.isNull() || v.typeId() != QMetaType::QString ||
        (f.metaType().id() != QMetaType::Double && f.metaType().id() != QMetaType::Float))
        return v;
    const auto d = Decimal::deTexto(v.toString());
    // Text that Decimal cannot read is kept as it came.
    if (!d)
        return v;
    // It is returned as text with a decimal comma, so textoRegional's default branch keeps it as
    // it is instead of formatting it as a double.
    return QVariant(d->texto().replace(QLatin1Char('.'), QLatin1Char(',')));
}

// One column of a seal: its name in the record, and whether textoRegional must read it as a date.
struct Campo {
    const char* nome;
    bool data;
};

using Campos = std::initializer_list<Campo>;

// Item columns in the order their texts are joined. Since each byte is weighted by its position,
// reordering them changes every seal.
constexpr Campos kCamposItem = {{"NUM_COMANDA", false},
                                {"DATA", true},
                                {"NUM_ITEM", false},
                                {"COD_PROD", false},
                                {"DESCRICAO", false},
                                {"FLG_UNIDADE_VENDA", false},
                                {"FLG_SITUACAO_TRIB", false},
                                {"VLR_ICMS", false},
                                {"VLR_QTDE", false},
                                {"VLR_PRECO", false},
                                {"VLR_TOTAL", false},
                                {"CHK_CANCELADO", false}};

// Header columns, joined in this order for the same reason.
constexpr Campos kCamposNota = {{"NUM_COMANDA", false}, {"DATA", true}, {"CNPJ_CPF", false},
                                {"CONTATO", false},     {"COO", false},  {"ECF", false}};

// Joins the row's columns' texts and seals them.
double seloDe(const QSqlRecord& r, Campos campos)
{
    QString texto;
    for (const Campo& c : campos)
        texto += textoRegional(valorDoCampo(r.field(u(c.nome))), c.data);
    // The text is encoded to Windows-1252 so that each character is one byte before summing.
    return AutenticaRegPaf(CodePage::paraWindows1252(texto));
}

// Reads one row, seals it and stores the seal.
double AutenticaTable(TDMXAL& dm, const QString& nomeSeek, const QString& nomeUpdate,
                      const Parametros& chave, Campos campos)
{
    double selo = 0;
    try {
        QSqlQuery q = dm.executa(nomeSeek, chave);
        // When no row has the key, the result is 0 and nothing is written.
        if (!q.next())
            return 0;
        selo = seloDe(q.record(), campos);
        // Releases the read's result before the update is run.
        q.finish();
    } catch (const Falha&) {
        // A failed read gives 0, the same as a missing row.
        return 0;
    }
    // The update gets the same key parameters plus AUTENTICA.
    Parametros p = chave;
    // The sum is always a whole number, so floor only turns it into the integer AUTENTICA stores.
    p.insert(u("AUTENTICA"), static_cast<qint64>(std::floor(selo)));
    try {
        dm.executa(nomeUpdate, p).finish();
    } catch (const Falha&) {
        return 0;
    }
    // The caller gets the seal only when the update also went through.
    return selo;
}

} // namespace

double AutenticaRegPaf(const QByteArray& campos)
{
    double soma = 0;
    // Bytes past the 255th are ignored, so columns that fall after that point do not affect the
    // seal.
    const qsizetype n = std::min<qsizetype>(campos.size(), 255);
    for (qsizetype i = 0; i < n; ++i)
        soma += static_cast<unsigned char>(campos[i]) * static_cast<double>(i + 1);
    return soma;
}

QString textoRegional(const QVariant& valor, bool ehData)
{
    // NULL and invalid values both give empty text, so they seal alike.
    if (valor.isNull() || !valor.isValid())
        return QString();
    // ehData sends text columns through the date reader as well.
    if (ehData || valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate) {
        const QDateTime d = TDMXAL::lerData(valor);
        // A value the date reader cannot read is sealed as its raw text.
        if (!d.isValid())
            return valor.toString();
        const QString dia = d.date().toString(u("dd/MM/yyyy"));
        // At midnight the result is the day alone. Any other time is appended with seconds.
        return d.time() == QTime(0, 0) ? dia : dia + u(" ") + d.time().toString(u("HH:mm:ss"));
    }
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Every integer type prints as plain digits, with no grouping.
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Up to 15 significant digits, no trailing zeros, decimal comma.
        QString t = QString::number(valor.toDouble(), 'g', 15);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default:
        // Text, and any other type, uses QVariant's own conversion.
        return valor.toString();
    }
}

double AutenticaCmdItem(TDMXAL& dm, int documento, int item)
{
    // The key carries both the document and the item number; the named seek and update pick the
    // row by them.
    return AutenticaTable(dm, u("SqlSeloItem"), u("SqlAtualizaSeloItem"),
                          {{u("DOCUMENTO"), documento}, {u("NUM_ITEM"), item}}, kCamposItem);
}

double AutenticaCmdNota(TDMXAL& dm, int documento)
{
    return AutenticaTable(dm, u("SqlSeloNota"), u("SqlAtualizaSeloNota"),
                          {{u("DOCUMENTO"), documento}}, kCamposNota);
}

double seloDoItem(const QSqlRecord& linha)
{
    // Uses the same columns and order as AutenticaCmdItem, so a row read elsewhere seals to the
    // value the item would store, before floor.
    return seloDe(linha, kCamposItem);
}

double seloDaNota(const QSqlRecord& linha)
{
    return seloDe(linha, kCamposNota);
}
