/*
 * Keeps the SQL for identifying employees and customers by code, badge or stored password and for
 * loading fingerprint templates, and hands it to the catalog through identificacao(). Every text
 * is a raw string in the anonymous namespace, so only this file sees it.
 */
#include "CatalogoPartes.h"

// Identification of employees and customers, and the fingerprint templates.
namespace
{

// Either the code or the badge may match; only employees of the bound store with no leave date are
// found.
constexpr const char* kdspSenhaFun = R"sql(
    SELECT FUNCIONARIO.NOME, FUNCIONARIO.COD_FUNC, FUNCIONARIO.Codigo_Barras
    FROM FUNCIONARIO
    WHERE (FUNCIONARIO.COD_FUNC = :piCodFun OR FUNCIONARIO.Codigo_Barras = :psBar)
        AND FUNCIONARIO.COD_LOJA = :piCodLoja
        AND FUNCIONARIO.DATA_AFASTAMENTO IS NULL
)sql";

constexpr const char* kdspSH = R"sql(
    SELECT *
    FROM SENHA
    WHERE SENHA.FLG_ORIGEM = 'F'
        AND SENHA.CODIGO = :piCodFun
        AND SENHA.COD_LOJA = :piCodLoja
)sql";

// Unlike dspSH there is no store filter, so the employee's passwords of every store come back.
constexpr const char* kcdsSenhaFuncBio = R"sql(
    SELECT SENHA
    FROM SENHA
    WHERE CODIGO = :icod
        AND FLG_ORIGEM = 'F'
)sql";

// A customer by code in any store, or by badge in this store.
constexpr const char* kdspSenhaCli = R"sql(
    SELECT NOME, COD_CLI, Codigo_Barras
    FROM CLIENTE
    WHERE COD_CLI = :piCodFun
        OR (Codigo_Barras = :psBar AND COD_LOJA = :piCodLoja)
)sql";

constexpr const char* kdspSenha = R"sql(
    SELECT *
    FROM SENHA
    WHERE SENHA.FLG_ORIGEM = 'C'
        AND SENHA.CODIGO = :piCodFun
        AND SENHA.COD_LOJA = :piCodLoja
)sql";

// The customer counterpart of cdsSenhaFuncBio, likewise across every store.
constexpr const char* kcdsSenhaCliBio = R"sql(
    SELECT SENHA
    FROM SENHA
    WHERE CODIGO = :icod
        AND FLG_ORIGEM = 'C'
)sql";

// The inner join drops a customer with no customer password row, so an empty result means either
// no customer or no password.
constexpr const char* kCdsVerifica = R"sql(
    SELECT C.COD_CLI, S.SENHA, C.Codigo_Barras
    FROM CLIENTE C
        INNER JOIN SENHA S ON C.COD_CLI = S.CODIGO
    WHERE S.FLG_ORIGEM = 'C'
        AND S.CODIGO = :codCli
)sql";

// Rows tied to neither an employee nor a customer are left out.
constexpr const char* kcdsAcessoEnroll = R"sql(
    SELECT TEMPLATE, COD_FUN, COD_CLI
    FROM Enroll
    WHERE COD_FUN IS NOT NULL
        OR COD_CLI IS NOT NULL
)sql";

} // namespace

QList<InstrucaoSql> CatalogoPartes::identificacao()
{
    return {
        mesma("dspSenhaFun", kdspSenhaFun),
        mesma("dspSH", kdspSH),
        mesma("cdsSenhaFuncBio", kcdsSenhaFuncBio),
        mesma("dspSenhaCli", kdspSenhaCli),
        mesma("dspSenha", kdspSenha),
        mesma("cdsSenhaCliBio", kcdsSenhaCliBio),
        mesma("CdsVerifica", kCdsVerifica),
        mesma("cdsAcessoEnroll", kcdsAcessoEnroll),
    };
}
