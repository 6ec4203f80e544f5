/*
 * Reads the order entry window's lists through named statements of the data module, each bound
 * with the store code given at construction. ComandasAbertas maps each row of open documents to a
 * LinhaAberta. ShowItems and itensETotal share itensDa, which maps item rows and sorts them by
 * description. itensETotal also takes the card total from the first row and falls back to total()
 * when there are no rows. For kit types the type parameters are bound so that permanent and
 * temporary kits are read together.
 */
#include "ListasAtendimento.h"

#include "data/LeitorLinhas.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <utility>
#include <vector>

QList<LinhaAberta> ListasAtendimento::ComandasAbertas(QChar tipo, bool mostrarDelivery,
                                                      const QDate& inicio, const QDate& fim)
{
    QList<LinhaAberta> linhas;
    // For any kit type pTipo becomes 'K' and pTipo2 'T', and pComTotal is 1 only then. pDelivery
    // is 0 when deliveries are to be shown and 1 otherwise. The period runs from midnight of the
    // first day to 23:59:59 of the last.
    LeitorLinhas q(m_dm, u("cdsComandasAbertas"),
                   {{u("PLOJA"), m_codLoja},
                    {u("pDelivery"), mostrarDelivery ? 0 : 1},
                    {u("pIni"), QDateTime(inicio, QTime(0, 0))},
                    {u("pFim"), QDateTime(fim, QTime(23, 59, 59))},
                    {u("pTipo"), ehKit(tipo) ? u("K") : QString(tipo)},
                    {u("pTipo2"), ehKit(tipo) ? u("T") : QString(tipo)},
                    {u("pComTotal"), ehKit(tipo) ? 1 : 0}});
    // Column positions once; each row then reads by position.
    const int cNum = q.coluna(u("NUM_COMANDA")), cCli = q.coluna(u("COD_CLI")),
              cData = q.coluna(u("DATA")), cHora = q.coluna(u("HORA")),
              cFinal = q.coluna(u("HORA_FINAL")), cTipo = q.coluna(u("FLG_TIPO_DOC")),
              cDoc = q.coluna(u("CNPJ_CPF")), cContato = q.coluna(u("CONTATO")),
              cFone = q.coluna(u("TELEFONE")), cStatus = q.coluna(u("status")),
              cKit = q.coluna(u("TipoKit")), cEntrega = q.coluna(u("DATA_ENTREGA")),
              cTotal = q.coluna(u("TOTAL"));
    while (q.proxima()) {
        LinhaAberta l;
        l.NUM_COMANDA = static_cast<int>(q.inteiro(cNum));
        l.COD_CLI = static_cast<int>(q.inteiro(cCli));
        l.DATA = q.dia(cData);
        l.HORA = q.hora(cHora);
        l.HORA_FINAL = q.hora(cFinal);
        l.FLG_TIPO_DOC = q.texto(cTipo);
        l.CNPJ_CPF = q.texto(cDoc);
        l.CONTATO = q.texto(cContato);
        l.TELEFONE = q.texto(cFone);
        l.status = q.texto(cStatus);
        l.TipoKit = q.texto(cKit);
        l.DATA_ENTREGA = q.dia(cEntrega);
        l.TOTAL = q.real(cTotal);
        linhas.append(l);
    }
    return linhas;
}

QList<LinhaItem> ListasAtendimento::ShowItems(int documento, QChar tipo)
{
    // sTipoDoc keeps the type given, while sTipoDoc1 is bound to 'T' for either kit type.
    LeitorLinhas q(m_dm, u("qrCmdItensGrid"),
                   {{u("PDOCUMENTO"), documento},
                    {u("PLOJA"), m_codLoja},
                    {u("sTipoDoc"), QString(tipo)},
                    {u("sTipoDoc1"), ehKit(tipo) ? u("T") : QString(tipo)}});
    return itensDa(q, nullptr);
}

ListasAtendimento::ItensETotal ListasAtendimento::itensETotal(int documento, QChar tipo,
                                                              int numero)
{
    ItensETotal r;
    LeitorLinhas q(m_dm, u("qrCmdItensGridETotal"),
                   {{u("PDOCUMENTO"), documento},
                    {u("PLOJA"), m_codLoja},
                    {u("sTipoDoc"), QString(tipo)},
                    {u("sTipoDoc1"), ehKit(tipo) ? u("T") : QString(tipo)},
                    {u("psCart"), numero}});
    // When rows exist, total is the TOTAL_CARTAO of the first row.
    r.itens = itensDa(q, &r.total);
    // No row carries the total of a document without items.
    if (r.itens.isEmpty())
        r.total = total(tipo, numero);
    return r;
}

QList<LinhaItem> ListasAtendimento::itensDa(LeitorLinhas& q, double* total)
{
    QList<LinhaItem> itens;
    // Column positions once; each row then reads by position.
    const int cDoc = q.coluna(u("DOCUMENTO")), cItem = q.coluna(u("NUM_ITEM")),
              cProd = q.coluna(u("COD_PROD")), cDesc = q.coluna(u("DESCRICAO")),
              cQtde = q.coluna(u("VLR_QTDE")), cPreco = q.coluna(u("VLR_PRECO")),
              cTotal = q.coluna(u("VLR_TOTAL")), cCanc = q.coluna(u("CHK_CANCELADO")),
              cVend = q.coluna(u("COD_VEND")), cObs = q.coluna(u("OBS")),
              cImp = q.coluna(u("STS_IMP_ITENS")), cTotalCartao = q.coluna(u("TOTAL_CARTAO"));
    while (q.proxima()) {
        // Every row carries the card total, so only the first row's value is taken.
        if (total && itens.isEmpty())
            *total = q.real(cTotalCartao);
        LinhaItem i;
        i.DOCUMENTO = static_cast<int>(q.inteiro(cDoc));
        i.NUM_ITEM = static_cast<int>(q.inteiro(cItem));
        i.COD_PROD = static_cast<int>(q.inteiro(cProd));
        i.DESCRICAO = q.texto(cDesc);
        i.VLR_QTDE = q.real(cQtde);
        i.VLR_PRECO = q.real(cPreco);
        i.VLR_TOTAL = q.real(cTotal);
        i.CHK_CANCELADO = q.texto(cCanc);
        i.COD_VEND = static_cast<int>(q.inteiro(cVend));
        i.OBS = q.texto(cObs);
        i.STS_IMP_ITENS = q.texto(cImp);
        itens.append(i);
    }
    // By description in the locale's order: each distinct description is ranked once, so a
    // card of hundreds of rows of a few products sorts in a few collations. Descriptions the
    // locale holds equal share a rank and keep their order, as a sort of the rows would.
    QHash<QString, qsizetype> posicao;
    // Distinct descriptions in first-seen order; e.g. rows "Suco", "Agua", "Bolo", "Agua" give
    // Suco, Agua, Bolo, which sort to Agua, Bolo, Suco with ranks 0, 1, 2.
    QStringList descricoes;
    for (const LinhaItem& i : itens)
        if (!posicao.contains(i.DESCRICAO)) {
            posicao.insert(i.DESCRICAO, 0);
            descricoes.append(i.DESCRICAO);
        }
    std::stable_sort(descricoes.begin(), descricoes.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Each description that compares equal to the one before it copies that one's rank, so a whole
    // run of locale-equal descriptions shares the rank of its first member.
    for (qsizetype p = 0; p < descricoes.size(); ++p)
        posicao[descricoes[p]] =
            p > 0 && QString::localeAwareCompare(descricoes[p - 1], descricoes[p]) == 0
                ? posicao.value(descricoes[p - 1])
                : p;
    // Rows are then ordered by (rank, position read): one look-up per row, and rows that already
    // come in order (a card of one product, items added at its end) are not moved at all.
    std::vector<std::pair<qsizetype, qsizetype>> ordem;
    ordem.reserve(static_cast<size_t>(itens.size()));
    // The example rows become (2,0), (0,1), (1,2), (0,3), which sort to read positions 1, 3, 2, 0.
    for (qsizetype i = 0; i < itens.size(); ++i)
        ordem.emplace_back(posicao.value(itens[i].DESCRICAO), i);
    if (std::is_sorted(ordem.begin(), ordem.end()))
        return itens;
    // Ties on rank are broken by read position, so this plain sort keeps equal descriptions in the
    // order they were read.
    std::sort(ordem.begin(), ordem.end());
    QList<LinhaItem> ordenados;
    ordenados.reserve(itens.size());
    for (const auto& [rank, i] : ordem)
        ordenados.append(std::move(itens[i]));
    return ordenados;
}

double ListasAtendimento::total(QChar tipo, int numero)
{
    return m_dm
        .escalar(u("qrTotalizaCmd"),
                 {{u("sTipoDoc"), QString(tipo)}, {u("psCart"), numero}, {u("PLOJA"), m_codLoja}})
        .toDouble();
}
