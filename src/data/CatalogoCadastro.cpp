// Statements of the registration windows: printers, printing lists and their routing rows,
// the department tree, terminals, blocked cards and comanda consumers.
#include "CatalogoPartes.h"

namespace
{
// Fetches one printer by code, bound as :pcod, while the write statements below bind the same
// column as :COD_IMP. An unknown code gives zero rows.
constexpr const char* kqrImpressoras = R"sql(
    SELECT COD_IMP, DESCRICAO, PORTA_IMPRESSAO
    FROM CMD_IMPRESSAO
    WHERE COD_IMP = :pcod
)sql";

// Every printer in ascending code order, with the same three columns as the single-row lookup
// above.
constexpr const char* kqrListarTodasImpressoras = R"sql(
    SELECT COD_IMP, DESCRICAO, PORTA_IMPRESSAO
    FROM CMD_IMPRESSAO
    ORDER BY COD_IMP
)sql";

constexpr const char* kqrInsereImpressora = R"sql(
    INSERT INTO CMD_IMPRESSAO (DESCRICAO, PORTA_IMPRESSAO)
    OUTPUT INSERTED.COD_IMP
    VALUES (:DESCRICAO, :PORTA_IMPRESSAO)
)sql";
// The SQLite form of the printer insert, using RETURNING in place of OUTPUT. Both forms must
// return the same single column so the reader of the result is the same for either database.
constexpr const char* kqrInsereImpressora_SQLite = R"sql(
    INSERT INTO CMD_IMPRESSAO (DESCRICAO, PORTA_IMPRESSAO)
    VALUES (:DESCRICAO, :PORTA_IMPRESSAO)
    RETURNING COD_IMP
)sql";

// COD_IMP is only matched, never set, so a printer keeps its code. An unknown code updates zero
// rows and raises no error from the statement itself.
constexpr const char* kqrAlteraImpressora = R"sql(
    UPDATE CMD_IMPRESSAO
    SET DESCRICAO = :DESCRICAO,
        PORTA_IMPRESSAO = :PORTA_IMPRESSAO
    WHERE COD_IMP = :COD_IMP
)sql";

// Deletes only from CMD_IMPRESSAO. Routing rows that carry this COD_IMP are not touched by this
// statement.
constexpr const char* kqrExcluiImpressora = R"sql(
    DELETE FROM CMD_IMPRESSAO
    WHERE COD_IMP = :COD_IMP
)sql";

// One printing list by code, bound as :pcod like the printer lookup, not as :COD_LISTA.
constexpr const char* kqrClassificaLista = R"sql(
    SELECT COD_LISTA, DESCRICAO
    FROM CMD_LISTA_IMPRESSAO
    WHERE COD_LISTA = :pcod
)sql";

// All printing lists in code order, used where the whole list of lists is shown.
constexpr const char* kqrExibirLista = R"sql(
    SELECT COD_LISTA, DESCRICAO
    FROM CMD_LISTA_IMPRESSAO
    ORDER BY COD_LISTA
)sql";

// COD_LISTA is generated by the database and returned through OUTPUT INSERTED as a one-column row.
constexpr const char* kqrInsereLista = R"sql(
    INSERT INTO CMD_LISTA_IMPRESSAO (DESCRICAO)
    OUTPUT INSERTED.COD_LISTA
    VALUES (:DESCRICAO)
)sql";
// SQLite counterpart of the list insert. RETURNING COD_LISTA yields the same single column as the
// OUTPUT form.
constexpr const char* kqrInsereLista_SQLite = R"sql(
    INSERT INTO CMD_LISTA_IMPRESSAO (DESCRICAO)
    VALUES (:DESCRICAO)
    RETURNING COD_LISTA
)sql";

// Only the description changes; the list code is the key and stays fixed.
constexpr const char* kqrAlteraLista = R"sql(
    UPDATE CMD_LISTA_IMPRESSAO
    SET DESCRICAO = :DESCRICAO
    WHERE COD_LISTA = :COD_LISTA
)sql";

// Removes the list header only. Routing rows pointing at this COD_LISTA are left as they are by
// this statement.
constexpr const char* kqrExcluiLista = R"sql(
    DELETE FROM CMD_LISTA_IMPRESSAO
    WHERE COD_LISTA = :COD_LISTA
)sql";

// The routing grid, ordered by sub-department; a printer or list gone shows an empty name.
constexpr const char* kqrImpressoraVincGrid = R"sql(
    SELECT
        L.ID,
        L.COD_LISTA,
        L.COD_IMP,
        L.COD_SUBDEPART,
        L.COD_DEPART,
        (SELECT TOP 1 I.DESCRICAO FROM CMD_LISTA_IMPRESSAO I WHERE I.COD_LISTA = L.COD_LISTA) AS LISTA,
        (SELECT TOP 1 D.DESCRICAO FROM DEPARTAMENTO D WHERE D.COD_DEPART = L.COD_DEPART) AS DEPARTAMENTO,
        (SELECT TOP 1 S.DSC_SUBDEPART FROM SUB_DEPARTAMENTO S
            WHERE S.COD_DEPART = L.COD_DEPART AND S.COD_SUBDEPART = L.COD_SUBDEPART) AS SUBDEPARTAMENTO,
        (SELECT TOP 1 C.DESCRICAO FROM CMD_IMPRESSAO C WHERE C.COD_IMP = L.COD_IMP) AS IMPRESSORA
    FROM CMD_LISTA_IMPRESSAO_ITEM L
    ORDER BY L.COD_SUBDEPART, L.ID
)sql";
// SQLite form of the grid: each TOP 1 becomes LIMIT 1. Every name column is a scalar subquery, so
// a missing match yields NULL rather than dropping the row. Both databases sort a NULL
// COD_SUBDEPART first, so rows meant for every sub-department lead the grid.
constexpr const char* kqrImpressoraVincGrid_SQLite = R"sql(
    SELECT
        L.ID,
        L.COD_LISTA,
        L.COD_IMP,
        L.COD_SUBDEPART,
        L.COD_DEPART,
        (SELECT I.DESCRICAO FROM CMD_LISTA_IMPRESSAO I WHERE I.COD_LISTA = L.COD_LISTA LIMIT 1) AS LISTA,
        (SELECT D.DESCRICAO FROM DEPARTAMENTO D WHERE D.COD_DEPART = L.COD_DEPART LIMIT 1) AS DEPARTAMENTO,
        (SELECT S.DSC_SUBDEPART FROM SUB_DEPARTAMENTO S
            WHERE S.COD_DEPART = L.COD_DEPART AND S.COD_SUBDEPART = L.COD_SUBDEPART LIMIT 1) AS SUBDEPARTAMENTO,
        (SELECT C.DESCRICAO FROM CMD_IMPRESSAO C WHERE C.COD_IMP = L.COD_IMP LIMIT 1) AS IMPRESSORA
    FROM CMD_LISTA_IMPRESSAO_ITEM L
    ORDER BY L.COD_SUBDEPART, L.ID
)sql";

// One routing row by its generated ID, returning the raw codes without the names the grid adds.
constexpr const char* kqrVinculoImpressora = R"sql(
    SELECT ID, COD_LISTA, COD_DEPART, COD_SUBDEPART, COD_IMP
    FROM CMD_LISTA_IMPRESSAO_ITEM
    WHERE ID = :ID
)sql";

// The same link in the list; a row without sub-department counts for every sub-department
// (a NULL :COD_SUBDEPART leaves only that branch).
constexpr const char* kqrVinculoRepetidoLista = R"sql(
    SELECT COUNT(*)
    FROM CMD_LISTA_IMPRESSAO_ITEM
    WHERE COD_DEPART = :COD_DEPART
        AND COD_IMP = :COD_IMP
        AND COD_LISTA = :COD_LISTA
        AND (COD_SUBDEPART = :COD_SUBDEPART OR COD_SUBDEPART IS NULL)
)sql";

// The edit's check has no list condition: the edited row itself is one of the rows it finds.
constexpr const char* kqrVinculoRepetido = R"sql(
    SELECT COUNT(*)
    FROM CMD_LISTA_IMPRESSAO_ITEM
    WHERE COD_DEPART = :COD_DEPART
        AND COD_IMP = :COD_IMP
        AND (COD_SUBDEPART = :COD_SUBDEPART OR COD_SUBDEPART IS NULL)
)sql";

// Returns the generated ID through OUTPUT INSERTED. :COD_SUBDEPART may be bound NULL, giving the
// row that the duplicate checks treat as covering every sub-department of the department.
constexpr const char* kqrInsereVinculo = R"sql(
    INSERT INTO CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, COD_SUBDEPART, COD_IMP)
    OUTPUT INSERTED.ID
    VALUES (:COD_LISTA, :COD_DEPART, :COD_SUBDEPART, :COD_IMP)
)sql";
// SQLite counterpart of the routing insert, returning the same ID column through RETURNING.
constexpr const char* kqrInsereVinculo_SQLite = R"sql(
    INSERT INTO CMD_LISTA_IMPRESSAO_ITEM (COD_LISTA, COD_DEPART, COD_SUBDEPART, COD_IMP)
    VALUES (:COD_LISTA, :COD_DEPART, :COD_SUBDEPART, :COD_IMP)
    RETURNING ID
)sql";

// Rewrites all four codes of the row found by ID; the ID itself never changes. Example: moving row
// 7 from department 2 to department 3 keeps ID 7.
constexpr const char* kqrAlteraVinculo = R"sql(
    UPDATE CMD_LISTA_IMPRESSAO_ITEM
    SET COD_LISTA = :COD_LISTA,
        COD_DEPART = :COD_DEPART,
        COD_SUBDEPART = :COD_SUBDEPART,
        COD_IMP = :COD_IMP
    WHERE ID = :ID
)sql";

// Deletes a single routing row by ID and leaves the list and the printer in place.
constexpr const char* kqrExcluiVinculo = R"sql(
    DELETE FROM CMD_LISTA_IMPRESSAO_ITEM
    WHERE ID = :ID
)sql";

// GROUP BY on both columns folds rows that repeat the same code and description into one. Two rows
// sharing a code but differing in description still come out as two.
constexpr const char* kSqlDepart1 = R"sql(
    SELECT DEPARTAMENTO.COD_DEPART, DEPARTAMENTO.DESCRICAO
    FROM DEPARTAMENTO
    GROUP BY DEPARTAMENTO.COD_DEPART, DEPARTAMENTO.DESCRICAO
    ORDER BY DEPARTAMENTO.COD_DEPART
)sql";

// Ordered by sub-department code alone, not by department. Rows of different departments therefore
// interleave, for example (1,1), (2,1), (1,2), and whoever builds the tree has to group by
// COD_DEPART.
constexpr const char* kSQLSubDepart1 = R"sql(
    SELECT COD_DEPART, COD_SUBDEPART, DSC_SUBDEPART
    FROM SUB_DEPARTAMENTO
    ORDER BY COD_SUBDEPART
)sql";

// The routing tree shows no sections.
constexpr const char* kSQLSecao1 = R"sql(
    SELECT COD_SECAO, COD_DEPART, COD_SUBDEPART, DSC_SECAO
    FROM SECAO
    WHERE COD_SECAO = -1
    ORDER BY COD_SECAO
)sql";

// DESCRICAO comes before COD_TERM in the column order, so anything reading by position depends on
// this order. The parameter is :pCOD_TERM, unlike the :COD_TERM of the other terminal statements.
constexpr const char* ksqlTerminais = R"sql(
    SELECT DESCRICAO, COD_TERM, COD_IMPRESSAO, LINHAS, COLUNAS, CHK_ATIVO, CHK_BALANCA,
        CHK_ENVIA_PCO_BAL, CHK_MESA, CHK_IMPRIME, COD_ATALHOS, CHK_IDENTIFICA_VEND_UMA_VEZ,
        CHK_VEND_INI_IT, CHK_SENHA_VEND
    FROM CMD_TERMINAIS
    WHERE COD_TERM = :pCOD_TERM
)sql";

// Returns one row holding a count: 0 when the code is free, 1 or more when it is taken.
constexpr const char* kqrTerminalExiste = R"sql(
    SELECT COUNT(*)
    FROM CMD_TERMINAIS
    WHERE COD_TERM = :COD_TERM
)sql";

// The terminal code is supplied by the caller, not generated. That is why this insert has no
// OUTPUT or RETURNING and needs only one text for both databases.
constexpr const char* kqrInsereTerminal = R"sql(
    INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, COD_IMPRESSAO, LINHAS, COLUNAS, CHK_ATIVO,
        CHK_BALANCA, CHK_ENVIA_PCO_BAL, CHK_MESA, CHK_IMPRIME, COD_ATALHOS,
        CHK_IDENTIFICA_VEND_UMA_VEZ, CHK_VEND_INI_IT, CHK_SENHA_VEND)
    VALUES (:COD_TERM, :DESCRICAO, :COD_IMPRESSAO, :LINHAS, :COLUNAS, :CHK_ATIVO,
        :CHK_BALANCA, :CHK_ENVIA_PCO_BAL, :CHK_MESA, :CHK_IMPRIME, :COD_ATALHOS,
        :CHK_IDENTIFICA_VEND_UMA_VEZ, :CHK_VEND_INI_IT, :CHK_SENHA_VEND)
)sql";

// Never the machine token: only the main window writes it.
constexpr const char* kqrAlteraTerminal = R"sql(
    UPDATE CMD_TERMINAIS
    SET COD_TERM = :COD_TERM,
        DESCRICAO = :DESCRICAO,
        COD_IMPRESSAO = :COD_IMPRESSAO,
        LINHAS = :LINHAS,
        COLUNAS = :COLUNAS,
        CHK_ATIVO = :CHK_ATIVO,
        CHK_BALANCA = :CHK_BALANCA,
        CHK_ENVIA_PCO_BAL = :CHK_ENVIA_PCO_BAL,
        CHK_MESA = :CHK_MESA,
        CHK_IMPRIME = :CHK_IMPRIME,
        COD_ATALHOS = :COD_ATALHOS,
        CHK_IDENTIFICA_VEND_UMA_VEZ = :CHK_IDENTIFICA_VEND_UMA_VEZ,
        CHK_VEND_INI_IT = :CHK_VEND_INI_IT,
        CHK_SENHA_VEND = :CHK_SENHA_VEND
    WHERE COD_TERM = :COD_TERM_ANTERIOR
)sql";

// Deletes the terminal row with that code only.
constexpr const char* kqrExcluiTerminal = R"sql(
    DELETE FROM CMD_TERMINAIS
    WHERE COD_TERM = :COD_TERM
)sql";

// Looks up one block by store and card. Both parameters carry a P prefix, unlike the names used by
// the write statements.
constexpr const char* ksqlBloqueioCartela = R"sql(
    SELECT COD_CARTELA, DATA, COD_LOJA
    FROM CART_BLOQUEIO
    WHERE COD_LOJA = :PCOD_LOJA
        AND COD_CARTELA = :PCOD_CARTELA
)sql";

// Every store's blocks, newest first.
constexpr const char* kcdsComdBloq = R"sql(
    SELECT COD_CARTELA, DATA
    FROM CART_BLOQUEIO
    ORDER BY DATA DESC, COD_CARTELA
)sql";

// Count of blocks for a store and card pair; 0 means the card is not blocked in that store.
constexpr const char* kqrCartelaBloqueada = R"sql(
    SELECT COUNT(*)
    FROM CART_BLOQUEIO
    WHERE COD_LOJA = :COD_LOJA
        AND COD_CARTELA = :COD_CARTELA
)sql";

// A card the registry does not know is added as blocked; a known one is left as it is.
constexpr const char* kqrRegistraCartelaBloqueada = R"sql(
    INSERT INTO COMANDA (NUM_COMANDA, BLOQUEADA)
    SELECT :NUM_COMANDA, 'T'
    WHERE NOT EXISTS (SELECT 1 FROM COMANDA WHERE NUM_COMANDA = :NUM_COMANDA)
)sql";

// All three columns come from the caller, so there is no generated key to return.
constexpr const char* kqrInsereBloqueio = R"sql(
    INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA)
    VALUES (:COD_CARTELA, :DATA, :COD_LOJA)
)sql";

// Store and card can both change, so the row is found through the separate :COD_LOJA_ANTERIOR and
// :COD_CARTELA_ANTERIOR bindings. With old and new keys equal, only DATA effectively changes.
constexpr const char* kqrAlteraBloqueio = R"sql(
    UPDATE CART_BLOQUEIO
    SET COD_CARTELA = :COD_CARTELA,
        DATA = :DATA,
        COD_LOJA = :COD_LOJA
    WHERE COD_LOJA = :COD_LOJA_ANTERIOR
        AND COD_CARTELA = :COD_CARTELA_ANTERIOR
)sql";

// Removes the block for one store and card. This statement does not touch COMANDA, which the
// release below updates on its own.
constexpr const char* kqrExcluiBloqueio = R"sql(
    DELETE FROM CART_BLOQUEIO
    WHERE COD_LOJA = :COD_LOJA
        AND COD_CARTELA = :COD_CARTELA
)sql";

// The counterpart of the 'T' written on registration. A card with no COMANDA row updates nothing,
// and CART_BLOQUEIO is left untouched.
constexpr const char* kqrLiberaCartela = R"sql(
    UPDATE COMANDA
    SET BLOQUEADA = 'F'
    WHERE NUM_COMANDA = :NUM_COMANDA
)sql";

// The parameter named :NUM_COMANDA is matched against ID, so the value bound here is the consumer
// row's ID.
constexpr const char* ksqlCmdConsumidor = R"sql(
    SELECT ID, COD_LOJA, NUM_COMANDA, DATA, HORA, CONTATO, DOCUMENTO_CONSUMIDOR, TELEFONE
    FROM CMD_CONSUMIDOR
    WHERE ID = :NUM_COMANDA
)sql";

// Any open document with the card's number, of any type and store, with the total of its
// items not cancelled (NULL counts as not cancelled).
constexpr const char* kqrComandaEmUso = R"sql(
    SELECT TOP 1 1 AS COD,
        (SELECT CAST(SUM(I.VLR_TOTAL) AS DECIMAL(18, 2))
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = N.DOCUMENTO
                AND COALESCE(I.CHK_CANCELADO, 'F') = 'F') AS TOTAL
    FROM CMD_NOTA N
    WHERE N.NUM_COMANDA = :NUM_COMANDA
        AND N.CHK_BAIXA = 'F'
)sql";
// SQLite form: ROUND(..., 2) stands in for the DECIMAL cast and LIMIT 1 for TOP 1. No open
// document gives no row at all. An open document whose items are all cancelled gives TOTAL as
// NULL, not 0.
constexpr const char* kqrComandaEmUso_SQLite = R"sql(
    SELECT 1 AS COD,
        (SELECT ROUND(SUM(I.VLR_TOTAL), 2)
            FROM CMD_ITEM I
            WHERE I.DOCUMENTO = N.DOCUMENTO
                AND COALESCE(I.CHK_CANCELADO, 'F') = 'F') AS TOTAL
    FROM CMD_NOTA N
    WHERE N.NUM_COMANDA = :NUM_COMANDA
        AND N.CHK_BAIXA = 'F'
    LIMIT 1
)sql";

// The generated ID comes back through OUTPUT INSERTED as a one-column row.
constexpr const char* kqrInsereConsumidor = R"sql(
    INSERT INTO CMD_CONSUMIDOR (NUM_COMANDA, DATA, HORA, CONTATO, DOCUMENTO_CONSUMIDOR,
        TELEFONE, COD_LOJA)
    OUTPUT INSERTED.ID
    VALUES (:NUM_COMANDA, :DATA, :HORA, :CONTATO, :DOCUMENTO_CONSUMIDOR, :TELEFONE, :COD_LOJA)
)sql";
// SQLite counterpart of the consumer insert, with RETURNING ID producing the same single column.
constexpr const char* kqrInsereConsumidor_SQLite = R"sql(
    INSERT INTO CMD_CONSUMIDOR (NUM_COMANDA, DATA, HORA, CONTATO, DOCUMENTO_CONSUMIDOR,
        TELEFONE, COD_LOJA)
    VALUES (:NUM_COMANDA, :DATA, :HORA, :CONTATO, :DOCUMENTO_CONSUMIDOR, :TELEFONE, :COD_LOJA)
    RETURNING ID
)sql";

// DATA, HORA and COD_LOJA are not in the SET list, so they keep the values written at insert.
constexpr const char* kqrAlteraConsumidor = R"sql(
    UPDATE CMD_CONSUMIDOR
    SET NUM_COMANDA = :NUM_COMANDA,
        CONTATO = :CONTATO,
        DOCUMENTO_CONSUMIDOR = :DOCUMENTO_CONSUMIDOR,
        TELEFONE = :TELEFONE
    WHERE ID = :ID
)sql";

// Deletes one consumer row by ID.
constexpr const char* kqrExcluiConsumidor = R"sql(
    DELETE FROM CMD_CONSUMIDOR
    WHERE ID = :ID
)sql";

// The consumer search: the text anywhere in the contact or in the document.
constexpr const char* kqrPesquisaConsumidorContato = R"sql(
    SELECT ID, CONTATO, TELEFONE, NUM_COMANDA, DATA, HORA, DOCUMENTO_CONSUMIDOR
    FROM CMD_CONSUMIDOR
    WHERE UPPER(CONTATO) LIKE :TEXTO ESCAPE '\'
    ORDER BY ID
)sql";

constexpr const char* kqrPesquisaConsumidorDocumento = R"sql(
    SELECT ID, CONTATO, TELEFONE, NUM_COMANDA, DATA, HORA, DOCUMENTO_CONSUMIDOR
    FROM CMD_CONSUMIDOR
    WHERE UPPER(DOCUMENTO_CONSUMIDOR) LIKE :TEXTO ESCAPE '\'
    ORDER BY ID
)sql";
} // namespace

// Builds the registration statements as named entries. Entries made with duas carry the default
// text plus the _SQLite text, while mesma entries carry a single text shared by both databases.
QList<InstrucaoSql> CatalogoPartes::cadastro()
{
    // Each name is the constant's name without its k prefix. The second file's statements are
    // assembled separately by diario.
    return {
        mesma("qrImpressoras", kqrImpressoras),
        mesma("qrListarTodasImpressoras", kqrListarTodasImpressoras),
        duas("qrInsereImpressora", kqrInsereImpressora, kqrInsereImpressora_SQLite),
        mesma("qrAlteraImpressora", kqrAlteraImpressora),
        mesma("qrExcluiImpressora", kqrExcluiImpressora),
        mesma("qrClassificaLista", kqrClassificaLista),
        mesma("qrExibirLista", kqrExibirLista),
        duas("qrInsereLista", kqrInsereLista, kqrInsereLista_SQLite),
        mesma("qrAlteraLista", kqrAlteraLista),
        mesma("qrExcluiLista", kqrExcluiLista),
        duas("qrImpressoraVincGrid", kqrImpressoraVincGrid, kqrImpressoraVincGrid_SQLite),
        mesma("qrVinculoImpressora", kqrVinculoImpressora),
        mesma("qrVinculoRepetidoLista", kqrVinculoRepetidoLista),
        mesma("qrVinculoRepetido", kqrVinculoRepetido),
        duas("qrInsereVinculo", kqrInsereVinculo, kqrInsereVinculo_SQLite),
        mesma("qrAlteraVinculo", kqrAlteraVinculo),
        mesma("qrExcluiVinculo", kqrExcluiVinculo),
        mesma("SqlDepart1", kSqlDepart1),
        mesma("SQLSubDepart1", kSQLSubDepart1),
        mesma("SQLSecao1", kSQLSecao1),
        mesma("sqlTerminais", ksqlTerminais),
        mesma("qrTerminalExiste", kqrTerminalExiste),
        mesma("qrInsereTerminal", kqrInsereTerminal),
        mesma("qrAlteraTerminal", kqrAlteraTerminal),
        mesma("qrExcluiTerminal", kqrExcluiTerminal),
        mesma("sqlBloqueioCartela", ksqlBloqueioCartela),
        mesma("cdsComdBloq", kcdsComdBloq),
        mesma("qrCartelaBloqueada", kqrCartelaBloqueada),
        mesma("qrRegistraCartelaBloqueada", kqrRegistraCartelaBloqueada),
        mesma("qrInsereBloqueio", kqrInsereBloqueio),
        mesma("qrAlteraBloqueio", kqrAlteraBloqueio),
        mesma("qrExcluiBloqueio", kqrExcluiBloqueio),
        mesma("qrLiberaCartela", kqrLiberaCartela),
        mesma("sqlCmdConsumidor", ksqlCmdConsumidor),
        duas("qrComandaEmUso", kqrComandaEmUso, kqrComandaEmUso_SQLite),
        duas("qrInsereConsumidor", kqrInsereConsumidor, kqrInsereConsumidor_SQLite),
        mesma("qrAlteraConsumidor", kqrAlteraConsumidor),
        mesma("qrExcluiConsumidor", kqrExcluiConsumidor),
        mesma("qrPesquisaConsumidorContato", kqrPesquisaConsumidorContato),
        mesma("qrPesquisaConsumidorDocumento", kqrPesquisaConsumidorDocumento),
    };
}
