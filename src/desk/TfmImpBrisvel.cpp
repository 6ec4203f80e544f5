/*
 * Runs the comanda desk dialog, which adapts to budgets ("D"), kits ("K") and pre-sales ("P")
 * through sTipoForm. A number typed into edCart is loaded by m_gestao, and mostraCartao fills the
 * grid, group labels and totals from the CartaoMesa it keeps. At the end of construction an event
 * filter is installed on every child widget, so window keys (teclaJanela) and then grid keys
 * (teclaGrade) are handled before the focused control. Transfer, cancel and service actions go to
 * m_gestao or a fresh AgrupaComandas and then redraw; the chosen row is tracked by AUTONUM in
 * m_escolhido and is kept when an action is refused. The conference bill is printed from
 * pnImpressao through ImpressaoConta, and only when impressao and geral are both present.
 */
#include "TfmImpBrisvel.h"

#include "ImpressaoConta.h"
#include "PainelAgrupar.h"
#include "platform/Arquivos.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Interacao.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
QLineEdit* campoInteiro(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(u(nome));
    // The pattern allows digits only, and an empty field is accepted.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u("[0-9]*")), e));
    return e;
}

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(u(nome));
    return b;
}

QLabel* rotulo(const char* nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(u(nome));
    return l;
}
} // namespace

TfmImpBrisvel::TfmImpBrisvel(Contexto contexto, const QString& tipo, QWidget* parent)
    : QDialog(parent), sTipoForm(tipo), m_c(std::move(contexto)),
      m_gestao({m_c.dm, m_c.interacao, m_c.codLoja}, tipo)
{
    setObjectName(u("TfmImpBrisvel"));
    setWindowTitle(u("Gestão de Comandas"));
    resize(900, 600);

    Label7 = rotulo("Label7", this);
    Label7->setText(u("Comanda:"));
    edCart = new QLineEdit(this);
    edCart->setObjectName(u("edCart"));
    edCart->setMaxLength(13);
    lbGrupo1 = rotulo("lbGrupo1", this);
    lbGrupo2 = rotulo("lbGrupo2", this);
    lbGrupo2->setWordWrap(true);

    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(u("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {u("Comanda"), u("Produto"), u("."), u("Qtde"), u("Atend"), u("Status Mesa")});
    // Only the description column stretches; the others keep their size.
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);

    montaAbas();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    painelSair = new QLabel(u("  [Esc = Sair]    "), StatusBar1);
    painelCancelar = new QLabel(u("       [F8- Cancelar Comanda]"), StatusBar1);
    StatusBar1->addWidget(painelSair);
    StatusBar1->addWidget(painelCancelar);

    auto* topo = new QHBoxLayout;
    topo->addWidget(Label7);
    topo->addWidget(edCart);
    topo->addSpacing(20);
    auto* grupo = new QVBoxLayout;
    grupo->addWidget(lbGrupo1);
    grupo->addWidget(lbGrupo2);
    topo->addLayout(grupo, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(DBGrid1, 1);
    tudo->addWidget(PageComanda);
    tudo->addWidget(StatusBar1);

    // The panel gets the same database, interaction, store and form type, but its own rules
    // object.
    pnAgrupar = new PainelAgrupar({m_c.dm, m_c.interacao, m_c.codLoja}, sTipoForm, this);
    // When the grouping panel closes, the comanda label is shown again and typing goes back to the
    // comanda field.
    connect(pnAgrupar, &PainelAgrupar::fechado, this, [this] {
        Label7->setVisible(true);
        edCart->setFocus();
    });
    // mostraCartao sets m_redesenhando while it rebuilds the grid, so the cell moves it makes
    // itself do not overwrite m_escolhido. Only moves made by the user record the new row's
    // AUTONUM.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_redesenhando)
            if (const LinhaGrade* l = linhaAtual())
                m_escolhido = l->AUTONUM;
        mostraItemAtual();
    });
    // Coming back to the Comanda tab disables the other tabs again; F5, F6 and F7 enable them one
    // at a time.
    connect(PageComanda, &QTabWidget::currentChanged, this, [this] {
        if (PageComanda->currentWidget() == TabComanda)
            abaComandaAtiva();
    });
    connect(btTransfere, &QPushButton::clicked, this, &TfmImpBrisvel::btTransfereClick);
    connect(btTransfereTudo, &QPushButton::clicked, this, &TfmImpBrisvel::btTransfereTudoClick);
    connect(btCancela, &QPushButton::clicked, this, &TfmImpBrisvel::btCancelaClick);
    connect(btAddServico, &QPushButton::clicked, this, [this] { servico(true); });
    connect(btRemServico, &QPushButton::clicked, this, [this] { servico(false); });
    connect(btAgrupar, &QPushButton::clicked, this, [this] { pnAgrupar->abre(); });
    connect(btConfere, &QPushButton::clicked, this, &TfmImpBrisvel::btConfereClick);
    montaPainelImpressao();
    // FormCreate must run after montaPainelImpressao because it fills cbImpressora. filtraFilhos
    // runs last so every widget created above gets the filter; widgets created later are not
    // filtered.
    FormCreate();
    filtraFilhos();
}

TfmImpBrisvel::~TfmImpBrisvel() = default;

void TfmImpBrisvel::montaAbas()
{
    PageComanda = new QTabWidget(this);
    PageComanda->setObjectName(u("PageComanda"));
    PageComanda->setTabPosition(QTabWidget::South);
    // The tabs stay disabled until mostraCartao shows a first card.
    PageComanda->setEnabled(false);

    TabComanda = new QWidget(PageComanda);
    TabComanda->setObjectName(u("TabComanda"));
    lbTotal = rotulo("lbTotal", TabComanda);
    lbServico = rotulo("lbServico", TabComanda);
    // The amounts are what the cashier reads aloud: large and bold.
    for (QLabel* valor : {lbTotal, lbServico}) {
        QFont f = valor->font();
        f.setPointSize(14);
        f.setBold(true);
        valor->setFont(f);
    }
    btAddServico = botao("btAddServico", u("Adicionar Serviço"), TabComanda);
    btRemServico = botao("btRemServico", u("Remover Serviço"), TabComanda);
    btAgrupar = botao("btAgrupar", u("Agrupar Comandas"), TabComanda);
    btConfere = botao("btConfere", u("Conferência"), TabComanda);
    auto* lc = new QHBoxLayout(TabComanda);
    lc->addWidget(new QLabel(u("Total:"), TabComanda));
    lc->addWidget(lbTotal);
    lc->addWidget(new QLabel(u("Serviço:"), TabComanda));
    lc->addWidget(lbServico);
    lc->addStretch();
    lc->addWidget(btAddServico);
    lc->addWidget(btRemServico);
    lc->addWidget(btAgrupar);
    lc->addWidget(btConfere);

    TabTransfere = new QWidget(PageComanda);
    TabTransfere->setObjectName(u("TabTransfere"));
    lbItemTransfere = rotulo("lbItemTransfere", TabTransfere);
    edDestino = campoInteiro("edDestino", TabTransfere);
    btTransfere = botao("btTransfere", u("Transferir"), TabTransfere);
    auto* lt = new QHBoxLayout(TabTransfere);
    lt->addWidget(lbItemTransfere, 1);
    lt->addWidget(new QLabel(u("Destino:"), TabTransfere));
    lt->addWidget(edDestino);
    lt->addWidget(btTransfere);

    TabCancela = new QWidget(PageComanda);
    TabCancela->setObjectName(u("TabCancela"));
    lbItemCancela = rotulo("lbItemCancela", TabCancela);
    btCancela = botao("btCancela", u("Cancelar item"), TabCancela);
    auto* lk = new QHBoxLayout(TabCancela);
    lk->addWidget(lbItemCancela, 1);
    lk->addWidget(btCancela);

    TabTransfereTudo = new QWidget(PageComanda);
    TabTransfereTudo->setObjectName(u("TabTransfereTudo"));
    lbAtualTudo = rotulo("lbAtualTudo", TabTransfereTudo);
    edDestinoTudo = campoInteiro("edDestinoTudo", TabTransfereTudo);
    btTransfereTudo = botao("btTransfereTudo", u("Transferir"), TabTransfereTudo);
    auto* la = new QHBoxLayout(TabTransfereTudo);
    la->addWidget(lbAtualTudo, 1);
    la->addWidget(new QLabel(u("Destino:"), TabTransfereTudo));
    la->addWidget(edDestinoTudo);
    la->addWidget(btTransfereTudo);

    PageComanda->addTab(TabComanda, u("Comanda"));
    PageComanda->addTab(TabTransfere, u("[F5]-Transfere"));
    PageComanda->addTab(TabCancela, u("[F6]-Cancela"));
    PageComanda->addTab(TabTransfereTudo, u("[F7]-Transfere tudo"));
}

void TfmImpBrisvel::FormCreate()
{
    PageComanda->setCurrentWidget(TabComanda);
    lbGrupo1->clear();
    lbGrupo2->clear();
    lbGrupo1->hide();
    lbGrupo2->hide();
    lbTotal->setText(GestaoComandas::formataReais(Decimal()));
    lbServico->setText(GestaoComandas::formataReais(Decimal()));
    const IniFile ini(QDir(PastaPrograma()).filePath(kArquivoAtendimento));
    const QString nao = ini.valor(u("ATENDIMENTO"), u("NaoMostrarBotaoServico")).value_or(u("Nao"));
    // A missing key reads as "Nao", so the service buttons are shown unless the file says "SIM",
    // in any letter case.
    showBotaoServico = nao.toUpper() != QLatin1String("SIM");
    btAddServico->setVisible(showBotaoServico);
    btRemServico->setVisible(showBotaoServico);
    btConfere->setEnabled(false);
    // Without both print services the printer list stays empty; mostraCartao also keeps
    // Conferência disabled in that case.
    if (m_c.impressao && m_c.geral) {
        const ListaImpressoras l =
            ImpressaoConta(m_c.dm, *m_c.impressao, *m_c.geral, relogio(), m_c.codLoja, sTipoForm)
                .impressoras();
        cbImpressora->addItems(l.nomes);
        cbImpressora->setCurrentIndex(l.indice);
    }
    TrataFormulario(sTipoForm);
}

void TfmImpBrisvel::TrataFormulario(const QString& sTipo)
{
    // Any other type, such as "C", keeps every tab and button.
    const bool d = sTipo == QLatin1String("D"), k = sTipo == QLatin1String("K"),
               p = sTipo == QLatin1String("P");
    if (d || k || p) {
        Label7->setText(d ? u("Orçamento") : k ? u("Kit ") : u("Pre Venda"));
        // Transfers exist only for comandas: the tabs go for good.
        if ((!d || PageComanda->count() == 4) && TabTransfere) {
            delete TabTransfereTudo;
            delete TabTransfere;
            TabTransfereTudo = nullptr;
            TabTransfere = nullptr;
        }
    }
    if (k) {
        setWindowTitle(u("Controle de Kit"));
        painelCancelar->setText(u("[ F8 - Cancelar Kit]"));
        PageComanda->setTabText(PageComanda->indexOf(TabComanda), u("Kit"));
    }
    if (d || k) {
        btAddServico->hide();
        btRemServico->hide();
        btAgrupar->hide();
        btConfere->hide();
        showBotaoServico = false;
    }
    PageComanda->setCurrentWidget(TabComanda);
}

void TfmImpBrisvel::filtraFilhos()
{
    // The window sees its keys before its controls.
    const auto filhos = findChildren<QWidget*>();
    for (QWidget* w : filhos)
        w->installEventFilter(this);
}

void TfmImpBrisvel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Deferring to the next event-loop pass lets the dialog finish showing before focus moves.
    // Focus goes to the grid when a comanda is already loaded.
    QTimer::singleShot(0, this, [this] {
        if (edCart->text().isEmpty())
            edCart->setFocus();
        else
            DBGrid1->setFocus();
    });
}

void TfmImpBrisvel::AchaCartao(const QString& sCart)
{
    const auto c = m_gestao.AchaCartao(sCart);
    // An unknown comanda leaves the screen as it was.
    if (c)
        mostraCartao(*c);
}

void TfmImpBrisvel::abreCartao(const QString& cartao)
{
    edCart->setText(cartao);
    if (!cartao.isEmpty())
        AchaCartao(cartao);
}

void TfmImpBrisvel::redesenha(bool manterEscolha)
{
    const CartaoMesa& c = m_gestao.cartao();
    // The desk may have moved to another member of the group, and the field may hold a
    // number typed without Enter: it shows what the desk shows.
    bool ok = false;
    const qlonglong n = c.sCart.toLongLong(&ok);
    // The numbers are compared, not the texts, so "0007" in the field and "7" on the card count as
    // equal and the field is left alone.
    if (ok && edCart->text().toLongLong() != n)
        edCart->setText(QString::number(n));
    mostraCartao(c, manterEscolha);
}

void TfmImpBrisvel::mostraCartao(const CartaoMesa& c, bool manterEscolha)
{
    m_redesenhando = true;
    lbGrupo1->setText(c.lbGrupo1);
    lbGrupo2->setText(c.lbGrupo2);
    QFont f = lbGrupo2->font();
    f.setPointSize(c.fonteGrupo2);
    lbGrupo2->setFont(f);
    lbGrupo1->setVisible(c.grupoVisivel);
    lbGrupo2->setVisible(c.grupoVisivel);
    m_linhas = c.linhas;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaGrade& l = m_linhas[i];
        const QStringList textos{QString::number(l.NUM_COMANDA),
                                 QString::number(l.COD_PROD),
                                 l.DESCRICAO,
                                 l.VLR_QTDE.formataMilhares(3),
                                 l.COD_VEND.isNull() ? QString() : l.COD_VEND.toString(),
                                 l.StatusMesa()};
        for (int col = 0; col < textos.size(); ++col) {
            auto* celula = new QTableWidgetItem(textos[col]);
            if (col == 3)
                celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, col, celula);
        }
    }
    // Without manterEscolha the first row is chosen, or 0 when there are none. With it, the same
    // AUTONUM is looked up again, so a refused transfer re-selects the same item even if its row
    // moved. An item that is gone leaves no current cell.
    if (!manterEscolha)
        m_escolhido = m_linhas.isEmpty() ? 0 : m_linhas.first().AUTONUM;
    int linha = -1;
    for (int i = 0; i < m_linhas.size() && linha < 0; ++i)
        if (m_linhas[i].AUTONUM == m_escolhido)
            linha = i;
    if (linha >= 0)
        DBGrid1->setCurrentCell(linha, 0);
    else
        DBGrid1->setCurrentCell(-1, -1);
    m_redesenhando = false;
    lbTotal->setText(c.lbTotal);
    lbServico->setText(c.lbServico);
    // Conferência needs both the card's permission and the two print services.
    btConfere->setEnabled(c.btConfere && m_c.impressao && m_c.geral);
    PageComanda->setTabEnabled(PageComanda->indexOf(TabComanda), true);
    PageComanda->setEnabled(true);
    mostraItemAtual();
}

const LinhaGrade* TfmImpBrisvel::linhaAtual() const
{
    const int r = DBGrid1->currentRow();
    // The bounds check covers a current row that points past a grid that has just been emptied.
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

bool TfmImpBrisvel::gradeTemLinhas() const
{
    return !m_linhas.isEmpty();
}

void TfmImpBrisvel::mostraItemAtual()
{
    const LinhaGrade* l = linhaAtual();
    const QString texto = l ? QString::number(l->COD_PROD) + u("  ") + l->DESCRICAO +
                                  u("   Qtde: ") + l->VLR_QTDE.formataMilhares(3) +
                                  u("   Preço: ") + l->VLR_PRECO.formataMilhares(2) +
                                  u("   Atual: ") + QString::number(l->NUM_COMANDA)
                            : QString();
    lbItemCancela->setText(texto);
    // The transfer tabs, and the labels inside them, may have been deleted by TrataFormulario.
    if (TabTransfere)
        lbItemTransfere->setText(texto);
    if (TabTransfereTudo)
        lbAtualTudo->setText(u("Atual: ") +
                             (m_gestao.cartao().sCart.isEmpty()
                                  ? QString()
                                  : QString::number(m_gestao.cartao().sCart.toLongLong())));
}

void TfmImpBrisvel::mostraAbaComanda()
{
    PageComanda->setCurrentWidget(TabComanda);
}

void TfmImpBrisvel::abaComandaAtiva()
{
    for (QWidget* aba : {TabTransfere, TabCancela, TabTransfereTudo})
        if (aba)
            PageComanda->setTabEnabled(PageComanda->indexOf(aba), false);
}

void TfmImpBrisvel::edCartEnter()
{
    const auto digitos = GestaoComandas::digitosDoCartao(edCart->text(), m_c.prefixoComanda);
    // Input that digitosDoCartao rejects is ignored, and the field keeps what was typed.
    if (!digitos)
        return;
    bool ok = false;
    const qlonglong n = digitos->toLongLong(&ok);
    // Only the display drops leading zeros ("00012" shows "12"); the search uses the digits
    // exactly as returned.
    edCart->setText(ok ? QString::number(n) : *digitos);
    AchaCartao(*digitos);
    DBGrid1->setFocus();
}

// Returns true when the key is used up. F1 and F2 pass through unless the grouping panel is open,
// while F7, Esc and F8 are always consumed even when they do nothing.
bool TfmImpBrisvel::teclaJanela(int tecla)
{
    const bool agrupando = pnAgrupar->isVisible();
    switch (tecla) {
    case Qt::Key_F1:
        if (agrupando)
            pnAgrupar->NovoVinculo();
        return agrupando;
    case Qt::Key_F2:
        if (agrupando)
            pnAgrupar->Desagrupar();
        return agrupando;
    case Qt::Key_F7:
        // Transfer of everything applies only to comanda forms ("C") that still have the tab.
        if (!agrupando && gradeTemLinhas() && sTipoForm == QLatin1String("C") && TabTransfereTudo) {
            PageComanda->setTabEnabled(PageComanda->indexOf(TabTransfereTudo), true);
            PageComanda->setCurrentWidget(TabTransfereTudo);
            edDestinoTudo->clear();
            edDestinoTudo->setFocus();
        }
        return true;
    // Esc undoes one level: it closes grouping, then hides the open print panel (btConfereClick
    // toggles it), then leaves the dialog from the comanda field, and from anywhere else it
    // returns to the Comanda tab.
    case Qt::Key_Escape:
        if (agrupando)
            pnAgrupar->fecha();
        else if (pnImpressao->isVisible())
            btConfereClick();
        else if (edCart->hasFocus())
            reject();
        else {
            mostraAbaComanda();
            edCart->setFocus();
        }
        return true;
    case Qt::Key_F8:
        if (!agrupando && PageComanda->currentWidget() == TabComanda)
            F8();
        return true;
    default:
        return false;
    }
}

bool TfmImpBrisvel::teclaGrade(int tecla)
{
    // F5 and F6 are consumed even when the grid is empty or the tab was removed.
    if (tecla == Qt::Key_F5 || tecla == Qt::Key_F6) {
        QWidget* aba = tecla == Qt::Key_F5 ? TabTransfere : TabCancela;
        if (gradeTemLinhas() && aba) {
            PageComanda->setTabEnabled(PageComanda->indexOf(aba), true);
            if (aba == TabTransfere)
                edDestino->clear();
            PageComanda->setCurrentWidget(aba);
        }
        return true;
    }
    if (ehEnter(tecla)) {
        (showBotaoServico ? btAddServico : btAgrupar)->setFocus();
        return true;
    }
    return false;
}

void TfmImpBrisvel::F8()
{
    const LinhaGrade* l = linhaAtual();
    if (edCart->text().isEmpty() || !l) {
        m_c.interacao.mensagem(u("Nenhuma comanda foi informada."));
        return;
    }
    // The load count shows whether CancelarComanda reloaded the card. If it did, the grid is
    // redrawn from it, keeping the choice only if the cancel was refused. If it was done without a
    // reload, the grid is cleared here instead.
    const int cargas = m_gestao.cargas();
    const bool feito = m_gestao.CancelarComanda(l->DOCUMENTO);
    if (m_gestao.cargas() != cargas) {
        redesenha(!feito);
    } else if (feito) {
        // The grid empties; the totals keep their last values.
        m_linhas.clear();
        m_escolhido = 0;
        DBGrid1->setRowCount(0);
        mostraItemAtual();
    }
}

bool TfmImpBrisvel::eventFilter(QObject* alvo, QEvent* e)
{
    // Returning to the comanda field makes the Comanda tab usable again.
    if (e->type() == QEvent::FocusIn && alvo == edCart)
        PageComanda->setTabEnabled(PageComanda->indexOf(TabComanda), true);
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(alvo, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    // Window keys are checked first for every filtered widget; grid keys apply only to DBGrid1.
    if (teclaJanela(tecla))
        return true;
    if (alvo == DBGrid1 && teclaGrade(tecla))
        return true;
    // Enter moves through the forms: the comanda field searches, the print panel goes printer,
    // then rateio, then Sintético, and each destination field goes to its own Transferir button.
    if (ehEnter(tecla)) {
        if (alvo == edCart) {
            edCartEnter();
            return true;
        }
        if (alvo == cbImpressora || alvo == edRateio) {
            (alvo == cbImpressora ? static_cast<QWidget*>(edRateio) : btImprimirSint)->setFocus();
            return true;
        }
        if (alvo == edDestino || alvo == edDestinoTudo) {
            (alvo == edDestino ? btTransfere : btTransfereTudo)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TfmImpBrisvel::keyPressEvent(QKeyEvent* e)
{
    // Keys that reach the dialog itself get the same window handling as its children.
    if (!teclaJanela(e->key()))
        QDialog::keyPressEvent(e);
}

void TfmImpBrisvel::btTransfereClick()
{
    if (!gradeTemLinhas())
        return;
    // The item is the one in m_escolhido, not the current row.
    const bool feito = m_gestao.btTransfereClick(m_escolhido, edDestino->text());
    redesenha(!feito);
    if (feito) {
        mostraAbaComanda();
        // Switching tabs first disables every other tab through currentChanged; only then is the
        // Cancela tab enabled again.
        PageComanda->setTabEnabled(PageComanda->indexOf(TabCancela), true);
    }
}

void TfmImpBrisvel::btTransfereTudoClick()
{
    const bool feito = m_gestao.btTransfereTudoClick(edDestinoTudo->text());
    redesenha(!feito);
    if (feito)
        mostraAbaComanda();
}

void TfmImpBrisvel::btCancelaClick()
{
    if (!gradeTemLinhas())
        return;
    const bool feito = m_gestao.btCancelaClick(m_escolhido);
    redesenha(!feito);
    // A refused cancel stops where it is: the tab stays on the chosen item.
    if (feito)
        mostraAbaComanda();
}

void TfmImpBrisvel::servico(bool adiciona)
{
    // Falls back to the first row when none is current; an empty grid or a comanda field without
    // digits does nothing.
    const LinhaGrade* l = linhaAtual()       ? linhaAtual()
                          : gradeTemLinhas() ? &m_linhas.first()
                                             : nullptr;
    if (SomenteNumeros(edCart->text()).isEmpty() || !l)
        return;
    // A copy is taken because AchaCartao replaces m_linhas, which l points into.
    const LinhaGrade linha = *l;
    // A fresh rules object is used here, separate from the grouping panel's.
    AgrupaComandas regras({m_c.dm, m_c.interacao, m_c.codLoja}, sTipoForm);
    const bool feito =
        adiciona ? regras.AdicionarServico(linha, m_c.taxaServico) : regras.RemoverServico(linha);
    if (feito)
        AchaCartao(QString::number(linha.NUM_COMANDA));
}

void TfmImpBrisvel::montaPainelImpressao()
{
    pnImpressao = new QFrame(this);
    pnImpressao->setObjectName(u("pnImpressao"));
    pnImpressao->setFrameShape(QFrame::Box);
    pnImpressao->setAutoFillBackground(true);
    cbImpressora = new QComboBox(pnImpressao);
    cbImpressora->setObjectName(u("cbImpressora"));
    cbImpressora->setEditable(false);
    edRateio = campoInteiro("edRateio", pnImpressao);
    btImprimirSint = botao("btImprimirSint", u("Sintético"), pnImpressao);
    btImprimirAnal = botao("btImprimirAnal", u("Analítico"), pnImpressao);
    auto* SpeedButton2 = new QToolButton(pnImpressao);
    SpeedButton2->setObjectName(u("SpeedButton2"));
    SpeedButton2->setToolTip(u("Atualizar Registros"));
    SpeedButton2->setText(u("X"));
    auto* l = new QVBoxLayout(pnImpressao);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Impressora:"), pnImpressao));
    topo->addStretch();
    topo->addWidget(SpeedButton2);
    l->addLayout(topo);
    l->addWidget(cbImpressora);
    auto* rateio = new QHBoxLayout;
    rateio->addWidget(new QLabel(u("Rateio:"), pnImpressao));
    rateio->addWidget(edRateio);
    l->addLayout(rateio);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btImprimirSint);
    botoes->addWidget(btImprimirAnal);
    l->addLayout(botoes);
    pnImpressao->hide();
    connect(SpeedButton2, &QToolButton::clicked, this, &TfmImpBrisvel::btConfereClick);
    connect(btImprimirSint, &QPushButton::clicked, this, [this] { imprime(true); });
    connect(btImprimirAnal, &QPushButton::clicked, this, [this] { imprime(false); });
}

void TfmImpBrisvel::btConfereClick()
{
    // The panel is placed near the top right of the current width, and the share is reset to 1
    // each time it toggles.
    pnImpressao->setGeometry(width() - 380, 60, 360, 180);
    edRateio->setText(u("1"));
    pnImpressao->setVisible(!pnImpressao->isVisible());
    if (pnImpressao->isVisible()) {
        pnImpressao->raise();
        cbImpressora->setFocus();
    }
}

void TfmImpBrisvel::imprime(bool sintetico)
{
    if (m_linhas.isEmpty() || !m_c.impressao || !m_c.geral)
        return;
    const LinhaGrade& primeira = m_linhas.first();
    // The bill starts from the first row's document, link and comanda. The group text goes along
    // only while lbGrupo2 would be visible.
    const OrigemConta origem{primeira.DOCUMENTO, primeira.COD_VINCULO, primeira.NUM_COMANDA,
                             lbGrupo2->isVisibleTo(this) ? lbGrupo2->text() : QString()};
    ImpressaoConta conta(m_c.dm, *m_c.impressao, *m_c.geral, relogio(), m_c.codLoja, sTipoForm);
    const ResultadoConta r =
        sintetico ? conta.imprimeSintetico(origem, edRateio->text(), cbImpressora->currentText())
                  : conta.imprimeAnalitico(origem, edRateio->text(), cbImpressora->currentText());
    switch (r.situacao) {
    // A Nada result stays silent, SemItens shows its message and keeps the panel open, and a
    // printed bill closes it.
    case SituacaoConta::Nada:
        return;
    case SituacaoConta::SemItens:
        m_c.interacao.mensagem(r.mensagem);
        return;
    case SituacaoConta::Impressa:
        m_c.interacao.mensagem(r.mensagem);
        pnImpressao->hide();
        return;
    case SituacaoConta::Falhou:
        // The failure alone; the panel stays open to choose another printer.
        m_c.interacao.erro(r.mensagem);
        return;
    }
}
