/*
 * Reuses the standard report window for comanda tracking. EdInicial becomes the comanda number,
 * and the final field, its label and the ordering choice are hidden. A period group with two
 * masked date fields is added, and both start at today's date. "Visualizar" passes the three texts
 * to RelatoriosComanda::rastreia, keeps the period line it returns for the layout, and then
 * previews the result or reports that nothing was found.
 */
#include "TfrmRastreamentoComanda.h"

#include "FalhaCampo.h"
#include "JanelasRelatorios2.h"
#include "RelatoriosComanda.h"
#include "layouts/LayoutsRelatorios2.h"
#include "platform/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

TfrmRastreamentoComanda::TfrmRastreamentoComanda(const ServicosRelatorio& servicos, QWidget* parent)
    : TFrmRelPadrao(servicos, parent)
{
    setObjectName(QStringLiteral("frmRastreamentoComanda"));
    setWindowTitle(QStringLiteral("Rastreamento de Comanda"));
    GroupBox4->setTitle(QStringLiteral(" Comanda: "));
    lblInicial->setText(QStringLiteral("Comanda"));
    // Typed keys are digits only; pasted text keeps its digits at "Visualizar".
    EdInicial->setValidator(nullptr);
    EdInicial->setMaxLength(20);
    EdInicial->clear();
    // The range's second end and the ordering choice have no meaning for a single comanda.
    for (QWidget* w : std::initializer_list<QWidget*>{EdFinal, lblFinal, RGOrdem})
        w->setVisible(false);
    JanelasRelatorios2::escondeNaBarra(ToolButton3);
    ToolButton6->setEnabled(false);

    auto* g1 = new QGroupBox(QString::fromUtf8(" Período: "), this);
    g1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(g1);
    Inicial = new QLineEdit(g1);
    Inicial->setObjectName(QStringLiteral("Inicial"));
    Final = new QLineEdit(g1);
    Final->setObjectName(QStringLiteral("Final"));
    for (QLineEdit* e : {Inicial, Final})
        e->setInputMask(QStringLiteral("99/99/9999"));
    g->addWidget(new QLabel(QStringLiteral("Inicial"), g1), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Final"), g1), 0, 1);
    g->addWidget(Inicial, 1, 0);
    g->addWidget(Final, 1, 1);
    areaControles()->addWidget(g1, 0, 1);
}

void TfrmRastreamentoComanda::FormCreate()
{
    TFrmRelPadrao::FormCreate();
    // Cleared after the base FormCreate, so the comanda field starts empty whatever the base
    // leaves in it.
    EdInicial->clear();
    const QString hoje = relogio().hoje().toString(QStringLiteral("dd/MM/yyyy"));
    Inicial->setText(hoje);
    Final->setText(hoje);
}

void TfrmRastreamentoComanda::EdInicialKeyPress(QChar& Key)
{
    TFrmRelPadrao::EdInicialKeyPress(Key);
}

Relatorio::Layout TfrmRastreamentoComanda::layoutImpressao() const
{
    // The layout embeds m_periodo, so it matches the last successful "Visualizar"; before one it
    // carries an empty period.
    return LayoutsRelatorios2::rastreamento(opcoesPadrao(QString()), m_periodo);
}

void TfrmRastreamentoComanda::ToolButton2Click()
{
    JanelasRelatorios2::comFoco(this, [&] {
        m_periodo = RelatoriosComanda::rastreia(*CdsRelPadrao, EdInicial->text(), Inicial->text(),
                                                Final->text());
    });
    // Checked after the run, so an empty result gives a message instead of an empty preview.
    if (CdsRelPadrao->vazio()) {
        interacao().mensagem(QStringLiteral("Nenhum Registro foi encontrado."));
        return;
    }
    visualiza(layoutImpressao());
}
