/*
 * Builds the open-documents panel: a read-only, row-selecting grid over ModeloComandasAbertas, a
 * hidden period box and a refresh button. The window fills the list with mostra or updates one row
 * with atualizaLinha, and both reselect a document by number. A click on a row emits escolhido
 * with that row's data. The two period dates feed inicio and fim, and Enter leads through them to
 * the search.
 */
#include "PainelComandasAbertas.h"

#include "ModeloComandasAbertas.h"

#include "platform/Utilidades.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

PainelComandasAbertas::PainelComandasAbertas(QWidget* parent)
    : QGroupBox(u("Comandas Abertas"), parent), m_modelo(new ModeloComandasAbertas(this))
{
    setObjectName(u("Panel7"));
    auto* la = new QVBoxLayout(this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u("cxGrid1"));
    cxGrid1->setModel(m_modelo);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid never takes keyboard focus, so typing stays with the window's fields.
    cxGrid1->setFocusPolicy(Qt::NoFocus);
    cxGrid1->verticalHeader()->hide();
    // Fixed row heights: the view never measures 1,200 rows to lay them out.
    cxGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Narrow enough for "Status" to show whole beside the item grid.
    cxGrid1->setColumnWidth(0, 60);
    cxGrid1->setColumnWidth(1, 80); // "Orçamento" and seven-digit numbers show whole
    cxGrid1->setColumnWidth(2, 80);
    cxGrid1->setColumnWidth(3, 70);
    cxGrid1->setColumnWidth(4, 70);
    la->addWidget(cxGrid1, 1);

    gbDataAberto = new QGroupBox(u("Período"), this);
    gbDataAberto->setObjectName(u("gbDataAberto"));
    auto* ld = new QHBoxLayout(gbDataAberto);
    // The default period runs from 2000-01-01 to 2099-12-31 until definePeriodo sets another.
    edDataIni = new QDateEdit(QDate(2000, 1, 1), gbDataAberto);
    edDataIni->setObjectName(u("edDataIni"));
    edDataFin = new QDateEdit(QDate(2099, 12, 31), gbDataAberto);
    edDataFin->setObjectName(u("edDataFin"));
    for (QDateEdit* d : {edDataIni, edDataFin}) {
        d->setDisplayFormat(u("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // eventFilter below handles Enter in both date fields.
        d->installEventFilter(this);
    }
    btPesquisarAbertas = new QPushButton(u("Pesquisar"), gbDataAberto);
    btPesquisarAbertas->setObjectName(u("btPesquisarAbertas"));
    ld->addWidget(edDataIni);
    ld->addWidget(edDataFin);
    ld->addWidget(btPesquisarAbertas);
    // The period box stays hidden until mostraPeriodo(true).
    gbDataAberto->hide();
    la->addWidget(gbDataAberto);
    SpeedButton2 = new QPushButton(u("Atualizar Registros"), this);
    SpeedButton2->setObjectName(u("SpeedButton2"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    la->addWidget(SpeedButton2);

    // Both slots are connected to the refresh click; Qt calls them in connection order, so
    // atualizarRegistros runs before atualizar.
    connect(SpeedButton2, &QPushButton::clicked, this, &PainelComandasAbertas::atualizarRegistros);
    connect(SpeedButton2, &QPushButton::clicked, this, &PainelComandasAbertas::atualizar);
    connect(btPesquisarAbertas, &QPushButton::clicked, this, &PainelComandasAbertas::atualizar);
    // Clicks on a valid index within the model's rows emit the chosen row.
    connect(cxGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() < m_modelo->rowCount())
            emit escolhido(m_modelo->linha(i.row()));
    });
}

QDate PainelComandasAbertas::inicio() const
{
    return edDataIni->date();
}

QDate PainelComandasAbertas::fim() const
{
    return edDataFin->date();
}

void PainelComandasAbertas::mostraPeriodo(bool mostrar)
{
    gbDataAberto->setVisible(mostrar);
}

void PainelComandasAbertas::definePeriodo(const QDate& inicio, const QDate& fim)
{
    edDataIni->setDate(inicio);
    edDataFin->setDate(fim);
}

bool PainelComandasAbertas::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter leads from the first date to the second, and there reloads the list.
    if (e->type() == QEvent::KeyPress && ehEnter(static_cast<QKeyEvent*>(e)->key())) {
        if (alvo == edDataIni) {
            edDataFin->setFocus();
            return true;
        }
        if (alvo == edDataFin) {
            btPesquisarAbertas->click();
            return true;
        }
    }
    // Other keys, and every other event, go on to the base class.
    return QGroupBox::eventFilter(alvo, e);
}

void PainelComandasAbertas::mostraColunaCliente(bool mostrar)
{
    // Column 0 holds the client code in the documents layout.
    cxGrid1->setColumnHidden(0, !mostrar);
}

void PainelComandasAbertas::mostra(QList<LinhaAberta> linhas, int numeroAtual)
{
    m_modelo->define(std::move(linhas));
    // The reset inside define clears the view's selection, so it is restored by number.
    seleciona(numeroAtual);
}

void PainelComandasAbertas::atualizaLinha(const LinhaAberta& linha)
{
    m_modelo->atualiza(linha);
    seleciona(linha.NUM_COMANDA);
}

void PainelComandasAbertas::seleciona(int numero)
{
    // A number of zero or below, or one not listed, leaves no row selected.
    const int linha = numero > 0 ? m_modelo->linhaDe(numero) : -1;
    if (linha < 0) {
        cxGrid1->clearSelection();
        return;
    }
    cxGrid1->selectRow(linha);
    // Column 1 only gives scrollTo a horizontal target; the call brings the selected row into
    // view.
    cxGrid1->scrollTo(m_modelo->index(linha, 1));
}

std::optional<LinhaAberta> PainelComandasAbertas::linhaDe(int numero) const
{
    // Looks up the listed row by document number; a number not listed gives an empty result.
    const int linha = m_modelo->linhaDe(numero);
    if (linha < 0)
        return std::nullopt;
    return m_modelo->linha(linha);
}
