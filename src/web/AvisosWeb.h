#pragma once

#include <QString>

enum class IconeAviso { Informacao, Atencao, Erro };

// The boxes of the version check and of the update: the window shows them, a test records
// them and answers the question.
class AvisosWeb
{
public:
    virtual ~AvisosWeb() = default;
    // An empty title is the program's error dialog.
    virtual void aviso(IconeAviso icone, const QString& titulo, const QString& texto) = 0;
    // A Yes/No question with the question icon; true for Yes.
    virtual bool pergunta(const QString& titulo, const QString& texto) = 0;
};
