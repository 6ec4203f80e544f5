#pragma once

#include "platform/Falha.h"
#include "platform/ImpressorasSistema.h"

#include <QImage>
#include <QPainter>
#include <functional>

// Installed printers for tests: a fixed list, and every page job recorded instead of printed.
class ImpressorasGravadas : public ImpressorasSistema
{
public:
    struct Trabalho {
        QString impressora; // "" = the default printer
        QStringList linhas;
        QString fonte; // the family, "" for the printer's own font
        std::optional<QFont> fonteCompleta;
    };

    QStringList instaladas;
    QString impressoraPadrao = QStringLiteral("padrao");
    // Page jobs: the printer, the page size and the page as drawn at 203 dpi.
    struct Pagina {
        QString impressora;
        QSizeF tamanhoMm;
        QImage imagem;
    };
    QList<Pagina> paginas;
    QList<Trabalho> trabalhos;
    // Called before each job is recorded; a test may raise Falha from it (printer offline)
    // or change the database meanwhile.
    std::function<void(const Trabalho&)> aoImprimir;

    QStringList nomes() const override { return instaladas; }
    void imprimeLinhas(const QString& impressora, const QStringList& linhas,
                       const std::optional<QFont>& fonte) override
    {
        Trabalho t{impressora, linhas, fonte ? fonte->family() : QString(), fonte};
        if (aoImprimir)
            aoImprimir(t);
        trabalhos.append(t);
    }
    QString padrao() const override { return impressoraPadrao; }
    void imprimePagina(const QString& impressora, const QSizeF& tamanhoMm,
                       const Desenho& desenho) override
    {
        if (aoImprimir)
            aoImprimir(Trabalho{impressora, {}, {}, std::nullopt});
        const double ppm = 203 / 25.4;
        QImage imagem(qRound(tamanhoMm.width() * ppm), qRound(tamanhoMm.height() * ppm),
                      QImage::Format_RGB32);
        imagem.setDotsPerMeterX(qRound(ppm * 1000));
        imagem.setDotsPerMeterY(qRound(ppm * 1000));
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        desenho(p);
        p.end();
        paginas.append({impressora, tamanhoMm, imagem});
    }
};
