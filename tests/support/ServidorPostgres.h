#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test run's own: a cluster made by initdb in a temporary folder
// (as the postgres user when the run is root), listening on a free local port. Databases are
// copied from a template holding the demo shop, so each test starts from a fresh shop fast.
class ServidorPostgres
{
public:
    // The process's server, started on first use and stopped when the process ends.
    static ServidorPostgres& compartilhado();
    ~ServidorPostgres();
    ServidorPostgres(const ServidorPostgres&) = delete;
    ServidorPostgres& operator=(const ServidorPostgres&) = delete;

    // False when the server programs are not installed (the reason in erro()).
    bool instalado() const { return m_instalado; }
    // "" when running; otherwise why it is not.
    QString erro() const { return m_erro; }
    int porta() const { return m_porta; }
    // The connection text of a database on this server.
    QString conexao(const QString& banco) const;
    // A new database holding the demo shop made for today's date of the program clock and
    // the program folder; its name, or "" on failure (erro() says why).
    QString novoBancoDemo();
    // A new empty database.
    QString novoBancoVazio();
    // Stops the server at once, as a crash or a pulled cable would (pg_ctl stop -m immediate),
    // and starts it again on the same port; true when it went as asked.
    bool para();
    bool inicia();

private:
    ServidorPostgres();
    bool executa(const QString& sql);
    bool rodaComoPostgres(const QString& programa, const QStringList& argumentos,
                          QString* saida = nullptr);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_dados;
    QString m_opcoes;
    int m_porta = 0;
    bool m_instalado = false;
    bool m_comoPostgres = false;
    QString m_erro;
    QHash<QString, QString> m_modelos;
    int m_contador = 0;
};

// The engine the database tests of this run use: BRISVEL_TESTE_MOTOR=postgresql runs them on
// a ServidorPostgres, otherwise on SQLite files.
bool testeEmPostgres();
