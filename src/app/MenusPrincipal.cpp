/*
 * Turns the general settings into menu decisions. Condominium mode swaps the quote caption, shows
 * its report and disables the comanda entry.
 */
#include "MenusPrincipal.h"

#include "settings/Configuracao.h"

DecisaoMenus HabilitaMenus(const TConfigGeral& config, bool atendimentoCriado)
{
    DecisaoMenus d;
    d.captionOrcamento =
        config.Condominio ? QString::fromUtf8("Lançamento") : QString::fromUtf8("Orçamento");
    d.relCondominioVisivel = config.Condominio;
    d.brisvelHabilitado = !config.Condominio;
    d.demaisHabilitados = !config.AbreAtendimentoInicializacao;
    // Opens by itself only until a window has been created; atendimentoCriado then stops it.
    d.abreAtendimento = config.AbreAtendimentoInicializacao && !atendimentoCriado;
    d.brisvelVisivel = config.HabilitaBrisvel;
    d.orcamentoVisivel = config.HabilitaOrcamento;
    d.kitVisivel = config.HabilitaKitProd;
    return d;
}
