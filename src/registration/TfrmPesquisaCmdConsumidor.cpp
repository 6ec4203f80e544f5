/*
 * A search dialog for consumer card links that shows its own seven-column table in place of the
 * inherited grid. Enter in the search field runs PesquisaLista, which queries ConsumidoresComanda
 * by contact or by document, as the radio buttons choose, and refills the table. A double click
 * stores the row's ID in m_codigo and closes the dialog, and escolhe returns that ID after the
 * modal run.
 */
#include "TfrmPesquisaCmdConsumidor.h"

#include "ConsumidoresComanda.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPesquisaCmdConsumidor::TfrmPesquisaCmdConsumidor(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPesquisa(dm, codLoja, parent)
{
    setObjectName(u("frmPesquisaCmdConsumidor"));
    setWindowTitle(u("Pesquisa Comanda "));
    auto* opcoes = new QHBoxLayout;
    rbContato = new QRadioButton(u("Contato"), this);
    rbContato->setObjectName(u("rbContato"));
    rbContato->setChecked(true);
    rbDocumento = new QRadioButton(u("Documento"), this);
    rbDocumento->setObjectName(u("rbDocumento"));
    opcoes->addWidget(rbContato);
    opcoes->addWidget(rbDocumento);
    opcoes->addStretch();
    // Its own grid in place of the inherited one.
    DBGrid->setVisible(false);
    m_grade = new QStandardItemModel(0, 7, this);
    m_grade->setHorizontalHeaderLabels(
        {u("ID"), u("Contato"), u("Telefone"), u("Comanda"), u("Data"), u("Hora"), u("Documento")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u("DBGrid1"));
    DBGrid1->setModel(m_grade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 50);
    DBGrid1->setColumnWidth(1, 200);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The ID comes from the UserRole data of column 0, not from the text shown.
        m_codigo = m_grade->item(i.row(), 0)->data(Qt::UserRole).toInt();
        close();
    });
    auto* painel = DBGrid->parentWidget();
    auto* layout = static_cast<QVBoxLayout*>(painel->layout());
    // The radio buttons go directly under the search field.
    layout->insertLayout(layout->indexOf(EditPesquisa) + 1, opcoes);
    layout->insertWidget(layout->indexOf(DBGrid), DBGrid1, 1);
    resize(720, 440);
}

void TfrmPesquisaCmdConsumidor::FormShow()
{
    // The list stays empty until Enter.
    TFrmPesquisa::FormShow();
    m_grade->removeRows(0, m_grade->rowCount());
}

void TfrmPesquisaCmdConsumidor::PesquisaLista(const QString& texto)
{
    QList<ConsumidorComanda> linhas;
    try {
        linhas = ConsumidoresComanda(dm()).pesquisa(texto, rbDocumento->isChecked());
    } catch (const Falha& f) {
        // A query failure is rethrown with a context prefix. The table keeps its earlier rows,
        // because it is cleared only after a successful query.
        throw Falha(u("Problemas ao consultar comanda ") + f.mensagem());
    }
    m_grade->removeRows(0, m_grade->rowCount());
    for (const ConsumidorComanda& c : linhas) {
        auto* id = new QStandardItem(QString::number(c.id));
        id->setData(c.id, Qt::UserRole);
        m_grade->appendRow({id, new QStandardItem(c.contato), new QStandardItem(c.telefone),
                            new QStandardItem(QString::number(c.numComanda)),
                            new QStandardItem(c.data.toString(u("dd/MM/yyyy"))),
                            new QStandardItem(c.hora.toString(u("HH:mm"))),
                            new QStandardItem(c.documento)});
    }
    // The first row is selected so that Down moves straight into it.
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

void TfrmPesquisaCmdConsumidor::FormKeyPress(QChar& Key)
{
    if (Key == QLatin1Char('\r') && EditPesquisa->hasFocus()) {
        Key = QChar();
        PesquisaLista(EditPesquisa->text());
        return;
    }
    TFrmPesquisa::FormKeyPress(Key);
}

void TfrmPesquisaCmdConsumidor::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Down in the search field moves into the table and selects the first row if no row is
    // current.
    if (Key == Qt::Key_Down && EditPesquisa->hasFocus()) {
        Key = 0;
        DBGrid1->setFocus();
        if (!DBGrid1->currentIndex().isValid() && m_grade->rowCount() > 0)
            DBGrid1->selectRow(0);
        return;
    }
    // Left and Right inside the table skip the base window's handling.
    if ((Key == Qt::Key_Left || Key == Qt::Key_Right) && DBGrid1->hasFocus())
        return;
    TFrmPesquisa::FormKeyDown(Key, Shift);
}

int TfrmPesquisaCmdConsumidor::escolhe(TDMXAL& dm, int codLoja, QWidget* parent)
{
    // The dialog runs modally on the stack; after exec returns, m_codigo can still be read.
    TfrmPesquisaCmdConsumidor pesquisa(dm, codLoja, parent);
    pesquisa.exec();
    return pesquisa.CodPesquisa();
}
