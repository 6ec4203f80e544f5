#include "EscPos.h"

#include "platform/CodePage.h"

#include <QRegularExpression>

namespace
{
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray r;
    for (int c : b)
        r.append(static_cast<char>(c));
    return r;
}
} // namespace

ModeloEscPos modeloEscPos(const QString& nome)
{
    const QString m = nome.toUpper();
    if (m == QLatin1String("BEMATECH"))
        return ModeloEscPos::Bematech;
    if (m == QLatin1String("DARUMA"))
        return ModeloEscPos::Daruma;
    if (m == QLatin1String("GERTEC"))
        return ModeloEscPos::GPrinter;
    return ModeloEscPos::Epson;
}

QByteArray EncoderEscPos::inicio() const
{
    // ESC @ (initialise), ESC 3 n (line spacing), ESC t 2 (code page 850).
    return bytes({0x1B, 0x40, 0x1B, 0x33, espacoLinhas, 0x1B, 0x74, 0x02});
}

QByteArray EncoderEscPos::corte() const
{
    QByteArray r;
    const int n = qBound(0, linhasEntreCupons, 255);
    switch (modelo) {
    case ModeloEscPos::Daruma:
        // Daruma feeds with plain line feeds and has one cut command.
        r.fill('\n', n);
        r += bytes({0x1B, 0x6D});
        break;
    case ModeloEscPos::Bematech:
        r = bytes({0x1B, 0x64, n});
        r += corteTotal ? bytes({0x1B, 0x77}) : bytes({0x1B, 0x6D});
        break;
    case ModeloEscPos::GPrinter:
        r = bytes({0x1B, 0x64, n});
        r += bytes({0x1D, 0x56, corteTotal ? 0x30 : 0x31});
        break;
    case ModeloEscPos::Epson:
        r = bytes({0x1B, 0x64, n});
        r += bytes({0x1D, 0x56, corteTotal ? 0x00 : 0x01});
        break;
    }
    return r;
}

QByteArray EncoderEscPos::texto(const QString& linha) const
{
    // One '?' for each character CP850 lacks, including those outside the basic plane.
    QString simples;
    simples.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c.isHighSurrogate() && i + 1 < linha.size() && linha[i + 1].isLowSurrogate()) {
            simples.append(QLatin1Char('?'));
            ++i;
        } else if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            // Control characters in stored text would be taken as printer commands.
            simples.append(QLatin1Char(' '));
        } else {
            simples.append(c);
        }
    }
    return CodePage::paraCp850(simples);
}

QByteArray EncoderEscPos::qrCode(const QString& dados) const
{
    const QByteArray d = dados.toUtf8();
    QByteArray r;
    if (modelo == ModeloEscPos::Daruma) {
        // ESC 0x81: size (data + 2), module width, error level, data.
        const int n = static_cast<int>(d.size()) + 2;
        r = bytes({0x1B, 0x81, n & 0xFF, (n >> 8) & 0xFF, 4, 'M'});
        return r + d;
    }
    // GS ( k: model 2, module size 4, error level M, store the data, print it.
    r = bytes({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, 0x32, 0x00});
    r += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, 0x04});
    r += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, 0x31});
    const int n = static_cast<int>(d.size()) + 3;
    r += bytes({0x1D, 0x28, 0x6B, n & 0xFF, (n >> 8) & 0xFF, 0x31, 0x50, 0x30});
    r += d;
    r += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
    return r;
}

QByteArray EncoderEscPos::codifica(const QStringList& linhas) const
{
    static const QRegularExpression tag(
        QStringLiteral("</corte>|</?n>|</?ce>|<qrcode>(.*?)</qrcode>"));
    QByteArray r = inicio();
    for (const QString& linha : linhas) {
        qsizetype pos = 0;
        auto it = tag.globalMatch(linha);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            r += texto(linha.mid(pos, m.capturedStart() - pos));
            const QString t = m.captured(0);
            if (t == kTagCorte)
                r += corte();
            else if (t == QLatin1String("<n>"))
                r += bytes({0x1B, 0x45, 0x01});
            else if (t == QLatin1String("</n>"))
                r += bytes({0x1B, 0x45, 0x00});
            else if (t == QLatin1String("<ce>"))
                r += bytes({0x1B, 0x61, 0x01});
            else if (t == QLatin1String("</ce>"))
                r += bytes({0x1B, 0x61, 0x00});
            else
                r += qrCode(m.captured(1));
            pos = m.capturedEnd();
        }
        r += texto(linha.mid(pos));
        // A line that ends with the cut starts the next receipt: no line feed after it.
        if (!linha.endsWith(kTagCorte))
            r.append('\n');
    }
    return r;
}
