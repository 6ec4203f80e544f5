#pragma once

#include "web/AvisosWeb.h"

#include <QList>
#include <QStringList>

// Records the boxes of the check and the update and answers the questions from a script.
class AvisosRoteirizados : public AvisosWeb
{
public:
    struct Aviso {
        IconeAviso icone;
        QString titulo;
        QString texto;
    };
    QList<Aviso> avisos;
    QStringList perguntas;
    QList<bool> respostas; // next answers (default: No)

    void aviso(IconeAviso icone, const QString& titulo, const QString& texto) override
    {
        avisos.append({icone, titulo, texto});
    }
    bool pergunta(const QString& titulo, const QString& texto) override
    {
        perguntas << titulo + QStringLiteral(" | ") + texto;
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    QStringList textos() const
    {
        QStringList t;
        for (const Aviso& a : avisos)
            t << a.texto;
        return t;
    }
};
