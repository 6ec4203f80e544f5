/*
 * Edits one ready-made observation at a time on top of JanelaCadastro, which calls the overridden
 * hooks. m_codigo and m_textoGravado hold the record shown. abreRegistro sets both and returns to
 * browsing, and every save, delete, cancel or search ends by calling it. Writes go through
 * Observacoes.
 */
#include "TfrmCadObservacao.h"

#include "TfrmPesqCmdObs.h"
#include "orderentry/Observacoes.h"
#include "platform/Utilidades.h"
#include "ui/CampoMaiusculo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmCadObservacao::TfrmCadObservacao(TDMXAL& dm, QWidget* parent) : JanelaCadastro(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmCadObservacao"));
    setWindowTitle(u("Cadastro de Observação"));
    defineTeclas(Teclas::SemFoco);
    auto* campos = new QVBoxLayout(PanelCentral);
    lbDescricao = new QLabel(u("Observação"), PanelCentral);
    edDescricao = new QLineEdit(PanelCentral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(100);
    lbDescricao->setBuddy(edDescricao);
    emMaiusculas(edDescricao);
    campos->addWidget(lbDescricao);
    campos->addWidget(edDescricao);
    corpo()->addStretch();
    resize(520, 180);
}

void TfrmCadObservacao::showEvent(QShowEvent* evento)
{
    JanelaCadastro::showEvent(evento);
    // Only a show the program asks for resets the window to no record. A spontaneous show from the
    // window system, such as restoring a minimised window, keeps the record.
    if (!evento->spontaneous())
        protegido([this] { abreRegistro(0); });
}

QWidget* TfrmCadObservacao::primeiroCampo() const
{
    return edDescricao;
}

void TfrmCadObservacao::abreRegistro(int codigo)
{
    const std::optional<QString> texto = Observacoes(m_dm).procura(codigo);
    // A code of 0, or one not found, leaves no record: the code becomes 0 and the text empty.
    m_codigo = texto ? codigo : 0;
    m_textoGravado = texto.value_or(QString());
    edDescricao->setText(m_textoGravado);
    defineEstado(Estado::Navegando);
}

void TfrmCadObservacao::novoRegistro()
{
    edDescricao->clear();
}

bool TfrmCadObservacao::gravaRegistro(bool inserindo)
{
    Observacoes observacoes(m_dm);
    const QString texto = edDescricao->text();
    try {
        if (inserindo) {
            const int novo = observacoes.insere(texto);
            abreRegistro(novo);
            Mensagem(u("Inclusão efetuada com sucesso!"));
        } else if (texto == m_textoGravado) {
            Mensagem(u("Nenhum registro alterado!"));
        } else {
            observacoes.altera(m_codigo, texto);
            abreRegistro(m_codigo);
            Mensagem(u("Alteração efetuada com sucesso!"));
        }
    } catch (const ObservacaoInvalida& f) {
        Mensagem(f.mensagem());
        edDescricao->setFocus();
        // Only ObservacaoInvalida is caught here. The field gets focus back, and false goes back
        // to JanelaCadastro.
        return false;
    }
    return true;
}

void TfrmCadObservacao::excluiRegistro()
{
    Observacoes(m_dm).exclui(m_codigo);
    abreRegistro(0);
    Mensagem(u("Exclusão efetuada com sucesso!"));
}

void TfrmCadObservacao::pesquisaRegistro()
{
    // A search that returns 0 or an unknown code shows no record.
    abreRegistro(TfrmPesqCmdObs::escolhe(m_dm, this));
}
