#include "PersistenciaComanda.h"

#include "Autenticacao.h"
#include "Documentos.h"
#include "data/FalhaConexao.h"
#include "data/TDMXAL.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

// The item write: the item with its number, surcharge and seal, and its removal.

namespace
{
// The card was blocked while its screen was open: the transaction writes nothing.
struct CartaoBloqueadoNaGravacao {
};
} // namespace

PersistenciaComanda::Gravacao PersistenciaComanda::InsereComanda(const ProdutoSelecionado& produto,
                                                                 double quantidade, double preco)
{
    Gravacao g;
    try {
        const int numero = numeroCartao();
        if (numero == 0) {
            g.foco = Foco::EditComanda;
            m_c.interacao.atencao(u("Informe o número do cartão!"));
            return g;
        }
        if (quantidade <= 0) {
            m_c.interacao.atencao(u("Quantidade Inválida!"));
            g.foco = Foco::edQuant;
            return g;
        }
        // A loaded header's card is checked in the item's own read, where a block set
        // meanwhile is seen too; a quote's check comes before its customer's.
        const bool seVeNaGravacao = cabecalho && m_tipoDoc != QLatin1Char('D');
        if (!propostaLivre() && !seVeNaGravacao && cartaoBloqueado(numero)) {
            cabecalho.reset();
            g.limparTela = true;
            m_c.interacao.atencao(u("Comanda Bloqueada!"));
            g.foco = focoDoModo();
            return g;
        }
        if (m_tipoDoc == QLatin1Char('D') && !m_c.geral.Condominio) {
            if (auto foco = verificaOrcamento(produto, quantidade)) {
                g.foco = *foco;
                return g;
            }
        }
        int numItem = 0;
        // The header read earlier may have been settled by the checkout or removed by another
        // terminal since: then the item goes to the card's open header, found or made afresh.
        for (int tentativa = 0; tentativa < 3 && numItem == 0; ++tentativa) {
            if (tentativa > 0)
                cabecalho.reset();
            const auto cabecalhoAntes = cabecalho;
            const bool mesaAntes = m_mesaPendente;
            const QString numeroAntes = EditComanda;
            const bool novoAntes = m_numeroNovo;
            bool falhaMesa = false;
            Passo passo = Passo::SemCabecalho;
            try {
                // Header, table, final time and item in one transaction: one commit per item,
                // never half of them, and no message box while it holds the database.
                passo = m_c.dm.emTransacao([&] {
                    // A transaction lost to another terminal runs again from what the screen
                    // held before it.
                    cabecalho = cabecalhoAntes;
                    m_mesaPendente = mesaAntes;
                    EditComanda = numeroAntes;
                    m_numeroNovo = novoAntes;
                    numItem = 0;
                    falhaMesa = false;
                    return gravaNoCabecalho(produto, numero, quantidade, preco, numItem, falhaMesa);
                });
            } catch (const CartaoBloqueadoNaGravacao&) {
                m_mesaPendente = mesaAntes;
                EditComanda = numeroAntes;
                m_numeroNovo = novoAntes;
                cabecalho.reset();
                g.limparTela = true;
                m_c.interacao.atencao(u("Comanda Bloqueada!"));
                g.foco = focoDoModo();
                return g;
            } catch (...) {
                // The header written in the failed transaction is gone: a drawn number is
                // drawn again, never reused as if it were stored.
                cabecalho = cabecalhoAntes;
                m_mesaPendente = mesaAntes;
                EditComanda = numeroAntes;
                m_numeroNovo = novoAntes;
                throw;
            }
            if (falhaMesa)
                m_c.interacao.atencao(u("Erro ao identificar a mesa!"));
            if (passo == Passo::ForaDoIntervalo) {
                m_c.interacao.atencao(u("Intervalo de cartão inválido! "));
                g.foco = Foco::EditComanda;
                return g;
            }
            if (passo == Passo::EmFechamento) {
                m_c.interacao.atencao(u("A comanda está em fechamento, o item não será inserido!"));
                g.foco = Foco::edProduto;
                return g;
            }
            if (passo == Passo::SemCabecalho) {
                g.foco = Foco::edProduto;
                return g;
            }
        }
        if (numItem == 0)
            throw Falha(u("o item não foi inserido"));

        if (m_c.config.AtendenteAutomatico) {
            const bool ficou = VendedorIdentificado < 1
                                   ? InsereAtendente(numItem, true)
                                   : (InsereAtendenteAutomatico(numItem), true);
            if (!ficou) {
                g.foco = Foco::edProduto;
                return g;
            }
        }
        // The customer of a quote confirms his password when an attendant is known or none
        // is required.
        if (m_c.config.SenhaCliente &&
            (!m_c.config.AtendenteAutomatico || VendedorIdentificado > 0) &&
            !InsereCliente(numItem, produto.COD_PROD)) {
            g.foco = Foco::edProduto;
            return g;
        }
        g.gravado = true;
        g.numItem = numItem;
        g.foco = Foco::edProduto;
    } catch (const FalhaNumeroDav& f) {
        m_c.interacao.erro(f.mensagem());
        g.foco = Foco::edProduto;
    } catch (const FalhaConexao& f) {
        g.semConexao = true;
        m_c.interacao.erro(u("Problemas ao gravar tabela CMD_ITEM ") + f.mensagem());
        g.foco = Foco::edProduto;
    } catch (const Falha& f) {
        m_c.interacao.erro(u("Problemas ao gravar tabela CMD_ITEM ") + f.mensagem());
        g.foco = Foco::edProduto;
    }
    return g;
}

int PersistenciaComanda::gravaItem(const ProdutoSelecionado& produto, int numero, double quantidade,
                                   double preco, const QSqlRecord& antes)
{
    const double qtde = arredonda3(quantidade);
    const double vlrPreco = arredonda3(preco);
    const double total = arredonda3(vlrPreco * qtde);
    const QDateTime agora = m_c.relogio.agora();
    const int numItem = antes.value(u("PROXIMO_ITEM")).toInt();
    if (numItem <= 0)
        return 0;
    // The item's row is known whole before it is written, so its seal goes with it: the
    // values are the ones stored (three decimals, the day without its time, no cancel mark).
    QSqlRecord linha;
    auto campo = [&linha](const char* nome, QMetaType::Type tipo, const QVariant& valor) {
        QSqlField f(u(nome), QMetaType(tipo));
        f.setValue(valor);
        linha.append(f);
    };
    campo("NUM_COMANDA", QMetaType::Int, numero);
    campo("DATA", QMetaType::QDate, agora.date());
    campo("NUM_ITEM", QMetaType::Int, numItem);
    campo("COD_PROD", QMetaType::Int, produto.COD_PROD);
    for (const char* nome : {"DESCRICAO", "FLG_UNIDADE_VENDA", "FLG_SITUACAO_TRIB", "VLR_ICMS"})
        linha.append(antes.field(u(nome)));
    campo("VLR_QTDE", QMetaType::Double, qtde);
    campo("VLR_PRECO", QMetaType::Double, vlrPreco);
    campo("VLR_TOTAL", QMetaType::Double, total);
    campo("CHK_CANCELADO", QMetaType::QString, QVariant());
    // The header was read open under its lock in this transaction: the insert finds it.
    m_c.dm.executaDepois(u("qrInsereItemSelado"),
                         {{u("DOCUMENTO"), cabecalho->DOCUMENTO},
                          {u("PLOJA"), m_c.codLoja},
                          {u("NUM_COMANDA"), numero},
                          {u("NUM_ITEM"), numItem},
                          {u("COD_PROD"), produto.COD_PROD},
                          {u("VLR_QTDE"), qtde},
                          {u("VLR_PRECO"), vlrPreco},
                          {u("VLR_TOTAL"), total},
                          {u("DATA"), agora.date()},
                          {u("HORA"), agora.time()},
                          {u("COD_VEND"), QVariant()},
                          {u("FLG_STATUS"), StatusItem},
                          {u("ACRESCIMO"), acrescimo(antes.value(u("PERC_ACRESCIMO")), total)},
                          {u("TERMINAL"), m_c.codTerm},
                          {u("AUTENTICA"), static_cast<qint64>(std::floor(seloDoItem(linha)))}});
    if (aoGravarItem)
        aoGravarItem(cabecalho->DOCUMENTO, numItem);
    return numItem;
}

PersistenciaComanda::Passo PersistenciaComanda::gravaNoCabecalho(const ProdutoSelecionado& produto,
                                                                 int numero, double quantidade,
                                                                 double preco, int& numItem,
                                                                 bool& falhaMesa)
{
    if (!tocaCabecalho(false))
        return Passo::ForaDoIntervalo;
    // A new document's number is the one its header was stored with.
    numero = numeroCartao();
    if (m_c.config.CartaoMesa)
        falhaMesa = !gravaMesaPendente();
    if (!cabecalho)
        return Passo::SemCabecalho;
    const int doc = cabecalho->DOCUMENTO;
    QSqlQuery q = m_c.dm.executa(u("qrAntesDoItem"), {{u("DOCUMENTO"), doc},
                                                      {u("COD_PROD"), produto.COD_PROD},
                                                      {u("IDEP"), produto.COD_DEPART},
                                                      {u("ILOJA"), m_c.codLoja},
                                                      {u("pCartela"), numero}});
    // A header settled or removed meanwhile: no item (the caller opens the card's header
    // afresh).
    if (!q.next())
        return Passo::Gravado;
    const QSqlRecord antes = q.record();
    q.finish();
    if (antes.value(u("BLOQUEADO")).toInt() == 1)
        throw CartaoBloqueadoNaGravacao{};
    m_c.dm.executaDepois(u("SqlAtualizaSeloNota"),
                         {{u("DOCUMENTO"), doc},
                          {u("AUTENTICA"), static_cast<qint64>(std::floor(seloDaNota(antes)))}});
    if (m_c.config.BloquearItemMesaFechada && antes.value(u("FECHADA")).toInt() == 1)
        return Passo::EmFechamento;
    AtualizaHora();
    numItem = gravaItem(produto, numero, quantidade, preco, antes);
    return Passo::Gravado;
}

int PersistenciaComanda::MaxIt(int cartao)
{
    return m_c.dm.escalar(u("qrMax"), {{u("piCart"), cartao}, {u("piLoja"), m_c.codLoja}}).toInt() +
           1;
}

double PersistenciaComanda::calculaAcrescimo(int depart, double totItem)
{
    try {
        return acrescimo(m_c.dm.escalar(u("cdsPercAcresimoDepart"),
                                        {{u("IDEP"), depart}, {u("ILOJA"), m_c.codLoja}}),
                         totItem);
    } catch (const Falha&) {
        return 0;
    }
}

double PersistenciaComanda::acrescimo(const QVariant& percentual, double totItem) const
{
    const double p = percentual.toDouble();
    const int h = m_c.relogio.agora().time().hour();
    const bool semAcrescimo = m_c.config.HoraInicial <= h && h <= m_c.config.HoraFinal;
    return !semAcrescimo && p > 0 ? p * totItem / 100.0 : 0.0;
}

void PersistenciaComanda::removeItem(int numItem, int codProd)
{
    const int doc = cabecalho->DOCUMENTO;
    m_c.dm.executa(u("qrRemoveItem"),
                   {{u("DOCUMENTO"), doc}, {u("NUM_ITEM"), numItem}, {u("COD_PROD"), codProd}});
    m_c.dm.executa(u("qrRemoveNotaVazia"), {{u("DOCUMENTO"), doc}});
    if (!m_c.dm
             .escalar(u("qrInsertCmdNota"), {{u("PNUM_COMANDA"), numeroCartao()},
                                             {u("PLOJA"), m_c.codLoja},
                                             {u("pTipo_Doc"), QString(m_tipoDoc)}})
             .isValid()) {
        cabecalho.reset();
        // The number of a removed quote, pre-sale or kit is free again: the next item draws
        // one afresh rather than joining whatever header another terminal gives it.
        if (m_tipoDoc != QLatin1Char('C'))
            m_numeroNovo = true;
    }
}
