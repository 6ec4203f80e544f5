/*
 * Drives a drop-down that picks a department node. carrega reads the three row sources into an
 * ArvoreDepartamentos and mirrors its nodes as tree items, each carrying its node index and listed
 * by node in m_itens. abre reloads the tree, grows the widget downwards and selects the bound
 * record's node; escolhe copies the chosen node's codes into Depart, SubDepart and Secao, fills
 * the linked TComboChildTree and writes them into the bound ConjuntoDados. Letters typed in the
 * open tree build a search shown in the status label.
 */
#include "TComboTree.h"

#include "ConjuntoDados.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace
{
// Height of the edit row, and of the whole widget when folded; the tree and the status label are
// laid out below it.
constexpr int kAlturaFechada = 23;

QTreeWidget* novaArvore(QWidget* pai)
{
    // Click focus only, so tabbing skips the tree; uniform rows spare the view from measuring each
    // item.
    auto* t = new QTreeWidget(pai);
    t->setObjectName(QStringLiteral("TreeView"));
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setFocusPolicy(Qt::ClickFocus);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setUniformRowHeights(true);
    return t;
}

// Builds each level's items depth-first, storing the node index under Qt::UserRole for escolhe and
// pesquisa to read back; porNo, when given, must already hold one slot per node, since it is
// indexed by node without growing.
void montaItens(const ArvoreDepartamentos& a, const QList<int>& nos, QTreeWidgetItem* pai,
                QTreeWidget* tree, QList<QTreeWidgetItem*>* porNo)
{
    QList<QTreeWidgetItem*> itens;
    itens.reserve(nos.size());
    for (int n : nos) {
        auto* item = new QTreeWidgetItem(QStringList{a.no(n).texto});
        item->setData(0, Qt::UserRole, n);
        if (porNo)
            (*porNo)[n] = item;
        montaItens(a, a.no(n).filhos, item, tree, porNo);
        itens.append(item);
    }
    if (pai)
        pai->addChildren(itens);
    else
        tree->addTopLevelItems(itens);
}
} // namespace

TComboChildTree::TComboChildTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ComboChildTree"));
    edit = new QLineEdit(this);
    edit->setReadOnly(true);
    botao = new QToolButton(this);
    botao->setArrowType(Qt::DownArrow);
    tree = novaArvore(this);
    connect(botao, &QToolButton::clicked, this, [this] { tree->setVisible(!tree->isVisible()); });
    tree->hide();
    resize(321, kAlturaFechada);
}

void TComboChildTree::setNewWidth(int largura)
{
    resize(largura, height());
}

void TComboChildTree::resizeEvent(QResizeEvent*)
{
    // The edit takes the width minus 28, the button the last 27 pixels, leaving a one-pixel gap:
    // at width 321 the edit spans 0 to 292 and the button starts at 294.
    edit->setGeometry(0, 0, width() - 28, kAlturaFechada);
    botao->setGeometry(width() - 27, 0, 27, kAlturaFechada);
    tree->setGeometry(0, kAlturaFechada, width(), 160);
}

void TComboChildTree::preenche(const ArvoreDepartamentos& arvore, int no, const QString& texto)
{
    edit->setText(texto);
    tree->clear();
    const auto codigos = arvore.codigos(no);
    if (no < 0 || arvore.no(no).codigo == 0) {
        botao->setEnabled(false);
        Depart = SubDepart = Secao = 99999999;
        MaxNivel = 0;
        return;
    }
    botao->setEnabled(true);
    Depart = codigos[0];
    SubDepart = codigos[1];
    Secao = codigos[2];
    MaxNivel = arvore.no(no).nivel;
    montaItens(arvore, arvore.ramoEscolhido(no), nullptr, tree, nullptr);
}

TComboTree::TComboTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ComboTree1"));
    setAutoFillBackground(true);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edComboTree"));
    edit->setReadOnly(true);
    edit->installEventFilter(this);
    botao = new QToolButton(this);
    botao->setObjectName(QStringLiteral("btComboTree"));
    botao->setArrowType(Qt::DownArrow);
    // NoFocus keeps the focus on the edit when the button is clicked.
    botao->setFocusPolicy(Qt::NoFocus);
    connect(botao, &QToolButton::clicked, this, [this] { m_aberto ? fecha() : abre(); });
    tree = novaArvore(this);
    tree->installEventFilter(this);
    tree->hide();
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { escolhe(item); });
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFrameShape(QFrame::StyledPanel);
    status->hide();
    setFocusProxy(edit);
    m_colunas = colunasArvore(m_tipoBco, m_tipoDad);
    // Watches focus across the application so the unfolded tree folds once focus lands outside
    // this widget.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* novo) { focoMudou(novo); });
    resize(321, kAlturaFechada);
}

TComboTree::~TComboTree() = default;

void TComboTree::setDataSource(ConjuntoDados* registro)
{
    // Drops the old set's connections to this combo, so its changes stop redrawing the edit.
    if (m_registro)
        disconnect(m_registro, nullptr, this, nullptr);
    m_registro = registro;
    if (registro)
        connect(registro, &ConjuntoDados::dadosMudaram, this, [this] {
            // m_carregando is set while carrega reads and while escolhe writes the codes, so
            // changes signalled then do not redraw the edit midway.
            if (!m_carregando)
                mostraRegistro();
        });
}

void TComboTree::setDataField(const QString& campo)
{
    m_campo = campo;
    // The database type follows the field name, and setTipoBco recomputes the column names for the
    // tree.
    setTipoBco(tipoBcoDoCampo(campo));
}

void TComboTree::setTipoBco(TTypeBco tipo)
{
    m_tipoBco = tipo;
    m_colunas = colunasArvore(m_tipoBco, m_tipoDad);
}

void TComboTree::setTipoDad(TTypeDad tipo)
{
    m_tipoDad = tipo;
    m_colunas = colunasArvore(m_tipoBco, m_tipoDad);
}

void TComboTree::setNewWidth(int largura)
{
    resize(largura, height());
}

QString TComboTree::texto() const
{
    return edit->text();
}

QTreeWidgetItem* TComboTree::AtualNode() const
{
    return tree->currentItem();
}

void TComboTree::resizeEvent(QResizeEvent*)
{
    posiciona();
}

void TComboTree::posiciona()
{
    edit->setGeometry(0, 0, width() - 28, kAlturaFechada);
    botao->setGeometry(width() - 27, 0, 27, kAlturaFechada);
    // The tree takes all but 41 pixels and the status label the rest: at height 300 the tree runs
    // 259 pixels from y 23 and the label gets 18; folded at 23, both get 0.
    const int alturaArvore = std::max(0, height() - 41);
    tree->setGeometry(0, kAlturaFechada, width(), alturaArvore);
    status->setGeometry(0, kAlturaFechada + alturaArvore, width(),
                        std::max(0, height() - kAlturaFechada - alturaArvore));
}

void TComboTree::carrega()
{
    m_carregando = true;
    const auto le = [](const Fonte& f) { return f ? f() : QList<QSqlRecord>(); };
    m_arvore.carrega(le(m_fonteDep), le(m_fonteSub), le(m_fonteSec), m_colunas,
                     m_registro.isNull());
    tree->clear();
    // One null slot per node before montaItens fills them, so m_itens[no] is the item of node no;
    // clear() above has deleted the old items.
    m_itens = QList<QTreeWidgetItem*>(m_arvore.quantidade(), nullptr);
    montaItens(m_arvore, m_arvore.raizes(), nullptr, tree, &m_itens);
    m_carregando = false;
    if (!m_registro && edit->text().isEmpty())
        edit->setText(ArvoreDepartamentos::textoTodos());
}

void TComboTree::mostraRegistro()
{
    if (!m_registro || !m_registro->ativo()) {
        edit->clear();
        return;
    }
    // The tree is read here on first display only; abre reads it again each time it unfolds.
    if (m_arvore.quantidade() == 0)
        carrega();
    if (m_registro->vazio()) {
        edit->clear();
        return;
    }
    // A field not named, or missing from the row, counts as code 0.
    const auto codigo = [this](const QString& campo) {
        return campo.isEmpty() || !m_registro->temCampo(campo) ? 0
                                                               : m_registro->valor(campo).toInt();
    };
    edit->setText(
        m_arvore.caminhoRegistro(codigo(m_campo), codigo(m_campoSub), codigo(m_campoSec)));
}

void TComboTree::abre()
{
    if (m_aberto)
        return;
    carrega();
    m_aberto = true;
    m_pesquisa.clear();
    const int alturaPai = parentWidget() ? parentWidget()->height() : 200;
    // Grows to end 40 pixels above the parent's bottom, at least 83: a parent 600 high with this
    // at y 100 gives 460; without a parent 200 is assumed.
    resize(width(), std::max(kAlturaFechada + 60, alturaPai - y() - 40));
    tree->show();
    status->clear();
    status->show();
    raise();
    // The record's node is the one selected when the tree unfolds.
    if (m_registro && m_registro->ativo() && !m_registro->vazio() && !m_campo.isEmpty()) {
        const int no = m_arvore.procuraCodigos(
            m_registro->valor(m_campo).toInt(),
            m_campoSub.isEmpty() ? 0 : m_registro->valor(m_campoSub).toInt(),
            m_campoSec.isEmpty() ? 0 : m_registro->valor(m_campoSec).toInt());
        if (no >= 0)
            tree->setCurrentItem(m_itens[no]);
    }
}

void TComboTree::fecha()
{
    if (!m_aberto)
        return;
    m_aberto = false;
    // Folding back to the edit row hides the tree and the label; the typed search is kept until
    // the next abre clears it.
    resize(width(), kAlturaFechada);
    tree->hide();
    status->clear();
    status->hide();
}

void TComboTree::escolhe(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int no = item->data(0, Qt::UserRole).toInt();
    const auto codigos = m_arvore.codigos(no);
    edit->setText(m_arvore.caminho(no));
    Depart = codigos[0];
    SubDepart = codigos[1];
    Secao = codigos[2];
    if (m_filho)
        m_filho->preenche(m_arvore, no, edit->text());
    // Folded before the record is touched, so a failure in the writes below still leaves it
    // closed.
    fecha();
    // Only a real code is written: " - TODOS OS DEPARTAMENTOS" leaves the record alone.
    if (m_registro && m_registro->ativo() && (Depart > 0 || SubDepart > 0 || Secao > 0)) {
        m_carregando = true;
        try {
            // Edit only when not already editing, so a running edit or insert is not restarted.
            if (!m_registro->editando())
                m_registro->Edit();
            if (!m_campo.isEmpty())
                m_registro->defineValor(m_campo, Depart);
            if (!m_campoSub.isEmpty())
                m_registro->defineValor(m_campoSub, SubDepart);
            if (!m_campoSec.isEmpty())
                m_registro->defineValor(m_campoSec, Secao);
        } catch (...) {
            // What was written stays; the choice itself is shown.
        }
        // Reset after the catch, so a failed write does not leave dadosMudaram muted.
        m_carregando = false;
    }
    edit->setFocus();
    emit escolheu();
}

void TComboTree::pesquisa()
{
    status->setText(m_pesquisa);
    if (m_pesquisa.isEmpty())
        return;
    QTreeWidgetItem* atual = tree->currentItem();
    // The search starts from the current node (-1 when none); no match keeps the selection where
    // it was.
    const int no = m_arvore.procura(m_pesquisa, atual ? atual->data(0, Qt::UserRole).toInt() : -1);
    if (no >= 0) {
        tree->setCurrentItem(m_itens[no]);
        tree->scrollToItem(m_itens[no]);
    }
}

void TComboTree::focoMudou(QWidget* novo)
{
    if (m_aberto && novo && novo != this && !isAncestorOf(novo))
        fecha();
}

bool TComboTree::eventFilter(QObject* alvo, QEvent* evento)
{
    // Down in the edit unfolds the tree, or moves into it when already open; the key is consumed
    // either way.
    if (alvo == edit && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Down) {
        if (!m_aberto)
            abre();
        else
            tree->setFocus();
        return true;
    }
    // Esc folds on its release; its press is swallowed below so the tree never acts on it.
    if (alvo == tree && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        fecha();
        edit->setFocus();
        return true;
    }
    if (alvo == tree && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            escolhe(tree->currentItem());
            return true;
        }
        if (k == Qt::Key_Escape)
            return true;
        if (k == Qt::Key_Backspace) {
            m_pesquisa.chop(1);
            pesquisa();
            return true;
        }
        const QString t = tecla->text();
        // Only ASCII letters and space extend the search, uppercased: typing c then a searches CA;
        // any other key, arrows included, reaches the tree's own handling.
        if (t.size() == 1 &&
            ((t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z')) ||
             (t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) || t[0] == QLatin1Char(' '))) {
            m_pesquisa += t.toUpper();
            pesquisa();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}
