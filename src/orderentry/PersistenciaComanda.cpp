/*
 * Opens and keeps the header of the current document, whose kind is given by m_tipoDoc. Every
 * opening path (typed number, list row, proposed number) runs through abreGuardado, which refuses
 * reentry with bCmd. Each path then reaches abreNumero, which resets per-document state, loads the
 * header by number and checks the card range and the block list. It returns an Abertura that tells
 * the window where to put the focus and whether to show the table panel. tocaCabecalho creates the
 * header when the first item is written: it inserts the header if none is stored and then reloads
 * it. LimpaDocumento drops the document; ReabreComanda reopens a closed one after a confirmation
 * and an authorised employee.
 */
#include "PersistenciaComanda.h"

#include "Autenticacao.h"
#include "Documentos.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QSqlRecord>

// The card and its header: opening by number, from the open list or as a new quote, the
// header written on the first item, reopening and clearing. The item write, the table and
// identification live in PersistenciaComandaItem/Mesa/Identificacao.cpp.

PersistenciaComanda::PersistenciaComanda(Contexto contexto, QChar tipoDoc)
    : m_c(contexto), m_tipoDoc(tipoDoc)
{
}

// The number is read from the digits of EditComanda, so an empty field gives 0.
int PersistenciaComanda::numeroCartao() const
{
    return SomenteNumeros(EditComanda).toInt();
}

// Modes D and P start at the customer field, K and T at the kit name, and every other mode at the
// card field.
Foco PersistenciaComanda::focoDoModo() const
{
    if (m_tipoDoc == QLatin1Char('D') || m_tipoDoc == QLatin1Char('P'))
        return Foco::edCliente;
    if (m_tipoDoc == QLatin1Char('K') || m_tipoDoc == QLatin1Char('T'))
        return Foco::NomeKit;
    return Foco::EditComanda;
}

std::optional<CabecalhoCarregado> PersistenciaComanda::carregaCabecalho(int numero)
{
    QSqlQuery q = m_c.dm.executa(u("qrInsertCmdNota"), {{u("PNUM_COMANDA"), numero},
                                                        {u("PLOJA"), m_c.codLoja},
                                                        {u("pTipo_Doc"), QString(m_tipoDoc)}});
    // No row means no stored document for this number, store and type.
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    CabecalhoCarregado c;
    c.DOCUMENTO = r.value(u("DOCUMENTO")).toInt();
    c.COD_CLI = r.value(u("COD_CLI")).toInt();
    c.DATA = TDMXAL::lerDia(r.value(u("DATA")));
    c.HORA = TDMXAL::lerHora(r.value(u("HORA")));
    c.COO = r.value(u("COO")).toInt();
    c.MESA = r.value(u("MESA"));
    c.NUM_OCUPANTE = r.value(u("NUM_OCUPANTE"));
    c.CNPJ_CPF = r.value(u("CNPJ_CPF")).toString();
    c.CONTATO = r.value(u("CONTATO")).toString();
    c.TELEFONE = r.value(u("TELEFONE")).toString();
    const QVariant entrega = r.value(u("DATA_ENTREGA"));
    // A null delivery date falls back to the document's own date.
    c.DATA_ENTREGA = entrega.isNull() ? c.DATA : TDMXAL::lerDia(entrega);
    c.COD_CONDICAO_PRECO = r.value(u("COD_CONDICAO_PRECO"));
    q.finish();
    return c;
}

bool PersistenciaComanda::cartaoBloqueado(int numero)
{
    // Any value returned for the card counts as blocked.
    return m_c.dm.escalar(u("qrCartaoBloqueado"), {{u("pCartela"), numero}}).isValid();
}

PersistenciaComanda::Abertura
PersistenciaComanda::abreGuardado(const std::function<Abertura()>& passo,
                                  const std::function<void(const Abertura&)>& mostra)
{
    // A reentrant opening gets an empty Abertura. Libera clears bCmd when this function leaves,
    // also when passo throws.
    if (bCmd)
        return {};
    bCmd = true;
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{bCmd};
    const Abertura a = passo();
    // mostra runs while bCmd is still set, so any opening it triggers is refused.
    if (mostra)
        mostra(a);
    return a;
}

PersistenciaComanda::Abertura
PersistenciaComanda::InicializaComanda(const QString& texto,
                                       const std::function<void(const Abertura&)>& mostra)
{
    return abreGuardado([&] { return abre(texto); }, mostra);
}

PersistenciaComanda::Abertura
PersistenciaComanda::AbreDaLista(const LinhaAberta& linha,
                                 const std::function<void(const Abertura&)>& mostra)
{
    return abreGuardado(
        [&] {
            StatusItem = u("I");
            // An empty type becomes a null QChar. When the window and the row both hold kit types,
            // the window adopts the row's type.
            const QChar tipoLinha = linha.FLG_TIPO_DOC.isEmpty() ? QChar() : linha.FLG_TIPO_DOC[0];
            if (ehKit(m_tipoDoc) && ehKit(tipoLinha))
                defineTipoDoc(tipoLinha);
            if (ehKit(m_tipoDoc)) {
                dados.nomeKit = linha.CONTATO;
            } else {
                dados.edCliente = linha.COD_CLI > 0 ? QString::number(linha.COD_CLI) : QString();
                // A CNPJ_CPF shorter than 12 characters is a person: 11 characters give Física, 14
                // give Jurídica.
                dados.tipoPessoa = linha.CNPJ_CPF.size() < 12 ? u("Física") : u("Jurídica");
                dados.edDocumento = linha.CNPJ_CPF;
                dados.edContato = linha.CONTATO;
                dados.edTelefone = linha.TELEFONE;
                dados.edDataEntrega = linha.DATA_ENTREGA;
            }
            return abreNumero(linha.NUM_COMANDA);
        },
        mostra);
}

LinhaAberta PersistenciaComanda::linhaDaLista() const
{
    LinhaAberta l;
    // Without a header the row is returned default-constructed.
    if (!cabecalho)
        return l;
    l.NUM_COMANDA = numeroCartao();
    l.COD_CLI = cabecalho->COD_CLI;
    l.DATA = cabecalho->DATA;
    l.HORA = cabecalho->HORA;
    // The final hour is the current time, as the row is refreshed.
    l.HORA_FINAL = m_c.relogio.agora().time();
    l.FLG_TIPO_DOC = QString(m_tipoDoc);
    l.CNPJ_CPF = cabecalho->CNPJ_CPF;
    l.CONTATO = cabecalho->CONTATO;
    l.TELEFONE = cabecalho->TELEFONE;
    l.DATA_ENTREGA = cabecalho->DATA_ENTREGA;
    l.TipoKit = m_tipoDoc == QLatin1Char('T') ? u("T") : u("P");
    // A COO above 0 marks the document as closing.
    l.status = cabecalho->COO > 0 ? u("Em Fechamento") : u("Aberta");
    return l;
}

NumeroCartao leNumeroCartao(const QString& texto, const QString& prefixo)
{
    NumeroCartao r;
    // With a prefix, text that lacks it is read as "0". That still parses, so with the prefix "C"
    // and the text "123" the number comes back as 0.
    if (!prefixo.isEmpty() && !texto.startsWith(prefixo)) {
        r.digitos = u("0");
    } else {
        r.digitos = SomenteNumeros(texto);
    }
    bool ok = false;
    // The number is left unset when the digits do not parse as an int, for example when they are
    // empty or too long for an int.
    const int numero = r.digitos.toInt(&ok);
    if (ok)
        r.numero = numero;
    return r;
}

PersistenciaComanda::Abertura PersistenciaComanda::abre(const QString& texto)
{
    // The prefix belongs to the printed comanda cards; quote, pre-sale and kit numbers are
    // typed as they are.
    const QString prefixo = m_tipoDoc == QLatin1Char('C') ? m_c.geral.PrefixoComanda : QString();
    const NumeroCartao lido = leNumeroCartao(texto, prefixo);
    // Empty digits fail silently, while digits that do not parse get an error message. Both clear
    // the identifications.
    if (lido.digitos.isEmpty() || !lido.numero) {
        VendedorIdentificado = 0;
        ClienteAutorizado = 0;
        if (!lido.digitos.isEmpty())
            m_c.interacao.erro(u("'") + lido.digitos + u("' não é um valor inteiro válido"));
        return {};
    }
    return abreNumero(*lido.numero);
}

PersistenciaComanda::Abertura
PersistenciaComanda::AbreProposta(const std::function<void(const Abertura&)>& mostra)
{
    // With proposta set, a number still marked new is opened without loading a stored header.
    return abreGuardado([&] { return abreNumero(numeroCartao(), true); }, mostra);
}

PersistenciaComanda::Abertura PersistenciaComanda::abreNumero(int numero, bool proposta)
{
    Abertura a;
    // CobreCondicao runs on every return, including the early ones. It clears m_docCondicao when
    // the header afterwards belongs to a different document or is gone.
    const int documentoAntes = cabecalho ? cabecalho->DOCUMENTO : 0;
    struct CobreCondicao {
        PersistenciaComanda& p;
        int antes;
        // Any other document opened needs its own employee for a price condition.
        ~CobreCondicao()
        {
            if (!p.cabecalho || p.cabecalho->DOCUMENTO != antes)
                p.m_docCondicao = 0;
        }
    } cobre{*this, documentoAntes};
    VendedorIdentificado = 0;
    ClienteAutorizado = 0;
    // A table chosen for the card on screen never follows the attendant to another card.
    MesaSelecionada = QVariant();
    Num_Ocupante = QVariant();
    m_mesaPendente = false;
    // Opening a different number ends the "new number" state that was held for the previous one.
    if (QString::number(numero) != EditComanda)
        m_numeroNovo = false;
    EditComanda = QString::number(numero);

    try {
        // A new proposal has no stored header yet.
        if (m_numeroNovo && proposta) {
            cabecalho.reset();
        } else {
            // A number typed or picked is the stored document of that number, also when it is
            // the one this window proposed and another terminal has stored it since.
            cabecalho = carregaCabecalho(numero);
            if (cabecalho)
                m_numeroNovo = false;
        }
        // Only comanda cards without a stored header are checked against the range. With a range
        // of 1 to 500, an unstored 700 is refused, while a stored document still opens.
        if (m_tipoDoc == QLatin1Char('C') && !cabecalho && foraDoIntervalo(numero)) {
            m_c.interacao.atencao(u("Intervalo de cartão inválido! "));
            a.foco = Foco::EditComanda;
            return a;
        }
        // A proposal still to be drawn skips blocked cards when it is drawn.
        if (!propostaLivre() && cartaoBloqueado(numero)) {
            cabecalho.reset();
            a.limparTela = true;
            m_c.interacao.atencao(u("Comanda Bloqueada!"));
            a.foco = focoDoModo();
            return a;
        }
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        return a;
    }
    a.carregada = true;
    a.foco = Foco::edProduto;
    // Table and occupants are passed on only when the stored header has a table.
    if (cabecalho && !cabecalho->MESA.isNull()) {
        a.mesa = cabecalho->MESA;
        a.ocupantes = cabecalho->NUM_OCUPANTE;
    }
    // When cards carry tables, the table panel is shown and the focus goes to the table field
    // instead of the product field.
    if (m_tipoDoc == QLatin1Char('C') && m_c.config.CartaoMesa) {
        a.mostrarPainelMesa = true;
        a.foco = Foco::edMesa;
    }
    return a;
}

bool PersistenciaComanda::foraDoIntervalo(int numero) const
{
    // Both bounds are inclusive.
    return numero < m_c.config.CartaoMIn || numero > m_c.config.CartaoMax;
}

bool PersistenciaComanda::InsereNota()
{
    // tocaCabecalho refuses only an unstored card that is out of range, which is why the message
    // speaks of the card range.
    if (tocaCabecalho())
        return true;
    m_c.interacao.atencao(u("Intervalo de cartão inválido! "));
    return false;
}

bool PersistenciaComanda::tocaCabecalho(bool sela)
{
    const int numero = numeroCartao();
    // There are three cases. A new number without a header gets criaCabecalhoDoBloco. A missing
    // header is loaded, and inserted if it is not stored. A present header is left as it is.
    if (!cabecalho && m_numeroNovo) {
        criaCabecalhoDoBloco();
    } else if (!cabecalho) {
        cabecalho = carregaCabecalho(numero);
        if (!cabecalho) {
            // A card refused at opening must not get a comanda through the product field
            // either.
            if (m_tipoDoc == QLatin1Char('C') && foraDoIntervalo(numero))
                return false;
            if (m_c.config.ForcarSenha)
                VendedorIdentificado = 0;
            ClienteAutorizado = 0;
            // Another terminal may have opened the same number a moment ago: then its header
            // is used.
            QVariantMap campos = camposDoCabecalho();
            campos.insert(u("NUM_COMANDA"), numero);
            m_c.dm.escalar(u("qrInsereCmdNota"), campos);
            // The header is reloaded after the insert, so it carries DOCUMENTO and whatever the
            // stored row holds.
            cabecalho = carregaCabecalho(numero);
        }
    }
    if (cabecalho && sela)
        AutenticaCmdNota(m_c.dm, cabecalho->DOCUMENTO);
    return true;
}

void PersistenciaComanda::AtualizaHora()
{
    if (!cabecalho)
        return;
    try {
        // Query failures are swallowed, so updating the hour never interrupts the caller.
        m_c.dm.executaDepois(u("qrAtualizaHora"), {{u("pHora"), m_c.relogio.agora().time()},
                                                   {u("pDoc"), cabecalho->DOCUMENTO}});
    } catch (const Falha&) {
    }
}

bool PersistenciaComanda::ReabreComanda()
{
    // Reopening is offered only for a loaded document and only when BloquearItemMesaFechada is
    // set.
    if (!cabecalho || !m_c.config.BloquearItemMesaFechada)
        return false;
    if (!m_c.interacao.pergunta(u("Informação"),
                                u("Atenção!\rDeseja realmente reabrir a comanda ") + EditComanda +
                                    u("?")))
        return false;
    PedidoIdentificacao pedido;
    pedido.titulo = u("Autorizar Reabertura Comanda");
    pedido.campoPermissao = u("CHK_SANGRIAS");
    pedido.pedeSenha = true;
    if (!m_c.interacao.identificaFuncionario(pedido).identificado)
        return false;
    try {
        QSqlQuery q = m_c.dm.executa(u("qrReabreComanda"), {{u("iDoc"), cabecalho->DOCUMENTO}});
        // When no row changes, the comanda could not be reopened, and the message treats it as
        // already closed.
        if (q.numRowsAffected() < 1) {
            m_c.interacao.atencao(u("A Comanda ") + EditComanda +
                                  u(" já foi encerrada e não pode ser reaberta!"));
            return false;
        }
    } catch (const Falha&) {
        m_c.interacao.erro(u("Problemas ao reabrir comanda!"));
        return false;
    }
    m_c.interacao.mensagem(u("A Comanda ") + EditComanda + u(" foi reaberta com sucesso!"));
    return true;
}

void PersistenciaComanda::LimpaDocumento()
{
    cabecalho.reset();
    m_docCondicao = 0;
    EditComanda.clear();
    ClienteAutorizado = 0;
    MesaSelecionada = QVariant();
    Num_Ocupante = QVariant();
    m_mesaPendente = false;
    StatusItem = u("N");
    // The identified employee is kept across documents unless ForcarSenha asks for it again.
    if (m_c.config.ForcarSenha)
        VendedorIdentificado = 0;
}
