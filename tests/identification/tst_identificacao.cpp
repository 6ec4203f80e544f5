// The identification rules on the demo shop: code and badge lookups, password, permission
// column, and identification by print with the simulated reader.
#include "identification/IdentificaCliente.h"
#include "identification/IdentificaFuncionario.h"
#include "platform/Biometria.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace
{
// A final result of typing a code, Enter, a password, Enter.
struct Desfecho {
    int resultado = mrNone;
    QString mensagem;
};

// habilita switches on fingerprint together with the employee-only and customer-only flags. soIni
// is set separately and decides whether the dialog is fingerprint-only.
TConfigGeral biometria(bool habilita, bool soIni)
{
    TConfigGeral c;
    c.HabilitaBiometria = habilita;
    c.SoBioFun = habilita;
    c.SoBioCli = habilita;
    c.SoBioIni = soIni;
    return c;
}
} // namespace

class TstIdentificacao : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    // The reader is owned by the biometrics backend after init hands it over. This raw pointer is
    // only valid until cleanup replaces the backend.
    BiometriaSimulada* m_leitor = nullptr;

    // The tests read slot 1 as employee prints and slot 2 as customer prints. For example,
    // DIG-MARIA identifies employee 3, DIG-RAFAEL the departed employee 6, and DIG-JOSE customer
    // 2.
    void carregaSlots()
    {
        QVERIFY(m_leitor->inicia(1));
        QVERIFY(m_leitor->inicia(2));
        m_leitor->adiciona(1, QStringLiteral("DIG-ANA"), 1);
        m_leitor->adiciona(1, QStringLiteral("DIG-MARIA"), 3);
        m_leitor->adiciona(1, QStringLiteral("DIG-BEATRIZ"), 5);
        m_leitor->adiciona(1, QStringLiteral("DIG-RAFAEL"), 6);
        m_leitor->adiciona(2, QStringLiteral("DIG-JOSE"), 2);
        m_leitor->adiciona(2, QStringLiteral("DIG-CONCEICAO"), 3);
    }

private slots:
    // The rules only read: one demo shop serves every case, with a few people whose password
    // row holds no usable password (employees 7 and 8, customers 4 and 5).
    void initTestCase()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm->conectado());
        // Employees 7 and 8 and customer 5 are added here so that their password rows below have
        // owners; customer 4 is expected to exist already in the demo shop.
        m_dm->ExecutaSQL(u("INSERT INTO FUNCIONARIO (COD_FUNC, COD_LOJA, NOME) VALUES "
                           "(7, 1, 'SEM SENHA'), (8, 1, 'SENHA VAZIA')"));
        m_dm->ExecutaSQL(u("INSERT INTO CLIENTE (COD_CLI, COD_LOJA, NOME) VALUES "
                           "(5, 1, 'SENHA EM BRANCO')"));
        // NULL, '' and '   ' are the three ways a password row can hold no usable password.
        m_dm->ExecutaSQL(u("INSERT INTO SENHA (CODIGO, COD_LOJA, FLG_ORIGEM, SENHA) VALUES "
                           "(7, 1, 'F', NULL), (8, 1, 'F', ''), (4, 1, 'C', NULL), "
                           "(5, 1, 'C', '   ')"));
    }
    void cleanupTestCase()
    {
        m_dm.reset();
        m_pasta.reset();
    }
    // A new simulated reader per test, so queued captures, counters and flags such as dispositivo
    // never carry over.
    void init()
    {
        auto leitor = std::make_unique<BiometriaSimulada>();
        m_leitor = leitor.get();
        defineBackendBiometria(std::move(leitor));
        carregaSlots();
    }
    // A null backend restores the default, which reports no device (see
    // defaultBackendReportsNoDevice).
    void cleanup() { defineBackendBiometria(nullptr); }

    void funcionarioPorTeclado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<int>("loja");
        QTest::addColumn<bool>("soBioIni");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("funcionario");

        const QString nada;
        // Employee 3's password is 3333. A wrong password keeps the dialog open (mrNone) with an
        // attention message.
        QTest::newRow("código e senha") << "3"
                                        << "3333" << nada << 1 << false << int(mrYes) << nada << 3;
        QTest::newRow("senha errada")
            << "3"
            << "3334" << nada << 1 << false << int(mrNone) << u("Senha Inválida!") << 0;
        QTest::newRow("senha com aspas")
            << "3"
            << "33'3" << nada << 1 << false << int(mrNone) << u("Senha Inválida!") << 0;
        QTest::newRow("senha vazia")
            << "2"
            << "" << nada << 1 << false << int(mrNone) << u("Senha Inválida!") << 0;
        // An 8-character code "2000000n" is read as the badge of employee n and accepts at once,
        // without asking for a password.
        QTest::newRow("crachá sem senha") << "20000003"
                                          << "" << nada << 1 << false << int(mrYes) << nada << 3;
        QTest::newRow("crachá sem permissão")
            << "20000001"
            << ""
            << "CHK_EXCLUIR_ITEM" << 1 << false << int(mrNo) << u("Senha não Autorizada!") << 0;
        QTest::newRow("permissão T") << "4"
                                     << "4444"
                                     << "CHK_EXCLUIR_ITEM" << 1 << false << int(mrYes) << nada << 4;
        QTest::newRow("permissão F")
            << "4"
            << "4444"
            << "CHK_SANGRIAS" << 1 << false << int(mrNo) << u("Senha não Autorizada!") << 0;
        // The permission column name is accepted in lower case. Unknown names, text holding SQL,
        // and the SENHA column itself are all refused as not authorized.
        QTest::newRow("permissão em minúsculas")
            << "3"
            << "3333"
            << "chk_descontos" << 1 << false << int(mrYes) << nada << 3;
        QTest::newRow("coluna inexistente")
            << "3"
            << "3333"
            << "CHK_VOAR" << 1 << false << int(mrNo) << u("Senha não Autorizada!") << 0;
        QTest::newRow("coluna com SQL") << "3"
                                        << "3333"
                                        << "SENHA FROM SENHA; DROP TABLE SENHA --" << 1 << false
                                        << int(mrNo) << u("Senha não Autorizada!") << 0;
        QTest::newRow("coluna SENHA não é permissão")
            << "3"
            << "3333"
            << "SENHA" << 1 << false << int(mrNo) << u("Senha não Autorizada!") << 0;
        // Employee 5 has no password row in this shop, so the dialog refuses with "Senha não
        // Cadastrada!" whether or not a permission is asked.
        QTest::newRow("sem linha de senha, permissão")
            << "5"
            << ""
            << "CHK_SANGRIAS" << 1 << false << int(mrNo) << u("Senha não Cadastrada!") << 0;
        QTest::newRow("sem linha de senha, senha vazia")
            << "5"
            << "" << nada << 1 << false << int(mrNo) << u("Senha não Cadastrada!") << 0;
        QTest::newRow("afastado") << "6"
                                  << "6666" << nada << 1 << false << int(mrNo)
                                  << u("Código não Encontrado!") << 0;
        QTest::newRow("outra loja")
            << "3"
            << "3333" << nada << 2 << false << int(mrNo) << u("Código não Encontrado!") << 0;
        QTest::newRow("negativo") << "-3"
                                  << "3333" << nada << 1 << false << int(mrNo)
                                  << u("Código não Encontrado!") << 0;
        // Seven characters are neither a badge nor an accepted code; nine and 23 characters are
        // refused the same way.
        QTest::newRow("7 caracteres só como crachá")
            << "0000003"
            << "3333" << nada << 1 << false << int(mrNo) << u("Código não Encontrado!") << 0;
        QTest::newRow("crachá com sobra")
            << "200000031"
            << "" << nada << 1 << false << int(mrNo) << u("Código não Encontrado!") << 0;
        QTest::newRow("muito longo")
            << "99999999999999999999999"
            << "" << nada << 1 << false << int(mrNo) << u("Código não Encontrado!") << 0;
        QTest::newRow("SoBioIni sem leitor compara a senha")
            << "3"
            << "0000" << nada << 1 << true << int(mrNone) << u("Senha Inválida!") << 0;
    }
    void funcionarioPorTeclado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, permissao);
        QFETCH(int, loja);
        QFETCH(bool, soBioIni);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        QFETCH(int, funcionario);

        // With SoBioIni on, fingerprint is switched on in the settings but no reader answers.
        m_leitor->dispositivo = false;
        const TConfigGeral config = biometria(soBioIni, soBioIni);
        InteracaoRoteirizada ui;
        IdentificaFuncionario regras(*m_dm, config, loja, ui);
        regras.defineVerificaPermissao(!permissao.isEmpty(), permissao);
        QVERIFY(!regras.somenteBiometria());

        // mrNone from saiCodigo means the code was taken and focus moved to the password. Badges
        // and refused codes end the dialog here, without confirmaSenha.
        Resposta r = regras.saiCodigo(codigo);
        if (r.resultado == mrNone) {
            QCOMPARE(r.foco, Resposta::Foco::Senha);
            r = regras.confirmaSenha(senha);
        }
        QCOMPARE(r.resultado, resultado);
        // Each row expects exactly one attention message or none.
        QCOMPARE(ui.atencoes, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (resultado == mrYes)
            QCOMPARE(regras.Funcionario(), funcionario);
        if (resultado == mrNone)
            QCOMPARE(r.foco, Resposta::Foco::Senha);
    }

    // A password row whose SENHA is NULL or blank is refused like a missing row, whatever
    // is typed, empty text included.
    void senhaSemValorNaoCadastrada_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::newRow("funcionário, SENHA NULL, nada digitado") << false << 7 << QString();
        QTest::newRow("funcionário, SENHA NULL, algo digitado") << false << 7 << u("1234");
        QTest::newRow("funcionário, SENHA vazia") << false << 8 << QString();
        QTest::newRow("cliente, SENHA NULL") << true << 4 << QString();
        QTest::newRow("cliente, SENHA em branco") << true << 5 << u("   ");
    }
    void senhaSemValorNaoCadastrada()
    {
        QFETCH(bool, cliente);
        QFETCH(int, codigo);
        QFETCH(QString, senha);
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        std::unique_ptr<IdentificacaoPessoa> regras;
        if (cliente) {
            // The customer dialog is built for one customer code and refuses as soon as
            // verificaCadastro sees no usable password.
            auto c = std::make_unique<IdentificaCliente>(*m_dm, config, 1, ui, codigo);
            // Showing the dialog already refuses the customer.
            QCOMPARE(c->verificaCadastro().resultado, int(mrNo));
            QCOMPARE(ui.mensagens, QStringList{u("Senha não cadastrada para este cliente!")});
            regras = std::move(c);
        } else {
            regras = std::make_unique<IdentificaFuncionario>(*m_dm, config, 1, ui);
        }
        // The code is still taken and focus moves to the password; the refusal only comes at
        // confirmaSenha.
        const Resposta r = regras->saiCodigo(QString::number(codigo));
        QCOMPARE(r.resultado, int(mrNone));
        QCOMPARE(r.foco, Resposta::Foco::Senha);
        QCOMPARE(regras->confirmaSenha(senha).resultado, int(mrNo));
        QCOMPARE(ui.atencoes, QStringList{u("Senha não Cadastrada!")});
        if (cliente)
            QCOMPARE(static_cast<IdentificaCliente&>(*regras).Cliente(), 0);
    }

    // Nothing that is not a code reaches the database or the password.
    void codigoSemValor_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("vazio") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("letras") << QStringLiteral("abc");
        QTest::newRow("espaços") << QStringLiteral("   ");
    }
    void codigoSemValor()
    {
        QFETCH(QString, codigo);
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        // A typed code first, so that a refused second one cannot ride on it.
        QCOMPARE(regras.saiCodigo(QStringLiteral("3")).foco, Resposta::Foco::Senha);
        const Resposta r = regras.saiCodigo(codigo);
        QCOMPARE(r.resultado, int(mrNone));
        QCOMPARE(r.foco, Resposta::Foco::Codigo);
        QVERIFY(ui.atencoes.isEmpty());
        const Resposta s = regras.confirmaSenha(QStringLiteral("3333"));
        QCOMPARE(s.resultado, int(mrNone));
        QCOMPARE(s.foco, Resposta::Foco::Codigo);
    }

    void semSolicitaSenhaAceitaSemComparar()
    {
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        // With SolicitaSenha off, confirmaSenha accepts employee 2 even with empty text, and the
        // name is read from the database.
        regras.SolicitaSenha = false;
        QCOMPARE(regras.saiCodigo(QStringLiteral("2")).resultado, int(mrNone));
        QCOMPARE(regras.confirmaSenha(QString()).resultado, int(mrYes));
        QCOMPARE(regras.Funcionario(), 2);
        QCOMPARE(regras.nome(), u("CARLOS EDUARDO LIMA"));
    }

    void funcionarioPorDigital_data()
    {
        // Captures are consumed in order; an empty entry becomes std::nullopt, which the reader
        // reports as a cancelled capture.
        QTest::addColumn<QList<QString>>("capturas"); // "" = capture cancelled
        QTest::addColumn<bool>("soBioIni");
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<int>("resultado"); // mrNone with acceptance: accepted after the pause
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("funcionario");
        QTest::addColumn<int>("capturasFeitas");

        const QString nada;
        using L = QList<QString>;
        QTest::newRow("identificado")
            << L{u("DIG-MARIA")} << false << nada << int(mrNone) << true << nada << 3 << 1;
        QTest::newRow("com permissão") << L{u("DIG-MARIA")} << false << "CHK_SANGRIAS"
                                       << int(mrNone) << true << nada << 3 << 1;
        QTest::newRow("não identificado, teclado")
            << L{u("DIG-NINGUEM")} << false << nada << int(mrNo) << false
            << u("Biometria inválida!") << 0 << 1;
        // Fingerprint-only mode keeps capturing after a miss: two unknown prints, then employee
        // 3's print, accepted after three captures.
        QTest::newRow("não identificado, só biometria")
            << L{u("DIG-NINGUEM"), u("DIG-NINGUEM"), u("DIG-MARIA")} << true << nada << int(mrNone)
            << true << nada << 3 << 3;
        QTest::newRow("cancelada") << L{QString()} << false << nada << int(mrNo) << false
                                   << u("Biometria cancelada!") << 0 << 1;
        QTest::newRow("cancelada após falha, só biometria")
            << L{u("DIG-NINGUEM"), QString()} << true << nada << int(mrNo) << false
            << u("Biometria cancelada!") << 0 << 2;
        // A print that identifies a departed employee, or one without the permission or without a
        // password row, is refused with its own message. The password message here has a
        // lower-case "c", unlike the keyboard's.
        QTest::newRow("afastado") << L{u("DIG-RAFAEL")} << false << nada << int(mrNo) << false
                                  << u("Código não Encontrado!") << 0 << 1;
        QTest::newRow("sem permissão") << L{u("DIG-ANA")} << false << "CHK_SANGRIAS" << int(mrNo)
                                       << false << u("Funcionário não autorizado!") << 0 << 1;
        QTest::newRow("sem linha de senha")
            << L{u("DIG-BEATRIZ")} << false << "CHK_SANGRIAS" << int(mrNo) << false
            << u("Senha não cadastrada!") << 0 << 1;
    }
    void funcionarioPorDigital()
    {
        QFETCH(QList<QString>, capturas);
        QFETCH(bool, soBioIni);
        QFETCH(QString, permissao);
        QFETCH(int, resultado);
        QFETCH(bool, aceita);
        QFETCH(QString, mensagem);
        QFETCH(int, funcionario);
        QFETCH(int, capturasFeitas);

        for (const QString& c : capturas)
            m_leitor->capturas.append(c.isEmpty() ? std::nullopt : std::optional<QString>(c));
        const TConfigGeral config = biometria(true, soBioIni);
        InteracaoRoteirizada ui;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        regras.defineVerificaPermissao(!permissao.isEmpty(), permissao);
        QCOMPARE(regras.somenteBiometria(), soBioIni);

        // An accepted print returns mrNone with aceitaAposPausa set; the dialog closes only after
        // the pause.
        const Resposta r = regras.biometria();
        QCOMPARE(r.resultado, resultado);
        QCOMPARE(r.aceitaAposPausa, aceita);
        QCOMPARE(ui.atencoes, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_leitor->capturasFeitas, capturasFeitas);
        if (aceita) {
            QCOMPARE(regras.Funcionario(), funcionario);
            // Acceptance fills in the code and the employee's stored password: 3333 for employee
            // 3.
            QCOMPARE(r.codigo.value_or(QString()), QString::number(funcionario));
            QCOMPARE(r.senha.value_or(QString()), QStringLiteral("3333"));
            // Enter before the dialog closes accepts the same person.
            QCOMPARE(regras.confirmaSenha(*r.senha).resultado, int(mrYes));
            QCOMPARE(regras.Funcionario(), funcionario);
        }
    }

    // A demonstration reader that always reads the same unknown print must not keep the
    // fingerprint-only dialog capturing for ever.
    void leitorDeDemonstracaoNaoPrendeODialogo()
    {
        // The same unknown print on every capture makes the fingerprint-only dialog stop after 2
        // captures with "Biometria cancelada!". The queued unknowns in funcionarioPorDigital go on
        // to a third capture.
        m_leitor->capturaFixa = QStringLiteral("DIG-DESCONHECIDA");
        const TConfigGeral config = biometria(true, true);
        InteracaoRoteirizada ui;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        QCOMPARE(regras.biometria().resultado, int(mrNo));
        QCOMPARE(ui.atencoes, QStringList{u("Biometria cancelada!")});
        QCOMPARE(m_leitor->capturasFeitas, 2);
        // The next attempt reads the print again.
        m_leitor->capturaFixa = QStringLiteral("DIG-MARIA");
        // The stop does not stick: with a known print the next call accepts.
        QVERIFY(regras.biometria().aceitaAposPausa);
    }

    void funcionarioSemLeitor_data()
    {
        QTest::addColumn<bool>("habilita");
        QTest::addColumn<bool>("dispositivo");
        QTest::addColumn<bool>("sensorAbre");
        QTest::addColumn<QString>("mensagem");
        // Only a reader that is present but fails to open shows a message and returns mrNo.
        // Disabled settings or no device return mrNone silently.
        QTest::newRow("ajustes desligados") << false << true << true << QString();
        QTest::newRow("nenhum leitor") << true << false << true << QString();
        QTest::newRow("leitor não abre")
            << true << true << false << u("Sensor de Biometria não encontrado!");
    }
    void funcionarioSemLeitor()
    {
        QFETCH(bool, habilita);
        QFETCH(bool, dispositivo);
        QFETCH(bool, sensorAbre);
        QFETCH(QString, mensagem);
        m_leitor->dispositivo = dispositivo;
        m_leitor->sensorAbre = sensorAbre;
        m_leitor->capturas = {u("DIG-MARIA")};
        const TConfigGeral config = biometria(habilita, true);
        InteracaoRoteirizada ui;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        const Resposta r = regras.biometria();
        QCOMPARE(r.resultado, mensagem.isEmpty() ? int(mrNone) : int(mrNo));
        QVERIFY(!r.aceitaAposPausa);
        QCOMPARE(ui.atencoes, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // No capture is attempted in any of the three cases, although a known print is queued.
        QCOMPARE(m_leitor->capturasFeitas, 0);
        // Without a usable reader the keyboard identifies.
        QCOMPARE(regras.somenteBiometria(), dispositivo && habilita);
    }

    void defaultBackendReportsNoDevice()
    {
        defineBackendBiometria(nullptr);
        const TConfigGeral config = biometria(true, true);
        InteracaoRoteirizada ui;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        QVERIFY(!regras.biometriaHabilitada());
        QVERIFY(!regras.somenteBiometria());
        // With no device, biometria does nothing (mrNone) and code 3 with password 3333 identifies
        // through the keyboard.
        QCOMPARE(regras.biometria().resultado, int(mrNone));
        QCOMPARE(regras.saiCodigo(QStringLiteral("3")).foco, Resposta::Foco::Senha);
        QCOMPARE(regras.confirmaSenha(QStringLiteral("3333")).resultado, int(mrYes));
    }

    void leitorQueFalha_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::newRow("funcionário") << false;
        QTest::newRow("cliente") << true;
    }
    void leitorQueFalha()
    {
        QFETCH(bool, cliente);
        // The next capture fails with this text. The error is shown through ui.erros with a prefix
        // that depends on the dialog type, and the result stays mrNone.
        m_leitor->falhaNaProxima = QStringLiteral("USB desconectado");
        const TConfigGeral config = biometria(true, false);
        InteracaoRoteirizada ui;
        Resposta r;
        if (cliente) {
            IdentificaCliente regras(*m_dm, config, 1, ui, 2);
            r = regras.biometria();
            // A failed capture identifies nobody: Cliente stays 0.
            QCOMPARE(regras.Cliente(), 0);
        } else {
            IdentificaFuncionario regras(*m_dm, config, 1, ui);
            r = regras.biometria();
        }
        QCOMPARE(r.resultado, int(mrNone));
        QVERIFY(!r.aceitaAposPausa);
        const QString prefixo = cliente ? u("Erro ao identificar cliente por biometria! ")
                                        : u("Erro ao identificar funcionário por biometria! ");
        QCOMPARE(ui.erros, QStringList{prefixo + QStringLiteral("USB desconectado")});
    }

    void leitorIdentificaPreencheSenha()
    {
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaFuncionario regras(*m_dm, config, 1, ui);
        // When the reader reports code 3, the code and the stored password are filled in and focus
        // moves to the password. Confirming that password accepts employee 3.
        const Resposta r = regras.leitorIdentificou(QStringLiteral("3"));
        QCOMPARE(r.codigo.value_or(QString()), QStringLiteral("3"));
        QCOMPARE(r.senha.value_or(QString()), QStringLiteral("3333"));
        QCOMPARE(r.foco, Resposta::Foco::Senha);
        QCOMPARE(regras.confirmaSenha(*r.senha).resultado, int(mrYes));
        QCOMPARE(regras.Funcionario(), 3);
        // A departed employee's print does not pass either.
        const Resposta s = regras.leitorIdentificou(QStringLiteral("6"));
        QCOMPARE(s.resultado, int(mrNo));
        QVERIFY(!s.senha);
    }

    void clienteSenha_data()
    {
        QTest::addColumn<int>("codCli");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<bool>("limpa");
        QTest::addColumn<QString>("atencao");
        QTest::addColumn<QString>("mensagem");
        // Customer 2's password is 2020. For customer 3, the same text is wrong: mrNone with
        // limpaSenha set to clear the field.
        QTest::newRow("senha certa")
            << 2 << "2020" << int(mrYes) << false << QString() << QString();
        QTest::newRow("senha errada limpa o campo")
            << 3 << "2020" << int(mrNone) << true << u("Senha Inválida!") << QString();
        // A customer without a password, or one that does not exist, is refused by
        // verificaCadastro with a message box text, not an attention.
        QTest::newRow("sem senha cadastrada") << 1 << "" << int(mrNo) << false << QString()
                                              << u("Senha não cadastrada para este cliente!");
        QTest::newRow("cliente inexistente") << 99 << "" << int(mrNo) << false << QString()
                                             << u("Senha não cadastrada para este cliente!");
    }
    void clienteSenha()
    {
        QFETCH(int, codCli);
        QFETCH(QString, senha);
        QFETCH(int, resultado);
        QFETCH(bool, limpa);
        QFETCH(QString, atencao);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaCliente regras(*m_dm, config, 1, ui, codCli);
        // mrNone from verificaCadastro means the dialog opens; only then are the code and password
        // typed.
        Resposta r = regras.verificaCadastro();
        if (r.resultado == mrNone) {
            r = regras.saiCodigo(QString::number(codCli));
            QCOMPARE(r.foco, Resposta::Foco::Senha);
            r = regras.confirmaSenha(senha);
        }
        QCOMPARE(r.resultado, resultado);
        QCOMPARE(r.limpaSenha, limpa);
        QCOMPARE(ui.atencoes, atencao.isEmpty() ? QStringList() : QStringList{atencao});
        QCOMPARE(ui.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Cliente is set only when the password is accepted; every other outcome leaves 0.
        QCOMPARE(regras.Cliente(), resultado == mrYes ? codCli : 0);
    }

    // The customer's password row must be of this store, like the employee's.
    void clienteDeOutraLojaSemSenhaAqui()
    {
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaCliente regras(*m_dm, config, 2, ui, 2);
        // Customer 2 passes verificaCadastro at store 2, but its password row belongs to store 1,
        // so confirmaSenha refuses it.
        QCOMPARE(regras.verificaCadastro().resultado, int(mrNone));
        QCOMPARE(regras.saiCodigo(QStringLiteral("2")).resultado, int(mrNone));
        QCOMPARE(regras.confirmaSenha(QString()).resultado, int(mrNo));
        QCOMPARE(ui.atencoes, QStringList{u("Senha não Cadastrada!")});
    }

    void clientePorDigital_data()
    {
        QTest::addColumn<QList<QString>>("capturas");
        QTest::addColumn<bool>("soBioIni");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("capturasFeitas");
        using L = QList<QString>;
        QTest::newRow("o cliente") << L{u("DIG-JOSE")} << false << true << QString() << 1;
        QTest::newRow("outro cliente, teclado")
            << L{u("DIG-CONCEICAO")} << false << false << u("Biometria inválida!") << 1;
        QTest::newRow("outro cliente, só biometria")
            << L{u("DIG-CONCEICAO"), u("DIG-JOSE")} << true << true << QString() << 2;
        // DIG-ANA is an employee print from slot 1 and is refused for this customer dialog.
        QTest::newRow("funcionário com o mesmo código")
            << L{u("DIG-ANA")} << false << false << u("Biometria inválida!") << 1;
        // A cancelled capture for a customer shows no message at all.
        QTest::newRow("cancelada") << L{QString()} << false << false << QString() << 1;
    }
    void clientePorDigital()
    {
        QFETCH(QList<QString>, capturas);
        QFETCH(bool, soBioIni);
        QFETCH(bool, aceita);
        QFETCH(QString, mensagem);
        QFETCH(int, capturasFeitas);
        for (const QString& c : capturas)
            m_leitor->capturas.append(c.isEmpty() ? std::nullopt : std::optional<QString>(c));
        const TConfigGeral config = biometria(true, soBioIni);
        InteracaoRoteirizada ui;
        IdentificaCliente regras(*m_dm, config, 1, ui, 2);
        const Resposta r = regras.biometria();
        // For customers, biometria always returns mrNone; acceptance shows only in
        // aceitaAposPausa, and refusals go to mensagens, never to atencoes.
        QCOMPARE(r.resultado, int(mrNone));
        QCOMPARE(r.aceitaAposPausa, aceita);
        QCOMPARE(ui.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QVERIFY(ui.atencoes.isEmpty());
        QCOMPARE(m_leitor->capturasFeitas, capturasFeitas);
        QCOMPARE(regras.Cliente(), aceita ? 2 : 0);
        if (aceita)
            QCOMPARE(r.senha.value_or(QString()), QStringLiteral("2020"));
    }

    void clienteLeitorDeOutraPessoa()
    {
        InteracaoRoteirizada ui;
        const TConfigGeral config;
        IdentificaCliente regras(*m_dm, config, 1, ui, 2);
        // When the reader reports code 3 in customer 2's dialog, no code is filled in and
        // "Biometria inválida!" is shown. Typing 3030 afterwards still accepts nobody.
        const Resposta r = regras.leitorIdentificou(QStringLiteral("3"));
        QVERIFY(!r.codigo);
        QCOMPARE(ui.mensagens, QStringList{u("Biometria inválida!")});
        QCOMPARE(regras.confirmaSenha(QStringLiteral("3030")).resultado, int(mrNone));
        QCOMPARE(regras.Cliente(), 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstIdentificacao)
#include "tst_identificacao.moc"
