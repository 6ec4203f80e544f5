#pragma once

#include "ClientesDav.h"

#include <QFrame>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class ModeloClientes;

// "Consulta de Cliente": customers by the start of their name. Enter or a double click on a
// row chooses it; "Sair" leaves. The panel never draws a document number.
class PainelPesquisaCliente : public QFrame
{
    Q_OBJECT
public:
    // Each call gives the next rows, up to limite; fim says no more follow.
    using Pagina = std::function<QList<ClienteDav>(int limite, bool& fim)>;
    // pesquisa: the pages of the customers for a text, fetched as the grid scrolls down;
    // avisa: a text shown as information when none was found.
    using Pesquisa = std::function<Pagina(const QString& texto)>;
    PainelPesquisaCliente(Pesquisa pesquisa, std::function<void(const QString&)> avisa,
                          QWidget* parent = nullptr);

    // Centred on the window, with the focus in EditPesquisa.
    void mostra();
    int linhas() const;

signals:
    void escolhido(const ClienteDav& cliente);
    void sair();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void pesquisa();
    void escolheAtual();

    Pesquisa m_pesquisa;
    std::function<void(const QString&)> m_avisa;
    ModeloClientes* m_modelo = nullptr;
    QLineEdit* EditPesquisa = nullptr;
    QTableView* DBGridCliente = nullptr;
    QPushButton* btSair = nullptr;
};
