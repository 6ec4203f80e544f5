#include "TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool carregaTraducaoQt(QCoreApplication& app)
{
    // Once per application: a second call must not stack another copy of the same texts.
    if (app.property("brisvelTraducaoQt").toBool())
        return true;
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    app.setProperty("brisvelTraducaoQt", true);
    return true;
}
