// The report frame windows under a real display: keys, the order group, the waiting panel,
// the preview and the export button.
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "reports/DialogosExportacaoJanela.h"
#include "reports/Meses.h"
#include "reports/PreviaRelatorio.h"
#include "reports/TFrmRelPadraoNovo.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Janelas.h"
#include "support/TestSupport.h"
#include "ui/CaixaMensagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{
// A period report over the products: "Executar" refuses a bad start date, otherwise fills
// the set; "Visualizar" previews it; "Gerar Excel" exports it.
class RelatorioTeste : public TFrmRelPadraoNovo
{
public:
    using TFrmRelPadraoNovo::TFrmRelPadraoNovo;
    bool aguardeVisivelDurante = false;

protected:
    void TBExecutarClick() override
    {
        TFrmRelPadraoNovo::TBExecutarClick();
        aguardeVisivelDurante = pnAguarde->isVisible();
        if (!leData(edDataIni->text()).isValid()) {
            interacao().atencao(u("Data Inicial inválido!"));
            throw AbortoSilencioso();
        }
        PesquisaPadrao(u("PRODUTO"), u("COD_PROD"), EdInicial->text().toLongLong(),
                       EdFinal->text().toLongLong(), u("DESCRICAO"));
    }
    void ToolButton2Click() override
    {
        TFrmRelPadraoNovo::ToolButton2Click();
        TBExecutarClick();
        ppRelPadrao.detalhe.altura = 5;
        ppRelPadrao.detalhe.campo(QRectF(0, 0, 20, 5), u("COD_PROD"));
        ppRelPadrao.detalhe.campo(QRectF(22, 0, 100, 5), u("DESCRICAO"));
        visualiza(ppRelPadrao);
    }
    void TBExcelClick() override
    {
        TFrmRelPadraoNovo::TBExcelClick();
        TBExecutarClick();
        GerarExcel(*CdsRelPadrao, windowTitle());
    }
};
} // namespace

class TstFrmRelPadrao : public QObject
{
    Q_OBJECT

    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    InteracaoRoteirizada m_interacao;
    FixedClock m_relogio{QDateTime(QDate(2024, 2, 17), QTime(10, 0))};

    ServicosRelatorio servicos()
    {
        ServicosRelatorio s;
        s.dm = m_dm.get();
        s.codLoja = 1;
        s.interacao = &m_interacao;
        return s;
    }

private slots:
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm);
        m_interacao = InteracaoRoteirizada();
        CaixaMensagem::reset();
        defineRelogio(&m_relogio);
    }
    void cleanup()
    {
        defineRelogio(nullptr);
        PreviaRelatorio::defineAoMostrar({});
        DialogosExportacaoJanela::defineAbridor({});
        m_dm.reset();
        m_pasta.reset();
    }

    void criacaoLeEmpresaEMes()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.LblEmpresa, u("BAR E RESTAURANTE MARÉ ALTA LTDA"));
        QCOMPARE(j.edDataIni->text(), u("01/02/2024"));
        QCOMPARE(j.edDataFin->text(), u("29/02/2024"));
        QCOMPARE(j.EdInicial->text(), u("1"));
        QCOMPARE(j.EdFinal->text(), u("99999999"));
        QVERIFY(!j.pnAguarde->isVisible());
        QCOMPARE(j.y(), 150);
        QCOMPARE(j.Caption_MargMark(), u("Mark-up"));
        QCOMPARE(TFrmRelPadrao::ABC().join(QString()), u("ABCDEFGHIJLMNOPQRSTUVXZWYK"));
    }

    void letrasIgnoradasEnterAvanca()
    {
        RelatorioTeste j(servicos());
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.EdInicial->setFocus();
        j.EdInicial->selectAll();
        QTest::keyClicks(j.EdInicial, u("1a2-b3"));
        QCOMPARE(j.EdInicial->text(), u("123"));
        QTest::keyClick(j.EdInicial, Qt::Key_Backspace);
        QCOMPARE(j.EdInicial->text(), u("12"));
        QTest::keyClick(j.EdInicial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.EdFinal);
        // Pasted letters are refused as typed ones are.
        j.EdFinal->selectAll();
        j.EdFinal->insert(u("12ab"));
        QCOMPARE(j.EdFinal->text(), u("99999999"));
    }

    void escFecha()
    {
        RelatorioTeste j(servicos());
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.edDataIni->setFocus();
        QTest::keyClick(j.edDataIni, Qt::Key_Escape);
        QVERIFY(!j.isVisible());
    }

    void ordemEmNegrito()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QVERIFY(j.RGOrdem->item(0)->font().bold());
        QVERIFY(!j.RGOrdem->item(1)->font().bold());
        QTest::mouseClick(j.RGOrdem->item(1), Qt::LeftButton);
        QCOMPARE(j.RGOrdem->ItemIndex(), 1);
        QVERIFY(!j.RGOrdem->item(0)->font().bold());
        QVERIFY(j.RGOrdem->item(1)->font().bold());
    }

    void aguardeEscondidoAposVerificacaoRecusada()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.edDataIni->setText(u("31/02/2024"));
        QTest::mouseClick(j.TBExecutar, Qt::LeftButton);
        QVERIFY(j.aguardeVisivelDurante);
        QVERIFY(!j.pnAguarde->isVisible());
        QCOMPARE(m_interacao.atencoes, QStringList{u("Data Inicial inválido!")});
        QVERIFY(m_interacao.erros.isEmpty());
    }

    void visualizarAbrePreviaMaximizadaACem()
    {
        RelatorioTeste j(servicos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        bool viu = false;
        PreviaRelatorio::defineAoMostrar([&](QPrintPreviewDialog* d) {
            viu = true;
            QVERIFY(d->windowState() & Qt::WindowMaximized);
            auto* w = d->findChild<QPrintPreviewWidget*>();
            QVERIFY(w);
            QCOMPARE(w->zoomFactor(), 1.0);
            QVERIFY(w->pageCount() >= 1);
            d->close();
        });
        QTest::mouseClick(j.ToolButton2, Qt::LeftButton);
        QVERIFY(viu);
        QVERIFY(!j.pnAguarde->isVisible());
    }

    void gerarExcelAbreAPlanilha()
    {
        RelatorioTeste j(servicos());
        j.setWindowTitle(u("Produtos"));
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QString aberto;
        DialogosExportacaoJanela::defineAbridor([&](const QString& c) { aberto = c; });
        QTest::mouseClick(j.TBExcel, Qt::LeftButton);
        QCOMPARE(aberto, m_pasta->caminho(u("Produtos.xlsx")));
        QVERIFY(QFile::exists(aberto));
        QVERIFY(m_interacao.erros.isEmpty());
    }
};

QTEST_MAIN(TstFrmRelPadrao)
#include "tst_frmrelpadrao.moc"
