/*
 * Tests the scale layer at two levels. ProtocoloBalanca::interpretaResposta is fed each model's
 * canned answer, first short by one byte and then whole. criaBalancaSerial talks to a
 * BalancaSimulada, a pseudo-terminal whose slave path is opened as the serial port. The
 * simulator's thread answers each request with fixed bytes and keeps every byte written to it in
 * recebido, which the test reads only after espera has joined the thread. Further cases cover
 * port-name mapping, a scale that never answers and a port that cannot be opened.
 */
#include "platform/Balanca.h"
#include "platform/Utilidades.h"
#include "support/TestSupport.h"

#include <QThread>
#include <QtTest>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// A pseudo-terminal that plays the scale: the program opens its slave side as a serial port.
class BalancaSimulada
{
public:
    BalancaSimulada()
    {
        // posix_openpt, grantpt and unlockpt must run in this order before the slave side can be
        // opened; ptsname then gives the slave's path, used as the port under test.
        m_mestre = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_mestre);
        unlockpt(m_mestre);
        m_escravo = QString::fromLocal8Bit(ptsname(m_mestre));
        termios t;
        tcgetattr(m_mestre, &t);
        // Raw mode disables line processing and echo, so 0x02, 0x03, 0x05 and carriage returns
        // pass through unchanged in both directions.
        cfmakeraw(&t);
        tcsetattr(m_mestre, TCSANOW, &t);
    }
    ~BalancaSimulada() { close(m_mestre); }
    const QString& porta() const { return m_escravo; }
    // Answers each request with the given bytes, from a thread, recording what it received.
    void responde(const QByteArray& resposta, int pedidos)
    {
        m_thread = QThread::create([this, resposta, pedidos] {
            int atendidos = 0;
            char buf[64];
            // Bytes accumulate across reads because a frame may arrive in pieces. A request counts
            // only when the buffer ends in 0x05 or 'S11\r', so a price frame ending in 0x03 gets
            // no reply. A failed or empty read stops the thread early.
            while (atendidos < pedidos) {
                const ssize_t n = read(m_mestre, buf, sizeof buf);
                if (n <= 0)
                    break;
                recebido.append(buf, n);
                if (recebido.endsWith('\x05') || recebido.endsWith("S11\r")) {
                    (void)!write(m_mestre, resposta.constData(), resposta.size());
                    ++atendidos;
                }
            }
        });
        m_thread->start();
    }
    void espera()
    {
        // Joins the thread, waiting at most five seconds, before recebido is inspected; with no
        // thread started it does nothing.
        if (m_thread) {
            m_thread->wait(5000);
            delete m_thread;
            m_thread = nullptr;
        }
    }
    QByteArray recebido;

private:
    int m_mestre = -1;
    QString m_escravo;
    QThread* m_thread = nullptr;
};
} // namespace

class TstBalanca : public QObject
{
    Q_OBJECT
private slots:
    void respostas_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<double>("peso");
        // Five-digit frames are read as thousandths: '00350' gives 0.35 and '01234' gives 1.234.
        // Answers carrying no valid weight still give an engaged result of 0.0, not an empty one,
        // because respostas calls value() on every row.
        QTest::newRow("toledo") << u("Toledo")
                                << QByteArray("\x02"
                                              "00350\x03")
                                << 0.35;
        QTest::newRow("toledo instavel") << u("TOLEDO") << QByteArray("\x02IIIII\x03") << 0.0;
        QTest::newRow("filizola") << u("filizola")
                                  << QByteArray("\x02"
                                                "01234\x03")
                                  << 1.234;
        QTest::newRow("urano") << u("URANO") << QByteArray("PESO L:   2,500 kg\r") << 2.5;
        // The digits after 'S11' are read the same way: '00420' gives 0.42.
        QTest::newRow("magellan") << u("Magellan") << QByteArray("S1100420\r") << 0.42;
        QTest::newRow("magellan em movimento") << u("MAGELLAN") << QByteArray("S141\r") << 0.0;
        // More digits than the scale shows (line noise) or a sign: no reading, never a weight.
        QTest::newRow("toledo numero longo") << u("Toledo")
                                             << QByteArray("\x02"
                                                           "0355555550\x03")
                                             << 0.0;
        QTest::newRow("toledo com sinal") << u("Toledo")
                                          << QByteArray("\x02"
                                                        "-0350\x03")
                                          << 0.0;
        QTest::newRow("urano numero longo")
            << u("URANO") << QByteArray("PESO L: 123456,000 kg\r") << 0.0;
        QTest::newRow("magellan negativo") << u("Magellan") << QByteArray("S11-0420\r") << 0.0;
        // Bytes before the 0x02 start byte are skipped, and the frame after them still parses.
        QTest::newRow("ruido antes do quadro") << u("Toledo")
                                               << QByteArray("xx\x02"
                                                             "00100\x03")
                                               << 0.1;
    }
    void respostas()
    {
        QFETCH(QString, modelo);
        QFETCH(QByteArray, resposta);
        QFETCH(double, peso);
        const ModeloBalanca m = modeloBalanca(modelo);
        // Dropping the final byte must give no result, so the parser waits for more input instead
        // of guessing from a partial frame.
        QByteArray buffer = resposta.left(resposta.size() - 1);
        QVERIFY(!ProtocoloBalanca::interpretaResposta(m, buffer)); // incomplete: wait
        buffer = resposta;
        QCOMPARE(ProtocoloBalanca::interpretaResposta(m, buffer).value(), peso);
    }

    // A model name that modeloBalanca does not recognise must map to a fixed default rather than
    // fail.
    void modeloDesconhecidoEToledo() { QCOMPARE(modeloBalanca(u("XPTO")), ModeloBalanca::Toledo); }

    void portaCom()
    {
        PastaTeste pasta;
        // COM names map to serial devices with no configuration, so COM1 becomes /dev/ttyS0. A
        // [PORTAS] entry in Atendimento.ini overrides that mapping and is matched regardless of
        // case, while a device path passes through unchanged.
        QCOMPARE(caminhoPorta(u("COM1")), u("/dev/ttyS0"));
        pasta.escreve(u("Atendimento.ini"), "[PORTAS]\nCOM3=/dev/ttyUSB0\n");
        QCOMPARE(caminhoPorta(u("com3")), u("/dev/ttyUSB0"));
        QCOMPARE(caminhoPorta(u("/dev/ttyACM0")), u("/dev/ttyACM0"));
    }

    void lePesoPelaPortaSerial()
    {
        BalancaSimulada simulada;
        simulada.responde(QByteArray("\x02"
                                     "00455\x03"),
                          1);
        auto balanca = criaBalancaSerial(simulada.porta(), ModeloBalanca::Toledo);
        QVERIFY(balanca->abre());
        // A price of 89.9 is sent as whole cents padded to six digits between 0x02 and 0x03,
        // giving '008990'; lePeso then sends 0x05. The simulator answers only that 0x05, as the
        // comparison of recebido below confirms.
        QVERIFY(balanca->enviaPreco(89.9, 1000));
        const auto peso = balanca->lePeso(3000);
        balanca->fecha();
        simulada.espera();
        QCOMPARE(peso.value(), 0.455);
        QCOMPARE(simulada.recebido, QByteArray("\x02"
                                               "008990\x03\x05"));
    }

    void balancaMudaNaoTrava()
    {
        BalancaSimulada simulada;
        auto balanca = criaBalancaSerial(simulada.porta(), ModeloBalanca::Filizola);
        QVERIFY(balanca->abre());
        QElapsedTimer t;
        t.start();
        // No responding thread is started, so lePeso must give up after its 300 ms timeout, well
        // within the two-second bound, and return no weight.
        QVERIFY(!balanca->lePeso(300));
        QVERIFY(t.elapsed() < 2000);
        balanca->fecha();
    }

    void portaInexistente()
    {
        auto balanca = criaBalancaSerial(u("/dev/nao-existe"), ModeloBalanca::Toledo);
        // An unopenable device makes abre fail, and lePeso on that scale must still return empty
        // rather than a weight.
        QVERIFY(!balanca->abre());
        QVERIFY(!balanca->lePeso(100));
    }
};

QTEST_GUILESS_MAIN(TstBalanca)
#include "tst_balanca.moc"
