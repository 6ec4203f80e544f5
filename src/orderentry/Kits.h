#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class TDMXAL;
class Clock;

struct BlocoNumeros;

// The refusal shown when SEQUENCIAL_KIT gives no block (below 1 its numbers would lose their
// sign in the card digits, and every new kit would land in the first).
QString mensagemSemBlocoKit();

// A row of the kit search.
struct LinhaKit {
    QString CHK_BAIXA;
    QString FLG_TIPO_DOC;
    QString TipoKit; // "Temporário" or "Permanente"
    int documento = 0;
    double Total = 0;
    int NUM_COMANDA = 0;
    QString CONTATO;
    QDate DATA;
    int COD_LOJA = 0;
    QString descricao; // "code - description" of the product found (product options)
    bool baixado() const { return CHK_BAIXA == QLatin1String("T"); }
};

struct ItemKit {
    int COD_PROD = 0;
    QString DESCRICAO;
    QString FLG_UNIDADE_VENDA;
    double VLR_QTDE = 0;
    double VLR_TOTAL = 0;
};

struct DiferencaPreco {
    int NUM_COMANDA = 0;
    QString CONTATO;
    int COD_PROD = 0;
    QString DESCRICAO;
    double PRECO_ATUAL = 0;
    double PRECO_KIT = 0;
};

struct CopiaKit {
    int documento = 0;
    int numero = 0;
};

// The kit rules apart from any window: search, items, price differences and their update,
// the copy and renaming. Prices are the current price at the clock's moment.
class Kits
{
public:
    enum class Pesquisa { Nome, Descricao, Codigo };

    Kits(TDMXAL& dm, const Clock& relogio) : m_dm(dm), m_relogio(relogio) {}

    // "/", ".", "\" and "-" removed from the value, which is bound (never part of the text).
    // The code option finds nothing for a value that is not a number.
    QList<LinhaKit> PesquisaKit(Pesquisa opcao, const QString& valor);
    QList<ItemKit> ItensKit(int documento);
    // True when a permanent kit holds a line whose price is not the current price. Asked every
    // 800 ms: the lines are walked again only when a price, a promotion or a permanent kit has
    // changed (on any terminal), the day has turned or a promotion has begun since last time.
    bool AlertaPcoDifKit();
    QList<DiferencaPreco> VerificaPrecos();
    // The permanent kits' lines take the current price; the lines changed.
    int AtualizaPrecos();
    // The live lines of the kit at current prices.
    double ValorNovoKit(int documento);
    // Copies the kit as a new kit of that type and name, numbered with the block's next
    // number; header and lines in one transaction. Nothing when the block is full.
    std::optional<CopiaKit> Copia(int documentoAntigo, bool temporario, const QString& nome,
                                  const BlocoNumeros& bloco);
    // Writes the new name of a stored kit.
    void Renomeia(int documento, const QString& nome);

private:
    // What the last full price check found, and until when it holds.
    struct UltimaVerificacao {
        QVariant versao; // CMD_VERSAO_PRECO_KIT then; null where the engine keeps none
        QDateTime momento;
        QDateTime proximaPromocao; // the first promotion to begin after it, if any
        bool diferente = false;
    };
    bool verificacaoValida(const QVariant& versao, const QDateTime& agora) const;

    TDMXAL& m_dm;
    const Clock& m_relogio;
    std::optional<UltimaVerificacao> m_ultima;
};
