#include "GestaoComandas.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace
{
// The typed comanda has exactly one live item: it cannot go.
struct UltimoItem {
};

int inteiro(const QString& texto, bool* ok)
{
    return texto.trimmed().toInt(ok);
}
} // namespace

QString LinhaGrade::StatusMesa() const
{
    return cancelado() ? u("Cancelado") : QString();
}

GestaoComandas::GestaoComandas(Contexto contexto, QString sTipoForm)
    : m_c(contexto), m_tipo(std::move(sTipoForm))
{
}

QString GestaoComandas::tipo2() const
{
    // A kit desk works on permanent and temporary kits alike.
    return ehKit() ? u("T") : m_tipo;
}

QString GestaoComandas::mensagemAlterada()
{
    return u("A comanda foi alterada em outro terminal. Nada foi gravado; confira os itens "
             "e tente novamente.");
}

std::optional<QString> GestaoComandas::digitosDoCartao(const QString& texto, const QString& prefixo)
{
    QString t = texto;
    if (!prefixo.isEmpty())
        t = t.startsWith(prefixo) ? SomenteNumeros(t) : u("0");
    const QString digitos = SomenteNumeros(t).trimmed();
    if (digitos.isEmpty())
        return std::nullopt;
    return digitos;
}

QString GestaoComandas::formataReais(double valor)
{
    return u("R$") + QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

double GestaoComandas::servicoEmCentavos(double valor)
{
    // 2.3799999 is 2.38 held in binary: six decimals first, then the cut.
    const double limpo = std::round(valor * 1e6) / 1e6;
    return std::floor(std::round(limpo * 1e4) / 1e2) / 100.0;
}

std::optional<CartaoMesa> GestaoComandas::AchaCartao(const QString& sCart)
{
    bool ok = false;
    const int numero = inteiro(sCart, &ok);
    if (!ok) {
        m_c.interacao.erro(u("'") + sCart + u("' não é um valor inteiro válido"));
        return std::nullopt;
    }
    CartaoMesa c;
    c.sCart = sCart;
    const QVariantMap filtro{
        {u("PLOJA"), m_c.codLoja}, {u("pTipo"), m_tipo}, {u("pTipo2"), tipo2()}};
    try {
        QVariantMap p = filtro;
        p.insert(u("p1"), numero);
        QSqlQuery q = m_c.dm.executa(u("qrMostrarGrupo"), p);
        if (q.next()) {
            c.codVinculo = q.value(0).toInt();
            c.lbGrupo1 = u("Grupo de ") + QString::number(q.value(1).toInt()) + u(" comandas");
            c.lbGrupo2 = q.value(2).toString();
            c.fonteGrupo2 = c.lbGrupo2.size() < 101 ? 14 : c.lbGrupo2.size() < 181 ? 12 : 10;
            c.grupoVisivel = true;
        }
        q.finish();
    } catch (const Falha&) {
        // The group is an aid to the eye: the comanda itself still loads.
    }
    try {
        QVariantMap p = filtro;
        p.insert(u("psCart"), numero);
        p.insert(u("psVinc"), c.codVinculo);
        QSqlQuery q = m_c.dm.executa(u("qrGridCmd"), p);
        while (q.next()) {
            LinhaGrade l;
            l.DOCUMENTO = q.value(0).toInt();
            l.NUM_COMANDA = q.value(1).toInt();
            l.DATA = TDMXAL::lerDia(q.value(2));
            l.HORA = TDMXAL::lerHora(q.value(3));
            l.COD_PROD = q.value(4).toInt();
            l.DESCRICAO = q.value(5).toString();
            l.VLR_QTDE = q.value(6).toDouble();
            l.VLR_PRECO = q.value(7).toDouble();
            l.COD_VEND = q.value(8);
            l.CMD_ORIGEM = q.value(9);
            l.CHK_CANCELADO = q.value(10).toString();
            l.AUTONUM = q.value(11).toLongLong();
            l.ACRESCIMO = q.value(12).toDouble();
            l.COO = q.value(13).toInt();
            l.MESA = q.value(14);
            l.COD_VINCULO = q.value(15).toInt();
            l.VLR_TOTAL = q.value(16).toDouble();
            c.linhas << l;
        }
        p.insert(u("psTipoDoc"), m_tipo);
        p.insert(u("psTipoDoc2"), tipo2());
        QSqlQuery t = m_c.dm.executa(u("qrTotalCmd"), p);
        if (t.next()) {
            c.total = arredonda3(t.value(0).toDouble());
            c.servico = servicoEmCentavos(t.value(1).toDouble());
        }
        t.finish();
    } catch (const Falha& f) {
        if (m_recarregando) {
            // After a failed action its own message is enough: the desk empties rather than
            // keep rows that may no longer be true.
            m_cartao = CartaoMesa{};
            m_cartao.sCart = sCart;
            ++m_cargas;
            return m_cartao;
        }
        m_c.interacao.erro(f.mensagem());
        return std::nullopt;
    }
    c.lbTotal = formataReais(c.total);
    c.lbServico = formataReais(c.servico);
    c.btConfere = !c.linhas.isEmpty();
    m_cartao = c;
    ++m_cargas;
    return c;
}

void GestaoComandas::recarrega()
{
    if (m_cartao.sCart.isEmpty())
        return;
    m_recarregando = true;
    AchaCartao(m_cartao.sCart);
    m_recarregando = false;
}

bool GestaoComandas::identifica(const QString& campo, int& funcionario)
{
    PedidoIdentificacao p;
    p.titulo = u(" Senha de Funcionário");
    p.campoPermissao = campo;
    p.pedeSenha = true;
    const ResultadoIdentificacao r = m_c.interacao.identificaFuncionario(p);
    funcionario = r.codigo;
    return r.identificado;
}

int GestaoComandas::linhasAlteradas(const QString& nome, const QVariantMap& parametros)
{
    QSqlQuery q = m_c.dm.executa(nome, parametros);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

void GestaoComandas::avisaAlterada()
{
    m_c.interacao.atencao(mensagemAlterada());
    recarrega();
}

int GestaoComandas::documentoDestino(int destino, const QDate& data, const QTime& hora)
{
    // Another terminal may open the number between the look-up and the insert: the insert
    // then writes nothing and the second look-up finds its header.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QSqlQuery q = m_c.dm.executa(u("qrCmd"), {{u("piCart"), destino},
                                                  {u("PLOJA"), m_c.codLoja},
                                                  {u("pTipo"), m_tipo},
                                                  {u("pTipo2"), tipo2()}});
        if (q.next()) {
            const int doc = q.value(0).toInt();
            q.finish();
            return doc;
        }
        q.finish();
        const QVariant novo =
            m_c.dm.escalar(u("qrInsereCmdNota"), {{u("NUM_COMANDA"), destino},
                                                  {u("COD_LOJA"), m_c.codLoja},
                                                  {u("FLG_TIPO_DOC"), m_tipo},
                                                  {u("DATA"), data},
                                                  {u("HORA"), hora},
                                                  {u("COD_CLI"), QVariant()},
                                                  {u("CNPJ_CPF"), QVariant()},
                                                  {u("CONTATO"), QVariant()},
                                                  {u("TELEFONE"), QVariant()},
                                                  {u("DATA_ENTREGA"), QVariant()},
                                                  {u("COD_CONDICAO_PRECO"), QVariant()}});
        if (novo.isValid() && novo.toInt() > 0)
            return novo.toInt();
    }
    throw AlteradaPorOutro{};
}

void GestaoComandas::moveItem(qint64 autonum, int docOrigem, int numOrigem, int destino,
                              int docDestino, bool comCancelados)
{
    const int n =
        linhasAlteradas(u("qrTransfereItem"), {{u("pDestino"), docDestino},
                                               {u("pOrigem"), numOrigem},
                                               {u("pNumDestino"), destino},
                                               {u("PLOJA"), m_c.codLoja},
                                               {u("pAutonum"), autonum},
                                               {u("pDocOrigem"), docOrigem},
                                               {u("pComCancelados"), comCancelados ? 1 : 0}});
    if (n != 1)
        throw AlteradaPorOutro{};
}

bool GestaoComandas::btTransfereClick(const LinhaGrade& linha, const QString& edCart,
                                      const QString& edDestino)
{
    int funcionario = 0;
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario))
        return false;
    bool ok = false;
    const int origem = inteiro(SomenteNumeros(edCart), &ok);
    if (!ok)
        return false;
    const int destino = inteiro(edDestino, &ok);
    // Into its own comanda (a group member's row) the item would only be renumbered.
    if (!ok || destino < 1 || destino == origem || destino == linha.NUM_COMANDA) {
        m_c.interacao.mensagem(u("Informe uma comanda válida!"));
        return false;
    }
    if (linha.cancelado()) {
        m_c.interacao.mensagem(u("Este item está cancelado é não pode ser transferido!"));
        return false;
    }
    try {
        m_c.dm.emTransacao([&] {
            const int d = documentoDestino(destino, linha.DATA, linha.HORA);
            moveItem(linha.AUTONUM, linha.DOCUMENTO, linha.NUM_COMANDA, destino, d, false);
            m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), d}}).finish();
            m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), linha.DOCUMENTO}}).finish();
            m_c.dm.executa(u("qrFechaOrigem"), {{u("pDoc"), linha.DOCUMENTO}}).finish();
        });
    } catch (const AlteradaPorOutro&) {
        avisaAlterada();
        return false;
    } catch (const Falha& f) {
        m_c.interacao.erro(u("Problemas ao transferir item ") + f.mensagem());
        recarrega();
        return false;
    }
    recarrega();
    m_c.interacao.mensagem(u("Item transferido com sucesso!"));
    return true;
}

bool GestaoComandas::btTransfereTudoClick(const QString& edCart, const QString& edDestinoTudo)
{
    bool ok = false;
    const int origem = inteiro(SomenteNumeros(edCart), &ok);
    if (!ok)
        return false;
    const int destino = inteiro(edDestinoTudo, &ok);
    if (!ok || destino < 1 || destino == origem) {
        m_c.interacao.mensagem(u("Informe uma comanda válida!"));
        return false;
    }
    int funcionario = 0;
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario)) {
        m_c.interacao.mensagem(u("Nenhum item foi transferido!"));
        return false;
    }
    try {
        m_c.dm.emTransacao([&] {
            // Only the typed comanda's documents move: the other members of its group stay.
            struct Fonte {
                int doc;
                QDate data;
                QTime hora;
            };
            QList<Fonte> fontes;
            QSqlQuery q = m_c.dm.executa(u("qrCmd"), {{u("piCart"), origem},
                                                      {u("PLOJA"), m_c.codLoja},
                                                      {u("pTipo"), m_tipo},
                                                      {u("pTipo2"), tipo2()}});
            while (q.next())
                fontes << Fonte{q.value(0).toInt(), TDMXAL::lerDia(q.value(2)),
                                TDMXAL::lerHora(q.value(3))};
            q.finish();
            int movidos = 0;
            for (const Fonte& f : fontes) {
                QList<qint64> itens;
                QSqlQuery qi = m_c.dm.executa(u("qrItensAbertosNota"), {{u("pDoc"), f.doc}});
                while (qi.next())
                    itens << qi.value(0).toLongLong();
                qi.finish();
                if (itens.isEmpty())
                    continue;
                const int d = documentoDestino(destino, f.data, f.hora);
                for (qint64 autonum : itens)
                    moveItem(autonum, f.doc, origem, destino, d, true);
                movidos += itens.size();
                m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), d}}).finish();
                m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), f.doc}}).finish();
                m_c.dm.executa(u("qrFechaOrigem"), {{u("pDoc"), f.doc}}).finish();
            }
            if (movidos == 0)
                throw AlteradaPorOutro{};
        });
    } catch (const AlteradaPorOutro&) {
        avisaAlterada();
        return false;
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        recarrega();
        return false;
    }
    recarrega();
    m_c.interacao.mensagem(u("Itens transferidos com sucesso!"));
    return true;
}

void GestaoComandas::cancelaNota(int iDoc, int funcionario)
{
    const QVariantMap p{{u("pDoc"), iDoc}, {u("pFunc"), funcionario}};
    if (linhasAlteradas(u("qrCancelaNota"), p) != 1)
        throw AlteradaPorOutro{};
    linhasAlteradas(u("qrCancelaItensNota"), p);
}

bool GestaoComandas::btCancelaClick(const LinhaGrade& linha, const QString& edCart)
{
    int funcionario = 0;
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario)) {
        m_c.interacao.mensagem(u("O Item não foi cancelado!"));
        return false;
    }
    bool ok = false;
    const int cartao = inteiro(SomenteNumeros(edCart), &ok);
    if (!ok)
        return false;
    const int doc = linha.DOCUMENTO;
    try {
        m_c.dm.emTransacao([&] {
            // The count, the cancel and the document's automatic cancel stand or fall together.
            const int vivos = m_c.dm
                                  .escalar(u("qrContaItensVivos"), {{u("psCart"), cartao},
                                                                    {u("PLOJA"), m_c.codLoja},
                                                                    {u("pTipo"), m_tipo},
                                                                    {u("pTipo2"), tipo2()}})
                                  .toInt();
            if (vivos == 1)
                throw UltimoItem{};
            if (linhasAlteradas(u("qrCancelaItem"), {{u("pFunc"), funcionario},
                                                     {u("pAutonum"), linha.AUTONUM},
                                                     {u("pDoc"), doc}}) != 1)
                throw AlteradaPorOutro{};
            m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), doc}}).finish();
            if (m_c.dm.ComandaCancelada(doc))
                cancelaNota(doc, funcionario);
        });
    } catch (const UltimoItem&) {
        m_c.interacao.mensagem(u("Item não pode ser cancelado"));
        return false;
    } catch (const AlteradaPorOutro&) {
        avisaAlterada();
        return false;
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        recarrega();
        return false;
    }
    m_c.interacao.mensagem(u("Item cancelado com sucesso!"));
    recarrega();
    return true;
}

bool GestaoComandas::CancelarComanda(int iDoc)
{
    if (!m_c.interacao.pergunta(u("Cancelamento"), u("Atenção!\rConfirma o cancelamento ?")))
        return false;
    int funcionario = 0;
    if (!identifica(u("CHK_EXCLUIR_NOTA"), funcionario))
        return false;
    try {
        m_c.dm.emTransacao([&] { cancelaNota(iDoc, funcionario); });
    } catch (const AlteradaPorOutro&) {
        avisaAlterada();
        return false;
    } catch (const Falha& f) {
        m_c.interacao.erro(u("Erro ao cancelar Comanda: ") + f.mensagem());
        return false;
    }
    m_c.interacao.mensagem(u("Comanda cancelada com sucesso!"));
    return true;
}
