#pragma once

#include <QString>
#include <exception>

class ConjuntoDados;
class Interacao;

// Ends the caller's action without a further message (the user was already told why).
class AbortoSilencioso : public std::exception
{
public:
    const char* what() const noexcept override { return "abort"; }
};

// The record searches of the report windows: check the lower bound, fill the report set and
// tell the user when nothing came back, then abort silently. Table, column and order names
// come from code and are checked against the schema; every value is bound.
class PesquisasRelatorio
{
public:
    PesquisasRelatorio(ConjuntoDados& cds, int codLoja, Interacao& interacao)
        : m_cds(cds), m_codLoja(codLoja), m_interacao(interacao)
    {
    }

    // By code range, all stores.
    void PesquisaEmpresa(const QString& Tabela, const QString& Campo, qint64 Inicial, qint64 Final,
                         const QString& Ordem);
    // By code range in the current store.
    void PesquisaPadrao(const QString& Tabela, const QString& Campo, qint64 Inicial, qint64 Final,
                        const QString& Ordem);
    // Customers of the store by code, active and credit flags ("T"/"F" each).
    void PesquisaCliente(qint64 Inicial, qint64 Final, const QString& wativo_S,
                         const QString& wativo_N, const QString& wprazo_s, const QString& wprazo_n,
                         const QString& ordem);
    // Employees of the store by code; ativo is the leave-date test: "IS NULL" (working),
    // "IS NOT NULL" (on leave) or "" (all).
    void PesquisaFuncionario(qint64 Inicial, qint64 Final, const QString& ativo,
                             const QString& ordem);
    // By a text code range (the typed texts are bound, never pasted into the statement).
    void pesquisaPromocao(const QString& tabela, const QString& campo, const QString& inicial,
                          const QString& final, const QString& ordem);

    // "COL [ASC|DESC], ..." with each column checked against the tables (an alias prefix
    // such as "C." is kept); raises Falha for anything else.
    static QString ordemSegura(class Esquema& esquema, const QStringList& tabelas,
                               const QString& ordem);

private:
    void abre(const QString& sql, const QVariantMap& parametros, const QString& faixa);

    ConjuntoDados& m_cds;
    int m_codLoja;
    Interacao& m_interacao;
};
