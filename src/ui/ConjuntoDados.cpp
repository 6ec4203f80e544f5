/*
 * Keeps a query's rows in memory with one current row. Rows come from a query, a Leitura or a
 * plain list, and Append, Edit, Post, Cancel and Delete move the set between the Fechado,
 * Navegando, Inserindo and Editando states. Posted changes are queued as Pendente entries, each
 * holding the change type, the row index and the row as the database holds it. m_gravadas keeps
 * the rows as last loaded or saved so that CancelUpdates can restore them. ApplyUpdates writes the
 * queue in one transaction to the table named by defineTabela and finds rows by that table's
 * primary key.
 */
#include "ConjuntoDados.h"

#include "platform/Decimal.h"

#include "Esquema.h"
#include "data/Dialeto.h"
#include "data/TDMXAL.h"
#include "platform/Falha.h"

#include <QCollator>
#include <QLocale>
#include <QSqlField>
#include <QSqlIndex>
#include <algorithm>

namespace
{
// Null and the empty string both count as missing, while zero or blanks count as a value. The
// required-field check relies on this.
bool semValor(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The server's own words of a failed command ("Erro ao executar comando\r" + message).
QString mensagemServidor(const Falha& f)
{
    const QString& m = f.mensagem();
    // When the message has no carriage return, the whole message is returned.
    const qsizetype r = m.indexOf(QLatin1Char('\r'));
    return r >= 0 ? m.mid(r + 1) : m;
}

// An update or delete whose key no longer finds the row.
QString registroNaoEncontrado()
{
    return QString::fromUtf8("Registro não encontrado ou alterado por outro usuário");
}
} // namespace

ConjuntoDados::ConjuntoDados(TDMXAL& dm, QObject* parent) : QObject(parent), m_dm(dm) {}

void ConjuntoDados::defineComando(const QString& sql, const Parametros& parametros)
{
    m_sql = sql;
    m_parametros = parametros;
}

void ConjuntoDados::defineTabela(const QString& tabela)
{
    // Must run before ApplyUpdates, which refuses to write without a table. The key columns come
    // in the primary index's order, and the names of required columns are upper-cased so that
    // later checks ignore case.
    Esquema esquema(m_dm);
    m_tabela = esquema.tabela(tabela);
    m_colunasTabela = esquema.colunas(m_tabela);
    m_chave.clear();
    const QSqlIndex indice = m_dm.banco().primaryIndex(m_tabela);
    for (int i = 0; i < indice.count(); ++i)
        m_chave << indice.fieldName(i);
    m_obrigatoriasTabela.clear();
    const QSqlRecord r = m_dm.banco().record(m_tabela);
    for (int i = 0; i < r.count(); ++i)
        if (r.field(i).requiredStatus() == QSqlField::Required)
            m_obrigatoriasTabela << r.fieldName(i).toUpper();
}

void ConjuntoDados::abre()
{
    // Runs the command stored by defineComando with its parameters and loads the result.
    QSqlQuery q;
    m_dm.ExecutaSQL(m_sql, q, m_parametros);
    carrega(q);
}

void ConjuntoDados::abre(const QString& sql, const Parametros& parametros)
{
    defineComando(sql, parametros);
    abre();
}

void ConjuntoDados::carrega(QSqlQuery& q)
{
    // m_modelo keeps the query's field layout with every value null. Append copies it as the blank
    // new row.
    m_modelo = q.record();
    for (int i = 0; i < m_modelo.count(); ++i)
        m_modelo.setValue(i, QVariant());
    m_linhas.clear();
    QList<int> decimais;
    for (int i = 0; i < m_modelo.count(); ++i)
        if (m_modelo.field(i).metaType().id() == QMetaType::Double)
            decimais << i;
    while (q.next()) {
        QSqlRecord r = q.record();
        // A server hands NUMERIC over as text ("11.900"); the windows edit, show and sort it
        // as the number it is, as they do a file's value.
        for (int i : decimais)
            if (!r.isNull(i) && r.value(i).typeId() == QMetaType::QString)
                r.setValue(i, Decimal::deVariant(r.value(i)).paraDouble());
        m_linhas.append(r);
        // The progress callback runs once every 512 rows. For 1100 rows it is called with 512 and
        // 1024; for 300 rows it is never called.
        if (m_aoLer && m_linhas.size() % 512 == 0)
            m_aoLer(static_cast<int>(m_linhas.size()));
    }
    // After a load the saved copy equals the rows, the queue is empty, and the current row is the
    // first one, or -1 when there are no rows.
    m_gravadas = m_linhas;
    m_pendentes.clear();
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    defineEstado(Estado::Navegando);
    emit aberto();
    emit dadosMudaram();
}

void ConjuntoDados::ordena(const QString& campo)
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable and compares the field as text, case-insensitively, with Brazilian
    // Portuguese collation. Numbers are therefore compared as text.
    std::stable_sort(
        m_linhas.begin(), m_linhas.end(), [&](const QSqlRecord& a, const QSqlRecord& b) {
            return collator.compare(a.value(campo).toString(), b.value(campo).toString()) < 0;
        });
    // Only when nothing is pending does the saved copy take the new order, so CancelUpdates then
    // keeps the sort.
    if (m_pendentes.isEmpty())
        m_gravadas = m_linhas;
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    emit dadosMudaram();
}

void ConjuntoDados::assume(const Leitura& lido)
{
    m_sql = lido.sql;
    m_parametros = lido.parametros;
    // The rows are copied even when lido.ativo is false. In that case the state becomes Fechado
    // and aberto is not emitted.
    m_modelo = lido.modelo;
    m_linhas = lido.linhas;
    m_gravadas = m_linhas;
    m_pendentes.clear();
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    defineEstado(lido.ativo ? Estado::Navegando : Estado::Fechado);
    if (lido.ativo)
        emit aberto();
    emit dadosMudaram();
}

void ConjuntoDados::carregaLinhas(const QList<QSqlRecord>& linhas)
{
    // The model is the first row with its values cleared. An empty list gives a record with no
    // fields, so temCampo is then false for every name.
    m_modelo = linhas.isEmpty() ? QSqlRecord() : linhas.first();
    for (int i = 0; i < m_modelo.count(); ++i)
        m_modelo.setValue(i, QVariant());
    m_linhas = linhas;
    m_gravadas = m_linhas;
    m_pendentes.clear();
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    defineEstado(Estado::Navegando);
    emit dadosMudaram();
}

void ConjuntoDados::fecha()
{
    m_linhas.clear();
    m_gravadas.clear();
    m_pendentes.clear();
    m_atual = -1;
    defineEstado(Estado::Fechado);
    emit dadosMudaram();
}

void ConjuntoDados::defineEstado(Estado e)
{
    // estadoMudou is emitted only when the state really changes.
    if (m_estado == e)
        return;
    m_estado = e;
    emit estadoMudou();
}

void ConjuntoDados::vaiPara(int linha)
{
    if (linha < 0 || linha >= quantidade() || linha == m_atual)
        return;
    // A row being inserted or edited is posted before the move, so its change is queued and not
    // lost.
    if (editando())
        Post();
    m_atual = linha;
    emit dadosMudaram();
}

QStringList ConjuntoDados::campos() const
{
    QStringList nomes;
    for (int i = 0; i < m_modelo.count(); ++i)
        nomes << m_modelo.fieldName(i);
    return nomes;
}

bool ConjuntoDados::temCampo(const QString& campo) const
{
    return m_modelo.indexOf(campo) >= 0;
}

QVariant ConjuntoDados::valor(int linha, const QString& campo) const
{
    if (linha < 0 || linha >= quantidade())
        return {};
    return m_linhas[linha].value(campo);
}

QVariant ConjuntoDados::valor(const QString& campo) const
{
    return valor(m_atual, campo);
}

QString ConjuntoDados::texto(int linha, const QString& campo) const
{
    const QVariant v = valor(linha, campo);
    const QString formato = info(campo).formato;
    // A null value, or a field with no format, falls back to toString, so a null shows as an empty
    // text.
    if (v.isNull() || formato.isEmpty())
        return v.toString();
    // A format that starts with "dd" (any case) is treated as a date. The time is added only when
    // the format also contains "hh".
    if (formato.startsWith(QLatin1String("dd"), Qt::CaseInsensitive)) {
        // Engines hand dates back as stored text or as date values; both show the same.
        const QDateTime d = TDMXAL::lerData(v);
        if (!d.isValid())
            return v.toString();
        return d.toString(formato.contains(QLatin1String("hh"), Qt::CaseInsensitive)
                              ? QStringLiteral("dd/MM/yyyy HH:mm")
                              : QStringLiteral("dd/MM/yyyy"));
    }
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    // The number of decimals is the count of characters after the first dot of the format.
    // "#,##0.00" gives 2, and a format with no dot gives 0.
    const int casas = ponto < 0 ? 0 : static_cast<int>(formato.size() - ponto - 1);
    // Rounded half up on the decimal the value stands for (2,675 shows 2,68), as printed
    // amounts are, whether it came as a double or as a server's decimal text.
    return Decimal::deVariant(v).formataMilhares(casas);
}

QString ConjuntoDados::texto(const QString& campo) const
{
    return texto(m_atual, campo);
}

void ConjuntoDados::defineValor(const QString& campo, const QVariant& v)
{
    if (!editando())
        throw Falha(QStringLiteral("O registro não está em edição"));
    if (!temCampo(campo))
        throw Falha(QStringLiteral("Campo inexistente: ") + campo);
    // Nullness is compared on its own as well, so replacing a value with null, or null with a
    // value, still counts as a change even when the two values compare equal.
    if (m_linhas[m_atual].value(campo) == v && m_linhas[m_atual].isNull(campo) == v.isNull())
        return;
    m_linhas[m_atual].setValue(campo, v);
    emit dadosMudaram();
}

// Empty text gives null. For a Double field, Brazilian notation is tried first ("1.234,5" becomes
// 1234.5) and then C notation ("1234.5"). Integer fields go through toLongLong. Unknown fields and
// text that does not parse, such as "12a", come back as the text itself.
QVariant ConjuntoDados::valorDigitado(const QString& campo, const QString& texto) const
{
    if (texto.isEmpty())
        return {};
    const int i = m_modelo.indexOf(campo);
    const int tipo = i < 0 ? QMetaType::QString : m_modelo.field(i).metaType().id();
    bool ok = false;
    if (tipo == QMetaType::Double) {
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        if (!ok)
            v = QLocale::c().toDouble(texto, &ok);
        if (ok)
            return v;
    } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong) {
        const qlonglong v = texto.toLongLong(&ok);
        if (ok)
            return v;
    }
    return texto;
}

// The non-const overload creates the entry under the upper-cased name. The const overload returns
// a default InfoCampo and inserts nothing.
ConjuntoDados::InfoCampo& ConjuntoDados::info(const QString& campo)
{
    return m_info[campo.toUpper()];
}

ConjuntoDados::InfoCampo ConjuntoDados::info(const QString& campo) const
{
    return m_info.value(campo.toUpper());
}

QStringList ConjuntoDados::camposReais() const
{
    QStringList nomes;
    for (int i = 0; i < m_modelo.count(); ++i)
        if (m_modelo.field(i).metaType().id() == QMetaType::Double)
            nomes << m_modelo.fieldName(i);
    return nomes;
}

QString ConjuntoDados::campoObrigatorioVazio() const
{
    if (m_atual < 0)
        return {};
    // Returns the first field, in column order, that is required by its own info or by the table
    // and has no value in the current row.
    for (const QString& c : campos())
        if ((info(c).obrigatorio || m_obrigatoriasTabela.contains(c.toUpper())) &&
            semValor(valor(c)))
            return c;
    return {};
}

void ConjuntoDados::Append()
{
    if (!ativo())
        throw Falha(QStringLiteral("O conjunto de registros está fechado"));
    if (editando())
        Post();
    // The new row is a copy of the all-null model placed at the end. m_antesEdicao is cleared
    // because an insert has no database original.
    m_linhas.append(m_modelo);
    m_atual = quantidade() - 1;
    m_antesEdicao = QSqlRecord();
    defineEstado(Estado::Inserindo);
    emit dadosMudaram();
}

void ConjuntoDados::Edit()
{
    if (editando() || m_atual < 0)
        return;
    m_antesEdicao = m_linhas[m_atual];
    defineEstado(Estado::Editando);
}

void ConjuntoDados::Post()
{
    if (m_estado == Estado::Inserindo) {
        m_pendentes.append({Mudanca::Insercao, m_atual, QSqlRecord()});
    } else if (m_estado == Estado::Editando) {
        // A change is queued only if the row differs from its copy taken before the edit, and no
        // insert or change for that row is already queued. That earlier entry already holds what
        // the database has, and grava writes the row's current values.
        const bool mudou = m_linhas[m_atual] != m_antesEdicao;
        bool jaPendente = false;
        for (const Pendente& p : std::as_const(m_pendentes))
            jaPendente = jaPendente || (p.tipo != Mudanca::Exclusao && p.linha == m_atual);
        if (mudou && !jaPendente)
            m_pendentes.append({Mudanca::Alteracao, m_atual, m_antesEdicao});
    } else {
        // Post outside insert or edit changes nothing and emits nothing.
        return;
    }
    defineEstado(Estado::Navegando);
    emit dadosMudaram();
}

void ConjuntoDados::Cancel()
{
    if (m_estado == Estado::Inserindo) {
        // The inserted row is removed and the current row moves to the last row.
        m_linhas.removeAt(m_atual);
        m_atual = quantidade() - 1;
    } else if (m_estado == Estado::Editando) {
        m_linhas[m_atual] = m_antesEdicao;
    } else {
        return;
    }
    defineEstado(Estado::Navegando);
    emit dadosMudaram();
}

void ConjuntoDados::Delete()
{
    if (m_estado == Estado::Inserindo) {
        Cancel();
        return;
    }
    if (m_estado == Estado::Editando) {
        m_linhas[m_atual] = m_antesEdicao;
        defineEstado(Estado::Navegando);
    }
    if (m_atual < 0)
        return;
    // The pending entries for this row are dropped, walking from the newest. A queued insert means
    // the database never had the row, so no delete is queued. A queued change gives the database's
    // original, so the DELETE matches the stored key.
    const int linha = m_atual;
    QSqlRecord original = m_linhas[linha];
    bool gravada = true;
    for (qsizetype i = m_pendentes.size() - 1; i >= 0; --i) {
        const Pendente& p = m_pendentes[i];
        if (p.tipo == Mudanca::Exclusao || p.linha != linha)
            continue;
        // The database holds the row as it was before the pending change, or not at all.
        if (p.tipo == Mudanca::Insercao)
            gravada = false;
        else
            original = p.original;
        m_pendentes.removeAt(i);
    }
    m_linhas.removeAt(linha);
    // Later queued entries shift down by one. For example, a change queued on row 3 becomes row 2
    // when row 2 is deleted.
    for (Pendente& p : m_pendentes)
        if (p.linha > linha)
            --p.linha;
    if (gravada)
        m_pendentes.append({Mudanca::Exclusao, linha, original});
    // The current row keeps its index, which now shows the next row. It becomes the last row when
    // the last one was deleted, or -1 when none remain.
    m_atual = qMin(linha, quantidade() - 1);
    emit dadosMudaram();
}

void ConjuntoDados::CancelUpdates()
{
    // Any edit in progress is discarded first, then the rows return to the saved copy and the
    // queue is emptied.
    Cancel();
    m_linhas = m_gravadas;
    m_pendentes.clear();
    m_atual = qMin(m_atual, quantidade() - 1);
    emit dadosMudaram();
}

void ConjuntoDados::reinsere(const Pendente& p)
{
    m_linhas.insert(p.linha, p.original);
    // Non-delete entries at the same index shift up because they point to the row that moves down.
    // Deletions stay at their index, since a deleted row's index only marks where it was removed.
    for (Pendente& outra : m_pendentes)
        if (outra.linha > p.linha || (outra.linha == p.linha && outra.tipo != Mudanca::Exclusao))
            ++outra.linha;
}

void ConjuntoDados::retomaEdicao()
{
    if (m_pendentes.isEmpty() || editando())
        return;
    // Undoes the newest queued entry. A deletion puts the row back. An insert or change returns to
    // its editing state with the entry's original as the copy taken before the edit, so Cancel
    // restores that copy.
    const Pendente p = m_pendentes.takeLast();
    m_atual = p.linha;
    if (p.tipo == Mudanca::Exclusao) {
        reinsere(p);
        emit dadosMudaram();
        return;
    }
    m_antesEdicao = p.original;
    defineEstado(p.tipo == Mudanca::Insercao ? Estado::Inserindo : Estado::Editando);
    emit dadosMudaram();
}

QVariant ConjuntoDados::valorChave(const QSqlRecord& r, const QString& campo) const
{
    if (r.indexOf(campo) < 0)
        throw Falha(QStringLiteral("Campo da chave ausente: ") + campo);
    return r.value(campo);
}

// Builds "K1 = :k0 AND K2 = :k1" from the key names, binding the values from the original row. A
// row whose key was edited is therefore found by its stored key.
QString ConjuntoDados::condicaoChave(const QSqlRecord& original, Parametros& valores) const
{
    if (m_chave.isEmpty())
        throw Falha(QStringLiteral("Tabela sem chave primária: ") + m_tabela);
    QStringList condicoes;
    for (int i = 0; i < m_chave.size(); ++i) {
        const QString marca = QStringLiteral("k%1").arg(i);
        condicoes << m_chave[i] + QStringLiteral(" = :") + marca;
        valores.insert(marca, valorChave(original, m_chave[i]));
    }
    return condicoes.join(QStringLiteral(" AND "));
}

void ConjuntoDados::gravaUmaLinha(const QString& sql, const Parametros& valores)
{
    QSqlQuery q;
    m_dm.ExecutaSQL(sql, q, valores);
    // The affected-row count is read before finish releases the query.
    const int linhas = q.numRowsAffected();
    q.finish();
    // Another terminal removed the row or changed its key: nothing was written, and saying
    // so is the only way the user learns it.
    if (linhas == 0)
        throw Falha(registroNaoEncontrado());
}

// A deletion matches by key alone. An insert binds only non-null columns. An update binds only
// columns whose value or nullness differs from the original; for example, a changed NOME alone
// gives "UPDATE T SET NOME = :v0 WHERE ID = :k0". Columns missing from the row are skipped.
QSqlRecord ConjuntoDados::grava(const Pendente& p)
{
    Parametros valores;
    if (p.tipo == Mudanca::Exclusao) {
        const QString onde = condicaoChave(p.original, valores);
        gravaUmaLinha(QStringLiteral("DELETE FROM ") + m_tabela + QStringLiteral(" WHERE ") + onde,
                      valores);
        return {};
    }
    const bool insercao = p.tipo == Mudanca::Insercao;
    const QSqlRecord& linha = m_linhas[p.linha];
    QStringList colunas;
    QStringList marcas;
    // Only columns of the table, by the table's own names; the values are always bound.
    for (const QString& coluna : std::as_const(m_colunasTabela)) {
        const int i = linha.indexOf(coluna);
        if (i < 0)
            continue;
        if (insercao ? linha.isNull(i)
                     : (linha.value(i) == p.original.value(coluna) &&
                        linha.isNull(i) == p.original.isNull(coluna)))
            continue;
        const QString marca = QStringLiteral("v%1").arg(colunas.size());
        colunas << coluna;
        marcas << marca;
        valores.insert(marca, linha.value(i));
    }
    if (insercao) {
        // Key columns left empty are the server's to fill (identity): read them back so that
        // editing or deleting the new row finds it.
        QStringList retorno;
        // Key columns that are present in the row but not inserted, because they are null, are
        // asked back from the statement.
        for (const QString& c : std::as_const(m_chave))
            if (linha.indexOf(c) >= 0 && !colunas.contains(c, Qt::CaseInsensitive))
                retorno << c;
        QSqlQuery q;
        m_dm.ExecutaSQL(Dialeto::insercao(m_dm.motor(), m_tabela, colunas, marcas, retorno), q,
                        valores);
        QSqlRecord chave;
        if (!retorno.isEmpty() && q.next())
            chave = q.record();
        // Any further result rows are read and dropped before the query is finished.
        while (q.next()) {
        }
        q.finish();
        return chave;
    }
    // An edit that changed no table column sends no statement.
    if (colunas.isEmpty())
        return {};
    QStringList atribuicoes;
    for (int i = 0; i < colunas.size(); ++i)
        atribuicoes << colunas[i] + QStringLiteral(" = :") + marcas[i];
    const QString onde = condicaoChave(p.original, valores);
    gravaUmaLinha(QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ") +
                      atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + onde,
                  valores);
    return {};
}

QString ConjuntoDados::ApplyUpdates()
{
    // Returns an empty text on success or when nothing is pending, and an error text otherwise. On
    // failure the queue and the rows are left untouched, so the changes can be sent again.
    if (m_pendentes.isEmpty())
        return {};
    if (m_tabela.isEmpty())
        return QStringLiteral("Tabela de gravação não definida");
    // Keys of new rows reach the set only once the transaction holds: a rolled back insert
    // must be sent again without them.
    QList<QPair<int, QSqlRecord>> chaves;
    try {
        m_dm.emTransacao([&] {
            // Entries are written in the order they were queued, and the first failure stops the
            // loop by throwing.
            for (const Pendente& p : std::as_const(m_pendentes)) {
                const QSqlRecord chave = grava(p);
                if (!chave.isEmpty())
                    chaves.append({p.linha, chave});
            }
        });
    } catch (const Falha& f) {
        // Only the server's part of the message, after the first carriage return, is returned.
        return mensagemServidor(f);
    }
    // The keys read back are copied into their rows by field name, and only after the transaction
    // has succeeded.
    for (const auto& [linha, chave] : std::as_const(chaves))
        for (int i = 0; i < chave.count(); ++i)
            m_linhas[linha].setValue(chave.fieldName(i), chave.value(i));
    // On success the queue empties and the current rows become the saved copy.
    m_pendentes.clear();
    m_gravadas = m_linhas;
    emit dadosMudaram();
    return {};
}
