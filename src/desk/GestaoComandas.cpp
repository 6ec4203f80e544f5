/*
 * Drives the comanda desk. AchaCartao loads a typed comanda, with its group's rows when it has
 * one, into m_cartao. Each action reads its rows from m_cartao, writes inside emTransacao, and
 * then calls recarrega to load the desk again. Writes check their affected-row counts and throw
 * AlteradaPorOutro when another terminal got there first; handlers turn that into the warning plus
 * a reload, and a Falha into an error message. Transfers find or create the destination's document
 * with documentoDestino and move items one at a time with moveItem. Cancelling an item cancels its
 * document as well once no live item remains.
 */
#include "GestaoComandas.h"

#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{
// The typed comanda has exactly one live item: it cannot go.
struct UltimoItem {
};

// Trims before converting, so " 12 " reads as 12. Empty or non-digit text sets ok to false.
int inteiro(const QString& texto, bool* ok)
{
    return texto.trimmed().toInt(ok);
}
} // namespace

// Only the cancelled state is named; any other row shows an empty status.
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
    // With a prefix, text that lacks it becomes "0", so a foreign code yields "0" rather than
    // nothing. nullopt comes only when SomenteNumeros leaves the text empty.
    if (!prefixo.isEmpty())
        t = t.startsWith(prefixo) ? SomenteNumeros(t) : u("0");
    const QString digitos = SomenteNumeros(t).trimmed();
    if (digitos.isEmpty())
        return std::nullopt;
    return digitos;
}

QString GestaoComandas::mensagemItemSumiu()
{
    return u("O item escolhido não está mais na comanda. Nada foi feito; escolha o item "
             "novamente.");
}

QString GestaoComandas::formataReais(Decimal valor)
{
    return u("R$") + valor.formata(2);
}

std::optional<CartaoMesa> GestaoComandas::AchaCartao(const QString& sCart)
{
    bool ok = false;
    const int numero = inteiro(sCart, &ok);
    // A non-integer returns before any query and leaves m_cartao unchanged.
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
        // With no row, codVinculo stays 0, and that 0 is what qrGridCmd receives as psVinc.
        if (q.next()) {
            c.codVinculo = q.value(0).toInt();
            c.lbGrupo1 = u("Grupo de ") + QString::number(q.value(1).toInt()) + u(" comandas");
            c.lbGrupo2 = q.value(2).toString();
            // Under 101 characters gives size 14, 101 to 180 gives 12, and 181 or more gives 10.
            // For example, 150 characters gives 12.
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
        // Columns are read by position, 0 to 16, so their order must match qrGridCmd's select
        // list.
        while (q.next()) {
            LinhaGrade l;
            l.DOCUMENTO = q.value(0).toInt();
            l.NUM_COMANDA = q.value(1).toInt();
            l.DATA = TDMXAL::lerDia(q.value(2));
            l.HORA = TDMXAL::lerHora(q.value(3));
            l.COD_PROD = q.value(4).toInt();
            l.DESCRICAO = q.value(5).toString();
            l.VLR_QTDE = Decimal::deVariant(q.value(6));
            l.VLR_PRECO = Decimal::deVariant(q.value(7));
            l.COD_VEND = q.value(8);
            l.CMD_ORIGEM = q.value(9);
            l.CHK_CANCELADO = q.value(10).toString();
            l.AUTONUM = q.value(11).toLongLong();
            l.ACRESCIMO = Decimal::deVariant(q.value(12));
            l.COO = q.value(13).toInt();
            l.MESA = q.value(14);
            l.COD_VINCULO = q.value(15).toInt();
            l.VLR_TOTAL = Decimal::deVariant(q.value(16));
            c.linhas << l;
        }
        // The same map is reused for the totals, with the two document types added.
        p.insert(u("psTipoDoc"), m_tipo);
        p.insert(u("psTipoDoc2"), tipo2());
        QSqlQuery t = m_c.dm.executa(u("qrTotalCmd"), p);
        if (t.next()) {
            c.total = Decimal::deVariant(t.value(0));
            // The same cut as the bill's "Total serviço".
            c.servico = Decimal::deVariant(t.value(1)).cortaCentavos();
        }
        t.finish();
    } catch (const Falha& f) {
        if (m_recarregando) {
            // After a failed action its own message is enough: the desk empties rather than
            // keep rows that may no longer be true.
            m_cartao = CartaoMesa{};
            m_cartao.sCart = sCart;
            // The load counter grows even for this emptied desk.
            ++m_cargas;
            return m_cartao;
        }
        // Outside a reload, the previous m_cartao stays on screen and the caller gets nullopt.
        m_c.interacao.erro(f.mensagem());
        return std::nullopt;
    }
    c.lbTotal = formataReais(c.total);
    c.lbServico = formataReais(c.servico);
    c.btConfere = !c.linhas.isEmpty();
    // m_cartao is replaced only here and in the reload case above.
    m_cartao = c;
    ++m_cargas;
    return c;
}

void GestaoComandas::recarrega()
{
    if (m_cartao.sCart.isEmpty())
        return;
    // A copy, because each AchaCartao below overwrites m_cartao.
    const CartaoMesa antes = m_cartao;
    m_recarregando = true;
    AchaCartao(antes.sCart);
    // Example: comanda 12 of group 7, with rows from members 12, 15 and 18. Once 12 closes, its
    // reload no longer shows group 7. Member 15 is tried, then 18, until one shows group 7 again;
    // if none does, 12 is loaded again on its own. After a member is found, sCart holds that
    // member's number for later reloads.
    if (antes.codVinculo > 0 && m_cartao.codVinculo != antes.codVinculo) {
        // The typed comanda closed: the rest of its group stays on screen through a member
        // that is still open.
        bool achou = false;
        // The typed number is marked first, so it is not loaded a second time inside the loop.
        QSet<int> tentados{antes.sCart.toInt()};
        for (const LinhaGrade& l : antes.linhas) {
            if (achou || tentados.contains(l.NUM_COMANDA))
                continue;
            tentados.insert(l.NUM_COMANDA);
            AchaCartao(QString::number(l.NUM_COMANDA));
            achou = m_cartao.codVinculo == antes.codVinculo;
        }
        if (!achou)
            AchaCartao(antes.sCart);
    }
    m_recarregando = false;
}

const LinhaGrade* GestaoComandas::linha(qint64 autonum) const
{
    // The pointer points into m_cartao.linhas and becomes invalid at the next load, which is why
    // the action methods copy the row.
    for (const LinhaGrade& l : m_cartao.linhas)
        if (l.AUTONUM == autonum)
            return &l;
    return nullptr;
}

const LinhaGrade* GestaoComandas::escolhida(qint64 autonum)
{
    // An autonum of 0 or below is never looked up and counts as gone.
    const LinhaGrade* l = autonum > 0 ? linha(autonum) : nullptr;
    if (!l)
        m_c.interacao.mensagem(mensagemItemSumiu());
    return l;
}

int GestaoComandas::numeroMostrado(const LinhaGrade& linha) const
{
    bool ok = false;
    const int n = inteiro(m_cartao.sCart, &ok);
    // For a group member's row, this is the typed comanda rather than the row's own number. The
    // row's number is used when sCart is not an integer.
    return ok ? n : linha.NUM_COMANDA;
}

bool GestaoComandas::identifica(const QString& campo, int& funcionario)
{
    PedidoIdentificacao p;
    p.titulo = u(" Senha de Funcionário");
    p.campoPermissao = campo;
    p.pedeSenha = true;
    const ResultadoIdentificacao r = m_c.interacao.identificaFuncionario(p);
    // funcionario is written even when identification fails; callers only use it on true.
    funcionario = r.codigo;
    return r.identificado;
}

int GestaoComandas::linhasAlteradas(const QString& nome, const QVariantMap& parametros)
{
    QSqlQuery q = m_c.dm.executa(nome, parametros);
    // Qt gives -1 when the count cannot be determined. Callers compare with 1, so -1 counts as a
    // change made elsewhere.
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
        // The source row's date and time become the new header's. Customer fields go in as nulls.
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
        // An invalid or non-positive id means the insert wrote nothing, and the loop looks the
        // number up again. A second miss ends in AlteradaPorOutro.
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
    // Exactly one row must move. Otherwise the whole transaction is rolled back.
    if (n != 1)
        throw AlteradaPorOutro{};
}

bool GestaoComandas::btTransfereClick(qint64 autonum, const QString& edDestino)
{
    const LinhaGrade* l = escolhida(autonum);
    // A copy: the reload at the end replaces the rows.
    return l && btTransfereClick(LinhaGrade(*l), edDestino);
}

bool GestaoComandas::btTransfereClick(const LinhaGrade& linha, const QString& edDestino)
{
    int funcionario = 0;
    // Identification comes before the destination is checked.
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario))
        return false;
    const int origem = numeroMostrado(linha);
    bool ok = false;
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
        // Order: the destination's document first, then the move, then both documents reopened,
        // and the source closed last. A conflict reruns every step, documentoDestino's look-up
        // included.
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
        // On failure the desk is still reloaded, since the rolled-back rows may differ from those
        // shown.
        m_c.interacao.erro(u("Problemas ao transferir item ") + f.mensagem());
        recarrega();
        return false;
    }
    recarrega();
    m_c.interacao.mensagem(u("Item transferido com sucesso!"));
    return true;
}

bool GestaoComandas::btTransfereTudoClick(const QString& edDestinoTudo)
{
    // A desk must be loaded and show rows before anything can move.
    if (m_cartao.sCart.isEmpty() || m_cartao.linhas.isEmpty())
        return false;
    bool ok = false;
    const int origem = inteiro(m_cartao.sCart, &ok);
    if (!ok)
        return false;
    // Into one of the comandas it empties the move would only renumber items.
    QSet<int> numeros{origem};
    for (const LinhaGrade& l : m_cartao.linhas)
        numeros.insert(l.NUM_COMANDA);
    const int destino = inteiro(edDestinoTudo, &ok);
    if (!ok || destino < 1 || numeros.contains(destino)) {
        m_c.interacao.mensagem(u("Informe uma comanda válida!"));
        return false;
    }
    int funcionario = 0;
    // Unlike the single transfer, identification here comes after the destination check.
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario)) {
        m_c.interacao.mensagem(u("Nenhum item foi transferido!"));
        return false;
    }
    // Every document the desk shows, the other members of a group included, in grid order.
    struct Fonte {
        int doc;
        int numero;
        QDate data;
        QTime hora;
    };
    QList<Fonte> fontes;
    QSet<int> vistos;
    // Lists each distinct document once, in the order of its first row.
    for (const LinhaGrade& l : m_cartao.linhas)
        if (!vistos.contains(l.DOCUMENTO)) {
            vistos.insert(l.DOCUMENTO);
            fontes << Fonte{l.DOCUMENTO, l.NUM_COMANDA, l.DATA, l.HORA};
        }
    try {
        m_c.dm.emTransacao([&] {
            int movidos = 0;
            for (const Fonte& f : fontes) {
                QList<qint64> itens;
                // The item list comes from the database now, not from the rows shown. Items added
                // since the load move too, and items that are gone are skipped.
                QSqlQuery qi = m_c.dm.executa(u("qrItensAbertosNota"), {{u("pDoc"), f.doc}});
                while (qi.next())
                    itens << qi.value(0).toLongLong();
                qi.finish();
                // A document with nothing to move gets no destination document and is not reopened
                // or closed.
                if (itens.isEmpty())
                    continue;
                const int d = documentoDestino(destino, f.data, f.hora);
                for (qint64 autonum : itens)
                    moveItem(autonum, f.doc, f.numero, destino, d, true);
                movidos += itens.size();
                m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), d}}).finish();
                m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), f.doc}}).finish();
                // Emptied, the source closes as a transfer closes it: settled, not cancelled.
                m_c.dm.executa(u("qrFechaOrigem"), {{u("pDoc"), f.doc}}).finish();
            }
            // If no document gave items, the whole move is treated as a change made elsewhere and
            // rolled back.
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
    // The header must change exactly one row. The item cancel's count is not checked.
    if (linhasAlteradas(u("qrCancelaNota"), p) != 1)
        throw AlteradaPorOutro{};
    linhasAlteradas(u("qrCancelaItensNota"), p);
}

bool GestaoComandas::btCancelaClick(qint64 autonum)
{
    const LinhaGrade* l = escolhida(autonum);
    return l && btCancelaClick(LinhaGrade(*l));
}

bool GestaoComandas::btCancelaClick(const LinhaGrade& linha)
{
    if (linha.cancelado()) {
        m_c.interacao.mensagem(u("Este item já está cancelado!"));
        return false;
    }
    int funcionario = 0;
    if (!identifica(u("CHK_EXCLUIR_ITEM"), funcionario)) {
        m_c.interacao.mensagem(u("O Item não foi cancelado!"));
        return false;
    }
    // The live items are counted for the typed comanda, which may differ from the row's own
    // number.
    const int cartao = numeroMostrado(linha);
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
            // Only a count of exactly one stops here. Any other stale state is caught by the item
            // update's own count check.
            if (vivos == 1)
                throw UltimoItem{};
            if (linhasAlteradas(u("qrCancelaItem"), {{u("pFunc"), funcionario},
                                                     {u("pAutonum"), linha.AUTONUM},
                                                     {u("pDoc"), doc}}) != 1)
                throw AlteradaPorOutro{};
            m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), doc}}).finish();
            // Runs after the reopen, so a document whose items are now all cancelled is itself
            // cancelled in the same transaction.
            if (m_c.dm.ComandaCancelada(doc))
                cancelaNota(doc, funcionario);
        });
    } catch (const UltimoItem&) {
        // emTransacao has already rolled back. No reload is done, since nothing changed.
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
    // Needs the document-cancel permission, asked for only after the confirmation.
    if (!identifica(u("CHK_EXCLUIR_NOTA"), funcionario))
        return false;
    try {
        m_c.dm.emTransacao([&] { cancelaNota(iDoc, funcionario); });
    } catch (const AlteradaPorOutro&) {
        avisaAlterada();
        return false;
    } catch (const Falha& f) {
        // Unlike the item actions, a failure here leaves the desk as it was, with no reload.
        m_c.interacao.erro(u("Erro ao cancelar Comanda: ") + f.mensagem());
        return false;
    }
    m_c.interacao.mensagem(u("Comanda cancelada com sucesso!"));
    // A group keeps its other members on screen; a comanda alone leaves the grid empty.
    if (m_cartao.codVinculo > 0)
        recarrega();
    return true;
}
