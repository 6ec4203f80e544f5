#pragma once

#include "GrupoOpcoes.h"
#include "LayoutPadrao.h"
#include "PesquisasRelatorio.h"
#include "ServicosRelatorio.h"
#include "ui/ConjuntoDados.h"
#include "ui/InteracaoJanela.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The report frame: tool bars, a code range, an order choice, the report set with its
// printed report carrying the shop's header and footer, the keys (Esc closes, Enter moves on,
// seen by the window before its controls) and the record searches of the report windows.
// A descendant adds its controls to areaControles(), replaces ToolButton2Click and, usually,
// FormCreate and FormShow (calling the base first).
class TFrmRelPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmRelPadrao(const ServicosRelatorio& servicos, QWidget* parent = nullptr);
    ~TFrmRelPadrao() override;

    // Runs FormCreate once: at the first showing, or earlier when a test calls it.
    void cria();

    const ServicosRelatorio& servicos() const { return m_servicos; }
    TDMXAL& dm() const { return *m_servicos.dm; }
    int CODLOJA() const { return m_servicos.codLoja; }
    Interacao& interacao();

    // Routines shared by the report windows.
    void RG_Negrito(QObject* Sender);
    QString Caption_MargMark();
    static QStringList ABC();
    void PesquisaEmpresa(const QString& Tabela, const QString& Campo, qint64 Inicial, qint64 Final,
                         const QString& Ordem);
    void PesquisaPadrao(const QString& Tabela, const QString& Campo, qint64 Inicial, qint64 Final,
                        const QString& Ordem);
    void PesquisaCliente(qint64 Inicial, qint64 Final, const QString& wativo_S,
                         const QString& wativo_N, const QString& wprazo_s, const QString& wprazo_n,
                         const QString& ordem);
    void PesquisaFuncionario(qint64 Inicial, qint64 Final, const QString& ativo,
                             const QString& ordem);
    void pesquisaPromocao(const QString& tabela, const QString& campo, const QString& inicial,
                          const QString& final, const QString& ordem);

    // The frame's report options: the company label, the print time, the given title.
    Relatorio::OpcoesPadrao opcoesPadrao(const QString& titulo) const;
    // Shows a report of the rows in the preview (the report set when dados is null).
    void visualiza(const Relatorio::Layout& layout, const FonteDados* dados = nullptr);
    // Runs an action of a button: a silent abort ends it quietly, a failure is shown.
    void executaAcao(const std::function<void()>& acao);

    // Controls.
    QToolBar* ToolBar1 = nullptr;
    QLabel* pnSis = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* TBSair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* lblInicial = nullptr;
    QLabel* lblFinal = nullptr;
    QLineEdit* EdInicial = nullptr;
    QLineEdit* EdFinal = nullptr;
    GrupoOpcoes* RGOrdem = nullptr;
    QMenu* PopSair = nullptr;
    QMenu* PopPesquisar = nullptr;

    // The report set, the store and the configuration.
    ConjuntoDados* CdsRelPadrao = nullptr;
    ConjuntoDados* CdsLoja = nullptr;
    ConjuntoDados* CdsConfig = nullptr;
    // The caption of the report header's company label.
    QString LblEmpresa;
    // The frame's printed report; descendants set its title, captions and bands.
    Relatorio::Layout ppRelPadrao;

protected:
    // Where a descendant puts its groups (row 0 holds the code and order groups).
    QGridLayout* areaControles() const { return m_area; }
    // Under the controls, above the status bar (grids).
    QVBoxLayout* areaInferior() const { return m_inferior; }
    // Shows or hides a tool bar button (a widget on a tool bar is shown through its action).
    static void mostraBotao(QToolButton* botao, bool visivel);
    // Adds a button to the lower tool bar before the closing one.
    QToolButton* adicionaBotao(const char* nome, const QString& texto, const QString& dica = {});

    virtual void FormCreate();
    virtual void FormShow();
    // Key is the Qt key code; set it to 0 to consume it.
    virtual void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // Key is the typed character; set it to QChar() to consume it.
    virtual void FormKeyPress(QChar& Key);
    virtual void EdInicialKeyPress(QChar& Key);
    virtual void EdFinalKeyPress(QChar& Key);
    virtual void RGOrdemClick();
    virtual void ToolButton2Click() {}
    virtual void ToolButton3Click() {}
    virtual void TBSairClick() { close(); }
    virtual void CdsRelPadraoAfterOpen();
    // Digits and backspace only.
    static void SomenteDigitos(QChar& Key);

    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool trataTecla(QObject* alvo, QKeyEvent* tecla);
    PesquisasRelatorio pesquisas();

    ServicosRelatorio m_servicos;
    InteracaoJanela m_interacaoJanela;
    QGridLayout* m_area = nullptr;
    QVBoxLayout* m_inferior = nullptr;
    bool m_criado = false;
    QPointer<QObject> m_ultimoAlvo;
    const QEvent* m_ultimaTecla = nullptr;
};
