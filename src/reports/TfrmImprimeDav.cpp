/*
 * Builds the "Imprime Dav" dialog, a toolbar in which only the Imprimir and Sair buttons stay
 * visible, above a numeric field holding the quote number. The constructor opens the store record
 * through FormCreate; TBNovoClick takes the company name and CNPJ from it, builds the DAV layout,
 * loads the quote into cdsRelDav and previews it. Falha errors are given a single "Erro ao emitir
 * o relatório: " prefix and are shown in the error box, either by the button's slot or by the
 * static imprime, which runs the same steps on a window it never shows.
 */
#include "TfrmImprimeDav.h"

#include "FonteConjunto.h"
#include "PreviaRelatorio.h"
#include "RelatoriosComanda.h"
#include "data/Catalogo.h"
#include "layouts/LayoutsRelatorios2.h"
#include "platform/Falha.h"
#include "ui/CaixaMensagem.h"
#include "ui/ConjuntoDados.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
QToolButton* botao(QToolBar* barra, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromUtf8(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}
} // namespace

TfrmImprimeDav::TfrmImprimeDav(TDMXAL& dm, int codLoja, bool clienteCompleto, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_codLoja(codLoja), m_clienteCompleto(clienteCompleto)
{
    setObjectName(QStringLiteral("frmImprimeDav"));
    setWindowTitle(QStringLiteral("Imprime Dav"));
    auto* principal = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    auto* sistema = new QLabel(QStringLiteral("Sistema Orlix"), barra);
    QFont negrito = sistema->font();
    negrito.setBold(true);
    sistema->setFont(negrito);
    barra->addWidget(sistema);
    TBNovo = botao(barra, "TBNovo", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    TBSalvar = botao(barra, "TBSalvar", QStringLiteral("Salvar"), QString());
    TBAlterar = botao(barra, "TBAlterar", QStringLiteral("Alterar"), QString());
    TBCancelar = botao(barra, "TBCancelar", QStringLiteral("Cancelar"), QString());
    TBDeletar = botao(barra, "TBDeletar", QStringLiteral("Excluir"), QString());
    TBVisulizar = botao(barra, "TBVisulizar", QStringLiteral("Visualizar"), QString());
    TBSair = botao(barra, "TBSair", QStringLiteral("Sair"), QStringLiteral("Sair"));
    // A widget added to a QToolBar is shown or hidden through its QAction, so the hidden buttons
    // are switched off on their actions rather than on the widgets.
    for (QAction* a : barra->actions()) {
        QWidget* w = barra->widgetForAction(a);
        if (w == TBSalvar || w == TBAlterar || w == TBCancelar || w == TBDeletar ||
            w == TBVisulizar)
            a->setVisible(false);
    }
    principal->addWidget(barra);
    auto* grupo = new QGroupBox(QStringLiteral("Código Dav"), this);
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(new QLabel(QStringLiteral("Codigo"), grupo));
    edInicial = new QLineEdit(grupo);
    edInicial->setObjectName(QStringLiteral("edInicial"));
    // Only non-negative numbers up to the int maximum can be typed; TBNovoClick reads the field
    // with toLongLong.
    edInicial->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), edInicial));
    edInicial->setAlignment(Qt::AlignRight);
    edInicial->setText(QStringLiteral("0"));
    linha->addWidget(edInicial);
    principal->addWidget(grupo);
    setFixedSize(340, 130);
    // Centres the fixed-size dialog over the parent window.
    if (parent)
        move(parent->geometry().center() - rect().center());

    CdsLoja = new ConjuntoDados(dm, this);
    CdsLoja->setObjectName(QStringLiteral("CdsLoja"));
    cdsRelDav = new ConjuntoDados(dm, this);
    cdsRelDav->setObjectName(QStringLiteral("cdsRelDav"));
    // The slot catches Falha so that a failed print ends in the error box instead of leaving the
    // Qt signal call as an exception.
    connect(TBNovo, &QToolButton::clicked, this, [this] {
        try {
            TBNovoClick();
        } catch (const Falha& f) {
            mostraErro(f.mensagem());
        }
    });
    connect(TBSair, &QToolButton::clicked, this, &QDialog::close);
    // A failure opening the store is shown, but the window is still built and can be used.
    try {
        FormCreate();
    } catch (const Falha& f) {
        mostraErro(f.mensagem());
    }
}

void TfrmImprimeDav::mostraErro(const QString& texto)
{
    MensagemErro(texto, this);
}

void TfrmImprimeDav::FormCreate()
{
    CdsLoja->fecha();
    CdsLoja->abre(Catalogo::texto(QStringLiteral("SqlLoja"), m_dm.motor()),
                  {{QStringLiteral("PCOD_LOJA"), m_codLoja}});
}

void TfrmImprimeDav::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    edInicial->setFocus();
    edInicial->selectAll();
}

void TfrmImprimeDav::keyPressEvent(QKeyEvent* e)
{
    // Enter prints; Esc does nothing (the window closes by its button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter prints only while the number field has focus; it is consumed in every case, so
        // QDialog's default-button handling never runs.
        if (edInicial->hasFocus())
            TBNovo->click();
        return;
    }
    // Swallowed so QDialog does not reject and close the window on Esc.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void TfrmImprimeDav::TBNovoClick()
{
    try {
        // With no store row, the company and document lines are left blank.
        LblEmpresa = CdsLoja->vazio() ? QString()
                                      : CdsLoja->valor(QStringLiteral("RAZAO_SOCIAL")).toString();
        LblDocumentacao =
            CdsLoja->vazio() ? QString() : CdsLoja->valor(QStringLiteral("CNPJ")).toString();
        m_ppRelRed = LayoutsRelatorios2::dav({LblEmpresa, LblDocumentacao, m_clienteCompleto});
        // When carregaDav returns false, nothing is previewed and no error is raised.
        if (!RelatoriosComanda::carregaDav(*cdsRelDav, edInicial->text().toLongLong()))
            return;
        const FonteConjunto dados(*cdsRelDav);
        PreviaRelatorio::mostra(m_ppRelRed, dados, this);
    } catch (const Falha& f) {
        // An already prefixed message is rethrown as it is, so nested calls add the prefix once:
        // "X" becomes "Erro ao emitir o relatório: X", and a second pass leaves that unchanged.
        if (f.mensagem().startsWith(QStringLiteral("Erro ao emitir o relatório: ")))
            throw;
        throw Falha(QStringLiteral("Erro ao emitir o relatório: ") + f.mensagem());
    }
}

void TfrmImprimeDav::imprime(TDMXAL& dm, int codLoja, qint64 numero, bool clienteCompleto,
                             QWidget* pai)
{
    // The window is a local that is never shown and is destroyed on return; its errors are shown
    // over pai.
    TfrmImprimeDav janela(dm, codLoja, clienteCompleto, pai);
    janela.edInicial->setText(QString::number(numero));
    try {
        // Runs FormCreate again after the constructor did, so the store record is read anew before
        // printing.
        janela.FormCreate();
        janela.TBNovoClick();
    } catch (const Falha& f) {
        MensagemErro(f.mensagem(), pai);
    }
}
