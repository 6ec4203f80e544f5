#include "CatalogoPartes.h"

// The terminal journal's replay: the item an entry already became, and the entry's
// identifier, attendant, observation and print mark written into the item it became.

namespace
{
constexpr const char* kqrItemDoDiario = R"sql(
    SELECT DOCUMENTO, NUM_ITEM
    FROM CMD_ITEM
    WHERE ID_DIARIO = :ID_DIARIO
)sql";

constexpr const char* kSqlMarcaItemDoDiario = R"sql(
    UPDATE CMD_ITEM
    SET ID_DIARIO = :ID_DIARIO,
        COD_VEND = :COD_VEND,
        OBS = :OBS,
        STS_IMP_ITENS = :STS_IMP_ITENS
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
)sql";

// An item written online carries its identifier too: should the connection break after the
// commit, the journal entry kept for it finds it instead of writing it again.
constexpr const char* kSqlIdDiarioDoItem = R"sql(
    UPDATE CMD_ITEM
    SET ID_DIARIO = :ID_DIARIO
    WHERE DOCUMENTO = :DOCUMENTO
        AND NUM_ITEM = :NUM_ITEM
)sql";
} // namespace

namespace CatalogoPartes
{
QList<InstrucaoSql> diario()
{
    return {mesma("qrItemDoDiario", kqrItemDoDiario),
            mesma("SqlMarcaItemDoDiario", kSqlMarcaItemDoDiario),
            mesma("SqlIdDiarioDoItem", kSqlIdDiarioDoItem)};
}
} // namespace CatalogoPartes
