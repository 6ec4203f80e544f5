/*
 * Identifies an employee by fingerprint on reader slot 1 and gives the shared rules of
 * IdentificacaoPessoa the employee-specific parts: the catalogue statements, the COD_FUNC column,
 * badges accepted, and a wrong password left in its field. After a print is read, tentaDigital
 * runs the same store and password-row checks as a typed code. Only then does it record the print
 * as accepted, so that the dialog's pause ends with this employee.
 */
#include "IdentificaFuncionario.h"

#include "data/TDMXAL.h"
#include "platform/Biometria.h"
#include "platform/Falha.h"

namespace
{
// The customer identification reads from slot 2, so each kind of person has its own slot on the
// reader.
constexpr int kSlotFuncionarios = 1;
}

IdentificacaoPessoa::Tipo IdentificaFuncionario::tipo() const
{
    return {QStringLiteral("dspSenhaFun"), QStringLiteral("dspSH"), QStringLiteral("COD_FUNC"),
            true, false};
}

QString IdentificaFuncionario::quem() const
{
    return QStringLiteral("funcionário");
}

Resposta IdentificaFuncionario::tentaDigital()
{
    Resposta r;
    int id = 0;
    for (;;) {
        // Here a missing reader or a cancelled capture refuses with mrNo and ends the dialog. The
        // customer version instead returns quietly to the typed password.
        if (!AbreSensorBio(kSlotFuncionarios)) {
            refusa(QStringLiteral("Sensor de Biometria não encontrado!"));
            r.resultado = mrNo;
            return r;
        }
        if (!CapturaDigital(kSlotFuncionarios)) {
            refusa(QStringLiteral("Biometria cancelada!"));
            r.resultado = mrNo;
            return r;
        }
        // Once a capture is made, the dialog points back at the code field, whatever the outcome
        // of the match.
        r.foco = Resposta::Foco::Codigo;
        int erro = 0;
        id = IdentificaDigital(kSlotFuncionarios, erro);
        if (id > 0)
            break;
        // Fingerprint only: nothing else can identify, so the reader asks again.
        if (!somenteBiometria()) {
            refusa(QStringLiteral("Biometria inválida!"));
            r.resultado = mrNo;
            return r;
        }
    }
    m_encontrado = 0;
    m_digital = 0;
    // A print identifies a person, not a right to work here: the same store and leaving-date
    // checks as a typed code.
    if (!procura(id, QStringLiteral("z"))) {
        refusa(QStringLiteral("Código não Encontrado!"));
        r.resultado = mrNo;
        return r;
    }
    // The code and the stored password fill the dialog's fields, so the form looks as if they had
    // been typed.
    r.codigo = QString::number(id);
    r.senha =
        m_dm.escalar(QStringLiteral("cdsSenhaFuncBio"), {{QStringLiteral("icod"), id}}).toString();
    m_encontrado = id;
    m_funcionario = id;
    leLinhaSenha(id);
    switch (confere()) {
    case Permissao::SemLinha:
        refusa(QStringLiteral("Senha não cadastrada!"));
        r.resultado = mrNo;
        return r;
    case Permissao::Negada:
        refusa(QStringLiteral("Funcionário não autorizado!"));
        r.resultado = mrNo;
        return r;
    case Permissao::Livre:
        break;
    }
    // m_digital is set only after every check has passed; fimDaPausa accepts only this id.
    m_digital = id;
    r.aceitaAposPausa = true;
    return r;
}
