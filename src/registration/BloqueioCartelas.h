#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

class TDMXAL;

struct BloqueioCartela {
    int cartela = 0;
    QDateTime data;
    int loja = 0;
};

// Blocked cards (CART_BLOQUEIO) and the card registry (COMANDA) kept in step with them: a
// block and its registry write, and a delete and its unblock, are one transaction each.
class BloqueioCartelas
{
public:
    explicit BloqueioCartelas(TDMXAL& dm) : m_dm(dm) {}

    // The card number of a typed text: digits only, blanks around allowed, within the
    // column's range. Anything else raises "Erro ao verificar comanda existe " + the reason.
    static int numeroCartela(const QString& texto);

    // Whether the store already blocks the typed card (raises as numeroCartela does).
    bool RegistroExiste(int codLoja, const QString& comanda);
    std::optional<BloqueioCartela> procura(int codLoja, int cartela);
    // Every store's blocks, newest first.
    QList<BloqueioCartela> lista();

    // Blocks the card: a card the registry does not know is added there as blocked; a known
    // card is left as it is.
    void bloqueia(const BloqueioCartela& bloqueio);
    // Moves a block to another number (an edit); the registry is not touched.
    void altera(int codLoja, int cartelaAnterior, const BloqueioCartela& bloqueio);
    // Removes the block and marks the card free in the registry.
    void exclui(int codLoja, int cartela);

private:
    TDMXAL& m_dm;
};
