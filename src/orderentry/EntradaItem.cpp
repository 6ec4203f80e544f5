/*
 * Finds the product for what was typed in order entry and checks quantity and price for store
 * m_codLoja. BuscaProduto first unpacks a 13-character text starting with '2' into a product code
 * and an amount. It then follows a linked barcode, tries the typed text as a product barcode, and
 * finally tries it as a code or a barcode. abreProduto runs each named product query, and
 * ConsultaPrecoProduto supplies a customer or promotional price when the list price is not above
 * zero. Warnings reach the user through Interacao, and today's date comes from the injected Clock.
 */
#include "EntradaItem.h"

#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>

EntradaItem::EntradaItem(TDMXAL& dm, Interacao& interacao, const Clock& relogio, int codLoja,
                         int limiteQuantidadeVenda)
    : m_dm(dm), m_interacao(interacao), m_relogio(relogio), m_codLoja(codLoja),
      m_limiteVenda(limiteQuantidadeVenda)
{
}

int EntradaItem::codBal()
{
    QSqlQuery q = m_dm.executa(u("qrConfiguracaoLoja"), {{u("COD_LOJA"), m_codLoja}});
    // A missing row or a NULL first column falls back to 4, and so does a value of 0 or below.
    const int cod = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 4;
    return cod > 0 ? cod : 4;
}

double EntradaItem::limiteQuantidade()
{
    // A positive limit given to the constructor wins over the store setting, so no query runs.
    if (m_limiteVenda > 0)
        return m_limiteVenda;
    QSqlQuery q = m_dm.executa(u("qrConfiguracaoLoja"), {{u("COD_LOJA"), m_codLoja}});
    const double limite = q.next() ? q.value(1).toDouble() : 0;
    // No row, or a setting of 0 or below, gives 10000.
    return limite > 0 ? limite : 10000;
}

std::optional<ProdutoSelecionado>
EntradaItem::abreProduto(const QString& nome, const QString& parametro, const QVariant& valor)
{
    QSqlQuery q = m_dm.executa(nome, {{parametro, valor}, {u("COD_LOJA"), m_codLoja}});
    // Only the first matching row is used; with no row there is no product.
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    ProdutoSelecionado p;
    p.COD_PROD = r.value(u("COD_PROD")).toInt();
    p.DESCRICAO = r.value(u("DESCRICAO")).toString();
    p.VLR_PRECO = r.value(u("VLR_PRECO")).toDouble();
    p.VLR_ULTIMO_CUSTO = r.value(u("VLR_ULTIMO_CUSTO")).toDouble();
    p.FLG_UNIDADE_VENDA = r.value(u("FLG_UNIDADE_VENDA")).toString().trimmed();
    p.COD_DEPART = r.value(u("COD_DEPART")).toInt();
    p.Estoque = r.value(u("Estoque")).toDouble();
    q.finish();
    return p;
}

ResultadoBusca EntradaItem::BuscaProduto(const QString& cod, int codCliente)
{
    ResultadoBusca resultado;
    const QString digitado = cod.trimmed();
    if (digitado.isEmpty())
        return resultado;
    QString texto = digitado;
    // Texts under 7 characters are taken as product codes, longer ones as barcodes.
    bool ehCodigo = texto.size() < 7;
    bool etiqueta = false;
    // bal sets both the length of the code inside a label and, through 11 - bal, the length of the
    // amount.
    const int bal = codBal();

    // A 13-character text starting with '2' is a label. With bal 4, "2012300012509" gives code
    // "0123" here and amount "0001250" below; neither part uses the last character.
    if (texto.size() == 13 && texto.startsWith(QLatin1Char('2'))) {
        const QString codigo = texto.mid(1, bal);
        bool ok = false;
        codigo.toInt(&ok);
        // A code part that is not an integer stops the search with a warning.
        if (!ok) {
            m_interacao.atencao(u("Código de Barras Inválido!"));
            return resultado;
        }
        texto = codigo;
        ehCodigo = true;
        etiqueta = true;
        resultado.textoProduto = texto;
    }
    // A text starting with R, in either case, skips the linked-barcode table.
    if (!digitado.startsWith(QLatin1Char('R'), Qt::CaseInsensitive)) {
        QSqlQuery q = m_dm.executa(u("qrBarrasVinculada"),
                                   {{u("COD_LOJA"), m_codLoja}, {u("CODIGO_BARRAS"), texto}});
        if (q.next()) {
            texto = q.value(0).toString();
            ehCodigo = true;
            resultado.textoProduto = texto;
        }
    }
    // A product whose own barcode is exactly what was typed wins at once.
    if (auto p = abreProduto(u("qrProdutoPorBarras"), u("CODIGO_BARRAS"), digitado)) {
        resultado.produto = p;
        resultado.textoProduto = QString::number(p->COD_PROD);
        return resultado;
    }
    std::optional<ProdutoSelecionado> p;
    if (ehCodigo) {
        // A code that is not a number finds nothing (never a conversion error).
        bool ok = false;
        // Leading zeros are dropped: "0123" looks up code 123.
        const qlonglong numero = texto.toLongLong(&ok);
        if (ok)
            p = abreProduto(u("qrProdutoPorCodigo"), u("COD_PROD"), numero);
    } else {
        // A longer text with no link is tried as a barcode itself.
        p = abreProduto(u("qrProdutoPorBarras"), u("CODIGO_BARRAS"), texto);
    }
    // When nothing is found, produto stays empty, though textoProduto may already hold the label's
    // or the link's code.
    if (!p)
        return resultado;
    if (etiqueta) {
        // The amount is digits only: a sign, an exponent or "nan" is a failed conversion.
        const QString valor = digitado.mid(bal + 1, 11 - bal);
        bool ok = !valor.isEmpty() && std::all_of(valor.cbegin(), valor.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        const double centavos = ok ? valor.toDouble(&ok) : 0.0;
        // A bad amount, or a price not above zero, gives a quantity of 0 rather than none.
        resultado.quantidadeEtiqueta =
            ok && p->VLR_PRECO > 0 ? arredonda3(centavos / 100.0 / p->VLR_PRECO) : 0.0;
    }
    // ConsultaPrecoProduto is asked only when the list price is 0 or below. The item then passes
    // only with a customer or promotional price above zero.
    if (p->VLR_PRECO <= 0 && ConsultaPrecoProduto(*p, codCliente) <= 0) {
        m_interacao.atencao(u("Preço Inválido!"));
        // A refused price also drops the label quantity, and produto stays empty.
        resultado.quantidadeEtiqueta.reset();
        return resultado;
    }
    resultado.produto = p;
    return resultado;
}

double EntradaItem::ConsultaPrecoProduto(const ProdutoSelecionado& produto, int codCliente)
{
    // A customer price is sought only for a positive customer code, and a price of 0 or below
    // falls through to the promotion.
    if (codCliente > 0) {
        QSqlQuery q = m_dm.executa(u("qrPrecoDiferenciado"), {{u("PCOD_LOJA"), m_codLoja},
                                                              {u("PCOD_PROD"), produto.COD_PROD},
                                                              {u("PCOD_CLI"), codCliente}});
        if (q.next() && q.value(0).toDouble() > 0)
            return q.value(0).toDouble();
    }
    // Both bounds get today at midnight, so the promotion query checks a single instant.
    const QDateTime hoje(m_relogio.hoje(), QTime(0, 0));
    QSqlQuery q = m_dm.executa(u("qrPrecoPromocao"), {{u("PCOD_LOJA"), m_codLoja},
                                                      {u("PCOD_PROD"), produto.COD_PROD},
                                                      {u("PINI"), hoje},
                                                      {u("PFIN"), hoje}});
    if (q.next()) {
        const double promocao = q.record().value(u("VLR_PRECO_PROMOCAO")).toDouble();
        if (promocao > 0)
            return promocao;
    }
    // When neither is found, the list price is returned, and it may be 0.
    return produto.VLR_PRECO;
}

double ValorDigitado(const QString& texto)
{
    const double valor = QString(texto)
                             .trimmed()
                             .remove(QLatin1Char('.'))
                             .replace(QLatin1Char(','), QLatin1Char('.'))
                             .toDouble();
    // "nan", "inf" and numbers past a double read as numbers but are none to sell.
    return std::isfinite(valor) ? valor : 0.0;
}

bool EntradaItem::VerificaQuantidade(const QString& quantidadeTexto)
{
    const QString texto = quantidadeTexto.trimmed();
    if (texto.isEmpty()) {
        m_interacao.atencao(u("Quantidade inválida!"));
        // true means rejected, with the warning already shown; false lets the quantity through.
        return true;
    }
    // limiteQuantidade queries the store setting on each check unless the constructor's limit is
    // positive.
    if (ValorDigitado(texto) > limiteQuantidade()) {
        m_interacao.atencao(u("Quantidade Acima do Limite !!!"));
        return true;
    }
    return false;
}
