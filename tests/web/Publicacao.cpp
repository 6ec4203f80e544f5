/*
 * Builds the pieces of a signed update for the web tests. tar makes a package with a short python3
 * script, and metadados describes that package, an optional updater and each regular file by size
 * and SHA-256. json turns the metadata into bytes, and assina signs those bytes with the minisign
 * tool. The usual order is tar, then metadados over its bytes and entries, then json, then assina.
 * The key getters return strings fixed at build time through macros.
 */
#include "Publicacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace publicacao
{
QString chave()
{
    return QStringLiteral(CHAVE_TESTE);
}

QString segredo()
{
    return QStringLiteral(SEGREDO_TESTE);
}

QString segredoOutro()
{
    return QStringLiteral(SEGREDO_OUTRO);
}

QByteArray tar(const QList<Entrada>& entradas)
{
    // The temporary folder holds each entry's bytes and the package, and is removed on return,
    // after the package has been read.
    QTemporaryDir origem;
    // After the package path, the script reads its arguments in threes (name, data file, link
    // target): a non-empty target makes a symbolic link with no data, otherwise the file's bytes
    // are stored with mode 755.
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, tarfile, io\n"
                                    "with tarfile.open(sys.argv[1], 'w') as t:\n"
                                    "    for i in range(2, len(sys.argv), 3):\n"
                                    "        info = tarfile.TarInfo(sys.argv[i])\n"
                                    "        info.mode = 0o755\n"
                                    "        if sys.argv[i + 2]:\n"
                                    "            info.type = tarfile.SYMTYPE\n"
                                    "            info.linkname = sys.argv[i + 2]\n"
                                    "            t.addfile(info)\n"
                                    "            continue\n"
                                    "        dados = open(sys.argv[i + 1], 'rb').read()\n"
                                    "        info.size = len(dados)\n"
                                    "        t.addfile(info, io.BytesIO(dados))\n"),
                     origem.filePath(QStringLiteral("pacote.tar"))};
    // Entry data goes into files named 0, 1, 2 and so on, so entry names with slashes need no
    // folders here.
    int n = 0;
    for (const Entrada& e : entradas) {
        const QString arquivo = origem.filePath(QString::number(n++));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("tar");
        f.write(e.dados);
        f.close();
        args << e.nome << arquivo << e.alvo;
    }
    QProcess p;
    p.start(QStringLiteral("python3"), args);
    // If python3 runs past a minute or exits non-zero, tar throws instead of returning a partial
    // package.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("tar: python3 failed");
    QFile pacote(origem.filePath(QStringLiteral("pacote.tar")));
    pacote.open(QIODevice::ReadOnly);
    return pacote.readAll();
}

QJsonObject assinado(const QString& nome, const QByteArray& dados)
{
    QJsonObject o{
        {QStringLiteral("tamanho"), double(dados.size())},
        {QStringLiteral("sha256"),
         QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex())}};
    // With an empty name the key is left out, which is how the package and updater entries are
    // written.
    if (!nome.isEmpty())
        o.insert(QStringLiteral("nome"), nome);
    return o;
}

QJsonObject metadados(int versao, const QDateTime& expira, const QByteArray& pacote,
                      const QList<Entrada>& entradas, const QByteArray& atualizador)
{
    QJsonArray arquivos;
    // Links are skipped, so only entries without a target are listed with their size and hash.
    for (const Entrada& e : entradas)
        if (e.alvo.isEmpty())
            arquivos.append(assinado(e.nome, e.dados));
    QJsonObject o{{QStringLiteral("versao"), versao},
                  {QStringLiteral("expira"), expira.toUTC().toString(Qt::ISODate)},
                  {QStringLiteral("pacote"), assinado(QString(), pacote)},
                  {QStringLiteral("arquivos"), arquivos}};
    if (!atualizador.isEmpty())
        o.insert(QStringLiteral("atualizador"), assinado(QString(), atualizador));
    return o;
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson();
}

QByteArray assina(const QByteArray& dados, const QString& chaveSecreta, bool legado)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("atualizacao.json"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    f.close();
    QProcess p;
    // -S signs, -s names the secret key and -m the file; minisign writes the signature next to it
    // with .minisig added, which is read back below.
    QStringList args{QStringLiteral("-S"), QStringLiteral("-s"), chaveSecreta, QStringLiteral("-m"),
                     arquivo};
    if (legado)
        args << QStringLiteral("-l");
    p.start(QStringLiteral(MINISIGN), args);
    // With its input closed, any read minisign makes gets end of file rather than blocking until
    // the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        throw std::runtime_error("minisign -S failed");
    QFile sig(arquivo + QStringLiteral(".minisig"));
    sig.open(QIODevice::ReadOnly);
    return sig.readAll();
}
} // namespace publicacao
