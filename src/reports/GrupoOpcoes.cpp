/*
 * Builds a group box of radio buttons laid out row by row across m_colunas columns. It rebuilds
 * every button whenever the items or the column count change, keeping the choice where it still
 * fits.
 */
#include "GrupoOpcoes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

GrupoOpcoes::GrupoOpcoes(const QString& titulo, const QStringList& itens, int colunas,
                         QWidget* parent)
    : QGroupBox(titulo, parent), m_grupo(new QButtonGroup(this)), m_grade(new QGridLayout(this)),
      m_itens(itens), m_colunas(std::max(1, colunas))
{
    // Every click emits clicado, including a click on the button that is already checked.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this] { emit clicado(); });
    monta();
}

void GrupoOpcoes::monta()
{
    // The checked id is read before the buttons are deleted; it is -1 when none is checked.
    const int atual = ItemIndex();
    qDeleteAll(m_botoes);
    m_botoes.clear();
    for (int i = 0; i < m_itens.size(); ++i) {
        auto* b = new QRadioButton(m_itens[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        m_grupo->addButton(b, i);
        // Item i goes to row i / columns, column i % columns: item 4 of 3 columns lands at row 1,
        // column 1.
        m_grade->addWidget(b, i / m_colunas, i % m_colunas);
        m_botoes.append(b);
    }
    // No choice becomes the first item, and an old choice is clamped to the new count (choice 5
    // with 3 items becomes 2); with no items the index passed has no button and nothing is
    // checked.
    setItemIndex(atual < 0 ? 0 : std::min(atual, static_cast<int>(m_botoes.size()) - 1));
}

void GrupoOpcoes::defineItens(const QStringList& itens)
{
    m_itens = itens;
    monta();
}

void GrupoOpcoes::defineColunas(int colunas)
{
    m_colunas = std::max(1, colunas);
    monta();
}

int GrupoOpcoes::ItemIndex() const
{
    return m_grupo->checkedId();
}

void GrupoOpcoes::setItemIndex(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setChecked(true);
}

QStringList GrupoOpcoes::itens() const
{
    return m_itens;
}
