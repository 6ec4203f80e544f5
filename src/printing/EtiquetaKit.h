#pragma once

#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPainter;
class TDMXAL;
class Clock;
class Interacao;
class ImpressorasSistema;

// What a kit label shows: the first store's name, the kit, its live lines and total.
struct DadosEtiquetaKit {
    QString RAZAO;
    int numero = 0;
    QString CONTATO;
    QDate DATA;
    QTime HORA;
    struct Linha {
        QString quantidade; // "2", "0,350"
        QString descricao;  // accents replaced
    };
    QList<Linha> itens;
    Decimal total;
};

// The quantity as the label writes it: the whole number, or three decimals with a comma and
// no thousands separator ("1234,500").
QString textoQuantidadeKit(Decimal quantidade);
// The total as the label writes it: "1234,56", rounded half up, no thousands separator.
QString textoTotalKit(Decimal total);
// The label of the kit document; nothing when it has no live line.
std::optional<DadosEtiquetaKit> leEtiquetaKit(TDMXAL& dm, int documento, QChar tipo, int codLoja);

// The drawn label (Daruma family): text rows at PLin/PCol of the current font, positions of
// a 203 dpi grid scaled to the device. Returns the page height it needs, in millimetres.
class ImprimeKitDaruma
{
public:
    ImprimeKitDaruma(QPainter& p, int espacos) : m_p(p), m_espacos(espacos) {}
    static constexpr double kLarguraMm = 90.0;
    void desenha(const DadosEtiquetaKit& d);
    // Height the label takes, measured without drawing.
    static double alturaMm(const DadosEtiquetaKit& d, int espacos);
    int PLin(int iRow) const;
    int PCol(int iCol) const;
    // What the last drawing wrote, by row and column.
    struct Texto {
        int linha;
        int coluna;
        QString texto;
    };
    const QList<Texto>& textos() const { return m_textos; }

private:
    double desenhaOuMede(const DadosEtiquetaKit& d, bool desenhar);
    int pontos(double dots) const;
    QPainter& m_p;
    int m_espacos;
    QList<Texto> m_textos;
};

// The report label (every other family): 86.254 mm wide, Courier New, header, one detail band
// per line (16 high, 30 for descriptions over 32 characters) and the summary with the total
// and the barcode. The date is the moment of printing.
class ImprimeKitBematech
{
public:
    static constexpr double kLarguraMm = 86.254;
    static constexpr double kMargemInferiorMm = 6.35;
    // Height of one detail band in report units (1/96 inch).
    static int alturaDetalhe(const QString& descricao);
    static double alturaMm(const DadosEtiquetaKit& d);
    static void desenha(QPainter& p, const DadosEtiquetaKit& d, const QDateTime& agora);
};

// F6 of a kit window: the copies box, then each copy on the default printer (or a PDF file in
// the program folder when the machine has no default printer), waiting Intervalo_impressao
// seconds after each one.
class ImpressaoKit
{
public:
    struct Config {
        QString modelo; // upper-cased MODELO
        int espacos = 1;
        int intervalo = 1;
    };
    // Waits that many milliseconds; the program keeps its window alive meanwhile.
    using Espera = std::function<void(int ms)>;

    ImpressaoKit(TDMXAL& dm, ImpressorasSistema& impressoras, Interacao& interacao,
                 const Clock& relogio, Espera espera)
        : m_dm(dm), m_impressoras(impressoras), m_interacao(interacao), m_relogio(relogio),
          m_espera(std::move(espera))
    {
    }

    // Asks the number of copies and prints them; the copies printed.
    int ImprimeCopias(int documento, QChar tipo, int codLoja, const Config& config);
    // Files written in place of a printer, in order.
    const QStringList& arquivos() const { return m_arquivos; }

private:
    void imprimeCopia(const DadosEtiquetaKit& d, int copia, const Config& config);

    TDMXAL& m_dm;
    ImpressorasSistema& m_impressoras;
    Interacao& m_interacao;
    const Clock& m_relogio;
    Espera m_espera;
    QStringList m_arquivos;
};
