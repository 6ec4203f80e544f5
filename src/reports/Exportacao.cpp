/*
 * Exports a data source through libxlsxwriter to an .xlsx workbook in the program folder, falling
 * back to a semicolon-separated Windows-1252 file when the workbook cannot be made. Every cell is
 * written as text below a header row of field labels, with a cancel check and progress report
 * every 256 rows. The workbook is built under a .parcial name and renamed only when complete. All
 * boxes and the file opening go through the DialogosExportacao passed in, so a worker can route
 * them to the window. tituloComMomento picks a timestamped title that clashes with no existing
 * file.
 */
#include "Exportacao.h"

#include "Relatorio.h"
#include "TrabalhoFundo.h"
#include "platform/Arquivos.h"
#include "platform/CodePage.h"
#include "platform/Falha.h"
#include "platform/Utilidades.h"

#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace
{
// Excel's last row; row 1 holds the labels and row 2 stays empty.
constexpr int kLinhasPlanilha = 1048576;

// A title holds no folder of its own: separators would point the file elsewhere.
QString nomeSeguro(QString titulo)
{
    // Example: "Vendas 1/2" becomes "Vendas 1-2"; every other character is kept.
    titulo.replace(QLatin1Char('/'), QLatin1Char('-'));
    titulo.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return titulo;
}

bool podeGravar(const QString& caminho)
{
    // Opening read-write creates a missing file, so one that did not exist before is removed again
    // and the probe leaves nothing behind.
    const bool existia = QFile::exists(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    f.close();
    if (!existia)
        f.remove();
    return true;
}

// Fills the sheet; false at the first cell that could not be written.
bool preenche(lxw_worksheet* planilha, lxw_format* texto, const FonteDados& dados,
              Andamento* andamento)
{
    if (andamento)
        andamento->etapa(u("Gerando a planilha..."), dados.linhas());
    const QStringList campos = dados.campos();
    // Labels take row 0 and row 1 stays empty, so data rows run from 2 to linhas + 1; more than
    // 1048574 rows or 16384 columns cannot fit one sheet.
    if (dados.linhas() > kLinhasPlanilha - 2 || campos.size() > 16384)
        return false;
    QList<qsizetype> larguras(campos.size(), 0);
    for (int i = 0; i < campos.size(); ++i) {
        const QString rotulo = dados.rotulo(campos[i]);
        // Widths start at the label's length, so no column is narrower than its heading.
        larguras[i] = rotulo.size();
        if (worksheet_write_string(planilha, 0, static_cast<lxw_col_t>(i),
                                   rotulo.toUtf8().constData(), texto) != LXW_NO_ERROR)
            return false;
    }
    for (int n = 0; n < dados.linhas(); ++n) {
        // Every 256th row, starting at row 0, checks for a cancel and reports progress;
        // ExportaExcel catches a Cancelado raised from this fill.
        if (andamento && n % 256 == 0) {
            andamento->confere();
            andamento->avanca(n);
        }
        for (int i = 0; i < campos.size(); ++i) {
            const QString valor = dados.texto(n, campos[i]);
            larguras[i] = std::max(larguras[i], valor.size());
            if (worksheet_write_string(planilha, static_cast<lxw_row_t>(n + 2),
                                       static_cast<lxw_col_t>(i), valor.toUtf8().constData(),
                                       texto) != LXW_NO_ERROR)
                return false;
        }
    }
    // The library cannot fit columns to their contents: the widest text of each sets it.
    for (int i = 0; i < campos.size(); ++i) {
        // Example: a widest text of 20 characters gives 20 * 1.1 + 2 = 24; texts past about 230
        // characters are capped at 255.
        const double largura = std::min(255.0, larguras[i] * 1.1 + 2);
        worksheet_set_column(planilha, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                             largura, nullptr);
    }
    return true;
}

// The two boxes of a workbook that cannot be made, and the semicolon file on Yes.
QString ofereceCsv(const FonteDados& dados, const QString& titulo, DialogosExportacao& dialogos)
{
    // On Yes the CSV goes under the same title in the program folder; the empty return tells the
    // caller no workbook exists, even when the CSV was written.
    dialogos.aviso(u("Erro"), u("Versão do Ms-Excel Incompatível"));
    if (dialogos.pergunta(u("Confirmação"), u("Deseja gerar um arquivo compatível?")))
        ExportaCSV(dados, PastaPrograma() + nomeSeguro(titulo), dialogos);
    return QString();
}
} // namespace

QString ExportaExcel(const FonteDados& dados, const QString& titulo, DialogosExportacao& dialogos,
                     Andamento* andamento)
{
    const QString caminho = PastaPrograma() + nomeSeguro(titulo) + u(".xlsx");
    // Probed before building, so a target that cannot be written leads to the CSV offer instead of
    // a failed export.
    if (!podeGravar(caminho))
        return ofereceCsv(dados, titulo, dialogos);

    // Filled under a name of its own and renamed when whole: a failed or cancelled export
    // leaves no half-written workbook under the name the user opens.
    const QString parcial = caminho + u(".parcial");
    lxw_workbook* livro = workbook_new(QFile::encodeName(parcial).constData());
    if (!livro)
        return ofereceCsv(dados, titulo, dialogos);
    lxw_worksheet* planilha = workbook_add_worksheet(livro, nullptr);
    lxw_format* texto = workbook_add_format(livro);
    // The "@" number format marks every cell as text, matching the strings written.
    format_set_num_format(texto, "@");
    bool cheio = false;
    try {
        // A missing sheet or format leaves cheio false, just like a failed fill.
        cheio = planilha && texto && preenche(planilha, texto, dados, andamento);
    } catch (const Cancelado&) {
        // Closes the workbook before deleting its partial file, then rethrows the cancel.
        workbook_close(livro);
        QFile::remove(parcial);
        throw;
    }
    // Closing is what writes the file, so write errors surface here.
    lxw_error fechou = workbook_close(livro);
    if (cheio && fechou == LXW_NO_ERROR) {
        // The old workbook goes first because QFile::rename does not replace an existing file; a
        // failed rename is then treated as a failed close.
        QFile::remove(caminho);
        if (!QFile::rename(parcial, caminho))
            fechou = LXW_ERROR_CREATING_XLSX_FILE;
    }
    // Clears any partial file in every outcome; after a successful rename there is none left.
    QFile::remove(parcial);
    if (!cheio) {
        dialogos.aviso(u("Erro"), u("Aconteceu um erro desconhecido durante a conversãoda "
                                    "tabela para o Ms-Excel"));
        return QString();
    }
    if (fechou != LXW_NO_ERROR)
        return ofereceCsv(dados, titulo, dialogos);
    // Only a complete, renamed workbook is opened and its path returned; every other outcome
    // returns an empty string.
    dialogos.abreArquivo(caminho);
    return caminho;
}

QString tituloComMomento(const QString& titulo, const QDateTime& quando)
{
    const QString base =
        titulo + QLatin1Char(' ') + quando.toString(QStringLiteral("dd-MM-yyyy HH'h'mm'm'ss's'"));
    const QString pasta = PastaPrograma();
    QString r = base;
    // Tries the plain title, then " (2)", " (3)" and so on, until neither the .xlsx name nor the
    // CSV name exists.
    for (int n = 2; QFile::exists(pasta + nomeSeguro(r) + u(".xlsx")) ||
                    QFile::exists(nomeArquivoCsv(pasta + nomeSeguro(r)));
         ++n)
        r = base + QStringLiteral(" (%1)").arg(n);
    return r;
}

QString nomeArquivoCsv(const QString& nome)
{
    const qsizetype barra =
        std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    // Splits at the last slash of either kind, so dots in folder names never count.
    const QString pasta = nome.left(barra + 1);
    const QString arquivo = nome.mid(barra + 1);
    // The first dot of the file name ends it: "pasta/Rel.x.y" gives "pasta/Rel.csv"; with no dot
    // the name comes back unchanged.
    const qsizetype ponto = arquivo.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return nome;
    return pasta + arquivo.left(ponto) + u(".csv");
}

QString campoCsv(const QString& valor)
{
    // Fields with no semicolon, quote or line break go out unchanged.
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) &&
        !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    QString r = valor;
    // Quotes are doubled inside a quoted field: a"b becomes "a""b".
    r.replace(QLatin1Char('"'), u("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString ExportaCSV(const FonteDados& dados, const QString& nome, DialogosExportacao& dialogos)
{
    const QString arquivo = nomeArquivoCsv(nome);
    const QStringList campos = dados.campos();
    QByteArray bytes;
    auto linha = [&](auto&& valorDe) {
        QString l;
        // Every field, the last one included, is followed by a semicolon.
        for (int i = 0; i < campos.size(); ++i)
            l += campoCsv(valorDe(campos[i])) + QLatin1Char(';');
        // Each line is converted to Windows-1252 and ended with CRLF.
        bytes += CodePage::paraWindows1252(l);
        bytes += "\r\n";
    };
    // The first line holds the field labels, then comes one line per data row.
    linha([&](const QString& c) { return dados.rotulo(c); });
    for (int n = 0; n < dados.linhas(); ++n)
        linha([&](const QString& c) { return dados.texto(n, c); });

    QFile f(arquivo);
    // Failing to create or fully write the file raises Falha with the file name and the system's
    // error text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Falha(u("Não foi possível criar o arquivo ") + arquivo + u(": ") + f.errorString());
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString erro = f.errorString();
        f.close();
        throw Falha(u("Não foi possível gravar o arquivo ") + arquivo + u(": ") + erro);
    }
    f.close();
    dialogos.informacao(u("Information"), u("Arquivo gerado com sucesso.\r") + arquivo);
    return arquivo;
}
