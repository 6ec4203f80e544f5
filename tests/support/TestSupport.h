#pragma once

#include "data/TDMXAL.h"
#include "support/ServidorPostgres.h"

#include <QTemporaryDir>
#include <memory>

// A throwaway program folder (BRISVEL_HOME) for one test, with helpers to write its files.
class PastaTeste
{
public:
    PastaTeste();
    ~PastaTeste();
    QString caminho(const QString& arquivo = QString()) const;
    void escreve(const QString& arquivo, const QByteArray& conteudo) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_homeAnterior;
};

// A database module over a new SQLite file in the test folder: the demo shop when demo is
// true, otherwise an empty file that the test fills itself. When the run is on PostgreSQL
// (testeEmPostgres()), the demo shop is a new database on the run's own server; the process
// ends with code 77 (a skip) when the server is not installed.
std::unique_ptr<TDMXAL> abreBancoTeste(const PastaTeste& pasta, bool demo = true,
                                       QString* erro = nullptr);

// A trigger that makes the writes named by quando ("BEFORE INSERT ON CMD_ITEM") fail with the
// message, on either engine; condicao ("NEW.COD_PROD = 40") limits it to some rows.
void criaRecusa(TDMXAL& dm, const QString& nome, const QString& quando, const QString& condicao,
                const QString& mensagem);
