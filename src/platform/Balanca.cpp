/*
 * Talks to retail scales over a serial port: it builds each model's weight request and price
 * frame, turns replies into kilograms and maps COMn names to device paths. BalancaSerial ties
 * these together: abre sets 9600 baud 8N1, lePeso writes the request and keeps appending incoming
 * bytes to a buffer until interpretaResposta yields a value or the timeout passes.
 * interpretaResposta removes each frame it reads from the front of the buffer; nullopt means the
 * frame is still incomplete, while 0.0 means a frame arrived but held no usable weight.
 */
#include "Balanca.h"

#include "Arquivos.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <cmath>

namespace
{
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;

// Grams in at most five digits, as the scales write them; anything else (a sign, a longer
// number from line noise) is no reading rather than a weight the scale cannot show.
double gramasEmKg(const QByteArray& digitos)
{
    // "00350" passes both checks and gives 350 / 1000 = 0.35 kg; "IIIII", "NNNNN", "SSSSS" and six
    // or more digits give 0.0.
    if (digitos.isEmpty() || digitos.size() > 5)
        return 0.0;
    for (char c : digitos)
        if (c < '0' || c > '9')
            return 0.0;
    return digitos.toInt() / 1000.0;
}

// STX + five characters + ETX: digits are grams; IIIII unstable, NNNNN negative, SSSSS overload.
std::optional<double> quadroCincoDigitos(QByteArray& buffer)
{
    const qsizetype inicio = buffer.indexOf(STX);
    // With no STX the bytes so far can never start a frame, so they are dropped instead of piling
    // up.
    if (inicio < 0) {
        buffer.clear();
        return std::nullopt;
    }
    const qsizetype fim = buffer.indexOf(ETX, inicio + 1);
    // STX seen but no ETX yet: the buffer is kept as is so the next read can complete the frame.
    if (fim < 0)
        return std::nullopt;
    const QByteArray corpo = buffer.mid(inicio + 1, fim - inicio - 1).trimmed();
    // Everything up to and including this ETX is consumed, along with any noise before the STX.
    buffer.remove(0, fim + 1);
    return gramasEmKg(corpo);
}
} // namespace

// Any text not recognised, including an empty one, selects Toledo.
ModeloBalanca modeloBalanca(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("FILIZOLA"))
        return ModeloBalanca::Filizola;
    if (t == QLatin1String("URANO"))
        return ModeloBalanca::Urano;
    if (t == QLatin1String("MAGELLAN"))
        return ModeloBalanca::Magellan;
    return ModeloBalanca::Toledo;
}

namespace ProtocoloBalanca
{

QByteArray pedidoPeso(ModeloBalanca modelo)
{
    return modelo == ModeloBalanca::Magellan ? QByteArray("S11\r") : QByteArray(1, ENQ);
}

QByteArray quadroPreco(ModeloBalanca modelo, double precoKg)
{
    // Price in cents, zero-padded to six digits: 12.5 becomes 1250 and then "001250"; right(6)
    // keeps only the low six digits of a longer count.
    const QByteArray centavos =
        QByteArray::number(qRound64(precoKg * 100)).rightJustified(6, '0').right(6);
    switch (modelo) {
    case ModeloBalanca::Toledo:
    case ModeloBalanca::Filizola:
        return STX + centavos + ETX;
    case ModeloBalanca::Urano:
        return STX + QByteArray("P") + centavos + ETX;
    case ModeloBalanca::Magellan:
        // Magellan has no price frame here, so the empty result makes enviaPreco return false.
        break;
    }
    return {};
}

std::optional<double> interpretaResposta(ModeloBalanca modelo, QByteArray& buffer)
{
    switch (modelo) {
    case ModeloBalanca::Toledo:
    case ModeloBalanca::Filizola:
        return quadroCincoDigitos(buffer);
    case ModeloBalanca::Urano: {
        // A text line such as "PESO L:   0,350 kg" ended by CR.
        const qsizetype fim = buffer.indexOf('\r');
        if (fim < 0)
            return std::nullopt;
        const QString linha = QString::fromLatin1(buffer.left(fim));
        buffer.remove(0, fim + 1);
        // Five digits at most before the decimals, as on the scale's display.
        static const QRegularExpression numero(
            QStringLiteral("(?<![0-9])(-?[0-9]{1,5})[,.]([0-9]{3})(?![0-9])"));
        const auto m = numero.match(linha);
        if (!m.hasMatch())
            return 0.0;
        const double peso = (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble();
        // A negative reading comes back as 0.0, the same as no weight.
        return peso > 0 ? peso : 0.0;
    }
    case ModeloBalanca::Magellan: {
        // "S11" + five digits (grams) + CR; "S14x" is a status answer (in motion, no weight).
        const qsizetype fim = buffer.indexOf('\r');
        if (fim < 0)
            return std::nullopt;
        const QByteArray linha = buffer.left(fim).trimmed();
        buffer.remove(0, fim + 1);
        // Any other answer, including the "S14x" status, is a complete line with no weight.
        if (!linha.startsWith("S11"))
            return 0.0;
        return gramasEmKg(linha.mid(3));
    }
    }
    return std::nullopt;
}

} // namespace ProtocoloBalanca

QString caminhoPorta(const QString& nome)
{
    const QString n = nome.trimmed();
    if (!n.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return n;
    const int numero = n.mid(3).toInt();
    // "COM3" defaults to /dev/ttyS2; "COM0" or a non-numeric suffix falls back to /dev/ttyS0.
    const QString padrao = QStringLiteral("/dev/ttyS%1").arg(numero > 0 ? numero - 1 : 0);
    const QString configurado = LeIniString(QStringLiteral("Atendimento.ini"),
                                            QStringLiteral("PORTAS"), n.toUpper(), padrao);
    // An empty value in the PORTAS section of Atendimento.ini does not override the default path.
    return configurado.isEmpty() ? padrao : configurado;
}

namespace
{

class BalancaSerial : public Balanca
{
public:
    BalancaSerial(const QString& porta, ModeloBalanca modelo) : m_modelo(modelo)
    {
        m_porta.setPortName(caminhoPorta(porta));
    }
    bool abre() override
    {
        if (!m_porta.open(QIODevice::ReadWrite))
            return false;
        m_porta.setBaudRate(QSerialPort::Baud9600);
        m_porta.setDataBits(QSerialPort::Data8);
        m_porta.setParity(QSerialPort::NoParity);
        m_porta.setStopBits(QSerialPort::OneStop);
        m_porta.setFlowControl(QSerialPort::NoFlowControl);
        // Discards bytes left from before the port was configured so they are not read as a reply.
        m_porta.clear();
        return true;
    }
    void fecha() override { m_porta.close(); }
    bool enviaPreco(double precoKg, int timeoutMs) override
    {
        const QByteArray quadro = ProtocoloBalanca::quadroPreco(m_modelo, precoKg);
        if (quadro.isEmpty() || !m_porta.isOpen())
            return false;
        m_porta.write(quadro);
        return m_porta.waitForBytesWritten(timeoutMs);
    }
    std::optional<double> lePeso(int timeoutMs) override
    {
        if (!m_porta.isOpen())
            return std::nullopt;
        m_porta.write(ProtocoloBalanca::pedidoPeso(m_modelo));
        m_porta.waitForBytesWritten(timeoutMs);
        QByteArray buffer;
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < timeoutMs) {
            // Data already buffered is read without waiting; otherwise each 50 ms wait lets the
            // loop check the overall timeout again.
            if (m_porta.bytesAvailable() > 0 || m_porta.waitForReadyRead(50)) {
                buffer += m_porta.readAll();
                // A 0.0 is a value, so an unstable or overloaded reading ends the loop as 0.0
                // rather than waiting for a stable weight.
                if (auto peso = ProtocoloBalanca::interpretaResposta(m_modelo, buffer))
                    return peso;
            }
        }
        return std::nullopt;
    }

private:
    QSerialPort m_porta;
    ModeloBalanca m_modelo;
};

} // namespace

std::unique_ptr<Balanca> criaBalancaSerial(const QString& porta, ModeloBalanca modelo)
{
    return std::make_unique<BalancaSerial>(porta, modelo);
}
