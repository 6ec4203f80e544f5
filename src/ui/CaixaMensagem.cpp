/*
 * Sends every message box and input box through three answer queues and one log. Each call first
 * records what it was asked to show. It then returns the oldest queued answer of its own kind, if
 * there is one, and opens a real modal dialog only when that queue is empty. The setNext hooks
 * fill the queues, exibidas reads the log and reset empties all four lists. The free functions
 * wrap mostra with the fixed title and an icon, and MsgDinamica maps a list of captions onto
 * standard buttons.
 */
#include "CaixaMensagem.h"

#include <QInputDialog>
#include <QPushButton>
#include <tuple>

namespace
{
// Each kind of box has its own queue, so a queued number is never used up by a yes/no question.
QList<QMessageBox::StandardButton> g_respostas;
QList<std::optional<double>> g_numeros;
QList<std::optional<QString>> g_textos;
QList<CaixaMensagem::Exibida> g_exibidas;

const QString kTitulo = QStringLiteral("Orlix");

// Texts carry carriage returns as line breaks; a label breaks lines on "\n" only.
QString paraExibir(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
} // namespace

QMessageBox::StandardButton
CaixaMensagem::mostra(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                      const QString& texto, QMessageBox::StandardButtons botoes,
                      const QMap<QMessageBox::StandardButton, QString>& legendas)
{
    // The box is logged before the queue is checked, so exibidas also lists boxes answered by a
    // hook. The log keeps the caller's text with its carriage returns.
    g_exibidas.append({icone, titulo, texto});
    if (!g_respostas.isEmpty())
        return g_respostas.takeFirst();
    QMessageBox caixa(icone, titulo, paraExibir(texto), botoes, pai);
    // Qt's translation gives the captions; where it is missing the buttons would read
    // English, so the counter still gets Portuguese.
    const std::tuple<QMessageBox::StandardButton, const char*, const char*> padrao[] = {
        {QMessageBox::Yes, "Yes", "Sim"},
        {QMessageBox::No, "No", "Não"},
        {QMessageBox::Cancel, "Cancel", "Cancelar"},
        {QMessageBox::Abort, "Abort", "Abortar"}};
    // A caption is replaced only while it still reads the English default once the accelerator
    // ampersand is removed. A translation that is already loaded is therefore kept.
    for (const auto& [botao, ingles, legenda] : padrao)
        if (QAbstractButton* b = caixa.button(botao);
            b && b->text().remove(QLatin1Char('&')) == QLatin1String(ingles))
            b->setText(QString::fromUtf8(legenda));
    // The caller's captions are applied after the Portuguese defaults, so they take precedence.
    for (auto it = legendas.cbegin(); it != legendas.cend(); ++it)
        if (QAbstractButton* b = caixa.button(it.key()))
            b->setText(it.value());
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

std::optional<double> CaixaMensagem::numero(QWidget* pai, const QString& titulo,
                                            const QString& rotulo, double inicial)
{
    g_exibidas.append({QMessageBox::Question, titulo, rotulo});
    if (!g_numeros.isEmpty())
        return g_numeros.takeFirst();
    bool ok = false;
    // The dialog accepts values from -1e12 to 1e12 with three decimals. When the user cancels, ok
    // stays false and the returned value is discarded.
    const double v =
        QInputDialog::getDouble(pai, titulo, paraExibir(rotulo), inicial, -1e12, 1e12, 3, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> CaixaMensagem::texto(QWidget* pai, const QString& titulo,
                                            const QString& rotulo, const QString& inicial)
{
    g_exibidas.append({QMessageBox::Question, titulo, rotulo});
    if (!g_textos.isEmpty())
        return g_textos.takeFirst();
    bool ok = false;
    const QString v =
        QInputDialog::getText(pai, titulo, paraExibir(rotulo), QLineEdit::Normal, inicial, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

void CaixaMensagem::setNextText(std::optional<QString> texto)
{
    g_textos.append(std::move(texto));
}

void CaixaMensagem::setNextAnswer(QMessageBox::StandardButton resposta)
{
    g_respostas.append(resposta);
}

void CaixaMensagem::setNextNumber(std::optional<double> numero)
{
    g_numeros.append(numero);
}

const QList<CaixaMensagem::Exibida>& CaixaMensagem::exibidas()
{
    return g_exibidas;
}

void CaixaMensagem::reset()
{
    g_respostas.clear();
    g_numeros.clear();
    g_textos.clear();
    g_exibidas.clear();
}

void Mensagem(const QString& strTexto, QWidget* pai)
{
    CaixaMensagem::mostra(pai, QMessageBox::Information, kTitulo, strTexto);
}

void MensagemAtencao(const QString& strTexto, QWidget* pai)
{
    CaixaMensagem::mostra(pai, QMessageBox::Warning, kTitulo, strTexto);
}

void MensagemErro(const QString& strTexto, QWidget* pai)
{
    CaixaMensagem::mostra(pai, QMessageBox::Critical, kTitulo, strTexto);
}

int MsgDinamica(const QString& texto, const QStringList& sButoes,
                QMessageBox::StandardButtons Butoes, QWidget* pai)
{
    // Captions are matched to buttons by position, whatever Butoes contains. For example,
    // {"Salvar","Descartar"} with Yes|No labels Yes "Salvar" and No "Descartar". With Yes|Cancel,
    // the second caption goes to the hidden No button and Cancel keeps its default. Captions after
    // the fourth are ignored.
    const QMessageBox::StandardButton ordem[] = {QMessageBox::Yes, QMessageBox::No,
                                                 QMessageBox::Cancel, QMessageBox::Abort};
    QMap<QMessageBox::StandardButton, QString> legendas;
    for (int i = 0; i < 4 && i < sButoes.size(); ++i)
        legendas.insert(ordem[i], sButoes[i]);
    return CaixaMensagem::mostra(pai, QMessageBox::Question, kTitulo, texto, Butoes, legendas);
}
