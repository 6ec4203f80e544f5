#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>

class LeitorLinhas;
class TDMXAL;

// Kit windows work on permanent ('K') and temporary ('T') kits alike.
inline bool ehKit(QChar tipo)
{
    return tipo == QLatin1Char('K') || tipo == QLatin1Char('T');
}

// A row of the open-documents list.
struct LinhaAberta {
    int NUM_COMANDA = 0;
    int COD_CLI = 0;
    QDate DATA;
    QTime HORA;
    QTime HORA_FINAL;
    QString FLG_TIPO_DOC;
    QString CNPJ_CPF;
    QString CONTATO;
    QString TELEFONE;
    QString status;
    QString TipoKit;
    QDate DATA_ENTREGA;
    double TOTAL = 0;
};

// A row of the item grid.
struct LinhaItem {
    int DOCUMENTO = 0;
    int NUM_ITEM = 0;
    int COD_PROD = 0;
    QString DESCRICAO;
    double VLR_QTDE = 0;
    double VLR_PRECO = 0;
    double VLR_TOTAL = 0;
    QString CHK_CANCELADO;
    int COD_VEND = 0;
    QString OBS;
    QString STS_IMP_ITENS;
    bool impresso() const { return STS_IMP_ITENS == QLatin1String("T"); }
    bool cancelado() const
    {
        return STS_IMP_ITENS != QLatin1String("T") && CHK_CANCELADO == QLatin1String("T");
    }
    bool operator==(const LinhaItem&) const = default;
};

// What the order entry window lists: open documents of its type, the items of the loaded
// document and its total.
class ListasAtendimento
{
public:
    ListasAtendimento(TDMXAL& dm, int codLoja) : m_dm(dm), m_codLoja(codLoja) {}

    // Kit windows list permanent and temporary kits.
    QList<LinhaAberta> ComandasAbertas(QChar tipo, bool mostrarDelivery, const QDate& inicio,
                                       const QDate& fim);
    // Sorted by description.
    QList<LinhaItem> ShowItems(int documento, QChar tipo);
    double total(QChar tipo, int numero);
    // Both at once, in one read when the document has rows: a round trip fewer per item on a
    // server.
    struct ItensETotal {
        QList<LinhaItem> itens;
        double total = 0;
    };
    ItensETotal itensETotal(int documento, QChar tipo, int numero);

private:
    QList<LinhaItem> itensDa(LeitorLinhas& q, double* total);
    TDMXAL& m_dm;
    int m_codLoja;
};
