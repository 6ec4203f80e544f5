/*
 * Links a card number to a consumer's contact, phone and document, stamped with the date and time
 * the new record began. CdsPadrao tracks the browse, insert and edit state and whether a row
 * exists. The values themselves are read and stored through ConsumidoresComanda, and m_id, m_data
 * and m_hora hold what the fields do not. TBNovoClick runs on show and after each save made with
 * Enter, so the window keeps offering a fresh record.
 */
#include "TfrmConsumidorComanda.h"

#include "ConsumidoresComanda.h"
#include "TfrmPesquisaCmdConsumidor.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"
#include "ui/CampoMaiusculo.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

TfrmConsumidorComanda::TfrmConsumidorComanda(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPadrao(dm, codLoja, parent)
{
    setObjectName(u("frmConsumidorComanda"));
    setWindowTitle(u("Consumidor Comanda"));
    for (QToolButton* b : {ToolButton3, TBImprimir, BtFavoritos})
        b->setVisible(false);
    // The command starts with card 0 as its parameter.
    CdsPadrao->defineComando(Catalogo::texto(u("sqlCmdConsumidor"), dm.motor()),
                             {{u("NUM_COMANDA"), 0}});

    auto* coluna = new QVBoxLayout(PanelCentral);
    grpConsumidor = new QGroupBox(u("Consumidor"), PanelCentral);
    grpConsumidor->setObjectName(u("grpConsumidor"));
    auto* campos = new QFormLayout(grpConsumidor);
    // Each field gets this window as its event filter, but only EditCodigo's focus-out is acted on
    // there.
    auto novo = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(grpConsumidor);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->installEventFilter(this);
        return e;
    };
    EditCodigo = novo("EditCodigo", 9);
    EditCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u("[0-9]{0,9}")), EditCodigo));
    EditCodigo->setMaximumWidth(140);
    EditNome = novo("EditNome", ConsumidoresComanda::kTamanhoContato);
    emMaiusculas(EditNome);
    EditTelefone = novo("EditTelefone", ConsumidoresComanda::kTamanhoTelefone);
    EditTelefone->setMaximumWidth(200);
    DBEdit1 = novo("DBEdit1", ConsumidoresComanda::kTamanhoDocumento);
    DBEdit1->setMaximumWidth(280);
    DBEdit2 = novo("DBEdit2", 10);
    DBEdit3 = novo("DBEdit3", 5);
    // Date and time are display only: they are grey, cannot take focus, and are filled by
    // TBNovoClick or abreRegistro rather than typed.
    for (QLineEdit* e : {DBEdit2, DBEdit3}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(110);
        e->setStyleSheet(u("background-color: #d4d0c8;"));
    }
    campos->addRow(u("&Comanda"), EditCodigo);
    campos->addRow(u("&Contato"), EditNome);
    campos->addRow(u("Telefone"), EditTelefone);
    campos->addRow(u("Documento"), DBEdit1);
    campos->addRow(u("Data"), DBEdit2);
    campos->addRow(u("Hora"), DBEdit3);
    coluna->addWidget(grpConsumidor);
    // Every entry of the search menu opens the same search dialog.
    for (QAction* a : PopPesquisar->actions())
        connect(a, &QAction::triggered, this,
                [this] { protegido([this] { TBVisulizarClick(); }); });
    resize(560, 340);
}

// True when the focused widget sits inside the central panel, which means one of the fields. The
// keyboard handlers use this to tell field keys from window keys.
bool TfrmConsumidorComanda::campoComFoco() const
{
    const QWidget* foco = focusWidget();
    return foco && PanelCentral->isAncestorOf(foco);
}

void TfrmConsumidorComanda::FormShow()
{
    TFrmPadrao::FormShow();
    TBNovoClick();
}

// The window does not preview keys: the fields take their own, and Enter walks the four
// fields, saving on the last.
void TfrmConsumidorComanda::FormKeyPress(QChar& Key)
{
    // Keys other than Enter, or Enter outside the fields, pass on unchanged. Clearing Key consumes
    // the Enter.
    if (!campoComFoco() || Key != QLatin1Char('\r'))
        return;
    Key = QChar();
    if (EditCodigo->hasFocus())
        EditNome->setFocus();
    else if (EditNome->hasFocus())
        EditTelefone->setFocus();
    else if (EditTelefone->hasFocus())
        DBEdit1->setFocus();
    else if (DBEdit1->hasFocus() && salva()) {
        MensagemAtencao(u("Comanda vinculada com secesso!"));
        TBNovoClick();
    }
}

void TfrmConsumidorComanda::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    // While a field has focus, Escape and the arrow keys belong to that field.
    if (campoComFoco())
        return;
    switch (Key) {
    case Qt::Key_Escape:
        Key = 0;
        // A pending edit is cancelled before the window closes.
        if (CdsPadrao->editando())
            TBCancelarClick();
        close();
        break;
    case Qt::Key_Left:
        Key = 0;
        campoAnterior();
        break;
    case Qt::Key_Right:
        Key = 0;
        proximoCampo();
        break;
    default:
        break;
    }
}

bool TfrmConsumidorComanda::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == EditCodigo && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // A message box taking the focus is no leaving of the field.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
            CdsPadrao->editando())
            protegido([this] { VerificaComandaUsada(); });
    }
    return TFrmPadrao::eventFilter(alvo, evento);
}

bool TfrmConsumidorComanda::VerificaComandaUsada()
{
    const QString texto = EditCodigo->text().trimmed();
    // A blank card number returns false without any warning.
    if (texto.isEmpty())
        return false;
    const std::optional<QString> aviso = ConsumidoresComanda(dm()).avisoEmUso(texto.toInt());
    if (!aviso)
        return true;
    MensagemAtencao(*aviso);
    return false;
}

void TfrmConsumidorComanda::abreRegistro(int id)
{
    // The query is reopened with the ID as its parameter. When it returns no row, no lookup is
    // made, every field clears and m_id becomes 0.
    CdsPadrao->abre(Catalogo::texto(u("sqlCmdConsumidor"), dm().motor()), {{u("NUM_COMANDA"), id}});
    const std::optional<ConsumidorComanda> c =
        CdsPadrao->vazio() ? std::nullopt : ConsumidoresComanda(dm()).procura(id);
    m_id = c ? c->id : 0;
    EditCodigo->setText(c ? QString::number(c->numComanda) : QString());
    EditNome->setText(c ? c->contato : QString());
    EditTelefone->setText(c ? c->telefone : QString());
    DBEdit1->setText(c ? c->documento : QString());
    DBEdit2->setText(c ? c->data.toString(u("dd/MM/yyyy")) : QString());
    DBEdit3->setText(c ? c->hora.toString(u("HH:mm")) : QString());
}

void TfrmConsumidorComanda::TBNovoClick()
{
    // Any pending change is dropped: the record is read again, empty.
    if (CdsPadrao->editando())
        TFrmPadrao::TBCancelarClick();
    // The fields are cleared before the base class starts the insert, so the new record begins
    // empty.
    abreRegistro(0);
    TFrmPadrao::TBNovoClick();
    const QDateTime agora = relogio().agora();
    m_data = agora.date();
    // Seconds are kept and milliseconds dropped; for example, 14:05:33.870 becomes 14:05:33. It
    // shows here with seconds, although abreRegistro shows only HH:mm.
    m_hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    DBEdit2->setText(m_data.toString(u("dd/MM/yyyy")));
    DBEdit3->setText(m_hora.toString(u("HH:mm:ss")));
    EditCodigo->setFocus();
}

bool TfrmConsumidorComanda::salva()
{
    // Outside insert or edit there is nothing to save, so the result is false.
    if (!CdsPadrao->editando())
        return false;
    ConsumidorComanda c;
    c.id = m_id;
    c.numComanda = EditCodigo->text().trimmed().toInt();
    c.contato = EditNome->text();
    c.telefone = EditTelefone->text();
    c.documento = DBEdit1->text();
    c.data = m_data;
    c.hora = m_hora;
    c.codLoja = CODLOJA();
    ConsumidoresComanda consumidores(dm());
    // The rules check the required fields, then a blocked card, then the card's use.
    try {
        if (CdsPadrao->estado() == ConjuntoDados::Estado::Inserindo)
            consumidores.insere(c);
        else
            consumidores.altera(c);
    } catch (const ConsumidorInvalido& f) {
        MensagemAtencao(f.mensagem());
        (f.campo() == ConsumidorInvalido::Campo::Comanda ? EditCodigo : EditNome)->setFocus();
        return false;
    }
    // The data set's own pending change is discarded, since the row was already stored through
    // ConsumidoresComanda and is read back next.
    CdsPadrao->CancelUpdates();
    // The stored row with its new ID: deleting it now removes this very row.
    abreRegistro(c.id);
    TrataBotao();
    return true;
}

void TfrmConsumidorComanda::TBSalvarClick()
{
    salva();
}

void TfrmConsumidorComanda::TBDeletarClick()
{
    // Nothing happens when no row is shown or a record is being edited.
    if (m_id == 0 || CdsPadrao->editando())
        return;
    ConsumidoresComanda(dm()).exclui(m_id);
    abreRegistro(0);
    Mensagem(u("Exclusão efetuada com sucesso!"));
}

void TfrmConsumidorComanda::TBVisulizarClick()
{
    if (CdsPadrao->editando())
        TBCancelarClick();
    // When nothing is chosen the search returns 0, and abreRegistro(0) leaves the window empty.
    abreRegistro(TfrmPesquisaCmdConsumidor::escolhe(dm(), CODLOJA(), this));
}
