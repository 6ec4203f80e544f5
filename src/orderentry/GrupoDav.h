#pragma once

#include "ClientesDav.h"

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "DAV": the customer fields of a quote or pre-sale, the number of the loaded document and
// the quote search and print buttons. The window drives its keys.
class GrupoDav : public QGroupBox
{
    Q_OBJECT
public:
    explicit GrupoDav(QWidget* parent = nullptr);

    // Captions and the fields a mode allows to edit.
    void configura(const QString& titulo, const QString& rotuloCliente, bool senhaCliente,
                   bool impColunas);
    CamposGrupoDav campos() const;
    void mostra(const CamposGrupoDav& c);
    // "Física" or "Jurídica", and the matching mask of edDocumento.
    void defineJuridica(bool juridica);
    bool juridica() const;
    QString tipoPessoa() const;
    // What a key typed in edCliente clears.
    void limpaDadosCliente();
    void limpa();
    // The window's lbNumComanda, shown in this group in quote and pre-sale modes.
    void defineRotuloNumero(QLabel* rotulo);
    void mostraNumero(int numero, int digitos = 9);

    QLineEdit* edCliente = nullptr;
    QToolButton* btCliente = nullptr;
    QComboBox* cbTipo = nullptr;
    QLineEdit* edDocumento = nullptr;
    QLineEdit* edContato = nullptr;
    QLineEdit* edTelefone = nullptr;
    QDateEdit* edDataEntrega = nullptr;
    QLabel* lbNumComanda = nullptr;
    QPushButton* btPesOrc = nullptr;
    QPushButton* btImprimeOrc = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void defineTelefone(const QString& digitos);
    QLabel* lblCliente = nullptr;
    QLabel* lblEntrega = nullptr;
};
