#pragma once

#include "ClientesDav.h"

#include <QFrame>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QTableWidget;

// "Localização de Nota": quotes found by number, contact or tax id. A double click on a
// result asks the window to open that quote; Esc leaves.
class PainelLocaliza : public QFrame
{
    Q_OBJECT
public:
    using Localiza = std::function<QList<LinhaLocaliza>(OpcaoLocaliza, const QString&)>;
    explicit PainelLocaliza(Localiza localiza, QWidget* parent = nullptr);

    // Centred on the window, first option chosen, the focus in edValor.
    void mostra();
    void escolheOpcao(OpcaoLocaliza opcao);
    int linhas() const;

signals:
    void escolhido(int numero);
    void sair();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void pesquisa();
    void esconde();

    Localiza m_localiza;
    QList<LinhaLocaliza> m_linhas;
    QGroupBox* rgPesquisa = nullptr;
    QButtonGroup* m_opcoes = nullptr;
    QLineEdit* edValor = nullptr;
    QTableWidget* DBGrid1 = nullptr;
};
