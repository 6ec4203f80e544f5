#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

inline const QString kMetadados = QStringLiteral("atualizacao.json");
inline const QString kMetadadosAssinatura = QStringLiteral("atualizacao.json.minisig");
inline constexpr qint64 kLimiteMetadados = 64 * 1024;

// A file the maker signed: where it goes (or the download's name), its length and SHA-256.
struct ArquivoAssinado {
    QString nome;
    qint64 tamanho = -1;
    QByteArray sha256; // hex, lower case
};

// What the maker signed about one update: atualizacao.json, e.g.
//   {"versao": 4005, "expira": "2027-01-31T00:00:00Z",
//    "pacote": {"tamanho": 1234, "sha256": "..."},
//    "atualizador": {"tamanho": 567, "sha256": "..."},
//    "arquivos": [{"nome": "brisvel", "tamanho": 1200, "sha256": "..."}]}
struct MetadadosAtualizacao {
    int versao = 0;
    QDateTime expira;
    ArquivoAssinado pacote;                     // atualizazul.pak as served
    std::optional<ArquivoAssinado> atualizador; // AtualizaSys.ex as served, when published
    QList<ArquivoAssinado> arquivos;            // the package's files, named in the program folder

    const ArquivoAssinado* arquivo(const QString& nome) const;
};

// Verifies the signature with chave and reads the metadata; nothing, with the reason in erro,
// when the signature fails or the content is malformed, names a file outside the program
// folder or a data file.
std::optional<MetadadosAtualizacao> LeMetadados(const QByteArray& json, const QByteArray& minisig,
                                                const QString& chave, QString& erro);

// Whether verified metadata may be installed on this machine now: not expired, above the
// installed version and not older than the newest metadata accepted here before. Empty when
// it may; otherwise why not.
QString AceitaMetadados(const MetadadosAtualizacao& m, const QDateTime& agora, int verApp,
                        int ultimaAceita);

// A name inside the program folder: relative, '/'-separated, without "." or "..". Empty when
// the name leaves the folder.
QString NomeSeguro(QString nome);
// Files of the shop rather than of the program: the database, configuration, logs and the
// update's own instructions. An update never writes them.
bool ArquivoDeDados(const QString& nome);

// The record of the update road in Zulo_Control.ini [Atualizacao].
int VersaoAceita(); // newest metadata version accepted here
void GravaVersaoAceita(int v);
int VersaoJaInstalada(); // newest version the updater installed here
void GravaVersaoInstalada(int v);
