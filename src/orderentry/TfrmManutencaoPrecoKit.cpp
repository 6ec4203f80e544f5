/*
 * Lists the lines of permanent kits whose stored price differs from the current one, and updates
 * them. The view button loads Kits::VerificaPrecos into m_linhas and the grid, and marks the list
 * open. Save needs an open, non-empty list and a confirmation; it then calls AtualizaPrecos and
 * closes the list. Viewing must precede saving, and m_aberta is the flag that ties them.
 */
#include "TfrmManutencaoPrecoKit.h"

#include "Formatos.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds a read-only six-column grid, one row per price difference. The view button is relabelled
// "Atualizar Kits" because it reloads the list.
TfrmManutencaoPrecoKit::TfrmManutencaoPrecoKit(TDMXAL& dm, const Clock& relogio, int codLoja,
                                               QWidget* parent)
    : TFrmPadrao(dm, codLoja, parent), m_kits(dm, relogio)
{
    setObjectName(u("frmManutencaoPrecoKit"));
    setWindowTitle(u("Manutenção de Preço do Kit"));
    auto* v = new QVBoxLayout(PanelCentral);
    auto* nota = new QLabel(u("Apenas os Kits permanentes serão atualizados."), PanelCentral);
    nota->setStyleSheet(u("color: #A00000; font-weight: bold;"));
    v->addWidget(nota);
    grade = new QTableWidget(0, 6, PanelCentral);
    grade->setObjectName(u("grade"));
    grade->setHorizontalHeaderLabels({u("Número"), u("Descrição"), u("Cod. Prod"), u("Descrição"),
                                      u("Pco. Kit"), u("Pco. Cad.\\ Promoção")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    grade->setColumnWidth(0, 70);
    grade->setColumnWidth(1, 220);
    grade->setColumnWidth(2, 70);
    grade->setColumnWidth(3, 260);
    grade->setColumnWidth(4, 80);
    grade->setColumnWidth(5, 140);
    v->addWidget(grade);
    TBVisulizar->setToolTip(u("Atualizar Kits"));
    TBVisulizar->setText(u("Atualizar Kits"));
    resize(920, 520);
}

void TfrmManutencaoPrecoKit::FormShow()
{
    TFrmPadrao::FormShow();
    // Only view and save stay enabled; there is no record to create, edit or delete.
    for (QToolButton* b : {TBNovo, TBAlterar, TBDeletar, TBImprimir, TBCancelar})
        b->setEnabled(false);
    TBVisulizar->setEnabled(true);
    TBSalvar->setEnabled(true);
    PanelCentral->setEnabled(true);
}

// Kept enabled whatever state the base data source reports.
void TfrmManutencaoPrecoKit::DsPadraoStateChange()
{
    PanelCentral->setEnabled(true);
}

// Resets the flag, the rows and the grid together, so Save refuses until the next load.
void TfrmManutencaoPrecoKit::fechaLista()
{
    m_aberta = false;
    m_linhas.clear();
    grade->setRowCount(0);
}

void TfrmManutencaoPrecoKit::TBVisulizarClick()
{
    // Cleared first: if VerificaPrecos throws, the list stays closed and Save does nothing.
    fechaLista();
    try {
        m_linhas = m_kits.VerificaPrecos();
    } catch (const Falha&) {
        return;
    }
    m_aberta = true;
    grade->setRowCount(static_cast<int>(m_linhas.size()));
    auto celula = [](const QString& t, bool direita) {
        auto* c = new QTableWidgetItem(t);
        if (direita)
            c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return c;
    };
    for (int i = 0; i < m_linhas.size(); ++i) {
        const DiferencaPreco& d = m_linhas[i];
        grade->setItem(i, 0, celula(QString::number(d.NUM_COMANDA), true));
        grade->setItem(i, 1, celula(d.CONTATO, false));
        grade->setItem(i, 2, celula(QString::number(d.COD_PROD), true));
        grade->setItem(i, 3, celula(d.DESCRICAO, false));
        grade->setItem(i, 4, celula(Formatos::dinheiro(d.PRECO_KIT), true));
        grade->setItem(i, 5, celula(Formatos::dinheiro(d.PRECO_ATUAL), true));
    }
    // An empty result still opens the list, so Save then shows the "no record" message instead of
    // doing nothing.
    if (m_linhas.isEmpty())
        MensagemAtencao(u("Não existem produtos com diferença de preço. "));
}

void TfrmManutencaoPrecoKit::TBSalvarClick()
{
    if (!m_aberta)
        return;
    if (m_linhas.isEmpty()) {
        MensagemAtencao(u("Nehum regitro foi encontrado!"));
        return;
    }
    // Answering no leaves the list loaded for another try.
    if (!interacao().pergunta(u("Atualização de produtos em kit"), u("Deseja atualizar agora?")))
        return;
    try {
        m_kits.AtualizaPrecos();
    } catch (const Falha& f) {
        interacao().erro(f.mensagem());
        return;
    }
    Mensagem(u("Registro(s) atualizado(s) com sucesso!"));
    // Closed only after a successful update, so the same rows cannot be saved twice; a failed
    // update keeps them.
    fechaLista();
}
