#pragma once

class TfrmBrisvel;

// "Atualizar Sistema" opens the update window.
void registraWeb(TfrmBrisvel& principal);
