#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy per user session: the first start takes a lock file and listens on a local
// socket; a later start finds the lock taken, asks the running copy to come to the front and
// ends.
class InstanciaUnica : public QObject
{
    Q_OBJECT
public:
    // The key of the program for the current user.
    static QString chavePadrao();
    // The lock file held by the running copy: free once it has ended.
    static QString caminhoTrava(const QString& chave = chavePadrao());

    explicit InstanciaUnica(QString chave = chavePadrao(), QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // True when this process is the first: it now answers later starts. False when another
    // copy runs; it has been asked to come to the front.
    bool primeira();

signals:
    // A later start asked this copy to show its main window.
    void ativacaoPedida();

private:
    bool avisaOutra(int esperaMs);
    bool escuta();
    void atendeConexao();

    QString m_chave;
    std::unique_ptr<QLockFile> m_trava;
    QLocalServer* m_servidor = nullptr;
};
