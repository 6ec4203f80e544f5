#pragma once

#include "RelatoriosDocumentos.h"
#include "TFrmRelPadrao.h"

class GradeFormatada;
class ListaMarcavel;
class QFrame;
class QPushButton;
class QTableView;

// The shape the quote, condominium and terminal reports share: an employee range, a customer
// or terminal range, a period, "Listar", "Filtrar" and "RGOrdem", a search panel, and a
// statement put together from the choices.
class TFrmRelDocumentos : public TFrmRelPadrao
{
    Q_OBJECT
public:
    TFrmRelDocumentos(RelatoriosDocumentos::Janela janela, const ServicosRelatorio& servicos,
                      QWidget* parent = nullptr);

    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* edSegIni = nullptr; // EdCliIni or edTermIni
    QLineEdit* edSegFin = nullptr; // edCliFin or edTermFin
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* edDataIni = nullptr;
    QLineEdit* edDataFin = nullptr;
    GrupoOpcoes* Listar = nullptr;
    GrupoOpcoes* Filtrar = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QFrame* pnPesquisa = nullptr;
    QLabel* lbPesquisa = nullptr;
    QLineEdit* EditPesquisa = nullptr;
    QTableView* DBGrid = nullptr;
    QPushButton* btSairPesquisaCliente = nullptr;
    ConjuntoDados* cdsPesquisa = nullptr;
    // The terminals' synthetic set.
    ConjuntoDados* cdsRelSint = nullptr;
    // Condominium: the customer groups.
    QGroupBox* GroupBox5 = nullptr;
    ListaMarcavel* cxCheckComboBox1 = nullptr;

    RelatoriosDocumentos::Janela janela() const { return m_janela; }
    // What "Visualizar" would run now (tests read it).
    RelatoriosDocumentos::Entrada entrada() const;
    // The layout chosen by the last "Visualizar" and the rows it prints.
    RelatoriosDocumentos::Layout ultimoLayout() const { return m_ultimoLayout; }
    Relatorio::Layout layoutImpressao(RelatoriosDocumentos::Layout qual) const;
    // The period as the report header shows it.
    QString ppHeaderBand1BeforeGenerate() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar& Key) override;
    void RGOrdemClick() override {}
    void ToolButton2Click() override;
    void ToolButton7Click() {}
    void SpeedButton1Click();
    void SpeedButton2Click();
    void EditPesquisaKeyDown();
    void DBGridDblClick();
    void btSairPesquisaClienteClick();

private:
    void abrePesquisa(RelatoriosDocumentos::Pesquisa tipo, const QString& legenda);
    QList<QWidget*> cadeiaEnter() const;

    RelatoriosDocumentos::Janela m_janela;
    RelatoriosDocumentos::Pesquisa m_pesquisa = RelatoriosDocumentos::Pesquisa::Funcionario;
    RelatoriosDocumentos::Layout m_ultimoLayout = RelatoriosDocumentos::Layout::AnaliticoCmd;
    GradeFormatada* m_gradePesquisa = nullptr;
};

// "Orçamento": quotes by employee and customer ranges.
class TFrmRelOrcamento : public TFrmRelDocumentos
{
    Q_OBJECT
public:
    explicit TFrmRelOrcamento(const ServicosRelatorio& s, QWidget* parent = nullptr)
        : TFrmRelDocumentos(RelatoriosDocumentos::Janela::Orcamento, s, parent)
    {
        setObjectName(QStringLiteral("FrmRelOrcamento"));
    }
};

// "Relatório do Condomínio": quotes as condominium charges, by customer and customer group.
class TFrmRelCondominio : public TFrmRelDocumentos
{
    Q_OBJECT
public:
    explicit TFrmRelCondominio(const ServicosRelatorio& s, QWidget* parent = nullptr)
        : TFrmRelDocumentos(RelatoriosDocumentos::Janela::Condominio, s, parent)
    {
        setObjectName(QStringLiteral("FrmRelCondominio"));
    }
};

// "Terminais": comanda items by the terminal that launched them.
class TFrmRelTerminais : public TFrmRelDocumentos
{
    Q_OBJECT
public:
    explicit TFrmRelTerminais(const ServicosRelatorio& s, QWidget* parent = nullptr)
        : TFrmRelDocumentos(RelatoriosDocumentos::Janela::Terminais, s, parent)
    {
        setObjectName(QStringLiteral("FrmRelTerminais"));
    }
};
