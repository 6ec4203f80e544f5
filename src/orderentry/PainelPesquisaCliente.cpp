/*
 * Customer search panel with paged loading. pesquisa hands the typed text to the injected Pesquisa
 * function, which returns a Pagina. ModeloClientes keeps that page function and pulls up to
 * kPaginaClientes rows at a time: the first page right away in define, later pages when the view
 * calls fetchMore as it reaches the end. If the first page is empty, m_avisa shows a message.
 * Otherwise the first row is selected and the grid focused. Enter or a double click then emits
 * escolhido with the current customer and hides the panel. Typed text is forced to upper case.
 */
#include "PainelPesquisaCliente.h"

#include "platform/Utilidades.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// A screenful and more: the grid asks for the next page when it scrolls to the last row.
constexpr int kPaginaClientes = 100;
} // namespace

class ModeloClientes : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The model is reset and takes the new page function. An empty std::function sets m_fim, so
    // nothing is fetched. The first page is pulled at once, so rowCount already tells the caller
    // whether anything was found.
    void define(PainelPesquisaCliente::Pagina pagina)
    {
        beginResetModel();
        m_linhas.clear();
        m_pagina = std::move(pagina);
        m_fim = !m_pagina;
        endResetModel();
        fetchMore({});
    }
    // The model is a flat table: only the invalid root index fetches, and only until the page
    // function reports the end.
    bool canFetchMore(const QModelIndex& pai) const override { return !pai.isValid() && !m_fim; }
    void fetchMore(const QModelIndex& pai) override
    {
        if (!canFetchMore(pai))
            return;
        // The page function sets m_fim through the reference. An empty page inserts nothing. With
        // 100 rows held and 50 new ones, rows 100 to 149 are inserted.
        const QList<ClienteDav> novas = m_pagina(kPaginaClientes, m_fim);
        if (novas.isEmpty())
            return;
        beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + novas.size()) - 1);
        m_linhas.append(novas);
        endInsertRows();
    }
    const ClienteDav& linha(int i) const { return m_linhas[i]; }
    int rowCount(const QModelIndex& = {}) const override { return int(m_linhas.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::DisplayRole || !i.isValid())
            return {};
        const ClienteDav& c = m_linhas[i.row()];
        // Column 0 is the customer code and column 1 the name.
        return i.column() == 0 ? QVariant(c.COD_CLI) : QVariant(c.NOME);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole)
            return {};
        return secao == 0 ? u("Código") : u(" Nome do Cliente");
    }

private:
    QList<ClienteDav> m_linhas;
    PainelPesquisaCliente::Pagina m_pagina;
    bool m_fim = true;
};

PainelPesquisaCliente::PainelPesquisaCliente(Pesquisa pesquisa,
                                             std::function<void(const QString&)> avisa,
                                             QWidget* parent)
    : QFrame(parent), m_pesquisa(std::move(pesquisa)), m_avisa(std::move(avisa)),
      m_modelo(new ModeloClientes(this))
{
    setObjectName(u("pnPesquisaCliente"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(u("Consulta de Cliente"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(new QLabel(u("Digite o Nome do Cliente e Tecle [ ENTER ] "), this));
    EditPesquisa = new QLineEdit(this);
    EditPesquisa->setObjectName(u("EditPesquisa"));
    l->addWidget(EditPesquisa);
    DBGridCliente = new QTableView(this);
    DBGridCliente->setObjectName(u("DBGridCliente"));
    DBGridCliente->setModel(m_modelo);
    DBGridCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCliente->verticalHeader()->hide();
    // Fixed row heights: a search over every customer lays out at once.
    DBGridCliente->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridCliente->verticalHeader()->setDefaultSectionSize(DBGridCliente->fontMetrics().height() +
                                                           6);
    DBGridCliente->horizontalHeader()->setStretchLastSection(true);
    DBGridCliente->setColumnWidth(0, 70);
    l->addWidget(DBGridCliente, 1);
    btSair = new QPushButton(u("Sair"), this);
    btSair->setObjectName(u("btSairCliente"));
    btSair->setFocusPolicy(Qt::NoFocus);
    l->addWidget(btSair, 0, Qt::AlignRight);
    resize(460, 360);
    hide();

    EditPesquisa->installEventFilter(this);
    DBGridCliente->installEventFilter(this);
    connect(EditPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The text is rewritten only when it has lower-case letters, and the caret is put back
        // where it was. setText does not emit textEdited, so the rewrite does not call this slot
        // again.
        if (t != t.toUpper()) {
            const int pos = EditPesquisa->cursorPosition();
            EditPesquisa->setText(t.toUpper());
            EditPesquisa->setCursorPosition(pos);
        }
    });
    connect(DBGridCliente, &QTableView::doubleClicked, this, [this] { escolheAtual(); });
    connect(btSair, &QPushButton::clicked, this, [this] {
        emit sair();
        hide();
    });
}

void PainelPesquisaCliente::mostra()
{
    if (QWidget* pai = parentWidget())
        move((pai->width() - width()) / 2, (pai->height() - height()) / 2);
    show();
    raise();
    EditPesquisa->setFocus();
    EditPesquisa->selectAll();
}

int PainelPesquisaCliente::linhas() const
{
    return m_modelo->rowCount();
}

void PainelPesquisaCliente::pesquisa()
{
    // The empty check works right after define because define has already fetched the first page.
    m_modelo->define(m_pesquisa(EditPesquisa->text()));
    if (m_modelo->rowCount() == 0) {
        m_avisa(u("Nenhum cliente encontrado."));
        EditPesquisa->setFocus();
        return;
    }
    // selectRow also makes row 0 current, so an immediate Enter in the grid chooses it through
    // escolheAtual.
    DBGridCliente->selectRow(0);
    DBGridCliente->setFocus();
}

void PainelPesquisaCliente::escolheAtual()
{
    const QModelIndex i = DBGridCliente->currentIndex();
    // Without rows or a current index there is nothing to choose, and the panel stays open.
    if (m_modelo->rowCount() == 0 || !i.isValid())
        return;
    // The customer is copied before the signal, so receivers get a value that does not depend on
    // the model's rows.
    const ClienteDav c = m_modelo->linha(i.row());
    emit escolhido(c);
    hide();
}

bool PainelPesquisaCliente::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Enter in the search field runs the search; Enter in the grid chooses the current row.
        if (ehEnter(tecla)) {
            if (alvo == EditPesquisa)
                pesquisa();
            else
                escolheAtual();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            // Esc goes through the button, so it emits sair and hides the panel as a click would.
            btSair->click();
            return true;
        }
    }
    return QFrame::eventFilter(alvo, e);
}
