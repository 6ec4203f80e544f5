/*
 * Shared helpers for the fuzz targets: a QCoreApplication made on the first call and kept for the
 * whole process, a decoder whose first byte chooses UTF-8 or raw UTF-16 for the rest, and a
 * property failure that prints and aborts.
 */
#include "ApoioFuzz.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

void iniciaQt()
{
    // These are static because QCoreApplication keeps references to argc and argv for its whole
    // life.
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = nullptr;
    if (!app)
        app = new QCoreApplication(argc, argv);
}

QString textoDe(const QByteArray& bytes)
{
    if (bytes.isEmpty() || (static_cast<unsigned char>(bytes[0]) & 1) == 0)
        return QString::fromUtf8(bytes.mid(1));
    const QByteArray resto = bytes.mid(1);
    // An odd trailing byte is dropped; for example, 6 bytes with an odd first byte give 5 bytes
    // and 2 UTF-16 code units.
    return QString(reinterpret_cast<const QChar*>(resto.constData()), resto.size() / 2);
}

void falhaPropriedade(const char* propriedade, const QString& detalhe)
{
    std::fprintf(stderr, "PROPRIEDADE FALHOU: %s\n  %s\n", propriedade,
                 detalhe.toUtf8().constData());
    std::abort();
}
