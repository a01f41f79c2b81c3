/*
 * Builds CSV lines from lists of values and writes them to a QIODevice, encoded in code page 932
 * and ended by CR LF. csvLineText joins the values and quotes them. CsvLineWriter::writeLine
 * encodes that text and counts only the lines the device took whole.
 */
#include "common/csv_file.h"

#include "common/cp932.h"

#include <QIODevice>

namespace lum {
namespace {

// Stops at the first comma, double quote, CR or LF. An empty value needs no quotes, so under
// WhereNeeded it is written as nothing between two commas.
bool needsQuotes(const QString& value) {
    for (const QChar c : value) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return true;
    }
    return false;
}

}  // namespace

QString withCsvExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // Only a dot after the last slash starts an extension. "a.b/c" has dot 1 and slash 3, so it
    // becomes "a.b/c.csv". "d/x.txt" becomes "d/x.csv".
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".csv");
}

QString csvLineText(const QStringList& values, CsvQuoting quoting) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) line += u',';
        const QString& v = values[i];
        if (quoting == CsvQuoting::EveryValue || needsQuotes(v)) {
            line += u'"';
            line += QString(v).replace(u'"', QStringLiteral("\"\""));
            line += u'"';
        } else {
            line += v;
        }
    }
    return line;
}

void CsvLineWriter::writeLine(const QStringList& values) {
    const int lineNo = lines_ + 1;
    QString unmappable;
    const std::optional<QByteArray> bytes = cp932::encode(csvLineText(values, quoting_), &unmappable);
    if (!bytes) {
        throw CsvLineError(
            QStringLiteral("CSVファイルに書けない文字「%1」があります（%2行目）。").arg(unmappable).arg(lineNo));
    }
    const QByteArray line = *bytes + QByteArrayLiteral("\r\n");
    // A short write throws before the count is raised, so linesWritten counts whole lines only.
    if (file_.write(line) != line.size()) {
        throw CsvLineError(QStringLiteral("%1行目を書き出せません。\n%2").arg(lineNo).arg(file_.errorString()));
    }
    ++lines_;
}

}  // namespace lum
