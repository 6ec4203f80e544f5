#pragma once

class QCoreApplication;

// Installs Qt's own Brazilian Portuguese texts (print preview, print, page set-up and file
// dialogs, standard buttons). False when the translation is not installed on the machine:
// the program then runs with Qt's English captions and its own where it has them.
bool carregaTraducaoQt(QCoreApplication& app);
