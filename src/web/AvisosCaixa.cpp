/*
 * Shows AvisosWeb notices and questions in the program's message boxes, parented to m_pai. An
 * empty title goes to MensagemErro; otherwise the icon picks the box type, and pergunta returns
 * true only for Yes.
 */
#include "AvisosCaixa.h"

#include "ui/CaixaMensagem.h"

void AvisosCaixa::aviso(IconeAviso icone, const QString& titulo, const QString& texto)
{
    if (titulo.isEmpty()) {
        MensagemErro(texto, m_pai);
        return;
    }
    // Information and Atencao map to their own box types; any other icon, such as Erro, shows as
    // Critical.
    const QMessageBox::Icon i = icone == IconeAviso::Informacao ? QMessageBox::Information
                                : icone == IconeAviso::Atencao  ? QMessageBox::Warning
                                                                : QMessageBox::Critical;
    CaixaMensagem::mostra(m_pai, i, titulo, texto);
}

bool AvisosCaixa::pergunta(const QString& titulo, const QString& texto)
{
    return CaixaMensagem::mostra(m_pai, QMessageBox::Question, titulo, texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
