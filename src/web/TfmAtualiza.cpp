/*
 * The update window. It paints its whole background, including a green "Atualizar" button, into
 * one pixmap, lays labels and a progress bar over it, and puts a transparent label over the
 * painted button. A left click on that label is passed to Atualizador::BitBtn1Click. On
 * construction it shows ConfigGeral.VerApp and asks the version service for the published version,
 * waiting up to kPrazoVerificacaoMs. Atualizador's inicioDownload, progresso and fimDownload
 * signals drive the file label and the gauge. While Atualizador reports baixando(), Esc, the close
 * button and reject() cancel the download and leave the window open.
 */
#include "TfmAtualiza.h"

#include "Atualizador.h"
#include "VerificacaoVersao.h"
#include "platform/Clock.h"
#include "platform/Falha.h"
#include "settings/Configuracao.h"
#include "ui/CaixaMensagem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace
{
// Fixed window size; the background pixmap is drawn at this size and Image1 covers rect(), so
// changing these moves everything together.
constexpr int kLargura = 480;
constexpr int kAltura = 280;
// Shared by the painted button in desenhaFundo and BitBtn1's geometry, so the click area always
// matches the drawn button.
const QRect kBotao(316, 212, 140, 44);
// The gauge counts in thousandths of the file, so integer progress keeps per-mille resolution
// whatever the file size.
constexpr int kEscalaGauge = 1000;

// The window's background: a title band and the drawn "Atualizar" button the click area
// lies on.
QPixmap desenhaFundo()
{
    QPixmap fundo(kLargura, kAltura);
    QPainter p(&fundo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kAltura);
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xDC, 0xE6, 0xF2));
    p.fillRect(fundo.rect(), g);
    QLinearGradient faixa(0, 0, kLargura, 0);
    faixa.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    faixa.setColorAt(1, QColor(0x2E, 0x86, 0xAB));
    p.fillRect(QRect(0, 0, kLargura, 56), faixa);
    // Two arrows in a circle: the update mark.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF circulo(20, 14, 28, 28);
    // drawArc takes angles in sixteenths of a degree: the first arc runs from 30° to 180°, the
    // second from 210° to 360°, leaving two 30° gaps where the arrowheads below are drawn.
    p.drawArc(circulo, 30 * 16, 150 * 16);
    p.drawArc(circulo, 210 * 16, 150 * 16);
    p.drawLine(QPointF(45, 16), QPointF(46.5, 22.5));
    p.drawLine(QPointF(46.5, 22.5), QPointF(40, 22));
    p.drawLine(QPointF(23, 40), QPointF(21.5, 33.5));
    p.drawLine(QPointF(21.5, 33.5), QPointF(28, 34));
    QFont titulo = p.font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    p.setFont(titulo);
    // The title starts at x=62, right of the 28-px mark, and shares the band's 56-px height so
    // AlignVCenter centres it in the band.
    p.drawText(QRect(62, 0, kLargura - 70, 56), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Atualização do Sistema"));
    QPainterPath botao;
    botao.addRoundedRect(kBotao, 8, 8);
    QLinearGradient corBotao(0, kBotao.top(), 0, kBotao.bottom());
    corBotao.setColorAt(0, QColor(0x3C, 0xA5, 0x5C));
    corBotao.setColorAt(1, QColor(0x2B, 0x7A, 0x44));
    p.fillPath(botao, corBotao);
    QFont fonteBotao = p.font();
    fonteBotao.setPointSize(12);
    p.setFont(fonteBotao);
    p.setPen(Qt::white);
    p.drawText(kBotao, Qt::AlignCenter, QStringLiteral("Atualizar"));
    return fundo;
}

// The label is parented to pai, which owns it. An object name is set only when nome is given, so
// only the labels that change later can be found by name; the fixed captions stay unnamed.
QLabel* rotulo(QWidget* pai, const QString& texto, const QRect& onde, bool negrito = false,
               const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(onde);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}
} // namespace

// m_avisos is declared before m_atualizador, so it is built first and the reference handed to
// Atualizador refers to a live object.
TfmAtualiza::TfmAtualiza(std::function<void()> encerra, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_avisos(this), m_atualizador(new Atualizador(m_avisos, relogio(), this))
{
    setObjectName(QStringLiteral("fmAtualiza"));
    setWindowTitle(QStringLiteral("Atualização do Sistema"));
    setFixedSize(kLargura, kAltura);
    // The dialog keeps no copy of encerra; only Atualizador holds it.
    m_atualizador->encerraPrograma = std::move(encerra);

    // Created before the other children, so it stays lowest in the stacking order and every later
    // widget is drawn over the background.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(desenhaFundo());

    rotulo(this, QStringLiteral("Versão atual:"), QRect(24, 76, 150, 24));
    lbVerAtual = rotulo(this, QString(), QRect(180, 76, 200, 24), true, "lbVerAtual");
    rotulo(this, QStringLiteral("Versão disponível:"), QRect(24, 106, 150, 24));
    lbVerDownload = rotulo(this, QString(), QRect(180, 106, 200, 24), true, "lbVerDownload");
    lbFile = rotulo(this, QString(), QRect(24, 146, 432, 22), false, "lbFile");
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(24, 172, 432, 22);
    Gauge1->setRange(0, kEscalaGauge);
    Gauge1->setValue(0);

    // BitBtn1 draws nothing of its own. It only carries the hand cursor and receives the clicks
    // for the button painted beneath it.
    BitBtn1 = new QLabel(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(kBotao);
    BitBtn1->setCursor(Qt::PointingHandCursor);
    // A translucent background lets the painted button show through the label.
    BitBtn1->setAttribute(Qt::WA_TranslucentBackground);
    // Routes BitBtn1's events to this dialog's eventFilter, where the click is recognised.
    BitBtn1->installEventFilter(this);

    connect(m_atualizador, &Atualizador::inicioDownload, this, &TfmAtualiza::IdHTTP1WorkBegin);
    connect(m_atualizador, &Atualizador::progresso, this, &TfmAtualiza::IdHTTP1Work);
    connect(m_atualizador, &Atualizador::fimDownload, this, &TfmAtualiza::IdHTTP1WorkEnd);
    // Runs last because it fills lbVerAtual and lbVerDownload. The version query blocks the
    // constructor for up to kPrazoVerificacaoMs.
    FormCreate();
}

TfmAtualiza::~TfmAtualiza() = default;

void TfmAtualiza::FormCreate()
{
    lbVerAtual->setText(QString::number(ConfigGeral.VerApp));
    int publicada = 0;
    try {
        // ConsultaVersao raises Falha when no service is configured, when it times out or when it
        // gives no answer. The error is shown and the field reads 0; an empty answer object
        // instead shows -1.
        publicada = ConsultaVersao(QStringLiteral("ZLO"), kPrazoVerificacaoMs).versao;
    } catch (const Falha& f) {
        MensagemErro(f.mensagem(), this);
        publicada = 0;
    }
    lbVerDownload->setText(QString::number(publicada));
}

// Delegates to the updater. accept() closes the dialog only when the updater actually started;
// otherwise the window stays open for another attempt.
bool TfmAtualiza::BitBtn1Click()
{
    // Once the updater runs the window has nothing more to do; the program is ending.
    const bool iniciou = m_atualizador->BitBtn1Click();
    if (iniciou)
        accept();
    return iniciou;
}

bool TfmAtualiza::eventFilter(QObject* alvo, QEvent* e)
{
    // Acts on the left button's release, not its press, and returns true so the label does no
    // further handling of that event.
    if (alvo == BitBtn1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void TfmAtualiza::keyPressEvent(QKeyEvent* e)
{
    // While a download runs Esc cancels it and the window stays; other keys do nothing.
    if (m_atualizador->baixando()) {
        if (e->key() == Qt::Key_Escape)
            m_atualizador->cancela();
        return;
    }
    // Outside a download the base class handles keys, so Esc reaches reject() and closes the
    // window.
    QDialog::keyPressEvent(e);
}

void TfmAtualiza::closeEvent(QCloseEvent* e)
{
    // A close from the title bar during a download only cancels it; ignore() keeps the window
    // open.
    if (m_atualizador->baixando()) {
        m_atualizador->cancela();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Also covers callers that invoke reject() directly, not only Esc, which keyPressEvent already
// intercepts during a download.
void TfmAtualiza::reject()
{
    if (m_atualizador->baixando()) {
        m_atualizador->cancela();
        return;
    }
    QDialog::reject();
}

void TfmAtualiza::IdHTTP1WorkBegin(const QString& arquivo)
{
    lbFile->setText(arquivo);
    Gauge1->setValue(0);
    // repaint() paints at once instead of scheduling an update, so the new file name and the empty
    // gauge appear immediately.
    repaint();
}

void TfmAtualiza::IdHTTP1Work(qint64 recebidos, qint64 total)
{
    // With an unknown or zero total the gauge is left as it is, which avoids a division by zero.
    // Example: 300 of 1200 bytes gives 300*1000/1200 = 250. The qint64 product keeps large files
    // from overflowing before the division.
    if (total > 0)
        Gauge1->setValue(int(recebidos * kEscalaGauge / total));
}

void TfmAtualiza::IdHTTP1WorkEnd()
{
    lbFile->clear();
    // Forces the gauge to full at the end whatever the last progress value was.
    Gauge1->setValue(kEscalaGauge);
    repaint();
}
