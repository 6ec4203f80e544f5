#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// What a maker publishes for an update, made with the minisign tool and the throwaway keys
// generated for this build's tests.
namespace publicacao
{
QString chave();        // public key line of the key the test binaries trust
QString segredo();      // its secret key file
QString segredoOutro(); // a second key that nobody trusts

// One package entry; a link when alvo is set.
struct Entrada {
    QString nome;
    QByteArray dados;
    QString alvo;
};
QByteArray tar(const QList<Entrada>& entradas);

// {"nome", "tamanho", "sha256"} of the bytes (nome left out when empty).
QJsonObject assinado(const QString& nome, const QByteArray& dados);
// The metadata of a version: the package, the updater when given, and one signed entry for
// every regular file of the package.
QJsonObject metadados(int versao, const QDateTime& expira, const QByteArray& pacote,
                      const QList<Entrada>& entradas, const QByteArray& atualizador = {});
QByteArray json(const QJsonObject& o);
// A minisign signature file of dados, signed with the given secret key.
// legado: the older format that signs the bytes themselves rather than their BLAKE2b hash.
QByteArray assina(const QByteArray& dados, const QString& chaveSecreta = segredo(),
                  bool legado = false);
} // namespace publicacao
