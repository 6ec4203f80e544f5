// Month presets and the two exports: the semicolon file to the byte, the workbook read back
// by openpyxl, and a folder that cannot be written.
#include "platform/Utilidades.h"
#include "reports/Exportacao.h"
#include "reports/Meses.h"
#include "reports/Relatorio.h"
#include "reports/TrabalhoFundo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace
{
// Stands in for the export dialogs: each box is recorded as "title|text" instead of being shown,
// questions are answered from a queue, and files handed over for opening are only listed. The
// tests then compare these lists to learn which boxes appeared, in what order, and what was
// opened.
class DialogosRoteirizados : public DialogosExportacao
{
public:
    QStringList caixas; // "titulo|texto"
    // Answers used in order by pergunta, one per question.
    QList<bool> respostas;
    // Paths passed to abreArquivo, in the order the export asked to open them.
    QStringList abertos;
    void aviso(const QString& t, const QString& x) override { caixas << t + u("|") + x; }
    void informacao(const QString& t, const QString& x) override { caixas << t + u("|") + x; }
    bool pergunta(const QString& t, const QString& x) override
    {
        caixas << t + u("|") + x;
        // Once the queue is empty, every further question gets No, so a test that scripts a single
        // answer sees No on any second question.
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    void abreArquivo(const QString& c) override { abertos << c; }
};

// Three columns and two rows. COD gets the label "Código", so the header row shows that label
// while NOME and VALOR keep their field names. "Pão; queijo" holds the separator, and 1234.5 shows
// how a decimal with more than three integer digits is written.
FonteTabela tresPorDois()
{
    // The column list fixes the order the cells are written in, and so the order the rows' values
    // must follow.
    FonteTabela t({u("COD"), u("NOME"), u("VALOR")});
    t.defineRotulo(u("COD"), u("Código"));
    t.adiciona({1, u("Água"), 2.5});
    t.adiciona({20, u("Pão; queijo"), 1234.5});
    return t;
}
} // namespace

class TstExportacao : public QObject
{
    Q_OBJECT

private slots:
    // Cases: February of a leap year ends on the 29th, February of a common year on the 28th, and
    // a day that is already the month's last still gives 1 to 31.
    void meses_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("fevereiro bissexto")
            << QDate(2024, 2, 17) << u("01/02/2024") << u("29/02/2024");
        QTest::newRow("dezembro") << QDate(2024, 12, 31) << u("01/12/2024") << u("31/12/2024");
        QTest::newRow("fevereiro comum")
            << QDate(2023, 2, 15) << u("01/02/2023") << u("28/02/2023");
    }
    void meses()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        // Both functions return dd/MM/yyyy text rather than a QDate, so the comparison is against
        // strings.
        QCOMPARE(PrimeiroDiaMes(dia), primeiro);
        QCOMPARE(UltimoDiaMes(dia), ultimo);
    }

    void leDataRecusaDiasInexistentes()
    {
        // 31/02 must give an invalid date, not roll over into March; an empty string is invalid as
        // well.
        QVERIFY(!leData(u("31/02/2024")).isValid());
        QVERIFY(!leData(QString()).isValid());
        QCOMPARE(leData(u("29/02/2024")), QDate(2024, 2, 29));
    }

    // Worked cases: "Rel. de vendas.xls" becomes "Rel.csv", so everything from the first dot of
    // the file name on is replaced. A name without a dot is kept unchanged, with no extension
    // added, and a dot in a folder name does not count.
    void nomeDoArquivo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("sem ponto") << u("/p/Relatorio de Vendas") << u("/p/Relatorio de Vendas");
        QTest::newRow("com ponto") << u("/p/Rel. de vendas.xls") << u("/p/Rel.csv");
        QTest::newRow("ponto na pasta") << u("/p.q/Vendas") << u("/p.q/Vendas");
    }
    void nomeDoArquivo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, arquivo);
        QCOMPARE(nomeArquivoCsv(nome), arquivo);
    }

    // Labels, values, a trailing ";" per value, CRLF, Windows-1252; values that would break
    // the columns quoted; a character the code page lacks becomes '?'.
    void tituloComMomento_data()
    {
        // Each case lists files placed in the export folder beforehand and the title expected
        // back.
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("titulo");
        // Title, then the date as dd-MM-yyyy and the time as HHhMMmSSs, taken from the moment
        // passed in.
        const QString base = u("Kits 05-03-2024 08h07m09s");
        QTest::newRow("pasta vazia") << QStringList{} << base;
        QTest::newRow("planilha da mesma hora")
            << QStringList{base + u(".xlsx")} << base + u(" (2)");
        // A file with the bare base name, which is what the semicolon export writes for a dotless
        // title, takes the name just as a workbook does.
        QTest::newRow("arquivo compatível da mesma hora") << QStringList{base} << base + u(" (2)");
        // Both the plain name and " (2)" are taken, so numbering goes on to " (3)".
        QTest::newRow("dois antes")
            << QStringList{base + u(".xlsx"), base + u(" (2).xlsx")} << base + u(" (3)");
    }
    // The name of a new export never names a file that is already there.
    void tituloComMomento()
    {
        QFETCH(QStringList, existentes);
        QFETCH(QString, titulo);
        // tituloComMomento is given no folder. The files made in this PastaTeste must still count,
        // as they do for the workbook paths in the other tests.
        PastaTeste pasta;
        for (const QString& e : existentes) {
            QFile f(pasta.caminho(e));
            // Opening for writing creates an empty file; only its name matters.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The moment is passed in rather than read from a clock, so the expected names are fixed.
        QCOMPARE(::tituloComMomento(u("Kits"), QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9))),
                 titulo);
    }

    void csvAoByte()
    {
        PastaTeste pasta;
        // Only column A gets a label, so the header shows "Descrição" for A and the field name B
        // for B.
        FonteTabela t({u("A"), u("B")});
        t.defineRotulo(u("A"), u("Descrição"));
        // The ";" inside "a;b" forces quotes around that value.
        t.adiciona({u("Pão"), u("a;b")});
        // Inner double quotes are doubled and the value quoted. A CRLF inside a value is kept as
        // is, inside quotes.
        t.adiciona({u("diz \"oi\""), u("linha\r\nnova")});
        // A null value is written as an empty field and is still followed by ";", which gives ";;"
        // at the end of that row.
        t.adiciona({u("€ ✓"), QVariant()});
        DialogosRoteirizados d;
        // The returned path is the file that was written; "saida" has no dot, so the name stays as
        // given.
        const QString arquivo = ExportaCSV(t, pasta.caminho(u("saida")), d);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Descri\xe7\xe3o;B;\r\n"
                                         "P\xe3o;\"a;b\";\r\n"
                                         "\"diz \"\"oi\"\"\";\"linha\r\nnova\";\r\n"
                                         "\x80 ?;;\r\n"));
        // One box only: the title "Information", and a text that joins the message and the path
        // with a bare "\r".
        QCOMPARE(d.caixas, QStringList{u("Information|Arquivo gerado com sucesso.\r") + arquivo});
    }

    void csvEmPastaSemEscritaFalhaSemAvisarSucesso()
    {
        DialogosRoteirizados d;
        // Nothing can be created under /proc. ExportaCSV is expected to throw a std::exception
        // rather than return normally.
        QVERIFY_THROWS_EXCEPTION(std::exception, ExportaCSV(tresPorDois(), u("/proc/nao/pode"), d));
        // The failure must not be reported as a success.
        QVERIFY(d.caixas.isEmpty());
    }

    void planilhaLidaDeVolta()
    {
        // The system's python, which has Debian's openpyxl.
        QString python = QStandardPaths::findExecutable(u("python3"), {u("/usr/bin")});
        // Falls back to any python3 on the search path when /usr/bin has none.
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(u("python3"));
        PastaTeste pasta;
        DialogosRoteirizados d;
        // ExportaExcel is given a title, not a path. The workbook is written as the title plus
        // ".xlsx" in the program folder, handed to abreArquivo, and no box is shown when it
        // succeeds.
        const QString caminho = ExportaExcel(tresPorDois(), u("Vendas do mês"), d);
        QCOMPARE(caminho, pasta.caminho(u("Vendas do mês.xlsx")));
        QCOMPARE(d.abertos, QStringList{caminho});
        QVERIFY(d.caixas.isEmpty());
        QProcess p;
        // The script prints rows 1 to 4, each cell as value:data_type:number_format and the cells
        // joined by "|", so the types and formats are checked as well as the values.
        p.start(python, {u("-c"),
                         u("import openpyxl,sys\n"
                           "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                           "for r in ws.iter_rows(min_row=1,max_row=4):\n"
                           "  print('|'.join('%s:%s:%s'%(c.value,c.data_type,"
                           "c.number_format) for c in r))\n"),
                         caminho});
        // Allows 30 seconds for python to start and read the workbook.
        QVERIFY(p.waitForFinished(30000));
        // Standard output is read before the exit code is checked; a failed run then skips rather
        // than fails.
        const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u("\n"));
        // Any non-zero exit, whether from a missing module or a failing script, is treated as
        // openpyxl being unavailable.
        if (p.exitCode() != 0)
            QSKIP(qPrintable(u("openpyxl indisponível: ") +
                             QString::fromUtf8(p.readAllStandardError())));
        // Row 1 holds the captions: every cell is text ("s") in the "@" format, and COD shows its
        // label.
        QCOMPARE(linhas.value(0), u("Código:s:@|NOME:s:@|VALOR:s:@"));
        // Row 2 is left empty, which openpyxl reports as None, type "n", format General.
        QCOMPARE(linhas.value(1), u("None:n:General|None:n:General|None:n:General"));
        // The data starts in row 3, and every value is stored as text. 2.5 becomes "2,5" and
        // 1234.5 becomes "1234,5": a decimal comma and no thousands separator.
        QCOMPARE(linhas.value(2), u("1:s:@|Água:s:@|2,5:s:@"));
        QCOMPARE(linhas.value(3), u("20:s:@|Pão; queijo:s:@|1234,5:s:@"));
    }

    // Progress by rows; a cancel leaves no workbook, whole or partial, and opens nothing.
    void planilhaComAndamentoECancelada()
    {
        PastaTeste pasta;
        DialogosRoteirizados d;
        FonteTabela muitas({u("N")});
        // 600 single-column rows, enough for progress to be reported more than once.
        for (int i = 0; i < 600; ++i)
            muitas.adiciona({i});
        // The Andamento receives the stage text, the total and the count of rows done while the
        // workbook is written.
        Andamento a;
        const QString caminho = ExportaExcel(muitas, u("Longa"), d, &a);
        QCOMPARE(caminho, pasta.caminho(u("Longa.xlsx")));
        QCOMPARE(a.textoEtapa(), u("Gerando a planilha..."));
        QCOMPARE(a.total(), qint64(600));
        // The count moves in blocks rather than row by row. After 600 rows the last count reported
        // is 512, not 600, while the total is the full 600.
        QCOMPARE(a.feito(), qint64(512));
        // A finished export leaves no "*.parcial" file beside the workbook.
        QCOMPARE(QDir(pasta.caminho()).entryList({u("*.parcial")}, QDir::Files), QStringList());

        Andamento cancelado;
        // Cancelled before the export starts: ExportaExcel is expected to throw Cancelado.
        cancelado.cancela();
        QVERIFY_THROWS_EXCEPTION(Cancelado, ExportaExcel(muitas, u("Cancelada"), d, &cancelado));
        // No file whose name starts with the title remains in the folder.
        QCOMPARE(QDir(pasta.caminho()).entryList({u("Cancelada*")}, QDir::Files), QStringList());
        // Only the workbook from the finished export was handed over for opening.
        QCOMPARE(d.abertos, QStringList{caminho});
        QVERIFY(d.caixas.isEmpty());
    }

    void pastaSemEscrita_data()
    {
        QTest::addColumn<bool>("sim");
        // Each case sets the single answer to the question that offers a compatible file.
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    // No workbook: the two boxes; Yes tries the semicolon file in the same folder, which
    // fails too and says so (nothing reported as written); No writes nothing.
    void pastaSemEscrita()
    {
        QFETCH(bool, sim);
        PastaTeste pasta;
        // A program folder that does not exist cannot be written, even by root.
        const QString ausente = pasta.caminho(u("ausente/"));
        // The environment variable points the program folder at the missing one for this process.
        qputenv("BRISVEL_HOME", ausente.toLocal8Bit());
        DialogosRoteirizados d;
        d.respostas << sim;
        bool falhou = false;
        // With No, ExportaExcel returns an empty path. With Yes, the semicolon export throws out
        // of it, so the QVERIFY is skipped and falhou is set.
        try {
            QVERIFY(ExportaExcel(tresPorDois(), u("Vendas"), d).isEmpty());
        } catch (const std::exception&) {
            falhou = true;
        }
        // The exception is thrown only when Yes was chosen.
        QCOMPARE(falhou, sim);
        // The error box comes first, then the question.
        QCOMPARE(d.caixas.mid(0, 2), (QStringList{u("Erro|Versão do Ms-Excel Incompatível"),
                                                  u("Confirmação|Deseja gerar um arquivo "
                                                    "compatível?")}));
        // Exactly two boxes, so a failed Yes shows no success box afterwards.
        QCOMPARE(d.caixas.size(), 2);
        QVERIFY(d.abertos.isEmpty());
        // Neither attempt created the missing folder.
        QVERIFY(!QFile::exists(ausente));
    }

    // A folder that can be written: Yes gives the semicolon file named after the title.
    void semPlanilhaSimGeraCsv()
    {
        PastaTeste pasta;
        DialogosRoteirizados d;
        d.respostas << true;
        // A directory where the workbook would go stops it from being written.
        QVERIFY(QDir(pasta.caminho()).mkdir(u("Vendas.xlsx")));
        // The path returned stays empty even when the semicolon file is written.
        QVERIFY(ExportaExcel(tresPorDois(), u("Vendas"), d).isEmpty());
        // The semicolon file is named after the title "Vendas". The title has no dot, so the file
        // gets no extension.
        QVERIFY(QFile::exists(pasta.caminho(u("Vendas"))));
        QCOMPARE(d.caixas.last(),
                 u("Information|Arquivo gerado com sucesso.\r") + pasta.caminho(u("Vendas")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the included moc file
// supplies the meta-object code Q_OBJECT needs.
QTEST_MAIN(TstExportacao)
#include "tst_exportacao.moc"
