/*
 * Reads and checks the maker's signed update metadata, screens file names, and keeps the update
 * version record. LeMetadados verifies the signature over the raw bytes before parsing anything.
 * It then uses leArquivo for each size-and-hash entry, and NomeSeguro and ArquivoDeDados for each
 * listed name. AceitaMetadados decides whether verified metadata may be installed. The version
 * functions read and write Zulo_Control.ini through LeIni and GravaIni.
 */
#include "MetadadosAtualizacao.h"

#include "Assinatura.h"
#include "platform/Arquivos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace
{
const QString kControle = QStringLiteral("Zulo_Control.ini");
const QString kSecao = QStringLiteral("Atualizacao");

bool leArquivo(const QJsonValue& v, bool comNome, ArquivoAssinado& a)
{
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    const QJsonValue tamanho = o.value(QStringLiteral("tamanho"));
    const QString sha = o.value(QStringLiteral("sha256")).toString();
    // tamanho must be a whole JSON number from 0 to 1e13, which keeps the qint64 conversion exact:
    // 12.5 converts to 12, fails the comparison and is refused. sha256 must be exactly 64 hex
    // characters.
    if (!tamanho.isDouble() || tamanho.toDouble() < 0 || tamanho.toDouble() > 1e13 ||
        tamanho.toDouble() != double(qint64(tamanho.toDouble())) || !hex.match(sha).hasMatch())
        return false;
    a.tamanho = qint64(tamanho.toDouble());
    // Lowered so that it compares with QCryptographicHash::toHex output.
    a.sha256 = sha.toLower().toLatin1();
    // Only list entries carry a name; pacote and atualizador get fixed names from LeMetadados.
    if (comNome) {
        const QJsonValue nome = o.value(QStringLiteral("nome"));
        if (!nome.isString())
            return false;
        a.nome = nome.toString();
    }
    return true;
}
} // namespace

const ArquivoAssinado* MetadadosAtualizacao::arquivo(const QString& nome) const
{
    // The search is linear, exact and case-sensitive. LeMetadados refuses duplicate names, so at
    // most one entry matches. The pointer stays valid only while arquivos is unchanged.
    for (const ArquivoAssinado& a : arquivos)
        if (a.nome == nome)
            return &a;
    return nullptr;
}

QString NomeSeguro(QString nome)
{
    // Leading "./" is stripped repeatedly, and empty components are dropped below, so "././bin//x"
    // gives "bin/x". Callers compare the result with the input to require names that are already
    // in this form.
    while (nome.startsWith(QStringLiteral("./")))
        nome.remove(0, 2);
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')) || nome.contains(QChar(0)))
        return QString();
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : partes)
        if (p == QStringLiteral("..") || p == QStringLiteral("."))
            return QString();
    return partes.join(QLatin1Char('/'));
}

bool ArquivoDeDados(const QString& nome)
{
    // Lower-cased, so "Loja.INI" and "dados.DB3" match as data.
    const QString n = nome.toLower();
    const QString base = n.section(QLatin1Char('/'), -1);
    static const QRegularExpression dados(QStringLiteral(
        "(\\.ini|\\.db[^/]*|\\.sqlite[^/]*|\\.log|\\.log\\.[^/]*|-journal|-wal|-shm)$"));
    if (dados.match(base).hasMatch())
        return true;
    // startsWith also covers atualizacao.json.minisig and any download name that continues these
    // names.
    if (base.startsWith(QStringLiteral("atualizacao.json")) ||
        base.startsWith(QStringLiteral("atualizazul.pak")))
        return true;
    // Log folders and the update's own staging and backup folders.
    const QStringList partes = n.split(QLatin1Char('/'));
    // Only folder components are checked: "logs/a.txt" is data, while a file named "log" is not.
    for (qsizetype i = 0; i + 1 < partes.size(); ++i)
        if (partes[i] == QStringLiteral("log") || partes[i] == QStringLiteral("logs") ||
            partes[i].startsWith(QStringLiteral(".atualizacao")))
            return true;
    return false;
}

std::optional<MetadadosAtualizacao> LeMetadados(const QByteArray& json, const QByteArray& minisig,
                                                const QString& chave, QString& erro)
{
    // Nothing is parsed until the signature over the exact bytes passes.
    erro = VerificaAssinatura(json, minisig, chave);
    if (!erro.isEmpty())
        return std::nullopt;
    // A generic reason is set first so that each later nullopt carries one; some cases override
    // it.
    erro = QStringLiteral("metadados ilegíveis");
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    MetadadosAtualizacao m;
    const QJsonValue versao = o.value(QStringLiteral("versao"));
    // versao must be a positive whole number: 4005 passes and 4005.5 fails. A number outside int
    // range gives toInt's 0 and is refused.
    if (!versao.isDouble() || versao.toDouble() != double(versao.toInt()) || versao.toInt() <= 0)
        return std::nullopt;
    m.versao = versao.toInt();
    m.expira = QDateTime::fromString(o.value(QStringLiteral("expira")).toString(), Qt::ISODate);
    if (!m.expira.isValid())
        return std::nullopt;
    if (!leArquivo(o.value(QStringLiteral("pacote")), false, m.pacote))
        return std::nullopt;
    m.pacote.nome = QStringLiteral("atualizazul.pak");
    if (o.contains(QStringLiteral("atualizador"))) {
        ArquivoAssinado a;
        if (!leArquivo(o.value(QStringLiteral("atualizador")), false, a))
            return std::nullopt;
        a.nome = QStringLiteral("AtualizaSys.ex");
        m.atualizador = a;
    }
    const QJsonValue lista = o.value(QStringLiteral("arquivos"));
    // An empty list is refused, so an update always names at least one file.
    if (!lista.isArray() || lista.toArray().isEmpty())
        return std::nullopt;
    QSet<QString> vistos;
    for (const QJsonValue& v : lista.toArray()) {
        ArquivoAssinado a;
        if (!leArquivo(v, true, a))
            return std::nullopt;
        if (NomeSeguro(a.nome) != a.nome) {
            erro = QStringLiteral("nome de arquivo recusado: ") + a.nome;
            return std::nullopt;
        }
        if (ArquivoDeDados(a.nome)) {
            erro = QStringLiteral("a lista nomeia um arquivo de dados: ") + a.nome;
            return std::nullopt;
        }
        // A repeated name gets only the generic reason.
        if (vistos.contains(a.nome))
            return std::nullopt;
        vistos.insert(a.nome);
        m.arquivos.append(a);
    }
    // An empty erro together with a value means success.
    erro.clear();
    return m;
}

QString AceitaMetadados(const MetadadosAtualizacao& m, const QDateTime& agora, int verApp,
                        int ultimaAceita)
{
    // Expiry counts from the instant itself: expira equal to agora is already expired.
    if (m.expira <= agora)
        return QStringLiteral("os metadados da atualização expiraram em ") +
               m.expira.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    // The same version as installed is refused, e.g. 4005 over 4005.
    if (m.versao <= verApp)
        return QStringLiteral("a versão %1 não é mais nova que a instalada (%2)")
            .arg(m.versao)
            .arg(verApp);
    // A version equal to the last accepted one passes; only older ones are refused.
    if (m.versao < ultimaAceita)
        return QStringLiteral("a versão %1 é mais antiga que a já aceita (%2)")
            .arg(m.versao)
            .arg(ultimaAceita);
    return QString();
}

int VersaoAceita()
{
    // A missing or non-numeric entry reads as 0.
    return LeIni(kControle, kSecao, QStringLiteral("VersaoAceita"), QStringLiteral("0")).toInt();
}

void GravaVersaoAceita(int v)
{
    GravaIni(kControle, kSecao, QStringLiteral("VersaoAceita"), QString::number(v));
}

int VersaoJaInstalada()
{
    return LeIni(kControle, kSecao, QStringLiteral("VersaoInstalada"), QStringLiteral("0")).toInt();
}

void GravaVersaoInstalada(int v)
{
    GravaIni(kControle, kSecao, QStringLiteral("VersaoInstalada"), QString::number(v));
}
