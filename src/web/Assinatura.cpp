/*
 * Checks a minisign signature with libsodium. VerificaAssinatura takes the last key line from the
 * key text and strictly decodes it with decodifica. It then splits the signature file into its
 * four lines and checks the algorithm and the key id. Next it verifies the Ed25519 signature over
 * the data itself ("Ed") or over its BLAKE2b hash ("ED"), and finally the global signature that
 * binds the trusted comment. iniciaSodio initialises the library once before any verification. The
 * result is an empty string on success, or a Portuguese reason naming the first check that failed.
 */
#include "Assinatura.h"

#include <QList>

#include <sodium.h>

#ifndef BRISVEL_UPDATE_PUBKEY_EMBUTIDA
#define BRISVEL_UPDATE_PUBKEY_EMBUTIDA ""
#endif

namespace
{
// Length of the key id that follows the 2-byte algorithm tag in both the key and the signature.
constexpr int kTamanhoId = 8;

// Strict base64: minisign writes it without line breaks, and anything else is a forged file.
bool decodifica(const QByteArray& texto, QByteArray& saida, qsizetype esperado)
{
    // Surrounding whitespace and newlines are trimmed first. AbortOnBase64DecodingErrors rejects
    // any character outside the alphabet, and the exact length check rejects truncated or padded
    // values.
    const auto r = QByteArray::fromBase64Encoding(
        texto.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != esperado)
        return false;
    saida = r.decoded;
    return true;
}

bool iniciaSodio()
{
    // The function-local static runs sodium_init on the first call only and caches the result, so
    // a failed initialisation is not retried.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

QString ChavePublicaEmbutida()
{
    return QString::fromLatin1(BRISVEL_UPDATE_PUBKEY_EMBUTIDA).trimmed();
}

QString VerificaAssinatura(const QByteArray& dados, const QByteArray& assinatura,
                           const QString& chave)
{
    if (!iniciaSodio())
        return QStringLiteral("biblioteca de assinaturas indisponível");
    if (chave.trimmed().isEmpty())
        return QStringLiteral("este programa foi compilado sem a chave pública de atualização");
    // A key file may be given whole: its last non-empty line is the key.
    QByteArray linhaChave;
    // Each non-empty, non-comment line overwrites the previous one, so the last one wins; a bare
    // key line on its own works the same way.
    for (const QByteArray& l : chave.toLatin1().split('\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith("untrusted comment:"))
            linhaChave = l.trimmed();
    QByteArray pk;
    // A key decodes to exactly 2 + 8 + 32 = 42 bytes: the "Ed" tag, the key id and the Ed25519
    // public key.
    if (!decodifica(linhaChave, pk, 2 + kTamanhoId + crypto_sign_PUBLICKEYBYTES) ||
        !pk.startsWith("Ed"))
        return QStringLiteral("chave pública de atualização inválida");

    // A trailing CR is removed from each line so CRLF files parse the same way as LF files.
    QList<QByteArray> linhas = assinatura.split('\n');
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    // Expected layout: untrusted comment, signature, trusted comment, global signature. Any lines
    // after the fourth are ignored.
    if (linhas.size() < 4 || !linhas[0].startsWith("untrusted comment:") ||
        !linhas[2].startsWith("trusted comment: "))
        return QStringLiteral("assinatura ausente ou ilegível");
    QByteArray sig, global;
    // The signature is 2 + 8 + 64 = 74 bytes (tag, key id, signature). The global signature is the
    // bare 64 bytes.
    if (!decodifica(linhas[1], sig, 2 + kTamanhoId + crypto_sign_BYTES) ||
        !decodifica(linhas[3], global, crypto_sign_BYTES))
        return QStringLiteral("assinatura ausente ou ilegível");
    const QByteArray algoritmo = sig.left(2);
    if (algoritmo != "Ed" && algoritmo != "ED")
        return QStringLiteral("algoritmo de assinatura desconhecido");
    // Comparing key ids first gives a clearer message than a failed cryptographic check when the
    // file was signed with a different key.
    if (sig.mid(2, kTamanhoId) != pk.mid(2, kTamanhoId))
        return QStringLiteral("assinada por outra chave");

    const auto* chavePk = reinterpret_cast<const unsigned char*>(pk.constData() + 2 + kTamanhoId);
    const auto* assinaturaBruta =
        reinterpret_cast<const unsigned char*>(sig.constData() + 2 + kTamanhoId);
    int r;
    if (algoritmo == "ED") {
        // For "ED", the whole data is hashed with unkeyed BLAKE2b into 64 bytes, and the signature
        // is checked over that digest rather than over the data.
        unsigned char resumo[crypto_generichash_BYTES_MAX];
        crypto_generichash(resumo, sizeof resumo,
                           reinterpret_cast<const unsigned char*>(dados.constData()),
                           quint64(dados.size()), nullptr, 0);
        r = crypto_sign_verify_detached(assinaturaBruta, resumo, sizeof resumo, chavePk);
    } else {
        r = crypto_sign_verify_detached(assinaturaBruta,
                                        reinterpret_cast<const unsigned char*>(dados.constData()),
                                        quint64(dados.size()), chavePk);
    }
    if (r != 0)
        return QStringLiteral("assinatura não confere");
    // The trusted comment is signed together with the signature itself.
    const QByteArray comentario = linhas[2].mid(int(sizeof("trusted comment: ")) - 1);
    // The global signature covers the raw 64-byte signature followed by the comment, so any change
    // to the trusted comment makes this check fail.
    const QByteArray global_dados = sig.right(crypto_sign_BYTES) + comentario;
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(global.constData()),
            reinterpret_cast<const unsigned char*>(global_dados.constData()),
            quint64(global_dados.size()), chavePk) != 0)
        return QStringLiteral("assinatura não confere");
    return QString();
}
