// Connection texts from the maker plugin, BRISVEL_DB or Conexao.ini: SQLite paths, ODBC
// strings and OLE DB texts of SQL Server.
#include "ApoioFuzz.h"

#include "platform/Falha.h"
#include "platform/FonteConexao.h"

#include <QMap>

namespace
{
const QString kSenha = QStringLiteral("Zq9SenhaFuzz");

// The pairs of an ODBC string as the driver manager reads them: a value in braces ends at
// "}" followed by ";" or the end.
std::optional<QList<std::pair<QString, QString>>> paresOdbc(const QString& texto)
{
    QList<std::pair<QString, QString>> r;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] == QLatin1Char(';')) {
            ++i;
            continue;
        }
        const qsizetype igual = texto.indexOf(QLatin1Char('='), i);
        if (igual < 0)
            return std::nullopt;
        // A part without "=" is no pair: the driver skips it.
        const qsizetype pontoVirgula = texto.indexOf(QLatin1Char(';'), i);
        if (pontoVirgula >= 0 && pontoVirgula < igual) {
            i = pontoVirgula + 1;
            continue;
        }
        const QString chave = texto.mid(i, igual - i);
        i = igual + 1;
        QString valor;
        if (i < texto.size() && texto[i] == QLatin1Char('{')) {
            qsizetype fim = texto.indexOf(QLatin1String("};"), i);
            if (fim < 0) {
                if (!texto.endsWith(QLatin1Char('}')))
                    return std::nullopt;
                fim = texto.size() - 1;
            }
            valor = texto.mid(i + 1, fim - i - 1);
            i = fim + 2;
        } else {
            qsizetype fim = texto.indexOf(QLatin1Char(';'), i);
            if (fim < 0)
                fim = texto.size();
            valor = texto.mid(i, fim - i);
            i = fim + 1;
        }
        r.append({chave, valor});
    }
    return r;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    iniciaQt();
    if (tamanho < 1 || tamanho > 512)
        return 0;
    const QString bruto = textoDe(
        QByteArray(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(tamanho - 1)));
    // Half the inputs carry a known password last, which no message may show.
    const bool comSenha = dados[0] & 2;
    const QString texto = comSenha ? bruto + QStringLiteral(";Password=") + kSenha : bruto;
    if (comSenha && bruto.contains(kSenha))
        return 0;

    try {
        const DescricaoConexao d = interpretaConexao(texto);
        EXIGE(!d.texto.isEmpty(), texto);
        if (d.tipo == DescricaoConexao::Tipo::SQLite)
            EXIGE(!d.texto.contains(QLatin1String("//")), d.texto);
        // The password given last reaches the driver unchanged.
        if (d.tipo == DescricaoConexao::Tipo::Odbc && comSenha)
            if (const auto pares = paresOdbc(d.texto)) {
                std::optional<QString> senha;
                for (const auto& [chave, valor] : *pares)
                    if (chave.trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
                        chave.trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) ==
                            0)
                        senha = valor;
                EXIGE(senha == kSenha, d.texto);
            }
    } catch (const Falha& f) {
        if (comSenha)
            EXIGE(!f.mensagem().contains(kSenha), f.mensagem());
    }

    try {
        const QString odbc = oledbParaOdbc(texto);
        // The translation is one pair per key the driver reads, each value as given.
        const auto pares = paresOdbc(odbc);
        EXIGE(pares.has_value(), odbc);
        QMap<QString, int> vezes;
        for (const auto& [chave, valor] : *pares)
            ++vezes[chave];
        for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
            EXIGE(it.value() == 1, odbc);
        EXIGE(vezes.contains(QStringLiteral("DRIVER")) && vezes.contains(QStringLiteral("UID")) &&
                  vezes.contains(QStringLiteral("PWD")) && vezes.size() <= 7,
              odbc);
        if (comSenha)
            for (const auto& [chave, valor] : *pares)
                if (chave == QLatin1String("PWD"))
                    EXIGE(valor == kSenha, odbc);
    } catch (const Falha& f) {
        if (comSenha)
            EXIGE(!f.mensagem().contains(kSenha), f.mensagem());
    }
    return 0;
}
