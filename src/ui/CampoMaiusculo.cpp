/*
 * Upper-cases what the user types through textEdited. setText does not emit that signal, so the
 * rewrite cannot trigger itself again.
 */
#include "CampoMaiusculo.h"

#include <QLineEdit>

void emMaiusculas(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
}
