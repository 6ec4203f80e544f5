/*
 * Builds a three-level tree of departments, sub-departments and sections from query records, kept
 * as a flat node list with parent indices and child lists. carrega must run first: it clears
 * everything, adds nodes level by level, and uses two maps to find each parent by its codes. It
 * can then sort the nodes, and it computes a pre-order (m_ordem) plus each node's place in it
 * (m_posicao), which procura relies on. codigos and caminho walk parent links up; procuraCodigos
 * and ramoEscolhido walk child lists down. colunasArvore picks the column names for each database
 * and data kind.
 */
#include "ArvoreDepartamentos.h"

#include <QVariant>
#include <algorithm>

namespace
{
// Packs two codes into one 64-bit key, with a in the high half and b in the low half, so chave(3,
// 7) is 3 << 32 | 7. Going through quint32 keeps a negative b from sign-extending into the high
// half.
quint64 chave(int a, int b)
{
    return (static_cast<quint64>(static_cast<quint32>(a)) << 32) | static_cast<quint32>(b);
}

// Builds the node text as code, " - ", description; for example, code 5 gives "5 - " followed by
// its description.
QString textoNo(const QSqlRecord& r, const QString& codigo, const QString& descricao)
{
    return r.value(codigo).toString() + QStringLiteral(" - ") + r.value(descricao).toString();
}
} // namespace

ColunasArvore colunasArvore(TTypeBco banco, TTypeDad dados)
{
    // SQL Server names are returned whatever dados is. Otherwise cbtDepto picks the
    // Codigo/CodDepart names, and any other data kind picks the financial group names.
    if (banco == TTypeBco::cbtSqlServer)
        return {QStringLiteral("COD_DEPART"),    QStringLiteral("DESCRICAO"),
                QStringLiteral("COD_SUBDEPART"), QStringLiteral("COD_DEPART"),
                QStringLiteral("DSC_SUBDEPART"), QStringLiteral("COD_SECAO"),
                QStringLiteral("COD_DEPART"),    QStringLiteral("COD_SUBDEPART"),
                QStringLiteral("DSC_SECAO")};
    if (dados == TTypeDad::cbtDepto)
        return {QStringLiteral("Codigo"),    QStringLiteral("Descricao"),
                QStringLiteral("Codigo"),    QStringLiteral("CodDepart"),
                QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                QStringLiteral("CodDepart"), QStringLiteral("CodSubDepart"),
                QStringLiteral("Descricao")};
    return {QStringLiteral("Codigo"),      QStringLiteral("Descricao"),
            QStringLiteral("CodSubGrupo"), QStringLiteral("CodGrupoFinanc"),
            QStringLiteral("Descricao"),   QStringLiteral("Codigo"),
            QStringLiteral("CodFinan"),    QStringLiteral("CodSubFinan"),
            QStringLiteral("Descricao")};
}

// Only CODFINANC and CODDEPART, in any case, map to Access; any other field name, including empty,
// maps to SQL Server.
TTypeBco tipoBcoDoCampo(const QString& dataField)
{
    const QString nome = dataField.toUpper();
    return nome == QStringLiteral("CODFINANC") || nome == QStringLiteral("CODDEPART")
               ? TTypeBco::cbtAccess
               : TTypeBco::cbtSqlServer;
}

void ArvoreDepartamentos::limpa()
{
    m_nos.clear();
    m_raizes.clear();
    m_ordem.clear();
    m_posicao.clear();
    m_departamentos.clear();
    m_subDepartamentos.clear();
}

// The returned index is the node's position in m_nos. pai must be a negative value or an existing
// index, and the node's level is one more than its parent's.
int ArvoreDepartamentos::adiciona(int codigo, const QString& texto, int pai)
{
    No n;
    n.codigo = codigo;
    n.texto = texto;
    n.pai = pai;
    n.nivel = pai < 0 ? 0 : m_nos[pai].nivel + 1;
    const int indice = static_cast<int>(m_nos.size());
    m_nos.append(n);
    if (pai < 0)
        m_raizes.append(indice);
    else
        m_nos[pai].filhos.append(indice);
    return indice;
}

void ArvoreDepartamentos::carrega(const QList<QSqlRecord>& departamentos,
                                  const QList<QSqlRecord>& subs, const QList<QSqlRecord>& secoes,
                                  const ColunasArvore& c, bool semDataSource)
{
    limpa();
    // The "all" node, with code 0, is added first as a root of its own with no children.
    if (semDataSource)
        adiciona(0, textoTodos(), -1);
    // A single budget of kMaximoNos is shared across all three levels, so departments that use it
    // up leave no room for subs or sections. Records whose parent is not found are skipped without
    // using the budget.
    int restantes = kMaximoNos;
    for (const QSqlRecord& r : departamentos) {
        if (restantes-- <= 0)
            break;
        const int codigo = r.value(c.depCodigo).toInt();
        const int no = adiciona(codigo, textoNo(r, c.depCodigo, c.depDescricao), -1);
        // A repeated department code replaces the map entry, so later children attach to the last
        // node with that code.
        m_departamentos.insert(codigo, no);
    }
    for (const QSqlRecord& r : subs) {
        if (restantes <= 0)
            break;
        const int dep = r.value(c.subDepartamento).toInt();
        const auto pai = m_departamentos.constFind(dep);
        if (pai == m_departamentos.cend())
            continue;
        --restantes;
        const int codigo = r.value(c.subCodigo).toInt();
        const int no = adiciona(codigo, textoNo(r, c.subCodigo, c.subDescricao), *pai);
        // Sub-departments are keyed by the (department, sub) pair, since the same sub code can
        // appear under different departments.
        m_subDepartamentos.insert(chave(dep, codigo), no);
    }
    for (const QSqlRecord& r : secoes) {
        if (restantes <= 0)
            break;
        const auto pai = m_subDepartamentos.constFind(
            chave(r.value(c.secDepartamento).toInt(), r.value(c.secSubDepartamento).toInt()));
        if (pai == m_subDepartamentos.cend())
            continue;
        --restantes;
        adiciona(r.value(c.secCodigo).toInt(), textoNo(r, c.secCodigo, c.secDescricao), *pai);
    }
    // Sorting happens only with semDataSource; otherwise roots and children keep the order of the
    // input records.
    if (semDataSource) {
        ordena(m_raizes);
        for (No& n : m_nos)
            ordena(n.filhos);
    }
    // Every node descends from a root, so montaOrdem overwrites each -1 with a real position.
    m_posicao.fill(-1, m_nos.size());
    m_ordem.reserve(m_nos.size());
    for (int raiz : std::as_const(m_raizes))
        montaOrdem(raiz);
}

void ArvoreDepartamentos::ordena(QList<int>& nos)
{
    // Plain text order, as the tree view sorts its items.
    std::stable_sort(nos.begin(), nos.end(),
                     [this](int a, int b) { return m_nos[a].texto < m_nos[b].texto; });
}

// Builds a pre-order walk. Children are pushed in reverse so that the first child pops first: root
// R with children A and B gives R, A, A's subtree, then B.
void ArvoreDepartamentos::montaOrdem(int indice)
{
    // Iterative, so a deep tree cannot exhaust the stack.
    QList<int> pilha{indice};
    while (!pilha.isEmpty()) {
        const int atual = pilha.takeLast();
        m_posicao[atual] = static_cast<int>(m_ordem.size());
        m_ordem.append(atual);
        const QList<int>& filhos = m_nos[atual].filhos;
        for (auto it = filhos.crbegin(); it != filhos.crend(); ++it)
            pilha.append(*it);
    }
}

std::array<int, 3> ArvoreDepartamentos::codigos(int indice) const
{
    std::array<int, 3> r{0, 0, 0};
    if (indice < 0 || indice >= m_nos.size())
        return r;
    // Walks from the node up to its root, with each node filling the slot for its level. A section
    // gives {dep, sub, sec}, a department {dep, 0, 0}, and the "all" node {0, 0, 0}. Because of
    // the array of 3, the depth must stay at 3.
    for (int i = indice; i >= 0; i = m_nos[i].pai)
        r[static_cast<size_t>(m_nos[i].nivel)] = m_nos[i].codigo;
    return r;
}

QString ArvoreDepartamentos::caminho(int indice) const
{
    QStringList partes;
    // Texts are joined root first, with " / " between them; an index out of range gives empty
    // text.
    for (int i = indice; i >= 0 && i < m_nos.size(); i = m_nos[i].pai)
        partes.prepend(m_nos[i].texto);
    return partes.join(QStringLiteral(" / "));
}

int ArvoreDepartamentos::procuraCodigos(int departamento, int subDepartamento, int secao) const
{
    // Returns the deepest node that matches. The department is returned when sub is 0 or the pair
    // is unknown; the sub-department when section is 0 or not among its children. -1 is returned
    // only when the department itself is unknown.
    int no = m_departamentos.value(departamento, -1);
    if (no < 0 || subDepartamento == 0)
        return no;
    const int sub = m_subDepartamentos.value(chave(departamento, subDepartamento), -1);
    if (sub < 0 || secao == 0)
        return sub < 0 ? no : sub;
    for (int filho : m_nos[sub].filhos)
        if (m_nos[filho].codigo == secao)
            return filho;
    return sub;
}

QString ArvoreDepartamentos::caminhoRegistro(int departamento, int subDepartamento, int secao) const
{
    const int no = procuraCodigos(departamento, subDepartamento, secao);
    return no < 0 ? QString() : caminho(no);
}

int ArvoreDepartamentos::procura(const QString& texto, int apartirDe) const
{
    if (m_ordem.isEmpty())
        return -1;
    // The search starts at apartirDe's place in the pre-order, or at 0 when apartirDe is out of
    // range. The start node is included, only nodes on the start node's level are compared, and
    // matching is a case-insensitive substring test. It does not wrap around to the beginning.
    const int inicio = apartirDe >= 0 && apartirDe < m_posicao.size() ? m_posicao[apartirDe] : 0;
    const int nivel = m_nos[m_ordem[inicio]].nivel;
    const QString alvo = texto.toUpper();
    for (int p = inicio; p < m_ordem.size(); ++p) {
        const No& n = m_nos[m_ordem[p]];
        if (n.nivel == nivel && n.texto.toUpper().contains(alvo))
            return m_ordem[p];
    }
    return -1;
}

QList<int> ArvoreDepartamentos::ramoEscolhido(int indice) const
{
    QList<int> r;
    // Returns the chosen node and its siblings whose code is at least the chosen code, in sibling
    // order, leaving out code 0. For example, siblings 1, 3 and 5 with 3 chosen give the nodes for
    // 3 and 5. The result is empty for a bad index or a chosen code of 0.
    if (indice < 0 || indice >= m_nos.size() || m_nos[indice].codigo == 0)
        return r;
    const No& escolhido = m_nos[indice];
    const QList<int>& irmaos = escolhido.pai < 0 ? m_raizes : m_nos[escolhido.pai].filhos;
    for (int i : irmaos)
        if (m_nos[i].codigo >= escolhido.codigo && m_nos[i].codigo != 0)
            r.append(i);
    return r;
}
