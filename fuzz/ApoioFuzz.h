#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the Qt application object, the text forms of the bytes and
// the check that stops the run when a property fails.

// Creates the QCoreApplication once (SQL drivers and codecs need it).
void iniciaQt();

// The bytes as text: UTF-8 (invalid sequences become U+FFFD) when the first byte is even,
// otherwise raw UTF-16, so lone surrogates and any code unit reach the reader too.
QString textoDe(const QByteArray& bytes);

// Prints the property and the values, then aborts so libFuzzer keeps the input.
[[noreturn]] void falhaPropriedade(const char* propriedade, const QString& detalhe = QString());

#define EXIGE(condicao, detalhe)                                                                   \
    do {                                                                                           \
        if (!(condicao))                                                                           \
            falhaPropriedade(#condicao, detalhe);                                                  \
    } while (false)

#include "platform/Interacao.h"

// Answers every question with No and keeps the last message shown.
class InteracaoMuda : public Interacao
{
public:
    void mensagem(const QString& texto) override { ultima = texto; }
    void atencao(const QString& texto) override { ultima = texto; }
    void erro(const QString& texto) override { ultima = texto; }
    bool pergunta(const QString&, const QString&) override { return false; }
    ResultadoIdentificacao identificaFuncionario(const PedidoIdentificacao&) override { return {}; }
    ResultadoIdentificacao identificaCliente(const PedidoIdentificacao&) override { return {}; }
    std::optional<double> numero(const QString&, const QString&, double) override
    {
        return std::nullopt;
    }
    std::optional<QString> texto(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString ultima;
};
