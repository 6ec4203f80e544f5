#pragma once

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <array>

// Which column names the department tree reads from its three row sets.
enum class TTypeBco { cbtSqlServer, cbtAccess };
enum class TTypeDad { cbtDepto, cbtFinan };

struct ColunasArvore {
    QString depCodigo, depDescricao;
    QString subCodigo, subDepartamento, subDescricao;
    QString secCodigo, secDepartamento, secSubDepartamento, secDescricao;
};

ColunasArvore colunasArvore(TTypeBco banco, TTypeDad dados);
// The field names CODFINANC and CODDEPART (any case) belong to the older database.
TTypeBco tipoBcoDoCampo(const QString& dataField);

// The departments, sub-departments and sections as one tree, apart from any widget: loading,
// the codes of a node, the path of a record, and the type-ahead search.
class ArvoreDepartamentos
{
public:
    static constexpr int kMaximoNos = 10000;
    static QString textoTodos() { return QStringLiteral(" - TODOS OS DEPARTAMENTOS"); }

    struct No {
        int codigo = 0;
        QString texto;
        int nivel = 0;
        int pai = -1;
        QList<int> filhos;
    };

    // Rows whose parent has no node are skipped; at most kMaximoNos nodes. Without a record to
    // write into (semDataSource) the tree starts with " - TODOS OS DEPARTAMENTOS" and is
    // sorted by text.
    void carrega(const QList<QSqlRecord>& departamentos, const QList<QSqlRecord>& subs,
                 const QList<QSqlRecord>& secoes, const ColunasArvore& colunas, bool semDataSource);
    void limpa();

    int quantidade() const { return static_cast<int>(m_nos.size()); }
    const No& no(int indice) const { return m_nos[indice]; }
    const QList<int>& raizes() const { return m_raizes; }
    // The nodes in the order the tree shows them (each node before its children).
    const QList<int>& ordem() const { return m_ordem; }

    // (department, sub-department, section) of a node: its own code at its level, its
    // ancestors' above.
    std::array<int, 3> codigos(int indice) const;
    // The ancestors' texts and the node's, joined with " / ".
    QString caminho(int indice) const;
    // What the edit shows for a record: the department's text, then its sub-department's and
    // section's when they exist; empty when the department has no node.
    QString caminhoRegistro(int departamento, int subDepartamento, int secao) const;
    // The node of a department (and sub-department, section); -1 when absent.
    int procuraCodigos(int departamento, int subDepartamento = 0, int secao = 0) const;
    // The first node, from 'apartirDe' onwards in the shown order and on its level, whose
    // upper-cased text contains the text; -1 when none. apartirDe -1: from the first node.
    int procura(const QString& texto, int apartirDe) const;
    // What a companion tree shows after a choice: for a department, the departments whose
    // code is not lower; below, the node's siblings whose code is not lower. Empty for the
    // "all departments" node.
    QList<int> ramoEscolhido(int indice) const;

private:
    int adiciona(int codigo, const QString& texto, int pai);
    void ordena(QList<int>& nos);
    void montaOrdem(int indice);

    QList<No> m_nos;
    QList<int> m_raizes;
    QList<int> m_ordem;
    QList<int> m_posicao;                   // node -> position in m_ordem
    QHash<int, int> m_departamentos;        // code -> node
    QHash<quint64, int> m_subDepartamentos; // (department, sub) -> node
};
