#pragma once

#include <QtGlobal>

#include <algorithm>

// A smoke run (BRISVEL_BENCH_SMOKE set, as the test run does) only proves that every
// benchmark still runs: one iteration each, on histories of a few hundred items.
inline bool rodadaDeFumaca()
{
    static const bool fumaca = qEnvironmentVariableIsSet("BRISVEL_BENCH_SMOKE");
    return fumaca;
}

inline int tamanhoHistorico(int itens)
{
    return rodadaDeFumaca() ? std::min(itens, 400) : itens;
}

inline int iteracoes(int n)
{
    return rodadaDeFumaca() ? 1 : n;
}
