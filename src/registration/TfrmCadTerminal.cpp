/*
 * Edits terminal records inside a registration window. The constructor builds the code,
 * description, list and count fields and eight two-choice switches. The base window's record
 * actions call back into novoRegistro, gravaRegistro, excluiRegistro and pesquisaRegistro. Records
 * are read through Terminais and shown by mostra, and terminalDigitado reads the widgets back into
 * a Terminal for saving. m_codigo holds the code of the record shown, and altera and exclui both
 * use it, so abreRegistro refreshes it after every save or delete.
 */
#include "TfrmCadTerminal.h"

#include "TfrmPesquisaTerminal.h"
#include "platform/Utilidades.h"
#include "printing/CadastroImpressao.h"
#include "ui/CampoMaiusculo.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
// Builds a group box with two radio buttons, the first meaning yes and the second no; valorSwitch
// and defineSwitch rely on that order of children. The buttons are named after the group plus
// "Sim" or "Nao", and neither starts checked.
QGroupBox* switchSimNao(QWidget* pai, const char* nome, const char* titulo, const char* sim = "Sim",
                        const char* nao = "Não")
{
    auto* g = new QGroupBox(u(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* linha = new QHBoxLayout(g);
    auto* a = new QRadioButton(u(sim), g);
    a->setObjectName(QString::fromLatin1(nome) + u("Sim"));
    auto* b = new QRadioButton(u(nao), g);
    b->setObjectName(QString::fromLatin1(nome) + u("Nao"));
    linha->addWidget(a);
    linha->addWidget(b);
    linha->addStretch();
    return g;
}

// Reads an optional integer: blank or non-numeric text gives a null int QVariant instead of 0, so
// an empty field stays distinct from zero. For example " 12 " gives 12 and "" gives null.
QVariant numero(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

// The reverse of numero: a null value shows as an empty field, and anything else shows as its
// integer.
QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toInt());
}
} // namespace

// Gives "T" only when the first radio button is checked; with none checked, or no buttons at all,
// the result is "F".
QString TfrmCadTerminal::valorSwitch(QGroupBox* grupo)
{
    const auto botoes = grupo->findChildren<QRadioButton*>();
    return !botoes.isEmpty() && botoes.first()->isChecked() ? u("T") : u("F");
}

// Any value other than "T" selects the second button. A group without exactly two buttons is left
// untouched.
void TfrmCadTerminal::defineSwitch(QGroupBox* grupo, const QString& valor)
{
    const auto botoes = grupo->findChildren<QRadioButton*>();
    if (botoes.size() == 2)
        botoes[valor == u("T") ? 0 : 1]->setChecked(true);
}

TfrmCadTerminal::TfrmCadTerminal(TDMXAL& dm, QWidget* parent) : JanelaCadastro(parent), m_dm(dm)
{
    setObjectName(u("frmCadTerminal"));
    setWindowTitle(u("Cadastrar Terminais"));
    auto* grade = new QGridLayout(PanelCentral);
    auto* campos = new QFormLayout;
    DBEdit1 = new QLineEdit(PanelCentral);
    DBEdit1->setObjectName(u("DBEdit1"));
    // Only digits from 0 up to Terminais::kMaiorCodigo are accepted, at most five characters.
    DBEdit1->setValidator(new QIntValidator(0, Terminais::kMaiorCodigo, DBEdit1));
    DBEdit1->setMaxLength(5);
    DBEdit1->setMaximumWidth(90);
    DBEdit1->installEventFilter(this);
    edDescricao = new QLineEdit(PanelCentral);
    edDescricao->setObjectName(u("edDescricao"));
    edDescricao->setMaxLength(Terminais::kTamanhoDescricao);
    emMaiusculas(edDescricao);
    DBLookupLista = new QComboBox(PanelCentral);
    DBLookupLista->setObjectName(u("DBLookupLista"));
    DbQuantEspecial = new QLineEdit(PanelCentral);
    DbQuantEspecial->setObjectName(u("DbQuantEspecial"));
    DbQuantEspecial->setValidator(new QIntValidator(0, 32767, DbQuantEspecial));
    DbQuantEspecial->setMaximumWidth(90);
    DBEdit9 = new QLineEdit(PanelCentral);
    DBEdit9->setObjectName(u("DBEdit9"));
    DBEdit9->setValidator(new QIntValidator(0, 32767, DBEdit9));
    DBEdit9->setMaximumWidth(90);
    DBEdit2 = new QLineEdit(PanelCentral);
    DBEdit2->setObjectName(u("DBEdit2"));
    // Digits only (Backspace and Enter work as always).
    DBEdit2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u("[0-9]{0,9}")), DBEdit2));
    DBEdit2->setMaximumWidth(120);
    campos->addRow(u("Código"), DBEdit1);
    campos->addRow(u("Descrição"), edDescricao);
    campos->addRow(u("Lista"), DBLookupLista);
    campos->addRow(u("Qtde Linhas"), DbQuantEspecial);
    campos->addRow(u("Qtde Colunas"), DBEdit9);
    campos->addRow(u("Cód. do Atalho"), DBEdit2);
    grade->addLayout(campos, 0, 0, 1, 2);
    rgAtivo = switchSimNao(PanelCentral, "rgAtivo", " &Ativo ");
    rgBalanca = switchSimNao(PanelCentral, "rgBalanca", " &Terminal Com Balança");
    rgEnviaPcoBal = switchSimNao(PanelCentral, "rgEnviaPcoBal", " &Envia Preço Balança");
    rgMesa = switchSimNao(PanelCentral, "rgMesa", " &Identifica Mesa");
    rgImprime = switchSimNao(PanelCentral, "rgImprime", "Imprime");
    rgVendedor = switchSimNao(PanelCentral, "rgVendedor", "Vendedor");
    rgIdentificaVendedor =
        switchSimNao(PanelCentral, "rgIdentificaVendedor", "Identificação Vendedor",
                     "Uma vez no inicio", "Por Comanda");
    rgSenhaVendedor = switchSimNao(PanelCentral, "rgSenhaVendedor", "Senha Para Vendedor");
    const QList<QGroupBox*> switches{rgAtivo,   rgBalanca,  rgEnviaPcoBal,        rgMesa,
                                     rgImprime, rgVendedor, rgIdentificaVendedor, rgSenhaVendedor};
    // Places two switches per row, starting at grid row 1 under the form in row 0. For example,
    // index 5 (rgVendedor) lands at row 1 + 5/2 = 3, column 5%2 = 1.
    for (int i = 0; i < switches.size(); ++i)
        grade->addWidget(switches[i], 1 + i / 2, i % 2);
    // Both buttons are connected, so either change of choice enables or disables the two seller
    // switches.
    for (QRadioButton* b : rgVendedor->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this, [this] { ajustaVendedor(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(
        new QLabel(u("O código do terminal deverá ser o número final do IP."), StatusBar1), 1);
    corpo()->addStretch();
    corpo()->addWidget(StatusBar1);
    resize(600, 520);
}

// Only a show triggered by the application, not a spontaneous one from the window system, opens
// code 0, which abreRegistro turns into an empty Terminal in browse state.
void TfrmCadTerminal::showEvent(QShowEvent* evento)
{
    JanelaCadastro::showEvent(evento);
    if (!evento->spontaneous())
        protegido([this] { abreRegistro(0); });
}

bool TfrmCadTerminal::event(QEvent* evento)
{
    // Each activation reads the printing lists again (another window may have added one).
    if (evento->type() == QEvent::WindowActivate && !editando())
        protegido([this] { carregaListas(); });
    return JanelaCadastro::event(evento);
}

bool TfrmCadTerminal::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == DBEdit1 && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // A message box or menu taking the focus is no leaving of the field.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            protegido([this] { saiDoCodigo(); });
    }
    return JanelaCadastro::eventFilter(alvo, evento);
}

void TfrmCadTerminal::saiDoCodigo()
{
    // The lookup applies only while a record is being inserted or edited.
    if (!editando())
        return;
    const QString typed = DBEdit1->text().trimmed();
    // The record's own code, left unchanged while editing: nothing to look for, and what was
    // typed in the other fields stays.
    if (estado() == Estado::Editando && typed == QString::number(m_codigo))
        return;
    // When no terminal has the typed code, everything typed stays as it is, including a changed
    // code while editing.
    Terminais terminais(m_dm);
    if (!terminais.RegistroExiste(typed))
        return;
    // The existing terminal replaces the record being typed, as the cancel button would.
    const int existente = typed.toInt();
    cancelaRegistro();
    TrataBotao();
    abreRegistro(existente);
}

QWidget* TfrmCadTerminal::primeiroCampo() const
{
    return DBEdit1;
}

void TfrmCadTerminal::carregaListas()
{
    // The selection is remembered by its code and found again after refilling. If that list is
    // gone, or nothing was chosen, findData or the invalid value gives -1 and the combo ends with
    // no selection.
    const QVariant atual = DBLookupLista->currentData();
    DBLookupLista->clear();
    for (const ListaImpressao& l : CadastroListas(m_dm).todas())
        DBLookupLista->addItem(l.descricao, l.codigo);
    DBLookupLista->setCurrentIndex(atual.isValid() ? DBLookupLista->findData(atual) : -1);
}

void TfrmCadTerminal::ajustaVendedor()
{
    // The seller's identification and password apply only when a seller is asked for.
    const bool vendedor = valorSwitch(rgVendedor) == u("T");
    rgIdentificaVendedor->setEnabled(vendedor);
    rgSenhaVendedor->setEnabled(vendedor);
}

void TfrmCadTerminal::mostra(const Terminal& t)
{
    // Code 0, from a new or missing record, shows as an empty field rather than "0".
    DBEdit1->setText(t.codigo > 0 ? QString::number(t.codigo) : QString());
    edDescricao->setText(t.descricao);
    // The lists are loaded on first need, for instance when showEvent opens a record before any
    // activation event has filled them.
    if (DBLookupLista->count() == 0)
        carregaListas();
    // List 0 means none, so no entry is selected.
    DBLookupLista->setCurrentIndex(t.lista > 0 ? DBLookupLista->findData(t.lista) : -1);
    DbQuantEspecial->setText(texto(t.linhas));
    DBEdit9->setText(texto(t.colunas));
    DBEdit2->setText(texto(t.atalhos));
    defineSwitch(rgAtivo, t.ativo);
    defineSwitch(rgBalanca, t.balanca);
    defineSwitch(rgEnviaPcoBal, t.enviaPrecoBalanca);
    defineSwitch(rgMesa, t.mesa);
    defineSwitch(rgImprime, t.imprime);
    defineSwitch(rgVendedor, t.vendedor);
    defineSwitch(rgIdentificaVendedor, t.identificaUmaVez);
    defineSwitch(rgSenhaVendedor, t.senhaVendedor);
    // This runs after the switches are set so the seller-dependent switches match the record.
    // setChecked on a button that is already checked emits no toggled signal, so the connection
    // alone would not cover that case.
    ajustaVendedor();
}

Terminal TfrmCadTerminal::terminalDigitado() const
{
    Terminal t;
    // An empty or invalid code becomes 0 through toInt.
    t.codigo = DBEdit1->text().trimmed().toInt();
    t.descricao = edDescricao->text();
    // No selection gives list 0, the same meaning mostra gives it.
    t.lista = DBLookupLista->currentIndex() >= 0 ? DBLookupLista->currentData().toInt() : 0;
    t.linhas = numero(DbQuantEspecial);
    t.colunas = numero(DBEdit9);
    t.atalhos = numero(DBEdit2);
    t.ativo = valorSwitch(rgAtivo);
    t.balanca = valorSwitch(rgBalanca);
    t.enviaPrecoBalanca = valorSwitch(rgEnviaPcoBal);
    t.mesa = valorSwitch(rgMesa);
    t.imprime = valorSwitch(rgImprime);
    t.vendedor = valorSwitch(rgVendedor);
    t.identificaUmaVez = valorSwitch(rgIdentificaVendedor);
    t.senhaVendedor = valorSwitch(rgSenhaVendedor);
    return t;
}

void TfrmCadTerminal::abreRegistro(int codigo)
{
    // A code with no record, such as 0, yields no terminal. m_codigo then becomes 0 and an empty
    // Terminal is shown, so temRegistro reports false.
    const std::optional<Terminal> t = Terminais(m_dm).procura(codigo);
    m_codigo = t ? t->codigo : 0;
    m_gravado = t.value_or(Terminal{});
    mostra(m_gravado);
    defineEstado(Estado::Navegando);
}

void TfrmCadTerminal::novoRegistro()
{
    mostra(Terminal{});
}

// Inserting stores t as a new row. Editing passes m_codigo, the code from before the edit, so the
// code itself can change. A TerminalInvalido shows its message, moves the focus to the field it
// names and returns false, leaving the record in edit.
bool TfrmCadTerminal::gravaRegistro(bool inserindo)
{
    const Terminal t = terminalDigitado();
    Terminais terminais(m_dm);
    try {
        if (inserindo)
            terminais.insere(t);
        else
            terminais.altera(m_codigo, t);
    } catch (const TerminalInvalido& f) {
        Mensagem(f.mensagem());
        switch (f.campo()) {
        case TerminalInvalido::Campo::Codigo:
            DBEdit1->setFocus();
            break;
        case TerminalInvalido::Campo::Descricao:
            edDescricao->setFocus();
            break;
        case TerminalInvalido::Campo::Lista:
            DBLookupLista->setFocus();
            break;
        }
        return false;
    }
    // The record is reopened by the saved code, so m_codigo follows a changed code and the window
    // returns to browse state.
    abreRegistro(t.codigo);
    Mensagem(u("Operação realizada com sucesso!"));
    return true;
}

void TfrmCadTerminal::excluiRegistro()
{
    Terminais(m_dm).exclui(m_codigo);
    Mensagem(u("Exclusão efetuada com sucesso!"));
    // Opening code 0 leaves the window with no record after the delete.
    abreRegistro(0);
}

void TfrmCadTerminal::pesquisaRegistro()
{
    const int cod = TfrmPesquisaTerminal::escolhe(m_dm, this);
    // When the search returns 0 or less (nothing chosen), the record shown stays.
    if (cod > 0)
        abreRegistro(cod);
}
