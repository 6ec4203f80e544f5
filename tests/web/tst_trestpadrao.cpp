/*
 * Exercises the REST module TDMRest and the TRestPadrao helpers against a local test server that
 * records each request it receives and replays canned answers set per path. Each case drives
 * ExecutaComandoRest or a higher-level call, then reads back the recorded requests through
 * pedidos(): method, path, body, headers, https flag and arrival time. It compares those and the
 * returned JSON array with expected values. init() clears the server and rebuilds the global
 * ConfigGeral around a fresh TDMRest aimed at the server, and cleanup() tears it down, so every
 * case starts from the same state. A fixed clock installed for the whole run makes the log
 * timestamps exact.
 */
#include "ServidorWeb.h"
#include "platform/Clock.h"
#include "settings/Configuracao.h"
#include "web/JSONUtils.h"
#include "web/TRestPadrao.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QTimer>
#include <QtTest>

namespace
{
// Builds the canned answer the server replays for a path: status code, body text and content type,
// the type defaulting to JSON. Single cases add further keys (espera, bps, redireciona) to the
// returned object before handing it to responde().
QJsonObject resposta(int status, const QString& corpo,
                     const QString& tipo = QStringLiteral("application/json"))
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("corpo"), corpo},
            {QStringLiteral("tipo"), tipo}};
}

// Reads one string field of a recorded request; a missing field or a non-string value comes back
// as an empty string, because QJsonValue::toString returns empty for those.
QString campo(const QJsonValue& pedido, const char* nome)
{
    return pedido.toObject().value(QString::fromLatin1(nome)).toString();
}

// Reads a header from the request's "cabecalhos" object. Tests look headers up by lower-case name,
// e.g. "x-api" for a header sent as "X-Api". An absent header gives an empty string, which is how
// the cases check that something was not sent.
QString cabecalho(const QJsonValue& pedido, const char* nome)
{
    return pedido.toObject()
        .value(QStringLiteral("cabecalhos"))
        .toObject()
        .value(QString::fromLatin1(nome))
        .toString();
}

// A named, typed empty QStringList, so the third argument stays a list of path parameters rather
// than a JSON body when a call needs no parameters.
const QStringList kSemParametros;
} // namespace

// One test object serves every slot; the server and the clock live for the whole run, while the
// REST module is rebuilt per case.
class TstTRestPadrao : public QObject
{
    Q_OBJECT
    ServidorWeb* m_srv = nullptr;
    // Recreated by init() for every case and also installed as ConfigGeral.REST, so code that
    // reaches the module through the configuration (IsValidResponse logging, GravaLogWebSeAtivo)
    // talks to the same test server.
    TDMRest* m_rest = nullptr;
    // Fixed instant handed to defineRelogio; logWeb expects it back both as an ISO-style stamp and
    // as a day/month/year prefix of the logged line.
    FixedClock m_relogio{QDateTime(QDate(2024, 1, 5), QTime(14, 3, 9))};

private slots:
    void initTestCase()
    {
        // The test certificate is trusted by this process, as a shop's own CA would be.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        // The CA must be in the default configuration before the server starts and any request is
        // built, or https calls to the test server would fail verification.
        conf.addCaCertificates(Certificados::padrao().cert);
        QSslConfiguration::setDefaultConfiguration(conf);
        m_srv = new ServidorWeb();
        QVERIFY(m_srv->iniciado());
        // Installs the fixed clock globally; cleanupTestCase removes it again before the object
        // holding it goes away.
        defineRelogio(&m_relogio);
    }
    void cleanupTestCase()
    {
        // Deleting the server stops it; the clock pointer is cleared next so nothing keeps a
        // pointer into this test object.
        delete m_srv;
        defineRelogio(nullptr);
    }
    void init()
    {
        // Forgets earlier requests, so counts such as pedidos().size() == 1 refer only to the
        // current case.
        m_srv->limpa();
        // Resetting the whole settings object undoes what single cases change: Weblog, AgentUser,
        // VerApp and so on.
        ConfigGeral = TConfigGeral();
        ConfigGeral.SiglaApp = QStringLiteral("ZLO");
        ConfigGeral.CNPJ = QStringLiteral("12345678000199");
        // A fresh module per case keeps fields such as TW_URL, RESTUser or HostOverride that a
        // case changes from leaking into the next one.
        m_rest = new TDMRest();
        ConfigGeral.REST = m_rest;
        // Both base addresses point at the server, so helpers that build their address from TW_URL
        // or TW_URL_JSON (version query, web log, server config) land on paths below
        // "/getdadosfuncao/" and "/getdadosjson/".
        m_rest->TW_URL = m_srv->http() + QStringLiteral("/getdadosfuncao/");
        m_rest->TW_URL_JSON = m_srv->http() + QStringLiteral("/getdadosjson/");
    }
    void cleanup()
    {
        // Delete first, then clear the pointer, so ConfigGeral never keeps the address of a
        // deleted module.
        delete m_rest;
        ConfigGeral.REST = nullptr;
    }

    void criacao()
    {
        qputenv("BRISVEL_REST_HOST", "10.1.2.3:8080");
        TDMRest rest;
        qunsetenv("BRISVEL_REST_HOST");
        QCOMPARE(rest.TW_URL, QStringLiteral("http://10.1.2.3:8080/getdadosfuncao/"));
        QCOMPARE(rest.TW_URL_JSON, QStringLiteral("http://10.1.2.3:8080/getdadosjson/"));
        QCOMPARE(rest.Timeout, 30000);
        QCOMPARE(rest.Retry, 1);
        QVERIFY(rest.HostOverride.isEmpty() && rest.RESTUser.isEmpty() && rest.RESTClass.isEmpty());
    }

    // Address rules of the path-parameter form; each row gives the recorded path and whether it
    // arrived over https.
    void enderecos_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("https");
        const QString hostPorta = QStringLiteral("127.0.0.1:%1").arg(m_srv->portaHttp());
        // A base without a scheme gets plain http, and the trailing slashes of base and function
        // do not double up: "host/raiz/" + "func/" + [a, b] arrives as "/raiz/func/a/b".
        QTest::newRow("sem esquema, barras finais")
            << hostPorta + QStringLiteral("/raiz/") << QStringLiteral("func/")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")}
            << QStringLiteral("/raiz/func/a/b") << false;
        // With no parameters the function keeps its own trailing slash, so "f" arrives as "/f/".
        QTest::newRow("sem parâmetros") << m_srv->http() << QStringLiteral("f") << QStringList()
                                        << QStringLiteral("/f/") << false;
        QTest::newRow("https mantém o esquema")
            << m_srv->https() + QStringLiteral("/") << QStringLiteral("orlixversaoapp")
            << QStringList{QStringLiteral("ZLO")} << QStringLiteral("/orlixversaoapp/ZLO") << true;
        // Path parameters go into the address as they are: a space becomes %20 on the wire and
        // a "#" starts the fragment, which is never sent.
        QTest::newRow("espaço") << m_srv->http() << QStringLiteral("f")
                                << QStringList{QStringLiteral("a b")} << QStringLiteral("/f/a%20b")
                                << false;
        // Everything after the "#" is dropped, including the second parameter: [a#b, c] arrives as
        // "/f/a".
        QTest::newRow("cerquilha") << m_srv->http() << QStringLiteral("f")
                                   << QStringList{QStringLiteral("a#b"), QStringLiteral("c")}
                                   << QStringLiteral("/f/a") << false;
    }
    void enderecos()
    {
        QFETCH(QString, base);
        QFETCH(QString, funcao);
        QFETCH(QStringList, params);
        QFETCH(QString, caminho);
        QFETCH(bool, https);
        // After user and password come: the wait for a call already running, an optional header
        // object, the time-out in ms and the retry count (0 means no new try), as the ocupado and
        // falhaDeTransporte cases vary them.
        m_rest->ExecutaComandoRest(base, funcao, params, QString(), QString(), 0, std::nullopt,
                                   2000, 0);
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(campo(p[0], "metodo"), QStringLiteral("GET"));
        QCOMPARE(campo(p[0], "caminho"), caminho);
        QCOMPARE(p[0].toObject().value(QStringLiteral("https")).toBool(), https);
        // Without a header object a GET carries this accept list; metodosCorpo shows the different
        // one used when headers are given.
        QCOMPARE(cabecalho(p[0], "accept"),
                 QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
        QCOMPARE(cabecalho(p[0], "accept-charset"), QStringLiteral("UTF-8, *;q=0.8"));
        // An empty user means no basic authentication header at all.
        QVERIFY(cabecalho(p[0], "authorization").isEmpty());
    }

    // Method names are matched without regard to case; GET survives only when a header object is
    // given, and an empty or unknown name (PATCH) is sent as POST.
    void metodosCorpo_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<bool>("comCabecalho");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("put") << QStringLiteral("put") << false << QStringLiteral("PUT");
        QTest::newRow("delete") << QStringLiteral("Delete") << false << QStringLiteral("DELETE");
        QTest::newRow("GET sem cabeçalho vai como POST")
            << QStringLiteral("GET") << false << QStringLiteral("POST");
        QTest::newRow("GET com cabeçalho")
            << QStringLiteral("GET") << true << QStringLiteral("GET");
        QTest::newRow("vazio") << QString() << false << QStringLiteral("POST");
        QTest::newRow("PATCH não existe aqui")
            << QStringLiteral("PATCH") << false << QStringLiteral("POST");
    }
    void metodosCorpo()
    {
        QFETCH(QString, metodo);
        QFETCH(bool, comCabecalho);
        QFETCH(QString, enviado);
        const QJsonObject corpo{{QStringLiteral("par1"), QStringLiteral("Pão")}};
        std::optional<QJsonObject> cab;
        if (comCabecalho)
            cab = QJsonObject{{QStringLiteral("X-Token"), QStringLiteral("abc")}};
        // A QJsonObject as third argument selects the body form; the body goes out as compact JSON
        // with "Pão" kept as UTF-8 text rather than escaped.
        m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("weblog/"), corpo, QString(),
                                   QString(), 0, cab, 2000, 0, metodo);
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(campo(p[0], "metodo"), enviado);
        QCOMPARE(campo(p[0], "caminho"), QStringLiteral("/weblog/"));
        QCOMPARE(campo(p[0], "corpo"), QStringLiteral("{\"par1\":\"Pão\"}"));
        QCOMPARE(cabecalho(p[0], "content-type"), QStringLiteral("application/json"));
        // Giving a header object also switches the accept list.
        QCOMPARE(cabecalho(p[0], "accept"),
                 comCabecalho
                     ? QStringLiteral("application/json;q=0.9,text/plain;q=0.9,text/html")
                     : QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    }

    // Numeric method codes of the general form: 1 to 4 map to POST, PUT, DELETE and PATCH; 0 and
    // any other number, such as 9, fall back to GET.
    void metodosGeral_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("1") << 1 << QStringLiteral("POST");
        QTest::newRow("2") << 2 << QStringLiteral("PUT");
        QTest::newRow("3") << 3 << QStringLiteral("DELETE");
        QTest::newRow("4") << 4 << QStringLiteral("PATCH");
        QTest::newRow("0") << 0 << QStringLiteral("GET");
        QTest::newRow("9") << 9 << QStringLiteral("GET");
    }
    void metodosGeral()
    {
        QFETCH(int, metodo);
        QFETCH(QString, enviado);
        // General form: method code, full URL, optional headers, body (Undefined means none), body
        // type, time-out and retry count.
        m_rest->ExecutaComandoRest(metodo, m_srv->http() + QStringLiteral("/geral/"), std::nullopt,
                                   QJsonValue(QJsonValue::Undefined), QString(), 2000, 0);
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(campo(p[0], "metodo"), enviado);
        // The URL's trailing slash is not kept: "/geral/" arrives as "/geral".
        QCOMPARE(campo(p[0], "caminho"), QStringLiteral("/geral"));
        // An Undefined body sends no body text.
        QCOMPARE(campo(p[0], "corpo"), QString());
    }

    // The body type name picks the content type and the encoding, which each row checks on the
    // wire.
    void corposGeral_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QJsonValue>("corpo");
        QTest::addColumn<QString>("tipoConteudo");
        QTest::addColumn<QString>("enviado");
        const QJsonObject o{{QStringLiteral("a"), QStringLiteral("1 2")},
                            {QStringLiteral("b"), QStringLiteral("x&y")}};
        QTest::newRow("JSON") << QStringLiteral("JSON") << QJsonValue(o)
                              << QStringLiteral("application/json")
                              << QStringLiteral("{\"a\":\"1 2\",\"b\":\"x&y\"}");
        // An object under URLENCODED becomes form fields with percent escapes: "1 2" gives "1%202"
        // and "x&y" gives "x%26y".
        QTest::newRow("URLENCODED objeto") << QStringLiteral("URLENCODED") << QJsonValue(o)
                                           << QStringLiteral("application/x-www-form-urlencoded")
                                           << QStringLiteral("a=1%202&b=x%26y");
        // A non-object body, under URLENCODED, XML or TEXT_PLAIN alike, is sent as its JSON text,
        // so the string t goes out with its quotes.
        QTest::newRow("URLENCODED texto")
            << QStringLiteral("URLENCODED") << QJsonValue(QStringLiteral("t"))
            << QStringLiteral("application/x-www-form-urlencoded") << QStringLiteral("\"t\"");
        QTest::newRow("XML") << QStringLiteral("XML") << QJsonValue(QStringLiteral("<a/>"))
                             << QStringLiteral("application/xml") << QStringLiteral("\"<a/>\"");
        QTest::newRow("TEXT_PLAIN")
            << QStringLiteral("TEXT_PLAIN") << QJsonValue(QStringLiteral("oi"))
            << QStringLiteral("text/plain") << QStringLiteral("\"oi\"");
        // An unknown type name such as CSV falls back to application/json.
        QTest::newRow("outro") << QStringLiteral("CSV") << QJsonValue(QJsonArray{1, 2})
                               << QStringLiteral("application/json") << QStringLiteral("[1,2]");
    }
    void corposGeral()
    {
        QFETCH(QString, tipo);
        QFETCH(QJsonValue, corpo);
        QFETCH(QString, tipoConteudo);
        QFETCH(QString, enviado);
        // Method code 1 (POST) so the body is actually sent.
        m_rest->ExecutaComandoRest(1, m_srv->http() + QStringLiteral("/g"), std::nullopt, corpo,
                                   tipo, 2000, 0);
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(cabecalho(p[0], "content-type"), tipoConteudo);
        QCOMPARE(campo(p[0], "corpo"), enviado);
    }

    void cabecalhos()
    {
        // Clears the server, sends one call with the given header object through either form, and
        // returns the single recorded request.
        const auto envia = [this](const QJsonObject& cab, bool geral) {
            m_srv->limpa();
            if (geral)
                m_rest->ExecutaComandoRest(0, m_srv->http() + QStringLiteral("/h"), cab,
                                           QJsonValue(QJsonValue::Undefined), QString(), 2000, 0);
            else
                m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("h"), kSemParametros,
                                           QStringLiteral("u"), QStringLiteral("p"), 0, cab, 2000,
                                           0);
            return m_srv->pedidos().at(0);
        };
        // In the path form an object with "key" and "value" becomes one header named by key, and
        // no literal "key" header is sent.
        const QJsonObject chaveValor{{QStringLiteral("key"), QStringLiteral("X-Api")},
                                     {QStringLiteral("value"), QStringLiteral("segredo")}};
        QJsonValue p = envia(chaveValor, false);
        QCOMPARE(cabecalho(p, "x-api"), QStringLiteral("segredo"));
        QVERIFY(cabecalho(p, "key").isEmpty());
        // With a header object the basic authentication is not sent.
        QVERIFY(cabecalho(p, "authorization").isEmpty());
        // With a header object the accept-charset narrows to "UTF-8" from the default "UTF-8,
        // *;q=0.8".
        QCOMPARE(cabecalho(p, "accept-charset"), QStringLiteral("UTF-8"));

        // With an empty value the pair is not folded into one header; the members go out as they
        // stand, so "key: X-Api" is sent and no x-api header.
        const QJsonObject chaveVazia{{QStringLiteral("key"), QStringLiteral("X-Api")},
                                     {QStringLiteral("value"), QString()}};
        p = envia(chaveVazia, false);
        QCOMPARE(cabecalho(p, "key"), QStringLiteral("X-Api"));
        QVERIFY(!p.toObject()
                     .value(QStringLiteral("cabecalhos"))
                     .toObject()
                     .contains(QStringLiteral("x-api")));

        // An object without the key/value pair gives one header per member, values unchanged.
        const QJsonObject membros{{QStringLiteral("X-Um"), QStringLiteral("1")},
                                  {QStringLiteral("X-Dois"), QStringLiteral("a b")}};
        p = envia(membros, false);
        QCOMPARE(cabecalho(p, "x-um"), QStringLiteral("1"));
        QCOMPARE(cabecalho(p, "x-dois"), QStringLiteral("a b"));

        // The general form names every member, "key" and "value" too.
        p = envia(chaveValor, true);
        QCOMPARE(cabecalho(p, "key"), QStringLiteral("X-Api"));
        QCOMPARE(cabecalho(p, "value"), QStringLiteral("segredo"));

        // Basic authentication with the call's user and password.
        m_srv->limpa();
        // Basic authentication is the Base64 of "user:password", here "usuario:senha".
        m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("h"), kSemParametros,
                                   QStringLiteral("usuario"), QStringLiteral("senha"), 0,
                                   std::nullopt, 2000, 0);
        p = m_srv->pedidos().at(0);
        QCOMPARE(cabecalho(p, "authorization"),
                 QStringLiteral("Basic ") +
                     QString::fromLatin1(QByteArray("usuario:senha").toBase64()));
        // ... never carried over to a general call to another address.
        m_srv->limpa();
        // A general call with no headers, made right after, must not send the earlier credentials.
        m_rest->ExecutaComandoRest(0, m_srv->http() + QStringLiteral("/outro"), std::nullopt,
                                   QJsonValue(QJsonValue::Undefined), QString(), 2000, 0);
        QVERIFY(cabecalho(m_srv->pedidos().at(0), "authorization").isEmpty());
    }

    // The user-agent comes from ConfigGeral.AgentUser at call time, since it is set after the
    // module was built.
    void agenteUsuario()
    {
        ConfigGeral.AgentUser = QStringLiteral("Brisvel/1001");
        m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("f"), kSemParametros, QString(),
                                   QString(), 0, std::nullopt, 2000, 0);
        QCOMPARE(cabecalho(m_srv->pedidos().at(0), "user-agent"), QStringLiteral("Brisvel/1001"));
    }

    // Shows how answers are normalised into the returned array: resultado is its compact text,
    // getResult what GetResult extracts and valida what IsValidResponse says.
    void captura_data()
    {
        QTest::addColumn<QJsonObject>("resposta");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("getResult");
        QTest::addColumn<bool>("valida");
        const QString html = QStringLiteral("<html><body><h1>404 Not Found</h1></body></html>");
        // A one-item "result" list of text is unwrapped to [{"result": text}], and GetResult
        // returns that text.
        QTest::newRow("result com texto")
            << resposta(200, QStringLiteral("{\"result\":[\"ONLINE\"]}"))
            << QStringLiteral("[{\"result\":\"ONLINE\"}]") << QStringLiteral("ONLINE") << true;
        // A list inside "result" becomes the returned array itself.
        QTest::newRow("result com lista interna")
            << resposta(200, QStringLiteral("{\"result\":[[{\"a\":1},{\"b\":2}]]}"))
            << QStringLiteral("[{\"a\":1},{\"b\":2}]") << QStringLiteral("[{\"a\":1},{\"b\":2}]")
            << true;
        QTest::newRow("result texto simples")
            << resposta(200, QStringLiteral("{\"result\":\"pronto\"}"))
            << QStringLiteral("[{\"result\":\"pronto\"}]") << QStringLiteral("pronto") << true;
        // An empty "result" list is invalid, and GetResult then returns raw text rather than a
        // value.
        QTest::newRow("result vazio")
            << resposta(200, QStringLiteral("{\"result\":[]}"))
            << QStringLiteral("[{\"result\":[]}]") << QStringLiteral("\"result\":[]") << false;
        // A result text starting with "Error:" keeps its shape but counts as invalid.
        QTest::newRow("result de erro")
            << resposta(200, QStringLiteral("{\"result\":\"Error: sem banco\"}"))
            << QStringLiteral("[{\"result\":\"Error: sem banco\"}]")
            << QStringLiteral("Error: sem banco") << false;
        // An empty list, an empty object and an empty body each give [] with an empty GetResult
        // and count as invalid.
        QTest::newRow("lista vazia")
            << resposta(200, QStringLiteral("[]")) << QStringLiteral("[]") << QString() << false;
        QTest::newRow("objeto vazio")
            << resposta(200, QStringLiteral("{}")) << QStringLiteral("[]") << QString() << false;
        QTest::newRow("lista") << resposta(200, QStringLiteral("[{\"a\":1},2]"))
                               << QStringLiteral("[{\"a\":1},2]") << QStringLiteral("[{\"a\":1},2]")
                               << true;
        // An object without "result" is wrapped in a one-element array; keys come out sorted
        // because QJsonObject orders them.
        QTest::newRow("versão")
            << resposta(200, QStringLiteral("{\"VERSAO_APP\":4005,\"CHK_UPDATE_AUTO\":\"T\"}"))
            << QStringLiteral("[{\"CHK_UPDATE_AUTO\":\"T\",\"VERSAO_APP\":4005}]")
            << QStringLiteral("[{\"CHK_UPDATE_AUTO\":\"T\",\"VERSAO_APP\":4005}]") << true;
        // A 500 keeps the body but is invalid, whatever the body holds.
        QTest::newRow("500 com erro") << resposta(500, QStringLiteral("{\"erro\":\"x\"}"))
                                      << QStringLiteral("[{\"erro\":\"x\"}]")
                                      << QStringLiteral("[{\"erro\":\"x\"}]") << false;
        // A body that is not JSON (an HTML 404 page, broken JSON) is wrapped as result text and
        // counts as valid, so the status alone does not decide validity.
        QTest::newRow("404 em HTML")
            << resposta(404, html, QStringLiteral("text/html"))
            << QStringLiteral("[{\"result\":\"%1\"}]").arg(html) << html << true;
        QTest::newRow("JSON quebrado")
            << resposta(200, QStringLiteral("{abc")) << QStringLiteral("[{\"result\":\"{abc\"}]")
            << QStringLiteral("{abc") << true;
        QTest::newRow("texto UTF-8")
            << resposta(200, QStringLiteral("{\"nome\":\"Pão de queijo\"}"))
            << QStringLiteral("[{\"nome\":\"Pão de queijo\"}]")
            << QStringLiteral("[{\"nome\":\"Pão de queijo\"}]") << true;
        QTest::newRow("vazio") << resposta(200, QString()) << QStringLiteral("[]") << QString()
                               << false;
    }
    void captura()
    {
        QFETCH(QJsonObject, resposta);
        QFETCH(QString, resultado);
        QFETCH(QString, getResult);
        QFETCH(bool, valida);
        // Canned answer for "/cap/x", the path built from function "cap" and parameter "x".
        m_srv->responde(QStringLiteral("/cap/x"), resposta);
        const QJsonArray ja = m_rest->ExecutaComandoRest(
            m_srv->http(), QStringLiteral("cap"), QStringList{QStringLiteral("x")}, QString(),
            QString(), 400, std::nullopt, 2000, -1);
        QCOMPARE(TextoJSON(ja), resultado);
        QCOMPARE(TRestPadrao::GetResult(ja), getResult);
        QCOMPARE(TRestPadrao::IsValidResponse(ja), valida);
        // An answer, whatever its status, is never retried.
        QCOMPARE(m_srv->pedidos().size(), 1);
    }

    // Retry -1 means the module's own Retry (1 from the constructor), so two requests; 0 means a
    // single try.
    void falhaDeTransporte_data()
    {
        QTest::addColumn<int>("retry");
        QTest::addColumn<int>("tentativas");
        QTest::newRow("padrão do módulo") << -1 << 2;
        QTest::newRow("sem nova tentativa") << 0 << 1;
    }
    void falhaDeTransporte()
    {
        QFETCH(int, retry);
        QFETCH(int, tentativas);
        // No answer within the time-out: a transport failure, tried again one second later.
        m_srv->responde(QStringLiteral("/lento/"),
                        QJsonObject{{QStringLiteral("espera"), 3},
                                    {QStringLiteral("corpo"), QStringLiteral("[1]")}});
        QElapsedTimer t;
        t.start();
        const QJsonArray ja =
            m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("lento"), kSemParametros,
                                       QString(), QString(), 0, std::nullopt, 300, retry);
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), tentativas);
        if (tentativas == 2) {
            // "hora" is the arrival time in seconds; a 300 ms time-out plus the one-second pause
            // gives a gap of about 1.3 s, inside the accepted 1.2 to 2.5.
            const double intervalo = p[1].toObject().value(QStringLiteral("hora")).toDouble() -
                                     p[0].toObject().value(QStringLiteral("hora")).toDouble();
            QVERIFY2(intervalo >= 1.2 && intervalo < 2.5, qPrintable(QString::number(intervalo)));
        }
        // Transport failures come back as "error: (<function>) REST request failed: <reason>", the
        // function named without its slash, followed by a trailing "|".
        QVERIFY(TRestPadrao::GetResult(ja).startsWith(
            QStringLiteral("error: (lento) REST request failed: ")));
        QVERIFY(TRestPadrao::GetResult(ja).endsWith(QLatin1Char('|')));
        QVERIFY(!TRestPadrao::IsValidResponse(ja));
    }

    // A redirect never takes the caller's credentials to another host, nor leaves https.
    void redirecionamento_data()
    {
        QTest::addColumn<QString>("destinoHost");
        QTest::addColumn<int>("credenciais"); // 0 none, 1 basic, 2 header
        QTest::addColumn<bool>("segue");
        QTest::newRow("same host, basic") << QStringLiteral("127.0.0.1") << 1 << true;
        QTest::newRow("other host, basic") << QStringLiteral("localhost") << 1 << false;
        QTest::newRow("other host, header") << QStringLiteral("localhost") << 2 << false;
        // With no credentials to carry, a redirect to another host is followed.
        QTest::newRow("other host, nothing to carry") << QStringLiteral("localhost") << 0 << true;
    }
    void redirecionamento()
    {
        QFETCH(QString, destinoHost);
        QFETCH(int, credenciais);
        QFETCH(bool, segue);
        const QString destino =
            QStringLiteral("http://%1:%2/destino/").arg(destinoHost).arg(m_srv->portaHttp());
        // The "redireciona" key makes the server answer "/r/" with a redirect to destino.
        m_srv->responde(QStringLiteral("/r/"),
                        QJsonObject{{QStringLiteral("redireciona"), destino}});
        m_srv->responde(QStringLiteral("/destino/"), resposta(200, QStringLiteral("[{\"a\":1}]")));
        std::optional<QJsonObject> cab;
        if (credenciais == 2)
            cab = QJsonObject{{QStringLiteral("key"), QStringLiteral("X-Api")},
                              {QStringLiteral("value"), QStringLiteral("segredo")}};
        const QString usuario = credenciais == 1 ? QStringLiteral("usuario") : QString();
        const QJsonArray ja = m_rest->ExecutaComandoRest(
            m_srv->http(), QStringLiteral("r"), kSemParametros, usuario,
            credenciais == 1 ? QStringLiteral("senha") : QString(), 0, cab, 3000, 0);
        const QJsonArray p = m_srv->pedidos();
        QJsonArray noDestino;
        for (const QJsonValue& v : p)
            if (campo(v, "caminho") == QStringLiteral("/destino/"))
                noDestino.append(v);
        QCOMPARE(noDestino.size(), segue ? 1 : 0);
        QCOMPARE(TRestPadrao::IsValidResponse(ja), segue);
        // A redirect on the same host keeps the basic authentication.
        if (segue && credenciais == 1)
            QVERIFY(
                cabecalho(noDestino.at(0), "authorization").startsWith(QStringLiteral("Basic ")));
        // A refused redirect ends the call with an error naming the refusal, and the destination
        // receives nothing.
        if (!segue)
            QVERIFY(
                TRestPadrao::GetResult(ja).contains(QStringLiteral("redirecionamento recusado")));
    }

    // Under a deadline an answer that drips, or that grows past the limit, is cut off and the
    // call fails in time; no retry starts that could not end before the deadline.
    void prazo_data()
    {
        QTest::addColumn<QJsonObject>("lenta");
        QTest::addColumn<int>("pedidos");
        // Sent slowly ("bps" 10), this answer cannot finish within the 2500 ms deadline; the
        // single request shows that no retry starts once the time left is too short.
        QJsonObject gotejando =
            resposta(200, QStringLiteral("[1]") + QString(100, QLatin1Char(' ')));
        gotejando.insert(QStringLiteral("bps"), 10);
        QTest::newRow("drip") << gotejando << 1;
        // A 300 KiB body against a 64 KiB limit is cut off early enough that the retry still
        // starts, giving two requests.
        QJsonObject enorme =
            resposta(200, QString(300 * 1024, QLatin1Char(' ')) + QStringLiteral("[1]"));
        QTest::newRow("above the limit") << enorme << 2;
    }
    void prazo()
    {
        QFETCH(QJsonObject, lenta);
        QFETCH(int, pedidos);
        m_srv->responde(QStringLiteral("/lenta/"), lenta);
        QElapsedTimer t;
        t.start();
        QJsonArray ja;
        {
            // Scoped to the block: while it exists the module runs under a 2500 ms deadline and a
            // 64 KiB size cap; after the block the same module behaves as usual, which the second
            // call checks.
            TRestPadrao::Prazo prazo(*m_rest, 2500, 64 * 1024);
            ja = m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("lenta"), kSemParametros,
                                            QString(), QString(), 10000, std::nullopt, 0, -1);
        }
        // 2500 ms deadline plus slack for setup.
        QVERIFY2(t.elapsed() < 3200, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!TRestPadrao::IsValidResponse(ja));
        QCOMPARE(m_srv->pedidos().size(), pedidos);
        // Without it the same module waits as before.
        m_srv->limpa();
        m_srv->responde(QStringLiteral("/lenta/"), resposta(200, QStringLiteral("[1]")));
        ja = m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("lenta"), kSemParametros,
                                        QString(), QString(), 0, std::nullopt, 0, 0);
        QVERIFY(TRestPadrao::IsValidResponse(ja));
    }

    void conexaoRecusada()
    {
        // Points at a port with no listener; GetVersaoApp, which builds its address from TW_URL,
        // then fails as well.
        m_rest->TW_URL =
            QStringLiteral("http://127.0.0.1:%1/getdadosfuncao/").arg(ServidorWeb::portaFechada());
        QElapsedTimer t;
        t.start();
        const QJsonArray ja = m_rest->ExecutaComandoRest(
            m_rest->TW_URL, QStringLiteral("orlixversaoapp"), QStringList{QStringLiteral("ZLO")},
            QString(), QString(), 10000, std::nullopt, 0, -1);
        // Two tries about a second apart.
        QVERIFY2(t.elapsed() >= 1000 && t.elapsed() < 4000,
                 qPrintable(QString::number(t.elapsed())));
        QCOMPARE(ja.size(), 1);
        QVERIFY(TRestPadrao::GetResult(ja).startsWith(
            QStringLiteral("error: (orlixversaoapp) REST request failed: Connection refused")));
        QVERIFY(!TRestPadrao::IsValidResponse(ja));
        // A failed version query yields no value rather than an error object.
        QVERIFY(!m_rest->GetVersaoApp(QStringLiteral("ZLO")).has_value());
    }

    void hostInvalido()
    {
        // A host name that cannot exist fails before any lookup leaves the machine.
        const QString url = QStringLiteral("http://host..inexistente");
        // The empty label makes the URL itself invalid, so the failure does not depend on DNS.
        QVERIFY(!QUrl(url, QUrl::TolerantMode).isValid());
        const QJsonArray ja =
            m_rest->ExecutaComandoRest(url, QStringLiteral("f"), kSemParametros, QString(),
                                       QString(), 0, std::nullopt, 3000, 0);
        QVERIFY(TRestPadrao::GetResult(ja).startsWith(
            QStringLiteral("error: (f) REST request failed: ")));
    }

    void certificadoNaoConfiavel()
    {
        ServidorWeb outro(Certificados::padrao().certOutroHost,
                          Certificados::padrao().chaveOutroHost);
        const QJsonArray ja =
            m_rest->ExecutaComandoRest(outro.https(), QStringLiteral("f"), kSemParametros,
                                       QString(), QString(), 0, std::nullopt, 3000, 0);
        QVERIFY(TRestPadrao::GetResult(ja).startsWith(
            QStringLiteral("error: (f) REST request failed: ")));
        // The TLS handshake never completes, so this server records no request.
        QCOMPARE(outro.pedidos().size(), 0);
    }

    void ocupado_data()
    {
        QTest::addColumn<int>("espera");
        QTest::newRow("espera 0") << 0;
        QTest::newRow("espera 300") << 300;
    }
    // The first call runs an event loop while it waits, so the timer fires during it and starts a
    // second call from inside; that call waits up to espera ms for the first and then returns []
    // without sending anything.
    void ocupado()
    {
        QFETCH(int, espera);
        // A call made while another runs gives up when the first does not end in time.
        m_srv->responde(QStringLiteral("/demorado/"),
                        QJsonObject{{QStringLiteral("espera"), 1.5},
                                    {QStringLiteral("corpo"), QStringLiteral("[1]")}});
        QJsonArray segunda{QStringLiteral("não chamada")};
        qint64 duracao = -1;
        QTimer::singleShot(100, this, [&] {
            QElapsedTimer t;
            t.start();
            segunda =
                m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("segunda"), kSemParametros,
                                           QString(), QString(), espera, std::nullopt, 0, 0);
            duracao = t.elapsed();
        });
        const QJsonArray primeira =
            m_rest->ExecutaComandoRest(m_srv->http(), QStringLiteral("demorado"), kSemParametros,
                                       QString(), QString(), 0, std::nullopt, 5000, 0);
        QCOMPARE(TextoJSON(primeira), QStringLiteral("[1]"));
        QCOMPARE(TextoJSON(segunda), QStringLiteral("[]"));
        // The second call returns within 300 ms of its wait ending.
        QVERIFY2(duracao >= espera && duracao < espera + 300, qPrintable(QString::number(duracao)));
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(campo(p[0], "caminho"), QStringLiteral("/demorado/"));
    }

    // With Weblog off after the settings reset, neither the direct call nor the conditional helper
    // sends anything.
    void logWeb()
    {
        // Off: nothing is sent.
        m_rest->GravaLogWeb(QStringLiteral("linha"));
        GravaLogWebSeAtivo(QStringLiteral("linha"));
        QCOMPARE(m_srv->pedidos().size(), 0);

        // Once on, the line is posted to TW_URL_JSON + "weblog/".
        ConfigGeral.Weblog = true;
        m_rest->GravaLogWeb(QStringLiteral("Venda \"12\"\t100%"));
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        QCOMPARE(campo(p[0], "metodo"), QStringLiteral("POST"));
        QCOMPARE(campo(p[0], "caminho"), QStringLiteral("/getdadosjson/weblog/"));
        const QJsonObject corpo = QJsonDocument::fromJson(campo(p[0], "corpo").toUtf8()).object();
        // par1 is the CNPJ, par2 the app acronym, par3 the clock time. par4 is the line after the
        // day/month/year time and " - ": quote, tab and percent each carry two backslashes (the
        // tab as t), and the text \\r\\n closes it.
        const QJsonObject esperado{
            {QStringLiteral("par1"), QStringLiteral("12345678000199")},
            {QStringLiteral("par2"), QStringLiteral("ZLO")},
            {QStringLiteral("par3"), QStringLiteral("2024-01-05 14:03:09")},
            {QStringLiteral("par4"),
             QStringLiteral("05/01/2024 14:03:09 - Venda \\\\\"12\\\\\"\\\\t100\\\\%\\\\r\\\\n")}};
        QCOMPARE(corpo, esperado);
    }

    void respostaInvalidaVaiAoLog()
    {
        ConfigGeral.Weblog = true;
        // IsValidResponse logs on its own: with Weblog on, judging an invalid answer posts one
        // line naming the "erro" value, with no other request involved.
        const QJsonArray ja{QJsonObject{{QStringLiteral("erro"), QStringLiteral("x")}}};
        QVERIFY(!TRestPadrao::IsValidResponse(ja));
        const QJsonArray p = m_srv->pedidos();
        QCOMPARE(p.size(), 1);
        const QJsonObject corpo = QJsonDocument::fromJson(campo(p[0], "corpo").toUtf8()).object();
        QVERIFY(corpo.value(QStringLiteral("par4"))
                    .toString()
                    .endsWith(QStringLiteral(" - Resposta inválida do servidor: (x)\\\\r\\\\n")));
    }

    void verificaLogWeb()
    {
        // Flags "T" and "F" in the weblogconfig answer map to ConfigGeral.Weblog and LogExtenso.
        m_srv->responde(
            QStringLiteral("/getdadosjson/weblogconfig/"),
            resposta(200, QStringLiteral("{\"chk_ativo\":\"T\",\"chk_log_ext\":\"F\"}")));
        m_rest->VerificaLogWeb();
        QVERIFY(ConfigGeral.Weblog);
        QVERIFY(!ConfigGeral.LogExtenso);
        const QJsonObject corpo =
            QJsonDocument::fromJson(campo(m_srv->pedidos().at(0), "corpo").toUtf8()).object();
        QCOMPARE(corpo.value(QStringLiteral("par1")).toString(), QStringLiteral("12345678000199"));
        QCOMPARE(corpo.value(QStringLiteral("par2")).toString(), QStringLiteral("ZLO"));
        // An empty text with a midnight time sends only the date in par3 and an empty par4; the
        // test expects Weblog to be off afterwards.
        m_rest->EnviaLogWeb(QDateTime(QDate(2024, 1, 5), QTime(0, 0)), QString());
        QVERIFY(!ConfigGeral.Weblog);
        const QJsonObject dia =
            QJsonDocument::fromJson(campo(m_srv->pedidos().last(), "corpo").toUtf8()).object();
        QCOMPARE(dia.value(QStringLiteral("par3")).toString(), QStringLiteral("2024-01-05"));
        QCOMPARE(dia.value(QStringLiteral("par4")).toString(), QString());
    }

    // Only an answer that normalises to a single object gives a version; an empty list, a 500 or a
    // list holding a number gives none.
    void versaoApp_data()
    {
        QTest::addColumn<QJsonObject>("resposta");
        QTest::addColumn<bool>("temObjeto");
        QTest::addColumn<QString>("objeto");
        QTest::newRow("versão")
            << resposta(200, QStringLiteral("{\"VERSAO_APP\":4005,\"CHK_UPDATE_AUTO\":\"T\"}"))
            << true << QStringLiteral("{\"CHK_UPDATE_AUTO\":\"T\",\"VERSAO_APP\":4005}");
        QTest::newRow("lista vazia") << resposta(200, QStringLiteral("[]")) << false << QString();
        QTest::newRow("erro 500") << resposta(500, QStringLiteral("{\"erro\":\"x\"}")) << false
                                  << QString();
        QTest::newRow("lista de número")
            << resposta(200, QStringLiteral("[5]")) << false << QString();
    }
    void versaoApp()
    {
        QFETCH(QJsonObject, resposta);
        QFETCH(bool, temObjeto);
        QFETCH(QString, objeto);
        // The path is TW_URL's path + "orlixversaoapp/" + the acronym.
        m_srv->responde(QStringLiteral("/getdadosfuncao/orlixversaoapp/ZLO"), resposta);
        const auto o = m_rest->GetVersaoApp(QStringLiteral("ZLO"));
        QCOMPARE(o.has_value(), temObjeto);
        if (o)
            QCOMPARE(TextoJSON(*o), objeto);
        QCOMPARE(campo(m_srv->pedidos().at(0), "metodo"), QStringLiteral("GET"));
    }

    void servidorOnline()
    {
        // ServerOnline probes <base>EchoString/ONLINE with basic authentication and is true only
        // when the answer echoes ONLINE.
        m_srv->responde(QStringLiteral("/rest/EchoString/ONLINE"),
                        resposta(200, QStringLiteral("{\"result\":[\"ONLINE\"]}")));
        QVERIFY(m_rest->ServerOnline(m_srv->http() + QStringLiteral("/rest/"), QStringLiteral("u"),
                                     QStringLiteral("p")));
        QVERIFY(!cabecalho(m_srv->pedidos().at(0), "authorization").isEmpty());
        // An empty base and a base whose probe path has no canned answer both give false.
        QVERIFY(!m_rest->ServerOnline(QString(), QString(), QString()));
        QVERIFY(
            !m_rest->ServerOnline(m_srv->http() + QStringLiteral("/outro/"), QString(), QString()));
    }

    void enderecoServidor()
    {
        // Without RESTUser and RESTClass set, no address is built and no request is sent.
        QCOMPARE(m_rest->GetServerHost(QStringLiteral("ZLO"), QStringLiteral("1")), QString());
        QCOMPARE(m_srv->pedidos().size(), 0);
        m_rest->RESTUser = QStringLiteral("u");
        m_rest->RESTPass = QStringLiteral("p");
        m_rest->RESTClass = QStringLiteral("TServer");
        m_srv->responde(QStringLiteral("/getdadosjson/serverconfig/"),
                        resposta(200, QStringLiteral("{\"hostname\":\"127.0.0.1\",\"port\":\"%1\","
                                                     "\"context\":\"ctx\",\"restcontext\":\"rest\","
                                                     "\"localname\":\"\"}")
                                          .arg(m_srv->portaHttp())));
        QCOMPARE(m_rest->GetServerHost(QStringLiteral("ZLO"), QStringLiteral("1")),
                 QStringLiteral("http://127.0.0.1:%1/ctxrestTServer/").arg(m_srv->portaHttp()));
        // A host that answers no probe gives way to the local name.
        m_srv->responde(QStringLiteral("/getdadosjson/serverconfig/"),
                        resposta(200, QStringLiteral("{\"hostname\":\"127.0.0.1\",\"port\":\"%1\","
                                                     "\"context\":\"c\",\"restcontext\":\"r\","
                                                     "\"localname\":\"servidor-local\"}")
                                          .arg(m_srv->portaHttp())));
        QCOMPARE(m_rest->GetServerHost(QStringLiteral("ZLO"), QStringLiteral("1")),
                 QStringLiteral("http://servidor-local:%1/crTServer/").arg(m_srv->portaHttp()));
        // HostOverride replaces only the host; port and path come from the server config as
        // before.
        m_rest->HostOverride = QStringLiteral("fixo");
        QCOMPARE(m_rest->GetServerHost(QStringLiteral("ZLO"), QStringLiteral("1")),
                 QStringLiteral("http://fixo:%1/crTServer/").arg(m_srv->portaHttp()));
    }

    void versaoDoCliente()
    {
        m_rest->PostVersaoAppCliente(QStringLiteral("CAIXA"), QStringLiteral("TK"), 7);
        QCOMPARE(m_srv->pedidos().size(), 0); // VerApp is 0
        ConfigGeral.VerApp = 1001;
        // Numbers go as text: VerApp 1001 becomes par4 "1001", the last argument 7 becomes par5,
        // and the first argument fills par6.
        m_rest->PostVersaoAppCliente(QStringLiteral("CAIXA"), QStringLiteral("TK"), 7);
        const QJsonObject corpo =
            QJsonDocument::fromJson(campo(m_srv->pedidos().at(0), "corpo").toUtf8()).object();
        QCOMPARE(campo(m_srv->pedidos().at(0), "caminho"),
                 QStringLiteral("/getdadosjson/postVersaoAppCliente/"));
        QCOMPARE(corpo.value(QStringLiteral("par4")).toString(), QStringLiteral("1001"));
        QCOMPARE(corpo.value(QStringLiteral("par5")).toString(), QStringLiteral("7"));
        QCOMPARE(corpo.value(QStringLiteral("par6")).toString(), QStringLiteral("CAIXA"));
    }
};

// A QCoreApplication without GUI is enough; the event loop it provides is what the network calls
// run on.
QTEST_GUILESS_MAIN(TstTRestPadrao)
#include "tst_trestpadrao.moc"
