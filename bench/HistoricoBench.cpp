/*
 * Builds a throwaway shop database with a long sales history, once per size, and adds a percentile
 * helper for the benchmarks' timings. Each HistoricoBench points BRISVEL_HOME at its own temporary
 * folder and lets the data module create the demo shop there. It then fills the shop in one
 * transaction. historico keeps one instance per size alive for the whole process, so every
 * benchmark of that size reads the same file.
 */
#include "HistoricoBench.h"

#include "platform/Utilidades.h"

#include <algorithm>

HistoricoBench::HistoricoBench(int comandasFechadas, int comandasAbertas)
{
    qputenv("BRISVEL_HOME", m_dir.path().toUtf8());
    TDMXAL dm(u("historico"));
    if (!dm.DataModuleCreate(conexao(caminho())).isEmpty())
        qFatal("cannot create the demo shop");
    dm.emTransacao([&] {
        // Settled comandas: x cycles through cards 1 to 150, and every 700 comandas the date steps
        // back one day, so x = 1400 lands two days earlier.
        dm.ExecutaSQL(
            u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :total) "
              "INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, HORA_FINAL, "
              "CHK_BAIXA, COO) SELECT (x % 150) + 1, 1, 'C', "
              "strftime('%Y-%m-%d 00:00:00', '2026-12-10', '-' || (x / 700) || ' days'), "
              "'1899-12-30 20:00:00', '1899-12-30 22:00:00', 'T', x FROM n"),
            {{u("total"), comandasFechadas}});
        dm.ExecutaSQL(
            u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :total) "
              "INSERT INTO CMD_NOTA (NUM_COMANDA, COD_LOJA, FLG_TIPO_DOC, DATA, HORA, HORA_FINAL, "
              "CHK_BAIXA) SELECT 1000 + x, 1, 'C', '2026-12-11 00:00:00', '1899-12-30 19:00:00', "
              "'1899-12-30 21:00:00', 'F' FROM n"),
            {{u("total"), comandasAbertas}});
        // Settled comandas get all four rows of k and open ones only the first three; DOCUMENTO *
        // 4 + y keeps NUM_ITEM distinct across documents.
        dm.ExecutaSQL(
            u("WITH RECURSIVE k(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM k WHERE y < 4) "
              "INSERT INTO CMD_ITEM (DOCUMENTO, NUM_COMANDA, NUM_ITEM, COD_LOJA, COD_PROD, "
              "VLR_QTDE, VLR_PRECO, VLR_TOTAL, ACRESCIMO, DATA, HORA, TERMINAL, FLG_STATUS, "
              "CHK_BAIXA, STS_IMP_ITENS) SELECT N.DOCUMENTO, N.NUM_COMANDA, "
              "N.DOCUMENTO * 4 + k.y, 1, 24, 2, 11.9, 23.8, 2.38, N.DATA, N.HORA, 1, 'N', "
              "N.CHK_BAIXA, 'T' FROM CMD_NOTA N CROSS JOIN k WHERE N.CHK_BAIXA = 'T' OR k.y <= 3"));
    });
    // Refreshes the planner statistics after the bulk insert.
    dm.ExecutaSQL(u("ANALYZE"));
}

HistoricoBench& historico(int itens)
{
    if (rodadaDeFumaca()) {
        static HistoricoBench minimo(100, 20);
        return minimo;
    }
    static HistoricoBench grande(250000, 1500);
    static HistoricoBench pequeno(2500, 1500);
    // Only the one-million-item benchmarks get the 250,000-comanda shop; any other size shares the
    // 2,500-comanda one.
    return itens >= 1000000 ? grande : pequeno;
}

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    // The index rounds down: 300 samples at p = 0.99 pick index 296, since 0.99 × 299 = 296.01.
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}
