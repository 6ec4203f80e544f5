/*
 * Runs the kits report on TFrmRelPadraoNovo. RGOrdem chooses between the analytic form, one row
 * per item in cdsRelAnalitico shown in grdAnalitico, and the synthetic form, one row per kit in
 * CdsRelPadrao shown in cxGrid1. Each of the three toolbar actions calls the frame's handler
 * first, then executa with its button. executa runs RelatoriosComanda::executaKit, brings the
 * matching grid to the front, and then exports to Excel or opens a preview. ToolButton3Click fills
 * the code range from the kit search function passed to the constructor.
 */
#include "TFrmRelKit.h"

#include "FalhaCampo.h"
#include "FonteConjunto.h"
#include "GradeFormatada.h"
#include "JanelasRelatorios2.h"
#include "RelatoriosComanda.h"
#include "layouts/LayoutsRelatorios2.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

// pesquisaKit may be empty, in which case ToolButton3Click does nothing.
TFrmRelKit::TFrmRelKit(const ServicosRelatorio& servicos, std::function<int()> pesquisaKit,
                       QWidget* parent)
    : TFrmRelPadraoNovo(servicos, parent), m_pesquisaKit(std::move(pesquisaKit))
{
    setObjectName(QStringLiteral("FrmRelKit"));
    setWindowTitle(QStringLiteral("Relatório de Kits"));
    GroupBox4->setTitle(QString::fromUtf8(" Código: "));
    RGOrdem->defineItens({QString::fromUtf8("Analítico"), QString::fromUtf8("Sintético")});
    RGOrdem->setItemIndex(0);
    const QString data = QStringLiteral("dd/MM/yyyy");
    // The currency format used by the synthetic total and by the analytic price and total columns.
    const QString valor = QStringLiteral("R$#,##0.00");
    // The synthetic grid reads CdsRelPadrao and is bound to the frame's cxGrid1.
    m_gradeSintetica =
        new GradeFormatada(CdsRelPadrao,
                           {{QStringLiteral("NUM_COMANDA"), QStringLiteral("Kit"), {}, false},
                            {QStringLiteral("CONTATO"), QStringLiteral("Nome"), {}, false},
                            {QStringLiteral("DATA"), QStringLiteral("Data"), data, false},
                            {QStringLiteral("QTDE_KIT"), QStringLiteral("Qtde."), {}, false},
                            {QStringLiteral("TOTAL"), QStringLiteral("Valor"), valor, false}},
                           this);
    JanelasRelatorios2::ligaGrade(cxGrid1, m_gradeSintetica);
    cdsRelAnalitico = new ConjuntoDados(dm(), this);
    cdsRelAnalitico->setObjectName(QStringLiteral("cdsRelAnalitico"));
    grdAnalitico = new QTableView(this);
    grdAnalitico->setObjectName(QStringLiteral("grdAnalitico"));
    grdAnalitico->setMinimumSize(640, 260);
    m_gradeAnalitica = new GradeFormatada(
        cdsRelAnalitico,
        {{QStringLiteral("NUM_COMANDA"), QStringLiteral("Kit"), {}, false},
         {QStringLiteral("CONTATO"), QStringLiteral("Nome"), {}, false},
         {QStringLiteral("DATA"), QStringLiteral("Data"), data, false},
         {QStringLiteral("COD_PROD"), QStringLiteral("Produto"), {}, false},
         {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), {}, false},
         {QStringLiteral("VLR_QTDE"), QStringLiteral("Qtde."), QStringLiteral("#,##0.000"), false},
         {QStringLiteral("FLG_UNIDADE_VENDA"), QStringLiteral("Un."), {}, false},
         {QStringLiteral("VLR_PRECO"), QString::fromUtf8("Vlr. Unitário"), valor, false},
         {QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), valor, false}},
        this);
    JanelasRelatorios2::ligaGrade(grdAnalitico, m_gradeAnalitica);
    areaInferior()->addWidget(grdAnalitico);
    // Stays hidden until an analytic run; executa switches the two grids.
    grdAnalitico->hide();
}

void TFrmRelKit::ToolButton2Click()
{
    // The frame's handler runs first. executa hides pnAguarde on every path once the query is
    // done, whether it failed or not.
    TFrmRelPadraoNovo::ToolButton2Click();
    executa(Botao::Visualizar);
}

void TFrmRelKit::TBExecutarClick()
{
    TFrmRelPadraoNovo::TBExecutarClick();
    executa(Botao::Executar);
}

void TFrmRelKit::TBExcelClick()
{
    TFrmRelPadraoNovo::TBExcelClick();
    executa(Botao::Excel);
}

Relatorio::Layout TFrmRelKit::layoutImpressao(bool analitico) const
{
    // Both layouts use the default options with an empty title.
    return analitico ? LayoutsRelatorios2::kitAnalitico(opcoesPadrao(QString()))
                     : LayoutsRelatorios2::kitSintetico(opcoesPadrao(QString()));
}

void TFrmRelKit::executa(Botao botao)
{
    // Index 0 is analytic; any other index, -1 included, gives the synthetic form.
    const bool analitico = RGOrdem->ItemIndex() == 0;
    try {
        // executaKit receives both sets and the mode flag, along with the code range, the store
        // and the period texts.
        RelatoriosComanda::executaKit(analitico, *CdsRelPadrao, *cdsRelAnalitico, EdInicial->text(),
                                      EdFinal->text(), CODLOJA(), edDataIni->text(),
                                      edDataFin->text());
    } catch (const FalhaCampo& f) {
        pnAguarde->hide();
        interacao().atencao(f.mensagem());
        if (auto* w = findChild<QWidget*>(f.campo()))
            w->setFocus();
        return;
    }
    pnAguarde->hide();
    // The grid of the layout comes to the front.
    cxGrid1->setVisible(!analitico);
    grdAnalitico->setVisible(analitico);
    ConjuntoDados& cds = analitico ? *cdsRelAnalitico : *CdsRelPadrao;
    // The grids are already switched, so an empty result leaves the empty grid of the chosen form
    // in front.
    if (cds.vazio()) {
        interacao().atencao(QStringLiteral("Nenhum Registro Encontrado!"));
        return;
    }
    switch (botao) {
    case Botao::Excel:
        // The export uses the column set of the grid matching the mode.
        GerarExcel(cds, analitico ? *m_gradeAnalitica : *m_gradeSintetica,
                   QStringLiteral("Relatório de Kits"));
        break;
    case Botao::Visualizar: {
        const FonteConjunto dados(cds);
        visualiza(layoutImpressao(analitico), &dados);
        break;
    }
    // Executar only refreshes the grids.
    case Botao::Executar:
        break;
    }
}

void TFrmRelKit::ToolButton3Click()
{
    if (!m_pesquisaKit)
        return;
    // Closing the search without a choice leaves the range as it was.
    const int kit = m_pesquisaKit();
    // Zero or a negative value means no kit was chosen. Otherwise, kit 17 gives the range 17 to
    // 17.
    if (kit <= 0)
        return;
    EdInicial->setText(QString::number(kit));
    EdFinal->setText(QString::number(kit));
}
