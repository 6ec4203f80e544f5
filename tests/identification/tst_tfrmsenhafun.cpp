// The employee identification dialog driven by keys on the real window.
#include "identification/InteracaoComIdentificacao.h"
#include "identification/TFrmSenhaFun.h"
#include "identification/TXALFinger.h"
#include "platform/Biometria.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// Each test function drives the employee dialog with real key and mouse events over one shared
// test database, reading the outcome from dlg->result(), Funcionario() and the messages the
// scripted interaction records.
class TstTFrmSenhaFun : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    // Raw view of the simulated reader handed to defineBackendBiometria in init; tests queue
    // captures, force a failure and count reads through it.
    BiometriaSimulada* m_leitor = nullptr;
    TConfigGeral m_config;
    InteracaoRoteirizada m_ui;

    // Opens the dialog for a store, switching permission checking on only when a permission column
    // is named; the caption set here is the window title teclado checks.
    std::unique_ptr<TFrmSenhaFun> abre(const QString& permissao = QString(), int loja = 1)
    {
        auto dlg = std::make_unique<TFrmSenhaFun>(*m_dm, m_config, loja, m_ui);
        dlg->VerificaPermissao = !permissao.isEmpty();
        dlg->CampoPermissao = permissao;
        dlg->setSolicitaSenha(true);
        dlg->MudaCaption(u(" Senha de Funcionário"));
        dlg->show();
        // A dialog that refuses at showing closes before it is ever active.
        (void)QTest::qWaitForWindowActive(dlg.get());
        // Lets a refusal or a read made at showing finish before the test inspects the dialog.
        QCoreApplication::processEvents();
        return dlg;
    }

private slots:
    void initTestCase()
    {
        m_pasta = std::make_unique<PastaTeste>();
        m_dm = abreBancoTeste(*m_pasta);
        QVERIFY(m_dm->conectado());
    }
    void cleanupTestCase()
    {
        m_dm.reset();
        m_pasta.reset();
    }
    void init()
    {
        m_ui = InteracaoRoteirizada();
        m_config = TConfigGeral();
        auto leitor = std::make_unique<BiometriaSimulada>();
        m_leitor = leitor.get();
        defineBackendBiometria(std::move(leitor));
        m_leitor->inicia(1);
        // Two prints are enrolled: F8 with the first fills in employee 3, while the second is
        // refused under CHK_SANGRIAS as an employee without that permission.
        m_leitor->adiciona(1, QStringLiteral("DIG-MARIA"), 3);
        m_leitor->adiciona(1, QStringLiteral("DIG-ANA"), 1);
    }
    void cleanup() { defineBackendBiometria(nullptr); }

    void teclado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<int>("loja");
        QTest::addColumn<int>("resultado"); // mrNone: the dialog stays open
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("funcionario");
        const QString nada;
        // In this data a password is the code written four times, 3 gives 3333 and 4 gives 4444;
        // the pause test relies on the same rule.
        QTest::newRow("código e senha") << "3"
                                        << "3333" << nada << 1 << int(mrYes) << nada << 3;
        QTest::newRow("senha errada")
            << "3"
            << "3339" << nada << 1 << int(mrNone) << u("Senha Inválida!") << 0;
        // An eight-digit code with no password accepts employee 4 under CHK_EXCLUIR_ITEM, the same
        // employee the next row reaches with code 4 and 4444.
        QTest::newRow("crachá") << "20000004"
                                << ""
                                << "CHK_EXCLUIR_ITEM" << 1 << int(mrYes) << nada << 4;
        QTest::newRow("permissão presente") << "4"
                                            << "4444"
                                            << "CHK_EXCLUIR_ITEM" << 1 << int(mrYes) << nada << 4;
        // Permission refusals close with mrNo: employee 4 is refused for CHK_SANGRIAS, which
        // employee 3 passes in the print test, and a column that does not exist refuses even
        // employee 3.
        QTest::newRow("permissão F")
            << "4"
            << "4444"
            << "CHK_SANGRIAS" << 1 << int(mrNo) << u("Senha não Autorizada!") << 0;
        QTest::newRow("coluna inexistente")
            << "3"
            << "3333"
            << "CHK_NADA" << 1 << int(mrNo) << u("Senha não Autorizada!") << 0;
        // These rows also close with mrNo: employee 6, employee 3 asked for in store 2, employee 5
        // with no password row, and a negative code.
        QTest::newRow("afastado") << "6"
                                  << "6666" << nada << 1 << int(mrNo) << u("Código não Encontrado!")
                                  << 0;
        QTest::newRow("outra loja")
            << "3"
            << "3333" << nada << 2 << int(mrNo) << u("Código não Encontrado!") << 0;
        QTest::newRow("sem linha de senha")
            << "5"
            << "" << nada << 1 << int(mrNo) << u("Senha não Cadastrada!") << 0;
        QTest::newRow("negativo") << "-3"
                                  << "3333" << nada << 1 << int(mrNo) << u("Código não Encontrado!")
                                  << 0;
    }
    void teclado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, permissao);
        QFETCH(int, loja);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        QFETCH(int, funcionario);

        auto dlg = abre(permissao, loja);
        QCOMPARE(dlg->windowTitle(), u(" Senha de Funcionário"));
        QCOMPARE(QApplication::focusWidget(), dlg->edCodigo);
        QTest::keyClicks(dlg->edCodigo, codigo);
        QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Rows that fail at the code leave the window closed, so the password step runs only while
        // it is still visible; one table thus covers failures at either step.
        if (dlg->isVisible()) {
            QCOMPARE(QApplication::focusWidget(), dlg->edSenha);
            QTest::keyClicks(dlg->edSenha, senha);
            QTest::keyClick(dlg->edSenha, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QCOMPARE(dlg->result(), resultado);
        // Only mrNone keeps the window open, and then focus must be back in the password field for
        // another try.
        QCOMPARE(dlg->isVisible(), resultado == mrNone);
        QCOMPARE(m_ui.atencoes, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (resultado == mrYes)
            QCOMPARE(dlg->Funcionario(), funcionario);
        if (resultado == mrNone)
            QCOMPARE(QApplication::focusWidget(), dlg->edSenha);
    }

    void letrasEZeroFicamNoCodigo()
    {
        auto dlg = abre();
        // Letters and spaces never reach the code field; code 0 with Enter finds nobody, keeps
        // focus in the code field and records no message.
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("ab c"));
        QCOMPARE(dlg->edCodigo->text(), QString());
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("0"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), dlg->edCodigo);
        QCOMPARE(dlg->result(), int(mrNone));
        QVERIFY(m_ui.atencoes.isEmpty());
        // Enter in the password without a code found accepts nobody.
        dlg->edSenha->setFocus();
        // While no employee is found the password field cannot keep focus; it returns to the code
        // field and nothing is accepted.
        QTRY_COMPARE(QApplication::focusWidget(), dlg->edCodigo);
        QCOMPARE(dlg->result(), int(mrNone));
    }

    void corDoFocoECrachaCoberto()
    {
        auto dlg = abre();
        const QColor amarelo(0xFF, 0xFF, 0xE6);
        QCOMPARE(dlg->edCodigo->palette().color(QPalette::Active, QPalette::Base), amarelo);
        QCOMPARE(dlg->edSenha->palette().color(QPalette::Active, QPalette::Base),
                 QColor(Qt::white));
        // The cover pnCod hides a long code: hidden at six digits, shown once 20000001 has eight,
        // still shown at seven after one Backspace, hidden again at six.
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("200000"));
        QVERIFY(!dlg->pnCod->isVisible());
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("01"));
        QVERIFY(dlg->pnCod->isVisible());
        // It sits exactly over the code field and shows six asterisks whatever the code's length.
        QCOMPARE(dlg->pnCod->geometry(), dlg->edCodigo->geometry());
        QCOMPARE(dlg->pnCod->text(), QStringLiteral("******"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_Backspace);
        QVERIFY(dlg->pnCod->isVisible());
        QTest::keyClick(dlg->edCodigo, Qt::Key_Backspace);
        QVERIFY(!dlg->pnCod->isVisible());
        // Ctrl+A then 1 replaces the code; Tab to the password looks up employee 1, shows the name
        // and moves the yellow highlight to the password field.
        QTest::keyClick(dlg->edCodigo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("1"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(dlg->edSenha->palette().color(QPalette::Active, QPalette::Base), amarelo);
        QCOMPARE(dlg->edCodigo->palette().color(QPalette::Active, QPalette::Base),
                 QColor(Qt::white));
        QCOMPARE(dlg->DBText1->text(), u("ANA PAULA SOUZA"));
        // Going back to the code field starts a new code.
        QTest::mouseClick(dlg->edCodigo, Qt::LeftButton);
        QCOMPARE(dlg->edCodigo->text(), QString());
        QVERIFY(!dlg->pnCod->isVisible());
    }

    void escF8EFechar_data()
    {
        QTest::addColumn<int>("acao"); // 0 Esc in code, 1 Esc in password, 2 close, 3 F8
        QTest::addColumn<int>("resultado");
        QTest::newRow("Esc no código") << 0 << int(mrNo);
        QTest::newRow("Esc na senha") << 1 << int(mrNo);
        QTest::newRow("botão fechar") << 2 << int(mrCancel);
        QTest::newRow("F8 sem biometria") << 3 << int(mrNone);
    }
    void escF8EFechar()
    {
        QFETCH(int, acao);
        QFETCH(int, resultado);
        // A capture is queued so that any read would show in capturasFeitas; with
        // HabilitaBiometria off the F8 hint is empty and F8 reads nothing.
        m_leitor->capturas = {QStringLiteral("DIG-MARIA")};
        auto dlg = abre();
        QVERIFY(dlg->findChild<QLabel*>(QStringLiteral("painelStatus3"))->text().isEmpty());
        switch (acao) {
        // Esc in either field gives mrNo, closing the window gives mrCancel, and F8 does nothing,
        // leaving mrNone; none of them records an attention message.
        case 0:
            QTest::keyClick(dlg->edCodigo, Qt::Key_Escape);
            break;
        case 1:
            QTest::keyClicks(dlg->edCodigo, QStringLiteral("3"));
            QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
            QTest::keyClick(dlg->edSenha, Qt::Key_Escape);
            break;
        case 2:
            dlg->close();
            break;
        case 3:
            QTest::keyClick(dlg->edCodigo, Qt::Key_F8);
            QCOMPARE(m_leitor->capturasFeitas, 0);
            break;
        }
        QCoreApplication::processEvents();
        QCOMPARE(dlg->result(), resultado);
        QVERIFY(m_ui.atencoes.isEmpty());
    }

    void digitalFechaAceitoUmSegundoDepois()
    {
        // Biometrics for employees without SoBioIni: F8 is advertised and the code field stays
        // editable.
        m_config.HabilitaBiometria = m_config.SoBioFun = true;
        m_leitor->capturas = {QStringLiteral("DIG-MARIA")};
        // Employee 3 passes CHK_SANGRIAS, so the print is accepted even with permission checking
        // on.
        auto dlg = abre(QStringLiteral("CHK_SANGRIAS"));
        QCOMPARE(dlg->findChild<QLabel*>(QStringLiteral("painelStatus3"))->text(),
                 QStringLiteral(" [ F8 = Biometria ]"));
        QVERIFY(dlg->edCodigo->isEnabled());
        // The print fills code 3 and its password 3333, then Timer1 waits 1000 ms before
        // accepting: still mrNone at 600 ms, mrYes within the next 2000.
        QTest::keyClick(dlg->edCodigo, Qt::Key_F8);
        QCOMPARE(dlg->edCodigo->text(), QStringLiteral("3"));
        QCOMPARE(dlg->edSenha->text(), QStringLiteral("3333"));
        QVERIFY(dlg->Timer1->isActive());
        QCOMPARE(dlg->Timer1->interval(), 1000);
        QCOMPARE(dlg->result(), int(mrNone));
        QTest::qWait(600);
        QCOMPARE(dlg->result(), int(mrNone));
        QTRY_COMPARE_WITH_TIMEOUT(dlg->result(), int(mrYes), 2000);
        QCOMPARE(dlg->Funcionario(), 3);
        QVERIFY(m_ui.atencoes.isEmpty());
    }

    // During the pause after an accepted print, editing the code cancels the print: neither
    // the print's employee nor the typed one is accepted without the typed one's password.
    void codigoEditadoNaPausaCancelaADigital_data()
    {
        QTest::addColumn<QString>("codigo"); // typed over the print's code ("" = untouched)
        QTest::addColumn<bool>("sai");       // Enter after typing
        QTest::newRow("outro código, Enter") << QStringLiteral("4") << true;
        QTest::newRow("outro código, ainda no campo") << QStringLiteral("4") << false;
        QTest::newRow("mesmo código redigitado") << QStringLiteral("3") << true;
        QTest::newRow("sem editar, Enter") << QString() << true;
    }
    void codigoEditadoNaPausaCancelaADigital()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, sai);
        m_config.HabilitaBiometria = m_config.SoBioFun = true;
        m_leitor->capturas = {QStringLiteral("DIG-MARIA")};
        auto dlg = abre();
        QTest::keyClick(dlg->edCodigo, Qt::Key_F8);
        QVERIFY(dlg->Timer1->isActive());
        QCOMPARE(QApplication::focusWidget(), dlg->edCodigo);
        QCOMPARE(dlg->edCodigo->text(), QStringLiteral("3"));
        // Ctrl+A selects the print's code so the typed one replaces it; retyping the same code 3
        // still counts as an edit.
        if (!codigo.isEmpty()) {
            QTest::keyClick(dlg->edCodigo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg->edCodigo, codigo);
        }
        if (sai)
            QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        // 1500 ms outlasts the 1000 ms pause, so a pending acceptance of the print would have
        // fired by now.
        QTest::qWait(1500);
        if (codigo.isEmpty()) {
            // The print untouched: its employee, accepted after the pause.
            QCOMPARE(dlg->result(), int(mrYes));
            QCOMPARE(dlg->Funcionario(), 3);
            return;
        }
        QCOMPARE(dlg->result(), int(mrNone));
        QVERIFY(dlg->isVisible());
        // The password the print filled in belongs to employee 3, not to the code typed now.
        if (QApplication::focusWidget() == dlg->edCodigo)
            QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg->edSenha);
        QTest::keyClick(dlg->edSenha, Qt::Key_A, Qt::ControlModifier);
        // For code 4 the print's password 3333 is tried and must fail; for the retyped 3, 9999 is
        // tried instead, since 3333 would be right.
        QTest::keyClicks(dlg->edSenha, codigo == QStringLiteral("4") ? QStringLiteral("3333")
                                                                     : QStringLiteral("9999"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrNone));
        QCOMPARE(m_ui.atencoes, QStringList{u("Senha Inválida!")});
        QTest::keyClick(dlg->edSenha, Qt::Key_A, Qt::ControlModifier);
        // The code written four times, 4444 or 3333, is the typed employee's own password and is
        // accepted as that employee.
        QTest::keyClicks(dlg->edSenha, codigo + codigo + codigo + codigo);
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrYes));
        QCOMPARE(dlg->Funcionario(), codigo.toInt());
    }

    void digitalRecusada_data()
    {
        QTest::addColumn<QString>("captura"); // "" = cancelled
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não identificada") << "DIG-OUTRA" << u("Biometria inválida!");
        QTest::newRow("cancelada") << "" << u("Biometria cancelada!");
        QTest::newRow("sem permissão") << "DIG-ANA" << u("Funcionário não autorizado!");
    }
    void digitalRecusada()
    {
        QFETCH(QString, captura);
        QFETCH(QString, mensagem);
        m_config.HabilitaBiometria = m_config.SoBioFun = true;
        // One capture per row: a print nobody owns, a cancelled read, or a print whose employee
        // lacks CHK_SANGRIAS.
        m_leitor->capturas = {captura.isEmpty() ? std::nullopt : std::optional<QString>(captura)};
        auto dlg = abre(QStringLiteral("CHK_SANGRIAS"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_F8);
        // Each refusal by print closes at once with mrNo, stops the timer and records one
        // attention message, unlike a wrong password, which leaves the dialog open.
        QCOMPARE(dlg->result(), int(mrNo));
        QVERIFY(!dlg->isVisible());
        QVERIFY(!dlg->Timer1->isActive());
        QCOMPARE(m_ui.atencoes, QStringList{mensagem});
    }

    void leitorQueFalhaDeixaODialogoAberto()
    {
        m_config.HabilitaBiometria = m_config.SoBioFun = true;
        // The next read fails with this text; the dialog stays open with mrNone and the error
        // message ends with that text.
        m_leitor->falhaNaProxima = QStringLiteral("USB desconectado");
        auto dlg = abre();
        QTest::keyClick(dlg->edCodigo, Qt::Key_F8);
        QCOMPARE(dlg->result(), int(mrNone));
        QVERIFY(dlg->isVisible());
        QCOMPARE(m_ui.erros,
                 QStringList{u("Erro ao identificar funcionário por biometria! USB desconectado")});
        // The keyboard still identifies.
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("3"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        QTest::keyClicks(dlg->edSenha, QStringLiteral("3333"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrYes));
    }

    void somenteBiometria_data()
    {
        QTest::addColumn<QList<QString>>("capturas");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        using L = QList<QString>;
        QTest::newRow("nova captura até identificar")
            << L{u("DIG-OUTRA"), u("DIG-MARIA")} << int(mrYes) << QString();
        QTest::newRow("cancelada")
            << L{u("DIG-OUTRA"), QString()} << int(mrNo) << u("Biometria cancelada!");
    }
    void somenteBiometria()
    {
        QFETCH(QList<QString>, capturas);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        // SoBioIni disables both fields and starts reading at showing; an unmatched print is
        // followed by another read, so two captures are made before abre returns.
        m_config.HabilitaBiometria = m_config.SoBioFun = m_config.SoBioIni = true;
        for (const QString& c : capturas)
            m_leitor->capturas.append(c.isEmpty() ? std::nullopt : std::optional<QString>(c));
        auto dlg = abre();
        QVERIFY(!dlg->edCodigo->isEnabled());
        QVERIFY(!dlg->edSenha->isEnabled());
        QCOMPARE(m_leitor->capturasFeitas, 2);
        QTRY_COMPARE_WITH_TIMEOUT(dlg->result(), resultado, 2000);
        // The mismatch itself records nothing; only the cancelled second read adds an attention
        // message and closes with mrNo.
        QCOMPARE(m_ui.atencoes, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    // Settings ask for fingerprint only, but no reader is attached: the keyboard works.
    void semLeitorTecladoFunciona()
    {
        // With no backend, settings that ask for a print only are ignored: fields stay enabled and
        // no F8 hint appears.
        defineBackendBiometria(nullptr);
        m_config.HabilitaBiometria = m_config.SoBioFun = m_config.SoBioIni = true;
        auto dlg = abre();
        QVERIFY(dlg->edCodigo->isEnabled());
        QVERIFY(dlg->findChild<QLabel*>(QStringLiteral("painelStatus3"))->text().isEmpty());
        QTest::keyClicks(dlg->edCodigo, QStringLiteral("3"));
        QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
        QTest::keyClicks(dlg->edSenha, QStringLiteral("1"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrNone));
        QCOMPARE(m_ui.atencoes, QStringList{u("Senha Inválida!")});
        // Backspace leaves the password field empty whether or not the refusal cleared it, so 3333
        // is typed alone.
        QTest::keyClick(dlg->edSenha, Qt::Key_Backspace);
        QTest::keyClicks(dlg->edSenha, QStringLiteral("3333"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrYes));
    }

    void leitorDoQuadroPreencheOsCampos()
    {
        auto dlg = abre();
        // A read reported by the form's own XALFinger1 fills code and password and focuses the
        // password, but accepts nothing until Enter, with no timer pause.
        emit dlg->XALFinger1->OnIdentify(dlg->XALFinger1, QStringLiteral("3"));
        QCoreApplication::processEvents();
        QCOMPARE(dlg->edCodigo->text(), QStringLiteral("3"));
        QCOMPARE(dlg->edSenha->text(), QStringLiteral("3333"));
        QCOMPARE(QApplication::focusWidget(), dlg->edSenha);
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrYes));
        QCOMPARE(dlg->Funcionario(), 3);
    }

    // What the callers use: only mrYes identifies.
    void interacaoIdentifica_data()
    {
        QTest::addColumn<bool>("fecha");
        QTest::newRow("identificado") << false;
        QTest::newRow("fechado") << true;
    }
    void interacaoIdentifica()
    {
        QFETCH(bool, fecha);
        // The request's title and permission reach the dialog; the single shot runs inside its
        // modal loop and either closes it or identifies employee 3, who holds CHK_SANGRIAS.
        InteracaoComIdentificacao interacao(*m_dm, m_config, 1);
        QTimer::singleShot(100, this, [fecha] {
            auto* dlg = qobject_cast<TFrmSenhaFun*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), u("Autorizar Reabertura Comanda"));
            if (fecha) {
                dlg->close();
                return;
            }
            QTest::keyClicks(dlg->edCodigo, QStringLiteral("3"));
            QTest::keyClick(dlg->edCodigo, Qt::Key_Return);
            QTest::keyClicks(dlg->edSenha, QStringLiteral("3333"));
            QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        });
        PedidoIdentificacao pedido;
        pedido.titulo = u("Autorizar Reabertura Comanda");
        pedido.campoPermissao = QStringLiteral("CHK_SANGRIAS");
        const ResultadoIdentificacao r = interacao.identificaFuncionario(pedido);
        // A window close, mrCancel in the dialog, comes back unidentified with code 0.
        QCOMPARE(r.identificado, !fecha);
        QCOMPARE(r.codigo, fecha ? 0 : 3);
    }
};

QTEST_MAIN(TstTFrmSenhaFun)
#include "tst_tfrmsenhafun.moc"
