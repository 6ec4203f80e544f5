#pragma once

#include "TFrmRelPadraoNovo.h"

class GradeFormatada;

// "Relatório de Ticket Médio por Mesa": per day and table, customers, value and average ticket.
class TfrmuRelTicketMedioMesa : public TFrmRelPadraoNovo
{
    Q_OBJECT
public:
    explicit TfrmuRelTicketMedioMesa(const ServicosRelatorio& servicos, QWidget* parent = nullptr);

    GradeFormatada* grade() const { return m_grade; }
    // The report of the last "Executar" as "Visualizar" prints it.
    Relatorio::Layout layoutImpressao() const;

protected:
    void FormCreate() override;
    void TBExecutarClick() override;
    void ToolButton2Click() override;

private:
    GradeFormatada* m_grade = nullptr;
};
