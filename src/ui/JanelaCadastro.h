#pragma once

#include <QDialog>
#include <functional>

class BarraCadastro;
class QFrame;
class QLabel;
class QVBoxLayout;

// The base of the registration windows that are plain windows (printers, lists, routing,
// terminals, observations): the record tool bar, the caption panel "Sistema Orlix", an
// editing area locked outside editing, and the new / edit / save / cancel / delete / search
// flow. A descendant puts its fields in PanelCentral and says how its record is shown,
// written and removed.
class JanelaCadastro : public QDialog
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Inserindo, Editando };

    explicit JanelaCadastro(QWidget* parent = nullptr);

    Estado estado() const { return m_estado; }
    bool editando() const { return m_estado != Estado::Navegando; }

    // Information box titled "Orlix".
    void Mensagem(const QString& texto);
    // Inverts the enabled state of every record button.
    void TrataBotao();

    BarraCadastro* ToolBar1 = nullptr;
    QLabel* pnSis = nullptr;
    QFrame* PanelCentral = nullptr;

protected:
    // How the window's keys act: always, before the focused control (Enter to the next
    // control, Left to the previous one, Esc closes); or only while no field has the focus
    // (Esc and Left), as in windows that do not preview keys.
    enum class Teclas { Sempre, SemFoco };
    void defineTeclas(Teclas teclas) { m_teclas = teclas; }
    // Where a descendant adds what lies below the editing area (grids).
    QVBoxLayout* corpo() const { return m_corpo; }

    // True when a record is on screen (edit and delete act on it).
    virtual bool temRegistro() const = 0;
    // Shows an empty new record.
    virtual void novoRegistro() = 0;
    // The record on screen is about to be edited.
    virtual void editaRegistro() {}
    // Writes the record. False when refused (the reason shown, the record stays in editing
    // with what was typed); true when written or when nothing had changed.
    virtual bool gravaRegistro(bool inserindo) = 0;
    // Drops what was typed and shows the record as stored.
    virtual void cancelaRegistro() = 0;
    virtual void excluiRegistro() = 0;
    virtual void pesquisaRegistro() {}
    virtual QWidget* primeiroCampo() const = 0;
    // Called after every change of state, for the controls that follow it.
    virtual void estadoMudou() {}

    void defineEstado(Estado estado);
    // Runs an action; a failure is shown in the error box and the window stays as it was.
    void protegido(const std::function<void()>& acao);

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void TBNovoClick();
    void TBAlterarClick();
    void TBSalvarClick();
    void TBCancelarClick();
    void TBDeletarClick();
    void instalaFiltros();

    Estado m_estado = Estado::Navegando;
    Teclas m_teclas = Teclas::Sempre;
    QVBoxLayout* m_corpo = nullptr;
    bool m_filtrosInstalados = false;
};

// Controls whose keys are their own (a tree that searches as letters are typed): the
// window's Enter, Left and Esc leave them alone.
void defineTeclasProprias(QWidget* controle);
