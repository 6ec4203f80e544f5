/*
 * Searches CART_BLOQUEIO by COD_CARTELA and shows the card number and blocking date, with the
 * typed text cut down to digits first. A double click hands the row's card number to the blocking
 * window that was passed in, when that window still exists, and then closes.
 */
#include "TfrmPesquisaComandaBloq.h"

#include "TfrmBloqueioCartela.h"
#include "platform/Arquivos.h"
#include "platform/Utilidades.h"

TfrmPesquisaComandaBloq::TfrmPesquisaComandaBloq(TDMXAL& dm, int codLoja,
                                                 TfrmBloqueioCartela* destino, QWidget* parent)
    : TFrmPesquisa(dm, codLoja, parent), m_destino(destino)
{
    setObjectName(u("frmPesquisaComandaBloq"));
    setWindowTitle(u("Consulta Comandas Bloqueadas"));
    definePesquisa(u("CART_BLOQUEIO"), u("COD_CARTELA"));
    modelo()->defineColunas({{u("COD_CARTELA"), u("Comanda")}, {u("DATA"), u("Data Bloqueio")}});
    CdsPesquisa->info(u("DATA")).formato = u("dd/mm/yyyy");
}

QString TfrmPesquisaComandaBloq::valorPesquisado(const QString& texto) const
{
    return SomenteNumeros(texto);
}

void TfrmPesquisaComandaBloq::FormShow()
{
    TabelaVerifica = u("CART_BLOQUEIO");
    TFrmPesquisa::FormShow();
}

void TfrmPesquisaComandaBloq::DBGridDblClick()
{
    if (CdsPesquisa->vazio())
        return;
    // Because m_destino is a QPointer, a blocking window that has been destroyed meanwhile reads
    // as null and is skipped.
    if (m_destino)
        m_destino->abreBloqueio(CdsPesquisa->valor(u("COD_CARTELA")).toInt());
    close();
}
