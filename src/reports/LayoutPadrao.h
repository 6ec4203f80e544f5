#pragma once

#include "Relatorio.h"

#include <QDateTime>

// The frame's printed report: the shop's header and footer that every report window shares.
namespace Relatorio
{
inline const QString kEnderecoWeb = QStringLiteral("www.orlix.com.br");

// A column caption of the page header, at x mm with its width.
struct Legenda {
    QString texto;
    double x = 0;
    double largura = 30;
    Alinhamento alinhamento = Alinhamento::Esquerda;
};

struct OpcoesPadrao {
    QString empresa;
    QString titulo = QStringLiteral("Título do Relatório");
    QList<Legenda> legendas = {{QStringLiteral("Codigo"), 0, 20},
                               {QStringLiteral("Nome do Cliente"), 22, 100},
                               {QStringLiteral("Telefone"), 125, 40}};
    Fonte fonteLegendas = fonte(8, true);
    double pontosEmpresa = 8;
    QString enderecoWeb = kEnderecoWeb;
    QDateTime impressao; // the print date and time of the footer
    // A caption row between two rules; without captions the header ends at the page number.
    bool comLegendas = true;
    // The paper the header and footer are laid across.
    QPageSize papel = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
};

// The paper of the options (A4 portrait by default), 6.35 mm margins; header: company (centred),
// title (centred, 10 pt bold), a rule, "Pag." and the page number at the right, the captions
// between two rules; footer: a rule, the print date and time "dd/MM/yy HH:mm", the web address and
// a bold "Orlix".
Layout layoutPadrao(const OpcoesPadrao& opcoes);
} // namespace Relatorio
