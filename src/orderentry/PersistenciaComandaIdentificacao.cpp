/*
 * Checks a quote's customer data before an item is written, builds the customer fields of a new
 * header, and ties items to their attendant. verificaOrcamento stops at the first failed check and
 * returns where the focus goes. camposDoCabecalho gives the field map for a header insert.
 * InsereAtendente asks for an employee and writes that employee to the item;
 * InsereAtendenteAutomatico writes the employee already in VendedorIdentificado without asking.
 * Both read the item through cabecalho, so they need a loaded header.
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

namespace
{
// Each listed text is removed from the copy, then the result is trimmed; for example
// "123.456.789-01" with {".", "-"} becomes "12345678901".
QString limpaTexto(QString t, std::initializer_list<const char*> remover)
{
    for (const char* r : remover)
        t.remove(u(r));
    return t.trimmed();
}

// Empty text becomes a null QVariant, so the column is stored as null rather than as an empty
// string.
QVariant ouNulo(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

// Who the document belongs to and who served: the quote's customer data, the header's
// customer fields and the attendant of each item.

std::optional<Foco> PersistenciaComanda::verificaOrcamento(const ProdutoSelecionado& produto,
                                                           double quantidade)
{
    // The tax id counts as empty once dots, double underscores and dashes are removed; with
    // ImpColunas an empty one is accepted.
    const QString documento = limpaTexto(dados.edDocumento, {".", "__", "-"});
    if (documento.isEmpty() && !m_c.config.ImpColunas) {
        m_c.interacao.atencao(u("O Campo CPF/CNPJ deve ser preenchido!"));
        return Foco::edDocumento;
    }
    if (limpaTexto(dados.edContato, {".", "__", "-"}).isEmpty()) {
        m_c.interacao.atencao(u("O Campo Contato deve ser preenchido!"));
        return Foco::edContato;
    }
    // The digit check runs only without ImpColunas and gets the masked text; any tipoPessoa other
    // than "Física" is checked as a CNPJ.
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
    // With ConsiderarEstoque, a stock of 0 sends the focus to the product, and a quantity of 5
    // against a stock of 3 sends it to the quantity.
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
    // No focus means every check passed and the item may be written.
    return std::nullopt;
}

QVariantMap PersistenciaComanda::camposDoCabecalho() const
{
    // All fields start null; only a quote fills the customer fields, and a kit then puts its name
    // into CONTATO.
    QVariant contato, documento, telefone, cliente, entrega;
    if (m_tipoDoc == QLatin1Char('D')) {
        contato = ouNulo(dados.edContato.left(100));
        // The column holds the digits of the tax id; a CNPJ typed with its mask keeps its "/"
        // otherwise, and a server refuses the 15 characters.
        documento = ouNulo(limpaTexto(dados.edDocumento, {".", "__", "-", "/"}));
        telefone = ouNulo(limpaTexto(dados.edTelefone, {"(", ")", "_", "-"}));
        // A code that is not a number becomes 0 through toInt, not null.
        if (!dados.edCliente.trimmed().isEmpty())
            cliente = dados.edCliente.trimmed().toInt();
    }
    // The delivery date is written for any type, but only with ImpColunas and a valid date.
    if (m_c.config.ImpColunas && dados.edDataEntrega.isValid())
        entrega = dados.edDataEntrega;
    if (ehKit(m_tipoDoc))
        contato = ouNulo(dados.nomeKit);
    const QDateTime agora = m_c.relogio.agora();
    // DATA and HORA come from one clock reading, so they always match; the price condition always
    // starts null.
    return {{u("COD_LOJA"), m_c.codLoja}, {u("FLG_TIPO_DOC"), QString(m_tipoDoc)},
            {u("DATA"), agora.date()},    {u("HORA"), agora.time()},
            {u("COD_CLI"), cliente},      {u("CNPJ_CPF"), documento},
            {u("CONTATO"), contato},      {u("TELEFONE"), telefone},
            {u("DATA_ENTREGA"), entrega}, {u("COD_CONDICAO_PRECO"), QVariant()}};
}

bool PersistenciaComanda::InsereAtendente(int numItem, bool itemNovo)
{
    // With no card or no header there is nothing to attach, and the item counts as kept.
    if (numeroCartao() == 0 || !cabecalho)
        return true;
    QSqlQuery q = m_c.dm.executa(
        u("qrItemAtendente"), {{u("DOCUMENTO"), cabecalho->DOCUMENTO}, {u("NUM_ITEM"), numItem}});
    if (!q.next())
        return true;
    const int codVend = q.value(0).toInt();
    const int codProd = q.value(1).toInt();
    q.finish();
    // An item that already has an attendant is only reported, never changed.
    if (codVend > 0) {
        m_c.interacao.atencao(u("Vendedor já identificado!"));
        return true;
    }
    PedidoIdentificacao pedido;
    pedido.pedeSenha = m_c.config.SenhaAtendente;
    const ResultadoIdentificacao r = m_c.interacao.identificaFuncionario(pedido);
    // The code is remembered, so later items go through InsereAtendenteAutomatico without asking
    // again.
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
        // removeItem also drops the header when it is left empty; returning false tells
        // InsereComanda the item is gone.
        removeItem(numItem, codProd);
        m_c.interacao.atencao(
            u("A identificação do vendedor é obrigatória, o item não será gravado!"));
        return false;
    }
    return true;
}

void PersistenciaComanda::InsereAtendenteAutomatico(int numItem)
{
    // Without an identified attendant nothing is written; InsereComanda asks through
    // InsereAtendente instead.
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
        // The code is padded to three digits, so 7 gives "007-" followed by the name from column
        // 1.
        QString texto = QStringLiteral("%1").arg(codFunc, 3, 10, QLatin1Char('0')) + u("-") +
                        q.value(1).toString();
        q.finish();
        // The date and time are added only while a header is loaded, read from its stored row.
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
