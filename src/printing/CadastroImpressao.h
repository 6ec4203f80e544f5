#pragma once

#include "platform/Falha.h"

#include <QList>
#include <QString>
#include <optional>

class TDMXAL;

// A blank description on save: "Descrição inválida!".
class DescricaoInvalida : public Falha
{
public:
    DescricaoInvalida();
};

struct Impressora {
    int codigo = 0;
    QString descricao;
    QString porta;
};

struct ListaImpressao {
    int codigo = 0;
    QString descricao;
};

// Printers (CMD_IMPRESSAO) as the registration window keeps them. Descriptions are stored in
// capitals and cut at their column sizes; a blank one is refused.
class CadastroImpressoras
{
public:
    explicit CadastroImpressoras(TDMXAL& dm) : m_dm(dm) {}

    static constexpr int kTamanhoDescricao = 50;
    static constexpr int kTamanhoPorta = 128;

    std::optional<Impressora> procura(int codigo);
    QList<Impressora> todas();
    // Returns the new code.
    int insere(const QString& descricao, const QString& porta);
    // Raises Falha when another terminal removed the row meanwhile.
    void altera(const Impressora& impressora);
    // The routing rows that name the printer stay (they then route nowhere).
    void exclui(int codigo);

private:
    TDMXAL& m_dm;
};

// Printing lists (CMD_LISTA_IMPRESSAO). A list with routing rows cannot be deleted: the
// database refuses it and the refusal reaches the user.
class CadastroListas
{
public:
    explicit CadastroListas(TDMXAL& dm) : m_dm(dm) {}

    static constexpr int kTamanhoDescricao = 50;

    std::optional<ListaImpressao> procura(int codigo);
    QList<ListaImpressao> todas();
    int insere(const QString& descricao);
    void altera(const ListaImpressao& lista);
    void exclui(int codigo);

private:
    TDMXAL& m_dm;
};
