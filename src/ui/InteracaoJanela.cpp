/*
 * Answers the rules' questions with the program's message boxes, each opened over the widget given
 * at construction; the two identification requests show nothing and return a default-constructed
 * result.
 */
#include "InteracaoJanela.h"

#include "CaixaMensagem.h"

void InteracaoJanela::mensagem(const QString& texto)
{
    Mensagem(texto, m_pai);
}

void InteracaoJanela::atencao(const QString& texto)
{
    MensagemAtencao(texto, m_pai);
}

void InteracaoJanela::erro(const QString& texto)
{
    MensagemErro(texto, m_pai);
}

bool InteracaoJanela::pergunta(const QString& titulo, const QString& texto)
{
    // True only for Yes: No, or any other way the box is left, reads as a refusal.
    return CaixaMensagem::mostra(m_pai, QMessageBox::Question, titulo, texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<double> InteracaoJanela::numero(const QString& titulo, const QString& rotulo,
                                              double inicial)
{
    return CaixaMensagem::numero(m_pai, titulo, rotulo, inicial);
}

std::optional<QString> InteracaoJanela::texto(const QString& titulo, const QString& rotulo,
                                              const QString& inicial)
{
    return CaixaMensagem::texto(m_pai, titulo, rotulo, inicial);
}

ResultadoIdentificacao InteracaoJanela::identificaFuncionario(const PedidoIdentificacao&)
{
    return {};
}

ResultadoIdentificacao InteracaoJanela::identificaCliente(const PedidoIdentificacao&)
{
    return {};
}
