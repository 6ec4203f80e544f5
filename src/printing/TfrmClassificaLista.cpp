/*
 * Edits one printing list at a time. abreRegistro loads a row through CadastroListas into the
 * description field and remembers the saved code and text. The JanelaCadastro hooks for save,
 * cancel, delete and search reload through abreRegistro, which returns the window to the
 * navigating state. Saving compares the typed text with the remembered text and skips an update
 * that would change nothing.
 */
#include "TfrmClassificaLista.h"

#include "CadastroImpressao.h"
#include "TfrmPesquisaClassificaLista.h"
#include "platform/Utilidades.h"
#include "ui/CampoMaiusculo.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmClassificaLista::TfrmClassificaLista(TDMXAL& dm, int codLoja, QWidget* parent)
    : JanelaCadastro(parent), m_dm(dm), m_codLoja(codLoja)
{
    setObjectName(u("frmClassificaLista"));
    setWindowTitle(u("Cadastrar Lista"));
    auto* campos = new QFormLayout(PanelCentral);
    edDescricao = new QLineEdit(PanelCentral);
    edDescricao->setObjectName(u("edDescricao"));
    edDescricao->setMaxLength(CadastroListas::kTamanhoDescricao);
    edDescricao->setMinimumWidth(320);
    emMaiusculas(edDescricao);
    campos->addRow(u("Descrição"), edDescricao);
    corpo()->addStretch();
    resize(480, 160);
}

void TfrmClassificaLista::showEvent(QShowEvent* evento)
{
    JanelaCadastro::showEvent(evento);
    // Only a show sent by the program resets the form to no record. A spontaneous show from the
    // window system, such as restoring the window, keeps what is on screen.
    if (!evento->spontaneous())
        protegido([this] { abreRegistro(0); });
}

QWidget* TfrmClassificaLista::primeiroCampo() const
{
    return edDescricao;
}

void TfrmClassificaLista::abreRegistro(int codigo)
{
    const std::optional<ListaImpressao> l = CadastroListas(m_dm).procura(codigo);
    // Code 0 or a code that is not found leaves m_codigo at 0, which temRegistro reads as no
    // record shown.
    m_codigo = l ? l->codigo : 0;
    m_descricaoGravada = l ? l->descricao : QString();
    edDescricao->setText(m_descricaoGravada);
    defineEstado(Estado::Navegando);
}

void TfrmClassificaLista::novoRegistro()
{
    edDescricao->clear();
}

bool TfrmClassificaLista::gravaRegistro(bool inserindo)
{
    CadastroListas listas(m_dm);
    const QString descricao = edDescricao->text();
    try {
        if (inserindo) {
            // insere returns the new code. Reloading it makes m_codigo and the remembered
            // description match the stored row.
            abreRegistro(listas.insere(descricao));
            Mensagem(u("Inclusão efetuada com sucesso!"));
        } else if (descricao == m_descricaoGravada) {
            Mensagem(u("Nenhum registro alterado!"));
        } else {
            listas.altera({m_codigo, descricao});
            abreRegistro(m_codigo);
            Mensagem(u("Alteração efetuada com sucesso!"));
        }
    } catch (const DescricaoInvalida& f) {
        Mensagem(f.mensagem());
        edDescricao->setFocus();
        return false;
    }
    return true;
}

void TfrmClassificaLista::excluiRegistro()
{
    // A list with routing rows is refused by the database; the refusal reaches the user.
    CadastroListas(m_dm).exclui(m_codigo);
    Mensagem(u("Exclusão efetuada com sucesso!"));
    abreRegistro(0);
}

void TfrmClassificaLista::pesquisaRegistro()
{
    // escolhe gives 0 when nothing was picked, and the current record then stays.
    const int cod = TfrmPesquisaClassificaLista::escolhe(m_dm, m_codLoja, this);
    if (cod > 0)
        abreRegistro(cod);
}
