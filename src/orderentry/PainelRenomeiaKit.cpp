/*
 * Floating panel for renaming a kit. mostra fills the field with the current name at a fixed
 * position and selects it. Typing is forced to upper case, up to 100 characters. Gravar emits
 * gravar with the trimmed name only when it is not blank. Both buttons then hide and clear the
 * panel and emit sair, so sair follows every close.
 */
#include "PainelRenomeiaKit.h"

#include "platform/Utilidades.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PainelRenomeiaKit::PainelRenomeiaKit(QWidget* parent) : QFrame(parent)
{
    setObjectName(u("pnRenomeiaKit"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(u("#pnRenomeiaKit { background: #EEF2F7; border: 2px solid #4A6A8A; }"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(u("Renomear Kit"), this);
    titulo->setStyleSheet(u("font-weight: bold;"));
    v->addWidget(titulo);
    edtRenomeiaKit = new QLineEdit(this);
    edtRenomeiaKit->setObjectName(u("edtRenomeiaKit"));
    edtRenomeiaKit->setMaxLength(100);
    edtRenomeiaKit->setMinimumWidth(380);
    connect(edtRenomeiaKit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText would move the caret to the end, so its position is saved and restored. Every
        // edit is rewritten, even one already in upper case.
        const int pos = edtRenomeiaKit->cursorPosition();
        edtRenomeiaKit->setText(t.toUpper());
        edtRenomeiaKit->setCursorPosition(pos);
    });
    v->addWidget(edtRenomeiaKit);
    auto* h = new QHBoxLayout;
    BitBtn1 = new QPushButton(u("Gravar"), this);
    BitBtn1->setObjectName(u("BitBtn1"));
    BitBtn2 = new QPushButton(u("Sair"), this);
    BitBtn2->setObjectName(u("BitBtn2"));
    h->addStretch();
    h->addWidget(BitBtn1);
    h->addWidget(BitBtn2);
    v->addLayout(h);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const QString nome = edtRenomeiaKit->text().trimmed();
        if (!nome.isEmpty())
            emit gravar(nome);
        // A blank name closes the panel without emitting gravar.
        esconde();
        emit sair();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        esconde();
        emit sair();
    });
    hide();
}

void PainelRenomeiaKit::mostra(const QString& nome)
{
    edtRenomeiaKit->setText(nome);
    adjustSize();
    // The position is fixed in parent coordinates rather than centred on the parent.
    move(160, 200);
    show();
    raise();
    edtRenomeiaKit->setFocus();
    edtRenomeiaKit->selectAll();
}

void PainelRenomeiaKit::esconde()
{
    hide();
    edtRenomeiaKit->clear();
}
