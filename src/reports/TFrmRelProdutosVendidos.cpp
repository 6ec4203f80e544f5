/*
 * A standalone dialog that prints the products sold in a date-and-time period, for a range of
 * employee codes, on a chosen printer. The constructor builds the controls, fixes the tab order,
 * and installs a filter on each input so that Enter moves along the same chain. It then calls
 * FormCreate at once to fill the printer list and set both dates to today. btImprimirClick builds
 * a filter from the controls, queries and formats the lines through ProdutosVendidos, and sends
 * them as plain text or over the ESC/POS path. Errors go to interacao().
 */
#include "TFrmRelProdutosVendidos.h"

#include "ComandasAbertas.h"
#include "GrupoOpcoes.h"
#include "ProdutosVendidos.h"
#include "data/TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"
#include "printing/TDMImpressao.h"
#include "settings/Configuracao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimeEdit>
#include <QToolButton>

TFrmRelProdutosVendidos::TFrmRelProdutosVendidos(const ServicosRelatorio& servicos, QWidget* parent)
    : QDialog(parent), m_servicos(servicos), m_interacaoJanela(this)
{
    setObjectName(u("FrmRelProdutosVendidos"));
    setWindowTitle(u("Relatório de Produtos Vendidos"));
    auto* grade = new QGridLayout(this);
    grade->setSizeConstraint(QLayout::SetFixedSize);

    auto* periodo = new QGroupBox(u("Período"), this);
    auto* gp = new QGridLayout(periodo);
    edDataIni = new QDateEdit(periodo);
    edDataIni->setObjectName(u("edDataIni"));
    edDataFin = new QDateEdit(periodo);
    edDataFin->setObjectName(u("edDataFin"));
    for (QDateEdit* d : {edDataIni, edDataFin}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(u("dd/MM/yyyy"));
    }
    // The default times cover the whole day. With wrapping, stepping past 23:59:59 goes back to
    // 00:00:00.
    cxTimeEdit1 = new QTimeEdit(QTime(0, 0, 0), periodo);
    cxTimeEdit1->setObjectName(u("cxTimeEdit1"));
    cxTimeEdit2 = new QTimeEdit(QTime(23, 59, 59), periodo);
    cxTimeEdit2->setObjectName(u("cxTimeEdit2"));
    for (QTimeEdit* t : {cxTimeEdit1, cxTimeEdit2}) {
        t->setDisplayFormat(u("HH:mm:ss"));
        t->setWrapping(true);
    }
    gp->addWidget(new QLabel(u("Inicial"), periodo), 0, 0);
    gp->addWidget(edDataIni, 1, 0);
    gp->addWidget(cxTimeEdit1, 1, 1);
    gp->addWidget(new QLabel(u("Final"), periodo), 0, 2);
    gp->addWidget(edDataFin, 1, 2);
    gp->addWidget(cxTimeEdit2, 1, 3);
    grade->addWidget(periodo, 0, 0, 1, 2);

    auto* func = new QGroupBox(u("Funcionário"), this);
    auto* gf = new QGridLayout(func);
    EdInicial = new QLineEdit(u("1"), func);
    EdInicial->setObjectName(u("EdInicial"));
    EdInicial->setMaxLength(8);
    EdFinal = new QLineEdit(u("9999"), func);
    EdFinal->setObjectName(u("EdFinal"));
    EdFinal->setMaxLength(20);
    SpeedButton1 = new QToolButton(func);
    SpeedButton1->setObjectName(u("SpeedButton1"));
    SpeedButton1->setText(u("..."));
    SpeedButton1->setToolTip(u("Pesquisar funcionário"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    gf->addWidget(new QLabel(u("Inicial"), func), 0, 0);
    gf->addWidget(new QLabel(u("Final"), func), 0, 1);
    gf->addWidget(EdInicial, 1, 0);
    gf->addWidget(EdFinal, 1, 1);
    gf->addWidget(SpeedButton1, 1, 2);
    grade->addWidget(func, 1, 0);

    // btImprimirClick casts the item index to ProdutosVendidos::Listar, so this item order must
    // match that enum's order.
    Listar = new GrupoOpcoes(u(" Impressão "),
                             {u("Produtos"), u("Departamentos"), u("Subdepartamentos")}, 1, this);
    Listar->setObjectName(u("Listar"));
    grade->addWidget(Listar, 1, 1, 2, 1);

    auto* imp = new QGroupBox(u("Impressora"), this);
    auto* gi = new QGridLayout(imp);
    cbImpressora = new QComboBox(imp);
    cbImpressora->setObjectName(u("cbImpressora"));
    cbImpressora->setMinimumWidth(220);
    gi->addWidget(cbImpressora, 0, 0);
    grade->addWidget(imp, 2, 0);

    btImprimir = new QPushButton(u("Imprimir"), this);
    btImprimir->setObjectName(u("btImprimir"));
    // Not auto-default, so Enter in the inputs is left to the filter's focus chain instead of
    // printing.
    btImprimir->setAutoDefault(false);
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    grade->addWidget(btImprimir, 3, 1);

    setTabOrder(edDataIni, cxTimeEdit1);
    setTabOrder(cxTimeEdit1, edDataFin);
    setTabOrder(edDataFin, cxTimeEdit2);
    setTabOrder(cxTimeEdit2, EdInicial);
    setTabOrder(EdInicial, EdFinal);
    setTabOrder(EdFinal, cbImpressora);
    setTabOrder(cbImpressora, btImprimir);
    for (QWidget* w : std::initializer_list<QWidget*>{
             edDataIni, cxTimeEdit1, edDataFin, cxTimeEdit2, EdInicial, EdFinal, cbImpressora})
        w->installEventFilter(this);
    // Runs in the constructor, so the printer list and dates are ready before the first show.
    FormCreate();
}

TFrmRelProdutosVendidos::~TFrmRelProdutosVendidos() = default;

Interacao& TFrmRelProdutosVendidos::interacao()
{
    return m_servicos.interacao ? *m_servicos.interacao : m_interacaoJanela;
}

void TFrmRelProdutosVendidos::FormCreate()
{
    const TConfigGeral vazio;
    // With no configuration, a default-constructed one is used: no forced ESC/POS, and no default
    // printer to select.
    const TConfigGeral& c = m_servicos.config ? *m_servicos.config : vazio;
    // When forced, the list holds only the receipt printer, so the ESC/POS branch of
    // btImprimirClick is the one taken.
    if (c.ForcarEscPos && !c.posprinter_impressora.isEmpty()) {
        cbImpressora->addItem(c.posprinter_impressora);
        cbImpressora->setCurrentIndex(0);
    } else {
        try {
            QSqlQuery q = m_servicos.dm->executa(u("qrExibeImpressoras"));
            while (q.next())
                cbImpressora->addItem(q.record().value(u("PORTA_IMPRESSAO")).toString());
        } catch (const Falha&) {
            // A list that cannot be read leaves the choice empty.
        }
        // findText gives −1 when the default printer is not listed, and the first entry is then
        // chosen. An empty list stays at −1 with empty text.
        cbImpressora->setCurrentIndex(cbImpressora->findText(c.impressora_padrao));
        if (cbImpressora->currentIndex() < 0 && cbImpressora->count() > 0)
            cbImpressora->setCurrentIndex(0);
    }
    edDataIni->setDate(relogio().hoje());
    edDataFin->setDate(relogio().hoje());
}

void TFrmRelProdutosVendidos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each show puts focus on the start date, the head of the Enter chain.
    edDataIni->setFocus();
}

bool TFrmRelProdutosVendidos::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter moves along a fixed chain: start date, start time, end date, end time, employee range,
    // printer, print button. Other keys and other targets are left to the base class.
    if (e->type() == QEvent::KeyPress && ehEnter(static_cast<QKeyEvent*>(e)->key())) {
        QWidget* proximo = nullptr;
        if (alvo == edDataIni)
            proximo = cxTimeEdit1;
        else if (alvo == cxTimeEdit1)
            proximo = edDataFin;
        else if (alvo == edDataFin)
            proximo = cxTimeEdit2;
        else if (alvo == cxTimeEdit2)
            proximo = EdInicial;
        else if (alvo == EdInicial)
            proximo = EdFinal;
        else if (alvo == EdFinal)
            proximo = cbImpressora;
        else if (alvo == cbImpressora)
            proximo = btImprimir;
        if (proximo) {
            proximo->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmRelProdutosVendidos::SpeedButton1Click()
{
    if (!m_servicos.pesquisaFuncionario)
        return;
    const int codigo = m_servicos.pesquisaFuncionario();
    // Closed without a choice: the range stays as it was.
    if (codigo <= 0)
        return;
    // Both ends get the chosen code, so the report covers that single employee.
    EdInicial->setText(QString::number(codigo));
    EdFinal->setText(QString::number(codigo));
}

void TFrmRelProdutosVendidos::btImprimirClick()
{
    try {
        ProdutosVendidos::Filtro f;
        f.dataIni = edDataIni->date();
        f.dataFin = edDataFin->date();
        f.horaIni = cxTimeEdit1->time().toString(u("HH:mm:ss"));
        f.horaFin = cxTimeEdit2->time().toString(u("HH:mm:ss"));
        f.funcIni = EdInicial->text();
        f.funcFin = EdFinal->text();
        // With no item checked, the index is clamped to 0, which is the first listing kind.
        f.listar = static_cast<ProdutosVendidos::Listar>(std::max(0, Listar->ItemIndex()));
        f.codLoja = m_servicos.codLoja;
        const FonteTabela linhas = ProdutosVendidos::consulta(*m_servicos.dm, f);
        // An empty result ends with a message before the printing service is checked.
        if (linhas.linhas() == 0) {
            interacao().mensagem(u("Nenhum item para ser impresso."));
            return;
        }
        const QStringList texto = ProdutosVendidos::listagem(linhas, f);
        // The lines are formatted before this check, so the error appears only when there is
        // something to print.
        if (!m_servicos.impressao)
            throw Falha(u("Impressora não configurada"));
        const QString receptor =
            m_servicos.config ? m_servicos.config->posprinter_impressora : QString();
        // Any printer other than the configured receipt printer gets plain text lines in a
        // Consolas font. With no configuration, the receiver name is empty, so only an empty
        // choice takes the ESC/POS branch.
        if (cbImpressora->currentText() != receptor) {
            m_servicos.impressao->ImprimeLinhas(cbImpressora->currentText(), texto,
                                                QFont(u("Consolas")));
        } else {
            QString nome, prefixo;
            // Fills nome and prefixo from the receiver name through output parameters.
            TDMImpressao::portaEscPos(receptor, &nome, &prefixo);
            m_servicos.impressao->ConfigurarACBrPos(nome, prefixo, 40);
            m_servicos.impressao->ImprimirACBrPos(texto);
        }
        // Shown after either path. A Falha anywhere in the try shows its error instead, and no
        // success message appears.
        interacao().mensagem(u("Impressão realizada com sucesso!"));
    } catch (const Falha& f) {
        interacao().erro(f.mensagem());
    }
}
