/*
 * Copies an existing kit into a new one. The current kit is shown read-only beside a form for the
 * copy's name, type and number. Its value is computed when shown. Save checks the name and a 'K'
 * block for the base, then calls Kits::Copia. It shows the generated number and accepts. The event
 * filter blocks typing in the type box and refreshes the number when the name loses focus.
 */
#include "TfrmReplicaKit.h"

#include "Formatos.h"
#include "PersistenciaComanda.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Zero-padded to six: 42 gives "000042"; numbers of seven digits or more are shown whole.
QString seisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}
} // namespace

// sDoc_Atual is the source document for both the value and the copy. base picks the number block.
// proximoNumero, when set, supplies the number shown before saving.
TfrmReplicaKit::TfrmReplicaKit(TDMXAL& dm, const Clock& relogio, int codLoja, KitAtual atual,
                               int base, std::function<int()> proximoNumero, QWidget* parent)
    : TFrmPadrao(dm, codLoja, parent), sDoc_Atual(atual.documento), m_kits(dm, relogio),
      m_base(base), m_proximoNumero(std::move(proximoNumero))
{
    setObjectName(u("frmReplicaKit"));
    setWindowTitle(u("Gerar Kit"));
    auto* v = new QVBoxLayout(PanelCentral);
    auto* grpAtual = new QGroupBox(u("Dados Kit Atual"), PanelCentral);
    auto* fa = new QFormLayout(grpAtual);
    edNomeKitAtual = new QLineEdit(atual.nome, grpAtual);
    edNomeKitAtual->setObjectName(u("edNomeKitAtual"));
    edNomeKitAtual->setReadOnly(true);
    edNomeKitAtual->setFocusPolicy(Qt::NoFocus);
    lblTipoKit = new QLabel(atual.tipo, grpAtual);
    lblTipoKit->setObjectName(u("lblTipoKit"));
    lblNumeroAtual = new QLabel(seisDigitos(atual.numero), grpAtual);
    lblNumeroAtual->setObjectName(u("lblNumeroAtual"));
    lblValorAtual = new QLabel(Formatos::dinheiro(atual.valor), grpAtual);
    lblValorAtual->setObjectName(u("lblValorAtual"));
    fa->addRow(u("Nome"), edNomeKitAtual);
    fa->addRow(u("Tipo"), lblTipoKit);
    fa->addRow(u("Número"), lblNumeroAtual);
    fa->addRow(u("Valor"), lblValorAtual);
    v->addWidget(grpAtual);

    auto* grpNovo = new QGroupBox(u("Novo Kit "), PanelCentral);
    auto* fn = new QFormLayout(grpNovo);
    edNomeKit = new QLineEdit(atual.nome.toUpper(), grpNovo);
    edNomeKit->setObjectName(u("edNomeKit"));
    edNomeKit->setMaxLength(100);
    cbTipoKit = new QComboBox(grpNovo);
    cbTipoKit->setObjectName(u("cbTipoKit"));
    cbTipoKit->addItems({u("Temporario"), u("Permanente")});
    // Index 1 is "Permanente"; Save treats only index 0 as temporary.
    cbTipoKit->setCurrentIndex(1);
    cbTipoKit->installEventFilter(this);
    edNomeKit->installEventFilter(this);
    lblNumeroKit = new QLabel(u("000000"), grpNovo);
    lblNumeroKit->setObjectName(u("lblNumeroKit"));
    lblValorNovoKit = new QLabel(u("0,00"), grpNovo);
    lblValorNovoKit->setObjectName(u("lblValorNovoKit"));
    fn->addRow(u("Nome"), edNomeKit);
    fn->addRow(u("Tipo"), cbTipoKit);
    fn->addRow(u("Número"), lblNumeroKit);
    fn->addRow(u("Valor"), lblValorNovoKit);
    v->addWidget(grpNovo);
    resize(560, 420);
    // Filled here and again each time the name field loses focus.
    mostraProximoNumero();
}

// A Falha shows "000000"; an empty callback leaves the label as it was.
void TfrmReplicaKit::mostraProximoNumero()
{
    try {
        if (m_proximoNumero)
            lblNumeroKit->setText(seisDigitos(m_proximoNumero()));
    } catch (const Falha&) {
        lblNumeroKit->setText(u("000000"));
    }
}

void TfrmReplicaKit::FormShow()
{
    TFrmPadrao::FormShow();
    for (QToolButton* b : {TBNovo, TBAlterar, TBDeletar, TBVisulizar, TBImprimir})
        b->setEnabled(false);
    TBSalvar->setEnabled(true);
    TBCancelar->setEnabled(true);
    PanelCentral->setEnabled(true);
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    edNomeKit->setFocus();
    // A failing value query leaves "0,00".
    try {
        lblValorNovoKit->setText(Formatos::dinheiro(m_kits.ValorNovoKit(sDoc_Atual)));
    } catch (const Falha&) {
    }
}

void TfrmReplicaKit::DsPadraoStateChange()
{
    // No record of its own: the fields stay open.
    PanelCentral->setEnabled(true);
}

void TfrmReplicaKit::TBSalvarClick()
{
    const QString nome = edNomeKit->text().trimmed().toUpper();
    if (nome.isEmpty()) {
        MensagemAtencao(u("Nome inválido!"));
        edNomeKit->setFocus();
        return;
    }
    const auto bloco = blocoDoTipo(QLatin1Char('K'), m_base);
    if (!bloco) {
        MensagemAtencao(mensagemSemBlocoKit());
        return;
    }
    // Kept for the error text: the stored number comes from the copy and may differ from the one
    // shown.
    const QString numero = lblNumeroKit->text();
    try {
        const auto copia = m_kits.Copia(sDoc_Atual, cbTipoKit->currentIndex() == 0, nome, *bloco);
        if (!copia)
            throw Falha(u("todos os números de ") + QString::number(bloco->primeiro) + u(" a ") +
                        QString::number(bloco->ultimo) + u(" já foram usados."));
        m_gerado = copia->numero;
    } catch (const Falha& f) {
        interacao().erro(u("Erro ao gerar o kit ") + numero + u(" ") + f.mensagem());
        return;
    }
    lblNumeroKit->setText(seisDigitos(m_gerado));
    MensagemAtencao(u("Kit ") + seisDigitos(m_gerado) + u(", gerado com sucesso! "));
    accept();
}

void TfrmReplicaKit::TBCancelarClick()
{
    reject();
}

bool TfrmReplicaKit::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == cbTipoKit && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Letter and digit keys are swallowed so typing cannot change the type; keys without text,
        // such as arrows, pass.
        if (!t.isEmpty() && t.at(0).isLetterOrNumber())
            return true;
    }
    // A change of name refreshes the number shown, since another copy may have taken it meanwhile.
    if (alvo == edNomeKit && e->type() == QEvent::FocusOut)
        mostraProximoNumero();
    return TFrmPadrao::eventFilter(alvo, e);
}
