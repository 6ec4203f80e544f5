/*
 * Window for blocking cards of the current store, built on TFrmPadrao and its dataset CdsPadrao.
 * The card is typed in edComanda, which is not bound to the dataset. Saving parses that text and
 * writes through BloqueioCartelas, not through the dataset. It then drops the dataset's pending
 * changes and reopens the stored row by store and card. The read-only date field follows the
 * dataset through dadosMudaram, and the grid of every store's blocks is rebuilt on show and after
 * each save or delete.
 */
#include "TfrmBloqueioCartela.h"

#include "BloqueioCartelas.h"
#include "TfrmPesquisaComandaBloq.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBloqueioCartela::TfrmBloqueioCartela(TDMXAL& dm, int codLoja, QWidget* parent)
    : TFrmPadrao(dm, codLoja, parent)
{
    setObjectName(u("frmBloqueioCartela"));
    setWindowTitle(u("Bloqueio de Comandas"));
    for (QToolButton* b : {ToolButton3, TBImprimir, BtFavoritos})
        b->setVisible(false);
    // Both parameters start as null ints. abreRegistro later opens the same query with the store
    // and a card.
    CdsPadrao->defineComando(Catalogo::texto(u("sqlBloqueioCartela"), dm.motor()),
                             {{u("PCOD_LOJA"), QVariant(QMetaType::fromType<int>())},
                              {u("PCOD_CARTELA"), QVariant(QMetaType::fromType<int>())}});
    connect(CdsPadrao, &ConjuntoDados::dadosMudaram, this, [this] { mostraData(); });

    auto* coluna = new QVBoxLayout(PanelCentral);
    auto* campos = new QFormLayout;
    edComanda = new QLineEdit(PanelCentral);
    edComanda->setObjectName(u("edComanda"));
    edComanda->setMaxLength(20);
    edComanda->setMaximumWidth(160);
    edPromoIni = new QLineEdit(PanelCentral);
    edPromoIni->setObjectName(u("edPromoIni"));
    // The date is shown only: it comes from the dataset row and cannot be typed.
    edPromoIni->setReadOnly(true);
    edPromoIni->setFocusPolicy(Qt::NoFocus);
    edPromoIni->setMaximumWidth(160);
    campos->addRow(u("Comanda"), edComanda);
    campos->addRow(u("Data Bloqueio"), edPromoIni);
    coluna->addLayout(campos);
    m_lista = new QStandardItemModel(0, 2, this);
    m_lista->setHorizontalHeaderLabels({u("Comanda"), u("Data")});
    dbgEmbalagens = new QTableView(PanelCentral);
    dbgEmbalagens->setObjectName(u("dbgEmbalagens"));
    dbgEmbalagens->setModel(m_lista);
    dbgEmbalagens->setFocusPolicy(Qt::NoFocus);
    // The grid is display only, with no editing, selection or focus, so it never changes the open
    // record.
    dbgEmbalagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEmbalagens->setSelectionMode(QAbstractItemView::NoSelection);
    dbgEmbalagens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgEmbalagens->verticalHeader()->setVisible(false);
    dbgEmbalagens->horizontalHeader()->setStretchLastSection(true);
    coluna->addWidget(dbgEmbalagens, 1);
    // The menu's "Pesquisar" opens the card search as the button does.
    for (QAction* a : PopPesquisar->actions())
        connect(a, &QAction::triggered, this,
                [this] { protegido([this] { TBVisulizarClick(); }); });
    resize(460, 480);
}

void TfrmBloqueioCartela::FormShow()
{
    TFrmPadrao::FormShow();
    carregaLista();
}

void TfrmBloqueioCartela::carregaLista()
{
    m_lista->removeRows(0, m_lista->rowCount());
    for (const BloqueioCartela& b : BloqueioCartelas(dm()).lista()) {
        auto* cartela = new QStandardItem(QString::number(b.cartela));
        cartela->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lista->appendRow({cartela, new QStandardItem(b.data.toString(u("dd/MM/yyyy")))});
    }
}

void TfrmBloqueioCartela::mostraData()
{
    // A closed or empty dataset blanks the date.
    const bool temLinha = CdsPadrao->ativo() && !CdsPadrao->vazio();
    edPromoIni->setText(temLinha
                            ? TDMXAL::lerData(CdsPadrao->valor(u("DATA"))).toString(u("dd/MM/yyyy"))
                            : QString());
}

bool TfrmBloqueioCartela::RegistroExiste(const QString& Comanda)
{
    return BloqueioCartelas(dm()).RegistroExiste(CODLOJA(), Comanda);
}

void TfrmBloqueioCartela::abreRegistro(const QVariant& cartela)
{
    CdsPadrao->abre(Catalogo::texto(u("sqlBloqueioCartela"), dm().motor()),
                    {{u("PCOD_LOJA"), CODLOJA()}, {u("PCOD_CARTELA"), cartela}});
}

bool TfrmBloqueioCartela::abreBloqueio(int cartela)
{
    CdsPadrao->fecha();
    abreRegistro(cartela);
    // When there is no block, the dataset stays open but empty and the card field keeps its text.
    if (CdsPadrao->vazio())
        return false;
    edComanda->setText(QString::number(cartela));
    return true;
}

void TfrmBloqueioCartela::TBNovoClick()
{
    // Ignored while a row is being edited, so a pending insert or edit is not replaced.
    if (DsPadrao()->editando())
        return;
    TFrmPadrao::TBNovoClick();
    CdsPadrao->defineValor(u("COD_LOJA"), 1);
    // The new block is dated today at 00:00, taken from relogio().
    CdsPadrao->defineValor(u("DATA"), QDateTime(relogio().hoje(), QTime(0, 0)));
    edComanda->clear();
    edComanda->setFocus();
}

void TfrmBloqueioCartela::TBSalvarClick()
{
    ConjuntoDados& ds = *CdsPadrao;
    if (!ds.editando())
        return;
    // A blank card warns and returns instead of raising. Other bad text raises from
    // RegistroExiste's parsing before any write.
    if (edComanda->text().trimmed().isEmpty()) {
        MensagemAtencao(u("É necessário informar uma comanda!"));
        edComanda->setFocus();
        return;
    }
    // This check runs for edits too, so it refuses any card this store already blocks, the edited
    // row's own card included.
    if (RegistroExiste(edComanda->text()))
        throw Falha(u("Comanda já bloqueada"));
    const int cartela = BloqueioCartelas::numeroCartela(edComanda->text());
    BloqueioCartela b{cartela, TDMXAL::lerData(ds.valor(u("DATA"))), CODLOJA()};
    // An invalid or NULL DATA falls back to today at 00:00.
    if (!b.data.isValid())
        b.data = QDateTime(relogio().hoje(), QTime(0, 0));
    BloqueioCartelas bloqueios(dm());
    // An edit passes the row's stored store and card as the key, so the block moves to the typed
    // card.
    if (ds.estado() == ConjuntoDados::Estado::Inserindo)
        bloqueios.bloqueia(b);
    else
        bloqueios.altera(ds.valor(u("COD_LOJA")).toInt(), ds.valor(u("COD_CARTELA")).toInt(), b);
    // The stored row, read back: delete and edit act on it.
    CdsPadrao->CancelUpdates();
    abreRegistro(cartela);
    edComanda->setText(QString::number(cartela));
    TrataBotao();
    carregaLista();
}

void TfrmBloqueioCartela::TBCancelarClick()
{
    TFrmPadrao::TBCancelarClick();
    // After the base cancel, the card field shows the row's card again, or is blank when there is
    // no row.
    edComanda->setText(CdsPadrao->ativo() && !CdsPadrao->vazio()
                           ? CdsPadrao->valor(u("COD_CARTELA")).toString()
                           : QString());
}

void TfrmBloqueioCartela::TBDeletarClick()
{
    ConjuntoDados& ds = *CdsPadrao;
    // Needs an open, non-empty row that is not being edited.
    if (!ds.ativo() || ds.vazio() || ds.editando())
        return;
    // The deleted row's own card is freed, whatever the card field holds.
    const int loja = ds.valor(u("COD_LOJA")).toInt();
    const int cartela = ds.valor(u("COD_CARTELA")).toInt();
    edComanda->setText(QString::number(cartela));
    BloqueioCartelas(dm()).exclui(loja, cartela);
    // Reopened with a null card parameter in place of the deleted block.
    abreRegistro(QVariant(QMetaType::fromType<int>()));
    carregaLista();
    edComanda->clear();
}

void TfrmBloqueioCartela::TBVisulizarClick()
{
    // This window is passed to the search twice. exec blocks until the search closes.
    TfrmPesquisaComandaBloq pesquisa(dm(), CODLOJA(), this, this);
    pesquisa.exec();
}
