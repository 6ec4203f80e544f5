// The demo shop's rows of the registration windows: a second terminal, a second blocked card
// and two consumer links.
#include "LojaDemo.h"
#include "TDMXAL.h"
#include "platform/Clock.h"
#include "platform/Utilidades.h"

namespace LojaDemo
{

void cadastros(TDMXAL& dm)
{
    const QDate hoje = relogio().hoje();
    // The dining room's terminal asks for the seller once, with a password.
    dm.ExecutaSQL(u("INSERT INTO CMD_TERMINAIS (COD_TERM, DESCRICAO, CHK_ATIVO, COD_IMPRESSAO, "
                    "COD_LOJA, LINHAS, COLUNAS, CHK_BALANCA, CHK_ENVIA_PCO_BAL, CHK_MESA, "
                    "CHK_IMPRIME, CHK_VEND_INI_IT, CHK_IDENTIFICA_VEND_UMA_VEZ, CHK_SENHA_VEND) "
                    "VALUES (2, :d, 'T', 1, 1, 10, 10, 'F', 'F', 'T', 'T', 'T', 'T', 'T')"),
                  {{u("d"), u("SALÃO")}});
    // Card 140 came back broken yesterday.
    dm.ExecutaSQL(u("UPDATE COMANDA SET BLOQUEADA = 'T' WHERE NUM_COMANDA = 140"));
    dm.ExecutaSQL(u("INSERT INTO CART_BLOQUEIO (COD_CARTELA, DATA, COD_LOJA) VALUES (140, :d, 1)"),
                  {{u("d"), QDateTime(hoje.addDays(-1), QTime(0, 0))}});
    const char* const links =
        "INSERT INTO CMD_CONSUMIDOR (NUM_COMANDA, DATA, HORA, CONTATO, DOCUMENTO_CONSUMIDOR, "
        "TELEFONE, COD_LOJA) VALUES (:n, :d, :h, :c, :doc, :t, 1)";
    dm.ExecutaSQL(u(links), {{u("n"), 31},
                             {u("d"), hoje},
                             {u("h"), QTime(19, 42, 10)},
                             {u("c"), u("LUCIANA MEDEIROS")},
                             {u("doc"), u("52998224725")},
                             {u("t"), u("83988112233")}});
    dm.ExecutaSQL(u(links), {{u("n"), 32},
                             {u("d"), hoje},
                             {u("h"), QTime(20, 5, 33)},
                             {u("c"), u("PEDRO HENRIQUE COSTA")},
                             {u("doc"), u("11144477735")},
                             {u("t"), u("83999887766")}});
}

} // namespace LojaDemo
