#pragma once

#include <QWidget>
#include <functional>

class GradeFormatada;
class QTableView;

// Small steps the report windows of tables, terminals, quotes and kits share.
namespace JanelasRelatorios2
{
// Puts the model in the grid: read-only rows, the sort indicator only where it sorts.
void ligaGrade(QTableView* grade, GradeFormatada* modelo);
// Hides a button of a tool bar (a tool bar shows its widgets through their actions).
void escondeNaBarra(QWidget* botao);
// Runs a check-and-open step; a FalhaCampo focuses its control and is raised again for the
// window's error box.
void comFoco(QWidget* janela, const std::function<void()>& passo);
} // namespace JanelasRelatorios2
