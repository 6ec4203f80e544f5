#pragma once

#include "AgrupaComandas.h"

#include <QFrame>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The desk's grouping panel: free comandas, the group being edited and the existing groups.
class PainelAgrupar : public QFrame
{
    Q_OBJECT
public:
    PainelAgrupar(GestaoComandas::Contexto contexto, const QString& sTipoForm, QWidget* parent);

    // "Agrupar Comandas": places and shows the panel with a new group started.
    void abre();
    void fecha();
    void AtualizarPainelAgrupar();
    void NovoVinculo();
    void Desagrupar();

    AgrupaComandas& regras() { return m_regras; }

signals:
    void fechado();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Shows the lists as the rules last read them.
    void mostra();
    void mostraGrupoEscolhido();

    AgrupaComandas m_regras;
    QLineEdit* edAddComandaAgrupar;
    QTableWidget* cxGrid1;
    QPlainTextEdit* Memo1;
    QTableWidget* cxGrid2;
    QPushButton* btNovoVinculo;
    QPushButton* btDesagrupar;
    QPushButton* btFecharAgrupar;
};
