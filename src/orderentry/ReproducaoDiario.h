#pragma once

#include "DiarioLocal.h"
#include "PersistenciaComanda.h"

class TDMXAL;
struct ConfigAtendimento;
struct TConfigGeral;

// Writes an item of a comanda through order entry with a journal identifier stored in the
// same transaction. When the server cannot be reached the item is kept in the journal under
// that identifier instead; should the write have committed before the connection broke, the
// replay finds the item by the identifier and writes nothing twice. Only comanda cards are
// journaled; another document's failed write is left as order entry reports it.
struct GravacaoOuDiario {
    PersistenciaComanda::Gravacao gravacao;
    QString idDiario; // set when the item went to the journal
};
// modelo: the entry's attendant, observation, terminal, store and typing time.
GravacaoOuDiario gravaOuGuarda(TDMXAL& dm, PersistenciaComanda& comanda, DiarioLocal& diario,
                               const ProdutoSelecionado& produto, double quantidade, double preco,
                               EntradaDiario modelo);

// Applies a terminal's journal to the server once it answers again: in typing order, each
// entry exactly once, through order entry's own item write (the card's live open header,
// found or created; the item number drawn and the seals computed now; a header settled in the
// meantime leaves the item to a new one). The entry's identifier goes into the item in the
// same transaction, so an entry whose item is already there (a replay cut short between the
// commit and the journal's mark) is only marked. A refused entry stays in the journal with the
// server's reason and the entries after it go on; losing the server again stops the replay
// and leaves the rest pending.
class ReproducaoDiario
{
public:
    struct Contexto {
        TDMXAL& dm;
        DiarioLocal& diario;
        const ConfigAtendimento& config;
        const TConfigGeral& geral;
    };
    enum class Desfecho { Aplicada, JaGravada, Recusada, SemConexao };
    struct Resultado {
        int aplicadas = 0;
        int jaGravadas = 0;
        int recusadas = 0;
        bool semConexao = false; // stopped: the server could not be reached
    };

    explicit ReproducaoDiario(Contexto contexto) : m_c(contexto) {}

    // Replays the pending entries; at most `maximo` of them when it is not negative.
    Resultado reproduz(int maximo = -1);
    Desfecho aplica(const EntradaDiario& entrada);

private:
    // The item an identifier already became on the server: {document, item}, or nothing.
    std::optional<std::pair<int, int>> itemGravado(const QString& id);

    Contexto m_c;
};
