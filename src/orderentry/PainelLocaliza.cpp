/*
 * Builds and drives a floating search panel for quotes. The user picks one of four search options
 * and types a value under that option's input mask, and Enter runs the injected search function,
 * whose rows fill a six-column grid. A double click on a result resets and hides the panel, then
 * emits escolhido with the row's document number. Esc hides it and emits sair. m_linhas holds the
 * rows behind the grid, so grid row i is m_linhas[i]. Both are refilled together in pesquisa and
 * emptied together when a row is chosen. All keys arrive through an event filter on the value
 * field and the grid.
 */
#include "PainelLocaliza.h"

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

PainelLocaliza::PainelLocaliza(Localiza localiza, QWidget* parent)
    : QFrame(parent), m_localiza(std::move(localiza))
{
    setObjectName(u("pnLocaliza"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(u("Localização de Nota"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    rgPesquisa = new QGroupBox(u("Pesquisa Por"), this);
    rgPesquisa->setObjectName(u("rgPesquisa"));
    auto* lr = new QHBoxLayout(rgPesquisa);
    m_opcoes = new QButtonGroup(this);
    // Button ids 0 to 3 follow this order and are cast to and from OpcaoLocaliza, so the order has
    // to match that enum's values. The ampersand marks each option's mnemonic letter.
    const char* nomes[] = {"&Orçamento", "&Nome", "&CPF", "CN&PJ"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(u(nomes[i]), rgPesquisa);
        // The radios never take the focus, so the keyboard stays on the value field and the grid,
        // the two widgets the event filter watches.
        b->setFocusPolicy(Qt::NoFocus);
        m_opcoes->addButton(b, i);
        lr->addWidget(b);
    }
    l->addWidget(rgPesquisa);
    edValor = new QLineEdit(this);
    edValor->setObjectName(u("edValor"));
    l->addWidget(edValor);
    // The six headers line up with the six cells that pesquisa builds for each row.
    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(u("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {u("Cartão"), u("DATA"), u("H. Inicial"), u("H. Final"), u("Status"), u("Nome")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 80);
    DBGrid1->setColumnWidth(2, 65);
    DBGrid1->setColumnWidth(3, 65);
    DBGrid1->setColumnWidth(4, 100);
    l->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u(" Duplo Clique para selecionar"), this));
    rodape->addStretch();
    rodape->addWidget(new QLabel(u(" Esc para sair"), this));
    l->addLayout(rodape);
    resize(600, 360);
    // The panel starts hidden; mostra places it and shows it.
    hide();

    edValor->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(m_opcoes, &QButtonGroup::idClicked, this,
            [this](int id) { escolheOpcao(static_cast<OpcaoLocaliza>(id)); });
    // The row index is checked against m_linhas, because the grid and the list must agree. The
    // number is read before the list is cleared. The signal goes out last, so the receiver finds
    // the panel already empty and hidden.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= m_linhas.size())
            return;
        const int numero = m_linhas[linha].NUM_COMANDA;
        DBGrid1->setRowCount(0);
        m_linhas.clear();
        edValor->clear();
        hide();
        emit escolhido(numero);
    });
}

void PainelLocaliza::mostra()
{
    // Centred on the parent: a 1000×700 parent and this 600×360 panel give the position (200,
    // 170).
    if (QWidget* pai = parentWidget())
        move((pai->width() - width()) / 2, (pai->height() - height()) / 2);
    show();
    raise();
    // Every showing restarts at Orçamento with an empty field, whatever option was used before.
    escolheOpcao(OpcaoLocaliza::Orcamento);
}

void PainelLocaliza::escolheOpcao(OpcaoLocaliza opcao)
{
    // button(int(opcao)) relies on the ids given to the radios in the constructor.
    m_opcoes->button(int(opcao))->setChecked(true);
    edValor->clear();
    // The mask depends on the option. The caret goes back to position 0 so typing starts at the
    // beginning of the mask.
    edValor->setInputMask(ClientesDav::mascaraLocaliza(opcao));
    edValor->setFocus();
    edValor->setCursorPosition(0);
}

int PainelLocaliza::linhas() const
{
    return int(m_linhas.size());
}

void PainelLocaliza::pesquisa()
{
    // Blank or whitespace-only text does nothing, and the previous results stay on screen.
    if (edValor->text().trimmed().isEmpty())
        return;
    // The checked id maps back to the option. The old rows are replaced as a whole, and the grid
    // is resized to match.
    m_linhas = m_localiza(static_cast<OpcaoLocaliza>(m_opcoes->checkedId()), edValor->text());
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaLocaliza& r = m_linhas[i];
        const QStringList celulas = {QString::number(r.NUM_COMANDA),
                                     r.DATA.toString(u("dd/MM/yyyy")),
                                     r.HORA.toString(u("HH:mm")),
                                     r.HORA_FINAL.isValid() ? r.HORA_FINAL.toString(u("HH:mm"))
                                                            : QString(),
                                     r.status,
                                     r.CONTATO};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    // The first result is selected so the user sees a highlighted row at once; an empty result
    // leaves no selection.
    if (!m_linhas.isEmpty())
        DBGrid1->selectRow(0);
}

void PainelLocaliza::esconde()
{
    hide();
    // sair is emitted only after the panel is hidden.
    emit sair();
}

bool PainelLocaliza::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Esc from either watched widget closes the panel and is consumed.
        if (tecla == Qt::Key_Escape) {
            esconde();
            return true;
        }
        // Only Enter in the value field searches. Enter in the grid falls through to the default
        // handling.
        if (alvo == edValor && ehEnter(tecla)) {
            pesquisa();
            return true;
        }
    }
    return QFrame::eventFilter(alvo, e);
}
