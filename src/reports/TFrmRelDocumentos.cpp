/*
 * Serves the quote, condominium and terminal reports as one window, shaped by the Janela value
 * given to the constructor. That value relabels or hides the range boxes, fills the Listar and
 * RGOrdem choices, and adds a customer-group list for the condominium. entrada gathers the choices
 * and box texts. ToolButton2Click checks them, picks a layout, and runs the statement and
 * pagination on a background worker. The preview opens on the first finished page, and the window
 * takes over the rows. A floating search panel fills the employee or customer/terminal range from
 * a double-clicked row. Enter walks through the boxes and runs "Visualizar" from the last one.
 */
#include "TFrmRelDocumentos.h"
#include "ui/CampoMaiusculo.h"

#include "DialogoAguarde.h"
#include "FalhaCampo.h"
#include "FonteConjunto.h"
#include "GradeFormatada.h"
#include "JanelasRelatorios2.h"
#include "ListaMarcavel.h"
#include "MotorRelatorio.h"
#include "PaginasEmAndamento.h"
#include "PreviaRelatorio.h"
#include "layouts/LayoutsRelatorios2.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using RelatoriosDocumentos::Janela;
using RelatoriosDocumentos::Pesquisa;

namespace
{
// Shortcut for literals with accented characters, read as UTF-8.
QString u8(const char* t)
{
    return QString::fromUtf8(t);
}

// The search buttons take no focus, so tabbing and the Enter chain pass over them.
QToolButton* botaoPesquisa(const char* nome, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(u8(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Passes the box's objectName along with its text, so the reading knows which box a bad date came
// from.
QDate dataDe(const QLineEdit* caixa)
{
    return LeituraCampos::dataOuErro(caixa->objectName(), caixa->text());
}
} // namespace

TFrmRelDocumentos::TFrmRelDocumentos(Janela janela, const ServicosRelatorio& servicos,
                                     QWidget* parent)
    : TFrmRelPadrao(servicos, parent), m_janela(janela)
{
    setWindowTitle(QString());
    const bool terminais = janela == Janela::Terminais;
    const bool condominio = janela == Janela::Condominio;

    GroupBox4->setTitle(u8(" Funcionário: "));
    // Typed keys are digits only; pasted text reaches the conversion check of "Visualizar".
    for (QLineEdit* e : {EdInicial, EdFinal}) {
        e->setValidator(nullptr);
        e->setMaxLength(20);
    }
    SpeedButton1 = botaoPesquisa("SpeedButton1", GroupBox4);
    // The static_cast relies on GroupBox4 having a grid layout. The button goes into row 1, column
    // 2, beside the two edits.
    static_cast<QGridLayout*>(GroupBox4->layout())->addWidget(SpeedButton1, 1, 2);
    // The condominium has no employee range. cadeiaEnter and ToolButton2Click leave those boxes
    // out as well.
    GroupBox4->setVisible(!condominio);

    GroupBox2 = new QGroupBox(terminais ? u8(" Terminal ") : u8(" Cliente "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2 = new QGridLayout(GroupBox2);
    edSegIni = new QLineEdit(GroupBox2);
    // The same two edits serve as customer or terminal boxes, with object names to match.
    edSegIni->setObjectName(terminais ? QStringLiteral("edTermIni") : QStringLiteral("EdCliIni"));
    edSegFin = new QLineEdit(GroupBox2);
    edSegFin->setObjectName(terminais ? QStringLiteral("edTermFin") : QStringLiteral("edCliFin"));
    for (QLineEdit* e : {edSegIni, edSegFin})
        e->setMaxLength(20);
    SpeedButton2 = botaoPesquisa("SpeedButton2", GroupBox2);
    g2->addWidget(new QLabel(QStringLiteral("Inicial"), GroupBox2), 0, 0);
    g2->addWidget(new QLabel(QStringLiteral("Final"), GroupBox2), 0, 1);
    g2->addWidget(edSegIni, 1, 0);
    g2->addWidget(edSegFin, 1, 1);
    g2->addWidget(SpeedButton2, 1, 2);

    GroupBox1 = new QGroupBox(u8(" Período: "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g1 = new QGridLayout(GroupBox1);
    edDataIni = new QLineEdit(GroupBox1);
    edDataIni->setObjectName(QStringLiteral("edDataIni"));
    edDataFin = new QLineEdit(GroupBox1);
    edDataFin->setObjectName(QStringLiteral("edDataFin"));
    for (QLineEdit* e : {edDataIni, edDataFin}) {
        e->setMaxLength(10);
        // The mask only forces the digits into place. Whether the text is a real date is checked
        // by dataDe in ToolButton2Click.
        e->setInputMask(QStringLiteral("99/99/9999"));
    }
    g1->addWidget(new QLabel(QStringLiteral("Inicial"), GroupBox1), 0, 0);
    g1->addWidget(new QLabel(QStringLiteral("Final"), GroupBox1), 0, 1);
    g1->addWidget(edDataIni, 1, 0);
    g1->addWidget(edDataFin, 1, 1);

    Listar = new GrupoOpcoes(u8(" &Listar: "), RelatoriosDocumentos::itensListar(janela), 2, this);
    Listar->setObjectName(QStringLiteral("Listar"));
    Filtrar = new GrupoOpcoes(
        u8(" Filtrar: "),
        {u8("Baixados/Abertos"), u8("Apenas Abertos"), u8("Apenas Baixados"), u8("Cancelados")}, 2,
        this);
    Filtrar->setObjectName(QStringLiteral("Filtrar"));
    Listar->setItemIndex(0);
    Filtrar->setItemIndex(0);
    // For the quote window, the RGOrdem group is titled " Agrupar: ".
    RGOrdem->setTitle(janela == Janela::Orcamento ? u8(" Agrupar: ") : u8(" Ordem: "));
    RGOrdem->defineItens(RelatoriosDocumentos::itensOrdem(janela));
    RGOrdem->defineColunas(1);
    RGOrdem->setItemIndex(0);
    RGOrdem->setVisible(!condominio);

    QGridLayout* area = areaControles();
    // RGOrdem is taken out of the control area and put back in row 1, column 2, under the period.
    area->removeWidget(RGOrdem);
    area->addWidget(GroupBox2, 0, 1);
    area->addWidget(GroupBox1, 0, 2);
    area->addWidget(Listar, 1, 0);
    area->addWidget(Filtrar, 1, 1);
    area->addWidget(RGOrdem, 1, 2);
    // In the condominium, the group list takes the cell of the hidden RGOrdem.
    if (condominio) {
        GroupBox5 = new QGroupBox(u8(" Grupo de Clientes "), this);
        GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
        auto* g5 = new QVBoxLayout(GroupBox5);
        cxCheckComboBox1 = new ListaMarcavel(GroupBox5);
        cxCheckComboBox1->setObjectName(QStringLiteral("cxCheckComboBox1"));
        cxCheckComboBox1->setMinimumWidth(220);
        g5->addWidget(cxCheckComboBox1);
        area->addWidget(GroupBox5, 1, 2);
    }

    ToolButton7 = adicionaBotao("ToolButton7", QStringLiteral("Gerar Excel"));
    JanelasRelatorios2::escondeNaBarra(ToolButton7);
    connect(ToolButton7, &QToolButton::clicked, this, [this] { ToolButton7Click(); });

    // The search panel over the boxes.
    pnPesquisa = new QFrame(this);
    pnPesquisa->setObjectName(QStringLiteral("pnPesquisa"));
    pnPesquisa->setFrameShape(QFrame::Panel);
    pnPesquisa->setFrameShadow(QFrame::Raised);
    pnPesquisa->setAutoFillBackground(true);
    auto* p = new QVBoxLayout(pnPesquisa);
    lbPesquisa = new QLabel(pnPesquisa);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    QFont negrito = lbPesquisa->font();
    negrito.setBold(true);
    lbPesquisa->setFont(negrito);
    p->addWidget(lbPesquisa);
    EditPesquisa = new QLineEdit(pnPesquisa);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    emMaiusculas(EditPesquisa);
    p->addWidget(EditPesquisa);
    cdsPesquisa = new ConjuntoDados(dm(), this);
    DBGrid = new QTableView(pnPesquisa);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // The search grid always shows COD_FUNC and NOME, whatever the search type, and DBGridDblClick
    // always reads COD_FUNC.
    m_gradePesquisa =
        new GradeFormatada(cdsPesquisa,
                           {{QStringLiteral("COD_FUNC"), u8("Código"), {}, false},
                            {QStringLiteral("NOME"), u8(" Nome do Funcionário"), {}, false}},
                           this);
    JanelasRelatorios2::ligaGrade(DBGrid, m_gradePesquisa);
    DBGrid->verticalHeader()->hide();
    p->addWidget(DBGrid, 1);
    btSairPesquisaCliente = new QPushButton(QStringLiteral("Sair"), pnPesquisa);
    btSairPesquisaCliente->setObjectName(QStringLiteral("btSairPesquisaCliente"));
    p->addWidget(btSairPesquisaCliente, 0, Qt::AlignRight);
    pnPesquisa->resize(420, 280);
    // Hidden until abrePesquisa shows it.
    pnPesquisa->hide();
    connect(btSairPesquisaCliente, &QPushButton::clicked, this,
            [this] { btSairPesquisaClienteClick(); });
    connect(DBGrid, &QTableView::doubleClicked, this, [this] { DBGridDblClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { executaAcao([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { executaAcao([this] { SpeedButton2Click(); }); });

    cdsRelSint = new ConjuntoDados(dm(), this);
    cdsRelSint->setObjectName(QStringLiteral("cdsRelSint"));
}

void TFrmRelDocumentos::FormCreate()
{
    TFrmRelPadrao::FormCreate();
    EdInicial->setText(QStringLiteral("1"));
    EdFinal->setText(QStringLiteral("9999"));
    // Default ranges are employees 1 to 9999 and customers/terminals 0 to 99999. The period covers
    // the last 30 days: on 31/03/2025 it runs from 01/03/2025 to 31/03/2025.
    edSegIni->setText(QStringLiteral("0"));
    edSegFin->setText(QStringLiteral("99999"));
    const QDate hoje = relogio().hoje();
    edDataIni->setText(hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    edDataFin->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Only the condominium window has the group list to fill.
    if (cxCheckComboBox1)
        for (const auto& g : RelatoriosDocumentos::gruposClientes(dm()))
            cxCheckComboBox1->adiciona(RelatoriosDocumentos::entradaGrupo(g));
}

void TFrmRelDocumentos::FormShow()
{
    TFrmRelPadrao::FormShow();
    if (QRadioButton* b = RGOrdem->item(0)) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    (GroupBox4->isVisible() ? EdInicial : edSegIni)->setFocus();
}

QList<QWidget*> TFrmRelDocumentos::cadeiaEnter() const
{
    QList<QWidget*> c;
    // The condominium chain skips the hidden employee boxes.
    if (m_janela != Janela::Condominio)
        c << EdInicial << EdFinal;
    c << edSegIni << edSegFin << edDataIni << edDataFin;
    return c;
}

void TFrmRelDocumentos::FormKeyPress(QChar& Key)
{
    if (Key != QLatin1Char('\r'))
        return;
    // Enter is no move to the next control here: each box hands on to the next one, and the
    // last one runs "Visualizar".
    Key = QChar();
    // In the search box, Enter runs the search instead of moving on.
    if (EditPesquisa->hasFocus()) {
        executaAcao([this] { EditPesquisaKeyDown(); });
        return;
    }
    const QList<QWidget*> cadeia = cadeiaEnter();
    // Enter with the focus outside the chain does nothing.
    const qsizetype i = cadeia.indexOf(focusWidget());
    if (i < 0)
        return;
    // In the condominium chain of four boxes, Enter on edDataFin (index 3) is the last step and
    // runs "Visualizar".
    if (i + 1 < cadeia.size())
        cadeia[i + 1]->setFocus();
    else
        executaAcao([this] { ToolButton2Click(); });
}

RelatoriosDocumentos::Entrada TFrmRelDocumentos::entrada() const
{
    RelatoriosDocumentos::Entrada e;
    e.escolha.janela = m_janela;
    e.escolha.listar = Listar->ItemIndex();
    e.escolha.filtrar = Filtrar->ItemIndex();
    // When no RGOrdem item is checked (-1), the first order is used.
    e.escolha.ordem = RGOrdem->ItemIndex() < 0 ? 0 : RGOrdem->ItemIndex();
    if (cxCheckComboBox1)
        e.escolha.grupos = RelatoriosDocumentos::codigosGrupos(cxCheckComboBox1->texto());
    e.funcIni = EdInicial->text();
    e.funcFin = EdFinal->text();
    e.segundaIni = edSegIni->text();
    e.segundaFin = edSegFin->text();
    return e;
}

QString TFrmRelDocumentos::ppHeaderBand1BeforeGenerate() const
{
    // The header period reads, for example, "01/03/2025 a 31/03/2025".
    return edDataIni->text() + QStringLiteral(" a ") + edDataFin->text();
}

Relatorio::Layout TFrmRelDocumentos::layoutImpressao(RelatoriosDocumentos::Layout qual) const
{
    LayoutsRelatorios2::Cabecalho c;
    // The title depends on the window kind. The layout name and the period come from the chosen
    // layout and the boxes.
    c.padrao = opcoesPadrao(RelatoriosDocumentos::titulo(m_janela));
    c.tipo = RelatoriosDocumentos::nomeLayout(qual);
    c.periodo = ppHeaderBand1BeforeGenerate();
    return LayoutsRelatorios2::documentos(qual, c);
}

void TFrmRelDocumentos::ToolButton2Click()
{
    RelatoriosDocumentos::Entrada e = entrada();
    // The boxes are read before anything is opened: a box that is no whole number stops here.
    JanelasRelatorios2::comFoco(this, [&] {
        for (const QString& t : {e.segundaIni, e.segundaFin})
            LeituraCampos::inteiroOuErro(t);
        if (m_janela != Janela::Condominio)
            for (const QString& t : {e.funcIni, e.funcFin})
                LeituraCampos::inteiroOuErro(t);
        e.dataIni = dataDe(edDataIni);
        e.dataFin = dataDe(edDataFin);
    });
    const RelatoriosDocumentos::Layout qual = RelatoriosDocumentos::layout(e.escolha);
    const Relatorio::Layout layout = layoutImpressao(qual);
    // For the synthetic terminal layout, the synthetic set becomes the print source; every other
    // layout prints the main set.
    const bool sintetico = qual == RelatoriosDocumentos::Layout::TermSintetico;
    // The statement and the page layout run on a worker with its own connection. The window
    // takes the rows once they are read, and the preview opens on the first page laid out
    // while the worker lays out the rest.
    ConjuntoDados::Leitura lidoPrincipal, lidoSintetico;
    PaginasEmAndamento paginas;
    // The worker captures e, layout, both Leitura values and paginas by reference. This function
    // must therefore not finish before the worker stops, which trabalho.espera below waits for.
    TrabalhoFundo trabalho(&dm(), [&](TDMXAL* banco, Andamento& andamento) {
        // Both sets use the worker's own banco connection, not the window's.
        ConjuntoDados principal(*banco), sint(*banco);
        andamento.etapa(u8("Lendo os dados..."));
        // After each batch of rows, the callback calls confere and then advances the progress by
        // that many rows.
        principal.defineAoLer([&](int linhas) {
            andamento.confere();
            andamento.avanca(linhas);
        });
        // The synthetic rows wait for the analytic layout's pages: its preview opens on the
        // main rows alone.
        RelatoriosDocumentos::executa(e, principal, sintetico ? &sint : nullptr);
        andamento.confere();
        // Handed over before the first page: the window reads them once a page is there.
        lidoPrincipal = principal.leitura();
        // For the synthetic layout, executa has already filled sint. Otherwise it is filled after
        // pagination, below.
        if (sintetico)
            lidoSintetico = sint.leitura();
        const FonteConjunto dados(sintetico ? sint : principal);
        MotorRelatorio motor(layout, dados);
        motor.defineAndamento(&andamento);
        // paginas follows the engine's pages so the preview can show them as they come. conclui
        // marks the end once paginar returns.
        paginas.acompanha(motor, &andamento);
        motor.paginar();
        paginas.conclui(motor);
        if (!sintetico) {
            // For the analytic layouts, the synthetic rows are read only after every page is laid
            // out, and are taken over at the very end.
            RelatoriosDocumentos::executaSintetico(e, sint);
            lidoSintetico = sint.leitura();
        }
    });
    paginas.defineAviso([&trabalho] { trabalho.avisa(); });
    // Waits until at least one page is ready. If the worker has already stopped by then, conclui
    // is called before any rows are taken.
    DialogoAguarde::aguarda(this, trabalho, [&] { return paginas.prontas() > 0; });
    if (!trabalho.emCurso())
        trabalho.conclui();
    // lidoPrincipal is set before the first page, so the main rows are always there by now.
    CdsRelPadrao->assume(lidoPrincipal);
    if (sintetico)
        cdsRelSint->assume(lidoSintetico);
    m_ultimoLayout = qual;
    const FonteConjunto dados(sintetico ? *cdsRelSint : *CdsRelPadrao);
    // A second engine on the window's side reads the window's sets with the same layout, while the
    // preview follows the worker's pages.
    MotorRelatorio motor(layout, dados);
    PreviaRelatorio::mostraEmAndamento(motor, paginas, trabalho, this);
    // Closed before the layout ended: the work was cancelled (a quiet end); or it failed.
    trabalho.espera();
    trabalho.conclui();
    // cdsRelSint takes the synthetic rows only after espera, because for these layouts the worker
    // writes lidoSintetico after the last page.
    if (!sintetico)
        cdsRelSint->assume(lidoSintetico);
}

void TFrmRelDocumentos::abrePesquisa(Pesquisa tipo, const QString& legenda)
{
    // m_pesquisa decides which pair of boxes DBGridDblClick fills. The text and the old results
    // are cleared before the panel is raised over the boxes.
    m_pesquisa = tipo;
    lbPesquisa->setText(legenda);
    EditPesquisa->clear();
    cdsPesquisa->fecha();
    pnPesquisa->move(20, 10);
    pnPesquisa->show();
    pnPesquisa->raise();
    EditPesquisa->setFocus();
}

void TFrmRelDocumentos::SpeedButton1Click()
{
    abrePesquisa(Pesquisa::Funcionario, u8("Funcionário"));
}

void TFrmRelDocumentos::SpeedButton2Click()
{
    if (m_janela == Janela::Terminais)
        abrePesquisa(Pesquisa::Terminal, QStringLiteral("Terminal"));
    else
        abrePesquisa(Pesquisa::Cliente, QStringLiteral("Cliente"));
}

void TFrmRelDocumentos::EditPesquisaKeyDown()
{
    // Searches by type, store and typed text. On a hit, the focus goes to the first row so it can
    // be chosen straight away.
    RelatoriosDocumentos::pesquisa(*cdsPesquisa, m_pesquisa, CODLOJA(), EditPesquisa->text());
    if (!cdsPesquisa->vazio()) {
        DBGrid->setFocus();
        DBGrid->selectRow(0);
    }
}

void TFrmRelDocumentos::DBGridDblClick()
{
    // The view row is mapped to a set row, and a negative answer means there is no row to take.
    const int linha = m_gradePesquisa->linhaConjunto(DBGrid->currentIndex().row());
    if (linha < 0)
        return;
    const QString codigo = cdsPesquisa->valor(linha, QStringLiteral("COD_FUNC")).toString();
    QLineEdit* ini = m_pesquisa == Pesquisa::Funcionario ? EdInicial : edSegIni;
    QLineEdit* fin = m_pesquisa == Pesquisa::Funcionario ? EdFinal : edSegFin;
    ini->setText(codigo);
    // The same code goes into both boxes, so code 42 gives the range 42 to 42.
    fin->setText(codigo);
    pnPesquisa->hide();
}

void TFrmRelDocumentos::btSairPesquisaClienteClick()
{
    pnPesquisa->hide();
}
