/*
 * Shows, per day and table, the number of customers, the total and the average ticket. The
 * constructor hides the workbook button and the ordering choice and binds a GradeFormatada over
 * CdsRelPadrao to the grid. "Executar" runs RelatoriosMesa::executaTicket with the table range and
 * both dates, read through LeituraCampos::data, and "Visualizar" prints whatever that last run
 * left in the dataset.
 */
#include "TfrmuRelTicketMedioMesa.h"

#include "FalhaCampo.h"
#include "GradeFormatada.h"
#include "JanelasRelatorios2.h"
#include "RelatoriosMesa.h"
#include "layouts/LayoutsRelatorios2.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

TfrmuRelTicketMedioMesa::TfrmuRelTicketMedioMesa(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadraoNovo(servicos, parent)
{
    setObjectName(QStringLiteral("frmuRelTicketMedioMesa"));
    setWindowTitle(QString::fromUtf8("Relatório de Ticket Médio por Mesa"));
    GroupBox4->setTitle(QStringLiteral(" Mesa: "));
    JanelasRelatorios2::escondeNaBarra(TBExcel);
    RGOrdem->setVisible(false);
    // Each entry gives a field, its column title and its display format, with dd/MM/yyyy for the
    // date and two decimals for the money columns.
    m_grade = new GradeFormatada(
        CdsRelPadrao,
        {{QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"), true},
         {QStringLiteral("MESA"), QStringLiteral("Mesa"), {}, false},
         {QStringLiteral("OCUPANTES"), QStringLiteral("Qtde. Clientes"), {}, false},
         {QStringLiteral("TOTAL"), QStringLiteral("Total"), QStringLiteral("#,##0.00"), false},
         {QStringLiteral("TK_MEDIO"), QString::fromUtf8("Ticket Médio"), QStringLiteral("#,##0.00"),
          false}},
        this);
    JanelasRelatorios2::ligaGrade(cxGrid1, m_grade);
}

void TfrmuRelTicketMedioMesa::FormCreate()
{
    TFrmRelPadraoNovo::FormCreate();
}

void TfrmuRelTicketMedioMesa::TBExecutarClick()
{
    TFrmRelPadraoNovo::TBExecutarClick();
    JanelasRelatorios2::comFoco(this, [&] {
        // The table range goes as raw text, while the dates are converted before the call.
        RelatoriosMesa::executaTicket(*CdsRelPadrao, EdInicial->text(), EdFinal->text(),
                                      LeituraCampos::data(edDataIni->text()),
                                      LeituraCampos::data(edDataFin->text()));
    });
}

Relatorio::Layout TfrmuRelTicketMedioMesa::layoutImpressao() const
{
    // Standard options with an empty title, so the layout carries no window caption.
    return LayoutsRelatorios2::ticketMedioMesa(opcoesPadrao(QString()));
}

void TfrmuRelTicketMedioMesa::ToolButton2Click()
{
    TFrmRelPadraoNovo::ToolButton2Click();
    // Prints the last "Executar"; before it, nothing.
    if (CdsRelPadrao->ativo() && !CdsRelPadrao->vazio())
        visualiza(layoutImpressao());
}
