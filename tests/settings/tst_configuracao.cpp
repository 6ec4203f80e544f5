/*
 * Checks how LeConfigGeral and LeConfigAtendimento fill their structs from an Atendimento.ini that
 * each test writes into its own PastaTeste, with no path passed to the readers. With no file,
 * every field is reset to off or zero; an empty file yields the built-in defaults. Further tests
 * cover which Sim/Não spellings turn a flag on, the error text returned for a bad number and where
 * reading stops, integers that fall back to 0 silently, and section names in both UTF-8 and
 * Windows-1252. The readers return an empty string on success, or the error message.
 */
#include "platform/CodePage.h"
#include "platform/Utilidades.h"
#include "settings/Configuracao.h"
#include "support/TestSupport.h"

#include <QtTest>

class TstConfiguracao : public QObject
{
    Q_OBJECT
private slots:
    // The fields are preset to non-default values (HabilitaBrisvel true, CartaoMax 55), so the
    // checks prove that a missing file makes the readers overwrite them instead of leaving them as
    // they were.
    void semArquivoTudoDesligado()
    {
        PastaTeste pasta;
        TConfigGeral geral;
        geral.HabilitaBrisvel = true;
        ConfigAtendimento at;
        at.CartaoMax = 55;
        QCOMPARE(LeConfigGeral(geral), QString());
        QCOMPARE(LeConfigAtendimento(at), QString());
        QVERIFY(!geral.HabilitaBrisvel);
        QVERIFY(!geral.HabilitaKitProd);
        QVERIFY(!geral.HabilitaBiometria);
        QCOMPARE(geral.posprinter_modelo, QString());
        QCOMPARE(at.CartaoMIn, 0);
        QCOMPARE(at.CartaoMax, 0);
        QCOMPARE(at.TaxaServico, 0.0);
        QVERIFY(!at.BloquearItemMesaFechada);
    }

    void arquivoVazioDaOsPadroes()
    {
        PastaTeste pasta;
        pasta.escreve(u("Atendimento.ini"), "");
        TConfigGeral g;
        ConfigAtendimento a;
        QCOMPARE(LeConfigGeral(g), QString());
        QCOMPARE(LeConfigAtendimento(a), QString());
        QVERIFY(g.HabilitaBrisvel);
        QVERIFY(!g.HabilitaOrcamento);
        QVERIFY(g.HabilitaKitProd);
        QVERIFY(g.HabilitaBiometria && g.SoBioIni && g.SoBioFun && g.SoBioCli);
        QCOMPARE(g.posprinter_modelo, u("EPSON"));
        QCOMPARE(g.posprinter_corte, u("PARCIAL"));
        QCOMPARE(g.posprinter_avanco, 2);
        QCOMPARE(g.posprinter_qrcode, 25);
        QCOMPARE(a.CartaoMIn, 1);
        QCOMPARE(a.CartaoMax, 100);
        QCOMPARE(a.HoraInicial, -1);
        QCOMPARE(a.HoraFinal, 1000);
        QCOMPARE(a.TaxaServico, 10.0);
        QVERIFY(a.BloquearItemMesaFechada && a.GerenciaComanda && a.QuantidadePadraoAutomatica &&
                a.MostrarPedidoDelivery && a.BalancaENQ);
        QVERIFY(!a.Imprime && !a.CartaoMesa && !a.ImpColunas && !a.MostrarPreco);
        QCOMPARE(a.BalancaModelo, u("Toledo"));
        QCOMPARE(a.BalancaPorta, 1);
        QCOMPARE(a.ImpFonteNome, u("Consolas"));
        QCOMPARE(a.ImpFonteTamanho, 8);
        QCOMPARE(a.KitModelo, u("BEMATECH"));
        QCOMPARE(a.Qtde_Espaco_Imp, 1);
    }

    // Only "sim" counts as on, in any letter case and with surrounding spaces ignored; "S", "Nao",
    // "Não" and an empty value all give off.
    void simNao_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("ligado");
        QTest::newRow("SIM") << u("SIM") << true;
        QTest::newRow("Sim") << u("Sim") << true;
        QTest::newRow("sim") << u("sim") << true;
        QTest::newRow("Não") << u("Não") << false;
        QTest::newRow("Nao") << u("Nao") << false;
        QTest::newRow("S") << u("S") << false;
        QTest::newRow("vazio") << QString() << false;
        QTest::newRow("Sim com espaço") << u(" Sim ") << true;
    }
    void simNao()
    {
        QFETCH(QString, valor);
        QFETCH(bool, ligado);
        PastaTeste pasta;
        // The same value is written to keys in two sections, including the accented [ORÇAMENTO],
        // so both sections go through the same Sim/Não rule.
        pasta.escreve(u("Atendimento.ini"),
                      (u("[ATENDIMENTO]\nImprime=") + valor + u("\nBloquearItemMesaFechada=") +
                       valor + u("\n[ORÇAMENTO]\nMostrarPreco=") + valor + u("\n"))
                          .toUtf8());
        ConfigAtendimento a;
        QCOMPARE(LeConfigAtendimento(a), QString());
        QCOMPARE(a.Imprime, ligado);
        QCOMPARE(a.BloquearItemMesaFechada, ligado);
        QCOMPARE(a.MostrarPreco, ligado);
    }

    // Besides the expected error, each row gives the CartaoMax and Imprime values the struct
    // should hold at the point where reading stops.
    void numeroInvalidoParaALeitura_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("cartaoMax");
        QTest::addColumn<bool>("imprime");
        // Imprime=Sim comes before the bad CartaoMax in the file, yet Imprime is expected false,
        // while in the next row it is true. Reading follows the reader's own key order, not the
        // file's: CartaoMax is read before Imprime, and HoraFinal after it. The failed field stays
        // 0, not its default of 100.
        QTest::newRow("CartaoMax") << QByteArray("[ATENDIMENTO]\nImprime=Sim\nCartaoMax=cem\n")
                                   << u("'cem' não é um valor inteiro válido") << 0 << false;
        QTest::newRow("HoraFinal depois de Imprime")
            << QByteArray(
                   "[ATENDIMENTO]\nImprime=Sim\nCartaoMax=300\n[SEM_ACRESCIMO]\nHoraFinal=x\n")
            << u("'x' não é um valor inteiro válido") << 300 << true;
        // CartaoMax is expected at its default of 100 here, so it is read before TaxaServico
        // fails.
        QTest::newRow("TaxaServico")
            << QByteArray("[ATENDIMENTO]\nTaxaServico=dez\n")
            << u("'dez' não é um valor de ponto flutuante válido") << 100 << false;
        // "nan" is refused as a floating-point value even though it is a word that text-to-number
        // conversions can accept.
        QTest::newRow("TaxaServico nan")
            << QByteArray("[ATENDIMENTO]\nTaxaServico=nan\n")
            << u("'nan' não é um valor de ponto flutuante válido") << 100 << false;
    }
    void numeroInvalidoParaALeitura()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, erro);
        QFETCH(int, cartaoMax);
        QFETCH(bool, imprime);
        PastaTeste pasta;
        pasta.escreve(u("Atendimento.ini"), conteudo);
        ConfigAtendimento a;
        QCOMPARE(LeConfigAtendimento(a), erro);
        QCOMPARE(a.CartaoMax, cartaoMax);
        QCOMPARE(a.Imprime, imprime);
        // Keys after the bad one are not read.
        QCOMPARE(a.BalancaModelo, QString());
    }

    // Unlike the cases above, NumeroTerminal=abc and an empty SEQUENCIAL_KIT give 0 with no error
    // returned, and TaxaServico accepts a comma decimal: "12,5" reads as 12.5.
    void inteirosDoLeitorVoltamAoPadrao()
    {
        PastaTeste pasta;
        pasta.escreve(u("Atendimento.ini"),
                      "[ATENDIMENTO]\nNumeroTerminal=abc\nCodigoCliente=7\nTaxaServico=12,5\n"
                      "[KIT]\nSEQUENCIAL_KIT=\n");
        ConfigAtendimento a;
        QCOMPARE(LeConfigAtendimento(a), QString());
        QCOMPARE(a.NumeroTerminal, 0);
        QCOMPARE(a.CodigoCliente, 7);
        QCOMPARE(a.TaxaServico, 12.5);
        QCOMPARE(a.SEQUENCIAL_KIT, 0);
    }

    void secaoOrcamentoNasDuasCodificacoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Lower-case section and key names with CRLF line ends; "orçamento" holds the one
        // character whose bytes differ between the two encodings.
        const QString texto = u("[orçamento]\r\nMostrarEstoque=sim\r\n[Kit]\r\nmodelo=daruma\r\n");
        QTest::newRow("utf-8") << texto.toUtf8();
        // CodePage writes ç as a single Windows-1252 byte, so the reader must match the section
        // name either way.
        QTest::newRow("windows-1252") << CodePage::paraWindows1252(texto);
    }
    void secaoOrcamentoNasDuasCodificacoes()
    {
        QFETCH(QByteArray, bytes);
        PastaTeste pasta;
        pasta.escreve(u("Atendimento.ini"), bytes);
        ConfigAtendimento a;
        QCOMPARE(LeConfigAtendimento(a), QString());
        QVERIFY(a.MostrarEstoque);
        // The value keeps its case as written: "daruma", not upper-cased.
        QCOMPARE(a.KitModelo, u("daruma"));
    }
};

QTEST_GUILESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
