// A stand-in for the running program in tst_atualizasys: holds the single-instance lock of the
// key given, says "rodando" and ends after the milliseconds given.
#include "platform/InstanciaUnica.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    InstanciaUnica instancia(app.arguments().value(1));
    if (!instancia.primeira())
        return 2;
    QTextStream(stdout) << "rodando" << Qt::endl;
    QTimer::singleShot(app.arguments().value(2).toInt(), &app, &QCoreApplication::quit);
    return app.exec();
}
