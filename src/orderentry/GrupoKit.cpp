/*
 * Builds the kit group box: a name field kept in capitals, a kind combo with "Temporario" at index
 * 0 and "Permanente" at index 1, a zero-padded number label, a hidden red alert button and the
 * rename and search buttons. temporario and defineTemporario read and set the kind by index, so
 * they depend on that item order. An event filter on the combo stops letters and digits from
 * picking an entry, leaving the choice to the arrows.
 */
#include "GrupoKit.h"

#include "platform/Utilidades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace
{
// A red warning mark drawn here, so the program needs no image file.
QIcon marcaVermelha()
{
    // A red disc on a transparent 22 by 22 pixmap with a white stroke and a dot, the shape of an
    // exclamation mark.
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xD0, 0x10, 0x10));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 20, 20);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(11, 5, 11, 13);
    p.drawPoint(11, 17);
    return QIcon(pm);
}
} // namespace

GrupoKit::GrupoKit(QWidget* parent) : QGroupBox(u("Kit de produtos"), parent)
{
    setObjectName(u("GrpKitProdutos"));
    auto* g = new QGridLayout(this);
    edNomeKit = new QLineEdit(this);
    edNomeKit->setObjectName(u("edNomeKit"));
    edNomeKit->setMaxLength(100);
    // Kit names are kept upper case, as typed letters become.
    connect(edNomeKit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The cursor is saved because setText moves it to the end; the text is set again on every
        // edit, even when already upper case.
        const int pos = edNomeKit->cursorPosition();
        edNomeKit->setText(t.toUpper());
        edNomeKit->setCursorPosition(pos);
    });
    cbTipoKit = new QComboBox(this);
    cbTipoKit->setObjectName(u("cbTipoKit"));
    cbTipoKit->addItems({u("Temporario"), u("Permanente")});
    cbTipoKit->installEventFilter(this);
    lblNumeroKit = new QLabel(u("000000"), this);
    lblNumeroKit->setObjectName(u("lblNumeroKit"));
    QFont grande = lblNumeroKit->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    lblNumeroKit->setFont(grande);
    img_red = new QToolButton(this);
    img_red->setObjectName(u("img_red"));
    img_red->setIcon(marcaVermelha());
    img_red->setIconSize(QSize(22, 22));
    img_red->setAutoRaise(true);
    img_red->setToolTip(u("Produtos Reajustados"));
    img_red->setFocusPolicy(Qt::NoFocus);
    // Starts hidden; only the tooltip tells what it warns of.
    img_red->hide();
    btRenomearKit = new QPushButton(u("Renomear"), this);
    btRenomearKit->setObjectName(u("btRenomearKit"));
    btRenomearKit->setToolTip(u("Renomear Kit"));
    btRenomearKit->setFocusPolicy(Qt::NoFocus);
    SpeedButton1 = new QPushButton(u("Pesquisar Kit"), this);
    SpeedButton1->setObjectName(u("SpeedButton1"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    g->addWidget(new QLabel(u("Nome do  kit"), this), 0, 0);
    g->addWidget(new QLabel(u("Tipo do Kit"), this), 0, 1);
    g->addWidget(new QLabel(u("NÚMERO:"), this), 0, 2);
    g->addWidget(edNomeKit, 1, 0);
    g->addWidget(cbTipoKit, 1, 1);
    g->addWidget(lblNumeroKit, 1, 2);
    g->addWidget(img_red, 1, 3);
    g->addWidget(btRenomearKit, 1, 4);
    g->addWidget(SpeedButton1, 1, 5);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
    cbTipoKit->setMinimumWidth(130);
}

bool GrupoKit::temporario() const
{
    return cbTipoKit->currentIndex() == 0;
}

void GrupoKit::defineTemporario(bool temporario)
{
    cbTipoKit->setCurrentIndex(temporario ? 0 : 1);
}

void GrupoKit::mostraNumero(int numero)
{
    // Six digits with leading zeros: 37 shows "000037".
    lblNumeroKit->setText(QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
}

void GrupoKit::limpa()
{
    edNomeKit->clear();
    lblNumeroKit->setText(u("000000"));
    // Back to what the constructor shows: empty name, "000000" and the temporary kind.
    defineTemporario(true);
}

bool GrupoKit::eventFilter(QObject* alvo, QEvent* e)
{
    // The kind is chosen with the arrows: digits and letters do not pick an entry.
    if (alvo == cbTipoKit && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Returning true eats the key before the combo's own keyboard search; arrows and Enter
        // carry no letter or digit and pass on.
        if (!t.isEmpty() && t.at(0).isLetterOrNumber())
            return true;
    }
    return QGroupBox::eventFilter(alvo, e);
}
