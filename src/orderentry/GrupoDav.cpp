/*
 * Builds the DAV group box, with customer code, person type, CPF/CNPJ, contact, phone, delivery
 * date and quote buttons, and converts between these widgets and CamposGrupoDav. Document and
 * phone masks come from mascaraDocumento and mascaraTelefone; campos strips mask characters with
 * SomenteNumeros, and mostra puts digits back through the same masks. An event filter on the phone
 * and document fields starts typing at the first position of an empty masked field and lets a
 * ten-digit phone grow into an eleven-digit mask. The number label is supplied by the window and
 * only appears here after defineRotuloNumero.
 */
#include "GrupoDav.h"

#include "platform/Arquivos.h"
#include "platform/Utilidades.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace GrupoDavRegras;

namespace
{
// An empty delivery date shows blank.
const QDate kSemData(2000, 1, 1);
} // namespace

GrupoDav::GrupoDav(QWidget* parent) : QGroupBox(u("DAV"), parent)
{
    setObjectName(u("grpDav"));
    auto* g = new QGridLayout(this);
    lblCliente = new QLabel(u("Cod. Cliente"), this);
    lblCliente->setObjectName(u("lblCliente"));
    edCliente = new QLineEdit(this);
    edCliente->setObjectName(u("edCliente"));
    edCliente->setMaxLength(11);
    edCliente->setFixedWidth(90);
    btCliente = new QToolButton(this);
    btCliente->setObjectName(u("btCliente"));
    btCliente->setText(u("..."));
    // Buttons never take focus, so keys and Tab stay among the fields.
    btCliente->setFocusPolicy(Qt::NoFocus);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(u("cbTipo"));
    cbTipo->addItems({u("Física"), u("Jurídica")});
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(u("edDocumento"));
    edDocumento->setFixedWidth(150);
    edContato = new QLineEdit(this);
    edContato->setObjectName(u("edContato"));
    edContato->setMaxLength(kTamanhoContato);
    edContato->setMinimumWidth(220);
    edTelefone = new QLineEdit(this);
    edTelefone->setObjectName(u("edTelefone"));
    edTelefone->setFixedWidth(120);
    lblEntrega = new QLabel(u("Entrega"), this);
    edDataEntrega = new QDateEdit(this);
    edDataEntrega->setObjectName(u("edDataEntrega"));
    edDataEntrega->setDisplayFormat(u("dd/MM/yyyy"));
    edDataEntrega->setMinimumDate(kSemData);
    edDataEntrega->setSpecialValueText(u(" "));
    edDataEntrega->setCalendarPopup(true);
    btPesOrc = new QPushButton(u("Pesquisar"), this);
    btPesOrc->setObjectName(u("btPesOrc"));
    btPesOrc->setToolTip(u("Pesquisa Orçamento"));
    btPesOrc->setFocusPolicy(Qt::NoFocus);
    btImprimeOrc = new QPushButton(u("Imprimir"), this);
    btImprimeOrc->setObjectName(u("btImprimeOrc"));
    btImprimeOrc->setToolTip(u("Imprime Orçamento"));
    btImprimeOrc->setFocusPolicy(Qt::NoFocus);

    g->addWidget(lblCliente, 0, 0, 1, 2);
    g->addWidget(new QLabel(u("Tipo"), this), 0, 2);
    g->addWidget(new QLabel(u("CPF/CNPJ"), this), 0, 3);
    g->addWidget(new QLabel(u("Contato"), this), 0, 4);
    g->addWidget(new QLabel(u("Telefone"), this), 0, 5);
    g->addWidget(lblEntrega, 0, 6);
    g->addWidget(edCliente, 1, 0);
    g->addWidget(btCliente, 1, 1);
    g->addWidget(cbTipo, 1, 2);
    g->addWidget(edDocumento, 1, 3);
    g->addWidget(edContato, 1, 4);
    g->addWidget(edTelefone, 1, 5);
    g->addWidget(edDataEntrega, 1, 6);
    g->addWidget(btPesOrc, 0, 8);
    g->addWidget(btImprimeOrc, 1, 8);
    g->setColumnStretch(4, 1);

    // Starts as "Física" with its mask, an empty phone with the mask chosen for no digits and a
    // blank date, so campos on a fresh group gives empty digits and no date.
    defineJuridica(false);
    defineTelefone(QString());
    edDataEntrega->setDate(kSemData);
    connect(cbTipo, &QComboBox::currentIndexChanged, this,
            [this](int i) { edDocumento->setInputMask(mascaraDocumento(i == 1)); });
    // The contact is kept in capitals, as typed names are everywhere in the shop's records.
    connect(edContato, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            // Rewrites only when a lowercase letter was typed, and puts the cursor back because
            // setText moves it to the end.
            const int pos = edContato->cursorPosition();
            edContato->setText(maiusculo);
            edContato->setCursorPosition(pos);
        }
    });
    edTelefone->installEventFilter(this);
    edDocumento->installEventFilter(this);
}

bool GrupoDav::eventFilter(QObject* alvo, QEvent* e)
{
    // An empty masked field is typed from its first position, wherever the focus came from.
    if (e->type() == QEvent::FocusIn && (alvo == edTelefone || alvo == edDocumento)) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        if (SomenteNumeros(campo->text()).isEmpty())
            QTimer::singleShot(0, campo, [campo] { campo->setCursorPosition(0); });
    }
    // A mobile number's eleventh digit widens the mask instead of being refused.
    if (alvo == edTelefone && e->type() == QEvent::KeyPress && !edTelefone->isReadOnly()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString d = SomenteNumeros(edTelefone->text());
        // Taken only for a single typed digit, exactly ten digits present, the short "(99)9999-"
        // mask and the cursor at the end. Example: ten digits "1123456789" plus "9" become
        // defineTelefone("11234567899"), which picks the mask for eleven digits; returning true
        // swallows the key so it is not typed a second time.
        if (k->text().size() == 1 && k->text()[0].isDigit() && d.size() == 10 &&
            edTelefone->inputMask().startsWith(u("(99)9999-")) &&
            edTelefone->cursorPosition() >= edTelefone->text().size()) {
            defineTelefone(d + k->text());
            return true;
        }
    }
    return QGroupBox::eventFilter(alvo, e);
}

void GrupoDav::configura(const QString& titulo, const QString& rotuloCliente, bool senhaCliente,
                         bool impColunas)
{
    setTitle(titulo);
    lblCliente->setText(rotuloCliente);
    // In password mode the customer data are locked: type disabled and fields read-only, while
    // edCliente stays editable; the phone filter checks isReadOnly, so a locked phone never
    // widens.
    cbTipo->setEnabled(!senhaCliente);
    edDocumento->setReadOnly(senhaCliente);
    edContato->setReadOnly(senhaCliente);
    edTelefone->setReadOnly(senhaCliente);
    edDataEntrega->setVisible(impColunas);
    lblEntrega->setVisible(impColunas);
}

void GrupoDav::defineJuridica(bool juridica)
{
    cbTipo->setCurrentIndex(juridica ? 1 : 0);
    edDocumento->setInputMask(mascaraDocumento(juridica));
}

bool GrupoDav::juridica() const
{
    return cbTipo->currentIndex() == 1;
}

QString GrupoDav::tipoPessoa() const
{
    return cbTipo->currentText();
}

void GrupoDav::defineTelefone(const QString& digitos)
{
    // The mask is taken off while the digits are set and put back afterwards.
    edTelefone->setInputMask(QString());
    edTelefone->setText(QString());
    edTelefone->setInputMask(mascaraTelefone(digitos));
    edTelefone->setText(digitos);
}

CamposGrupoDav GrupoDav::campos() const
{
    CamposGrupoDav c;
    c.edCliente = edCliente->text().trimmed();
    c.juridica = juridica();
    // Mask punctuation and blanks are dropped, so only digits leave the group.
    c.edDocumento = SomenteNumeros(edDocumento->text());
    c.edContato = edContato->text();
    c.edTelefone = SomenteNumeros(edTelefone->text());
    // The blank date leaves the field as an empty QDate.
    if (edDataEntrega->date() != kSemData)
        c.edDataEntrega = edDataEntrega->date();
    return c;
}

void GrupoDav::mostra(const CamposGrupoDav& c)
{
    edCliente->setText(c.edCliente);
    // The type and its document mask are set before the digits, so they fall into the right mask.
    defineJuridica(c.juridica);
    edDocumento->setText(SomenteNumeros(c.edDocumento));
    // Cut to the same length edContato allows when typing.
    edContato->setText(c.edContato.left(kTamanhoContato));
    defineTelefone(SomenteNumeros(c.edTelefone));
    edDataEntrega->setDate(c.edDataEntrega.isValid() ? c.edDataEntrega : kSemData);
}

void GrupoDav::limpaDadosCliente()
{
    // The customer code and the person type are kept; only the data that belong to a customer are
    // cleared.
    edDocumento->setText(QString());
    edContato->clear();
    defineTelefone(QString());
    edDataEntrega->setDate(kSemData);
}

void GrupoDav::limpa()
{
    edCliente->clear();
    limpaDadosCliente();
    // Shows zeros in nine digits, or nothing when no number label was given.
    mostraNumero(0);
}

void GrupoDav::defineRotuloNumero(QLabel* rotulo)
{
    lbNumComanda = rotulo;
    // Reparented into this group and placed in column 7 across both rows, between the fields and
    // the buttons in column 8.
    rotulo->setParent(this);
    QFont grande = rotulo->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    rotulo->setFont(grande);
    static_cast<QGridLayout*>(layout())->addWidget(rotulo, 0, 7, 2, 1, Qt::AlignCenter);
}

void GrupoDav::mostraNumero(int numero, int digitos)
{
    if (!lbNumComanda)
        return;
    // Zero padded to digitos, so 42 with 9 digits shows "000000042"; a longer number is shown
    // whole, as the width is only a minimum.
    lbNumComanda->setText(QStringLiteral("%1").arg(numero, digitos, 10, QLatin1Char('0')));
}
