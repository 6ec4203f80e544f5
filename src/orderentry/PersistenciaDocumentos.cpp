// Quotes, pre-sales and kits: their numbers, the customer's password and the price condition
// of a comanda.
#include "PersistenciaComanda.h"

#include "data/TDMXAL.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

namespace
{
// Picks the numbering base for a type: 'D' uses CodigoCliente, 'P' uses CodigoClientePre, and
// every other type falls through to SEQUENCIAL_KIT.
int baseDoBloco(QChar tipo, const ConfigAtendimento& config)
{
    if (tipo == QLatin1Char('D'))
        return config.CodigoCliente;
    if (tipo == QLatin1Char('P'))
        return config.CodigoClientePre;
    return config.SEQUENCIAL_KIT;
}

QString causaForaDoIntervalo(int base)
{
    return u("a base de numeração ") + QString::number(base) +
           u(" não dá números entre 1 e 2147483647.");
}

QString causaBlocoCheio(const BlocoNumeros& b)
{
    return u("todos os números de ") + QString::number(b.primeiro) + u(" a ") +
           QString::number(b.ultimo) + u(" já foram usados.");
}
} // namespace

// Each base owns one block of numbers. For 'D' with base 3, the size is 100000, ultimo is 300000
// and the block is 200001..300000. For 'P' with base 2, the block is 2000001..4000000. The product
// is computed in qint64 so it cannot overflow before the limit check. A 'P' base of 1074 gives
// 2148000000 and is rejected. An unknown type (size 0) or a base below 1 also gives nullopt.
std::optional<BlocoNumeros> blocoDoTipo(QChar tipo, int base)
{
    qint64 tamanho = 0;
    if (tipo == QLatin1Char('D'))
        tamanho = 100000;
    else if (tipo == QLatin1Char('P') || ehKit(tipo))
        tamanho = 2000000;
    if (tamanho == 0 || base < 1)
        return std::nullopt;
    const qint64 ultimo = qint64(base) * tamanho;
    if (ultimo > 2147483647)
        return std::nullopt;
    return BlocoNumeros{int(ultimo - tamanho + 1), int(ultimo)};
}

// Every failure becomes a FalhaNumeroDav carrying its reason: a base with no valid block, a query
// that threw, or a block with no free number left.
int PersistenciaComanda::MaxNumComandaDav()
{
    const int base = baseDoBloco(m_tipoDoc, m_c.config);
    const auto bloco = blocoDoTipo(m_tipoDoc, base);
    if (!bloco)
        throw FalhaNumeroDav(causaForaDoIntervalo(base));
    QVariant proximo;
    try {
        // Blocked cards are stepped over: a lost card never stops its block.
        proximo = m_c.dm.escalar(u("qrProximoDoBloco"),
                                 {{u("pPrimeiro"), bloco->primeiro}, {u("pUltimo"), bloco->ultimo}});
    } catch (const Falha& f) {
        throw FalhaNumeroDav(f.mensagem());
    }
    // A null result from the query is read as a full block, so the message names the block's first
    // and last numbers.
    if (proximo.isNull() || !proximo.isValid())
        throw FalhaNumeroDav(causaBlocoCheio(*bloco));
    return proximo.toInt();
}

// This only reserves a number on screen. The header is dropped and m_numeroNovo marks that no
// header exists yet for EditComanda. The price-condition permission is revoked, because it was
// bound to the previous document. If numbering fails, the error is shown and nothing changes.
bool PersistenciaComanda::NovoDocumento()
{
    int numero = 0;
    try {
        numero = MaxNumComandaDav();
    } catch (const Falha& f) {
        m_c.interacao.erro(f.mensagem());
        return false;
    }
    cabecalho.reset();
    EditComanda = QString::number(numero);
    m_numeroNovo = true;
    m_docCondicao = 0;
    return true;
}

bool PersistenciaComanda::EscolheCliente(int codCli)
{
    // The previous customer comes from the header when one is loaded, otherwise from the typed
    // field.
    const int anterior = cabecalho ? cabecalho->COD_CLI : dados.edCliente.trimmed().toInt();
    dados.edCliente = codCli > 0 ? QString::number(codCli) : QString();
    // edCliente is updated even when the code is the same; only a real change resets
    // confirmations.
    if (codCli == anterior)
        return false;
    // The confirmation was the other customer's, and so is the document on screen.
    ClienteAutorizado = 0;
    if (m_c.config.ForcarSenha)
        VendedorIdentificado = 0;
    // With no header and no reserved number there is no document to drop, so the caller need not
    // clear the screen.
    if (!cabecalho && EditComanda.isEmpty())
        return false;
    // Returning true after dropping the document tells the caller the screen now shows nothing for
    // the new customer.
    cabecalho.reset();
    EditComanda.clear();
    m_numeroNovo = false;
    m_docCondicao = 0;
    StatusItem = u("N");
    return true;
}

// The price customer is the header's when one is loaded. Without a header, only quote mode ('D')
// uses the typed customer; every other mode uses 0.
int PersistenciaComanda::clienteDoPreco() const
{
    if (cabecalho)
        return cabecalho->COD_CLI;
    if (m_tipoDoc == QLatin1Char('D'))
        return dados.edCliente.trimmed().toInt();
    return 0;
}

// Inserts the header and draws its number inside the mode's block in one statement. The number is
// read from column 1 of the returned row. The query is finished before carregaCabecalho reads the
// new header. Confirmations are reset, as for a new customer.
void PersistenciaComanda::criaCabecalhoDoBloco()
{
    const auto bloco = blocoDoTipo(m_tipoDoc, baseDoBloco(m_tipoDoc, m_c.config));
    if (!bloco)
        throw FalhaNumeroDav(causaForaDoIntervalo(baseDoBloco(m_tipoDoc, m_c.config)));
    if (m_c.config.ForcarSenha)
        VendedorIdentificado = 0;
    ClienteAutorizado = 0;
    QVariantMap campos = camposDoCabecalho();
    campos.insert(u("pPrimeiro"), bloco->primeiro);
    campos.insert(u("pUltimo"), bloco->ultimo);
    QSqlQuery q = m_c.dm.executa(u("qrInsereNotaBloco"), campos);
    // No returned row means no free number was left in the block.
    if (!q.next())
        throw FalhaNumeroDav(causaBlocoCheio(*bloco));
    const int numero = q.value(1).toInt();
    q.finish();
    EditComanda = QString::number(numero);
    m_numeroNovo = false;
    cabecalho = carregaCabecalho(numero);
}

// Returns true whenever the item may stay: already authorized, no header, no item number, no
// customer typed, password not required, or password given now. Otherwise the item just written is
// deleted by document, item and product, and false is returned.
bool PersistenciaComanda::InsereCliente(int numItem, int codProd)
{
    if (ClienteAutorizado != 0 || !cabecalho || numItem <= 0)
        return true;
    if (dados.edCliente.trimmed().isEmpty() || !m_c.config.SenhaCliente || AutorizaSenhaCliente())
        return true;
    m_c.dm.executa(u("qrRemoveItem"), {{u("DOCUMENTO"), cabecalho->DOCUMENTO},
                                       {u("NUM_ITEM"), numItem},
                                       {u("COD_PROD"), codProd}});
    m_c.interacao.atencao(u("A identificação do cliente é obrigatória, o item não será gravado!"));
    return false;
}

bool PersistenciaComanda::AutorizaSenhaCliente()
{
    PedidoIdentificacao pedido;
    pedido.pedeSenha = true;
    pedido.clienteEsperado = dados.edCliente.trimmed().toInt();
    const ResultadoIdentificacao r = m_c.interacao.identificaCliente(pedido);
    if (!r.identificado)
        return false;
    // The code the dialog identified is stored, which may differ from clienteEsperado.
    ClienteAutorizado = r.codigo;
    return true;
}

// Any edit to the customer field voids the confirmation; with ForcarSenha set, the attendant must
// identify again too.
void PersistenciaComanda::clienteTocado()
{
    ClienteAutorizado = 0;
    if (m_c.config.ForcarSenha)
        VendedorIdentificado = 0;
}

// The permission is bound to this document's number, so condicaoLiberada fails as soon as another
// comanda is loaded.
bool PersistenciaComanda::AutorizaCondicaoPreco()
{
    if (!cabecalho || cabecalho->DOCUMENTO <= 0) {
        m_c.interacao.mensagem(u("Adicione primeiro um item à comanda."));
        return false;
    }
    PedidoIdentificacao pedido;
    pedido.titulo = u("Atribuir Condição de Preço");
    pedido.campoPermissao = u("CHK_DESCONTOS");
    pedido.pedeSenha = true;
    if (!m_c.interacao.identificaFuncionario(pedido).identificado)
        return false;
    m_docCondicao = cabecalho->DOCUMENTO;
    return true;
}

bool PersistenciaComanda::condicaoLiberada() const
{
    return cabecalho && m_docCondicao > 0 && cabecalho->DOCUMENTO == m_docCondicao;
}

bool PersistenciaComanda::GravaCondicaoPreco(int condicao)
{
    if (!condicaoLiberada()) {
        m_c.interacao.atencao(u("A condição de preço exige a identificação de um funcionário "
                                "para esta comanda; nada foi gravado."));
        return false;
    }
    QSqlQuery q = m_c.dm.executa(u("qrGravaCondicaoPreco"),
                                 {{u("pCondicao"), condicao}, {u("pDoc"), cabecalho->DOCUMENTO}});
    // When no row is updated, the comanda is no longer open. The permission is revoked, so a retry
    // must identify again.
    if (q.numRowsAffected() < 1) {
        m_docCondicao = 0;
        m_c.interacao.atencao(u("A comanda ") + EditComanda +
                              u(" não está mais aberta; a condição de preço não foi gravada."));
        return false;
    }
    cabecalho->COD_CONDICAO_PRECO = condicao;
    return true;
}
