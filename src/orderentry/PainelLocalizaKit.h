#pragma once

#include "Kits.h"

#include <QFrame>

class QButtonGroup;
class QLineEdit;
class QTableWidget;

// "Pesquisar Kit": the floating kit search of a kit window. Three options, the value field,
// the kits found (DBGrid2) and the live lines of the current one (DBGrid3). The window runs
// the searches and answers the signals.
class PainelLocalizaKit : public QFrame
{
    Q_OBJECT
public:
    explicit PainelLocalizaKit(QWidget* parent = nullptr);

    Kits::Pesquisa opcao() const;
    // Shown centred on the parent, 10 pixels below the centre, the value field focused.
    void mostra();
    void esconde();
    void mostraResultado(QList<LinhaKit> linhas);
    void mostraItens(const QList<ItemKit>& itens);
    // The row chosen in the result; nothing without a result.
    std::optional<LinhaKit> atual() const;
    bool temResultado() const { return !m_linhas.isEmpty(); }
    void fechaResultado();

    QButtonGroup* RadioGroup1 = nullptr;
    QLineEdit* edValorPesqKit = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QTableWidget* DBGrid3 = nullptr;

signals:
    void pesquisar(Kits::Pesquisa opcao, const QString& valor);
    void linhaMudou(const LinhaKit& linha);
    void escolhido();
    void novoKit();
    // Esc; daCampo: from the value field.
    void sair(bool doCampo);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void opcaoMudou();
    QList<LinhaKit> m_linhas;
};
