/*
 * Floating panel that asks for a table number and an occupant count. mostra fills both fields from
 * QVariants, with null giving an empty field, then centres the panel and focuses the table field.
 * Enter walks from the table field to the occupants field and then to Gravar; Esc clicks Sair.
 * Gravar emits gravar with both fields read as integers, Sair emits sair, and either then hides
 * and clears the panel through esconde.
 */
#include "PainelMesa.h"

#include "platform/Utilidades.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// A null value shows as an empty field instead of whatever toString gives for it.
QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

PainelMesa::PainelMesa(QWidget* parent) : QFrame(parent)
{
    setObjectName(u("pnIdentificaMesa"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* lm = new QGridLayout(this);
    lm->addWidget(new QLabel(u("Identificação de  Mesa"), this), 0, 0, 1, 2);
    edMesa = new QLineEdit(this);
    edMesa->setObjectName(u("edMesa"));
    edNumOcupante = new QLineEdit(this);
    edNumOcupante->setObjectName(u("edNumOcupante"));
    for (QLineEdit* e : {edMesa, edNumOcupante}) {
        e->setMaxLength(6);
        // At most six digits within 0 to 999999, so toInt always fits an int.
        e->setValidator(new QIntValidator(0, 999999, e));
        e->installEventFilter(this);
    }
    lm->addWidget(new QLabel(u("Mesa"), this), 1, 0);
    lm->addWidget(edMesa, 1, 1);
    lm->addWidget(new QLabel(u("Ocupantes"), this), 2, 0);
    lm->addWidget(edNumOcupante, 2, 1);
    btSalvar = new QPushButton(u("Gravar"), this);
    btSalvar->setObjectName(u("btSalvar"));
    btSalvar->setAutoDefault(true); // Enter on "Gravar" saves, as the table fields lead there
    btSair = new QPushButton(u("Sair"), this);
    btSair->setObjectName(u("btSair"));
    lm->addWidget(btSalvar, 3, 0);
    lm->addWidget(btSair, 3, 1);
    adjustSize();
    hide();

    // The window moves the focus on before the panel hides, so that hiding it never hands
    // the focus to the card field (leaving that field opens the card again).
    connect(btSalvar, &QPushButton::clicked, this, [this] {
        // toInt reads an empty field as 0, so a blank table or occupant count is sent as 0.
        emit gravar(edMesa->text().toInt(), edNumOcupante->text().toInt());
        esconde();
    });
    connect(btSair, &QPushButton::clicked, this, [this] {
        emit sair();
        esconde();
    });
}

void PainelMesa::mostra(const QVariant& mesa, const QVariant& ocupantes)
{
    edMesa->setText(texto(mesa));
    edNumOcupante->setText(texto(ocupantes));
    adjustSize();
    if (QWidget* pai = parentWidget())
        move((pai->width() - width()) / 2, (pai->height() - height()) / 2);
    show();
    raise();
    edMesa->setFocus();
    edMesa->selectAll();
}

void PainelMesa::esconde()
{
    hide();
    edMesa->clear();
    edNumOcupante->clear();
}

bool PainelMesa::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QFrame::eventFilter(alvo, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Escape) {
        // Esc goes through the button, so it emits sair and hides the panel exactly as a click
        // would.
        btSair->click();
        return true;
    }
    // Enter in the table field moves to the occupants field, and Enter in the occupants field
    // moves to Gravar. Gravar itself has no filter, so its autoDefault handles the next Enter.
    if (ehEnter(tecla)) {
        if (alvo == edMesa)
            edNumOcupante->setFocus();
        else
            btSalvar->setFocus();
        return true;
    }
    return QFrame::eventFilter(alvo, e);
}
