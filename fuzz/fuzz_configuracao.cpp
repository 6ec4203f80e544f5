// Settings files as they come from older installations: any bytes, UTF-8 or Windows-1252.
// Both settings records are read from them, then one key is written and read back.
#include "ApoioFuzz.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "settings/Configuracao.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace
{
struct Chave {
    const char* secao;
    const char* chave;
};
// Keys the program reads and writes, with the accented section of older files.
constexpr Chave kChaves[] = {
    {"ATENDIMENTO", "CartaoMIn"},
    {"ATENDIMENTO", "PrefixoComanda"},
    {"ATENDIMENTO", "TaxaServico"},
    {"POSPRINTER", "impressora"},
    {"BALANCA", "Modelo"},
    {"ORÇAMENTO", "MostrarPreco"},
    {"PORTAS", "COM1"},
    {"Banco", "Conexao"},
};

std::optional<QString> le(const QString& caminho, const Chave& c)
{
    return IniFile(caminho).valor(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Atendimento.ini"));

    FuzzedDataProvider fdp(dados, tamanho);
    const Chave& escolhida = kChaves[fdp.ConsumeIntegralInRange<size_t>(0, 7)];
    const QString valor = textoDe(QByteArray::fromStdString(fdp.ConsumeRandomLengthString(64)));
    const QByteArray conteudo = QByteArray::fromStdString(fdp.ConsumeRemainingBytesAsString());
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            falhaPropriedade("o arquivo temporário abre", caminho);
        f.write(conteudo);
    }

    TConfigGeral geral;
    LeConfigGeral(geral, caminho);
    ConfigAtendimento atendimento;
    LeConfigAtendimento(atendimento, caminho);
    EXIGE(std::isfinite(atendimento.TaxaServico), QString::number(atendimento.TaxaServico));

    // A value the program writes (one line) reads back equal, and no other key changes.
    bool utf8 = true;
    CodePage::decodificaTexto(conteudo, &utf8);
    const bool umaLinha = !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r'));
    const bool cabe = utf8 ? QString::fromUtf8(valor.toUtf8()) == valor
                           : CodePage::deWindows1252(CodePage::paraWindows1252(valor)) == valor;
    if (!umaLinha || !cabe || valor.contains(QChar(0xFFFD)))
        return 0;
    std::optional<QString> antes[std::size(kChaves)];
    for (size_t i = 0; i < std::size(kChaves); ++i)
        antes[i] = le(caminho, kChaves[i]);
    IniFile ini(caminho);
    ini.define(QString::fromUtf8(escolhida.secao), QString::fromUtf8(escolhida.chave), valor);
    EXIGE(ini.grava(), caminho);
    // A file that mixed both encodings reads as UTF-8 once its only Windows-1252 line is
    // rewritten; its other keys then read differently, and rightly so.
    QFile gravado(caminho);
    bool utf8Depois = true;
    if (gravado.open(QIODevice::ReadOnly))
        CodePage::decodificaTexto(gravado.readAll(), &utf8Depois);
    for (size_t i = 0; i < std::size(kChaves); ++i) {
        const std::optional<QString> depois = le(caminho, kChaves[i]);
        if (&kChaves[i] == &escolhida)
            EXIGE(depois == valor,
                  valor + QStringLiteral(" -> ") + depois.value_or(QStringLiteral("(nenhum)")));
        else if (utf8Depois == utf8)
            EXIGE(depois == antes[i], QString::fromUtf8(kChaves[i].chave));
    }
    return 0;
}
