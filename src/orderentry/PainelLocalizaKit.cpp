/*
 * Builds the kit search panel: three search options, a value field, the kits found in DBGrid2 and
 * the lines of the selected kit in DBGrid3. The panel runs no searches itself. Enter in the value
 * field emits pesquisar, and the window answers by calling mostraResultado. Each move of the
 * current row in DBGrid2 emits linhaMudou, so the window can fill DBGrid3 through mostraItens.
 * m_linhas backs DBGrid2 row for row, and fechaResultado empties both grids and the list together.
 * Esc, F5, Enter and double clicks become the signals sair, novoKit and escolhido for the window
 * to act on.
 */
#include "PainelLocalizaKit.h"

#include "Formatos.h"
#include "platform/Utilidades.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Shared setup for the two read-only grids with single-row selection; the number of columns is the
// number of titles. The last section does not stretch, so the fixed widths the caller sets hold.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setObjectName(u(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

// Numbers and money are right-aligned; text stays left-aligned.
QTableWidgetItem* celula(const QString& t, bool direita = false)
{
    auto* c = new QTableWidgetItem(t);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}
} // namespace

PainelLocalizaKit::PainelLocalizaKit(QWidget* parent) : QFrame(parent)
{
    setObjectName(u("pnLocalizaKit"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(u("#pnLocalizaKit { background: #EEF2F7; border: 2px solid #4A6A8A; }"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(u("Pesquisar Kit"), this);
    titulo->setStyleSheet(u("font-weight: bold; font-size: 14px;"));
    v->addWidget(titulo);

    auto* grupo = new QGroupBox(u("Pesquisa Por"), this);
    auto* gl = new QHBoxLayout(grupo);
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->setObjectName(u("RadioGroup1"));
    const char* opcoes[] = {"&Por Ocorrência (Nome) ", "&Por Descrição do Produto",
                            "&Por Código do Produto"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(u(opcoes[i]), grupo);
        r->setFocusPolicy(Qt::NoFocus);
        RadioGroup1->addButton(r, i);
        gl->addWidget(r);
    }
    // The first option starts checked, so opcao() has a defined value before any click.
    RadioGroup1->button(0)->setChecked(true);
    // Any click on an option clears the result and relabels the headers through opcaoMudou.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { opcaoMudou(); });
    v->addWidget(grupo);

    edValorPesqKit = new QLineEdit(this);
    edValorPesqKit->setObjectName(u("edValorPesqKit"));
    v->addWidget(edValorPesqKit);

    DBGrid2 = grade(this, "DBGrid2", {u("Número"), u("Nome kit"), u("DATA"), u("Total")});
    DBGrid2->setColumnWidth(0, 80);
    DBGrid2->setColumnWidth(1, 330);
    DBGrid2->setColumnWidth(2, 90);
    DBGrid2->setColumnWidth(3, 80);
    v->addWidget(DBGrid2, 3);
    auto* inferior = new QLabel(u("Itens do Kit"), this);
    inferior->setStyleSheet(u("font-weight: bold;"));
    v->addWidget(inferior);
    DBGrid3 =
        grade(this, "DBGrid3", {u("Código"), u("Descrição"), u("Un."), u("Quant."), u("Total")});
    DBGrid3->setColumnWidth(0, 60);
    DBGrid3->setColumnWidth(1, 300);
    DBGrid3->setColumnWidth(2, 40);
    DBGrid3->setColumnWidth(3, 80);
    DBGrid3->setColumnWidth(4, 80);
    v->addWidget(DBGrid3, 2);
    auto* status = new QHBoxLayout;
    for (const char* t :
         {" Duplo Clique para selecionar", " Esc para sair", "[ F5 - Gerar Novo Kit]"})
        status->addWidget(new QLabel(u(t), this));
    v->addLayout(status);
    resize(640, 480);

    // One filter serves all three widgets; eventFilter tells them apart by alvo.
    for (QObject* o : {static_cast<QObject*>(edValorPesqKit), static_cast<QObject*>(DBGrid2),
                       static_cast<QObject*>(DBGrid3)})
        o->installEventFilter(this);
    // currentCellChanged passes the new row first. The bounds check skips the row -1 reached when
    // the grids are emptied. The setCurrentCell(0, 0) in mostraResultado comes through here and
    // announces the first kit.
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_linhas.size())
            emit linhaMudou(m_linhas[linha]);
    });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { emit escolhido(); });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this] { emit escolhido(); });
    hide();
}

Kits::Pesquisa PainelLocalizaKit::opcao() const
{
    // checkedId is -1 when no radio is checked. std::max turns that into 0, the first option.
    return Kits::Pesquisa(std::max(0, RadioGroup1->checkedId()));
}

// The rows found under the old option would sit under the wrong headers, so the result is cleared
// first. Under Nome the first two columns read number and kit name. Under the other options they
// read kit name and product description.
void PainelLocalizaKit::opcaoMudou()
{
    fechaResultado();
    const bool nome = opcao() == Kits::Pesquisa::Nome;
    DBGrid2->setHorizontalHeaderLabels({nome ? u("Número") : u("Nome Kit"),
                                        nome ? u("Nome kit") : u("Descrição Produto"), u("DATA"),
                                        u("Total")});
    edValorPesqKit->clear();
    edValorPesqKit->setFocus();
}

void PainelLocalizaKit::mostra()
{
    if (QWidget* pai = parentWidget())
        move((pai->width() - width()) / 2, (pai->height() - height()) / 2 + 10);
    show();
    raise();
    edValorPesqKit->setFocus();
    edValorPesqKit->selectAll();
}

void PainelLocalizaKit::esconde()
{
    hide();
    fechaResultado();
}

void PainelLocalizaKit::fechaResultado()
{
    m_linhas.clear();
    DBGrid2->setRowCount(0);
    DBGrid3->setRowCount(0);
}

void PainelLocalizaKit::mostraResultado(QList<LinhaKit> linhas)
{
    // Clearing first also empties DBGrid3, so the lines of a previously selected kit do not stay
    // under a new result.
    fechaResultado();
    m_linhas = std::move(linhas);
    const bool nome = opcao() == Kits::Pesquisa::Nome;
    DBGrid2->setRowCount(static_cast<int>(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaKit& l = m_linhas[i];
        // The columns follow the headers set in opcaoMudou. Column 0 holds the right-aligned
        // number under Nome and the kit name otherwise. Column 1 holds the kit name under Nome and
        // the product description otherwise.
        DBGrid2->setItem(i, 0,
                         nome ? celula(QString::number(l.NUM_COMANDA), true) : celula(l.CONTATO));
        DBGrid2->setItem(i, 1, celula(nome ? l.CONTATO : l.descricao));
        DBGrid2->setItem(i, 2, celula(l.DATA.toString(u("dd/MM/yyyy"))));
        DBGrid2->setItem(i, 3, celula(Formatos::dinheiro(l.Total), true));
    }
    // Making row 0 current emits linhaMudou for the first kit, and the focus moves to the grid so
    // Enter there chooses it. An empty result leaves the focus in the value field.
    if (!m_linhas.isEmpty()) {
        DBGrid2->setCurrentCell(0, 0);
        DBGrid2->setFocus();
    }
}

void PainelLocalizaKit::mostraItens(const QList<ItemKit>& itens)
{
    // setRowCount trims or grows the grid; every kept row then gets new items from setItem.
    DBGrid3->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const ItemKit& it = itens[i];
        DBGrid3->setItem(i, 0, celula(QString::number(it.COD_PROD), true));
        DBGrid3->setItem(i, 1, celula(it.DESCRICAO));
        DBGrid3->setItem(i, 2, celula(it.FLG_UNIDADE_VENDA));
        DBGrid3->setItem(i, 3, celula(Formatos::quantidade(it.VLR_QTDE), true));
        DBGrid3->setItem(i, 4, celula(Formatos::dinheiro(it.VLR_TOTAL), true));
    }
}

std::optional<LinhaKit> PainelLocalizaKit::atual() const
{
    // currentRow is -1 when there is no current row, and the check also rejects a row the list
    // does not hold.
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return std::nullopt;
    return m_linhas[linha];
}

bool PainelLocalizaKit::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QFrame::eventFilter(alvo, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    // campo tells the window, through sair, whether Esc came from the value field or from one of
    // the grids.
    const bool campo = alvo == edValorPesqKit;
    if (tecla == Qt::Key_Escape) {
        emit sair(campo);
        return true;
    }
    // F5 from any of the three watched widgets asks for a new kit.
    if (tecla == Qt::Key_F5) {
        emit novoKit();
        return true;
    }
    if (ehEnter(tecla)) {
        if (campo) {
            // Enter with a blank field is consumed without a search.
            if (!edValorPesqKit->text().trimmed().isEmpty())
                emit pesquisar(opcao(), edValorPesqKit->text());
            return true;
        }
        // Enter on DBGrid2 chooses the kit. Enter on DBGrid3 falls through to the default
        // handling.
        if (alvo == DBGrid2) {
            emit escolhido();
            return true;
        }
    }
    return QFrame::eventFilter(alvo, e);
}
