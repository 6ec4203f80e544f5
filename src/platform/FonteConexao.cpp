#include "FonteConexao.h"

#include "Arquivos.h"
#include "Falha.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QList>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <initializer_list>
#include <optional>

namespace
{
struct Par {
    QString chave;
    QString valor;
};

const QString kPortaPadrao = QStringLiteral("1433");

// The "key=value;..." pairs of a connection text; a value may be quoted with ", ' or braces
// (the closing mark doubled inside). Nothing when the text is not made of such pairs, as a
// file path is not.
std::optional<QList<Par>> pares(const QString& texto)
{
    static const QRegularExpression chaveValida(QStringLiteral("^[A-Za-z][A-Za-z0-9 _.-]*$"));
    QList<Par> lista;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype igual = texto.indexOf(QLatin1Char('='), i);
        const qsizetype pontoVirgula = texto.indexOf(QLatin1Char(';'), i);
        if (igual < 0 || (pontoVirgula >= 0 && pontoVirgula < igual)) {
            const qsizetype fim = igual < 0 && pontoVirgula < 0 ? n : pontoVirgula;
            if (!texto.mid(i, fim - i).trimmed().isEmpty())
                return std::nullopt;
            i = fim + 1;
            continue;
        }
        const QString chave = texto.mid(i, igual - i).trimmed();
        if (!chaveValida.match(chave).hasMatch())
            return std::nullopt;
        i = igual + 1;
        while (i < n && texto[i] == QLatin1Char(' '))
            ++i;
        QString valor;
        const QChar abre = i < n ? texto[i] : QChar();
        if (abre == QLatin1Char('"') || abre == QLatin1Char('\'') || abre == QLatin1Char('{')) {
            const QChar fecha = abre == QLatin1Char('{') ? QLatin1Char('}') : abre;
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (texto[i] == fecha) {
                    if (i + 1 < n && texto[i + 1] == fecha) {
                        valor += fecha;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += texto[i++];
            }
            while (i < n && texto[i] == QLatin1Char(' '))
                ++i;
            if (i < n && texto[i] != QLatin1Char(';'))
                return std::nullopt;
            ++i;
        } else {
            qsizetype fim = texto.indexOf(QLatin1Char(';'), i);
            if (fim < 0)
                fim = n;
            valor = texto.mid(i, fim - i).trimmed();
            i = fim + 1;
        }
        lista.append({chave, valor});
    }
    if (lista.isEmpty())
        return std::nullopt;
    return lista;
}

// The value of the last pair named by one of the keys (as the providers read repeated keys).
std::optional<QString> valorDe(const QList<Par>& lista, std::initializer_list<const char*> chaves)
{
    std::optional<QString> achado;
    for (const Par& p : lista)
        for (const char* c : chaves)
            if (p.chave.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                achado = p.valor;
    return achado;
}

bool ehSenha(const QString& chave)
{
    return chave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ||
           chave.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0;
}

// The text for a message: the pairs as given, passwords hidden.
QString paraMensagem(const QList<Par>& lista)
{
    QStringList partes;
    for (const Par& p : lista)
        partes << p.chave + QLatin1Char('=') + (ehSenha(p.chave) ? QStringLiteral("***") : p.valor);
    return partes.join(QLatin1Char(';'));
}

bool verdadeiro(const QString& valor)
{
    const QString v = valor.trimmed();
    return v.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0 ||
           v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

bool provedorSqlServer(const QString& provedor)
{
    for (const char* p : {"SQLOLEDB", "SQLNCLI", "MSOLEDBSQL"})
        if (provedor.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// An ODBC value: braces when it holds a separator or outer spaces. FreeTDS ends a braced
// value at "};" and keeps any other brace, so "};" inside cannot be written at all.
QString valorOdbc(const QString& nome, const QString& valor)
{
    if (valor.contains(QLatin1String("};")))
        throw Falha(QStringLiteral("o valor de ") + nome +
                    QStringLiteral(" contém \"};\", que uma conexão ODBC não aceita"));
    if (valor.contains(QLatin1Char(';')) || valor.startsWith(QLatin1Char('{')) ||
        valor != valor.trimmed())
        return QLatin1Char('{') + valor + QLatin1Char('}');
    return valor;
}

DescricaoConexao odbc(const QString& texto)
{
    DescricaoConexao d;
    d.tipo = DescricaoConexao::Tipo::Odbc;
    d.texto = texto;
    return d;
}
bool ehPostgres(const QString& texto)
{
    for (const char* prefixo : {"postgresql://", "postgres://", "postgresql:", "postgres:"})
        if (texto.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive))
            return true;
    return false;
}

// The "key = value" pairs of a libpq keyword text; values may be single-quoted, with \' and
// \\ inside. Nothing when the text is not made of such pairs.
std::optional<QList<Par>> paresLibpq(const QString& texto)
{
    QList<Par> lista;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto pulaEspacos = [&] {
        while (i < n && texto[i].isSpace())
            ++i;
    };
    for (;;) {
        pulaEspacos();
        if (i >= n)
            break;
        const qsizetype inicio = i;
        while (i < n && (texto[i].isLetterOrNumber() || texto[i] == QLatin1Char('_')))
            ++i;
        const QString chave = texto.mid(inicio, i - inicio);
        pulaEspacos();
        if (chave.isEmpty() || i >= n || texto[i] != QLatin1Char('='))
            return std::nullopt;
        ++i;
        pulaEspacos();
        QString valor;
        if (i < n && texto[i] == QLatin1Char('\'')) {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (texto[i] == QLatin1Char('\\') && i + 1 < n) {
                    valor += texto[i + 1];
                    i += 2;
                    continue;
                }
                if (texto[i] == QLatin1Char('\''))
                    break;
                valor += texto[i++];
            }
            ++i;
        } else {
            while (i < n && !texto[i].isSpace()) {
                if (texto[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                valor += texto[i++];
            }
        }
        lista.append({chave, valor});
    }
    if (lista.isEmpty())
        return std::nullopt;
    return lista;
}

// A libpq value written back into a keyword text.
QString valorLibpq(const QString& valor)
{
    QString v = valor;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The server as messages show it: never the password.
QString textoPostgres(const DescricaoConexao& d)
{
    QString t = QStringLiteral("postgresql://");
    if (!d.usuario.isEmpty() || !d.senha.isEmpty())
        t += d.usuario + (d.senha.isEmpty() ? QString() : QStringLiteral(":***")) +
             QLatin1Char('@');
    t += d.servidor.contains(QLatin1Char(':')) ? QLatin1Char('[') + d.servidor + QLatin1Char(']')
                                               : d.servidor;
    if (d.porta > 0)
        t += QLatin1Char(':') + QString::number(d.porta);
    if (!d.banco.isEmpty())
        t += QLatin1Char('/') + d.banco;
    return t;
}
} // namespace

DescricaoConexao conexaoPostgres(const QString& bruto)
{
    const QString texto = bruto.trimmed();
    DescricaoConexao d;
    d.tipo = DescricaoConexao::Tipo::PostgreSQL;
    QList<Par> pares;
    const qsizetype doisPontos = texto.indexOf(QLatin1Char(':'));
    const bool uri = texto.mid(doisPontos, 3) == QLatin1String("://");
    if (uri) {
        // libpq's own form: user, password and database percent-encoded.
        const QUrl url(QStringLiteral("postgresql") + texto.mid(doisPontos), QUrl::StrictMode);
        if (!url.isValid() || url.host().contains(QLatin1Char(',')))
            throw Falha(QStringLiteral("endereço PostgreSQL inválido (use "
                                       "postgresql://usuario:senha@servidor:porta/banco)"));
        d.usuario = url.userName(QUrl::FullyDecoded);
        d.senha = url.password(QUrl::FullyDecoded);
        d.servidor = url.host(QUrl::FullyDecoded);
        d.porta = url.port(-1);
        d.banco = url.path(QUrl::FullyDecoded).mid(1);
        const QUrlQuery consulta(url);
        for (const auto& [chave, valor] : consulta.queryItems(QUrl::FullyDecoded))
            pares.append({chave, valor});
    } else {
        const std::optional<QList<Par>> lista = paresLibpq(texto.mid(doisPontos + 1));
        if (!lista)
            throw Falha(QStringLiteral("conexão PostgreSQL inválida: use postgresql: seguido de "
                                       "chave=valor (host, port, dbname, user, password)"));
        pares = *lista;
    }
    QStringList opcoes;
    QString porta;
    for (const Par& p : pares) {
        const QString chave = p.chave.toLower();
        if (chave == QLatin1String("host") || chave == QLatin1String("hostaddr"))
            d.servidor = p.valor;
        else if (chave == QLatin1String("port"))
            porta = p.valor;
        else if (chave == QLatin1String("dbname"))
            d.banco = p.valor;
        else if (chave == QLatin1String("user"))
            d.usuario = p.valor;
        else if (chave == QLatin1String("password"))
            d.senha = p.valor;
        else if (p.valor.contains(QLatin1Char(';')))
            // The driver splits its options at ";".
            throw Falha(QStringLiteral("o valor de ") + p.chave +
                        QStringLiteral(" contém \";\", que a conexão PostgreSQL não aceita"));
        else
            opcoes << p.chave + QLatin1Char('=') + valorLibpq(p.valor);
    }
    if (!porta.isEmpty()) {
        bool ok = false;
        d.porta = porta.toInt(&ok);
        if (!ok || d.porta <= 0 || d.porta > 65535)
            throw Falha(QStringLiteral("porta inválida na conexão PostgreSQL: ") + porta);
    }
    d.opcoes = opcoes.join(QLatin1Char(';'));
    d.texto = textoPostgres(d);
    return d;
}

QString oledbParaOdbc(const QString& texto)
{
    const std::optional<QList<Par>> lista = pares(texto.trimmed());
    if (!lista)
        // Not made of pairs, so a password in it cannot be told apart: the text is not shown.
        throw Falha(QStringLiteral("texto de conexão não reconhecido: não é uma lista de "
                                   "chave=valor"));
    const QString provedor = valorDe(*lista, {"Provider"}).value_or(QString()).trimmed();
    if (!provedorSqlServer(provedor))
        throw Falha(QStringLiteral("provedor OLE DB não suportado: \"") + provedor +
                    QStringLiteral("\" em ") + paraMensagem(*lista));
    if (verdadeiro(
            valorDe(*lista, {"Integrated Security", "Trusted_Connection"}).value_or(QString())))
        throw Falha(QStringLiteral(
            "a conexão usa a segurança integrada do Windows (Integrated Security=SSPI), que o "
            "FreeTDS não aceita: informe User ID e Password de um login do SQL Server"));
    QString origem =
        valorDe(*lista, {"Data Source", "Server", "Address", "Addr", "Network Address"})
            .value_or(QString())
            .trimmed();
    const QString usuario = valorDe(*lista, {"User ID", "UID", "User"}).value_or(QString());
    if (origem.isEmpty())
        throw Falha(QStringLiteral("a conexão não informa o servidor (Data Source): ") +
                    paraMensagem(*lista));
    if (usuario.trimmed().isEmpty())
        throw Falha(QStringLiteral("a conexão não informa o usuário (User ID), que o FreeTDS "
                                   "exige: ") +
                    paraMensagem(*lista));

    if (origem.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        origem = origem.mid(4).trimmed();
    // "host,port", "host\instance" (the port found by the server's browser) or "host".
    QString servidor = origem;
    QString porta = kPortaPadrao;
    const qsizetype virgula = origem.lastIndexOf(QLatin1Char(','));
    if (virgula >= 0) {
        servidor = origem.left(virgula).trimmed();
        porta = origem.mid(virgula + 1).trimmed();
        bool ok = false;
        const int numero = porta.toInt(&ok);
        if (!ok || numero <= 0 || numero > 65535)
            throw Falha(QStringLiteral("porta inválida em Data Source: ") + origem);
        // An explicit port reaches the instance directly.
        const qsizetype barra = servidor.indexOf(QLatin1Char('\\'));
        if (barra >= 0)
            servidor = servidor.left(barra);
    } else if (origem.contains(QLatin1Char('\\'))) {
        porta.clear();
    }
    const qsizetype barra = servidor.indexOf(QLatin1Char('\\'));
    QString host = barra >= 0 ? servidor.left(barra) : servidor;
    if (host == QLatin1String(".") ||
        host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("localhost");
    servidor = barra >= 0 ? host + servidor.mid(barra) : host;
    if (host.isEmpty())
        throw Falha(QStringLiteral("a conexão não informa o servidor (Data Source): ") +
                    paraMensagem(*lista));

    QStringList partes{QStringLiteral("DRIVER=FreeTDS"),
                       QStringLiteral("SERVER=") +
                           valorOdbc(QStringLiteral("Data Source"), servidor)};
    if (!porta.isEmpty())
        partes << QStringLiteral("PORT=") + porta;
    const QString banco = valorDe(*lista, {"Initial Catalog", "Database"}).value_or(QString());
    if (!banco.trimmed().isEmpty())
        partes << QStringLiteral("DATABASE=") +
                      valorOdbc(QStringLiteral("Initial Catalog"), banco.trimmed());
    partes << QStringLiteral("UID=") + valorOdbc(QStringLiteral("User ID"), usuario);
    partes << QStringLiteral("PWD=") +
                  valorOdbc(QStringLiteral("Password"),
                            valorDe(*lista, {"Password", "PWD"}).value_or(QString()));
    partes << QStringLiteral("TDS_Version=7.4");
    return partes.join(QLatin1Char(';'));
}

DescricaoConexao interpretaConexao(const QString& bruto)
{
    const QString texto = bruto.trimmed();
    if (texto.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        if (texto.mid(5).trimmed().isEmpty())
            throw Falha(QStringLiteral("a conexão ODBC está vazia (odbc: sem texto)"));
        return odbc(texto.mid(5));
    }
    if (ehPostgres(texto))
        return conexaoPostgres(texto);
    const bool sqlite = texto.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive);
    if (!sqlite) {
        if (const std::optional<QList<Par>> lista = pares(texto)) {
            if (valorDe(*lista, {"Provider"})) {
                // The OLE DB provider over ODBC carries an ODBC text behind it.
                const QString provedor = valorDe(*lista, {"Provider"})->trimmed();
                if (provedor.startsWith(QLatin1String("MSDASQL"), Qt::CaseInsensitive) &&
                    valorDe(*lista, {"DRIVER", "DSN", "FILEDSN"})) {
                    // Written again from the pairs, so a "Provider=" inside a quoted value
                    // (a password) stays as it is.
                    QStringList partes;
                    for (const Par& p : *lista)
                        if (p.chave.compare(QLatin1String("Provider"), Qt::CaseInsensitive) != 0)
                            partes << p.chave + QLatin1Char('=') + valorOdbc(p.chave, p.valor);
                    return odbc(partes.join(QLatin1Char(';')));
                }
                return odbc(oledbParaOdbc(texto));
            }
            if (valorDe(*lista, {"DRIVER", "DSN", "FILEDSN"}))
                return odbc(texto);
            throw Falha(QStringLiteral("texto de conexão não reconhecido (nem arquivo SQLite, "
                                       "nem conexão ODBC, nem OLE DB do SQL Server): ") +
                        paraMensagem(*lista));
        }
        if (texto.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
            texto.contains(QLatin1String("DSN="), Qt::CaseInsensitive))
            return odbc(texto);
    }
    DescricaoConexao d;
    QString arquivo = sqlite ? texto.mid(7).trimmed() : texto;
    if (arquivo.isEmpty())
        arquivo = QStringLiteral("shop.db");
    d.lojaDemo = texto.isEmpty();
    if (QFileInfo(arquivo).isRelative())
        arquivo = PastaPrograma() + arquivo;
    d.texto = QDir::cleanPath(arquivo);
    return d;
}

DescricaoConexao StringConexaoBrisvel()
{
    for (const char* nome : {"Orlix_Con.so", "libOrlix_Con.so"}) {
        const QString caminho = PastaPrograma() + QLatin1String(nome);
        if (!QFileInfo::exists(caminho))
            continue;
        QLibrary biblioteca(caminho);
        if (!biblioteca.load())
            throw Falha(biblioteca.errorString());
        using Funcao = const char* (*)();
        auto funcao = reinterpret_cast<Funcao>(biblioteca.resolve("StringConexaoBrisvel"));
        if (!funcao)
            throw Falha(biblioteca.errorString());
        const char* texto = funcao();
        if (!texto)
            throw Falha(QStringLiteral("StringConexaoBrisvel não retornou a conexão"));
        const QString conexao = QString::fromUtf8(texto);
        // An empty answer is a broken plugin, not a request for the demo shop.
        if (conexao.trimmed().isEmpty())
            throw Falha(QStringLiteral("StringConexaoBrisvel retornou uma conexão vazia"));
        return interpretaConexao(conexao);
    }
    QString texto = qEnvironmentVariable("BRISVEL_DB");
    if (texto.trimmed().isEmpty())
        texto = LeIniString(QStringLiteral("Conexao.ini"), QStringLiteral("Banco"),
                            QStringLiteral("Conexao"), QString());
    return interpretaConexao(texto);
}
