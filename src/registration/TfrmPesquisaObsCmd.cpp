/*
 * A modal dialog that asks for an item observation, either typed or taken from ready-made
 * observations through a search dialog. escolhe runs it and returns PObservacao, and m_observacao
 * is set only by the save button or by Enter on the field. Enter ignores blank text, while the
 * save button keeps whatever the field holds.
 */
#include "TfrmPesquisaObsCmd.h"

#include "TfrmPesqCmdObs.h"
#include "orderentry/Observacoes.h"
#include "platform/Utilidades.h"
#include "ui/BarraCadastro.h"
#include "ui/CaixaMensagem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPesquisaObsCmd::TfrmPesquisaObsCmd(TDMXAL& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmPesquisaObsCmd"));
    setWindowTitle(QString::fromUtf8("Observação"));
    // These flags leave only the title and the close button on the frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* coluna = new QVBoxLayout(this);
    ToolBar1 = new BarraCadastro(this);
    // Saving is the dialog's only record action.
    for (QToolButton* b : {ToolBar1->TBNovo, ToolBar1->TBAlterar, ToolBar1->TBCancelar,
                           ToolBar1->TBDeletar, ToolBar1->TBVisulizar, ToolBar1->TBSair})
        b->setVisible(false);
    ToolBar1->TBSalvar->setEnabled(true);
    connect(ToolBar1->TBSalvar, &QToolButton::clicked, this, &TfrmPesquisaObsCmd::TBSalvarClick);

    lbObs = new QLabel(QString::fromUtf8("Observação"), this);
    edObs = new QLineEdit(this);
    edObs->setObjectName(QStringLiteral("edObs"));
    // What the item's column holds; a longer ready-made text shows as it will be stored.
    edObs->setMaxLength(Observacoes::kTamanhoObsItem);
    // The filter takes Enter on the field before the line edit and the dialog's default button can
    // act on it.
    edObs->installEventFilter(this);
    lbObs->setBuddy(edObs);
    BitBtn1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default, so Enter never presses Pesquisar.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmPesquisaObsCmd::BitBtn1Click);
    auto* linha = new QHBoxLayout;
    linha->addWidget(edObs, 1);
    linha->addWidget(BitBtn1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("[ Esc = Sair ]"), StatusBar1));
    StatusBar1->addWidget(new QLabel(QStringLiteral("  Enter para Salvar"), StatusBar1), 1);

    coluna->addWidget(ToolBar1);
    coluna->addWidget(lbObs);
    coluna->addLayout(linha);
    coluna->addWidget(StatusBar1);
    resize(480, sizeHint().height());
}

std::optional<QString> TfrmPesquisaObsCmd::escolhe(TDMXAL& dm, QWidget* parent)
{
    TfrmPesquisaObsCmd dialogo(dm, parent);
    dialogo.exec();
    // Closing with Esc or the close button leaves m_observacao as it was, since only a save or
    // Enter assigns it.
    return dialogo.PObservacao();
}

void TfrmPesquisaObsCmd::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The field gets the focus each time the dialog is shown.
    edObs->setFocus();
}

bool TfrmPesquisaObsCmd::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == edObs && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter keys are consumed here and go to edObsEnter instead.
        if (ehEnter(tecla)) {
            edObsEnter();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmPesquisaObsCmd::BitBtn1Click()
{
    try {
        const int codigo = TfrmPesqCmdObs::escolhe(m_dm, this);
        // A result of 0 or less means nothing was chosen, and the field keeps its text.
        if (codigo > 0) {
            // A code with no stored text also leaves the field unchanged. Failures appear in a
            // critical box, and the focus returns to the field in every case.
            if (const std::optional<QString> texto = Observacoes(m_dm).procura(codigo))
                edObs->setText(*texto);
        }
    } catch (const Falha& f) {
        CaixaMensagem::mostra(this, QMessageBox::Critical, QStringLiteral("Orlix"), f.mensagem());
    }
    edObs->setFocus();
}

// Enter keeps a text that is not blank (as typed) and closes in any case.
void TfrmPesquisaObsCmd::edObsEnter()
{
    if (!edObs->text().trimmed().isEmpty())
        m_observacao = edObs->text();
    accept();
}

void TfrmPesquisaObsCmd::TBSalvarClick()
{
    // Unlike Enter, saving keeps the text even when it is blank.
    m_observacao = edObs->text();
    accept();
}
