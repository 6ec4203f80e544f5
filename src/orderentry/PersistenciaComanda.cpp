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

namespace
{
QString limpaTexto(QString t, std::initializer_list<const char*> remover)
{
    for (const char* r : remover)
        t.remove(u(r));
    return t.trimmed();
}

QVariant ouNulo(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

PersistenciaComanda::PersistenciaComanda(Contexto contexto, QChar tipoDoc)
    : m_c(contexto), m_tipoDoc(tipoDoc)
{
}

int PersistenciaComanda::numeroCartao() const
{
    return SomenteNumeros(EditComanda).toInt();
}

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
    c.DATA_ENTREGA = entrega.isNull() ? c.DATA : TDMXAL::lerDia(entrega);
    c.COD_CONDICAO_PRECO = r.value(u("COD_CONDICAO_PRECO"));
    q.finish();
    return c;
}

bool PersistenciaComanda::cartaoBloqueado(int numero)
{
    return m_c.dm.escalar(u("qrCartaoBloqueado"), {{u("pCartela"), numero}}).isValid();
}

PersistenciaComanda::Abertura
PersistenciaComanda::abreGuardado(const std::function<Abertura()>& passo,
                                  const std::function<void(const Abertura&)>& mostra)
{
    if (bCmd)
        return {};
    bCmd = true;
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{bCmd};
    const Abertura a = passo();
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
            const QChar tipoLinha = linha.FLG_TIPO_DOC.isEmpty() ? QChar() : linha.FLG_TIPO_DOC[0];
            if (ehKit(m_tipoDoc) && ehKit(tipoLinha))
                defineTipoDoc(tipoLinha);
            if (ehKit(m_tipoDoc)) {
                dados.nomeKit = linha.CONTATO;
            } else {
                dados.edCliente = linha.COD_CLI > 0 ? QString::number(linha.COD_CLI) : QString();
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
    if (!cabecalho)
        return l;
    l.NUM_COMANDA = numeroCartao();
    l.COD_CLI = cabecalho->COD_CLI;
    l.DATA = cabecalho->DATA;
    l.HORA = cabecalho->HORA;
    l.HORA_FINAL = m_c.relogio.agora().time();
    l.FLG_TIPO_DOC = QString(m_tipoDoc);
    l.CNPJ_CPF = cabecalho->CNPJ_CPF;
    l.CONTATO = cabecalho->CONTATO;
    l.TELEFONE = cabecalho->TELEFONE;
    l.DATA_ENTREGA = cabecalho->DATA_ENTREGA;
    l.TipoKit = m_tipoDoc == QLatin1Char('T') ? u("T") : u("P");
    l.status = cabecalho->COO > 0 ? u("Em Fechamento") : u("Aberta");
    return l;
}

NumeroCartao leNumeroCartao(const QString& texto, const QString& prefixo)
{
    NumeroCartao r;
    if (!prefixo.isEmpty() && !texto.startsWith(prefixo)) {
        r.digitos = u("0");
    } else {
        r.digitos = SomenteNumeros(texto);
    }
    bool ok = false;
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
    return abreGuardado([&] { return abreNumero(numeroCartao(), true); }, mostra);
}

PersistenciaComanda::Abertura PersistenciaComanda::abreNumero(int numero, bool proposta)
{
    Abertura a;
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
    if (QString::number(numero) != EditComanda)
        m_numeroNovo = false;
    EditComanda = QString::number(numero);

    try {
        if (m_numeroNovo && proposta) {
            cabecalho.reset();
        } else {
            // A number typed or picked is the stored document of that number, also when it is
            // the one this window proposed and another terminal has stored it since.
            cabecalho = carregaCabecalho(numero);
            if (cabecalho)
                m_numeroNovo = false;
        }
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
    if (cabecalho && !cabecalho->MESA.isNull()) {
        a.mesa = cabecalho->MESA;
        a.ocupantes = cabecalho->NUM_OCUPANTE;
    }
    if (m_tipoDoc == QLatin1Char('C') && m_c.config.CartaoMesa) {
        a.mostrarPainelMesa = true;
        a.foco = Foco::edMesa;
    }
    return a;
}

std::optional<Foco> PersistenciaComanda::verificaOrcamento(const ProdutoSelecionado& produto,
                                                           double quantidade)
{
    const QString documento = limpaTexto(dados.edDocumento, {".", "__", "-"});
    if (documento.isEmpty() && !m_c.config.ImpColunas) {
        m_c.interacao.atencao(u("O Campo CPF/CNPJ deve ser preenchido!"));
        return Foco::edDocumento;
    }
    if (limpaTexto(dados.edContato, {".", "__", "-"}).isEmpty()) {
        m_c.interacao.atencao(u("O Campo Contato deve ser preenchido!"));
        return Foco::edContato;
    }
    if (!m_c.config.ImpColunas) {
        const bool fisica = dados.tipoPessoa == u("Física");
        if (fisica && !ValidaCPF(dados.edDocumento)) {
            m_c.interacao.atencao(u("CPF Inválido!"));
            return Foco::edDocumento;
        }
        if (!fisica && !ValidaCNPJ(dados.edDocumento)) {
            m_c.interacao.atencao(u("CNPJ Inválido!"));
            return Foco::edDocumento;
        }
    }
    if (m_c.config.ConsiderarEstoque) {
        if (produto.Estoque <= 0) {
            m_c.interacao.atencao(u("Produto Sem Estoque Na Loja!"));
            return Foco::edProduto;
        }
        if (quantidade > produto.Estoque) {
            m_c.interacao.atencao(u("Quantidade Digitada Excede Quantidade em Estoque Na Loja!"));
            return Foco::edQuant;
        }
    }
    return std::nullopt;
}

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
        if (!propostaLivre() && cartaoBloqueado(numero)) {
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
        const int doc = cabecalho->DOCUMENTO;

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
        AutenticaCmdItem(m_c.dm, doc, numItem);
        g.gravado = true;
        g.numItem = numItem;
        g.foco = Foco::edProduto;
    } catch (const FalhaNumeroDav& f) {
        m_c.interacao.erro(f.mensagem());
        g.foco = Foco::edProduto;
    } catch (const Falha& f) {
        m_c.interacao.erro(u("Problemas ao gravar tabela CMD_ITEM ") + f.mensagem());
        g.foco = Foco::edProduto;
    }
    return g;
}

int PersistenciaComanda::gravaItem(const ProdutoSelecionado& produto, int numero, double quantidade,
                                   double preco)
{
    const double qtde = arredonda3(quantidade);
    const double vlrPreco = arredonda3(preco);
    const double total = arredonda3(vlrPreco * qtde);
    const QDateTime agora = m_c.relogio.agora();
    QSqlQuery q = m_c.dm.executa(u("qrInsereCmdItem"),
                                 {{u("DOCUMENTO"), cabecalho->DOCUMENTO},
                                  {u("PLOJA"), m_c.codLoja},
                                  {u("NUM_COMANDA"), numero},
                                  {u("COD_PROD"), produto.COD_PROD},
                                  {u("VLR_QTDE"), qtde},
                                  {u("VLR_PRECO"), vlrPreco},
                                  {u("VLR_TOTAL"), total},
                                  {u("DATA"), agora.date()},
                                  {u("HORA"), agora.time()},
                                  {u("COD_VEND"), QVariant()},
                                  {u("FLG_STATUS"), StatusItem},
                                  {u("ACRESCIMO"), calculaAcrescimo(produto.COD_DEPART, total)},
                                  {u("TERMINAL"), m_c.codTerm}});
    const int numItem = q.next() ? q.value(1).toInt() : 0;
    q.finish();
    return numItem;
}

bool PersistenciaComanda::foraDoIntervalo(int numero) const
{
    return numero < m_c.config.CartaoMIn || numero > m_c.config.CartaoMax;
}

PersistenciaComanda::Passo PersistenciaComanda::gravaNoCabecalho(const ProdutoSelecionado& produto,
                                                                 int numero, double quantidade,
                                                                 double preco, int& numItem,
                                                                 bool& falhaMesa)
{
    if (!tocaCabecalho())
        return Passo::ForaDoIntervalo;
    // A new document's number is the one its header was stored with.
    numero = numeroCartao();
    if (m_c.config.CartaoMesa)
        falhaMesa = !gravaMesaPendente();
    if (!cabecalho)
        return Passo::SemCabecalho;
    if (ChkMesaFechada(cabecalho->DOCUMENTO))
        return Passo::EmFechamento;
    AtualizaHora();
    numItem = gravaItem(produto, numero, quantidade, preco);
    return Passo::Gravado;
}

bool PersistenciaComanda::InsereNota()
{
    if (tocaCabecalho())
        return true;
    m_c.interacao.atencao(u("Intervalo de cartão inválido! "));
    return false;
}

bool PersistenciaComanda::tocaCabecalho()
{
    const int numero = numeroCartao();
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
            cabecalho = carregaCabecalho(numero);
        }
    }
    if (cabecalho)
        AutenticaCmdNota(m_c.dm, cabecalho->DOCUMENTO);
    return true;
}

QVariantMap PersistenciaComanda::camposDoCabecalho() const
{
    QVariant contato, documento, telefone, cliente, entrega;
    if (m_tipoDoc == QLatin1Char('D')) {
        contato = ouNulo(dados.edContato.left(100));
        // The column holds the digits of the tax id; a CNPJ typed with its mask keeps its "/"
        // otherwise, and a server refuses the 15 characters.
        documento = ouNulo(limpaTexto(dados.edDocumento, {".", "__", "-", "/"}));
        telefone = ouNulo(limpaTexto(dados.edTelefone, {"(", ")", "_", "-"}));
        if (!dados.edCliente.trimmed().isEmpty())
            cliente = dados.edCliente.trimmed().toInt();
    }
    if (m_c.config.ImpColunas && dados.edDataEntrega.isValid())
        entrega = dados.edDataEntrega;
    if (ehKit(m_tipoDoc))
        contato = ouNulo(dados.nomeKit);
    const QDateTime agora = m_c.relogio.agora();
    return {{u("COD_LOJA"), m_c.codLoja}, {u("FLG_TIPO_DOC"), QString(m_tipoDoc)},
            {u("DATA"), agora.date()},    {u("HORA"), agora.time()},
            {u("COD_CLI"), cliente},      {u("CNPJ_CPF"), documento},
            {u("CONTATO"), contato},      {u("TELEFONE"), telefone},
            {u("DATA_ENTREGA"), entrega}, {u("COD_CONDICAO_PRECO"), QVariant()}};
}

void PersistenciaComanda::InsereMesa()
{
    if (!gravaMesaPendente())
        m_c.interacao.atencao(u("Erro ao identificar a mesa!"));
}

bool PersistenciaComanda::gravaMesaPendente()
{
    if (!m_mesaPendente || !cabecalho || cabecalho->DOCUMENTO <= 0)
        return true;
    try {
        QSqlQuery q = m_c.dm.executa(u("qrInsereMesa"), {{u("pMesa"), MesaSelecionada},
                                                         {u("pnum_ocupante"), Num_Ocupante},
                                                         {u("pDOC"), cabecalho->DOCUMENTO}});
        // A header settled meanwhile keeps its table; the choice waits for the next header.
        if (q.numRowsAffected() > 0) {
            cabecalho->MESA = MesaSelecionada;
            cabecalho->NUM_OCUPANTE = Num_Ocupante;
            m_mesaPendente = false;
        }
        return true;
    } catch (const Falha&) {
        return false;
    }
}

PersistenciaComanda::Mesa PersistenciaComanda::mesaDoPainel() const
{
    if (m_mesaPendente)
        return {MesaSelecionada, Num_Ocupante};
    if (cabecalho)
        return {cabecalho->MESA, cabecalho->NUM_OCUPANTE};
    return {};
}

void PersistenciaComanda::GravaMesa(int mesa, int ocupantes)
{
    MesaSelecionada = mesa > 0 ? QVariant(mesa) : QVariant();
    Num_Ocupante = ocupantes > 0 ? QVariant(ocupantes) : QVariant();
    m_mesaPendente = true;
    if (m_c.config.CartaoMesa)
        InsereMesa();
}

int PersistenciaComanda::MaxIt(int cartao)
{
    return m_c.dm.escalar(u("qrMax"), {{u("piCart"), cartao}, {u("piLoja"), m_c.codLoja}}).toInt() +
           1;
}

void PersistenciaComanda::AtualizaHora()
{
    if (!cabecalho)
        return;
    try {
        m_c.dm.executa(u("qrAtualizaHora"), {{u("pHora"), m_c.relogio.agora().time()},
                                             {u("pDoc"), cabecalho->DOCUMENTO}});
    } catch (const Falha&) {
    }
}

double PersistenciaComanda::calculaAcrescimo(int depart, double totItem)
{
    try {
        const double p = m_c.dm
                             .escalar(u("cdsPercAcresimoDepart"),
                                      {{u("IDEP"), depart}, {u("ILOJA"), m_c.codLoja}})
                             .toDouble();
        const int h = m_c.relogio.agora().time().hour();
        const bool semAcrescimo = m_c.config.HoraInicial <= h && h <= m_c.config.HoraFinal;
        return !semAcrescimo && p > 0 ? p * totItem / 100.0 : 0.0;
    } catch (const Falha&) {
        return 0;
    }
}

bool PersistenciaComanda::ChkMesaFechada(int documento)
{
    if (!m_c.config.BloquearItemMesaFechada)
        return false;
    try {
        return m_c.dm
            .escalar(u("qrChekMesaFechada"), {{u("idoc"), documento}, {u("iLoja"), m_c.codLoja}})
            .isValid();
    } catch (const Falha&) {
        return false;
    }
}

bool PersistenciaComanda::ReabreComanda()
{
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

bool PersistenciaComanda::InsereAtendente(int numItem, bool itemNovo)
{
    if (numeroCartao() == 0 || !cabecalho)
        return true;
    QSqlQuery q = m_c.dm.executa(
        u("qrItemAtendente"), {{u("DOCUMENTO"), cabecalho->DOCUMENTO}, {u("NUM_ITEM"), numItem}});
    if (!q.next())
        return true;
    const int codVend = q.value(0).toInt();
    const int codProd = q.value(1).toInt();
    q.finish();
    if (codVend > 0) {
        m_c.interacao.atencao(u("Vendedor já identificado!"));
        return true;
    }
    PedidoIdentificacao pedido;
    pedido.pedeSenha = m_c.config.SenhaAtendente;
    const ResultadoIdentificacao r = m_c.interacao.identificaFuncionario(pedido);
    if (r.identificado && r.codigo > 0) {
        m_c.dm.executa(u("qrIdentificaFunc"), {{u("iVend"), r.codigo},
                                               {u("iDoc"), cabecalho->DOCUMENTO},
                                               {u("iTem"), numItem},
                                               {u("iProd"), codProd}});
        VendedorIdentificado = r.codigo;
        return true;
    }
    // An item stored earlier (F5) is left as it is; only the item just written goes.
    if (itemNovo && VendedorIdentificado <= 0 && m_c.config.AtendenteAutomatico) {
        removeItem(numItem, codProd);
        m_c.interacao.atencao(
            u("A identificação do vendedor é obrigatória, o item não será gravado!"));
        return false;
    }
    return true;
}

void PersistenciaComanda::InsereAtendenteAutomatico(int numItem)
{
    if (numeroCartao() == 0 || !cabecalho || VendedorIdentificado <= 0)
        return;
    QSqlQuery q = m_c.dm.executa(
        u("qrItemAtendente"), {{u("DOCUMENTO"), cabecalho->DOCUMENTO}, {u("NUM_ITEM"), numItem}});
    if (!q.next())
        return;
    const int codProd = q.value(1).toInt();
    q.finish();
    m_c.dm.executa(u("qrIdentificaFunc"), {{u("iVend"), VendedorIdentificado},
                                           {u("iDoc"), cabecalho->DOCUMENTO},
                                           {u("iTem"), numItem},
                                           {u("iProd"), codProd}});
}

QString PersistenciaComanda::MostraFunc(int codFunc)
{
    try {
        QSqlQuery q = m_c.dm.executa(u("qrFuncionarioLoja"),
                                     {{u("COD_FUNC"), codFunc}, {u("COD_LOJA"), m_c.codLoja}});
        if (!q.next())
            return QString();
        QString texto = QStringLiteral("%1").arg(codFunc, 3, 10, QLatin1Char('0')) + u("-") +
                        q.value(1).toString();
        q.finish();
        if (cabecalho) {
            QSqlQuery d =
                m_c.dm.executa(u("qrDataHoraNota"), {{u("DOCUMENTO"), cabecalho->DOCUMENTO}});
            if (d.next()) {
                const QDateTime data = TDMXAL::lerData(d.value(0));
                const QDateTime hora = TDMXAL::lerData(d.value(1));
                texto += u("  ") + data.date().toString(u("dd/MM/yyyy")) + u(" ") +
                         hora.time().toString(u("HH:mm:ss"));
            }
        }
        return texto;
    } catch (const Falha&) {
        return QString();
    }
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
    if (m_c.config.ForcarSenha)
        VendedorIdentificado = 0;
}
