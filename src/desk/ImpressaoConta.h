#pragma once

#include "TextoConta.h"

#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "printing/TDMImpressao.h"
#include "settings/Configuracao.h"

#include <QStringList>

// Conference bills of the comanda desk: the printer choice of the print panel, the synthetic
// and analytic bill of a comanda or of its whole group, and their printing.
//
// How the desk's print panel uses it:
//   ImpressaoConta conta(dm, impressao, ConfigGeral, relogio(), codLoja, sTipoForm);
//   // FormCreate: fill cbImpressora
//   const ListaImpressoras l = conta.impressoras();
//   cbImpressora->addItems(l.nomes); cbImpressora->setCurrentIndex(l.indice);
//   // btImprimirSintClick / btImprimirAnalClick, from the grid's first row
//   const ResultadoConta r = conta.imprimeSintetico(origem, edRateio->text(),
//                                                   cbImpressora->currentText());
//   Nada: do nothing; SemItens and Impressa: Mensagem(r.mensagem) (and on Impressa hide
//   pnImpressao); Falhou: r.mensagem alone in a plain message box, the panel stays open.

// The entries of cbImpressora and the one selected (-1 when the list is empty).
struct ListaImpressoras {
    QStringList nomes;
    int indice = -1;
};

// What the bill is made of: the grid's first row and the group label.
struct OrigemConta {
    int documento = 0;  // DOCUMENTO of the grid's first row; 0 or less: the grid is empty
    int codVinculo = 0; // its COD_VINCULO; 0, null or less: not grouped
    int numComanda = 0; // its NUM_COMANDA
    QString grupo;      // lbGrupo2's text when the comanda is grouped ("21 | 22 | 23 | ")
};

enum class SituacaoConta {
    Nada,     // empty grid: nothing done, nothing shown
    SemItens, // "Nenhum item para ser impresso."
    Impressa, // "Impressão realizada com sucesso!"
    Falhou,   // the error's message
};

struct ResultadoConta {
    SituacaoConta situacao = SituacaoConta::Nada;
    QString mensagem;   // the text to show (empty for Nada)
    QStringList linhas; // the bill as handed to the printer
};

class ImpressaoConta
{
public:
    // tipoForm is the desk's sTipoForm: a bill takes only documents of that type (a kit desk
    // both kit types) of the store codLoja.
    ImpressaoConta(TDMXAL& dm, TDMImpressao& impressao, const TConfigGeral& config,
                   const Clock& clock, int codLoja, QString tipoForm);

    // cbImpressora: the receipt printer alone when ForcarEscPos holds and one is set, else
    // the ports of CMD_IMPRESSAO with impressora_padrao selected (or the first). A failing
    // read gives an empty list.
    ListaImpressoras impressoras() const;

    // The bill's lines; empty when the source has no row. Raises Falha on a failing read.
    QStringList texto(TipoConta tipo, const OrigemConta& origem, const QString& rateio) const;

    // Builds and prints the bill on the printer entry chosen in cbImpressora: the receipt
    // printer of the settings when the entry is its name, else the installed-printer road
    // with the font "Consolas". Never raises.
    ResultadoConta imprime(TipoConta tipo, const OrigemConta& origem, const QString& rateio,
                           const QString& impressora);
    ResultadoConta imprimeSintetico(const OrigemConta& origem, const QString& rateio,
                                    const QString& impressora)
    {
        return imprime(TipoConta::Sintetico, origem, rateio, impressora);
    }
    ResultadoConta imprimeAnalitico(const OrigemConta& origem, const QString& rateio,
                                    const QString& impressora)
    {
        return imprime(TipoConta::Analitico, origem, rateio, impressora);
    }

private:
    QList<ItemConta> itens(TipoConta tipo, const OrigemConta& origem) const;
    QString nomeLoja() const;
    void envia(const QStringList& linhas, const QString& impressora);

    TDMXAL& m_dm;
    TDMImpressao& m_impressao;
    const TConfigGeral& m_config;
    const Clock& m_clock;
    int m_codLoja;
    QString m_tipoForm;
};
