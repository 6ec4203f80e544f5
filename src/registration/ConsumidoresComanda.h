#pragma once

#include "platform/Falha.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class TDMXAL;

// One hand-out of a card: who received it and when.
struct ConsumidorComanda {
    int id = 0;
    int numComanda = 0;
    QDate data;
    QTime hora;
    QString contato;
    QString documento;
    QString telefone;
    int codLoja = 0;
};

// A refused link, with the field to mend.
class ConsumidorInvalido : public Falha
{
public:
    enum class Campo { Comanda, Contato };
    ConsumidorInvalido(Campo campo, const QString& mensagem) : Falha(mensagem), m_campo(campo) {}
    Campo campo() const { return m_campo; }

private:
    Campo m_campo;
};

// The consumers linked to cards (CMD_CONSUMIDOR). A card may be linked only while no open
// document of any type or store uses its number.
class ConsumidoresComanda
{
public:
    explicit ConsumidoresComanda(TDMXAL& dm) : m_dm(dm) {}

    static constexpr int kTamanhoContato = 250;
    static constexpr int kTamanhoDocumento = 30;
    static constexpr int kTamanhoTelefone = 15;

    // The warning of a card in use: nothing when the card is free. The total is the sum of
    // the open document's items not cancelled.
    std::optional<QString> avisoEmUso(int numComanda);
    static QString textoEmUso(int numComanda, double total);

    std::optional<ConsumidorComanda> procura(int id);
    // Contains-search on the contact, or on the document; an empty text lists every row.
    QList<ConsumidorComanda> pesquisa(const QString& texto, bool porDocumento);

    // Both raise ConsumidorInvalido for no card ("O número da comanda é obrigatório!"), a
    // blank contact ("O contato é obrigatório!"), a blocked card or a card in use, and store
    // nothing then; texts are cut at their column sizes. insere fills in the new ID; altera
    // raises Falha when the row is gone.
    void insere(ConsumidorComanda& consumidor);
    void altera(const ConsumidorComanda& consumidor);
    void exclui(int id);

private:
    void valida(const ConsumidorComanda& c);
    TDMXAL& m_dm;
};
