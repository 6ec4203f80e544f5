// Started several times by tst_plataformainicio: the first copy keeps a minimised window and
// reports each time a later start brings it back, ending after the number of activations
// given (1 when left out); a later copy reports and ends.
#include "platform/InstanciaUnica.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream saida(stdout);
    InstanciaUnica instancia(app.arguments().value(1));
    if (!instancia.primeira()) {
        saida << "segunda" << Qt::endl;
        return 0;
    }
    const int ativacoes = qMax(1, app.arguments().value(2, QStringLiteral("1")).toInt());
    int ativada = 0;
    QWidget janela;
    janela.showMinimized();
    QObject::connect(&instancia, &InstanciaUnica::ativacaoPedida, &app, [&] {
        janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
        janela.show();
        saida << "ativada minimizada=" << (janela.isMinimized() ? 1 : 0) << Qt::endl;
        if (++ativada == ativacoes)
            QTimer::singleShot(0, &app, &QApplication::quit);
        else
            janela.showMinimized();
    });
    saida << "primeira" << Qt::endl;
    QTimer::singleShot(20000, &app, &QApplication::quit);
    return app.exec();
}
