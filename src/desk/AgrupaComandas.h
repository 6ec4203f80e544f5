#pragma once

#include "GestaoComandas.h"

#include <QList>
#include <QString>

struct ComandaLivre {
    int NUM_COMANDA = 0;
    int DOCUMENTO = 0;
};

struct GrupoComandas {
    int COD_VINCULO = 0;
    int qtde = 0;
    QString comandas;
};

// The grouping panel's rules and the service charge of a comanda or its group. Joins touch
// only open documents of no group; the service touches only open documents.
class AgrupaComandas
{
public:
    AgrupaComandas(GestaoComandas::Contexto contexto, QString sTipoForm);

    // Reloads both lists, clears Memo1 and shows the group being edited again.
    void AtualizarPainelAgrupar();
    // F1: the next comanda starts a new group.
    void NovoVinculo();
    // A row of the groups list becomes the group being edited.
    void escolheGrupo(int linha);
    // The free comanda of that row joins the group being edited or starts one.
    bool adiciona(int linhaLivre);
    // Enter in edAddComandaAgrupar.
    bool adicionaNumero(const QString& texto);
    // F2: asks and dissolves the group being edited.
    bool Desagrupar();

    // "Adicionar Serviço" / "Remover Serviço" on the grid's row; the percentage is the
    // opener's TaxaServico (10 when not above 0). True when the desk must be reloaded.
    bool AdicionarServico(const LinhaGrade& linha, double taxaServico);
    bool RemoverServico(const LinhaGrade& linha);

    const QList<ComandaLivre>& livres() const { return m_livres; }
    const QList<GrupoComandas>& grupos() const { return m_grupos; }
    // The row of the group being edited in grupos(), -1 when none.
    int linhaGrupo() const;

    int doc_vinc = 0;
    QString Memo1;

private:
    bool servico(const LinhaGrade& linha, double percentual);
    QVariantMap filtro() const;

    GestaoComandas::Contexto m_c;
    QString m_tipo;
    QList<ComandaLivre> m_livres;
    QList<GrupoComandas> m_grupos;
};
