/*
 * Edits the routing rows that tie a printing list, a department (optionally a sub-department) and
 * a printer. The row is held in the ConjuntoDados m_registro, and the tree combo is bound to it
 * through COD_DEPART and COD_SUBDEPART. The list and printer combos are plain QComboBoxes that
 * carregaEscolhas fills and mostraLookups sets from the row. A save builds a VinculoImpressora
 * from both sources and checks the Resultado that VinculosImpressora returns. The tree combo
 * floats over the placeholder m_lugarCombo and is placed again on show, on resize and on the
 * placeholder's moves; outside editing a label covers it.
 */
#include "TfrmVinculaImpressoraDptoSubDpto.h"

#include "CadastroImpressao.h"
#include "VinculosImpressora.h"
#include "data/TDMXAL.h"
#include "platform/Utilidades.h"
#include "ui/BarraCadastro.h"
#include "ui/ConjuntoDados.h"
#include "ui/TComboTree.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Hands the tree combo the records of a named query as a list.
QList<QSqlRecord> linhas(TDMXAL& dm, const char* nome)
{
    QList<QSqlRecord> r;
    QSqlQuery q = dm.executa(u(nome));
    while (q.next())
        r.append(q.record());
    return r;
}

void escolheDado(QComboBox* combo, const QVariant& valor)
{
    // A null value clears the selection. A code that is not among the items also gets -1 from
    // findData and shows empty.
    combo->setCurrentIndex(valor.isNull() ? -1 : combo->findData(valor.toInt()));
}
} // namespace

TfrmVinculaImpressoraDptoSubDpto::TfrmVinculaImpressoraDptoSubDpto(TDMXAL& dm, QWidget* parent)
    : JanelaCadastro(parent), m_dm(dm)
{
    setObjectName(u("frmVinculaImpressoraDptoSubDpto"));
    setWindowTitle(u("Vincular Impressoras com Departamento"));
    ToolBar1->TBVisulizar->setVisible(false);

    m_registro = new ConjuntoDados(dm, this);
    m_registro->setObjectName(u("qrInsertImpVinculada"));

    auto* campos = new QFormLayout(PanelCentral);
    m_lugarCombo = new QWidget(PanelCentral);
    m_lugarCombo->setFixedHeight(23);
    m_lugarCombo->setMinimumWidth(420);
    // The filter follows the placeholder's moves and resizes so that the floating combo stays on
    // top of it.
    m_lugarCombo->installEventFilter(this);
    DBLookupLista = new QComboBox(PanelCentral);
    DBLookupLista->setObjectName(u("DBLookupLista"));
    DBLookupImpressora = new QComboBox(PanelCentral);
    DBLookupImpressora->setObjectName(u("DBLookupImpressora"));
    campos->addRow(u("Departamento / SubDepartamento"), m_lugarCombo);
    campos->addRow(u("Lista"), DBLookupLista);
    campos->addRow(u("Impressora"), DBLookupImpressora);

    m_grade = new QStandardItemModel(0, 4, this);
    m_grade->setHorizontalHeaderLabels(
        {u("Lista"), u("Impressora"), u("Departamento"), u("SubDepartamento")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u("DBGrid1"));
    DBGrid1->setModel(m_grade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < 3; ++c)
        DBGrid1->setColumnWidth(c, 170);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (editando())
            return;
        // The clicked row itself, by its ID: the same link may exist in other lists.
        const int id = m_grade->item(i.row(), 0)->data(Qt::UserRole).toInt();
        protegido([this, id] { abreRegistro(id); });
    });
    corpo()->addWidget(DBGrid1, 1);

    // The tree combo lies over the window, not in the form, so that it unfolds over the grid.
    ComboTree1 = new TComboTree(this);
    ComboTree1->setDataSource(m_registro);
    ComboTree1->setDataField(u("COD_DEPART"));
    ComboTree1->setDataFieldSub(u("COD_SUBDEPART"));
    ComboTree1->setTipoDad(TTypeDad::cbtDepto);
    ComboTree1->setTipoBco(TTypeBco::cbtSqlServer);
    ComboTree1->setDataSource_Dep([this] { return linhas(m_dm, "SqlDepart1"); });
    ComboTree1->setDataSource_Sub([this] { return linhas(m_dm, "SQLSubDepart1"); });
    ComboTree1->setDataSource_Sec([this] { return linhas(m_dm, "SQLSecao1"); });
    defineTeclasProprias(ComboTree1->tree);
    pnCombotree = new QLabel(this);
    pnCombotree->setObjectName(u("pnCombotree"));
    pnCombotree->setFrameShape(QFrame::Panel);
    pnCombotree->setFrameShadow(QFrame::Sunken);
    pnCombotree->setAutoFillBackground(true);
    pnCombotree->setIndent(4);
    // The floating combo is not in the form layout, so its tab order before the two lookups is set
    // by hand.
    setTabOrder(ComboTree1, DBLookupLista);
    setTabOrder(DBLookupLista, DBLookupImpressora);
    resize(760, 520);
}

void TfrmVinculaImpressoraDptoSubDpto::showEvent(QShowEvent* evento)
{
    JanelaCadastro::showEvent(evento);
    if (evento->spontaneous())
        return;
    protegido([this] {
        // The choices are loaded before the row is opened, so mostraLookups can find the row's
        // codes among the items.
        carregaEscolhas();
        abreRegistro(0);
        carregaGrade();
    });
    // The combo is outside the layout, so it is placed again on every program-sent show.
    posicionaCombo();
}

void TfrmVinculaImpressoraDptoSubDpto::resizeEvent(QResizeEvent* evento)
{
    JanelaCadastro::resizeEvent(evento);
    posicionaCombo();
}

bool TfrmVinculaImpressoraDptoSubDpto::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == m_lugarCombo &&
        (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
        posicionaCombo();
    // The combo lies outside the form: Enter on it goes on to the list.
    if (alvo == ComboTree1->edit && evento->type() == QEvent::KeyPress &&
        ehEnter(static_cast<QKeyEvent*>(evento)->key())) {
        DBLookupLista->setFocus();
        // Returning true consumes the Enter, so it reaches nothing else.
        return true;
    }
    return JanelaCadastro::eventFilter(alvo, evento);
}

void TfrmVinculaImpressoraDptoSubDpto::posicionaCombo()
{
    // Skipped while ComboTree1 has not been built yet.
    if (!ComboTree1)
        return;
    const QPoint p = m_lugarCombo->mapTo(this, QPoint(0, 0));
    ComboTree1->move(p);
    // When closed, the combo takes the placeholder's 23-pixel height. When unfolded, it keeps its
    // own height so that the tree spans over the grid.
    ComboTree1->resize(m_lugarCombo->width(), ComboTree1->aberto() ? ComboTree1->height() : 23);
    // The cover label takes exactly the placeholder's rectangle.
    pnCombotree->setGeometry(QRect(p, m_lugarCombo->size()));
    if (pnCombotree->isVisible())
        pnCombotree->raise();
}

QWidget* TfrmVinculaImpressoraDptoSubDpto::primeiroCampo() const
{
    return ComboTree1;
}

void TfrmVinculaImpressoraDptoSubDpto::estadoMudou()
{
    DBGrid1->setEnabled(!editando());
    ComboTree1->setEnabled(editando());
    if (!editando())
        ComboTree1->fecha();
    // The cover shows the combo's text outside editing and is raised over the disabled combo, so
    // the department stays readable.
    pnCombotree->setText(ComboTree1->texto());
    pnCombotree->setVisible(!editando());
    if (!editando())
        pnCombotree->raise();
}

void TfrmVinculaImpressoraDptoSubDpto::carregaEscolhas()
{
    DBLookupLista->clear();
    for (const ListaImpressao& l : CadastroListas(m_dm).todas())
        DBLookupLista->addItem(l.descricao, l.codigo);
    DBLookupImpressora->clear();
    for (const Impressora& i : CadastroImpressoras(m_dm).todas())
        DBLookupImpressora->addItem(i.descricao, i.codigo);
}

void TfrmVinculaImpressoraDptoSubDpto::carregaGrade()
{
    m_grade->removeRows(0, m_grade->rowCount());
    for (const LinhaVinculo& l : VinculosImpressora(m_dm).grade()) {
        auto* lista = new QStandardItem(l.lista);
        lista->setData(l.vinculo.id, Qt::UserRole);
        m_grade->appendRow({lista, new QStandardItem(l.impressora),
                            new QStandardItem(l.departamento),
                            new QStandardItem(l.subDepartamento)});
        // The row shown in the form is selected again after the grid is rebuilt.
        if (l.vinculo.id == m_id)
            DBGrid1->selectRow(m_grade->rowCount() - 1);
    }
}

void TfrmVinculaImpressoraDptoSubDpto::mostraLookups()
{
    // A closed or empty record set clears both lookups.
    const bool temLinha = m_registro->ativo() && !m_registro->vazio();
    escolheDado(DBLookupLista, temLinha ? m_registro->valor(u("COD_LISTA")) : QVariant());
    escolheDado(DBLookupImpressora, temLinha ? m_registro->valor(u("COD_IMP")) : QVariant());
}

void TfrmVinculaImpressoraDptoSubDpto::abreRegistro(int id)
{
    // ID 0 or an unknown ID opens an empty set, which leaves m_id at 0 and temRegistro false.
    m_registro->abre(Catalogo::texto(u("qrVinculoImpressora"), m_dm.motor()), {{u("ID"), id}});
    m_id = m_registro->vazio() ? 0 : m_registro->valor(u("ID")).toInt();
    ComboTree1->mostraRegistro();
    mostraLookups();
    defineEstado(Estado::Navegando);
}

void TfrmVinculaImpressoraDptoSubDpto::novoRegistro()
{
    // Append needs an open set, so a set that was never opened is first opened empty.
    if (!m_registro->ativo())
        abreRegistro(0);
    m_registro->Append();
    ComboTree1->mostraRegistro();
    // Both lookups start empty. Saving without a choice sends 0, which insere rejects.
    DBLookupLista->setCurrentIndex(-1);
    DBLookupImpressora->setCurrentIndex(-1);
}

void TfrmVinculaImpressoraDptoSubDpto::editaRegistro()
{
    m_registro->Edit();
}

bool TfrmVinculaImpressoraDptoSubDpto::gravaRegistro(bool inserindo)
{
    VinculoImpressora v;
    v.id = m_id;
    // No selection gives 0 (index -1) rather than the data of some item.
    v.lista = DBLookupLista->currentIndex() >= 0 ? DBLookupLista->currentData().toInt() : 0;
    v.impressora =
        DBLookupImpressora->currentIndex() >= 0 ? DBLookupImpressora->currentData().toInt() : 0;
    v.departamento = m_registro->valor(u("COD_DEPART")).toInt();
    const QVariant sub = m_registro->valor(u("COD_SUBDEPART"));
    // A null sub-department leaves subDepartamento empty, and it is written as a NULL
    // COD_SUBDEPART.
    if (!sub.isNull())
        v.subDepartamento = sub.toInt();
    VinculosImpressora vinculos(m_dm);
    const auto resultado = inserindo ? vinculos.insere(v) : vinculos.altera(v);
    if (resultado != VinculosImpressora::Resultado::Gravado) {
        Mensagem(VinculosImpressora::mensagem(resultado));
        // Focus goes to the field the result names. Repetido leaves the focus where it is.
        if (resultado == VinculosImpressora::Resultado::ListaInvalida)
            DBLookupLista->setFocus();
        else if (resultado == VinculosImpressora::Resultado::DepartamentoInvalido)
            ComboTree1->setFocus();
        else if (resultado == VinculosImpressora::Resultado::ImpressoraInvalida)
            DBLookupImpressora->setFocus();
        return false;
    }
    // insere writes the new ID into v.id, so after an insert the new row is reopened, and after an
    // update the same ID is.
    abreRegistro(v.id);
    carregaGrade();
    Mensagem(inserindo ? u("Inclusão efetuada com sucesso!")
                       : u("Alteração efetuada com sucesso!"));
    return true;
}

void TfrmVinculaImpressoraDptoSubDpto::excluiRegistro()
{
    // The row is removed by m_id. The form is then cleared and the grid reloaded without it.
    VinculosImpressora(m_dm).exclui(m_id);
    Mensagem(u("Exclusão efetuada com sucesso!"));
    abreRegistro(0);
    carregaGrade();
}
