/*
 * Maps each style kind to its kind word, its fields in the settings record and its built-in
 * values, and builds and names preset files from those fields. styleFields is the one table the
 * other functions go through: recordStyle reads through it, storeStyle writes through it and
 * presetLine trims through it. A kind that lacks a field gets a null pointer there, which valueOf
 * reads as empty and store ignores. writePresetFile expects a name that presetNameProblem has
 * already passed, so presets stay in the data folder and never take the name of one of the
 * program's own ".dat" files.
 */
#include "apps/StyleKinds.h"

#include <QStringList>

#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "engine/StylePresets.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

// Command-word slot of the block keyword COMMENT, the comment kind's word.
constexpr int kCommentKeywordSlot = 27;

// Files of the data folder that end in ".dat" and belong to the program itself;
// a preset of one of these names would overwrite it.
const QStringList& ownDataFileTitles()
{
    // These are matched case-insensitively and without the ".dat" that writePresetFile appends, so
    // a typed "temp" is refused as well as "Temp".
    static const QStringList titles = {
        QStringLiteral("ExtType"),     QStringLiteral("OtherExtType"),        QStringLiteral("AccessPass"),
        QStringLiteral("AccessLockDir"), QStringLiteral("PictureSizeAllowVal"), QStringLiteral("StartFromWhere"),
        QStringLiteral("Temp"),        QStringLiteral("TempList0"),           QStringLiteral("DelTempF"),
    };
    return titles;
}

// A null field reads as an empty text, so recordStyle gives "" for the picture background's font
// name, font size and text colour.
QString valueOf(const QString* field)
{
    return field ? TrimFixStr(*field) : QString();
}

// Writing through a null field does nothing; this is how storeStyle drops values for fields the
// kind lacks.
void store(QString* field, const QString& value)
{
    if (field)
        *field = fixedText(value, kStyleFieldWidth);
}

// The field's value with blanks, CR, LF and NUL trimmed away, written back trimmed.
QString trimmedInPlace(QString* field)
{
    // A null field gives an empty text and writes nothing.
    if (!field)
        return {};
    QString value = *field;
    TrimCrLfNull(value);
    // Storing the trimmed text back pads it to the field width again, so the record keeps its
    // fixed width while the caller gets the unpadded value.
    store(field, value);
    return value;
}

} // namespace

StyleKind styleKindOf(const QString& kindWord)
{
    const QString word = kindWord.trimmed().toUpper();
    // The comment keyword is read from the vocabulary on every call, and both sides are trimmed
    // and upper-cased, so " comment " matches when the vocabulary in force holds that word.
    if (word == commandWord(kCommentKeywordSlot).trimmed().toUpper())
        return StyleKind::Comment;
    if (word == QLatin1String("TEXT"))
        return StyleKind::Text;
    if (word == QLatin1String("EDITTEXT"))
        return StyleKind::EditText;
    if (word == QLatin1String("PICTBACKCOL"))
        return StyleKind::PictBack;
    // Empty and unknown words give None, which has no fields, no built-in values and no preset
    // slot.
    return StyleKind::None;
}

QString styleKindWord(StyleKind kind)
{
    switch (kind) {
    case StyleKind::Comment:
        // Returned as the vocabulary holds it, without trimming; styleKindOf trims before
        // comparing, so the word still maps back to Comment.
        return commandWord(kCommentKeywordSlot);
    case StyleKind::Text:
        return QStringLiteral("TEXT");
    case StyleKind::EditText:
        return QStringLiteral("EDITTEXT");
    case StyleKind::PictBack:
        return QStringLiteral("PICTBACKCOL");
    case StyleKind::None:
        break;
    }
    return {};
}

StyleFields styleFields(SettingsRecord& r, StyleKind kind)
{
    switch (kind) {
    case StyleKind::Comment:
        return {&r.CommentFontName, &r.CommentFontSize, &r.CommentBackColor, &r.CommentForeColor};
    case StyleKind::Text:
        return {&r.TextFontName, &r.TextFontSize, &r.TextBackColor, &r.TextForeColor};
    case StyleKind::EditText:
        return {&r.EditTextFontName, &r.EditTextFontSize, &r.EditTextBackColor, &r.EditTextForeColor};
    case StyleKind::PictBack:
        // Only the back colour exists here; the three null pointers make reads empty and writes
        // no-ops.
        return {nullptr, nullptr, &r.PictBackColor, nullptr};
    case StyleKind::None:
        break;
    }
    return {};
}

StyleValues builtInStyle(StyleKind kind)
{
    // The three font kinds share this font name and size "9"; only their colour texts differ.
    const QString font = QStringLiteral("MS UI Gothic");
    const QString size = QStringLiteral("9");
    switch (kind) {
    case StyleKind::Comment:
        return {font, size, QStringLiteral("&H00FF8080&"), QStringLiteral("0")};
    case StyleKind::Text:
        return {font, size, QStringLiteral("&H808040"), QStringLiteral("&HC0C0C0")};
    case StyleKind::EditText:
        return {font, size, QStringLiteral("&HF4C657"), QStringLiteral("&H80000008")};
    case StyleKind::PictBack:
        return {{}, {}, QStringLiteral("&HC0C0C0"), {}};
    case StyleKind::None:
        break;
    }
    return {};
}

StyleValues recordStyle(const SettingsRecord& record, StyleKind kind)
{
    // The const_cast is only there to obtain the pointers; every field is read through valueOf and
    // none is written.
    const StyleFields f = styleFields(const_cast<SettingsRecord&>(record), kind);
    return {valueOf(f.fontName), valueOf(f.fontSize), valueOf(f.backColour), valueOf(f.foreColour)};
}

void storeStyle(SettingsRecord& record, StyleKind kind, const StyleValues& values)
{
    const StyleFields f = styleFields(record, kind);
    store(f.fontName, values.fontName);
    store(f.fontSize, values.fontSize);
    store(f.backColour, values.backColour);
    store(f.foreColour, values.foreColour);
}

// A kind's five preset slots follow one another, so Comment uses 8 to 12, Text 13 to 17 and
// PictBack 18 to 22.
std::optional<int> firstPresetSlot(StyleKind kind)
{
    switch (kind) {
    case StyleKind::Comment:
        return 8;
    case StyleKind::Text:
        return 13;
    case StyleKind::PictBack:
        return 18;
    case StyleKind::EditText:
    case StyleKind::None:
        break;
    }
    return std::nullopt;
}

QString fontSizeText(double points)
{
    // Passing through float first removes double noise: 9.1 becomes the float 9.1000004, which 7
    // significant digits print as "9.1", and 10.5 prints as "10.5".
    return QString::number(static_cast<double>(static_cast<float>(points)), 'g', 7);
}

QString presetLine(SettingsRecord& record, StyleKind kind)
{
    QStringList values;
    if (kind == StyleKind::PictBack) {
        // Only PictBackColor is trimmed in the record here; the placeholder texts, including the
        // blank after the last "Non", are written exactly as given.
        values = {QStringLiteral("Non"), QStringLiteral("Non"), trimmedInPlace(&record.PictBackColor),
                  QStringLiteral("Non ")};
    } else {
        const StyleFields f = styleFields(record, kind);
        // Each trimmedInPlace writes its trimmed value back into the record before the line is
        // built, so building a preset line also normalises the kind's fields.
        values = {trimmedInPlace(f.fontName), trimmedInPlace(f.fontSize), trimmedInPlace(f.backColour),
                  trimmedInPlace(f.foreColour)};
    }
    // For example, Text with font "MS UI Gothic" and size "9" gives "MS UI Gothic,9," followed by
    // the back colour, a comma, the text colour and CR LF.
    return values.join(u',') + QStringLiteral("\r\n");
}

std::optional<QString> presetNameProblem(const QString& name)
{
    const QString plain = name.trimmed();
    // Every test runs on the trimmed name. isPlainPresetName decides what counts as a folder or
    // drive part, and a NUL character is refused separately.
    if (plain.isEmpty() || !isPlainPresetName(plain) || plain.contains(QChar(0)))
        return QStringLiteral("記憶する名前には、ﾌｫﾙﾀﾞｰやﾄﾞﾗｲﾌﾞを含まない名前を入力してください。");
    for (const QString& title : ownDataFileTitles()) {
        // The comparison ignores letter case, so "templist0" is refused too.
        if (plain.compare(title, Qt::CaseInsensitive) == 0)
            return QStringLiteral("「%1」はﾌﾟﾛｸﾞﾗﾑが使うﾌｧｲﾙの名前です。別の名前を入力してください。").arg(plain);
    }
    return std::nullopt;
}

bool writePresetFile(const QString& name, const QString& line)
{
    // The name is trimmed again here, so a name typed with surrounding blanks writes the same file
    // that presetNameProblem checked.
    const QString path = dataFilePath(name.trimmed() + QStringLiteral(".dat"));
    return writeWholeFile(path, textcodec::encodeFile(line));
}

} // namespace vt
