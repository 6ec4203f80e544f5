#pragma once

#include "platform/Falha.h"

#include <QString>
#include <QVariant>
#include <optional>

class TDMXAL;

// One workstation of CMD_TERMINAIS as the registration window edits it. Switches hold "T" or
// "F"; counts and the shortcut code are NULL when not given.
struct Terminal {
    int codigo = 0;
    QString descricao;
    int lista = 0; // COD_IMPRESSAO: the printing list; 0 when none
    QVariant linhas;
    QVariant colunas;
    QVariant atalhos;
    // A new terminal starts inactive, without scale, table identification or printing.
    QString ativo = QStringLiteral("F");
    QString balanca = QStringLiteral("F");
    QString enviaPrecoBalanca = QStringLiteral("F");
    QString mesa = QStringLiteral("F");
    QString imprime = QStringLiteral("F");
    QString vendedor = QStringLiteral("F");         // CHK_VEND_INI_IT
    QString identificaUmaVez = QStringLiteral("F"); // CHK_IDENTIFICA_VEND_UMA_VEZ
    QString senhaVendedor = QStringLiteral("F");    // CHK_SENHA_VEND

    bool operator==(const Terminal&) const = default;
};

// A refused terminal save, with the message the user sees.
class TerminalInvalido : public Falha
{
public:
    enum class Campo { Codigo, Descricao, Lista };
    TerminalInvalido(Campo campo, const QString& mensagem) : Falha(mensagem), m_campo(campo) {}
    Campo campo() const { return m_campo; }

private:
    Campo m_campo;
};

// The terminals (CMD_TERMINAIS). Saving never touches the machine token, which only the main
// window writes.
class Terminais
{
public:
    explicit Terminais(TDMXAL& dm) : m_dm(dm) {}

    static constexpr int kTamanhoDescricao = 25;
    // COD_TERM is a small integer.
    static constexpr int kMaiorCodigo = 32767;

    std::optional<Terminal> procura(int codigo);
    // Whether a typed code names an existing terminal; an empty text, "0" or a text that is
    // no code never searches.
    bool RegistroExiste(const QString& codigoDigitado);
    // Both raise TerminalInvalido for a code out of range ("Código inválido!"), a blank
    // description ("Descrição inválida!") or no list ("Lista inválida!").
    void insere(const Terminal& terminal);
    // codigoAnterior: the code the row has in the database (the edit may change it).
    void altera(int codigoAnterior, const Terminal& terminal);
    void exclui(int codigo);

private:
    void valida(const Terminal& t) const;
    TDMXAL& m_dm;
};
