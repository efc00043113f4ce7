// The list writer on what the reader produced: writing the table as list text and
// reading that text back gives the same table.
#include "FuzzSupport.h"

#include <cstdio>

#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "core/ListWriter.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    static const BlockWords words = blockWordsOf(englishCommandWordTable());
    const NormalizedList normal = normalizeListText(textcodec::decodeFile(fuzz::bytes(data, size)));
    std::vector<ListEntry> table(1);
    for (const QString& line : normal.lines) {
        if (isListCommentLine(line))
            continue;
        table.push_back(parseListLine(line, words).row);
    }
    const qsizetype rows = static_cast<qsizetype>(table.size()) - 1;
    const QString written = listTextFromTable(table, rows, words);

    auto readBack = [](const QString& text) {
        std::vector<ListEntry> rows(1);
        for (const QString& line : normalizeListText(text).lines) {
            if (!isListCommentLine(line))
                rows.push_back(parseListLine(line, words).row);
        }
        return rows;
    };
    // A value that holds an end word itself ("a ENDWITH b" as a companion) cannot be
    // written unambiguously in the list format; such a table only has to settle:
    // written once more, it reads back unchanged.
    auto holdsEndWord = [](const ListEntry& row) {
        for (const QString& column : row) {
            for (const QString& end : words.endWord) {
                if (!end.isEmpty() && column.contains(end, Qt::CaseInsensitive))
                    return true;
            }
        }
        return false;
    };
    // An inline comment whose lines the file does not part with one blank
    // ("<<<<<a<<<<<b") is written with that blank ("<<<<<a <<<<<b"), which reads
    // back at the end of the line: such a table too only has to settle, and its
    // comment has to write as before.
    auto commentTakesBlanks = [](const ListEntry& row, const ListEntry& readBack) {
        for (int c : {0, 1, 2, 4}) {
            if (row[c] != readBack[c])
                return false;
        }
        return commentTableToFile(row[3]) == commentTableToFile(readBack[3]);
    };
    std::vector<ListEntry> again = readBack(written);
    fuzz::require(again.size() == table.size(), "the written list has as many entries");
    bool settled = true;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (again[i] == table[i])
            continue;
        if (holdsEndWord(table[i]) || commentTakesBlanks(table[i], again[i])) {
            settled = false;
            continue;
        }
        for (int c = 0; c < 5; ++c)
            std::fprintf(stderr, "column %d: [%s] -> [%s]\n", c, qPrintable(table[i][c]), qPrintable(again[i][c]));
        std::fprintf(stderr, "written: [%s]\n", qPrintable(written));
        fuzz::require(false, "every entry reads back as written");
    }
    if (!settled) {
        const QString writtenAgain = listTextFromTable(again, rows, words);
        fuzz::require(readBack(writtenAgain) == again, "a table that does not read back as written settles");
    }
    return 0;
}
