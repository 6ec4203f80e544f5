/*
 * Gives each test a temporary program folder and a data module over the demo shop or an empty
 * database. PastaTeste points BRISVEL_HOME at its folder for as long as it lives. abreBancoTeste
 * opens an SQLite file in that folder; on a PostgreSQL run, the demo shop instead comes from the
 * shared server, one database per folder reused by every module opened on it. criaRecusa writes a
 * trigger that fails the named writes, in the dialect of the module's engine.
 */
#include "TestSupport.h"
#include "ServidorPostgres.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <cstdlib>

#include <QFile>
#include <QHash>
#include <QtTest>

PastaTeste::PastaTeste()
{
    // The previous value is kept so the destructor can restore it; an empty one is restored as
    // unset.
    m_homeAnterior = qgetenv("BRISVEL_HOME");
    qputenv("BRISVEL_HOME", m_dir.path().toUtf8());
}

PastaTeste::~PastaTeste()
{
    if (m_homeAnterior.isEmpty())
        qunsetenv("BRISVEL_HOME");
    else
        qputenv("BRISVEL_HOME", m_homeAnterior);
}

QString PastaTeste::caminho(const QString& arquivo) const
{
    return arquivo.isEmpty() ? m_dir.path() : m_dir.filePath(arquivo);
}

// Overwrites any existing file; a file that cannot be opened for writing ends the test at once.
void PastaTeste::escreve(const QString& arquivo, const QByteArray& conteudo) const
{
    QFile f(caminho(arquivo));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write test file");
    f.write(conteudo);
}

std::unique_ptr<TDMXAL> abreBancoTeste(const PastaTeste& pasta, bool demo, QString* erro)
{
    // Terminals of a race test open their modules from their own threads.
    static std::atomic<int> contador{0};
    static std::mutex trava;
    // Each module gets its own connection name (teste1, teste2, …), and the atomic counter keeps
    // the names distinct across threads.
    auto dm = std::make_unique<TDMXAL>(QStringLiteral("teste%1").arg(++contador));
    // Only the demo shop moves to PostgreSQL; an empty database stays an SQLite file.
    if (demo && testeEmPostgres()) {
        ServidorPostgres& servidor = ServidorPostgres::compartilhado();
        if (!servidor.instalado()) {
            // CTest counts this code as a skip (SKIP_RETURN_CODE) and shows the reason.
            std::fprintf(stderr, "SKIP: %s\n", qPrintable(servidor.erro()));
            std::exit(77);
        }
        // A second module for the same folder is another terminal on the same shop.
        static QHash<QString, QString> bancos;
        // The lock covers only the lookup and creation of the database; the module opens unlocked,
        // so terminals connect in parallel.
        std::unique_lock<std::mutex> travado(trava);
        QString banco = bancos.value(pasta.caminho());
        if (banco.isEmpty()) {
            banco = servidor.novoBancoDemo();
            // A failed creation stores "", which the next call treats as absent, so it tries
            // again.
            bancos.insert(pasta.caminho(), banco);
        }
        travado.unlock();
        const QString e = banco.isEmpty()
                              ? servidor.erro()
                              : dm->DataModuleCreate(interpretaConexao(servidor.conexao(banco)));
        // With erro the text goes back to the caller; without it a failure is only logged. The
        // module is returned either way.
        if (erro)
            *erro = e;
        else if (!e.isEmpty())
            qWarning("%s", qPrintable(e));
        return dm;
    }
    DescricaoConexao c;
    c.texto = pasta.caminho(QStringLiteral("shop.db"));
    c.lojaDemo = demo;
    if (!demo) {
        // An existing empty file: no demo shop is made in it.
        pasta.escreve(QStringLiteral("shop.db"), QByteArray());
    }
    const QString e = dm->DataModuleCreate(c);
    if (erro)
        *erro = e;
    return dm;
}

void criaRecusa(TDMXAL& dm, const QString& nome, const QString& quando, const QString& condicao,
                const QString& mensagem)
{
    // A PostgreSQL trigger calls a function, so the message lives in a plpgsql function named
    // nome_f; SQLite takes the body inline.
    if (dm.motor() == Motor::PostgreSQL) {
        dm.ExecutaSQL(QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger AS $$BEGIN RAISE "
                                     "EXCEPTION '%2'; END$$ LANGUAGE plpgsql")
                          .arg(nome, mensagem));
        // Example: nome "r", quando "BEFORE INSERT ON CMD_ITEM", condicao "NEW.COD_PROD = 40" give
        // "CREATE TRIGGER r BEFORE INSERT ON CMD_ITEM FOR EACH ROW WHEN (NEW.COD_PROD = 40)
        // EXECUTE FUNCTION r_f()"; an empty condicao drops the WHEN part.
        dm.ExecutaSQL(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW %3EXECUTE FUNCTION %1_f()")
                          .arg(nome, quando,
                               condicao.isEmpty() ? QString()
                                                  : QStringLiteral("WHEN (") + condicao +
                                                        QStringLiteral(") ")));
        return;
    }
    // SQLite takes WHEN without parentheses and aborts the write through RAISE(ABORT).
    dm.ExecutaSQL(QStringLiteral("CREATE TRIGGER %1 %2 %3BEGIN SELECT RAISE(ABORT, '%4'); END")
                      .arg(nome, quando,
                           condicao.isEmpty() ? QString()
                                              : QStringLiteral("WHEN ") + condicao +
                                                    QLatin1Char(' '),
                           mensagem));
}
