#pragma once

#include <QString>
#include <functional>

// The updater's work, apart from its program: reads AtualizaSys.ini in the program folder and,
// when it is active, waits for the program to end, checks the package against its SHA-256,
// unpacks it into a staging folder beside the files and renames each file into place, the
// program last, so that a failure on the way leaves the old program runnable. Then the
// instructions are switched off and the program is started again.
class Instalador
{
public:
    explicit Instalador(QString pasta);

    QString trava; // lock file of the running program
    int esperaProgramaMs = 120000;
    std::function<bool(const QString& programa, const QString& pasta)> inicia;

    // Empty when the update was installed and the program started (or there was nothing to
    // do: ativo() tells); otherwise why nothing more was done.
    QString executa();
    bool ativo() const;

private:
    QString desempacota(const QString& pacote, const QString& destino) const;
    QString programa() const;

    QString m_pasta; // with a trailing '/'
};
