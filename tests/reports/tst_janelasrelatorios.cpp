// The report windows under a real display: their controls, keys, messages and outputs.
#include "Fixture.h"
#include "LeituraExportacao.h"
#include "platform/Clock.h"
#include "platform/ImpressorasSistema.h"
#include "printing/TDMImpressao.h"
#include "reports/Cancelamentos.h"
#include "reports/DialogosExportacaoJanela.h"
#include "reports/FonteConjunto.h"
#include "reports/GrupoOpcoes.h"
#include "reports/MotorRelatorio.h"
#include "reports/PreviaRelatorio.h"
#include "reports/TFrmRelCancelamentos.h"
#include "reports/TFrmRelComandasAbertas.h"
#include "reports/TFrmRelProdutosVendidos.h"
#include "reports/TfrmRelProdutFunc.h"
#include "settings/Configuracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using namespace Fixture;

namespace
{
// Installed printers that record the lines they were given.
struct ImpressorasGravadas : ImpressorasSistema {
    // nomes() reports this list as the installed printers, and its default single entry matches
    // the BALCAO port that the products-sold tests put in CMD_IMPRESSAO.
    QStringList instaladas{u("BALCAO")};
    QString impressora, fonte;
    QStringList linhas;
    QStringList nomes() const override { return instaladas; }
    // Each call overwrites the recorded printer, lines and font family, so only the last print job
    // can be checked; fonte stays empty when no font is passed.
    void imprimeLinhas(const QString& i, const QStringList& l,
                       const std::optional<QFont>& f) override
    {
        impressora = i;
        linhas = l;
        fonte = f ? f->family() : QString();
    }
    // There is no default printer, and pages are ignored, so only line printing leaves a record
    // here.
    QString padrao() const override { return {}; }
    void imprimePagina(const QString&, const QSizeF&, const Desenho&) override {}
};
} // namespace

// QtTest runs init before each private slot and cleanup after it, so every test gets its own
// folder, database, scripted interaction, settings, printers and clock.
class TstJanelasRelatorios : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    // Opened inside m_pasta by init and reset before m_pasta in cleanup, so the database never
    // outlives its folder.
    std::unique_ptr<TDMXAL> m_dm;
    // The tests read the erros, atencoes and mensagens lists it gathers to see what a window
    // reported.
    InteracaoRoteirizada m_interacao;
    TConfigGeral m_config;
    ImpressorasGravadas m_impressoras;
    // Built in init only after m_impressoras and m_config are reassigned, and destroyed in cleanup
    // before the database.
    std::unique_ptr<TDMImpressao> m_impressao;
    // Installed through defineRelogio, so date defaults are fixed: the start date becomes
    // 17/02/2024. Some tests move it with define before building a window.
    FixedClock m_relogio{QDateTime(QDate(2024, 2, 17), QTime(10, 0))};
    // Value handed back by the employee search; tests use 0 as the search closed without a choice.
    int m_escolhido = 0;

    // Every window is built from these pointers, so it shares the test's database, interaction,
    // printing and settings. The search lambda reads m_escolhido at call time, so changing it
    // after the window exists still changes the next search.
    ServicosRelatorio servicos()
    {
        ServicosRelatorio s;
        s.dm = m_dm.get();
        s.codLoja = 1;
        s.empresa = u("BAR TESTE LTDA");
        s.interacao = &m_interacao;
        s.impressao = m_impressao.get();
        s.config = &m_config;
        s.pesquisaFuncionario = [this] { return m_escolhido; };
        return s;
    }

    // Key clicks and focusWidget checks only mean something on the active window, so the window
    // must be shown and active before any test drives it.
    template <typename J> void mostra(J& j)
    {
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
    }

private slots:
    void init()
    {
        // The folder must exist before the database is opened inside it.
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm);
        m_interacao = InteracaoRoteirizada();
        m_config = TConfigGeral();
        m_config.posprinter_modelo = u("EPSON");
        m_impressoras = ImpressorasGravadas();
        m_impressao = std::make_unique<TDMImpressao>(m_impressoras, m_config);
        m_escolhido = 0;
        // Message-box state is static, so it is reset here to keep one test's state out of the
        // next.
        CaixaMensagem::reset();
        defineRelogio(&m_relogio);
    }
    void cleanup()
    {
        // Static hooks are undone first: the preview callbacks capture test locals by reference,
        // and a later preview must not call into a finished test. The owned objects then go in
        // reverse order of creation.
        defineRelogio(nullptr);
        PreviaRelatorio::defineAoMostrar({});
        m_impressao.reset();
        m_dm.reset();
        m_pasta.reset();
    }

    // ---- open comandas ----

    void comandasAbertasControles()
    {
        // The window starts with comanda range 1 to 999999999, the order group hidden, and the
        // first and sixth tool buttons disabled.
        TFrmRelComandasAbertas j(servicos());
        mostra(j);
        QCOMPARE(j.GroupBox4->title(), u(" Comanda: "));
        QCOMPARE(j.EdInicial->text(), u("1"));
        QCOMPARE(j.EdFinal->text(), u("999999999"));
        QVERIFY(!j.RGOrdem->isVisible());
        QVERIFY(j.ToolButton8->isVisible() && j.ToolButton9->isVisible());
        QVERIFY(!j.ToolButton3->isVisible());
        QVERIFY(j.ToolButton1->isVisible() && !j.ToolButton1->isEnabled());
        QVERIFY(!j.ToolButton6->isEnabled());
        j.EdInicial->setFocus();
        // The field starts as "1" and rejects the letter, so typing "x9" leaves "19".
        QTest::keyClicks(j.EdInicial, u("x9"));
        QCOMPARE(j.EdInicial->text(), u("19"));
        // Return acts like Tab here, moving focus to the final comanda field.
        QTest::keyClick(j.EdInicial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.EdFinal);
    }

    void comandasAbertasMensagens()
    {
        TFrmRelComandasAbertas j(servicos());
        mostra(j);
        j.EdInicial->clear();
        // An empty initial comanda is reported as an error, and focus goes back to the empty
        // field.
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QCOMPARE(m_interacao.erros, QStringList{u("Comanda não informada!")});
        QCOMPARE(QApplication::focusWidget(), j.EdInicial);
        j.EdInicial->setText(u("1"));
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        // A valid range over an empty database gives the message, not an error.
        QCOMPARE(m_interacao.mensagens, QStringList{u("Nenhuma comanda foi encontrada!")});
        // Once comanda 5 exists, printing gets as far as the printer check and stops there because
        // posprinter_impressora is still unset.
        item(*m_dm, nota(*m_dm, {.comanda = 5}), {});
        QTest::mouseClick(j.ToolButton8, Qt::LeftButton);
        QCOMPARE(m_interacao.mensagens.last(),
                 u("Preencha a porta de impressão, na seção: \"POSPRINTER\" na propriedade: "
                   "\"impressora\". "));
    }

    void comandasAbertasImprimeEVisualiza()
    {
        const int a = nota(*m_dm, {.comanda = 5});
        item(*m_dm, a, {.produto = 1, .qtde = 2, .preco = 28});
        const QString arquivo = m_pasta->caminho(u("cupom.bin"));
        // A "file:" port sends the receipt bytes to a file in the test folder, so the output can
        // be read back below.
        m_config.posprinter_impressora = u("file:") + arquivo;
        TFrmRelComandasAbertas j(servicos());
        mostra(j);
        // Both print buttons are pressed; the checks only need no error and the expected text in
        // the file.
        QTest::mouseClick(j.ToolButton8, Qt::LeftButton);
        QTest::mouseClick(j.ToolButton9, Qt::LeftButton);
        QVERIFY2(m_interacao.erros.isEmpty(), qPrintable(m_interacao.erros.join(u("|"))));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QVERIFY(b.contains("1-BATATA FRITA POR"));
        // The output must also contain this fixed three-byte command sequence.
        QVERIFY(b.contains(QByteArray("\x1d\x28\x6b", 3)));
        int paginas = 0;
        // The hook receives the preview dialog, reads its page count and closes it; one comanda
        // with one item fits on one page.
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            paginas = d->findChild<QPrintPreviewWidget*>()->pageCount();
            d->close();
        });
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QCOMPARE(paginas, 1);
    }

    // ---- products sold ----

    void produtosVendidosPadroesEEnter()
    {
        m_dm->ExecutaSQL(u("DELETE FROM CMD_IMPRESSAO"));
        // Two print ports exist, and impressora_padrao picks BALCAO as the combo's current entry.
        m_dm->ExecutaSQL(u("INSERT INTO CMD_IMPRESSAO (DESCRICAO, PORTA_IMPRESSAO) VALUES "
                           "('A', 'COZINHA'), ('B', 'BALCAO')"));
        m_config.impressora_padrao = u("BALCAO");
        TFrmRelProdutosVendidos j(servicos());
        mostra(j);
        QCOMPARE(QApplication::focusWidget(), j.edDataIni);
        QCOMPARE(j.edDataIni->date(), QDate(2024, 2, 17));
        QCOMPARE(j.cxTimeEdit2->time(), QTime(23, 59, 59));
        QCOMPARE(j.EdFinal->text(), u("9999"));
        QCOMPARE(j.cbImpressora->count(), 2);
        QCOMPARE(j.cbImpressora->currentText(), u("BALCAO"));
        // Starting from edDataIni, each Return moves focus to the next widget in this list, ending
        // on the print button.
        QList<QWidget*> ordem{j.cxTimeEdit1, j.edDataFin,    j.cxTimeEdit2, j.EdInicial,
                              j.EdFinal,     j.cbImpressora, j.btImprimir};
        for (QWidget* w : ordem) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), w);
        }
        // The employee search closed without a choice leaves the range alone.
        QTest::mouseClick(j.SpeedButton1, Qt::LeftButton);
        QCOMPARE(j.EdInicial->text(), u("1"));
        m_escolhido = 4;
        // A chosen employee 4 sets both ends of the range to 4.
        QTest::mouseClick(j.SpeedButton1, Qt::LeftButton);
        QCOMPARE(j.EdInicial->text(), u("4"));
        QCOMPARE(j.EdFinal->text(), u("4"));
    }

    void produtosVendidosForcarEscPos()
    {
        m_dm->ExecutaSQL(u("DELETE FROM CMD_IMPRESSAO"));
        m_dm->ExecutaSQL(u("INSERT INTO CMD_IMPRESSAO (DESCRICAO, PORTA_IMPRESSAO) VALUES "
                           "('A', 'COZINHA')"));
        const QString arquivo = m_pasta->caminho(u("vendas.bin"));
        // With ForcarEscPos set, the combo holds only the posprinter port, even though
        // CMD_IMPRESSAO has a row.
        m_config.ForcarEscPos = true;
        m_config.posprinter_impressora = u("file:") + arquivo;
        // One sale of 2 units totalling 56, dated on the clock's day so the default range includes
        // it.
        venda(*m_dm, {.produto = 1, .qtde = 2, .total = 56, .data = QDate(2024, 2, 17)});
        TFrmRelProdutosVendidos j(servicos());
        mostra(j);
        QCOMPARE(j.cbImpressora->count(), 1);
        QCOMPARE(j.cbImpressora->currentText(), m_config.posprinter_impressora);
        QTest::mouseClick(j.btImprimir, Qt::LeftButton);
        QCOMPARE(m_interacao.mensagens, QStringList{u("Impressão realizada com sucesso!")});
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("TOTAL GERAL:"));
        // The ESC/POS path writes only to the file, never to the installed printers.
        QVERIFY(m_impressoras.linhas.isEmpty());
    }

    void produtosVendidosNaImpressoraInstalada()
    {
        m_dm->ExecutaSQL(u("DELETE FROM CMD_IMPRESSAO"));
        m_dm->ExecutaSQL(u("INSERT INTO CMD_IMPRESSAO (DESCRICAO, PORTA_IMPRESSAO) VALUES "
                           "('B', 'BALCAO')"));
        venda(*m_dm, {.produto = 1, .qtde = 2, .total = 56, .data = QDate(2024, 2, 17)});
        TFrmRelProdutosVendidos j(servicos());
        mostra(j);
        // Without ForcarEscPos the report goes to the installed BALCAO printer in Consolas: 13
        // lines for this one sale.
        QTest::mouseClick(j.btImprimir, Qt::LeftButton);
        QCOMPARE(m_impressoras.impressora, u("BALCAO"));
        QCOMPARE(m_impressoras.fonte, u("Consolas"));
        QCOMPARE(m_impressoras.linhas.size(), 13);
        // A January range holds no sales, so nothing is printed and a message says so.
        j.edDataIni->setDate(QDate(2024, 1, 1));
        j.edDataFin->setDate(QDate(2024, 1, 2));
        QTest::mouseClick(j.btImprimir, Qt::LeftButton);
        QCOMPARE(m_interacao.mensagens.last(), u("Nenhum item para ser impresso."));
        j.EdFinal->setText(u("abc"));
        QTest::mouseClick(j.btImprimir, Qt::LeftButton);
        // A non-numeric final employee fails integer conversion. Since the whole list is compared,
        // the earlier clicks raised no error.
        QCOMPARE(m_interacao.erros, QStringList{u("'abc' is not a valid integer value")});
    }

    // ---- cancellations ----

    void cancelamentosPadroesEVerificacoes()
    {
        // The dates default to the clock's month, 2024 being a leap year, so the range ends 29/02.
        // edCmdFim takes 321 from the one stored comanda.
        nota(*m_dm, {.comanda = 321});
        TFrmRelCancelamentos j(servicos());
        mostra(j);
        QCOMPARE(j.Inicial->text(), u("01/02/2024"));
        QCOMPARE(j.Final->text(), u("29/02/2024"));
        QCOMPARE(j.edCmdFim->text(), u("321"));
        QCOMPARE(QApplication::focusWidget(), j.Inicial);
        QVERIFY(!j.GroupBox4->isVisible());
        QCOMPARE(j.RGOrdem->title(), u(" Tipo:"));
        QCOMPARE(j.RGOrdem->itens(), (QStringList{u("Por Comandas"), u("Por Itens")}));
        j.edCmdIni->setFocus();
        j.edCmdIni->selectAll();
        // With the field selected, letters are dropped and "a2b" replaces it with "2".
        QTest::keyClicks(j.edCmdIni, u("a2b"));
        QCOMPARE(j.edCmdIni->text(), u("2"));
        j.edCmdIni->clear();
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        // An empty start comanda raises an atencao, not an error, and focus returns to the field.
        QCOMPARE(m_interacao.atencoes, QStringList{u("Documento inválido!")});
        QCOMPARE(QApplication::focusWidget(), j.edCmdIni);
        j.edCmdIni->setText(u("1"));
        // 31/02 is not a date, so the check stops on Final with a plain message.
        j.Final->setText(u("31/02/2024"));
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QCOMPARE(m_interacao.mensagens, QStringList{u("Data inválida!")});
        QCOMPARE(QApplication::focusWidget(), j.Final);
        j.Final->setText(u("29/02/2024"));
        // A valid range with no cancelled item reports that nothing was found.
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QCOMPARE(m_interacao.mensagens.last(), u("Nenhum registro foi encontrado!"));
    }

    void cancelamentosVisualizaPorItem()
    {
        const int a = nota(*m_dm, {.comanda = 4, .data = QDate(2024, 2, 6)});
        item(*m_dm, a, {.produto = 3, .preco = 34.9, .cancelado = true, .funCanc = 3});
        TFrmRelCancelamentos j(servicos());
        mostra(j);
        // Index 1 is "Por Itens", the per-item layout.
        j.RGOrdem->setItemIndex(1);
        bool viu = false;
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            viu = true;
            d->close();
        });
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QVERIFY(viu);
        MotorRelatorio m(j.ppReport1, FonteTabela());
        // The report data set is closed again once the preview has returned.
        QVERIFY(!j.CdsRelPadrao->ativo());
        QVERIFY(m_interacao.erros.isEmpty());
    }

    // ---- productivity ----

    void produtividadeGradeAposExecutar()
    {
        // Employee 2 gets 8 kept items and 2 cancelled ones on comanda 1.
        const int a = nota(*m_dm, {.comanda = 1});
        for (int i = 0; i < 8; ++i)
            item(*m_dm, a, {.vendedor = 2});
        for (int i = 0; i < 2; ++i)
            item(*m_dm, a, {.cancelado = true, .vendedor = 2});
        // The clock is moved before the window is built, so the window's defaults come from
        // 20/02/2024 09:00.
        m_relogio.define(QDateTime(QDate(2024, 2, 20), QTime(9, 0)));
        TfrmRelProdutFunc j(servicos());
        mostra(j);
        QCOMPARE(j.GroupBox4->title(), u(" Funcionário: "));
        // The grid has no model until a run.
        QVERIFY(!j.cxGrid1->model());
        QTest::mouseClick(j.TBExecutar, Qt::LeftButton);
        QVERIFY2(m_interacao.erros.isEmpty(), qPrintable(m_interacao.erros.join(u("|"))));
        QAbstractItemModel* m = j.cxGrid1->model();
        QVERIFY(m);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), u("Total Cancelado(%)"));
        QCOMPARE(m->index(0, 2).data().toString(), u("8"));
        QCOMPARE(m->index(0, 3).data().toString(), u("2"));
        // The share divides cancelled by kept items, not by all ten: 2 / 8 = 25%, shown with three
        // decimals and a comma.
        QCOMPARE(m->index(0, 4).data().toString(), u("25,000"));
        QVERIFY(!j.pnAguarde->isVisible());
    }

    // An employee whose every item was cancelled is listed with an empty share, in the grid,
    // on paper and in the workbook; the workbook holds the grid's captions and cells.
    void produtividadeTodosCanceladosEPlanilha()
    {
        const int a = nota(*m_dm, {.comanda = 1});
        for (int i = 0; i < 8; ++i)
            item(*m_dm, a, {.vendedor = 2});
        for (int i = 0; i < 2; ++i)
            item(*m_dm, a, {.cancelado = true, .vendedor = 2});
        // Employee 1 has only cancelled items, so there are no kept items to divide by and the
        // share cell stays empty.
        for (int i = 0; i < 3; ++i)
            item(*m_dm, a, {.cancelado = true, .vendedor = 1});
        m_relogio.define(QDateTime(QDate(2024, 2, 20), QTime(9, 0)));
        TfrmRelProdutFunc j(servicos());
        mostra(j);
        QString aberto;
        // The hook records the path of the exported workbook, and is cleared right after the
        // click.
        DialogosExportacaoJanela::defineAbridor([&](const QString& c) { aberto = c; });
        // Export is pressed before any run, so it must produce data on its own.
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        DialogosExportacaoJanela::defineAbridor({});
        QVERIFY2(m_interacao.erros.isEmpty(), qPrintable(m_interacao.erros.join(u("|"))));
        QTest::mouseClick(j.TBExecutar, Qt::LeftButton);
        // Row 0 holds the captions; employee 1 comes before employee 2.
        const QList<QStringList> grade = leitura::grade(*j.cxGrid1->model());
        QCOMPARE(grade.size(), 3);
        QCOMPARE(grade[1].mid(2), (QStringList{u("0"), u("3"), QString()}));
        QCOMPARE(grade[2].mid(2), (QStringList{u("8"), u("2"), u("25,000")}));

        // The printed report is paginated from the window's "P" options over the same data set.
        // Each employee's name cell (column 1) is located on page 1, and the three cells after it
        // are compared with the grid.
        const Relatorio::Layout l = Cancelamentos::layoutProdutividade(j.opcoesPadrao(u("P")));
        const FonteConjunto dados(*j.CdsRelPadrao);
        MotorRelatorio m(l, dados);
        m.paginar();
        const QStringList t = m.textos(1);
        const qsizetype um = t.indexOf(grade[1][1]);
        const qsizetype dois = t.indexOf(grade[2][1]);
        // Both indexes must be above 0, so some text precedes each name on the page.
        QVERIFY(um > 0 && dois > 0);
        QCOMPARE(t.mid(um + 1, 3), (QStringList{u("0"), u("3"), QString()}));
        QCOMPARE(t.mid(dois + 1, 3), (QStringList{u("8"), u("2"), u("25,000")}));

        // The file is named after the window title plus the clock's time, 20/02/2024 09:00:00,
        // written as "20-02-2024 09h00m00s", in the test folder.
        QCOMPARE(aberto, m_pasta->caminho(j.windowTitle() + u(" 20-02-2024 09h00m00s.xlsx")));
        QString erro;
        auto lido = leitura::planilha(aberto, &erro);
        // The workbook is read through openpyxl; if that fails, the comparison is skipped rather
        // than failed.
        if (!lido)
            QSKIP(qPrintable(u("openpyxl indisponível: ") + erro));
        // The workbook has one row at index 1 that the grid lacks; once it is dropped, captions
        // and cells must match the grid exactly.
        lido->removeAt(1);
        QCOMPARE(*lido, grade);
    }

    void produtividadeVerificacoesEscondemOAguarde()
    {
        TfrmRelProdutFunc j(servicos());
        mostra(j);
        j.EdFinal->clear();
        // A failed check must also leave the waiting panel hidden.
        QTest::mouseClick(j.TBExecutar, Qt::LeftButton);
        QCOMPARE(m_interacao.atencoes, QStringList{u("Funcionário inválido!")});
        QVERIFY(!j.pnAguarde->isVisible());
        j.EdFinal->setText(u("9"));
        j.edDataIni->setText(QString());
        // ToolButton2 runs the same date checks as TBExecutar.
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QCOMPARE(m_interacao.atencoes.last(), u("Data Inicial inválido!"));
        j.edDataIni->setText(u("01/02/2024"));
        j.edDataFin->setText(u("31/02/2024"));
        // An impossible final date stops the export with an atencao and focuses edDataFin.
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        QCOMPARE(m_interacao.atencoes.last(), u("Data Final inválido!"));
        QCOMPARE(QApplication::focusWidget(), j.edDataFin);
        QVERIFY(!j.pnAguarde->isVisible());
        m_escolhido = 0;
        // The search closed without a choice leaves EdFinal at 9.
        QTest::mouseClick(j.ToolButton3, Qt::LeftButton);
        QCOMPARE(j.EdFinal->text(), u("9"));
    }
};

// Creates the application the windows need and runs each private slot between init and cleanup.
QTEST_MAIN(TstJanelasRelatorios)
#include "tst_janelasrelatorios.moc"
