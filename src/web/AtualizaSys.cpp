// The updater started by the program as AtualizaSys.exe from its folder: installs the package
// named in AtualizaSys.ini and starts the program again. "--chave KEY" names another
// single-instance key (tests).
#include "Instalador.h"
#include "platform/Arquivos.h"
#include "platform/InstanciaUnica.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--chave"));
    const QString chave = i > 0 ? args.value(i + 1) : InstanciaUnica::chavePadrao();
    Instalador instalador(PastaPrograma());
#ifdef BRISVEL_CHAVE_TESTE
    // The test build of the updater trusts the tests' throwaway key instead.
    instalador.chavePublica = QStringLiteral(BRISVEL_CHAVE_TESTE);
#endif
    instalador.trava = InstanciaUnica::caminhoTrava(chave);
    const QString erro = instalador.executa();
    if (!erro.isEmpty()) {
        QTextStream(stderr) << "AtualizaSys: " << erro << Qt::endl;
        return 1;
    }
    return 0;
}
