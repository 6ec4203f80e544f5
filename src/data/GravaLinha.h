#pragma once

#include "TDMXAL.h"

// Runs a catalogue update or delete that must touch one row. Another terminal may have
// removed the row (or changed its key) meanwhile: then nothing was written, and the caller
// gets a Falha saying so instead of a success message.
void executaUmaLinha(TDMXAL& dm, const QString& nome, const Parametros& parametros);

// The text of that failure.
QString registroNaoEncontradoTexto();
