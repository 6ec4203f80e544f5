/*
 * Builds the grouping panel, a framed overlay on its parent, and relays its widgets to m_regras,
 * which holds the free comandas, the groups, the chosen group and Memo1's text. Each user action
 * calls one m_regras method and then redraws. mostra refills both grids and the memo from
 * m_regras, while mostraGrupoEscolhido refreshes only the memo. abre resets doc_vinc, reloads the
 * lists and starts a new link; fecha hides the panel and emits fechado. Enter in the number field
 * is caught by the event filter.
 */
#include "PainelAgrupar.h"

#include "platform/Utilidades.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Builds a read-only table with one column per header text, selecting single whole rows; the last
// column stretches and the row header is hidden.
QTableWidget* lista(const char* nome, const QStringList& colunas, bool cabecalho, QWidget* pai)
{
    auto* t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(u(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->horizontalHeader()->setVisible(cabecalho);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// Wraps one widget in a titled group box parented to pai.
QGroupBox* caixa(const QString& titulo, QWidget* conteudo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    l->addWidget(conteudo);
    return g;
}
} // namespace

PainelAgrupar::PainelAgrupar(GestaoComandas::Contexto contexto, const QString& sTipoForm,
                             QWidget* parent)
    : QFrame(parent), m_regras(contexto, sTipoForm)
{
    setObjectName(u("pnAgrupar"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    edAddComandaAgrupar = new QLineEdit(this);
    edAddComandaAgrupar->setObjectName(u("edAddComandaAgrupar"));
    // Only digits, or nothing, can be typed, so adicionaNumero receives an all-digit text.
    edAddComandaAgrupar->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u("[0-9]*")), edAddComandaAgrupar));
    cxGrid1 = lista("cxGrid1", {u(" Comanda")}, false, this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u("Memo1"));
    Memo1->setReadOnly(true);
    cxGrid2 = lista("cxGrid2", {u(" Qtde"), u(" Comandas")}, true, this);
    btNovoVinculo = new QPushButton(u("Novo vínculo (F1)"), this);
    btNovoVinculo->setObjectName(u("btNovoVinculo"));
    btDesagrupar = new QPushButton(u("Desagrupar (F2)"), this);
    btDesagrupar->setObjectName(u("btDesagrupar"));
    btFecharAgrupar = new QPushButton(u("Voltar (Esc)"), this);
    btFecharAgrupar->setObjectName(u("btFecharAgrupar"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u("Escolha a comanda: "), this));
    linha->addWidget(edAddComandaAgrupar);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(linha);
    esquerda->addWidget(caixa(u(" Comandas abertas não vinculadas "), cxGrid1, this));
    auto* direita = new QVBoxLayout;
    direita->addWidget(caixa(u(" Vinculando . . . "), Memo1, this));
    direita->addWidget(caixa(u(" Comandas vinculadas "), cxGrid2, this));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btNovoVinculo);
    botoes->addWidget(btDesagrupar);
    botoes->addStretch();
    botoes->addWidget(btFecharAgrupar);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita, 2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(colunas);
    tudo->addLayout(botoes);

    edAddComandaAgrupar->installEventFilter(this);
    // The row index is passed straight to m_regras.adiciona; it matches livres() because mostra
    // fills cxGrid1 in that order.
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_regras.adiciona(row);
        mostra();
    });
    // Fires on every change of the current row, including -1 when the current cell is cleared;
    // mostra and NovoVinculo block it while they set the row themselves.
    connect(cxGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        m_regras.escolheGrupo(row);
        mostraGrupoEscolhido();
    });
    connect(btNovoVinculo, &QPushButton::clicked, this, &PainelAgrupar::NovoVinculo);
    connect(btDesagrupar, &QPushButton::clicked, this, &PainelAgrupar::Desagrupar);
    connect(btFecharAgrupar, &QPushButton::clicked, this, &PainelAgrupar::fecha);
    // The panel starts hidden; abre shows it.
    hide();
}

void PainelAgrupar::abre()
{
    // Fixed offset inside the parent, sized to leave 140 px of width and 160 px of height
    // uncovered; for example, a 1024x768 parent gives 884x608.
    move(110, 100);
    if (parentWidget())
        resize(parentWidget()->width() - 140, parentWidget()->height() - 160);
    show();
    raise();
    m_regras.doc_vinc = 0;
    AtualizarPainelAgrupar();
    edAddComandaAgrupar->setFocus();
    // Ends on a fresh link: NovoVinculo clears the group selection that AtualizarPainelAgrupar has
    // just drawn.
    NovoVinculo();
}

void PainelAgrupar::fecha()
{
    hide();
    emit fechado();
}

void PainelAgrupar::AtualizarPainelAgrupar()
{
    m_regras.AtualizarPainelAgrupar();
    mostra();
}

void PainelAgrupar::mostra()
{
    edAddComandaAgrupar->clear();
    // cxGrid2's signals are blocked while its rows are rebuilt and its current cell set, so
    // escolheGrupo never sees transient rows; the memo is refreshed explicitly at the end instead.
    const QSignalBlocker b(cxGrid2);
    cxGrid1->setRowCount(int(m_regras.livres().size()));
    for (int i = 0; i < m_regras.livres().size(); ++i)
        cxGrid1->setItem(i, 0,
                         new QTableWidgetItem(QString::number(m_regras.livres()[i].NUM_COMANDA)));
    cxGrid2->setRowCount(int(m_regras.grupos().size()));
    for (int i = 0; i < m_regras.grupos().size(); ++i) {
        cxGrid2->setItem(i, 0, new QTableWidgetItem(QString::number(m_regras.grupos()[i].qtde)));
        cxGrid2->setItem(i, 1, new QTableWidgetItem(m_regras.grupos()[i].comandas));
    }
    // A negative linhaGrupo means no group is chosen, so the selection is cleared.
    const int linha = m_regras.linhaGrupo();
    if (linha >= 0)
        cxGrid2->setCurrentCell(linha, 0);
    else
        cxGrid2->clearSelection();
    mostraGrupoEscolhido();
}

void PainelAgrupar::mostraGrupoEscolhido()
{
    Memo1->setPlainText(m_regras.Memo1);
}

void PainelAgrupar::NovoVinculo()
{
    m_regras.NovoVinculo();
    const QSignalBlocker b(cxGrid2);
    cxGrid2->clearSelection();
    // Drops the current row as well as the selection, so a later click on the same row still
    // changes the current cell and reaches escolheGrupo.
    cxGrid2->setCurrentCell(-1, -1);
    mostraGrupoEscolhido();
    edAddComandaAgrupar->setFocus();
}

void PainelAgrupar::Desagrupar()
{
    // Redraws only when Desagrupar reports success; otherwise the panel stays as it was.
    if (m_regras.Desagrupar())
        mostra();
}

bool PainelAgrupar::eventFilter(QObject* alvo, QEvent* e)
{
    // Only Enter in edAddComandaAgrupar is handled here; every other event goes on to QFrame.
    if (alvo == edAddComandaAgrupar && e->type() == QEvent::KeyPress &&
        ehEnter(static_cast<QKeyEvent*>(e)->key())) {
        if (!edAddComandaAgrupar->text().isEmpty()) {
            if (m_regras.adicionaNumero(edAddComandaAgrupar->text()))
                mostra();
        }
        // Enter is consumed even when the field is empty. The grids are redrawn only when
        // adicionaNumero accepts the number.
        return true;
    }
    return QFrame::eventFilter(alvo, e);
}
