#pragma once

#include <QByteArray>
#include <QString>

// The maker's public key for updates, a minisign public key line ("RW..."), fixed when the
// program is built; empty when the build has none, and then every update is refused.
QString ChavePublicaEmbutida();

// Checks a minisign signature file (legacy or pre-hashed Ed25519, with its trusted comment)
// over dados against the public key line chave. Empty when it verifies; otherwise why not.
QString VerificaAssinatura(const QByteArray& dados, const QByteArray& assinatura,
                           const QString& chave);
