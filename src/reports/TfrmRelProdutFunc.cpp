/*
 * Reports, per employee, the comanda items launched and cancelled in a period. The print, grid and
 * workbook actions each run their base handler and then Executar with their own button, and that
 * button decides the output. Executar checks the employee range and both dates, opens
 * sqlRelFuncPerc, and lets CdsRelPadraoCalcFields add the cancelled percentage with its format and
 * labels. The result then goes to a workbook, a print preview or the grid. The search button puts
 * one chosen employee at both ends of the range.
 */
#include "TfrmRelProdutFunc.h"

#include "Cancelamentos.h"
#include "Meses.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "ui/ModeloConjunto.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

TfrmRelProdutFunc::TfrmRelProdutFunc(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadraoNovo(servicos, parent)
{
    setObjectName(u("frmRelProdutFunc"));
    setWindowTitle(u("Relatório de Produtividade por Funcionário"));
    GroupBox4->setTitle(u(" Funcionário: "));
    cxGrid1->setSortingEnabled(false);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Made now so that a workbook holds what the grid will show; the grid gets it at
    // "Executar".
    cxGrid1Modelo = new ModeloConjunto(CdsRelPadrao, this);
    cxGrid1Modelo->defineColunas({{u("COD_VEND"), u("Funcionário")},
                                  {u("NOME"), u("Nome")},
                                  {u("QUANT_TOTAL"), u("Total de Itens")},
                                  {u("QUANT_CANCEL"), u("Total Cancelado")},
                                  {u("PercCancel"), u("Total Cancelado(%)")}});
}

void TfrmRelProdutFunc::ToolButton2Click()
{
    TFrmRelPadraoNovo::ToolButton2Click();
    Executar(ToolButton2);
}

void TfrmRelProdutFunc::TBExecutarClick()
{
    TFrmRelPadraoNovo::TBExecutarClick();
    Executar(TBExecutar);
}

void TfrmRelProdutFunc::TBExcelClick()
{
    TFrmRelPadraoNovo::TBExcelClick();
    Executar(TBExcel);
}

void TfrmRelProdutFunc::ToolButton3Click()
{
    // Without a search service the button does nothing.
    if (!servicos().pesquisaFuncionario)
        return;
    const int codigo = servicos().pesquisaFuncionario();
    // Closed without a choice: the range stays as it was.
    if (codigo <= 0)
        return;
    EdInicial->setText(QString::number(codigo));
    EdFinal->setText(QString::number(codigo));
}

void TfrmRelProdutFunc::CdsRelPadraoCalcFields()
{
    // Each row is rebuilt as a QSqlRecord with every field except PercCancel, so a dataset that
    // already has the column does not get it twice. The fresh value is then appended, computed
    // from the cancelled and total counts.
    QList<QSqlRecord> linhas;
    for (int i = 0; i < CdsRelPadrao->quantidade(); ++i) {
        QSqlRecord r;
        for (const QString& c : CdsRelPadrao->campos())
            if (c != QLatin1String("PercCancel")) {
                r.append(QSqlField(c, CdsRelPadrao->valor(i, c).metaType()));
                r.setValue(c, CdsRelPadrao->valor(i, c));
            }
        r.append(QSqlField(u("PercCancel"), QMetaType(QMetaType::Double)));
        r.setValue(u("PercCancel"), Cancelamentos::PercCancel(
                                        CdsRelPadrao->valor(i, u("QUANT_CANCEL")).toLongLong(),
                                        CdsRelPadrao->valor(i, u("QUANT_TOTAL")).toLongLong()));
        linhas << r;
    }
    // Replaces the dataset's rows with the rebuilt ones, which is why the format and labels are
    // set afterwards.
    CdsRelPadrao->carregaLinhas(linhas);
    // Three decimals for the percentage column, used by every output.
    CdsRelPadrao->info(u("PercCancel")).formato = u("#,##0.000");
    const QList<QPair<const char*, const char*>> rotulos = {{"COD_VEND", "Funcionário"},
                                                            {"NOME", "Nome"},
                                                            {"QUANT_TOTAL", "Total de Itens"},
                                                            {"QUANT_CANCEL", "Total Cancelado"},
                                                            {"PercCancel", "Total Cancelado(%)"}};
    for (const auto& [campo, rotulo] : rotulos)
        CdsRelPadrao->info(u(campo)).rotulo = u(rotulo);
}

void TfrmRelProdutFunc::Executar(QToolButton* sender)
{
    bool ok1 = false, ok2 = false;
    // An empty or non-numeric field fails toLongLong. Focus goes to the first bad field: EdInicial
    // "12" with EdFinal "" puts it on EdFinal.
    const qint64 ini = EdInicial->text().trimmed().toLongLong(&ok1);
    const qint64 fim = EdFinal->text().trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) {
        interacao().atencao(u("Funcionário inválido!"));
        (ok1 ? EdFinal : EdInicial)->setFocus();
        // After the warning, the run stops by throwing AbortoSilencioso, so nothing is opened or
        // shown.
        throw AbortoSilencioso();
    }
    const QDate dIni = leData(edDataIni->text());
    if (!dIni.isValid()) {
        interacao().atencao(u("Data Inicial inválido!"));
        edDataIni->setFocus();
        throw AbortoSilencioso();
    }
    const QDate dFin = leData(edDataFin->text());
    if (!dFin.isValid()) {
        interacao().atencao(u("Data Final inválido!"));
        edDataFin->setFocus();
        throw AbortoSilencioso();
    }
    CdsRelPadrao->fecha();
    CdsRelPadrao->abre(Catalogo::texto(u("sqlRelFuncPerc"), dm().motor()),
                       {{u("PCODLOJA"), CODLOJA()},
                        {u("PCLIINI"), ini},
                        {u("PCLIFIN"), fim},
                        {u("PDATAINI"), dIni},
                        {u("PDATAFIN"), dFin}});
    // Must follow abre and come before any output, because the grid, the layout and the workbook
    // all read PercCancel.
    CdsRelPadraoCalcFields();
    pnAguarde->hide();
    cxGrid1->raise();
    // The sender chooses the output, and any button other than TBExcel or ToolButton2 shows the
    // grid.
    if (sender == TBExcel) {
        GerarExcel(*CdsRelPadrao, *cxGrid1Modelo, windowTitle());
    } else if (sender == ToolButton2) {
        visualiza(Cancelamentos::layoutProdutividade(opcoesPadrao(windowTitle())));
    } else {
        // The grid gets its model only on the first grid run and keeps it afterwards.
        if (cxGrid1->model() != cxGrid1Modelo)
            cxGrid1->setModel(cxGrid1Modelo);
        cxGrid1->resizeColumnsToContents();
    }
}
