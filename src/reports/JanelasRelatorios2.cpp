/*
 * Helpers shared by the report windows: wiring a GradeFormatada into a table view, hiding a
 * tool-bar button, and running a step that moves the focus to the offending control when a
 * FalhaCampo is raised.
 */
#include "JanelasRelatorios2.h"

#include "FalhaCampo.h"
#include "GradeFormatada.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

namespace JanelasRelatorios2
{

void ligaGrade(QTableView* grade, GradeFormatada* modelo)
{
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSortingEnabled(true);
    // The indicator starts hidden and is shown only after a click on a column that the model flags
    // as sortable through the UserRole of headerData.
    grade->horizontalHeader()->setSortIndicatorShown(false);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sortIndicatorChanged, grade,
                     [grade, modelo](int coluna, Qt::SortOrder) {
                         const bool ordena =
                             modelo->headerData(coluna, Qt::Horizontal, Qt::UserRole).toBool();
                         grade->horizontalHeader()->setSortIndicatorShown(ordena);
                     });
}

void escondeNaBarra(QWidget* botao)
{
    // A widget inside a QToolBar is shown through its action, so hiding that action is what
    // removes it from the bar; the widget itself is hidden as well for the case outside a bar.
    if (auto* barra = qobject_cast<QToolBar*>(botao->parentWidget()))
        for (QAction* a : barra->actions())
            if (barra->widgetForAction(a) == botao)
                a->setVisible(false);
    botao->setVisible(false);
}

void comFoco(QWidget* janela, const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const FalhaCampo& f) {
        // The control is looked up by its object name among the window's descendants; if none has
        // that name, the focus stays where it is.
        if (auto* w = janela->findChild<QWidget*>(f.campo()))
            w->setFocus();
        // The same exception goes on unchanged, so the caller still shows its message after the
        // focus has moved.
        throw;
    }
}

} // namespace JanelasRelatorios2
