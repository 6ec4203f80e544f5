#pragma once

#include "platform/Decimal.h"

#include <QChar>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class TDMXAL;
class TDMImpressao;
class Interacao;
class Clock;
struct ConfigAtendimento;

// One item row of a quote print-out, with the store and document data the layouts show.
struct ItemOrcamento {
    QString RAZAO;
    QString NOME_LOJA;
    QString TELEFONE_LOJA;
    int COD_PROD = 0;
    int NUM_COMANDA = 0;
    QString OBS;
    QString DESCRICAO;
    Decimal QUANT;
    QString HORA_ITEM;
    int NUM_ITEM = 0;
    Decimal VLR_PRECO;
    Decimal VLR_TOTAL;
    QDate DATA_ENTREGA;
    QDate DATA;
    int COD_CLI = 0;
    QString CONTATO;
};

// The plain-text print-outs of a quote or pre-sale.
namespace TextoOrcamento
{
// cod_cli as "00000", "-" and the contact, cut to 31 characters.
QString cliente(int codCli, const QString& contato);
// The entry layout (condominium installations).
QStringList lancamento(const QList<ItemOrcamento>& itens, const QDateTime& agora);
// The 40-column layout.
QStringList colunas(const QList<ItemOrcamento>& itens);
} // namespace TextoOrcamento

// Prints a quote or pre-sale in one of the text layouts on the printer of the first row of
// CMD_IMPRESSAO, in the font of the settings. The items are left unmarked, so the document
// can be printed again.
class ImpressaoOrcamento
{
public:
    ImpressaoOrcamento(TDMXAL& dm, TDMImpressao& impressao, Interacao& interacao,
                       const ConfigAtendimento& config, const Clock& relogio);

    // Both raise "Problemas ao realizar impressão " + cause.
    void ImprimeLancamento(int documento, QChar tipo);
    void ImprimeDocumentoColunas(int documento, QChar tipo);

    static QFont fonte(const ConfigAtendimento& config);
    QList<ItemOrcamento> itens(int documento, QChar tipo);

private:
    void imprime(int documento, QChar tipo, bool lancamento);

    TDMXAL& m_dm;
    TDMImpressao& m_impressao;
    Interacao& m_interacao;
    const ConfigAtendimento& m_config;
    const Clock& m_relogio;
};
