#include "Instalador.h"

#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace
{
const QString kIni = QStringLiteral("AtualizaSys.ini");
const QString kSecao = QStringLiteral("Atualizacao");

QByteArray hashDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QByteArray();
    return h.result().toHex();
}

QByteArray hashPublicado(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    static const QRegularExpression hex(QStringLiteral("^\\s*([0-9a-fA-F]{64})(\\s|$)"));
    const auto m = hex.match(QString::fromLatin1(f.read(4096)));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

// A name inside the package that stays inside the folder: relative, without "..".
QString nomeSeguro(QString nome)
{
    while (nome.startsWith(QStringLiteral("./")))
        nome.remove(0, 2);
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return QString();
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : partes)
        if (p == QStringLiteral("..") || p == QStringLiteral("."))
            return QString();
    return partes.join(QLatin1Char('/'));
}

// Puts origem in place of destino in one step; across file systems through a copy beside it.
bool poeNoLugar(const QString& origem, const QString& destino)
{
    if (std::rename(QFile::encodeName(origem).constData(),
                    QFile::encodeName(destino).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    const QString copia = destino + QStringLiteral(".novo");
    QFile::remove(copia);
    if (!QFile::copy(origem, copia))
        return false;
    QFile::setPermissions(copia, QFile::permissions(origem));
    return std::rename(QFile::encodeName(copia).constData(),
                       QFile::encodeName(destino).constData()) == 0;
}
} // namespace

Instalador::Instalador(QString pasta)
    : inicia([](const QString& programa, const QString& dir) {
          return QProcess::startDetached(programa, {}, dir);
      }),
      m_pasta(std::move(pasta))
{
    if (!m_pasta.endsWith(QLatin1Char('/')))
        m_pasta += QLatin1Char('/');
}

bool Instalador::ativo() const
{
    const auto v = IniFile(m_pasta + kIni).valor(kSecao, QStringLiteral("Ativo"));
    return v && v->toUpper() == QStringLiteral("SIM");
}

QString Instalador::programa() const
{
    // Mover is the program folder followed by the program's full file name.
    const QString mover =
        IniFile(m_pasta + kIni).valor(kSecao, QStringLiteral("Mover")).value_or(QString());
    QString resto = mover;
    if (mover.startsWith(m_pasta))
        resto = mover.mid(m_pasta.size());
    if (resto.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(resto);
    return QDir::cleanPath(m_pasta + resto);
}

QString Instalador::desempacota(const QString& pacote, const QString& destino) const
{
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    archive_read_support_filter_all(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(pacote).constData(), 1 << 16) !=
        ARCHIVE_OK)
        return QStringLiteral("pacote ilegível");
    archive_entry* entrada = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const QString nome = nomeSeguro(QString::fromUtf8(archive_entry_pathname(entrada)));
        const auto tipo = archive_entry_filetype(entrada);
        if (tipo == AE_IFDIR)
            continue;
        if (nome.isEmpty() || tipo != AE_IFREG)
            return QStringLiteral("entrada recusada no pacote: ") +
                   QString::fromUtf8(archive_entry_pathname(entrada));
        const QString caminho = destino + QLatin1Char('/') + nome;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("não foi possível escrever ") + caminho;
        const void* bloco = nullptr;
        size_t tamanho = 0;
        la_int64_t posicao = 0;
        int lido;
        while ((lido = archive_read_data_block(a.get(), &bloco, &tamanho, &posicao)) ==
               ARCHIVE_OK) {
            if (!f.seek(posicao) ||
                f.write(static_cast<const char*>(bloco), qint64(tamanho)) != qint64(tamanho))
                return QStringLiteral("não foi possível escrever ") + caminho;
        }
        if (lido != ARCHIVE_EOF)
            return QStringLiteral("pacote corrompido");
        f.close();
        const int modo = archive_entry_perm(entrada);
        QFile::Permissions p =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (modo & 0100)
            p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;
        f.setPermissions(p | QFile::ReadUser | QFile::WriteUser);
    }
    if (r != ARCHIVE_EOF)
        return QStringLiteral("pacote corrompido");
    return QString();
}

QString Instalador::executa()
{
    if (!ativo())
        return QString();
    const IniFile ini(m_pasta + kIni);
    const QString nomePacote =
        ini.valor(kSecao, QStringLiteral("Pacote")).value_or(QStringLiteral("atualizazul.pak"));
    if (nomeSeguro(nomePacote) != nomePacote || nomePacote.contains(QLatin1Char('/')))
        return QStringLiteral("nome de pacote recusado");
    const QString pacote = m_pasta + nomePacote;
    const QString exe = programa();

    // The program must have ended; the lock is kept so that it cannot start halfway.
    QLockFile lock(trava);
    lock.setStaleLockTime(0);
    if (!trava.isEmpty() && !lock.tryLock(esperaProgramaMs))
        return QStringLiteral("o programa ainda está em execução");

    const QByteArray esperado = hashPublicado(pacote + QStringLiteral(".sha256"));
    if (esperado.isEmpty() || hashDoArquivo(pacote) != esperado)
        return QStringLiteral("pacote não confere com o hash publicado");

    QTemporaryDir preparo(m_pasta + QStringLiteral(".atualizacao-XXXXXX"));
    if (!preparo.isValid())
        return QStringLiteral("não foi possível preparar a atualização");
    const QString erro = desempacota(pacote, preparo.path());
    if (!erro.isEmpty())
        return erro;

    QStringList arquivos;
    QDirIterator it(preparo.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << QDir(preparo.path()).relativeFilePath(it.next());
    const QString nomePrograma = QFileInfo(exe).fileName();
    // The program goes last: until then the old one is whole.
    arquivos.sort();
    if (arquivos.removeAll(nomePrograma) > 0)
        arquivos.append(nomePrograma);
    for (const QString& rel : arquivos) {
        const QString destino = rel == nomePrograma ? exe : m_pasta + rel;
        QDir().mkpath(QFileInfo(destino).path());
        if (!poeNoLugar(preparo.path() + QLatin1Char('/') + rel, destino))
            return QStringLiteral("não foi possível substituir ") + destino;
    }

    IniFile fim(m_pasta + kIni);
    fim.define(kSecao, QStringLiteral("Ativo"), QStringLiteral("Não"));
    fim.grava();
    lock.unlock();
    if (!inicia || !inicia(exe, m_pasta))
        return QStringLiteral("não foi possível iniciar ") + exe;
    return QString();
}
