/*
 * Builds a kit search on TFrmPesquisa. FormShow lists every kit of the store. Enter in the field
 * searches the text SomenteNumeros returns, and a double click stores the row's NUM_COMANDA in
 * iCodigo and closes.
 */
#include "TFrmPesqKits.h"

#include "RotinasPadrao.h"
#include "data/Catalogo.h"
#include "platform/Arquivos.h"

#include <QLineEdit>
#include <QTableView>

TFrmPesqKits::TFrmPesqKits(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPesquisa(dm, codLoja, parent)
{
    setObjectName(QStringLiteral("FrmPesqKits"));
    setWindowTitle(QStringLiteral("Consulta Kits"));
    modelo()->defineColunas({{QStringLiteral("NUM_COMANDA"), QString::fromUtf8("Código")},
                             {QStringLiteral("CONTATO"), QStringLiteral("Kit")}});
}

void TFrmPesqKits::PesquisaKits(const QString& digitos)
{
    // The queries are opened directly, not through Pesquisa, because no table was set with
    // definePesquisa. For example, "12" becomes the pattern "12%".
    if (digitos.isEmpty())
        CdsPesquisa->abre(Catalogo::texto(QStringLiteral("relKitsPesquisaTodos"), dm().motor()),
                          {{QStringLiteral("loja"), CODLOJA()}});
    else
        CdsPesquisa->abre(Catalogo::texto(QStringLiteral("relKitsPesquisa"), dm().motor()),
                          {{QStringLiteral("loja"), CODLOJA()},
                           {QStringLiteral("texto"), digitos + QLatin1Char('%')}});
    // The no-record message appears only when the field holds text.
    if (!CdsPesquisa->vazio())
        DBGrid->selectRow(0);
    else if (!EditPesquisa->text().isEmpty()) {
        Mensagem(RotinasPadrao::mensagemNenhumRegistro(digitos));
        EditPesquisa->setFocus();
    }
}

void TFrmPesqKits::FormShow()
{
    TFrmPesquisa::FormShow();
    PesquisaKits(QString());
}

void TFrmPesqKits::FormKeyPress(QChar& Key)
{
    if (Key == QLatin1Char('\r') && EditPesquisa->hasFocus()) {
        Key = QChar();
        PesquisaKits(SomenteNumeros(EditPesquisa->text()));
        return;
    }
    TFrmPesquisa::FormKeyPress(Key);
}

void TFrmPesqKits::DBGridDblClick()
{
    if (CdsPesquisa->vazio())
        return;
    // The base's double-click handler has already moved CdsPesquisa to the clicked row, so valor
    // reads that row.
    iCodigo = CdsPesquisa->valor(QStringLiteral("NUM_COMANDA")).toInt();
    close();
}
