#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// Certificates for the test servers, made once per test program with openssl.
struct Certificados {
    QString cert, chave;                   // 127.0.0.1, self-signed
    QString certOutroHost, chaveOutroHost; // valid for "localhost" only
    QString certVencido, chaveVencida;     // 127.0.0.1, expired
    static const Certificados& padrao();
};

// The Python web server of the tests (servidor_web.py) on 127.0.0.1: answers are scripted
// per path and every request is read back.
class ServidorWeb
{
public:
    explicit ServidorWeb(const QString& cert = Certificados::padrao().cert,
                         const QString& chave = Certificados::padrao().chave);
    ~ServidorWeb();

    bool iniciado() const { return m_portaHttp > 0; }
    QString http() const;  // http://127.0.0.1:port
    QString https() const; // https://127.0.0.1:port
    int portaHttp() const { return m_portaHttp; }

    // Answers for a path, in turn; the last one repeats.
    void responde(const QString& caminho, const QJsonArray& respostas);
    void responde(const QString& caminho, const QJsonObject& resposta)
    {
        responde(caminho, QJsonArray{resposta});
    }
    QJsonArray pedidos();
    void limpa();

    // A port on 127.0.0.1 where nothing listens.
    static int portaFechada();

private:
    QJsonObject comando(const QJsonObject& c);

    QProcess m_processo;
    int m_portaHttp = 0;
    int m_portaHttps = 0;
};
