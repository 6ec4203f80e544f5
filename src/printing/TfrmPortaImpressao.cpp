/*
 * Edits the printers table: a description and a port, where the port is typed or taken from the
 * installed printer names passed in. Each load goes through abreRegistro, which remembers the
 * saved description and port so that a save can skip an unchanged record. carregaGrade rebuilds
 * the grid after every successful save and every delete. Clicking a grid row loads that printer
 * only while not editing, and estadoMudou also disables the grid during editing.
 */
#include "TfrmPortaImpressao.h"

#include "CadastroImpressao.h"
#include "TfrmPesquisaImpressoras.h"
#include "platform/Utilidades.h"
#include "ui/CampoMaiusculo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPortaImpressao::TfrmPortaImpressao(TDMXAL& dm, const QStringList& instaladas, QWidget* parent)
    : JanelaCadastro(parent), m_dm(dm)
{
    setObjectName(u("frmPortaImpressao"));
    setWindowTitle(u("Impressoras "));
    // The names as the routing compares them (the first 50 characters).
    for (const QString& nome : instaladas)
        m_instaladas.append(nome.left(CadastroImpressoras::kTamanhoDescricao));
    auto* campos = new QFormLayout(PanelCentral);
    edDescricao = new QLineEdit(PanelCentral);
    edDescricao->setObjectName(u("edDescricao"));
    edDescricao->setMaxLength(CadastroImpressoras::kTamanhoDescricao);
    emMaiusculas(edDescricao);
    cbPorta = new QComboBox(PanelCentral);
    cbPorta->setObjectName(u("cbPorta"));
    cbPorta->setEditable(true);
    // NoInsert: a typed port stays as edit text and is never added to the list of installed
    // printers.
    cbPorta->setInsertPolicy(QComboBox::NoInsert);
    cbPorta->lineEdit()->setMaxLength(CadastroImpressoras::kTamanhoPorta);
    cbPorta->setMinimumWidth(360);
    campos->addRow(u("Nome Impressora"), edDescricao);
    campos->addRow(u("Porta para Impressão"), cbPorta);

    m_grade = new QStandardItemModel(0, 2, this);
    m_grade->setHorizontalHeaderLabels({u("Nome Impressora"), u("Porta")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u("DBGrid1"));
    DBGrid1->setModel(m_grade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 220);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (editando())
            return;
        // The printer code travels in the UserRole of the first column, set in carregaGrade.
        const int cod = m_grade->item(i.row(), 0)->data(Qt::UserRole).toInt();
        protegido([this, cod] { abreRegistro(cod); });
    });
    corpo()->addWidget(DBGrid1, 1);
    resize(620, 440);
}

void TfrmPortaImpressao::showEvent(QShowEvent* evento)
{
    JanelaCadastro::showEvent(evento);
    if (evento->spontaneous())
        return;
    // The combo is cleared before it is refilled on each program-sent show, so repeated shows do
    // not duplicate the names.
    cbPorta->clear();
    cbPorta->addItems(m_instaladas);
    protegido([this] {
        abreRegistro(0);
        carregaGrade();
    });
}

QWidget* TfrmPortaImpressao::primeiroCampo() const
{
    return edDescricao;
}

void TfrmPortaImpressao::estadoMudou()
{
    // A click on the grid must not replace what is being typed.
    DBGrid1->setEnabled(!editando());
}

void TfrmPortaImpressao::carregaGrade()
{
    // The grid is emptied first, so it holds exactly the rows of todas() in the order returned.
    m_grade->removeRows(0, m_grade->rowCount());
    for (const Impressora& i : CadastroImpressoras(m_dm).todas()) {
        auto* nome = new QStandardItem(i.descricao);
        nome->setData(i.codigo, Qt::UserRole);
        m_grade->appendRow({nome, new QStandardItem(i.porta)});
    }
}

void TfrmPortaImpressao::abreRegistro(int codigo)
{
    const std::optional<Impressora> i = CadastroImpressoras(m_dm).procura(codigo);
    m_codigo = i ? i->codigo : 0;
    m_descricaoGravada = i ? i->descricao : QString();
    m_portaGravada = i ? i->porta : QString();
    edDescricao->setText(m_descricaoGravada);
    cbPorta->setEditText(m_portaGravada);
    defineEstado(Estado::Navegando);
}

void TfrmPortaImpressao::novoRegistro()
{
    edDescricao->clear();
    cbPorta->setEditText(QString());
}

bool TfrmPortaImpressao::gravaRegistro(bool inserindo)
{
    CadastroImpressoras impressoras(m_dm);
    const QString descricao = edDescricao->text();
    // On an editable combo, currentText is the edited text, so a typed target that is not in the
    // list is saved as typed.
    const QString porta = cbPorta->currentText();
    try {
        if (inserindo) {
            abreRegistro(impressoras.insere(descricao, porta));
            Mensagem(u("Inclusão efetuada com sucesso!"));
        } else if (descricao == m_descricaoGravada && porta == m_portaGravada) {
            Mensagem(u("Nenhum registro alterado!"));
        } else {
            impressoras.altera({m_codigo, descricao, porta});
            abreRegistro(m_codigo);
            Mensagem(u("Alteração efetuada com sucesso!"));
        }
    } catch (const DescricaoInvalida& f) {
        Mensagem(f.mensagem());
        edDescricao->setFocus();
        return false;
    }
    carregaGrade();
    return true;
}

void TfrmPortaImpressao::excluiRegistro()
{
    CadastroImpressoras(m_dm).exclui(m_codigo);
    Mensagem(u("Exclusão efetuada com sucesso!"));
    // Reloading code 0 clears both fields and leaves temRegistro false.
    abreRegistro(0);
    carregaGrade();
}

void TfrmPortaImpressao::pesquisaRegistro()
{
    const int cod = TfrmPesquisaImpressoras::escolhe(m_dm, this);
    if (cod > 0)
        abreRegistro(cod);
}
