#pragma once

#include "platform/Falha.h"

#include <QDate>
#include <optional>

// A check of a report window that failed: the text to show and the control that gets the
// focus (its object name).
class FalhaCampo : public Falha
{
public:
    FalhaCampo(QString campo, QString mensagem)
        : Falha(std::move(mensagem)), m_campo(std::move(campo))
    {
    }
    const QString& campo() const noexcept { return m_campo; }

private:
    QString m_campo;
};

namespace LeituraCampos
{
// The digits of a box as a whole number; nothing when there are none or too many.
std::optional<int> inteiroDosDigitos(const QString& texto);
// The box's text as a whole number, or the conversion error
// "'x' não é um valor inteiro válido".
int inteiroOuErro(const QString& texto);
// The box's text as a whole number; nothing when it is not one.
std::optional<int> inteiro(const QString& texto);
// "dd/MM/yyyy" as a date; invalid when it is none.
QDate data(const QString& texto);
// The box's text as a date, or FalhaCampo(campo, "'x' não é uma data válida") when it is none
// (31/02 included).
QDate dataOuErro(const QString& campo, const QString& texto);
} // namespace LeituraCampos
