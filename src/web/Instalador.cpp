/*
 * Installs a signed update into the program folder as AtualizaSys.ini directs, then restarts the
 * program. executa checks that the instructions are active, resolves the program path with
 * programa and holds the program's lock file. It then calls instala, records the outcome with
 * GravaResultadoInstalacao and switches the instructions off. instala checks the package against
 * metadata read again through LeMetadados, unpacks it into a staging folder with desempacota and
 * backs up every existing destination. It renames the staged files in through renomeia and undoes
 * the renames on failure. RetiraResultadoInstalacao and LimpaRestosAtualizacao are for the
 * program's next start.
 */
#include "Instalador.h"

#include "Assinatura.h"
#include "MetadadosAtualizacao.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
// The instructions and the outcome both live in this file in the program folder, under different
// sections.
const QString kIni = QStringLiteral("AtualizaSys.ini");
const QString kSecao = QStringLiteral("Atualizacao");
const QString kSecaoResultado = QStringLiteral("Resultado");
const QString kPrefixoPreparo = QStringLiteral(".atualizacao-");
// This prefix begins with kPrefixoPreparo, so the ".atualizacao-*" pattern in
// LimpaRestosAtualizacao also matches backup folders.
const QString kPrefixoCopia = QStringLiteral(".atualizacao-copia-");

// Returns lower-case hex, or empty when the file cannot be opened or read. An empty result never
// equals a signed hash, which leArquivo in the metadata requires to be 64 hex characters.
QByteArray hashDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QByteArray();
    return h.result().toHex();
}

// Reads no more than limite bytes, so a longer file arrives cut. An unopenable file gives an empty
// array.
QByteArray leArquivo(const QString& caminho, qint64 limite)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(limite);
}

// Flushes a file or a folder to the disk.
bool sincroniza(const QString& caminho)
{
    // Opening a folder read-only and fsyncing it makes renames inside it durable. Returns false
    // when either the open or the fsync fails.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Puts origem in place of destino in one step; across file systems through a copy beside it.
bool poeNoLugar(const QString& origem, const QString& destino)
{
    if (std::rename(QFile::encodeName(origem).constData(),
                    QFile::encodeName(destino).constData()) == 0)
        return true;
    // Any error other than a cross-file-system rename is a failure. No copy is attempted then.
    if (errno != EXDEV)
        return false;
    // The copy sits beside destino, on the same file system, so the final rename still replaces
    // destino in one step.
    const QString copia = destino + QStringLiteral(".novo");
    // A ".novo" left by an earlier attempt is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(copia);
    if (!QFile::copy(origem, copia))
        return false;
    QFile::setPermissions(copia, QFile::permissions(origem));
    sincroniza(copia);
    return std::rename(QFile::encodeName(copia).constData(),
                       QFile::encodeName(destino).constData()) == 0;
}

// Unpacks the package into destino, accepting only regular files the metadata lists, each
// exactly as signed, and every listed file once.
QString desempacota(const QString& pacote, const QString& destino, const MetadadosAtualizacao& m)
{
    // The reader is freed on every one of the early returns below.
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    // Any compression filter libarchive knows is accepted, but only the tar format.
    archive_read_support_filter_all(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(pacote).constData(), 1 << 16) !=
        ARCHIVE_OK)
        return QStringLiteral("pacote ilegível");
    // Names already written; used to refuse repeats and, at the end, to find listed files that
    // never appeared.
    QSet<QString> extraidos;
    archive_entry* entrada = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const QString original = QString::fromUtf8(archive_entry_pathname(entrada));
        // The name is normalised the same way the metadata names were checked, e.g. "./bin/x"
        // becomes "bin/x". Absolute names and names with ".." come back empty.
        const QString nome = NomeSeguro(original);
        const auto tipo = archive_entry_filetype(entrada);
        // Folder entries are skipped because folders are made with mkpath for each file. A folder
        // entry whose name is unsafe falls through and is refused.
        if (tipo == AE_IFDIR && !nome.isEmpty())
            continue;
        // Symlinks, devices, hard links and unsafe names stop the whole unpacking rather than
        // being skipped.
        if (nome.isEmpty() || tipo != AE_IFREG || archive_entry_hardlink(entrada))
            return QStringLiteral("entrada recusada no pacote: ") + original;
        const ArquivoAssinado* assinado = m.arquivo(nome);
        if (!assinado)
            return QStringLiteral("arquivo não listado nos metadados: ") + nome;
        // Refusing a repeat keeps a second entry from overwriting a file that has already been
        // verified.
        if (extraidos.contains(nome))
            return QStringLiteral("arquivo repetido no pacote: ") + nome;
        extraidos.insert(nome);
        const QString caminho = destino + QLatin1Char('/') + nome;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("não foi possível escrever ") + caminho;
        // The hash covers exactly the bytes written to disk, block by block.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const void* bloco = nullptr;
        size_t tamanho = 0;
        la_int64_t posicao = 0;
        qint64 escrito = 0;
        int lido;
        while ((lido = archive_read_data_block(a.get(), &bloco, &tamanho, &posicao)) ==
               ARCHIVE_OK) {
            // Sparse holes would be skipped by the hash: a signed file is written whole.
            if (posicao != escrito)
                return QStringLiteral("pacote corrompido");
            escrito += qint64(tamanho);
            // The length is checked per block, so an oversized entry stops before more than the
            // signed length plus one block is written.
            if (escrito > assinado->tamanho)
                return nome + QStringLiteral(" é maior que o assinado");
            hash.addData(QByteArrayView(static_cast<const char*>(bloco), qsizetype(tamanho)));
            if (f.write(static_cast<const char*>(bloco), qint64(tamanho)) != qint64(tamanho))
                return QStringLiteral("não foi possível escrever ") + caminho;
        }
        if (lido != ARCHIVE_EOF)
            return QStringLiteral("pacote corrompido");
        // Both length and hash must match. Both sides are lower-case hex, since leArquivo lowers
        // the signed value.
        if (escrito != assinado->tamanho || hash.result().toHex() != assinado->sha256)
            return nome + QStringLiteral(" não confere com o hash assinado");
        // The staged file is forced to disk before it can be renamed over a working one.
        if (!f.flush() || ::fsync(f.handle()) != 0)
            return QStringLiteral("não foi possível escrever ") + caminho;
        f.close();
        // Only the owner-execute bit of the archive counts. For example, mode 0755 gives rwxr-xr-x
        // and 0644 gives rw-r--r--, and no other archive bits are carried over.
        const int modo = archive_entry_perm(entrada);
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther | QFile::ReadUser | QFile::WriteUser;
        if (modo & 0100)
            p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;
        f.setPermissions(p);
    }
    // Only a clean end of archive counts as success; any other reader result is corruption.
    if (r != ARCHIVE_EOF)
        return QStringLiteral("pacote corrompido");
    // Each listed file must have been unpacked, so a package missing a file is refused before
    // anything is replaced.
    for (const ArquivoAssinado& l : m.arquivos)
        if (!extraidos.contains(l.nome))
            return QStringLiteral("arquivo ausente do pacote: ") + l.nome;
    return QString();
}

// Every folder under raiz (itself included), deepest first.
QStringList pastas(const QString& raiz)
{
    // The list grows while it is walked, so every level is visited breadth first. For root R with
    // R/a and R/a/b the result is [R/a/b, R/a, R] after the reverse. Symlinked folders are not
    // followed.
    QStringList r{raiz};
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QStringList filhos = QDir(r[i]).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::NoSymLinks);
        for (const QString& f : filhos)
            r << r[i] + QLatin1Char('/') + f;
    }
    std::reverse(r.begin(), r.end());
    return r;
}
} // namespace

// The key, the starter and the renamer are public members set to defaults here, so a caller can
// replace them before executa.
Instalador::Instalador(QString pasta)
    : chavePublica(ChavePublicaEmbutida()), inicia([](const QString& programa, const QString& dir) {
          return QProcess::startDetached(programa, {}, dir);
      }),
      renomeia(poeNoLugar), m_pasta(std::move(pasta))
{
    // The trailing '/' lets later code build paths by plain concatenation and lets programa strip
    // the folder prefix from Mover.
    if (!m_pasta.endsWith(QLatin1Char('/')))
        m_pasta += QLatin1Char('/');
}

bool Instalador::ativo() const
{
    const auto v = IniFile(m_pasta + kIni).valor(kSecao, QStringLiteral("Ativo"));
    // The comparison ignores case, so "Sim" counts; a missing key means inactive.
    return v && v->toUpper() == QStringLiteral("SIM");
}

QString Instalador::programa() const
{
    // Mover is the program folder followed by the program's full file name.
    const QString mover =
        IniFile(m_pasta + kIni).valor(kSecao, QStringLiteral("Mover")).value_or(QString());
    // With m_pasta "/opt/z/", a Mover of "/opt/z/brisvel" gives "/opt/z/brisvel" and a Mover of
    // "bin/x" gives "/opt/z/bin/x". An absolute Mover outside the folder is kept as it is,
    // cleaned.
    QString resto = mover;
    if (mover.startsWith(m_pasta))
        resto = mover.mid(m_pasta.size());
    if (resto.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(resto);
    return QDir::cleanPath(m_pasta + resto);
}

QString Instalador::executa()
{
    // When inactive, nothing is read further, written or started, and the result is empty.
    if (!ativo())
        return QString();
    const QString exe = programa();

    // The program must have ended; the lock is kept so that it cannot start halfway.
    QLockFile lock(trava);
    // With a stale time of 0 the lock is not treated as stale because of its age.
    lock.setStaleLockTime(0);
    // An empty trava skips the wait. Otherwise tryLock waits up to esperaProgramaMs (default
    // 120000, two minutes). On a timeout nothing has changed and Ativo is still set, so a later
    // run tries again.
    if (!trava.isEmpty() && !lock.tryLock(esperaProgramaMs))
        return QStringLiteral("o programa ainda está em execução");

    ResultadoInstalacao resultado;
    // versao is 0 unless instala got far enough to read the metadata.
    const QString erro = instala(exe, resultado.versao);
    resultado.instalada = erro.isEmpty();
    resultado.motivo = erro;
    // The outcome is written before Ativo is switched off, and Ativo goes off even on failure, so
    // a failing update is not retried on every run.
    GravaResultadoInstalacao(m_pasta, resultado);
    IniFile fim(m_pasta + kIni);
    fim.define(kSecao, QStringLiteral("Ativo"), QStringLiteral("Não"));
    fim.grava();
    sincroniza(m_pasta + kIni);
    // The lock is released before the start, so the restarted program can take it.
    lock.unlock();
    // The program comes back either way: the new one, or the old one kept whole.
    if (!inicia || !inicia(exe, m_pasta))
        return erro.isEmpty() ? QStringLiteral("não foi possível iniciar ") + exe : erro;
    return erro;
}

QString Instalador::instala(const QString& exe, int& versao)
{
    const IniFile ini(m_pasta + kIni);
    const QString nomePacote =
        ini.valor(kSecao, QStringLiteral("Pacote")).value_or(QStringLiteral("atualizazul.pak"));
    // The package name must be one safe path component. "../x.pak" normalises to empty and
    // "a/b.pak" contains '/', so both are refused.
    if (NomeSeguro(nomePacote) != nomePacote || nomePacote.contains(QLatin1Char('/')))
        return QStringLiteral("nome de pacote recusado");
    const QString pacote = m_pasta + nomePacote;

    QString erro;
    // The metadata is verified again here with chavePublica. The signature file is read up to 4096
    // bytes.
    const std::optional<MetadadosAtualizacao> m =
        LeMetadados(leArquivo(m_pasta + kMetadados, kLimiteMetadados),
                    leArquivo(m_pasta + kMetadadosAssinatura, 4096), chavePublica, erro);
    if (!m)
        return erro;
    // versao is set this early, so a later failure still reports which version was attempted.
    versao = m->versao;
    // The size is compared first, so a package of the wrong length is never hashed.
    if (QFileInfo(pacote).size() != m->pacote.tamanho || hashDoArquivo(pacote) != m->pacote.sha256)
        return QStringLiteral("pacote não confere com o hash assinado");

    // Staging sits inside the program folder, so renames to the destinations normally stay on one
    // file system. QTemporaryDir removes the folder on every return.
    QTemporaryDir preparo(m_pasta + kPrefixoPreparo + QStringLiteral("XXXXXX"));
    if (!preparo.isValid())
        return QStringLiteral("não foi possível preparar a atualização");
    erro = desempacota(pacote, preparo.path(), *m);
    if (!erro.isEmpty())
        return erro;
    for (const QString& p : pastas(preparo.path()))
        sincroniza(p);

    QStringList arquivos;
    for (const ArquivoAssinado& a : m->arquivos)
        arquivos << a.nome;
    const QString nomePrograma = QFileInfo(exe).fileName();
    // The program goes last: until then the old one is whole.
    arquivos.sort();
    if (arquivos.removeAll(nomePrograma) > 0)
        arquivos.append(nomePrograma);
    // Only the entry named like the program's file goes to exe, which may lie outside m_pasta
    // through Mover. Every other name is relative to m_pasta.
    const auto destinoDe = [&](const QString& rel) {
        return rel == nomePrograma ? exe : m_pasta + rel;
    };

    // A copy of every file about to be replaced, on disk before the first one is touched.
    QTemporaryDir copia(m_pasta + kPrefixoCopia + QStringLiteral("XXXXXX"));
    if (!copia.isValid())
        return QStringLiteral("não foi possível preparar a cópia de segurança");
    QSet<QString> copiados;
    for (const QString& rel : arquivos) {
        const QString destino = destinoDe(rel);
        const QFileInfo info(destino);
        // A symlink or non-file destination refuses the update before any file is touched.
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            return QStringLiteral("destino recusado: ") + destino;
        // A destination that does not exist yet gets no backup; undoing the update removes it
        // instead.
        if (!info.exists())
            continue;
        const QString guardado = copia.path() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(guardado).path());
        // A backup that cannot be flushed counts as failed, since undoing the update depends on
        // it.
        if (!QFile::copy(destino, guardado) || !sincroniza(guardado))
            return QStringLiteral("não foi possível copiar ") + destino;
        copiados.insert(rel);
    }
    for (const QString& p : pastas(copia.path()))
        sincroniza(p);

    QStringList substituidos;
    QString falha;
    // This stops at the first failed rename; substituidos holds, in order, the files already
    // replaced.
    for (const QString& rel : arquivos) {
        const QString destino = destinoDe(rel);
        // Folders for newly listed files are created before the rename.
        QDir().mkpath(QFileInfo(destino).path());
        if (!renomeia(preparo.path() + QLatin1Char('/') + rel, destino)) {
            falha = QStringLiteral("não foi possível substituir ") + destino;
            break;
        }
        substituidos << rel;
    }
    if (!falha.isEmpty()) {
        // Back to the old files, newest change first; a file that was new goes away.
        bool restaurou = true;
        // Undoing runs in reverse, so the program, replaced last, is restored first.
        for (auto it = substituidos.crbegin(); it != substituidos.crend(); ++it) {
            const QString destino = destinoDe(*it);
            if (copiados.contains(*it))
                restaurou = poeNoLugar(copia.path() + QLatin1Char('/') + *it, destino) && restaurou;
            else
                restaurou = QFile::remove(destino) && restaurou;
        }
        // Flushes both folders that may hold restored files: the program folder and the folder of
        // exe.
        sincroniza(m_pasta);
        sincroniza(QFileInfo(exe).path());
        // What could not be restored stays in the copy for the next start to find.
        if (!restaurou) {
            copia.setAutoRemove(false);
            falha += QStringLiteral("; a cópia de segurança ficou em ") + copia.path();
        }
        return falha;
    }
    // Flushes the folder of each destination so the completed renames survive a crash.
    for (const QString& rel : arquivos)
        sincroniza(QFileInfo(destinoDe(rel)).path());

    // Records the installed version in Zulo_Control.ini in the program folder, under the same key
    // GravaVersaoInstalada writes.
    IniFile controle(m_pasta + QStringLiteral("Zulo_Control.ini"));
    controle.define(kSecao, QStringLiteral("VersaoInstalada"), QString::number(m->versao));
    controle.grava();
    versao = m->versao;
    return QString();
}

void GravaResultadoInstalacao(const QString& pasta, const ResultadoInstalacao& r)
{
    // QDir::filePath works whether or not pasta ends in '/'. Motivo is empty for a successful
    // install.
    IniFile ini(QDir(pasta).filePath(kIni));
    ini.define(kSecaoResultado, QStringLiteral("Situacao"),
               r.instalada ? QStringLiteral("Instalada") : QStringLiteral("Falhou"));
    ini.define(kSecaoResultado, QStringLiteral("Versao"), QString::number(r.versao));
    ini.define(kSecaoResultado, QStringLiteral("Motivo"), r.motivo);
    ini.grava();
}

std::optional<ResultadoInstalacao> RetiraResultadoInstalacao(const QString& pasta)
{
    IniFile ini(QDir(pasta).filePath(kIni));
    const QString situacao =
        ini.valor(kSecaoResultado, QStringLiteral("Situacao")).value_or(QString());
    // An empty Situacao means no outcome is pending, including after an earlier call has taken it.
    if (situacao.isEmpty())
        return std::nullopt;
    ResultadoInstalacao r;
    // Any Situacao other than "Instalada" reads as a failure.
    r.instalada = situacao == QStringLiteral("Instalada");
    r.versao = ini.valor(kSecaoResultado, QStringLiteral("Versao")).value_or(QString()).toInt();
    r.motivo = ini.valor(kSecaoResultado, QStringLiteral("Motivo")).value_or(QString());
    // Only Situacao is cleared. Versao and Motivo stay in the file but are not returned again.
    ini.define(kSecaoResultado, QStringLiteral("Situacao"), QString());
    ini.grava();
    return r;
}

void LimpaRestosAtualizacao(const QString& pasta)
{
    const QDir d(pasta);
    // The pattern matches both staging and backup folders, including a backup kept after a failed
    // restore. Symlinked folders are left alone.
    const QStringList restos = d.entryList({kPrefixoPreparo + QLatin1Char('*')},
                                           QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& r : restos)
        QDir(d.filePath(r)).removeRecursively();
}
