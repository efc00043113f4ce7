// The list reader's pure passes on any list file: the normalise pass, the language
// choice, the line parse with the English words and with the default aliases, and
// the comment conversion. The reader parses each line into the row that held an
// entry of the list read before, writing into that row's strings where it can:
// every row must come out, and stay while the later rows are read, as the line
// read alone gives it.
#include "FuzzSupport.h"

#include <vector>

#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "platform/TextCodec.h"

namespace {

bool sameMarks(const vt::ListLineMarks& a, const vt::ListLineMarks& b)
{
    return a.hasWith == b.hasWith && a.hasComment == b.hasComment && a.missingEndWord == b.missingEndWord;
}

void requireRowsAsReadAlone(const QStringList& lines, const vt::BlockWords& words)
{
    using namespace vt;
    const ListLineParser parser(words);
    // The list read before: the same lines in reverse order.
    std::vector<ListEntry> rows(static_cast<std::size_t>(lines.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        parser.parseInto(lines[lines.size() - 1 - static_cast<qsizetype>(i)], rows[i]);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString& line = lines[static_cast<qsizetype>(i)];
        const ListLineMarks marks = parser.parseInto(line, rows[i]);
        const ParsedListLine alone = parseListLine(line, words);
        fuzz::require(rows[i] == alone.row && sameMarks(marks, alone), "a row read over an earlier one is as read alone");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fuzz::require(rows[i] == parseListLine(lines[static_cast<qsizetype>(i)], words).row,
                      "a row stays as read while the later rows are read");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    static const BlockWords english = blockWordsOf(englishCommandWordTable());
    static const BlockWords aliases =
        blockWordsOf(aliasCommandWordTableFrom(splitLines(defaultCommandListText())));
    const QString text = textcodec::decodeFile(fuzz::bytes(data, size));
    const NormalizedList normal = normalizeListText(text);
    listLanguageFor(normal.text);
    for (const BlockWords* words : {&english, &aliases}) {
        requireRowsAsReadAlone(normal.lines, *words);
        for (const QString& line : normal.lines)
            commentTableToFile(parseListLine(line, *words).row[3]);
    }
    for (const QString& line : normal.lines) {
        commentValueToTable(line);
        isListCommentLine(line);
    }
    return 0;
}
