/*
 * Reads style presets from the data folder and applies them to the main window's controls. A name
 * is trimmed and upper-cased, refused unless it is a plain name, and then the first line of its
 * file is decoded and split into fields. presetStyle turns those fields into a TextStyle, where an
 * unusable colour leaves that part unset. Each loader returns the normalized name whether or not a
 * file was read.
 */
#include "engine/StylePresets.h"

#include <QFile>

#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "engine/MainView.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The style of a preset's fields: font name, font size, back colour, fore colour.
// A field that is missing or holds no colour (empty, "Non", text) leaves that part
// of the control as it was.
TextStyle presetStyle(const QStringList& fields)
{
    // A field past the end, or text colourFromText cannot read, gives no value, so the control
    // keeps that colour.
    auto colourField = [&fields](qsizetype index) -> std::optional<std::uint32_t> {
        if (index >= fields.size())
            return std::nullopt;
        const QColor colour = colourFromText(fields.at(index));
        if (!colour.isValid())
            return std::nullopt;
        return colourToBgr(colour);
    };
    TextStyle style;
    style.fontName = fields.size() > 0 ? fields.at(0) : QString();
    style.fontSize = fields.size() > 1 ? fields.at(1) : QString();
    style.backColour = colourField(2);
    style.foreColour = colourField(3);
    return style;
}

} // namespace

QStringList presetLineFields(const QString& line)
{
    if (line.trimmed().isEmpty())
        return {};
    return delimitedFields(line);
}

QString presetFileName(const QString& name)
{
    return stripBlanks(name).toUpper();
}

bool isPlainPresetName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/') && !name.contains(u':')
        && !name.contains(QStringLiteral(".."));
}

std::optional<QStringList> readPresetFields(const QString& name)
{
    const SharedState& s = shared();
    createFolderWhenEmpty(s.DataDir);
    const QString fileName = presetFileName(name);
    // This check also refuses a name left empty by trimming, before any path is built.
    if (!isPlainPresetName(fileName))
        return std::nullopt;
    const QString host = toHostPath(dataFilePath(fileName));
    QFile file(host);
    // An empty host path is treated the same as a file that will not open.
    if (host.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = splitLines(textcodec::decodeFile(file.readAll()));
    // An empty file still gives a value: the empty first line yields an empty field list, so a
    // loader applies a style with no fields set.
    return presetLineFields(lines.isEmpty() ? QString() : lines.first());
}

QString loadCommentPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    if (MainView* main = mainView(); fields && main)
        main->applyCommentStyle(presetStyle(*fields));
    return presetFileName(name);
}

QString loadTextPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    if (MainView* main = mainView(); fields && main)
        main->applyTextViewStyle(presetStyle(*fields));
    return presetFileName(name);
}

QString loadPictureBackPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    if (MainView* main = mainView(); fields && main) {
        // Only the third field matters here; without a readable colour in it, the frame keeps its
        // colour.
        if (const std::optional<std::uint32_t> back = presetStyle(*fields).backColour)
            main->setFrameBackColour(*back);
    }
    return presetFileName(name);
}

} // namespace vt
