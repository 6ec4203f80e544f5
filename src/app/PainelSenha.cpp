/*
 * Builds the card-blocking login panel as a hidden raised frame over its parent. Each change of
 * the code refreshes the name through NomeFuncionario. Enter in the code moves the focus to the
 * password. Enter there, or Ok, runs ConfereLogin with the database and store given through
 * defineBanco. A refusal keeps the typed fields and emits recusado with the message. A success
 * hides and clears the panel before emitting aceito, so whatever opens next finds it gone.
 */
#include "PainelSenha.h"

#include "ConferenciaSenha.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>

namespace
{
// The password shows as asterisks, whatever the desktop style draws by default.
class EstiloAsterisco : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
                  QStyleHintReturn* retorno) const override
    {
        // The character is returned as its int value, which is what the hint expects.
        if (dica == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};
} // namespace

TPainelSenha::TPainelSenha(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnSenha"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    edtCod = new QLineEdit(this);
    edtCod->setObjectName(QStringLiteral("edtCod"));
    // The nine-digit upper bound keeps any accepted code within int range for the later toInt.
    edtCod->setValidator(new QIntValidator(0, 999999999, edtCod));
    edtCod->setMaximumWidth(90);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setReadOnly(true);
    edtNome->setFocusPolicy(Qt::NoFocus);
    edtNome->setMinimumWidth(260);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // At most eight characters can be typed, so a stored password longer than that can never match
    // the exact comparison.
    edtSenha->setMaxLength(8);
    auto* estilo = new EstiloAsterisco;
    // Parented to the field so it is deleted with it, since setStyle does not take ownership.
    estilo->setParent(edtSenha);
    edtSenha->setStyle(estilo);
    edtSenha->setMaximumWidth(90);

    // Makes a tool button with the current style's standard icon and its text beside it.
    auto botao = [this](const char* nome, const char* texto, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(u(texto));
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    btOk = botao("btOk", "Ok", QStyle::SP_DialogOkButton);
    btFechar = botao("btFechar", "Fechar", QStyle::SP_DialogCloseButton);

    auto* linhaFunc = new QHBoxLayout;
    linhaFunc->addWidget(edtCod);
    linhaFunc->addWidget(edtNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(btFechar);
    auto* form = new QFormLayout(this);
    auto* titulo = new QLabel(u("Bloqueio Comanda"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    form->addRow(titulo);
    form->addRow(u("Funcionário"), linhaFunc);
    form->addRow(u("Senha"), edtSenha);
    form->addRow(botoes);

    connect(edtCod, &QLineEdit::textChanged, this, &TPainelSenha::edtCodChange);
    connect(edtCod, &QLineEdit::returnPressed, edtSenha, [this] { edtSenha->setFocus(); });
    connect(edtSenha, &QLineEdit::returnPressed, this, &TPainelSenha::btOkClick);
    connect(btOk, &QToolButton::clicked, this, &TPainelSenha::btOkClick);
    connect(btFechar, &QToolButton::clicked, this, &TPainelSenha::btFecharClick);
    // Starts hidden; only abre shows it.
    hide();
}

void TPainelSenha::abre()
{
    // Sizes the panel first so the centring uses its final size: a 400x200 panel in a 1024x700
    // parent goes to (312, 250).
    adjustSize();
    if (parentWidget()) {
        const QSize area = parentWidget()->size();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    show();
    raise();
    edtCod->setFocus();
}

void TPainelSenha::edtCodChange(const QString& texto)
{
    QString nome;
    // Before defineBanco no lookup is made and the name stays blank.
    if (m_dm) {
        try {
            nome = NomeFuncionario(*m_dm, texto);
        } catch (const Falha&) {
            // The name is only a help while typing; the check below tells what went wrong.
        }
    }
    edtNome->setText(nome);
}

void TPainelSenha::btOkClick()
{
    // Without a database or store source the answer is the same refusal as a wrong password.
    const ResultadoLogin r =
        m_dm && m_codLoja ? ConfereLogin(*m_dm, m_codLoja(), edtCod->text(), edtSenha->text())
                          : ResultadoLogin{false, u("Senha Inválida")};
    if (!r.aceito) {
        emit recusado(r.mensagem);
        return;
    }
    // Hidden and cleared before aceito, so the window opened by the listener is not covered by the
    // panel.
    btFecharClick();
    emit aceito();
}

void TPainelSenha::btFecharClick()
{
    hide();
    // Clearing the code also blanks the name, because textChanged runs edtCodChange with empty
    // text.
    limpa();
}

void TPainelSenha::limpa()
{
    edtCod->clear();
    edtSenha->clear();
}
