/*
 * Builds the record tool bar as a row of icon-only, auto-raised buttons packed to the left. One
 * helper makes each button: it names the button, gives it a tooltip, takes its icon from the
 * current style and adds it to the bar's layout. The constructor leaves the bar in the browsing
 * state, with save and cancel disabled. TrataBotao flips every button at once, so the browsing
 * group and the editing group trade places on each call.
 */
#include "BarraCadastro.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace
{
// The bar must already have its layout installed, because the button is added through
// barra->layout(). The text repeats the tooltip but is hidden while the style is icon-only.
QToolButton* botao(QWidget* barra, const char* nome, const char* dica,
                   QStyle::StandardPixmap imagem)
{
    auto* b = new QToolButton(barra);
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    b->setObjectName(QString::fromUtf8(nome));
    b->setToolTip(QString::fromUtf8(dica));
    b->setText(QString::fromUtf8(dica));
    b->setIcon(barra->style()->standardIcon(imagem));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->layout()->addWidget(b);
    return b;
}
} // namespace

BarraCadastro::BarraCadastro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolBar1"));
    // Giving the layout this widget as parent installs it, which botao needs before the first
    // button is made.
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    TBNovo = botao(this, "TBNovo", "Novo registro", QStyle::SP_FileIcon);
    TBSalvar = botao(this, "TBSalvar", "Salvar registro", QStyle::SP_DialogSaveButton);
    TBAlterar = botao(this, "TBAlterar", "Alterar registro", QStyle::SP_FileDialogDetailedView);
    TBCancelar = botao(this, "TBCancelar", "Cancelar registro", QStyle::SP_DialogCancelButton);
    TBDeletar = botao(this, "TBDeletar", "Deletar registro", QStyle::SP_TrashIcon);
    TBVisulizar =
        botao(this, "TBVisulizar", "Pesquisar registros", QStyle::SP_FileDialogContentsView);
    TBSair = botao(this, "TBSair", "Sair", QStyle::SP_DialogCloseButton);
    // The stretch after the last button keeps the buttons together at the left edge.
    linha->addStretch();
    TBSalvar->setEnabled(false);
    TBCancelar->setEnabled(false);
}

void BarraCadastro::TrataBotao()
{
    // Each call inverts every button's state, so calls must alternate with the mode changes. Two
    // calls in a row bring back the previous state.
    for (QToolButton* b : {TBSair, TBNovo, TBSalvar, TBCancelar, TBAlterar, TBDeletar, TBVisulizar})
        b->setEnabled(!b->isEnabled());
}
