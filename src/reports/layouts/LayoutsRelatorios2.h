#pragma once

#include "reports/LayoutPadrao.h"
#include "reports/RelatoriosDocumentos.h"

// The printed layouts of the table, terminal, condominium, quote, tracking and kit reports and
// of the quote form, each in a file of its own.
namespace LayoutsRelatorios2
{
// Header of the quote, condominium and terminal reports: the frame's, plus "Tipo:" with the
// layout name and "Período:" with the two dates joined by "a".
struct Cabecalho {
    Relatorio::OpcoesPadrao padrao;
    QString tipo;
    QString periodo;
};

Relatorio::Layout ticketMedioMesa(const Relatorio::OpcoesPadrao& o);
Relatorio::Layout analiseProdutoMesa(const Relatorio::OpcoesPadrao& o);

Relatorio::Layout orcAnaliticoCmd(const Cabecalho& c);
Relatorio::Layout orcSinteticoCmd(const Cabecalho& c);
Relatorio::Layout orcPadraoFuncionario(const Cabecalho& c);
Relatorio::Layout orcSinteticoFuncionario(const Cabecalho& c);
Relatorio::Layout orcAnalCliente(const Cabecalho& c);
Relatorio::Layout orcSintCliente(const Cabecalho& c);
Relatorio::Layout condAnalitico(const Cabecalho& c);
Relatorio::Layout condAnalGrupo(const Cabecalho& c);
Relatorio::Layout condSintGeral(const Cabecalho& c);
Relatorio::Layout condSintProd(const Cabecalho& c);
Relatorio::Layout termAnalitico(const Cabecalho& c);
Relatorio::Layout termSintetico(const Cabecalho& c);
// The layout the window's choice prints with.
Relatorio::Layout documentos(RelatoriosDocumentos::Layout qual, const Cabecalho& c);

// Landscape; the period line is the centred caption of the header.
Relatorio::Layout rastreamento(const Relatorio::OpcoesPadrao& o, const QString& periodo);
Relatorio::Layout kitSintetico(const Relatorio::OpcoesPadrao& o);
Relatorio::Layout kitAnalitico(const Relatorio::OpcoesPadrao& o);

// The quote form "DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO" on Letter paper.
struct DadosDav {
    QString empresa; // LblEmpresa: the store's RAZAO_SOCIAL
    QString cnpj;    // LblDocumentacao
    bool clienteCompleto = false;
};
Relatorio::Layout dav(const DadosDav& d);
// Screen pixels (the form's units) in millimetres.
inline double pxMm(double px)
{
    return px * 25.4 / 96.0;
}
} // namespace LayoutsRelatorios2
