/*
 * Implements a synchronous client for a REST service. The three ExecutaComandoRest overloads pack
 * their arguments into a Pedido. executa makes calls wait their turn through USING_REST and
 * retries failed ones. executaUmaVez builds the address, headers, method and body, runs the
 * request in a local event loop, and turns the reply into a JSON array through capturaResposta and
 * the shared STRRESP/JSONRESP state, which it clears before each request. A Prazo installs a
 * deadline and a size limit that every request honours while the Prazo lives. The named service
 * calls build on pedidoJSON, and failures are reported through GravaLogWebSeAtivo.
 */
#include "TRestPadrao.h"

#include "Espera.h"
#include "JSONUtils.h"
#include "platform/Clock.h"
#include "settings/Configuracao.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#ifndef BRISVEL_REST_HOST_PADRAO
#define BRISVEL_REST_HOST_PADRAO "servicos.brisvel.com.br"
#endif

namespace
{
// The second Accept and Accept-Charset pair is sent when the call passes a header object, even an
// empty one; the first pair is sent otherwise.
const QByteArray kAccept1 = "application/json, text/plain; q=0.9, text/html;q=0.8,";
const QByteArray kCharset1 = "UTF-8, *;q=0.8";
const QByteArray kAccept2 = "application/json;q=0.9,text/plain;q=0.9,text/html";
const QByteArray kCharset2 = "UTF-8";

// Removes a single trailing slash only, so "a//" becomes "a/".
QString semBarraFinal(QString s)
{
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

// Runs an operation; an error escaping it is reported to the web log with the prefix and the
// operation's empty answer stands.
template <typename F> void relata(const QString& prefixo, F&& operacao)
{
    try {
        operacao();
    } catch (const std::exception& e) {
        GravaLogWebSeAtivo(prefixo + QString::fromUtf8(e.what()));
    }
}

// An empty array, or a first element that is not an object, gives an empty object, so callers
// reading its members get empty values instead of failing.
QJsonObject primeiroObjeto(const QJsonArray& ja)
{
    return ja.isEmpty() ? QJsonObject() : ja.first().toObject();
}
} // namespace

// An empty variable counts as unset and falls back to the host fixed at build time.
QString HostServicoRest()
{
    const QString host = qEnvironmentVariable("BRISVEL_REST_HOST");
    return host.isEmpty() ? QStringLiteral(BRISVEL_REST_HOST_PADRAO) : host;
}

// One request's arguments. tipo chooses how the address and the method are formed. A timeout of 0
// defers to the module's Timeout, a retry of -1 defers to the module's Retry, and an Undefined
// corpo means no body is sent.
struct TRestPadrao::Pedido {
    enum Tipo { Caminho, Corpo, Geral } tipo = Caminho;
    QString url;
    QString funcao;
    QStringList params;
    QJsonValue corpo = QJsonValue(QJsonValue::Undefined);
    QString username;
    QString password;
    int waiting = 0;
    std::optional<QJsonObject> header;
    int timeout = 0;
    int retry = -1;
    QString metodo; // JSON-body overload
    int metodoGeral = 0;
    QString tipoCorpo; // general overload
};

// The network manager is a child of this object and is destroyed with it.
TRestPadrao::TRestPadrao(QObject* parent) : QObject(parent), m_rede(new QNetworkAccessManager(this))
{
    DataModuleCreate();
}

TRestPadrao::~TRestPadrao() = default;

// Rebuilds both endpoints from HostServicoRest on each call and resets Timeout and Retry. It also
// clears USING_REST, the busy flag that executa relies on.
void TRestPadrao::DataModuleCreate()
{
    const QString host = HostServicoRest();
    TW_URL = QStringLiteral("http://") + host + QStringLiteral("/getdadosfuncao/");
    TW_URL_JSON = QStringLiteral("http://") + host + QStringLiteral("/getdadosjson/");
    Timeout = 30000;
    Retry = 1;
    USING_REST = false;
}

// Saves the module's current deadline and size limit before installing its own. The destructor
// puts them back, so nested Prazo objects unwind in reverse order. The deadline counts from
// construction.
TRestPadrao::Prazo::Prazo(TRestPadrao& rest, int ms, qint64 limite)
    : m_rest(rest), m_prazoAnterior(rest.m_prazo), m_limiteAnterior(rest.m_limiteResposta),
      m_prazo(ms)
{
    rest.m_prazo = m_prazo;
    rest.m_limiteResposta = limite;
}

TRestPadrao::Prazo::~Prazo()
{
    m_rest.m_prazo = m_prazoAnterior;
    m_rest.m_limiteResposta = m_limiteAnterior;
}

bool TRestPadrao::Prazo::esgotado() const
{
    return m_prazo.hasExpired();
}

// Requests made through the returned module share that module's busy flag, endpoints and any Prazo
// installed on it.
TRestPadrao& TRestPadrao::modulo()
{
    return ConfigGeral.REST ? *ConfigGeral.REST : *this;
}

QJsonArray TRestPadrao::ExecutaComandoRest(const QString& URL, const QString& funcao,
                                           const QStringList& params, const QString& username,
                                           const QString& password, int waiting,
                                           const std::optional<QJsonObject>& joHeader, int pTimeout,
                                           int pRetry)
{
    Pedido p;
    p.tipo = Pedido::Caminho;
    p.url = URL, p.funcao = funcao, p.params = params;
    p.username = username, p.password = password, p.waiting = waiting;
    p.header = joHeader, p.timeout = pTimeout, p.retry = pRetry;
    return executa(p);
}

QJsonArray TRestPadrao::ExecutaComandoRest(const QString& URL, const QString& funcao,
                                           const QJsonValue& params, const QString& username,
                                           const QString& password, int waiting,
                                           const std::optional<QJsonObject>& joHeader, int pTimeout,
                                           int pRetry, const QString& pMethod)
{
    Pedido p;
    p.tipo = Pedido::Corpo;
    p.url = URL, p.funcao = funcao, p.corpo = params;
    p.username = username, p.password = password, p.waiting = waiting;
    p.header = joHeader, p.timeout = pTimeout, p.retry = pRetry, p.metodo = pMethod;
    return executa(p);
}

QJsonArray TRestPadrao::ExecutaComandoRest(int pMETHOD, const QString& pURL,
                                           const std::optional<QJsonObject>& pHEADER,
                                           const QJsonValue& pBODY, const QString& pBODY_TYPE,
                                           int pTIMEOUT, int pRETRY)
{
    // The general form has no user or password, and it always waits up to 10 s for a busy module.
    Pedido p;
    p.tipo = Pedido::Geral;
    p.url = pURL, p.header = pHEADER, p.corpo = pBODY, p.tipoCorpo = pBODY_TYPE;
    p.timeout = pTIMEOUT, p.retry = pRETRY, p.metodoGeral = pMETHOD;
    p.waiting = 10000;
    return executa(p);
}

// Sends one request and retries it after a transport failure. Each retry goes through this same
// busy check again, with one fewer attempt remaining.
QJsonArray TRestPadrao::executa(const Pedido& p)
{
    // A call that arrives while another runs waits for it in 100 ms steps, then gives up.
    if (USING_REST) {
        // The wait lasts waiting/100 steps: 10000 gives 100 steps, about 10 s. With waiting 0
        // there are no steps, so a busy module answers an empty array at once. An expired Prazo
        // ends the wait early.
        for (int passo = 0; passo < p.waiting / 100 && USING_REST; ++passo) {
            if (m_prazo && m_prazo->hasExpired())
                break;
            EsperaMs(100);
        }
        if (USING_REST)
            return QJsonArray();
    }
    USING_REST = true;
    QJsonArray resultado;
    {
        // The guard clears the busy flag even when executaUmaVez throws, so later calls are not
        // locked out.
        struct Libera {
            bool& ocupado;
            ~Libera() { ocupado = false; }
        } libera{USING_REST};
        resultado = executaUmaVez(p);
    }
    // Worked example: Retry 1 and p.retry -1 give 1 retry. The nested call carries retry 0 and
    // stops there. With p.retry 3, up to 4 attempts are made in total. No retry is made when less
    // than 1 s remains before the Prazo deadline.
    int tentativas = 0;
    if (Retry > 0)
        tentativas = Retry;
    if (p.retry >= 0)
        tentativas = p.retry;
    if (m_prazo && m_prazo->remainingTime() < 1000)
        tentativas = 0;
    // Only transport failures match this text: executaUmaVez writes "REST request failed:" into
    // its result only when no HTTP answer came. HTTP error statuses are therefore not retried.
    if (tentativas > 0 && TextoJSON(resultado).contains(QStringLiteral("REST Request Failed:"),
                                                        Qt::CaseInsensitive)) {
        EsperaMs(1000);
        Pedido outra = p;
        outra.retry = tentativas - 1;
        resultado = executa(outra);
    }
    return resultado;
}

// Builds and runs a single request, then converts the reply into an array. An empty array stands
// for "no usable answer".
QJsonArray TRestPadrao::executaUmaVez(const Pedido& p)
{
    QJsonArray resultado;
    QString base = p.url;
    if (!base.startsWith(QStringLiteral("http://")) && !base.startsWith(QStringLiteral("https://")))
        base.prepend(QStringLiteral("http://"));
    base = semBarraFinal(base);
    const QString funcao = semBarraFinal(p.funcao);
    QString endereco;
    switch (p.tipo) {
    case Pedido::Caminho:
        endereco =
            base + QLatin1Char('/') + funcao + QLatin1Char('/') + p.params.join(QLatin1Char('/'));
        break;
    case Pedido::Corpo:
        endereco = base + QLatin1Char('/') + funcao + QLatin1Char('/');
        break;
    case Pedido::Geral:
        endereco = base;
        break;
    }

    // The address goes out as written: parameters are not encoded.
    QNetworkRequest req{QUrl(endereco, QUrl::TolerantMode)};
    // The presence of a header object changes the Accept headers and rules out basic
    // authentication for that call.
    const bool comCabecalho = p.header.has_value();
    req.setRawHeader("Accept", comCabecalho ? kAccept2 : kAccept1);
    req.setRawHeader("Accept-Charset", comCabecalho ? kCharset2 : kCharset1);
    // Basic authentication only where the call names it, never carried over from an earlier
    // call to another address.
    if (p.tipo != Pedido::Geral && !comCabecalho &&
        (!p.username.isEmpty() || !p.password.isEmpty())) {
        const QByteArray credenciais = (p.username + QLatin1Char(':') + p.password).toUtf8();
        req.setRawHeader("Authorization", "Basic " + credenciais.toBase64());
    }
    // p.timeout wins when positive; otherwise Timeout applies when positive; otherwise the limit
    // stays 0. This is Qt's transfer timeout, which counts time without any data moving, not the
    // total duration.
    int limite = 0;
    if (Timeout > 0)
        limite = Timeout;
    if (p.timeout > 0)
        limite = p.timeout;
    req.setTransferTimeout(limite);
    // Redirects are checked one by one (below): never from https to http, and never to
    // another host while the request carries credentials.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::UserVerifiedRedirectPolicy);
    // Once true, this flag makes the redirect check below refuse any move to another host.
    bool comCredenciais = req.hasRawHeader("Authorization");

    QByteArray metodo;
    // The path form is always GET. The body form matches its method name without regard to case
    // and accepts GET only together with a header object. Anything else, including an empty name,
    // becomes POST.
    switch (p.tipo) {
    case Pedido::Caminho:
        metodo = "GET";
        break;
    case Pedido::Corpo: {
        const QString m = p.metodo.toUpper();
        if (m == QStringLiteral("PUT"))
            metodo = "PUT";
        else if (m == QStringLiteral("DELETE"))
            metodo = "DELETE";
        else if (m == QStringLiteral("GET") && comCabecalho)
            metodo = "GET";
        else
            metodo = "POST";
        break;
    }
    case Pedido::Geral:
        switch (p.metodoGeral) {
        case 1:
            metodo = "POST";
            break;
        case 2:
            metodo = "PUT";
            break;
        case 3:
            metodo = "DELETE";
            break;
        case 4:
            metodo = "PATCH";
            break;
        default:
            metodo = "GET";
            break;
        }
        break;
    }

    // For the path and body forms, a header object {"key":"X-Token","value":"abc"} with both
    // members non-empty sends the single header X-Token: abc. Any other object, and any object in
    // the general form, sends each member as a header under its own name. A non-empty object
    // counts as carrying credentials.
    if (comCabecalho) {
        const QJsonObject& h = *p.header;
        const QString chave = JSONToStr(h.value(QStringLiteral("key")));
        const QString valor = JSONToStr(h.value(QStringLiteral("value")));
        if (p.tipo != Pedido::Geral && h.contains(QStringLiteral("key")) &&
            h.contains(QStringLiteral("value")) && !chave.isEmpty() && !valor.isEmpty()) {
            req.setRawHeader(chave.toUtf8(), valor.toUtf8());
            comCredenciais = true;
        } else {
            comCredenciais = comCredenciais || !h.isEmpty();
            for (auto it = h.constBegin(); it != h.constEnd(); ++it)
                req.setRawHeader(it.key().toUtf8(), JSONToStr(it.value()).toUtf8());
        }
    }

    QByteArray corpo;
    // Only the body and general forms carry a body. The path form always sends none, even when
    // corpo is set.
    if (p.tipo == Pedido::Corpo && !p.corpo.isUndefined()) {
        corpo = TextoJSON(p.corpo).toUtf8();
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    } else if (p.tipo == Pedido::Geral && !p.corpo.isUndefined()) {
        const QString tipo = p.tipoCorpo;
        // The type name is matched with exact case. "JSON" and any unknown name both give
        // application/json.
        QByteArray tipoConteudo = "application/json";
        if (tipo == QStringLiteral("XML"))
            tipoConteudo = "application/xml";
        else if (tipo == QStringLiteral("URLENCODED"))
            tipoConteudo = "application/x-www-form-urlencoded";
        else if (tipo == QStringLiteral("TEXT_PLAIN"))
            tipoConteudo = "text/plain";
        req.setHeader(QNetworkRequest::ContentTypeHeader, tipoConteudo);
        // A URLENCODED object becomes percent-encoded name=value pairs joined by '&'. A URLENCODED
        // value that is not an object is still sent as JSON text.
        if (tipo == QStringLiteral("URLENCODED") && p.corpo.isObject()) {
            QUrlQuery campos;
            const QJsonObject o = p.corpo.toObject();
            for (auto it = o.constBegin(); it != o.constEnd(); ++it)
                campos.addQueryItem(it.key(), JSONToStr(it.value()));
            corpo = campos.query(QUrl::FullyEncoded).toUtf8();
        } else {
            corpo = TextoJSON(p.corpo).toUtf8();
        }
    }

    // The shared response state is cleared here, so the conversion below never sees an earlier
    // call's answer. For the general form the error label is the whole address.
    STRRESP.clear();
    JSONRESP = QJsonArray();
    const QString funcaoErro = p.tipo == Pedido::Geral ? endereco : funcao;
    REST_FUNCTION = funcaoErro;
    if (!ConfigGeral.AgentUser.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, ConfigGeral.AgentUser);

    // corte holds the reason a request was stopped here. If the deadline has already passed,
    // nothing is sent and resposta stays null.
    QString corte;
    if (m_prazo && m_prazo->hasExpired())
        corte = QStringLiteral("prazo esgotado");
    QNetworkReply* resposta = nullptr;
    QByteArray recebido;
    if (corte.isEmpty()) {
        // A GET with no body uses the plain get; every other combination, including a GET with a
        // body, goes through sendCustomRequest.
        resposta = corpo.isEmpty() && metodo == "GET"
                       ? m_rede->get(req)
                       : m_rede->sendCustomRequest(req, metodo, corpo);
        const QUrl origem = resposta->url();
        connect(resposta, &QNetworkReply::redirected, resposta, [&, resposta](const QUrl& destino) {
            const bool rebaixa = origem.scheme() == QStringLiteral("https") &&
                                 destino.scheme() != QStringLiteral("https");
            const bool outroHost =
                destino.host().compare(origem.host(), Qt::CaseInsensitive) != 0 ||
                destino.port(destino.scheme() == QStringLiteral("https") ? 443 : 80) !=
                    origem.port(origem.scheme() == QStringLiteral("https") ? 443 : 80) ||
                destino.scheme() != origem.scheme();
            if (rebaixa || (outroHost && comCredenciais)) {
                corte = QStringLiteral("redirecionamento recusado para ") +
                        destino.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
                resposta->abort();
            } else {
                emit resposta->redirectAllowed();
            }
        });
        // The body is kept here so that its size can be bounded while it arrives.
        const auto le = [&, resposta] {
            if (!corte.isEmpty())
                return;
            recebido += resposta->readAll();
            if (m_limiteResposta > 0 && recebido.size() > m_limiteResposta) {
                corte = QStringLiteral("resposta acima de %1 bytes").arg(m_limiteResposta);
                resposta->abort();
            }
        };
        connect(resposta, &QNetworkReply::readyRead, resposta, le);
        QEventLoop laco;
        connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
        QTimer prazo;
        if (m_prazo) {
            prazo.setSingleShot(true);
            // A deadline that is already exhausted starts a 0 ms timer, which fires on the loop's
            // first pass.
            connect(&prazo, &QTimer::timeout, resposta, [&corte, resposta] {
                corte = QStringLiteral("prazo esgotado");
                resposta->abort();
            });
            prazo.start(qMax<qint64>(0, m_prazo->remainingTime()));
        }
        // A reply that has already finished has emitted finished before the connection was made,
        // so running the loop would never return.
        if (!resposta->isFinished())
            laco.exec(QEventLoop::ExcludeUserInputEvents);
        prazo.stop();
        // Picks up any bytes that arrived after the last readyRead was handled.
        if (resposta->isOpen())
            le();
    }
    // An HTTP error status is an answer like any other; only a request that got no answer
    // (refused, unknown host, time-out, broken TLS, cut off here) is a transport failure.
    const QVariant status =
        resposta ? resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    // When there is no HTTP status or corte is set, STRRESP was cleared above and stays empty, so
    // the failure text ends with '|'. Without a reply object, corte always holds the reason, so
    // errorString is not reached.
    if (status.isValid() && corte.isEmpty()) {
        capturaResposta(recebido);
    } else {
        STRRESP = QStringLiteral("error: (") + funcaoErro +
                  QStringLiteral(") REST request failed: ") +
                  (corte.isEmpty() ? resposta->errorString() : corte) + QLatin1Char('|') + STRRESP;
    }
    if (resposta)
        resposta->deleteLater();

    // This wait only happens when the server answered with an empty body, which leaves STRRESP
    // empty. It lasts waiting/200 steps of 100 ms: 10000 gives 50 steps, about 5 s.
    for (int passo = 0;
         passo < p.waiting / 200 && STRRESP.isEmpty() && !(m_prazo && m_prazo->hasExpired());
         ++passo)
        EsperaMs(100);

    // Empty text, "[]" and "{}" all yield an empty array.
    if (!STRRESP.isEmpty() && STRRESP != QStringLiteral("[]") && STRRESP != QStringLiteral("{}")) {
        if (!JSONRESP.isEmpty()) {
            resultado = JSONRESP;
        } else {
            QString texto = STRRESP;
            // This branch handles answers that capturaResposta kept only as text. Worked example:
            // for `{"result":["OK"]}`, ":[" is at 9 and ']' at 15, so mid(11, 4) takes `"OK"` and
            // passes it through RemoveAspas. Text that opens with '{' and has ":[" but no later
            // ']' gives empty text.
            const qsizetype inicio = STRRESP.indexOf(QStringLiteral(":["));
            const qsizetype fim = STRRESP.lastIndexOf(QLatin1Char(']'));
            if (STRRESP.startsWith(QLatin1Char('{')) && inicio >= 0 && fim > inicio + 1)
                texto = RemoveAspas(STRRESP.mid(inicio + 2, fim - inicio - 2));
            else if (STRRESP.startsWith(QLatin1Char('{')) && inicio >= 0)
                texto.clear();
            resultado.append(QJsonObject{{QStringLiteral("result"), texto}});
        }
    }
    return resultado;
}

// Non-JSON keeps only the text and leaves JSONRESP empty, so the caller wraps that text as
// {"result": text}.
void TRestPadrao::capturaResposta(const QByteArray& conteudo)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    if (erro.error != QJsonParseError::NoError || doc.isNull()) {
        // Not JSON: the raw text, read as UTF-8.
        STRRESP = QString::fromUtf8(conteudo);
        return;
    }
    if (doc.isArray()) {
        STRRESP = TextoJSON(doc.array());
        JSONRESP = doc.array();
        return;
    }
    const QJsonObject o = doc.object();
    STRRESP = TextoJSON(o);
    // {"result":["a",...]} keeps only the text, so executaUmaVez extracts the inside of the
    // brackets. {"result":[[...],...]} unwraps the first inner array. An empty result array, or
    // one whose first element is anything else, falls through to the one-element form.
    if (o.size() == 1 && o.contains(QStringLiteral("result"))) {
        const QJsonValue r = o.value(QStringLiteral("result"));
        if (r.isArray() && !r.toArray().isEmpty()) {
            const QJsonValue primeiro = r.toArray().first();
            if (primeiro.isString())
                return;
            if (primeiro.isArray()) {
                JSONRESP = primeiro.toArray();
                return;
            }
        }
    }
    // Any other object becomes a one-element array; its text stays UTF-8.
    JSONRESP = QJsonArray{o};
}

// Extracts the text of a lone {"result": ...} object; anything else comes back as the JSON text of
// the whole array.
QString TRestPadrao::GetResult(const QJsonArray& ja)
{
    if (ja.isEmpty())
        return QString();
    if (ja.size() > 1 || !ja.first().isObject())
        return TextoJSON(ja);
    const QJsonObject o = ja.first().toObject();
    // QJsonObject keeps its keys sorted, so the first key is the alphabetically first one:
    // {"a":1,"result":2} does not count as a result object and comes back whole.
    if (o.isEmpty() || o.constBegin().key() != QStringLiteral("result"))
        return TextoJSON(ja);
    const QJsonValue valor = o.constBegin().value();
    const QString texto = JSONToStr(valor);
    if (!texto.isEmpty())
        return texto;
    // Reached when JSONToStr gives empty text for the value, for example an object or array value.
    return QStringLiteral("\"result\":") + TextoJSON(valor);
}

namespace
{
// An empty array is invalid. More than one element, a first element that is not an object, or an
// empty object is valid. An alphabetically first key of erro, erros or error (in any case) is
// invalid. Any other key except "result" is valid.
bool respostaValida(const QJsonArray& ja)
{
    if (ja.isEmpty())
        return false;
    if (ja.size() > 1 || !ja.first().isObject())
        return true;
    const QJsonObject o = ja.first().toObject();
    if (o.isEmpty())
        return true;
    const QString nome = o.constBegin().key();
    const QJsonValue valor = o.constBegin().value();
    const QString minusculo = nome.toLower();
    bool valido;
    if (minusculo == QStringLiteral("erro") || minusculo == QStringLiteral("erros") ||
        minusculo == QStringLiteral("error"))
        valido = false;
    else if (nome != QStringLiteral("result"))
        valido = true;
    else {
        const QString texto = JSONToStr(valor);
        // Failure text from executaUmaVez begins "error: (", so a transport failure wrapped as a
        // result is rejected here.
        valido = !texto.isEmpty() && !texto.toLower().startsWith(QStringLiteral("error:"));
    }
    if (!valido) {
        const QString textoValor = valor.isString() ? valor.toString() : TextoJSON(valor);
        GravaLogWebSeAtivo(QStringLiteral("Resposta inválida do servidor: (") + textoValor +
                           QLatin1Char(')'));
    }
    return valido;
}
} // namespace

bool TRestPadrao::IsValidResponse(const QJsonArray& ja)
{
    try {
        return respostaValida(ja);
    } catch (const std::exception& e) {
        GravaLogWebSeAtivo(QStringLiteral("Erro ao validar resposta do servidor: ") +
                           QString::fromUtf8(e.what()));
        return false;
    }
}

// Worked example: partes {"a","b"} give the body {"par1":"a","par2":"b"}, posted to TW_URL_JSON
// without credentials or header, using the module's timeout and retry.
QJsonArray TRestPadrao::pedidoJSON(const QString& funcao, const QStringList& partes, int waiting)
{
    QJsonObject corpo;
    for (int i = 0; i < partes.size(); ++i)
        corpo.insert(QStringLiteral("par%1").arg(i + 1), partes.at(i));
    return ExecutaComandoRest(TW_URL_JSON, funcao, corpo, QString(), QString(), waiting,
                              std::nullopt, 0, -1, QStringLiteral("POST"));
}

void TRestPadrao::VerificaLogWeb()
{
    // Both flags are cleared first, so a failed request or a missing member leaves logging off.
    // While the request runs, GravaLogWebSeAtivo sends nothing.
    ConfigGeral.Weblog = false;
    ConfigGeral.LogExtenso = false;
    const QJsonArray ja =
        pedidoJSON(QStringLiteral("weblogconfig"), {ConfigGeral.CNPJ, ConfigGeral.SiglaApp}, 10000);
    const QJsonObject o = primeiroObjeto(ja);
    // Only the exact text "T" turns a flag on.
    ConfigGeral.Weblog = JSONToStr(o.value(QStringLiteral("chk_ativo"))) == QStringLiteral("T");
    ConfigGeral.LogExtenso =
        JSONToStr(o.value(QStringLiteral("chk_log_ext"))) == QStringLiteral("T");
}

void TRestPadrao::GravaLogWeb(const QString& msg)
{
    if (!ConfigGeral.Weblog)
        return;
    const QDateTime agora = relogio().agora();
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    // A time of exactly midnight is written as the date alone.
    const QString quando = agora.time() == QTime(0, 0)
                               ? ptBR.toString(agora.date(), QStringLiteral("dd/MM/yyyy"))
                               : ptBR.toString(agora, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const QString linha = quando + QStringLiteral(" - ") + msg + QStringLiteral("\r\n");
    // With waiting 0, an entry sent while another request is running is dropped, because executa
    // answers empty at once.
    pedidoJSON(QStringLiteral("weblog"),
               {ConfigGeral.CNPJ, ConfigGeral.SiglaApp, DateTimeToJSON(false, agora),
                StrToJSON(linha, true, false)},
               0);
}

// Unlike GravaLogWeb, this is not gated by Weblog. Its parts become par1 to par6 in this order.
void TRestPadrao::GravaLogWebErro(const QString& msg, int num_ocorrencias)
{
    const QDateTime agora = relogio().agora();
    pedidoJSON(QStringLiteral("weblogerro"),
               {DateToJSON(false, agora.date()), DateTimeToJSON(false, agora), ConfigGeral.CNPJ,
                ConfigGeral.SiglaApp, StrToJSON(msg, true, false),
                QString::number(num_ocorrencias)},
               0);
}

void TRestPadrao::EnviaLogWeb(const QDateTime& data, const QString& CNPJ)
{
    // The program keeps no log file of its own: the day's text is empty.
    relata(QStringLiteral("Erro ao enviar log: "), [&] {
        pedidoJSON(QStringLiteral("weblogdia"),
                   {CNPJ.isEmpty() ? ConfigGeral.CNPJ : CNPJ, ConfigGeral.SiglaApp,
                    DateTimeToJSON(false, data), StrToJSON(QString(), true, false)},
                   10000);
    });
    // Logging is switched off after the attempt, whether or not it succeeded.
    ConfigGeral.Weblog = false;
}

// Probes with GET url/EchoString/ONLINE, using basic authentication from user and password. The
// server counts as online when the result text contains "ONLINE".
bool TRestPadrao::ServerOnline(const QString& url, const QString& user, const QString& password)
{
    if (url.isEmpty())
        return false;
    bool online = false;
    relata(QStringLiteral("Erro ao conectar-se no servidor: "), [&] {
        const QJsonArray ja = ExecutaComandoRest(url, QStringLiteral("EchoString"),
                                                 QStringList{QStringLiteral("ONLINE")}, user,
                                                 password, 10000, std::nullopt, 0, -1);
        online = GetResult(ja).contains(QStringLiteral("ONLINE"));
        if (!online)
            GravaLogWebSeAtivo(
                QStringLiteral("Não foi possível se conectar ao servidor. Resposta: ") +
                TextoJSON(ja));
    });
    return online;
}

QJsonArray TRestPadrao::GetWebMethods(const QString& CNPJ)
{
    QJsonArray r;
    relata(QStringLiteral("Erro ao buscar Web Methods: "), [&] {
        const QJsonArray ja =
            pedidoJSON(QStringLiteral("getwebmethods"),
                       {CNPJ.isEmpty() ? ConfigGeral.CNPJ : CNPJ, ConfigGeral.SiglaApp}, 10000);
        // An answer that IsValidResponse rejects is logged there, and the caller gets an empty
        // array.
        if (IsValidResponse(ja))
            r = ja;
    });
    return r;
}

QJsonArray TRestPadrao::PostWebMethods(int ID, const QString& Resp, const QString& CNPJ,
                                       bool FormataString)
{
    QJsonArray r;
    relata(QStringLiteral("Erro ao responder Web Methods: "), [&] {
        const QString resposta = FormataString ? StrToJSON(Resp, true, false) : Resp;
        // Here CNPJ is sent as given, with no fallback to ConfigGeral.CNPJ. The order CNPJ,
        // answer, ID maps to par1..par3.
        r = pedidoJSON(QStringLiteral("postwebmethods"), {CNPJ, resposta, QString::number(ID)},
                       10000);
    });
    return r;
}

// The service receives old answer, new answer and ID only; CNPJ is never sent.
QJsonArray TRestPadrao::UpdWebMethods(int ID, const QString& OldResp, const QString& NewResp,
                                      const QString& CNPJ, bool FormataString)
{
    Q_UNUSED(CNPJ);
    QJsonArray r;
    relata(QStringLiteral("Erro ao responder Web Methods: "), [&] {
        const QString antiga = FormataString ? StrToJSON(OldResp, true, false) : OldResp;
        const QString nova = FormataString ? StrToJSON(NewResp, true, false) : NewResp;
        r = pedidoJSON(QStringLiteral("updwebmethods"), {antiga, nova, QString::number(ID)}, 10000);
    });
    return r;
}

void TRestPadrao::PostVersaoAppCliente(const QString& NomeDisp, const QString& TokenDisp,
                                       int id_reg)
{
    // Nothing is sent until the CNPJ, the app abbreviation and a positive version are all
    // configured.
    if (ConfigGeral.CNPJ.isEmpty() || ConfigGeral.SiglaApp.isEmpty() || ConfigGeral.VerApp <= 0)
        return;
    relata(QStringLiteral("Erro ao atualizar VersaoApp: "), [&] {
        pedidoJSON(QStringLiteral("postVersaoAppCliente"),
                   {ConfigGeral.CNPJ, ConfigGeral.SiglaApp, TokenDisp,
                    QString::number(ConfigGeral.VerApp), QString::number(id_reg), NomeDisp},
                   10000);
    });
}

std::optional<QJsonObject> TRestPadrao::GetVersaoApp(const QString& sigla_app)
{
    TRestPadrao& rest = modulo();
    const QJsonArray ja = rest.ExecutaComandoRest(rest.TW_URL, QStringLiteral("orlixversaoapp"),
                                                  QStringList{sigla_app}, QString(), QString(),
                                                  10000, std::nullopt, 0, -1);
    // IsValidResponse rejects an empty array, so first() is safe to call here.
    if (!IsValidResponse(ja) || !ja.first().isObject())
        return std::nullopt;
    return ja.first().toObject();
}

QString TRestPadrao::GetServerHost(const QString& sigla_app, const QString& servercnpj)
{
    if (RESTUser.isEmpty() || RESTPass.isEmpty() || RESTClass.isEmpty()) {
        GravaLogWebSeAtivo(QStringLiteral("Erro ao obter endereço do servidor: ") +
                           QStringLiteral("Credenciais não informadas."));
        return QString();
    }
    TRestPadrao& rest = modulo();
    const QJsonArray ja =
        rest.pedidoJSON(QStringLiteral("serverconfig"), {sigla_app, servercnpj}, 10000);
    if (ja.isEmpty())
        return QString();
    const QJsonObject o = primeiroObjeto(ja);
    const auto membro = [&o](const char* nome) {
        return JSONToStr(o.value(QString::fromLatin1(nome)));
    };
    const auto endereco = [&](const QString& host) {
        return QStringLiteral("http://") + host + QLatin1Char(':') + membro("port") +
               QLatin1Char('/') + membro("context") + membro("restcontext") + RESTClass +
               QLatin1Char('/');
    };
    // The lookup goes through the stored module, but the probe below runs on this object. Without
    // HostOverride, an unreachable external address is replaced by the local name when the service
    // supplies one.
    QString resultado = endereco(HostOverride.isEmpty() ? membro("hostname") : HostOverride);
    if (!membro("localname").isEmpty() && HostOverride.isEmpty()) {
        if (!ServerOnline(resultado, RESTUser, RESTPass)) {
            resultado = endereco(membro("localname"));
            GravaLogWebSeAtivo(QStringLiteral(
                "Servidor: falha ao conectar externamente. Usando endereço local..."));
        }
    }
    return resultado;
}

void GravaLogWebSeAtivo(const QString& msg)
{
    // Needs both the Weblog flag and a stored module; otherwise the message is discarded.
    if (ConfigGeral.Weblog && ConfigGeral.REST)
        ConfigGeral.REST->GravaLogWeb(msg);
}
