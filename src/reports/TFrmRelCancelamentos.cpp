/*
 * Runs the cancellations report on the standard report frame, over a date period and a range of
 * comanda numbers. RGOrdem chooses between the report by comanda and the report by item. The
 * constructor hides the frame's GroupBox4 and lays out its own period and comanda boxes.
 * FormCreate fills in the current month and the highest comanda found. ToolButton2Click checks
 * every box, opens CdsRelPadrao with the catalog statement for the chosen type, previews the
 * matching layout and closes the set again. A bad box shows a message, takes the focus and ends
 * the action with AbortoSilencioso.
 */
#include "TFrmRelCancelamentos.h"

#include "Cancelamentos.h"
#include "Meses.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace
{
// Makes a named line edit with a length cap and a minimum width. Its parent is pai, so the edit is
// deleted along with the group box.
QLineEdit* edicao(QWidget* pai, const char* nome, const QString& texto, int maximo)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(u(nome));
    e->setMaxLength(maximo);
    e->setMinimumWidth(110);
    return e;
}
} // namespace

TFrmRelCancelamentos::TFrmRelCancelamentos(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadrao(servicos, parent)
{
    setObjectName(u("FrmRelCancelamentos"));
    setWindowTitle(u("Relatório de Cancelamentos "));
    GroupBox4->hide();
    // The comanda range lives in grpComanda instead, so the frame's own range box is kept out of
    // sight and out of use.
    GroupBox4->setEnabled(false);

    grpPeriodo = new QGroupBox(u(" Período: "), this);
    auto* gp = new QGridLayout(grpPeriodo);
    Inicial = edicao(grpPeriodo, "Inicial", QString(), 10);
    Final = edicao(grpPeriodo, "Final", QString(), 10);
    gp->addWidget(new QLabel(u("Inicial"), grpPeriodo), 0, 0);
    gp->addWidget(new QLabel(u("Final"), grpPeriodo), 0, 1);
    gp->addWidget(Inicial, 1, 0);
    gp->addWidget(Final, 1, 1);

    grpComanda = new QGroupBox(u(" Comanda/ Pedido: "), this);
    auto* gc = new QGridLayout(grpComanda);
    edCmdIni = edicao(grpComanda, "edCmdIni", u("1"), 8);
    edCmdFim = edicao(grpComanda, "edCmdFim", u("99999999"), 9);
    for (QLineEdit* e : {edCmdIni, edCmdFim})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u("[0-9]{0,9}")), e));
    gc->addWidget(new QLabel(u("Inicial"), grpComanda), 0, 0);
    gc->addWidget(new QLabel(u("Final"), grpComanda), 0, 1);
    gc->addWidget(edCmdIni, 1, 0);
    gc->addWidget(edCmdFim, 1, 1);

    RGOrdem->setTitle(u(" Tipo:"));
    RGOrdem->defineItens({u("Por Comandas"), u("Por Itens")});
    areaControles()->addWidget(grpPeriodo, 0, 0);
    areaControles()->addWidget(grpComanda, 0, 1);
    areaControles()->addWidget(RGOrdem, 0, 2);
    setTabOrder(Inicial, Final);
    setTabOrder(Final, edCmdIni);
    setTabOrder(edCmdIni, edCmdFim);
}

void TFrmRelCancelamentos::FormCreate()
{
    TFrmRelPadrao::FormCreate();
    // The period defaults to the month of relogio()'s today, from its first day to its last.
    Inicial->setText(PrimeiroDiaMes(relogio().hoje()));
    Final->setText(UltimoDiaMes(relogio().hoje()));
    // A Falha from the lookup sets the final box to "999999". An empty answer leaves the
    // constructor's "99999999" in place.
    try {
        const QString maior = Cancelamentos::maiorComanda(dm());
        if (!maior.isEmpty())
            edCmdFim->setText(maior);
    } catch (const Falha&) {
        edCmdFim->setText(u("999999"));
    }
}

void TFrmRelCancelamentos::FormShow()
{
    TFrmRelPadrao::FormShow();
    Inicial->setFocus();
}

void TFrmRelCancelamentos::FormKeyPress(QChar& Key)
{
    TFrmRelPadrao::FormKeyPress(Key);
    QWidget* foco = QApplication::focusWidget();
    // A key that is already null after the frame's handler is left alone. Otherwise, only the two
    // comanda boxes are limited to digits.
    if (!Key.isNull() && (foco == edCmdIni || foco == edCmdFim))
        SomenteDigitos(Key);
}

void TFrmRelCancelamentos::ToolButton2Click()
{
    const QDate ini = leData(Inicial->text());
    const QDate fim = leData(Final->text());
    // The dates are checked in order. When both are invalid, the message and the focus go to
    // Inicial.
    for (auto [data, box] : {std::pair{ini, Inicial}, std::pair{fim, Final}})
        if (!data.isValid()) {
            interacao().mensagem(u("Data inválida!"));
            box->setFocus();
            throw AbortoSilencioso();
        }
    qint64 docs[2];
    QLineEdit* caixas[2] = {edCmdIni, edCmdFim};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // The conversion fails on empty or non-numeric text. A value that parses but exceeds the
        // int range, such as "3000000000", is rejected by the next check.
        docs[i] = caixas[i]->text().trimmed().toLongLong(&ok);
        if (!ok || docs[i] > std::numeric_limits<int>::max()) {
            interacao().atencao(u("Documento inválido!"));
            caixas[i]->setFocus();
            throw AbortoSilencioso();
        }
    }
    // The header line is built from the raw box texts, not from the parsed values.
    const QString periodo = Cancelamentos::linhaPeriodo(Inicial->text(), Final->text(),
                                                        edCmdIni->text(), edCmdFim->text());
    const bool porItem = RGOrdem->ItemIndex() == 1;
    // The set is closed before it is reopened, so rows from a previous run never mix in. The
    // parsed dates and numbers are passed as iDoc and fDoc.
    CdsRelPadrao->fecha();
    CdsRelPadrao->abre(
        Catalogo::texto(porItem ? u("RelCancelPorItem") : u("RelCancelPorComanda"), dm().motor()),
        {{u("iData"), ini}, {u("fData"), fim}, {u("iDoc"), docs[0]}, {u("fDoc"), docs[1]}});
    // When there are no rows, the user gets a message and the set is closed without showing
    // anything.
    if (CdsRelPadrao->vazio()) {
        interacao().mensagem(u("Nenhum registro foi encontrado!"));
        CdsRelPadrao->fecha();
        return;
    }
    const Relatorio::OpcoesPadrao o = opcoesPadrao(windowTitle());
    // The layout by item is kept in ppReport1 and the layout by comanda in ppRelPadrao.
    if (porItem) {
        ppReport1 = Cancelamentos::layoutPorItem(o, periodo);
        visualiza(ppReport1);
    } else {
        ppRelPadrao = Cancelamentos::layoutPorComanda(o, periodo);
        visualiza(ppRelPadrao);
    }
    // Closed once visualiza returns, so the rows are not kept between runs.
    CdsRelPadrao->fecha();
}
