#include "engine/StylePresets.h"

#include <QFile>
#include <QLabel>
#include <QTextEdit>

#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"

namespace vt {
namespace {

// A field that holds no colour (empty, "Non", text) leaves the control's colour.
void applyBackColour(QWidget* control, const QStringList& fields, qsizetype index)
{
    if (index >= fields.size())
        return;
    const QColor colour = colourFromText(fields.at(index));
    if (colour.isValid())
        setBackColor(control, colourToBgr(colour));
}

void applyForeColour(QWidget* control, const QStringList& fields, qsizetype index)
{
    if (index >= fields.size())
        return;
    const QColor colour = colourFromText(fields.at(index));
    if (colour.isValid())
        setForeColor(control, colourToBgr(colour));
}

// Font name and size, each only when its field is there; applyFontTexts leaves a
// missing name or a size that is no positive number as it was.
void applyFont(QWidget* control, const QStringList& fields)
{
    const QString name = fields.size() > 0 ? fields.at(0) : QString();
    const QString size = fields.size() > 1 ? fields.at(1) : QString();
    applyFontTexts(control, name, size);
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
    if (!isPlainPresetName(fileName))
        return std::nullopt;
    const QString host = toHostPath(s.DataDir + u'\\' + fileName);
    QFile file(host);
    if (host.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = splitLines(textcodec::decodeFile(file.readAll()));
    return presetLineFields(lines.isEmpty() ? QString() : lines.first());
}

QString loadCommentPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    if (fields) {
        FormComment& comment = forms().get<FormComment>();
        applyFont(comment.Label1, *fields);
        applyBackColour(&comment, *fields, 2);
        applyForeColour(comment.Label1, *fields, 3);
        // The label's size follows its font; the window follows the label.
        comment.Label1_Change();
    }
    return presetFileName(name);
}

QString loadTextPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    FormMain* main = forms().ifLoaded<FormMain>();
    if (fields && main) {
        applyFont(main->Text1, *fields);
        applyBackColour(main->Text1, *fields, 2);
        applyForeColour(main->Text1, *fields, 3);
    }
    return presetFileName(name);
}

QString loadPictureBackPreset(const QString& name)
{
    const std::optional<QStringList> fields = readPresetFields(name);
    FormMain* main = forms().ifLoaded<FormMain>();
    if (fields && main)
        applyBackColour(main->Picture1, *fields, 2);
    return presetFileName(name);
}

} // namespace vt
