/*
 * Enters an item on comanda 21 in the order entry window, then uses Enter on the item grid to
 * drive the observation dialog. The dialog sets, replaces and clears the item's note, and
 * CMD_ITEM.OBS is checked after each step. Ambiente builds the services the window takes, with
 * printing answered by a stub and InteracaoRoteirizada passed as the interaction.
 */
#include "DialogoModal.h"
#include "orderentry/TfrmAtendimento.h"
#include "platform/Utilidades.h"
#include "registration/TfrmPesqCmdObs.h"
#include "registration/TfrmPesquisaObsCmd.h"
#include "support/InteracaoRoteirizada.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

// The order entry window with the observation dialog as its hook, as the program wires it.
class TstObsAtendimento : public QObject
{
    Q_OBJECT

    struct Ambiente {
        PastaTeste pasta;
        std::unique_ptr<TDMXAL> dm = abreBancoTeste(pasta);
        InteracaoRoteirizada interacao;
        std::unique_ptr<TfrmAtendimento> janela;
        Ambiente()
        {
            // The ini file is written into the test folder before the window is created from the
            // services.
            pasta.escreve(u("Atendimento.ini"), "[ATENDIMENTO]\nCartaoMIn=1\nCartaoMax=100\n");
            ServicosAtendimento s;
            s.dm = dm.get();
            s.interacao = &interacao;
            s.imprimeProducao = [](int, QChar, const ConfigAtendimento&) { return true; };
            // The hook captures the environment and reads janela only when it is called, by which
            // time janela is set, so the dialog gets the window as its parent.
            s.observacaoItem = [this] { return TfrmPesquisaObsCmd::escolhe(*dm, janela.get()); };
            janela = std::make_unique<TfrmAtendimento>(QLatin1Char('C'), s);
            // The unique_ptr owns the window, so deleting itself on close would make the pointer
            // delete it a second time.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->show();
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        template <typename T> T* w(const char* nome) { return janela->findChild<T*>(u(nome)); }
        void digita(const char* campo, const QString& texto)
        {
            auto* e = w<QLineEdit>(campo);
            QTRY_VERIFY(e->hasFocus());
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        }
        QString obsNoBanco()
        {
            QSqlQuery q;
            dm->ExecutaSQL(u("SELECT I.OBS FROM CMD_ITEM I INNER JOIN CMD_NOTA N ON "
                             "N.DOCUMENTO = I.DOCUMENTO WHERE N.NUM_COMANDA = 21"),
                           q);
            // A missing item reads "<sem item>", so it cannot be mistaken for an empty
            // observation.
            return q.next() ? q.value(0).toString() : u("<sem item>");
        }
        // Enter on the item of the grid, the dialog driven by the steps.
        void enterNoItem(std::function<void(TfrmPesquisaObsCmd*)> passos)
        {
            auto* itens = w<QTableWidget>("dbgEmbalagens");
            // Tab moves from the product field to the grid. Enter there opens the dialog, so its
            // steps are set up first.
            QTest::keyClick(w<QLineEdit>("edProduto"), Qt::Key_Tab);
            QTRY_VERIFY(itens->hasFocus());
            quandoModal<TfrmPesquisaObsCmd>(std::move(passos));
            QTest::keyClick(itens, Qt::Key_Return);
            // No window manager on the virtual display gives the activation back.
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
            // Focus returns to the product field once the note is stored, and the next call waits
            // for that.
            QTRY_VERIFY(w<QLineEdit>("edProduto")->hasFocus());
        }
    };

private slots:
    void enterNoItemGravaAObservacao()
    {
        Ambiente a;
        a.digita("EditComanda", u("21"));
        a.digita("edProduto", u("24"));
        // Enter on the quantity field, left as it is, adds the item as the only grid row.
        QTest::keyClick(a.w<QLineEdit>("edQuant"), Qt::Key_Return);
        QTRY_COMPARE(a.w<QTableWidget>("dbgEmbalagens")->rowCount(), 1);
        QCOMPARE(a.obsNoBanco(), QString());

        a.enterNoItem([](TfrmPesquisaObsCmd* d) {
            QTest::keyClicks(d->edObs, u("sem gelo, copo d'agua"));
            QTest::keyClick(d->edObs, Qt::Key_Return);
        });
        QCOMPARE(a.obsNoBanco(), u("sem gelo, copo d'agua"));

        // A ready-made one, through the search.
        a.enterNoItem([](TfrmPesquisaObsCmd* d) {
            quandoModal<TfrmPesqCmdObs>([](TfrmPesqCmdObs* p) {
                QTest::keyClicks(p->EditPesquisa, u("molho"));
                QTest::keyClick(p->EditPesquisa, Qt::Key_Return);
                const QRect r = p->DBGrid->visualRect(p->DBGrid->model()->index(0, 0));
                QTest::mouseClick(p->DBGrid->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(p->DBGrid->viewport(), Qt::LeftButton, {}, r.center());
            });
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            QTest::keyClick(d->edObs, Qt::Key_Return);
        });
        // The search on "molho" finds the row that is picked into the field, and it is saved in
        // upper case as stored.
        QCOMPARE(a.obsNoBanco(), u("MOLHO À PARTE"));

        // Enter on the empty field removes the item's observation.
        a.enterNoItem([](TfrmPesquisaObsCmd* d) { QTest::keyClick(d->edObs, Qt::Key_Return); });
        QCOMPARE(a.obsNoBanco(), QString());
    }
};

QTEST_MAIN(TstObsAtendimento)
#include "tst_obsatendimento.moc"
