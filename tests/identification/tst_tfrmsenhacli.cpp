// The customer identification dialog: it verifies the customer the caller names.
#include "identification/InteracaoComIdentificacao.h"
#include "identification/TFrmSenhaCli.h"
#include "platform/Biometria.h"
#include "platform/Utilidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// Each test function opens the customer dialog over one shared test database and a scripted
// interaction object that records messages instead of showing them, so outcomes are read from
// dlg->result(), Cliente() and the m_ui lists.
class TstTFrmSenhaCli : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<TDMXAL> m_dm;
    // Raw view of the simulated reader whose ownership passes to defineBackendBiometria in init;
    // tests queue captures and count reads through it, only between init and cleanup.
    BiometriaSimulada* m_leitor = nullptr;
    TConfigGeral m_config;
    InteracaoRoteirizada m_ui;

    // Opens the dialog for the given customer code with the password prompt on and checkPermissao
    // off, so only the password or a print decides the outcome.
    std::unique_ptr<TFrmSenhaCli> abre(int codCli)
    {
        auto dlg = std::make_unique<TFrmSenhaCli>(*m_dm, m_config, 1, m_ui);
        dlg->codCli = codCli;
        dlg->checkPermissao = false;
        dlg->setSolicitaSenha(true);
        dlg->show();
        // A dialog that refuses at showing closes before it is ever active.
        (void)QTest::qWaitForWindowActive(dlg.get());
        // Flushes the events queued by show, so a refusal or a read made at showing has already
        // happened when the test inspects the dialog.
        QCoreApplication::processEvents();
        return dlg;
    }

private slots:
    void initTestCase()
    {
        m_pasta = std::make_unique<PastaTeste>();
        // Created once per run, so every test function reads the same customers, e.g. customer 2
        // with password 2020 and customer 4 with none.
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
        // Fresh interaction and settings for each function, so messages recorded and biometric
        // flags set by one data row never reach the next.
        m_ui = InteracaoRoteirizada();
        m_config = TConfigGeral();
        auto leitor = std::make_unique<BiometriaSimulada>();
        m_leitor = leitor.get();
        defineBackendBiometria(std::move(leitor));
        m_leitor->inicia(2);
        // Two prints are enrolled; the tests accept the first for customer 2 and reject the second
        // there, so F8 on customer 2's dialog can show both a match and a mismatch.
        m_leitor->adiciona(2, QStringLiteral("DIG-JOSE"), 2);
        m_leitor->adiciona(2, QStringLiteral("DIG-CONCEICAO"), 3);
    }
    // Removes the simulated reader so captures queued by one function are not read by the next.
    void cleanup() { defineBackendBiometria(nullptr); }

    void senhaDoCliente()
    {
        auto dlg = abre(2);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Identifica CLIENTE"));
        QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dlg->edCodigo->text(), QStringLiteral("2"));
        QVERIFY(!dlg->edCodigo->isEnabled());
        QCOMPARE(dlg->DBText1->text(), u("JOSÉ DA SILVA ARRUDA"));
        QCOMPARE(QApplication::focusWidget(), dlg->edSenha);
        QCOMPARE(dlg->edSenha->palette().color(QPalette::Active, QPalette::Base),
                 QColor(0xFF, 0xFF, 0xE6));

        // 3030 is customer 3's password (the last test accepts it for customer 3), so here it is
        // refused: the dialog stays open with mrNone, one attention message is recorded and the
        // field is cleared for another try.
        QTest::keyClicks(dlg->edSenha, QStringLiteral("3030"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrNone));
        QCOMPARE(m_ui.atencoes, QStringList{u("Senha Inválida!")});
        QCOMPARE(dlg->edSenha->text(), QString());

        QTest::keyClicks(dlg->edSenha, QStringLiteral("2020"));
        QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(mrYes));
        QCOMPARE(dlg->Cliente(), 2);
    }

    void semSenhaCadastradaRecusaAoMostrar()
    {
        // Customer 4 has no password, so the dialog refuses at showing with mrNo; the notice goes
        // to mensagens, not to the attention list a wrong password uses.
        auto dlg = abre(4);
        QTRY_COMPARE(dlg->result(), int(mrNo));
        QCOMPARE(m_ui.mensagens, QStringList{u("Senha não cadastrada para este cliente!")});
        QVERIFY(m_ui.atencoes.isEmpty());
    }

    void escEFechar_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("fechar pela janela") << false;
    }
    void escEFechar()
    {
        QFETCH(bool, esc);
        auto dlg = abre(2);
        if (esc)
            QTest::keyClick(dlg->edSenha, Qt::Key_Escape);
        else
            dlg->close();
        // Esc and closing the window end the same way here, mrNo with no customer, whereas the
        // employee dialog gives mrCancel for a window close.
        QCOMPARE(dlg->result(), int(mrNo));
        QCOMPARE(dlg->Cliente(), 0);
    }

    void digital_data()
    {
        QTest::addColumn<QList<QString>>("capturas"); // "" = cancelled
        QTest::addColumn<bool>("soBioIni");
        QTest::addColumn<bool>("condominio");
        QTest::addColumn<bool>("f8");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        using L = QList<QString>;
        // F8 rows press the key once: a cancelled read leaves the dialog open with no message, a
        // print of another customer adds "Biometria inválida!". The soBioIni and condominio rows
        // press nothing, since reading starts at showing, and with soBioIni a mismatch is followed
        // by another read.
        QTest::newRow("F8, o cliente")
            << L{u("DIG-JOSE")} << false << false << true << int(mrYes) << QString();
        QTest::newRow("F8, outro cliente") << L{u("DIG-CONCEICAO")} << false << false << true
                                           << int(mrNone) << u("Biometria inválida!");
        QTest::newRow("F8, cancelada")
            << L{QString()} << false << false << true << int(mrNone) << QString();
        QTest::newRow("só biometria, outro e depois o cliente")
            << L{u("DIG-CONCEICAO"), u("DIG-JOSE")} << true << false << false << int(mrYes)
            << QString();
        QTest::newRow("condomínio lê ao mostrar")
            << L{u("DIG-JOSE")} << false << true << false << int(mrYes) << QString();
    }
    void digital()
    {
        QFETCH(QList<QString>, capturas);
        QFETCH(bool, soBioIni);
        QFETCH(bool, condominio);
        QFETCH(bool, f8);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        // Biometrics for customers are on in every row; soBioIni and condominio alone decide
        // whether reading starts when the dialog is shown.
        m_config.HabilitaBiometria = m_config.SoBioCli = true;
        m_config.SoBioIni = soBioIni;
        m_config.Condominio = condominio;
        for (const QString& c : capturas)
            m_leitor->capturas.append(c.isEmpty() ? std::nullopt : std::optional<QString>(c));
        auto dlg = abre(2);
        QCOMPARE(dlg->findChild<QLabel*>(QStringLiteral("painelStatus3"))->text(),
                 QStringLiteral(" [ F8 = Biometria ]"));
        if (f8)
            QTest::keyClick(dlg->edSenha, Qt::Key_F8);
        // Each queued capture is read exactly once: one per F8 press, two for the soBioIni row
        // whose first print is the other customer's.
        QCOMPARE(m_leitor->capturasFeitas, capturas.size());
        if (resultado == mrYes) {
            // An accepted print does not close at once: Timer1 runs and the result stays mrNone
            // until it fires, well within the 2000 ms waited below.
            QVERIFY(dlg->Timer1->isActive());
            QCOMPARE(dlg->result(), int(mrNone));
            // The code field cannot name another customer during the pause.
            const QString codigo = dlg->edCodigo->text();
            QTest::keyClicks(dlg->edCodigo, QStringLiteral("3"));
            QCOMPARE(dlg->edCodigo->text(), codigo);
            QTRY_COMPARE_WITH_TIMEOUT(dlg->result(), int(mrYes), 2000);
            QCOMPARE(dlg->Cliente(), 2);
        } else {
            // A short wait so any delayed close would have happened; refused or cancelled reads
            // must leave the dialog open with mrNone.
            QTest::qWait(50);
            QCOMPARE(dlg->result(), resultado);
            QVERIFY(dlg->isVisible());
        }
        QCOMPARE(m_ui.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    void interacaoIdentificaCliente()
    {
        InteracaoComIdentificacao interacao(*m_dm, m_config, 1);
        // The single shot fires inside the modal loop that identificaCliente starts, finds that
        // dialog as the active modal widget and types customer 3's password.
        QTimer::singleShot(100, this, [] {
            auto* dlg = qobject_cast<TFrmSenhaCli*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QTest::keyClicks(dlg->edSenha, QStringLiteral("3030"));
            QTest::keyClick(dlg->edSenha, Qt::Key_Return);
        });
        PedidoIdentificacao pedido;
        // The expected customer picks which customer the dialog verifies, so 3030, refused for
        // customer 2 above, is accepted here and comes back as code 3.
        pedido.clienteEsperado = 3;
        const ResultadoIdentificacao r = interacao.identificaCliente(pedido);
        QVERIFY(r.identificado);
        QCOMPARE(r.codigo, 3);
    }
};

QTEST_MAIN(TstTFrmSenhaCli)
#include "tst_tfrmsenhacli.moc"
