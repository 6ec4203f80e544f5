/*
 * Extends the frame with Executar and Gerar Excel buttons, a period group preset to the current
 * month, a waiting panel and a result grid. All three action buttons go through one wrapper that
 * hides the panel when the handler ends, even by exception. The base handlers show the panel, so a
 * descendant handler that calls them first gets it at once. Exports take the rows' display texts
 * on this thread, then write the workbook on a worker under a waiting dialog.
 */
#include "TFrmRelPadraoNovo.h"

#include "DialogoAguarde.h"
#include "DialogosExportacaoJanela.h"
#include "FonteConjunto.h"
#include "FonteGrade.h"
#include "Meses.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "ui/ModeloConjunto.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrmRelPadraoNovo::TFrmRelPadraoNovo(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadrao(servicos, parent)
{
    TBExecutar = adicionaBotao("TBExecutar", u("Executar"));
    TBExcel = adicionaBotao("TBExcel", u("Gerar Excel"));
    // The handler is called through a member pointer, so the descendant's override runs. Esconde's
    // destructor hides the panel on any exit, including a Falha thrown out before executaAcao
    // reports it.
    auto acao = [this](void (TFrmRelPadraoNovo::*h)()) {
        executaAcao([this, h] {
            struct Esconde {
                QLabel* p;
                ~Esconde() { p->hide(); }
            } esconde{pnAguarde};
            (this->*h)();
        });
    };
    connect(TBExecutar, &QToolButton::clicked, this,
            [acao] { acao(&TFrmRelPadraoNovo::TBExecutarClick); });
    connect(TBExcel, &QToolButton::clicked, this,
            [acao] { acao(&TFrmRelPadraoNovo::TBExcelClick); });
    // Visualizar too: the frame's button runs through the same waiting panel.
    QObject::disconnect(ToolButton2, nullptr, this, nullptr);
    connect(ToolButton2, &QToolButton::clicked, this,
            [acao] { acao(&TFrmRelPadraoNovo::ToolButton2Click); });

    grpPeriodo = new QGroupBox(u(" Período: "), this);
    grpPeriodo->setObjectName(u("grpPeriodo"));
    auto* g = new QGridLayout(grpPeriodo);
    edDataIni = new QLineEdit(grpPeriodo);
    edDataIni->setObjectName(u("edDataIni"));
    edDataFin = new QLineEdit(grpPeriodo);
    edDataFin->setObjectName(u("edDataFin"));
    for (QLineEdit* e : {edDataIni, edDataFin}) {
        e->setMaxLength(10);
        e->setPlaceholderText(u("dd/mm/aaaa"));
    }
    g->addWidget(new QLabel(u("Inicial"), grpPeriodo), 0, 0);
    g->addWidget(new QLabel(u("Final"), grpPeriodo), 0, 1);
    g->addWidget(edDataIni, 1, 0);
    g->addWidget(edDataFin, 1, 1);
    areaControles()->addWidget(grpPeriodo, 0, 2);
    // The period group takes column 2, so the order options are stacked in one column to save
    // width.
    RGOrdem->defineColunas(1);

    pnAguarde = new QLabel(u("Aguarde..."), this);
    pnAguarde->setObjectName(u("pnAguarde"));
    pnAguarde->setAlignment(Qt::AlignCenter);
    pnAguarde->setFrameShape(QFrame::Panel);
    QFont f = pnAguarde->font();
    f.setBold(true);
    f.setPointSize(14);
    pnAguarde->setFont(f);
    pnAguarde->setAutoFillBackground(true);
    pnAguarde->setFixedHeight(40);
    areaInferior()->addWidget(pnAguarde);
    // The panel stays hidden until an action calls mostraAguarde.
    pnAguarde->hide();

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setMinimumSize(640, 260);
    areaInferior()->addWidget(cxGrid1);
}

void TFrmRelPadraoNovo::FormCreate()
{
    TFrmRelPadrao::FormCreate();
    // For example, today 15/03 presets the period to 01/03 through 31/03.
    edDataIni->setText(PrimeiroDiaMes(relogio().hoje()));
    edDataFin->setText(UltimoDiaMes(relogio().hoje()));
    pnAguarde->hide();
}

void TFrmRelPadraoNovo::mostraAguarde()
{
    pnAguarde->show();
    pnAguarde->raise();
    // repaint draws the panel now, because the action then runs on this thread and the event loop
    // would not paint until it returns.
    pnAguarde->repaint();
}

void TFrmRelPadraoNovo::ToolButton2Click()
{
    mostraAguarde();
}

void TFrmRelPadraoNovo::TBExecutarClick()
{
    mostraAguarde();
}

void TFrmRelPadraoNovo::TBExcelClick()
{
    mostraAguarde();
}

namespace
{
// The rows as the user sees them, read here: the worker then touches no window's model.
FonteTabela copiaTextos(const FonteDados& fonte)
{
    // Display texts, not raw values, are copied, together with each field's label, so the workbook
    // shows what the source formats.
    const QStringList campos = fonte.campos();
    FonteTabela copia(campos);
    for (const QString& c : campos)
        copia.defineRotulo(c, fonte.rotulo(c));
    for (int n = 0; n < fonte.linhas(); ++n) {
        QVariantList linha;
        linha.reserve(campos.size());
        for (const QString& c : campos)
            linha << fonte.texto(n, c);
        copia.adiciona(linha);
    }
    return copia;
}

void exporta(ConjuntoDados& cds, const FonteDados& fonte, const QString& Titulo, QWidget* pai)
{
    // A closed or empty set exports nothing and shows no message.
    if (!cds.ativo() || cds.vazio())
        return;
    try {
        // The workbook is written on a worker under "Aguarde..." (progress and "Cancelar");
        // its boxes still come up on this thread.
        const FonteTabela copia = copiaTextos(fonte);
        // The title carries the moment of export, so repeated exports get distinct titles.
        const QString titulo = tituloComMomento(Titulo, relogio().agora());
        DialogosExportacaoJanela janela(pai);
        DialogosExportacaoFundo dialogos(janela, pai);
        DialogoAguarde::executa(pai, nullptr, [&](TDMXAL*, Andamento& andamento) {
            ExportaExcel(copia, titulo, dialogos, &andamento);
        });
    } catch (const Falha& f) {
        // Only a Falha is rewrapped, with the "Erro ao gerar excel " prefix. Other exceptions pass
        // unchanged.
        throw Falha(u("Erro ao gerar excel ") + f.mensagem());
    }
}
} // namespace

void TFrmRelPadraoNovo::GerarExcel(ConjuntoDados& cds, const QString& Titulo)
{
    // Without a grid, the set's own field texts are exported.
    exporta(cds, FonteConjunto(cds), Titulo, this);
}

void TFrmRelPadraoNovo::GerarExcel(ConjuntoDados& cds, const QAbstractItemModel& grade,
                                   const QString& Titulo)
{
    // The emptiness check still looks at cds, so the grid model should present that same set.
    exporta(cds, FonteGrade(grade), Titulo, this);
}
