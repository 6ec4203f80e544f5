/*
 * Gives the "Atualizar Sistema" entry a modal update window that can end the whole program.
 */
#include "AbridoresWeb.h"

#include "TfrmBrisvel.h"
#include "web/TfmAtualiza.h"

void registraWeb(TfrmBrisvel& principal)
{
    principal.defineAbridor(JanelaMenu::Atualiza, [&principal] {
        TfmAtualiza janela([&principal] { principal.encerraPrograma(); }, &principal);
        janela.exec();
    });
}
