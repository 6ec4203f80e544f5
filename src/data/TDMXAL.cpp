#include "TDMXAL.h"

#include "AtualizaBanco.h"
#include "Dialeto.h"
#include "FalhaConexao.h"
#include "FuncoesSqlite.h"
#include "LojaDemo.h"
#include "platform/Falha.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>

namespace
{
TDMXAL* g_dmxal = nullptr;

const QString kFormatoData = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Times without a day are stored on the day the back office uses for them.
const QDate kDiaDasHoras(1899, 12, 30);

QString mensagemDe(const QSqlError& erro)
{
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    return texto;
}

[[noreturn]] void falhaComando(const QSqlError& erro)
{
    const QString codigo = erro.nativeErrorCode();
    // PostgreSQL's SQLSTATE: a lost serialization or a deadlock is worth running again.
    if (codigo == QLatin1String("40001") || codigo == QLatin1String("40P01"))
        throw ConflitoTransacao(QStringLiteral("Erro ao executar comando\r") + mensagemDe(erro));
    if (codigo == QLatin1String("55P03"))
        throw Falha(QStringLiteral("Erro ao executar comando\r") + TDMXAL::kMensagemEspera);
    if (falhaDeConexao(erro))
        throw FalhaConexao(QStringLiteral("Erro ao executar comando\r") + mensagemDe(erro));
    throw Falha(QStringLiteral("Erro ao executar comando\r") + mensagemDe(erro));
}
} // namespace

TDMXAL* DMXAL()
{
    return g_dmxal;
}
void defineDMXAL(TDMXAL* modulo)
{
    g_dmxal = modulo;
}

const QString TDMXAL::kMensagemEspera =
    QStringLiteral("Outro terminal está gravando estes mesmos dados e não terminou a tempo. "
                   "Nada foi gravado; tente novamente.");

TDMXAL::TDMXAL(QString nomeConexao) : m_nomeConexao(std::move(nomeConexao)) {}

TDMXAL::~TDMXAL()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    if (g_dmxal == this)
        g_dmxal = nullptr;
}

QSqlDatabase TDMXAL::banco() const
{
    return QSqlDatabase::database(m_nomeConexao, false);
}

bool TDMXAL::conectado() const
{
    return banco().isOpen();
}

QString TDMXAL::DataModuleCreate()
{
    DescricaoConexao conexao;
    try {
        conexao = StringConexaoBrisvel();
    } catch (const Falha& f) {
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               f.mensagem();
    }
    return DataModuleCreate(conexao);
}

void TDMXAL::abre(const DescricaoConexao& conexao, bool criaArquivo)
{
    if (QSqlDatabase::contains(m_nomeConexao)) {
        QSqlDatabase::database(m_nomeConexao, false).close();
        QSqlDatabase::removeDatabase(m_nomeConexao);
    }
    m_motor = conexao.tipo == DescricaoConexao::Tipo::Odbc         ? Motor::SqlServer
              : conexao.tipo == DescricaoConexao::Tipo::PostgreSQL ? Motor::PostgreSQL
                                                                   : Motor::SQLite;
    const QString driver = m_motor == Motor::SqlServer    ? QStringLiteral("QODBC")
                           : m_motor == Motor::PostgreSQL ? QStringLiteral("QPSQL")
                                                          : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw Falha(QStringLiteral("Driver ") + driver + QStringLiteral(" não instalado"));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_nomeConexao);
    db.setDatabaseName(conexao.texto);
    if (m_motor == Motor::PostgreSQL) {
        db.setHostName(conexao.servidor);
        if (conexao.porta > 0)
            db.setPort(conexao.porta);
        db.setDatabaseName(conexao.banco);
        db.setUserName(conexao.usuario);
        db.setPassword(conexao.senha);
        QStringList opcoes{QStringLiteral("connect_timeout=10"),
                           QStringLiteral("application_name=Brisvel")};
        if (!conexao.opcoes.isEmpty())
            opcoes << conexao.opcoes;
        db.setConnectOptions(opcoes.join(QLatin1Char(';')));
        // NUMERIC arrives as its decimal text, so sums and printed amounts never pass
        // through binary floating point on the server engine.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    } else if (m_motor == Motor::SQLite && !criaArquivo) {
        // An existing file is opened without the right to create it, so a share unmounted
        // after the check above fails instead of leaving an empty file behind.
        db.setDatabaseName(QUrl::fromLocalFile(conexao.texto).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_URI"));
    } else if (m_motor == Motor::SQLite)
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    else
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT=30;SQL_ATTR_LOGIN_TIMEOUT=30"));
}

QString TDMXAL::abreSegundaConexao(const DescricaoConexao& conexao)
{
    m_criouDemo = false;
    m_descricao = conexao;
    try {
        abre(conexao, false);
    } catch (const Falha& f) {
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               f.mensagem();
    }
    QSqlDatabase db = banco();
    if (!db.open())
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               mensagemDe(db.lastError());
    try {
        if (m_motor == Motor::PostgreSQL)
            preparaSessaoPostgres();
    } catch (const Falha& f) {
        return f.mensagem();
    }
    if (m_motor == Motor::SQLite) {
        registraFuncoesSqlite(db);
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return QString();
}

QString TDMXAL::reconecta()
{
    // Whatever a transaction left waiting died with the old connection.
    m_emTransacao = false;
    m_pendente.clear();
    m_pendentes = 0;
    m_inicioEnviado = false;
    m_falhaNaTransacao = QSqlError();
    QSqlDatabase db = banco();
    if (!db.isValid())
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados");
    db.close();
    if (!db.open())
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               mensagemDe(db.lastError());
    try {
        if (m_motor == Motor::PostgreSQL)
            preparaSessaoPostgres();
        if (m_motor == Motor::SQLite) {
            registraFuncoesSqlite(db);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        // The driver opens lazily on some engines: only an answered statement proves the
        // server is back.
        escalarTexto(QStringLiteral("SELECT 1"));
    } catch (const Falha& f) {
        db.close();
        return f.mensagem();
    }
    return QString();
}

QString TDMXAL::DataModuleCreate(const DescricaoConexao& conexao)
{
    m_criouDemo = false;
    m_descricao = conexao;
    const bool sqliteAusente =
        conexao.tipo == DescricaoConexao::Tipo::SQLite && !QFileInfo::exists(conexao.texto);
    // Only the unconfigured default becomes the demo shop: a configured file that is missing
    // (a typo, an unmounted share) would otherwise record a whole shift where nobody looks.
    if (sqliteAusente && !conexao.lojaDemo)
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               QStringLiteral("arquivo do banco de dados não encontrado: ") + conexao.texto;
    try {
        abre(conexao, sqliteAusente);
    } catch (const Falha& f) {
        return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") +
               f.mensagem();
    }
    QSqlDatabase db = banco();
    if (!db.open()) {
        const QString msg = mensagemDe(db.lastError());
        if (m_motor == Motor::SQLite)
            return QStringLiteral("Problemas ao estabelecer conexão com o bando de dados ") + msg;
        // A server that cannot be reached shows up at the first upgrade statement.
        return QStringLiteral("Erro ao atualizar banco de dados Erro ao executar comando\r") + msg;
    }
    bool novo = sqliteAusente;
    if (m_motor == Motor::PostgreSQL) {
        try {
            preparaSessaoPostgres();
            // An empty database becomes the demo shop, as a new SQLite file does.
            novo = !escalarTexto(QStringLiteral("SELECT to_regclass('cmd_nota') IS NOT NULL"))
                        .toBool();
        } catch (const Falha& f) {
            return QStringLiteral("Erro ao atualizar banco de dados ") + f.mensagem();
        }
    }
    if (m_motor == Motor::SQLite) {
        registraFuncoesSqlite(db);
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Terminals of one machine share the file: readers never wait for a writer and a
        // commit costs one flush. A read-only file keeps its journal mode.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    try {
        if (novo)
            emTransacao([this] { LojaDemo::criaEstrutura(*this); });
        AtualizaBanco(*this);
        // A server database whose shop was never filled (the fill failed half-way or never
        // ran) is filled now: the fill is one transaction there.
        if (m_motor == Motor::PostgreSQL && !novo)
            novo = escalarTexto(QStringLiteral("SELECT COUNT(*) FROM LOJA")).toInt() == 0;
        if (novo) {
            emTransacao([this] {
                LojaDemo::preenche(*this);
                if (m_motor == Motor::PostgreSQL)
                    sincronizaIdentidades();
            });
            m_criouDemo = true;
        }
    } catch (const Falha& f) {
        if (novo && !m_criouDemo && m_motor == Motor::SQLite) {
            // Never leave a half-made demo shop behind: the next start makes it again.
            db.close();
            for (const char* sufixo : {"", "-wal", "-shm", "-journal"})
                QFile::remove(conexao.texto + QLatin1String(sufixo));
        }
        return f.mensagem();
    }
    return QString();
}

QString TDMXAL::placeholdersPosicionais(const QString& sql, QStringList* nomes)
{
    return trocaParametros(sql, [nomes](const QString& nome) {
        if (nomes)
            nomes->append(nome);
        return QStringLiteral("?");
    });
}

QString TDMXAL::trocaParametros(const QString& sql,
                                const std::function<QString(const QString&)>& troca)
{
    QString saida;
    saida.reserve(sql.size());
    QChar aspa;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!aspa.isNull()) {
            saida.append(c);
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            aspa = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            saida.append(c);
            continue;
        }
        const bool inicioNome = c == QLatin1Char(':') && i + 1 < sql.size() &&
                                (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
                                (i == 0 || sql[i - 1] != QLatin1Char(':'));
        if (!inicioNome) {
            saida.append(c);
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < sql.size() && (sql[fim].isLetterOrNumber() || sql[fim] == QLatin1Char('_')))
            ++fim;
        saida.append(troca(sql.mid(i + 1, fim - i - 1)));
        i = fim - 1;
    }
    return saida;
}

QVariant TDMXAL::valorData(const QVariant& valor) const
{
    QDateTime momento;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        momento = valor.toDateTime();
        break;
    case QMetaType::QDate:
        momento = QDateTime(valor.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        momento = QDateTime(kDiaDasHoras, valor.toTime());
        break;
    default:
        return valor;
    }
    if (!momento.isValid())
        return QVariant(
            QMetaType(m_motor == Motor::SqlServer ? QMetaType::QDateTime : QMetaType::QString));
    // Whole seconds on both engines, so a value read back compares equal.
    momento.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    // PostgreSQL reads the text as a timestamp without a time zone, whatever the session's.
    if (m_motor != Motor::SqlServer)
        return momento.toString(kFormatoData);
    return momento;
}

namespace
{
// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" read digit by digit; false for any other form.
bool lerTextoData(const QString& texto, QDate& dia, QTime& hora)
{
    if (texto.size() < 10 || texto[4] != QLatin1Char('-') || texto[7] != QLatin1Char('-'))
        return false;
    auto n = [&texto](int de, int tam) {
        int v = 0;
        for (int i = de; i < de + tam; ++i) {
            const int d = texto[i].digitValue();
            if (d < 0)
                return -1;
            v = v * 10 + d;
        }
        return v;
    };
    dia = QDate(n(0, 4), n(5, 2), n(8, 2));
    hora = QTime(0, 0);
    if (texto.size() >= 19 && texto[13] == QLatin1Char(':'))
        hora = QTime(n(11, 2), n(14, 2), n(17, 2));
    return dia.isValid() && hora.isValid();
}
} // namespace

QDate TDMXAL::lerDia(const QVariant& valor)
{
    QDate dia;
    QTime hora;
    if (valor.typeId() == QMetaType::QString && lerTextoData(valor.toString(), dia, hora))
        return dia;
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    return lerData(valor).date();
}

QTime TDMXAL::lerHora(const QVariant& valor)
{
    QDate dia;
    QTime hora;
    if (valor.typeId() == QMetaType::QString && lerTextoData(valor.toString(), dia, hora))
        return hora;
    return lerData(valor).time();
}

QDateTime TDMXAL::lerData(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return QDateTime(valor.toDate(), QTime(0, 0));
    const QString texto = valor.toString().trimmed();
    // The stored form "yyyy-MM-dd HH:mm:ss" is read digit by digit: lists read thousands.
    QDate dia;
    QTime hora;
    if (lerTextoData(texto, dia, hora))
        return QDateTime(dia, hora);
    QDateTime d = QDateTime::fromString(texto.left(19), kFormatoData);
    if (!d.isValid())
        d = QDateTime::fromString(texto, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

// On PostgreSQL a forward-only query streams its rows and loses them when the connection runs
// another statement; screens read one result while they run the next, so the rows are fetched
// whole there, as SQLite's stepping allows.
QSqlQuery TDMXAL::prepara(const QString& sql, const Parametros& parametros)
{
    QSqlDatabase db = banco();
    if (!db.isOpen() && !db.open())
        falhaComando(db.lastError());
    ++m_instrucoes;
    ++m_idas;
    // The engine's text and its placeholder names, worked out once per text: screens run the
    // same few statements over and over. Bounded, since some texts are composed at run time.
    struct Convertido {
        QString texto;
        QStringList nomes;
    };
    thread_local QHash<QString, Convertido> convertidos[3];
    QHash<QString, Convertido>& doMotor = convertidos[static_cast<int>(m_motor)];
    auto conv = doMotor.constFind(sql);
    if (conv == doMotor.cend()) {
        if (doMotor.size() >= 1000)
            doMotor.clear();
        Convertido c;
        c.texto = placeholdersPosicionais(Dialeto::texto(m_motor, sql), &c.nomes);
        conv = doMotor.insert(sql, c);
    }
    const QString& texto = conv->texto;
    const QStringList& nomes = conv->nomes;
    QSqlQuery q(db);
    q.setForwardOnly(m_motor != Motor::PostgreSQL);
    if (!q.prepare(texto))
        falhaComando(q.lastError());
    QHash<QString, QVariant> porNome;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        porNome.insert(it.key().toUpper(), it.value());
    for (int i = 0; i < nomes.size(); ++i) {
        const auto it = porNome.constFind(nomes[i].toUpper());
        if (it == porNome.cend())
            throw Falha(QStringLiteral("Erro ao executar comando\rParâmetro sem valor: ") +
                        nomes[i]);
        q.bindValue(i, valorData(*it));
    }
    return q;
}

void TDMXAL::ExecutaSQL(const QString& sql, const Parametros& parametros)
{
    QSqlQuery q;
    ExecutaSQL(sql, q, parametros);
    // Read to the end: an ODBC connection without MARS refuses the next statement otherwise.
    while (q.next()) {
    }
}

void TDMXAL::ExecutaSQL(const QString& sql, QSqlQuery& recs, const Parametros& parametros)
{
    if (m_motor == Motor::PostgreSQL && parametros.isEmpty() && !sql.contains(QLatin1Char(':'))) {
        // The server prepares only queries, not DDL nor SET; a text without values runs as it is.
        QSqlDatabase db = banco();
        if (!db.isOpen() && !db.open())
            falhaComando(db.lastError());
        ++m_instrucoes;
        enviaPostgres(recs, db, Dialeto::texto(m_motor, sql));
        return;
    }
    if (m_motor == Motor::PostgreSQL) {
        executaComValores(sql, recs, parametros);
        return;
    }
    recs = prepara(sql, parametros);
    if (!recs.exec())
        falhaComando(recs.lastError());
}

// The server driver prepares each statement, executes it and then deallocates it: three round
// trips, which a shop's LAN turns into milliseconds per item. The driver writes the bound values
// into its EXECUTE as literals of its own escaping; the same literals go here in one statement.
QString TDMXAL::textoComValores(const QSqlDatabase& db, const QString& sql,
                                const Parametros& parametros) const
{
    QHash<QString, QVariant> porNome;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        porNome.insert(it.key().toUpper(), it.value());
    const QSqlDriver* driver = db.driver();
    return trocaParametros(Dialeto::texto(m_motor, sql), [&](const QString& nome) {
        const auto it = porNome.constFind(nome.toUpper());
        if (it == porNome.cend())
            throw Falha(QStringLiteral("Erro ao executar comando\rParâmetro sem valor: ") + nome);
        const QVariant v = valorData(*it);
        QSqlField campo(QString(), v.metaType());
        campo.setValue(v);
        const QString literal = driver->formatValue(campo);
        // A number goes quoted, as a value of no type yet: the server gives it the type of
        // the column it meets, as it does a prepared statement's parameter.
        if (v.isNull() || literal.startsWith(QLatin1Char('\'')) ||
            literal.contains(QLatin1Char('\'')))
            return literal;
        return QLatin1Char('\'') + literal + QLatin1Char('\'');
    });
}

void TDMXAL::executaComValores(const QString& sql, QSqlQuery& recs, const Parametros& parametros)
{
    QSqlDatabase db = banco();
    if (!db.isOpen() && !db.open())
        falhaComando(db.lastError());
    ++m_instrucoes;
    enviaPostgres(recs, db, textoComValores(db, sql, parametros));
}

// The server runs the texts of one request in order and answers with the last one's rows, or
// with the first failure: what waits (BEGIN, writes nobody reads) rides with this statement.
void TDMXAL::enviaPostgres(QSqlQuery& recs, const QSqlDatabase& db, const QString& texto)
{
    QString pedido = texto;
    qsizetype antes = 0;
    if (!m_pendente.isEmpty()) {
        pedido = m_pendente + QStringLiteral(";\n") + texto;
        antes = m_pendentes;
        m_pendente.clear();
        m_pendentes = 0;
        m_inicioEnviado = m_inicioEnviado || m_emTransacao;
    }
    ++m_idas;
    recs = QSqlQuery(db);
    recs.setForwardOnly(false);
    bool ok = recs.exec(pedido);
    // The driver holds one result per text; the caller reads the last one's.
    for (qsizetype i = 0; ok && i < antes; ++i)
        ok = recs.nextResult();
    if (!ok) {
        // A failed statement leaves the server's transaction refusing all but its end.
        QSqlError erro = recs.lastError();
        if (!erro.isValid())
            erro = QSqlError(QString(), QStringLiteral("resposta incompleta do servidor"),
                             QSqlError::StatementError);
        if (m_emTransacao)
            m_falhaNaTransacao = erro;
        falhaComando(erro);
    }
}

void TDMXAL::adiaPostgres(const QString& texto)
{
    m_pendente = m_pendente.isEmpty() ? texto : m_pendente + QStringLiteral(";\n") + texto;
    ++m_pendentes;
}

void TDMXAL::executaDepois(const QString& nome, const Parametros& parametros)
{
    if (m_motor != Motor::PostgreSQL || !m_emTransacao) {
        executa(nome, parametros).finish();
        return;
    }
    QSqlDatabase db = banco();
    const QString bloqueio = Dialeto::bloqueioAntes(m_motor, nome);
    if (!bloqueio.isEmpty()) {
        ++m_instrucoes;
        adiaPostgres(textoComValores(db, bloqueio, parametros));
    }
    ++m_instrucoes;
    adiaPostgres(textoComValores(db, Catalogo::texto(nome, m_motor), parametros));
}

QSqlQuery TDMXAL::executa(const QString& nome, const Parametros& parametros)
{
    QSqlQuery q;
    const QString bloqueio = Dialeto::bloqueioAntes(m_motor, nome);
    if (!bloqueio.isEmpty() && !m_emTransacao)
        // The lock holds only until the end of a transaction: a guarded statement sent on its
        // own gets one (its rows are read by the driver before the commit).
        return emTransacao([&] { return executa(nome, parametros); });
    if (!bloqueio.isEmpty() && m_motor == Motor::PostgreSQL) {
        // The lock's answer is not read: it goes in the same request as the statement.
        QSqlDatabase db = banco();
        ++m_instrucoes;
        adiaPostgres(textoComValores(db, bloqueio, parametros));
    } else if (!bloqueio.isEmpty()) {
        ExecutaSQL(bloqueio, parametros);
    }
    ExecutaSQL(Catalogo::texto(nome, m_motor), q, parametros);
    return q;
}

QVariant TDMXAL::escalarTexto(const QString& sql, const Parametros& parametros)
{
    QSqlQuery q;
    ExecutaSQL(sql, q, parametros);
    QVariant valor;
    if (q.next())
        valor = q.value(0);
    while (q.next()) {
    }
    return valor;
}

void TDMXAL::sincronizaIdentidades()
{
    // Rows written with their own keys leave the identity sequences behind: each one starts
    // again above the highest key.
    QSqlQuery q;
    ExecutaSQL(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND is_identity = 'YES'"),
               q);
    QList<QPair<QString, QString>> colunas;
    while (q.next())
        colunas.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto& [tabela, coluna] : colunas)
        ExecutaSQL(QStringLiteral("SELECT setval(pg_get_serial_sequence(:tabela, :coluna), "
                                  "COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)")
                       .arg(coluna, tabela),
                   {{QStringLiteral("tabela"), tabela}, {QStringLiteral("coluna"), coluna}});
}

void TDMXAL::preparaSessaoPostgres()
{
    // A terminal never waits for ever behind another one's lock; READ COMMITTED is the
    // isolation every guarded write is written for (it locks what it checks).
    ExecutaSQL(QStringLiteral("SET lock_timeout = '%1ms'").arg(m_esperaBloqueioMs));
    // The upgrade's "IF EXISTS" notes are not for the terminal's output.
    ExecutaSQL(QStringLiteral("SET client_min_messages = warning"));
    ExecutaSQL(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL "
                              "READ COMMITTED"));
}

void TDMXAL::defineEsperaBloqueio(int ms)
{
    m_esperaBloqueioMs = ms;
    if (m_motor == Motor::PostgreSQL && conectado())
        preparaSessaoPostgres();
}

QVariant TDMXAL::escalar(const QString& nome, const Parametros& parametros)
{
    QSqlQuery q = executa(nome, parametros);
    QVariant valor;
    if (q.next())
        valor = q.value(0);
    while (q.next()) {
    }
    return valor;
}

bool TDMXAL::ComandaCancelada(int iDoc)
{
    return escalar(QStringLiteral("ComandaCancelada"), {{QStringLiteral("iDoc"), iDoc}}).isValid();
}

void TDMXAL::iniciaTransacao()
{
    QSqlDatabase db = banco();
    if (!db.isOpen() && !db.open())
        falhaComando(db.lastError());
    if (m_motor == Motor::SQLite) {
        QSqlQuery q(db);
        ++m_idas;
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            falhaComando(q.lastError());
    } else if (m_motor == Motor::PostgreSQL) {
        // BEGIN goes with the transaction's first statement, not in a round trip of its own.
        m_pendente.clear();
        m_pendentes = 0;
        adiaPostgres(QStringLiteral("BEGIN"));
        m_inicioEnviado = false;
        m_falhaNaTransacao = QSqlError();
    } else if (!db.transaction()) {
        falhaComando(db.lastError());
    }
    m_emTransacao = true;
}

void TDMXAL::confirmaTransacao()
{
    QSqlDatabase db = banco();
    m_emTransacao = false;
    if (m_motor == Motor::SQLite) {
        QSqlQuery q(db);
        ++m_idas;
        if (!q.exec(QStringLiteral("COMMIT")))
            falhaComando(q.lastError());
    } else if (m_motor == Motor::PostgreSQL) {
        if (m_falhaNaTransacao.isValid()) {
            // A step went on after a failure it caught; the server would take COMMIT as
            // ROLLBACK. That failure is the transaction's (a lost race is run again).
            m_emTransacao = true;
            falhaComando(m_falhaNaTransacao);
        }
        if (!m_inicioEnviado && m_pendente == QLatin1String("BEGIN")) {
            m_pendente.clear();
            m_pendentes = 0;
            return;
        }
        // Writes still waiting travel with the COMMIT; a failure of any of them fails it and
        // leaves the transaction open on the server, for the ROLLBACK that follows.
        m_emTransacao = true;
        m_inicioEnviado = true;
        QSqlQuery q;
        enviaPostgres(q, db, QStringLiteral("COMMIT"));
        m_emTransacao = false;
        m_inicioEnviado = false;
    } else if (!db.commit()) {
        falhaComando(db.lastError());
    }
}

void TDMXAL::desfazTransacao()
{
    QSqlDatabase db = banco();
    m_emTransacao = false;
    if (m_motor == Motor::SQLite) {
        ++m_idas;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    } else if (m_motor == Motor::PostgreSQL) {
        const bool enviado = m_inicioEnviado;
        m_pendente.clear();
        m_pendentes = 0;
        m_inicioEnviado = false;
        m_falhaNaTransacao = QSqlError();
        if (enviado) {
            ++m_idas;
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
    } else {
        db.rollback();
    }
}
