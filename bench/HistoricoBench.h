#pragma once

#include "Fumaca.h"
#include "data/TDMXAL.h"

#include <QTemporaryDir>

#include <vector>

// A demo shop with a long history: settled comandas of 4 items each (cards 1 to 150 reused
// again and again) and open comandas of 3 items, made once per size.
class HistoricoBench
{
public:
    HistoricoBench(int comandasFechadas, int comandasAbertas);
    QString caminho() const { return m_dir.filePath(QStringLiteral("shop.db")); }
    static DescricaoConexao conexao(const QString& caminho)
    {
        DescricaoConexao c;
        c.texto = caminho;
        c.lojaDemo = true;
        return c;
    }

private:
    QTemporaryDir m_dir;
};

// The shop for a benchmark of `itens` items of history (itens / 4 settled comandas, and 1,500
// open ones), made once per size.
HistoricoBench& historico(int itens);

// The sample below which the fraction p of the samples lie.
double percentil(std::vector<double> v, double p);
