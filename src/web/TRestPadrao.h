#pragma once

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QNetworkAccessManager;

// The program's one client of the central web service. Every request is synchronous: it runs
// a local event loop that ignores user input, so the window waits as it would on a plain
// call. Failures never reach the screen; they go to the web log when that is on, and the
// operation answers an empty result.
class TRestPadrao : public QObject
{
    Q_OBJECT
public:
    explicit TRestPadrao(QObject* parent = nullptr);
    ~TRestPadrao() override;

    // The default endpoints and limits of a new module.
    void DataModuleCreate();

    // Path parameters: GET base/funcao/p1/p2..., the parameters put into the address as they
    // are (not encoded).
    QJsonArray ExecutaComandoRest(const QString& URL, const QString& funcao,
                                  const QStringList& params, const QString& username,
                                  const QString& password, int waiting,
                                  const std::optional<QJsonObject>& joHeader, int pTimeout,
                                  int pRetry);
    // JSON body (QJsonValue::Undefined: no body) to base/funcao/.
    QJsonArray ExecutaComandoRest(const QString& URL, const QString& funcao,
                                  const QJsonValue& params, const QString& username,
                                  const QString& password, int waiting,
                                  const std::optional<QJsonObject>& joHeader, int pTimeout,
                                  int pRetry, const QString& pMethod);
    // General: pMETHOD 1 POST, 2 PUT, 3 DELETE, 4 PATCH, other GET; pBODY_TYPE "JSON", "XML",
    // "URLENCODED" or "TEXT_PLAIN".
    QJsonArray ExecutaComandoRest(int pMETHOD, const QString& pURL,
                                  const std::optional<QJsonObject>& pHEADER,
                                  const QJsonValue& pBODY, const QString& pBODY_TYPE, int pTIMEOUT,
                                  int pRETRY);

    static QString GetResult(const QJsonArray& ja);
    static bool IsValidResponse(const QJsonArray& ja);

    void VerificaLogWeb();
    void GravaLogWeb(const QString& msg);
    void GravaLogWebErro(const QString& msg, int num_ocorrencias);
    void EnviaLogWeb(const QDateTime& data, const QString& CNPJ);
    bool ServerOnline(const QString& url, const QString& user, const QString& password);
    QJsonArray GetWebMethods(const QString& CNPJ);
    QJsonArray PostWebMethods(int ID, const QString& Resp, const QString& CNPJ, bool FormataString);
    QJsonArray UpdWebMethods(int ID, const QString& OldResp, const QString& NewResp,
                             const QString& CNPJ, bool FormataString);
    void PostVersaoAppCliente(const QString& NomeDisp, const QString& TokenDisp, int id_reg);
    // The published version object of the application; nothing when the service gave none.
    std::optional<QJsonObject> GetVersaoApp(const QString& sigla_app);
    QString GetServerHost(const QString& sigla_app, const QString& servercnpj);

    // Bounds every request made while it lives: all of them end by the deadline, counted from
    // here, and an answer longer than limite bytes is cut off. A request cut either way has
    // failed like one that got no answer.
    class Prazo
    {
    public:
        Prazo(TRestPadrao& rest, int ms, qint64 limite);
        ~Prazo();
        Prazo(const Prazo&) = delete;
        Prazo& operator=(const Prazo&) = delete;
        bool esgotado() const;

    private:
        TRestPadrao& m_rest;
        std::optional<QDeadlineTimer> m_prazoAnterior;
        qint64 m_limiteAnterior;
        QDeadlineTimer m_prazo;
    };

    int Timeout = 30000;
    int Retry = 1;
    QString HostOverride;
    QString RESTUser;
    QString RESTPass;
    QString RESTClass;
    QString TW_URL;
    QString TW_URL_JSON;

protected:
    QString STRRESP;
    QJsonArray JSONRESP;
    QString REST_FUNCTION;
    bool USING_REST = false;

private:
    struct Pedido;
    QJsonArray executa(const Pedido& p);
    QJsonArray executaUmaVez(const Pedido& p);
    void capturaResposta(const QByteArray& conteudo);
    QJsonArray pedidoJSON(const QString& funcao, const QStringList& partes, int waiting);
    // The module in ConfigGeral.REST, or this one when none was stored.
    TRestPadrao& modulo();

    QNetworkAccessManager* m_rede = nullptr;
    std::optional<QDeadlineTimer> m_prazo;
    qint64 m_limiteResposta = 0; // 0: no limit
};

// The module of the program.
class TDMRest : public TRestPadrao
{
    Q_OBJECT
public:
    using TRestPadrao::TRestPadrao;
};

// Reports a failure to the web log when the log is on; does nothing otherwise.
void GravaLogWebSeAtivo(const QString& msg);

// Host of the central REST service: BRISVEL_REST_HOST, or the one chosen at build time.
QString HostServicoRest();
