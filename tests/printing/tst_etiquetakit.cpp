// Kit labels: the data read, both layouts, the copies box and the waits, the PDF in place of a
// missing default printer, the barcode read back, and one label through a real CUPS queue.
#include "ImpressorasGravadas.h"
#include "ServidorCups.h"
#include "data/LojaDemo.h"
#include "platform/BarraCode39.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "printing/EtiquetaKit.h"
#include "support/InteracaoRoteirizada.h"
#include "support/NovosKits.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QtTest>

namespace
{
// The fixed clock time for every scenario; the PDF text check expects it printed with seconds.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(15, 30));

// What a bar code reader finds in the image; "" when zbarimg is missing.
QString leBarras(const QImage& imagem, bool* temLeitor)
{
    // temLeitor separates a missing zbarimg from an image where nothing was read, since both
    // return an empty string.
    const QString zbarimg = QStandardPaths::findExecutable(u("zbarimg"));
    *temLeitor = !zbarimg.isEmpty();
    if (zbarimg.isEmpty())
        return QString();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u("b.png"));
    // zbarimg reads files, so the image is saved as a PNG in a temporary directory that is removed
    // on return.
    imagem.save(arquivo);
    QProcess p;
    // -q leaves only the decoded lines, each in the form type:data, for example CODE-39:C000001.
    p.start(zbarimg, {u("-q"), arquivo});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Runs a tool found on PATH with entrada as its stdin. An empty result means the tool is missing
// or printed nothing; the raw bytes go to saida when it is given, for binary output such as PNG.
QString executa(const QString& programa, const QStringList& argumentos, const QByteArray& entrada,
                QByteArray* saida = nullptr)
{
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty())
        return QString();
    QProcess p;
    p.start(caminho, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    const QByteArray r = p.readAllStandardOutput();
    if (saida)
        *saida = r;
    return QString::fromUtf8(r);
}

// A fresh demo database, a fixed clock, scripted answers, a recording printer set and a log of
// requested waits, built anew by each test. The constructor creates kit 2 with three items and
// then cancels the item of product 13, so two live lines remain, worth 4 × 7.00 + 2 × 8.90 =
// 45.80.
struct Cenario {
    PastaTeste pasta;
    std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
    FixedClock relogio{kAgora};
    InteracaoRoteirizada interacao;
    ImpressorasGravadas impressoras;
    // Every wait requested by the printing code, in milliseconds, recorded instead of slept.
    QList<int> esperas;
    int documento = 0;
    Cenario()
    {
        documento =
            novoKit(*dm, 2, u("K"), u("KIT ANIVERSÁRIO"),
                    {DadosItem(31, 4, 7.0), DadosItem(24, 2, 8.9), DadosItem(13, 0.35, 139.9)});
        dm->ExecutaSQL(u("UPDATE CMD_ITEM SET CHK_CANCELADO = 'T' WHERE COD_PROD = 13"));
    }
    // Builds a new ImpressaoKit on each call, with a wait callback that appends to esperas rather
    // than sleeping.
    ImpressaoKit impressao()
    {
        return ImpressaoKit(*dm, impressoras, interacao, relogio,
                            [this](int ms) { esperas << ms; });
    }
};
} // namespace

class TstEtiquetaKit : public QObject
{
    Q_OBJECT
private slots:
    void quantidade_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("texto");
        // Whole quantities print without decimals and others with a comma and three decimals;
        // 1.9996 prints as 2, and a thousands value has no separator.
        QTest::newRow("inteira") << 2.0 << u("2");
        QTest::newRow("peso") << 0.35 << u("0,350");
        QTest::newRow("fração de unidade") << 1.5 << u("1,500");
        QTest::newRow("milhar sem separador") << 1234.5 << u("1234,500");
        QTest::newRow("quase inteira") << 1.9996 << u("2");
    }
    void quantidade()
    {
        QFETCH(double, q);
        QFETCH(QString, texto);
        QCOMPARE(textoQuantidadeKit(Decimal::deDouble(q)), texto);
    }

    // The total on the label: no thousands separator, half up on its decimal value.
    void total_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("texto");
        QTest::newRow("milhar") << u("1234.56") << u("1234,56");
        // 1.005 gives 1,01: the value is taken from text as a decimal, so the half rounds up.
        QTest::newRow("meio centavo") << u("1.005") << u("1,01");
        QTest::newRow("zero") << u("0") << u("0,00");
    }
    void total()
    {
        QFETCH(QString, total);
        QFETCH(QString, texto);
        QCOMPARE(textoTotalKit(Decimal::deTexto(total).value()), texto);
        DadosEtiquetaKit d;
        d.numero = 1;
        d.total = Decimal::deTexto(total).value();
        // Resolution set to 203 dots per inch, converted to dots per metre as QImage expects.
        QImage folha(800, 3000, QImage::Format_RGB32);
        folha.setDotsPerMeterX(qRound(203 / 0.0254));
        folha.setDotsPerMeterY(qRound(203 / 0.0254));
        QPainter p(&folha);
        ImprimeKitDaruma daruma(p, 1);
        daruma.desenha(d);
        // The total is the last text drawn, so the last entry must be the formatted value.
        QCOMPARE(daruma.textos().last().texto, texto);
    }

    // The first store's short name, live lines only with accents replaced, the open total.
    void dados()
    {
        // The kit number and the total come from the scenario: the cancelled line of product 13
        // adds nothing to 45.80 and is not among the two items.
        Cenario c;
        const auto d = leEtiquetaKit(*c.dm, c.documento, QLatin1Char('K'), 1);
        QVERIFY(d);
        QCOMPARE(d->RAZAO, u("MARÉ ALTA"));
        QCOMPARE(d->numero, 2);
        QCOMPARE(d->CONTATO, u("KIT ANIVERSÁRIO"));
        QCOMPARE(d->itens.size(), 2);
        QCOMPARE(d->itens[0].quantidade, u("4"));
        QCOMPARE(d->itens[0].descricao, u("REFRIGERANTE GUARANA LATA 350ML"));
        QCOMPARE(d->total, Decimal::deTexto(u("45.80")).value());
        // A kit with no items yields no label data.
        const int vazio = novoKit(*c.dm, 9, u("K"), u("VAZIO"), {});
        QVERIFY(!leEtiquetaKit(*c.dm, vazio, QLatin1Char('K'), 1));
    }

    // A description over 30 characters takes a second row, characters 31 to 60.
    void darumaDuasLinhas()
    {
        DadosEtiquetaKit d;
        d.numero = 1;
        // The first description has 45 characters: 30 go on row 19 and the remaining 15 on row 20,
        // which moves the next item down to row 21.
        d.itens = {{u("2"), u("123456789012345678901234567890ABCDEFGHIJKLMNO")},
                   {u("0,350"), u("CURTO")}};
        QImage folha(800, 3000, QImage::Format_RGB32);
        folha.fill(Qt::white);
        folha.setDotsPerMeterX(qRound(203 / 0.0254));
        folha.setDotsPerMeterY(qRound(203 / 0.0254));
        QPainter p(&folha);
        ImprimeKitDaruma daruma(p, 1);
        daruma.desenha(d);
        QList<std::tuple<int, int, QString>> itens;
        for (const auto& t : daruma.textos())
            if (t.linha >= 19 && t.linha <= 22)
                itens.append({t.linha, t.coluna, t.texto});
        const QList<std::tuple<int, int, QString>> esperado = {
            {19, 2, u("2")},
            {19, 8, u("123456789012345678901234567890")},
            {20, 8, u("ABCDEFGHIJKLMNO")},
            {21, 2, u("0,350")},
            {21, 8, u("CURTO")},
            {22, 1, QString(50, QLatin1Char('='))}};
        QCOMPARE(itens, esperado);
        // No total was set, so the last text is 0,00.
        QCOMPARE(daruma.textos().last().texto, u("0,00"));
    }

    void alturaDoDetalhe_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("altura");
        // The detail height jumps from 16 to 30 between 32 and 33 characters.
        QTest::newRow("32") << 32 << 16;
        QTest::newRow("33") << 33 << 30;
    }
    void alturaDoDetalhe()
    {
        QFETCH(int, tamanho);
        QFETCH(int, altura);
        QCOMPARE(ImprimeKitBematech::alturaDetalhe(QString(tamanho, QLatin1Char('X'))), altura);
    }

    void copias_data()
    {
        QTest::addColumn<QVariant>("resposta"); // invalid: cancelled
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QStringList>("mensagens");
        // Only a positive whole number prints. Letters, empty text and a fraction show the
        // invalid-copies message, while 0, a negative count and Cancel print nothing and show no
        // message.
        const QStringList invalido{u("Número de copias inválido!")};
        QTest::newRow("3") << QVariant(u("3")) << 3 << QStringList{};
        QTest::newRow("abc") << QVariant(u("abc")) << 0 << invalido;
        QTest::newRow("vazio") << QVariant(u("")) << 0 << invalido;
        QTest::newRow("1,5") << QVariant(u("1,5")) << 0 << invalido;
        QTest::newRow("0") << QVariant(u("0")) << 0 << QStringList{};
        QTest::newRow("-2") << QVariant(u("-2")) << 0 << QStringList{};
        QTest::newRow("Cancelar") << QVariant() << 0 << QStringList{};
    }
    void copias()
    {
        QFETCH(QVariant, resposta);
        QFETCH(int, paginas);
        QFETCH(QStringList, mensagens);
        Cenario c;
        // An invalid QVariant becomes nullopt, which stands for the user cancelling the copies
        // prompt.
        c.interacao.textos << (resposta.isValid() ? std::optional<QString>(resposta.toString())
                                                  : std::nullopt);
        // With these settings, one wait is recorded for each printed page, and none when nothing
        // prints.
        QCOMPARE(
            c.impressao().ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("BEMATECH"), 1, 1}),
            paginas);
        QCOMPARE(c.impressoras.paginas.size(), paginas);
        QCOMPARE(c.interacao.mensagens, mensagens);
        QCOMPARE(c.esperas.size(), paginas);
        for (const auto& pagina : c.impressoras.paginas) {
            // Each page goes to the empty printer name and has the label width of the chosen
            // layout.
            QCOMPARE(pagina.impressora, QString());
            QCOMPARE(pagina.tamanhoMm.width(), ImprimeKitBematech::kLarguraMm);
        }
    }

    // Two copies at interval 1 wait one second after each.
    void intervalo()
    {
        Cenario c;
        c.interacao.textos << u("2");
        c.impressao().ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("DARUMA"), 1, 1});
        // Each of the two copies is followed by a 1000 ms wait, the last one included.
        QCOMPARE(c.esperas, (QList<int>{1000, 1000}));
        QCOMPARE(c.impressoras.paginas.size(), 2);
        QCOMPARE(c.impressoras.paginas[0].tamanhoMm.width(), ImprimeKitDaruma::kLarguraMm);
    }

    // An offline queue: the cause is told and no further copy is tried.
    void filaParada()
    {
        Cenario c;
        // Every print throws, so the first copy fails, no wait is recorded and no second copy is
        // tried.
        c.impressoras.aoImprimir = [](const ImpressorasGravadas::Trabalho&) {
            throw Falha(u("A impressora X está parada (fora de linha)"));
        };
        c.interacao.textos << u("2");
        QCOMPARE(
            c.impressao().ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("BEMATECH"), 1, 1}),
            0);
        // The user sees the Falha text behind the general print-problem prefix.
        QCOMPARE(c.interacao.erros, QStringList{u("Problemas ao realizar impressão A impressora "
                                                  "X está parada (fora de linha)")});
        QVERIFY(c.esperas.isEmpty());
    }

    // Without a default printer each copy is a PDF in the program folder, and the user is told;
    // the report label's text and its bar code read back from the file.
    void semImpressoraPadrao()
    {
        Cenario c;
        // With no default printer, each copy goes to a PDF file in the test folder instead.
        c.impressoras.impressoraPadrao.clear();
        c.interacao.textos << u("2");
        QCOMPARE(
            c.impressao().ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("BEMATECH"), 1, 0}),
            2);
        // Files are named after the kit number, padded to six digits, and the copy number.
        const QStringList esperados{c.pasta.caminho(u("etiqueta-kit-000002-1.pdf")),
                                    c.pasta.caminho(u("etiqueta-kit-000002-2.pdf"))};
        for (const QString& a : esperados)
            QVERIFY2(QFile::exists(a), qPrintable(a));
        // A single message covers both copies and names the last file.
        QCOMPARE(c.interacao.mensagens.size(), 1);
        QVERIFY(c.interacao.mensagens[0].contains(esperados[1]));
        QFile f(esperados[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        const QString texto = executa(u("pdftotext"), {u("-layout"), u("-"), u("-")}, pdf);
        if (texto.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente: o texto da etiqueta não foi conferido");
        // Accented letters survive into the PDF text, and the date line comes from the fixed
        // clock, including seconds.
        for (const char* t : {"MARÉ ALTA", "KIT: KIT ANIVERSÁRIO", "REFRIGERANTE GUARANA LATA",
                              "TOTAL: R$45,80", "Data: 11/12/2026 15:30:00"})
            QVERIFY2(texto.contains(u(t)), qPrintable(u(t) + u("\n") + texto));
        QByteArray png;
        // pdftoppm renders the PDF read from stdin at 300 dpi and writes the PNG bytes to stdout
        // for the bar code reader.
        executa(u("pdftoppm"), {u("-r"), u("300"), u("-png"), u("-")}, pdf, &png);
        bool temLeitor = false;
        const QString lido = leBarras(QImage::fromData(png), &temLeitor);
        if (!temLeitor)
            QSKIP("zbarimg (zbar-tools) ausente: o código de barras não foi lido");
        // The code decodes to C followed by the kit number padded to six digits.
        QCOMPARE(lido, u("CODE-39:C000002"));
    }

    void barras()
    {
        // Code 39 has upper-case letters and digits but no lower case and no euro sign, so "c€" is
        // invalid.
        BarraCode39 b(u("C000001"));
        QVERIFY(b.valido());
        QVERIFY(!BarraCode39(u("c€")).valido());
        QImage img(500, 140, QImage::Format_RGB32);
        // The bars are drawn over a gray background and must still decode.
        img.fill(Qt::gray);
        QPainter p(&img);
        b.desenha(p, QRectF(10, 10, 480, 120));
        // Painting ends before the image is handed to the reader.
        p.end();
        bool temLeitor = false;
        const QString lido = leBarras(img, &temLeitor);
        if (!temLeitor)
            QSKIP("zbarimg (zbar-tools) ausente: o código de barras não foi lido");
        QCOMPARE(lido, u("CODE-39:C000001"));
    }

    // One label through a CUPS queue made the default: it arrives as a PDF with its text.
    void pelaFilaCups()
    {
        ServidorCups cups;
        if (!cups.erro().isEmpty())
            QSKIP(qPrintable(u("CUPS não pôde rodar nesta máquina; a etiqueta pela fila do "
                               "sistema não foi testada: ") +
                             cups.erro()));
        // CUPS_SERVER is set before the printer list is created, so the list is built while jobs
        // from this process go to the private scheduler.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        QVERIFY(cups.adicionaFila(u("ETIQUETAS")));
        QVERIFY(cups.executa(u("/usr/sbin/lpadmin"), {u("-d"), u("ETIQUETAS")}));
        auto impressoras = criaImpressorasCups();
        Cenario c;
        c.interacao.textos << u("1");
        // The empty callback means no waits are recorded on this path.
        QCOMPARE(ImpressaoKit(*c.dm, *impressoras, c.interacao, c.relogio, {})
                     .ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("BEMATECH"), 1, 0}),
                 1);
        QVERIFY2(c.interacao.erros.isEmpty(), qPrintable(c.interacao.erros.join(u("|"))));
        const QByteArray pdf = cups.esperaSaida(u("ETIQUETAS"));
        QVERIFY2(pdf.startsWith("%PDF"), pdf.left(40).constData());
        const QString texto = executa(u("pdftotext"), {u("-layout"), u("-"), u("-")}, pdf);
        if (texto.isEmpty())
            QSKIP("pdftotext (poppler-utils) ausente: o texto da etiqueta não foi conferido");
        QVERIFY2(texto.contains(u("TOTAL: R$45,80")), qPrintable(texto));
        QByteArray png;
        executa(u("pdftoppm"), {u("-r"), u("300"), u("-png"), u("-")}, pdf, &png);
        bool temLeitor = false;
        const QString lido = leBarras(QImage::fromData(png), &temLeitor);
        // Without zbarimg only this check is skipped, so the stopped-queue part below still runs.
        if (temLeitor)
            QCOMPARE(lido, u("CODE-39:C000002"));

        // A stopped queue: the cause is told, nothing counts as printed.
        QVERIFY(cups.executa(u("/usr/sbin/cupsdisable"), {u("ETIQUETAS")}));
        // A new answer is queued for the second copies prompt, since the first was consumed above.
        c.interacao.textos << u("1");
        // Zero printed copies plus one error message show that the stopped queue is reported and
        // no label is silently lost.
        QCOMPARE(ImpressaoKit(*c.dm, *impressoras, c.interacao, c.relogio, {})
                     .ImprimeCopias(c.documento, QLatin1Char('K'), 1, {u("BEMATECH"), 1, 0}),
                 0);
        QCOMPARE(c.interacao.erros,
                 QStringList{u("Problemas ao realizar impressão A impressora ETIQUETAS está "
                               "parada (fora de linha)")});
    }
};

QTEST_MAIN(TstEtiquetaKit)
#include "tst_etiquetakit.moc"
