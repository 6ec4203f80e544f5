#pragma once

#include <QString>
#include <functional>
#include <optional>

// The updater's work, apart from its program: reads AtualizaSys.ini in the program folder and,
// when it is active, waits for the program to end, verifies the maker's signed metadata again
// and the package against it, unpacks only the listed program files into a staging folder,
// keeps a copy of every file it replaces, and renames the new files into place, the program
// last. Any failure puts every replaced file back. Either way the instructions are switched
// off, the outcome is left for the program's next start, and the program is started again.
class Instalador
{
public:
    explicit Instalador(QString pasta);

    QString trava; // lock file of the running program
    int esperaProgramaMs = 120000;
    QString chavePublica; // the maker's key, built in
    std::function<bool(const QString& programa, const QString& pasta)> inicia;
    // Puts one staged file in place of its destination in one step.
    std::function<bool(const QString& origem, const QString& destino)> renomeia;

    // Empty when the update was installed and the program started (or there was nothing to
    // do: ativo() tells); otherwise why it was not installed.
    QString executa();
    bool ativo() const;

private:
    QString instala(const QString& exe, int& versao);
    QString programa() const;

    QString m_pasta; // with a trailing '/'
};

// What the updater left for the program's next start.
struct ResultadoInstalacao {
    bool instalada = false;
    int versao = 0;
    QString motivo;
};
void GravaResultadoInstalacao(const QString& pasta, const ResultadoInstalacao& r);
// The outcome left in pasta, taken away so that it is shown once.
std::optional<ResultadoInstalacao> RetiraResultadoInstalacao(const QString& pasta);
// Removes staging and backup folders an interrupted update left in pasta.
void LimpaRestosAtualizacao(const QString& pasta);
