/*
 * Runs the open-comandas report over the comanda range in EdInicial and EdFinal. Three buttons
 * share consulta, which checks the range, runs the query into CdsRelPadrao and reports when it is
 * empty. From there, "Visualizar" previews the layout, ToolButton8 prints an item list and
 * ToolButton9 prints QR codes. Both printing paths need a receipt printer port from the
 * configuration and the impressao service. The query is run again on every button press.
 */
#include "TFrmRelComandasAbertas.h"

#include "ComandasAbertas.h"
#include "FonteConjunto.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

TFrmRelComandasAbertas::TFrmRelComandasAbertas(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadrao(servicos, parent)
{
    setObjectName(u("FrmRelComandasAbertas"));
    setWindowTitle(u("Relatório de Comandas Abertas"));
    GroupBox4->setTitle(u(" Comanda: "));
    EdFinal->setMaxLength(9);
    EdFinal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u("[0-9]{0,9}")), EdFinal));
    // The final box defaults to the nine-digit maximum, 999999999, which still fits an int.
    EdFinal->setText(u("999999999"));
    RGOrdem->hide();
    // RGOrdem is hidden, so the range box takes the first two columns of the control area.
    areaControles()->addWidget(GroupBox4, 0, 0, 1, 2);
    ToolButton8 = adicionaBotao("ToolButton8", u("Imprimir"), u("Imprimir na impressora de cupom"));
    ToolButton9 = adicionaBotao("ToolButton9", u("QrCode"), u("Imprimir comandas em QrCode"));
    // Both new buttons run their handlers through executaAcao, the same wrapper the Enter handling
    // in the documents window uses for its actions. A Falha thrown by Inicializa leaves from
    // inside that call.
    connect(ToolButton8, &QToolButton::clicked, this,
            [this] { executaAcao([this] { ToolButton8Click(); }); });
    connect(ToolButton9, &QToolButton::clicked, this,
            [this] { executaAcao([this] { ToolButton9Click(); }); });
    mostraBotao(ToolButton1, true);
    ToolButton1->setEnabled(false);
    ToolButton6->setEnabled(false);
    mostraBotao(ToolButton3, false);
    EdInicial->setMinimumWidth(120);
    EdFinal->setMinimumWidth(120);
}

void TFrmRelComandasAbertas::FormCreate()
{
    TFrmRelPadrao::FormCreate();
    // The company name replaces LblEmpresa only when it is not empty.
    if (!servicos().empresa.isEmpty())
        LblEmpresa = servicos().empresa;
}

void TFrmRelComandasAbertas::Inicializa()
{
    // Digits only, at most nine: a number the statement can take as an integer.
    bool ok1 = false, ok2 = false;
    // The range fails on empty text, non-digits or values above the int limit; "2147483648" parses
    // but is still rejected. The failure throws Falha with the focus on the offending box.
    const qint64 ini = EdInicial->text().trimmed().toLongLong(&ok1);
    if (!ok1 || ini > std::numeric_limits<int>::max()) {
        EdInicial->setFocus();
        throw Falha(u("Comanda não informada!"));
    }
    const qint64 fim = EdFinal->text().trimmed().toLongLong(&ok2);
    if (!ok2 || fim > std::numeric_limits<int>::max()) {
        EdFinal->setFocus();
        throw Falha(u("Comanda não informada!"));
    }
    CdsRelPadrao->fecha();
    CdsRelPadrao->abre(Catalogo::texto(u("RelComandasAbertas"), dm().motor()),
                       {{u("IPDELIVERY"), 1}, {u("COMANDAINI"), ini}, {u("COMANDAFIN"), fim}});
}

bool TFrmRelComandasAbertas::consulta()
{
    // A bad range throws out of Inicializa, so consulta returns false only for an empty result.
    Inicializa();
    if (CdsRelPadrao->vazio()) {
        interacao().mensagem(u("Nenhuma comanda foi encontrada!"));
        return false;
    }
    return true;
}

void TFrmRelComandasAbertas::ToolButton2Click()
{
    if (!consulta())
        return;
    visualiza(ComandasAbertas::layout(opcoesPadrao(windowTitle())));
}

void TFrmRelComandasAbertas::ToolButton8Click()
{
    if (consulta())
        imprimir();
}

void TFrmRelComandasAbertas::ToolButton9Click()
{
    if (consulta())
        imprimirQrCode();
}

QString TFrmRelComandasAbertas::porta()
{
    // Without a config object the port is empty and is treated as missing.
    const QString p = servicos().config ? servicos().config->posprinter_impressora : QString();
    // A port made only of spaces also counts as missing. After the message, the empty return tells
    // imprimir and imprimirQrCode to stop.
    if (p.trimmed().isEmpty()) {
        interacao().mensagem(u("Preencha a porta de impressão, na seção: \"POSPRINTER\" na "
                               "propriedade: \"impressora\". "));
        return QString();
    }
    return p;
}

void TFrmRelComandasAbertas::imprimir()
{
    const QString p = porta();
    if (p.isEmpty())
        return;
    // imprimir is public, so it checks the set itself before printing.
    if (CdsRelPadrao->vazio()) {
        interacao().mensagem(u("Nenhum pedido no intervalo de data selecionado."));
        return;
    }
    if (!servicos().impressao)
        throw Falha(u("Problemas ao realizar a impressão Impressora não configurada"));
    ComandasAbertas::imprimeRecibo(*servicos().impressao, p,
                                   ComandasAbertas::linhasImpressao(FonteConjunto(*CdsRelPadrao)));
}

void TFrmRelComandasAbertas::imprimirQrCode()
{
    const QString p = porta();
    if (p.isEmpty())
        return;
    if (!servicos().impressao)
        throw Falha(u("Problemas ao realizar a impressão Impressora não configurada"));
    // The per-QR value comes from the configuration, or 0 when there is no config object.
    const int porQr = servicos().config ? servicos().config->posprinter_qrcode : 0;
    ComandasAbertas::imprimeRecibo(
        *servicos().impressao, p,
        ComandasAbertas::linhasQrCode(FonteConjunto(*CdsRelPadrao), porQr));
}
