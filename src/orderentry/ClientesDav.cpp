#include "ClientesDav.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Utilidades.h"

#include <QSqlRecord>

namespace GrupoDavRegras
{
QString mascaraDocumento(bool juridica)
{
    return juridica ? u("99.999.999/9999-99;_") : u("999.999.999-99;_");
}

QString mascaraTelefone(const QString& digitos)
{
    return SomenteNumeros(digitos).size() > 10 ? u("(99)99999-9999;_") : u("(99)9999-9999;_");
}

QString telefoneDoCliente(const QString& telefone)
{
    QString d = SomenteNumeros(telefone);
    if (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

CamposGrupoDav camposDoCliente(const ClienteDav& c, const QDate& hoje)
{
    CamposGrupoDav g;
    g.edCliente = QString::number(c.COD_CLI);
    g.juridica = c.flg_tipo_pessoa.trimmed().toUpper() == QLatin1String("J");
    g.edDocumento = SomenteNumeros(c.CNPJ_CPF);
    g.edContato = c.NOME.left(kTamanhoContato);
    g.edTelefone = telefoneDoCliente(c.TELEFONE);
    g.edDataEntrega = hoje;
    return g;
}

DecisaoCliente decideEnter(const QString& texto, bool senhaCliente)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {senhaCliente ? AcaoCliente::Limpa : AcaoCliente::NovoNumero, 0};
    bool ok = false;
    const int codigo = t.toInt(&ok);
    if (!ok)
        return {AcaoCliente::Limpa, 0};
    if (codigo == 0)
        return {AcaoCliente::Pesquisa, 0};
    if (codigo < 0)
        return {AcaoCliente::Invalido, codigo};
    return {AcaoCliente::Busca, codigo};
}
} // namespace GrupoDavRegras

namespace
{
QList<ClienteDav> leClientes(QSqlQuery& q)
{
    QList<ClienteDav> r;
    const QSqlRecord rec = q.record();
    const int cCod = rec.indexOf(u("COD_CLI")), cNome = rec.indexOf(u("NOME")),
              cDoc = rec.indexOf(u("CNPJ_CPF")), cFone = rec.indexOf(u("TELEFONE")),
              cTipo = rec.indexOf(u("flg_tipo_pessoa"));
    while (q.next())
        r.append({q.value(cCod).toInt(), q.value(cNome).toString(), q.value(cDoc).toString(),
                  q.value(cFone).toString(), q.value(cTipo).toString()});
    return r;
}

QString semSeparadores(QString v)
{
    for (const char* s : {"/", ".", "\\", "-"})
        v.remove(u(s));
    return v;
}
} // namespace

std::optional<ClienteDav> ClientesDav::porCodigo(int codigo)
{
    QSqlQuery q = m_dm.executa(u("cdsPesquisaCli"), {{u("pCli"), codigo}});
    const QList<ClienteDav> r = leClientes(q);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QList<ClienteDav> ClientesDav::porNome(const QString& texto)
{
    QSqlQuery q = texto.isEmpty()
                      ? m_dm.executa(u("cdsPesquisaCliTodos"))
                      : m_dm.executa(u("cdsPesquisaCliNome"), {{u("pCli"), texto + u("%")}});
    return leClientes(q);
}

QString ClientesDav::mascaraLocaliza(OpcaoLocaliza opcao)
{
    switch (opcao) {
    case OpcaoLocaliza::Orcamento:
        // Up to 20 digits, typed from the left.
        return u("00000000000000000000; ");
    case OpcaoLocaliza::Nome:
        return QString();
    case OpcaoLocaliza::CPF:
        return u("999.999.999-99;_");
    case OpcaoLocaliza::CNPJ:
        return u("99.999.999/9999-99;_");
    }
    return QString();
}

QList<LinhaLocaliza> ClientesDav::localiza(OpcaoLocaliza opcao, const QString& valor)
{
    const QString v = semSeparadores(valor).trimmed();
    QList<LinhaLocaliza> r;
    if (v.isEmpty())
        return r;
    QString nome;
    QVariant parametro;
    switch (opcao) {
    case OpcaoLocaliza::Orcamento: {
        bool ok = false;
        const int numero = v.toInt(&ok);
        if (!ok)
            return r;
        nome = u("cdsLocalizaNumero");
        parametro = numero;
        break;
    }
    case OpcaoLocaliza::Nome: {
        QString literal = v;
        literal.replace(u("!"), u("!!")).replace(u("%"), u("!%")).replace(u("_"), u("!_"));
        nome = u("cdsLocalizaNome");
        parametro = u("%") + literal + u("%");
        break;
    }
    case OpcaoLocaliza::CPF:
    case OpcaoLocaliza::CNPJ:
        nome = u("cdsLocalizaDocumento");
        parametro = v;
        break;
    }
    QSqlQuery q = m_dm.executa(nome, {{u("pValor"), parametro}});
    while (q.next()) {
        LinhaLocaliza l;
        l.CONTATO = q.value(0).toString();
        l.NUM_COMANDA = q.value(1).toInt();
        l.DATA = TDMXAL::lerDia(q.value(2));
        l.HORA = TDMXAL::lerHora(q.value(3));
        l.HORA_FINAL = TDMXAL::lerHora(q.value(4));
        l.status = q.value(5).toString();
        r.append(l);
    }
    return r;
}

QList<CondicaoPreco> ClientesDav::condicoes()
{
    QList<CondicaoPreco> r;
    QSqlQuery q = m_dm.executa(u("cdsCondicaoPreco"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

bool ClientesDav::gravaCondicao(int documento, int condicao)
{
    QSqlQuery q = m_dm.executa(u("qrGravaCondicaoPreco"),
                               {{u("pCondicao"), condicao}, {u("pDoc"), documento}});
    return q.numRowsAffected() > 0;
}
