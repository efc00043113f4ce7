// The list reader's pure passes on any list file: the normalise pass, the language
// choice, the line parse with the English words and with the default aliases, and
// the comment conversion.
#include "FuzzSupport.h"

#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "platform/TextCodec.h"

namespace {

vt::BlockWords englishWords()
{
    vt::CommandWordTable table;
    for (int slot = 1; slot <= vt::kCommandWordCount; ++slot)
        table[static_cast<std::size_t>(slot)] = vt::englishCommandWord(slot);
    return vt::blockWordsOf(table);
}

vt::BlockWords aliasWords()
{
    vt::CommandWordTable table;
    for (int slot = 1; slot <= vt::kCommandWordCount; ++slot)
        table[static_cast<std::size_t>(slot)] = vt::englishCommandWord(slot);
    for (const QString& line : vt::splitLines(vt::defaultCommandListText())) {
        if (const auto alias = vt::parseAliasLine(line))
            table[static_cast<std::size_t>(alias->slot)] = alias->alias;
    }
    return vt::blockWordsOf(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    static const BlockWords english = englishWords();
    static const BlockWords aliases = aliasWords();
    const QString text = textcodec::decodeFile(fuzz::bytes(data, size));
    const NormalizedList normal = normalizeListText(text);
    listLanguageFor(normal.text);
    for (const QString& line : normal.lines) {
        for (const BlockWords* words : {&english, &aliases}) {
            const ParsedListLine parsed = parseListLine(line, *words);
            commentTableToFile(parsed.row[3]);
        }
        commentValueToTable(line);
        isListCommentLine(line);
    }
    return 0;
}
