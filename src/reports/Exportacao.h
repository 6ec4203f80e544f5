#pragma once

#include <QDateTime>
#include <QString>

class Andamento;
class FonteDados;

// The questions and notices of the exports, answered by message boxes in the program and by
// a script in tests; the finished workbook is handed to the desktop to open.
class DialogosExportacao
{
public:
    virtual ~DialogosExportacao() = default;
    // A box with its own caption: warning or information icon.
    virtual void aviso(const QString& titulo, const QString& texto) = 0;
    virtual void informacao(const QString& titulo, const QString& texto) = 0;
    // Yes/No with the question icon; true for Yes.
    virtual bool pergunta(const QString& titulo, const QString& texto) = 0;
    // Opens the file with the program the desktop chose for it.
    virtual void abreArquivo(const QString& caminho) = 0;
};

// The rows as a workbook saved in the program folder as titulo + ".xlsx" and opened: labels
// in row 1, row 2 empty, the values from row 3, every cell text. A workbook that cannot be
// made offers the semicolon file instead; a failure while filling it is reported. Never
// raises, except Cancelado when the andamento given was cancelled: the workbook is written
// under a temporary name and takes its own only when complete, so nothing is left under that
// name then. Returns the workbook's path, or "" when none was saved.
QString ExportaExcel(const FonteDados& dados, const QString& titulo, DialogosExportacao& dialogos,
                     Andamento* andamento = nullptr);

// The rows as a semicolon file in Windows-1252 with CRLF line ends, every value followed by
// ";". A value holding ";", a quote or a line break is quoted (quotes doubled) so that the
// columns stay aligned. The name's file part is cut at its first point and ".csv" added (a
// name without a point is used as it is). Raises Falha when the file cannot be written.
// Returns the file name written.
QString ExportaCSV(const FonteDados& dados, const QString& nome, DialogosExportacao& dialogos);

// The title of a new workbook made at that moment: the title with the date and time (no
// character a file name cannot hold, no point that the semicolon file would cut at), and
// " (2)", " (3)"... when a workbook or semicolon file of that name is already in the
// program folder, so that an earlier export is never overwritten.
QString tituloComMomento(const QString& titulo, const QDateTime& quando);

// The file name ExportaCSV writes for a name.
QString nomeArquivoCsv(const QString& nome);
// One value as a CSV field (quoted when it must be).
QString campoCsv(const QString& valor);
