#pragma once

#include "Relatorio.h"

#include <QDialog>

class ConjuntoDados;
class Interacao;
class QLineEdit;
class QToolButton;
class TDMXAL;

// "Imprime Dav": prints one open quote as the form "DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO".
// The order entry window uses it without showing it (imprime).
class TfrmImprimeDav : public QDialog
{
    Q_OBJECT
public:
    // clienteCompleto: the customer block is printed (ClienteCompleto as the order entry
    // window last read it).
    TfrmImprimeDav(TDMXAL& dm, int codLoja, bool clienteCompleto, QWidget* parent = nullptr);

    // The order entry window's print of a quote: creates the window, puts the number in,
    // reopens the store, prints and frees it. A failure is shown in the error box.
    static void imprime(TDMXAL& dm, int codLoja, qint64 numero, bool clienteCompleto,
                        QWidget* pai = nullptr);

    QToolButton* TBNovo = nullptr;
    QToolButton* TBSair = nullptr;
    QToolButton* TBSalvar = nullptr;
    QToolButton* TBAlterar = nullptr;
    QToolButton* TBCancelar = nullptr;
    QToolButton* TBDeletar = nullptr;
    QToolButton* TBVisulizar = nullptr;
    QLineEdit* edInicial = nullptr;
    ConjuntoDados* CdsLoja = nullptr;
    ConjuntoDados* cdsRelDav = nullptr;
    QString LblEmpresa;
    QString LblDocumentacao;

    void FormCreate();
    // Prints the quote of edInicial; raises "Erro ao emitir o relatório: " + the cause.
    void TBNovoClick();
    // The form as TBNovoClick last previewed it.
    const Relatorio::Layout& ppRelRed() const { return m_ppRelRed; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraErro(const QString& texto);

    TDMXAL& m_dm;
    int m_codLoja;
    bool m_clienteCompleto;
    Relatorio::Layout m_ppRelRed;
};
