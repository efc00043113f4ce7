#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <optional>

#include "core/PathText.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"

namespace vt {
namespace {

const QString kAskToken = QStringLiteral("?:");
const QString kProgramToken = QStringLiteral("*:");
const QString kListToken = QStringLiteral("%:");
// An inline comment in column 3 starts with this marker; without it the column is
// the path of a comment file.
const QString kCommentMarker = QStringLiteral("<<<<<");

PlaceholderDriveState& drivesInForce()
{
    return programStates().get<PlaceholderDriveState>();
}

struct CurrentListFileKey {};

QString& listFileOpened()
{
    return programStates().get<CurrentListFileKey, QString>();
}

std::optional<QString>& programFolderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

QString programFolder()
{
    if (programFolderOverride())
        return *programFolderOverride();
    return GetParentFolder(programPathText());
}

// The text up to and including the first ":"; empty without one.
QString upToColon(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    return colon < 0 ? QString() : text.left(colon + 1);
}

// A drive that may stand for "?:": something with a ":" that is not itself a
// placeholder.
bool isUsableForcedDrive(const QString& drive)
{
    const QString trimmed = drive.trimmed();
    return !trimmed.isEmpty() && trimmed.contains(u':') && trimmed != kAskToken && trimmed != kProgramToken
        && trimmed != kListToken;
}

// True when the text holds "\\". Every list line passes here, so the test looks for
// single characters, which is much quicker than a general substring search.
bool hasDoubleSeparator(const QString& text)
{
    for (qsizetype at = text.indexOf(u'\\'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'\\', at + 1)) {
        if (text.at(at + 1) == u'\\')
            return true;
    }
    return false;
}

// What a line holds that ConvertForcedDrive acts on, found in one walk over its
// characters: every list line passes here, and most hold neither.
struct LineMarks {
    bool placeholder = false;      // "?:", "*:" or "%:"
    bool doubleSeparator = false;  // "\\"
};

// True when a path starts at `at`: at the start of the line (after its leading
// blanks) or right after the "=" of a block. A "?:" further inside a path is part of
// a folder or file name, which Linux allows.
bool startsPath(const char16_t* chars, qsizetype at)
{
    if (at > 0 && chars[at - 1] == u'=')
        return true;
    for (qsizetype i = 0; i < at; ++i) {
        if (chars[i] != u' ' && chars[i] != u'\t')
            return false;
    }
    return true;
}

LineMarks marksOf(QStringView text)
{
    LineMarks marks;
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = chars[i];
        if (c != u':' && c != u'\\')
            continue;
        const char16_t before = chars[i - 1];
        if (c == u':' && (before == u'?' || before == u'*' || before == u'%') && startsPath(chars, i - 1))
            marks.placeholder = true;
        else if (c == u'\\' && before == u'\\')
            marks.doubleSeparator = true;
    }
    return marks;
}

QString repairDoubleSeparators(const QString& text)
{
    if (!hasDoubleSeparator(text))
        return text;
    return ReplaceText(text, QStringLiteral("\\\\"), QStringLiteral("\\"));
}

DriveQuestion* driveQuestion = nullptr;

// Every exact occurrence of the token where a path starts, replaced.
QString replaceAtPathStarts(const QString& line, const QString& token, const QString& replacement)
{
    QString result;
    qsizetype from = 0;
    for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + token.size())) {
        if (!startsPath(reinterpret_cast<const char16_t*>(line.utf16()), at))
            continue;
        result += QStringView(line).mid(from, at - from);
        result += replacement;
        from = at + token.size();
    }
    if (from == 0)
        return line;
    result += QStringView(line).mid(from);
    return result;
}

void closeDriveWindow()
{
    if (driveQuestion)
        driveQuestion->close();
}

} // namespace

void setDriveQuestion(DriveQuestion* question)
{
    driveQuestion = question;
}

QString ExpandListFolder(const QString& line, const QString& listFolder)
{
    QString s = line.trimmed();
    qsizetype from = 0;
    for (;;) {
        const qsizetype t = s.indexOf(kListToken, from);
        if (t < 0)
            break;
        // The path that holds the token ends where the next block begins; "." and
        // "\" of a later block must not decide which folders of this path are kept.
        qsizetype pathEnd = s.indexOf(QStringLiteral(" @"), t + kListToken.size());
        if (pathEnd < 0)
            pathEnd = s.size();
        const qsizetype dot = s.indexOf(u'.', t);
        const bool hasDot = dot >= 0 && dot < pathEnd;
        qsizetype b = t + kListToken.size();
        if (hasDot) {
            for (;;) {
                const qsizetype next = s.indexOf(u'\\', b + 1);
                if (next < 0 || next >= dot)
                    break;
                b = next;
            }
        }
        const QString left = s.left(t);
        s = left + listFolder + s.mid(b);
        // Go on after the inserted folder, so that a folder holding "%:" itself
        // cannot make the expansion run for ever.
        from = left.size() + listFolder.size();
    }
    return repairDoubleSeparators(s);
}

QString programFolderDrive()
{
    return programFolder().left(2);
}

const PlaceholderDriveState& placeholderDrives()
{
    return drivesInForce();
}

void setPlaceholderDrives(const PlaceholderDriveState& state)
{
    drivesInForce() = state;
}

void setDrivePair(const QString& token, const QString& forcedDrive)
{
    drivesInForce().DriveToken = token;
    drivesInForce().ForcedDrive = forcedDrive;
}

void forgetDrivePair()
{
    setDrivePair(QString(), QString());
}

void noteProgramDrive()
{
    drivesInForce().ProgramDrive = programFolderDrive();
}

void forgetDriveRequest()
{
    drivesInForce().AskDriveRequested = False;
}

QString currentListFile()
{
    return listFileOpened();
}

void setCurrentListFile(const QString& path)
{
    listFileOpened() = path;
}

namespace {

bool drivePairInForce()
{
    const PlaceholderDriveState& s = drivesInForce();
    return !s.DriveToken.isEmpty() && !s.ForcedDrive.trimmed().isEmpty();
}

char16_t unit(char16_t c)
{
    return c;
}

char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename Char>
bool isMarkAt(const Char* chars, qsizetype i)
{
    const char16_t c = unit(chars[i]);
    const char16_t before = unit(chars[i - 1]);
    return (c == u':' && (before == u'?' || before == u'*' || before == u'%')) || (c == u'\\' && before == u'\\');
}

#if defined(__SSE2__)
// The compares of one group of characters: eight UTF-16 units or sixteen bytes.
template <typename Char>
struct Lanes;

template <>
struct Lanes<char16_t> {
    static constexpr qsizetype kWidth = 8;
    static __m128i splat(char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
};

template <>
struct Lanes<char> {
    static constexpr qsizetype kWidth = 16;
    static __m128i splat(char c) { return _mm_set1_epi8(c); }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
};
#endif

// True when some placeholder token or "\\" stands anywhere in the text, at a path
// start or not. A long list passes here whole, so a group of characters is compared
// at once where the processor can (the compiler does not vectorise the plain loop).
template <typename Char>
bool mayHoldMarks(const Char* chars, qsizetype n)
{
    qsizetype i = 1;
#if defined(__SSE2__)
    using L = Lanes<Char>;
    const __m128i colon = L::splat(':');
    const __m128i ask = L::splat('?');
    const __m128i program = L::splat('*');
    const __m128i list = L::splat('%');
    const __m128i separator = L::splat('\\');
    __m128i any = _mm_setzero_si128();
    for (; i + L::kWidth <= n; i += L::kWidth) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i - 1));
        const __m128i token = _mm_or_si128(_mm_or_si128(L::equal(before, ask), L::equal(before, program)),
                                           L::equal(before, list));
        any = _mm_or_si128(any, _mm_and_si128(L::equal(c, colon), token));
        any = _mm_or_si128(any, _mm_and_si128(L::equal(c, separator), L::equal(before, separator)));
    }
    if (_mm_movemask_epi8(any) != 0)
        return true;
#endif
    for (; i < n; ++i) {
        if (isMarkAt(chars, i))
            return true;
    }
    return false;
}

} // namespace

bool leavesLinesAlone(QStringView text)
{
    return !drivePairInForce() && !mayHoldMarks(text.utf16(), text.size());
}

bool leavesLinesAlone(QLatin1StringView text)
{
    return !drivePairInForce() && !mayHoldMarks(text.data(), text.size());
}

QString ConvertForcedDrive(const QString& line)
{
    PlaceholderDriveState& s = drivesInForce();
    const LineMarks marks = marksOf(line);
    // Without a placeholder, a drive pair or a doubled separator the line stays.
    if (!marks.placeholder && !marks.doubleSeparator && !drivePairInForce())
        return line;
    QString result = line;
    const bool hasToken = marks.placeholder;

    if (hasToken) {
        // A web address behind a placeholder: the placeholder is simply dropped.
        if (line.contains(QStringLiteral("://"))
            && (line.startsWith(kAskToken) || line.startsWith(kProgramToken) || line.startsWith(kListToken)))
            return repairDoubleSeparators(line.mid(2));

        if (line.contains(kProgramToken)) {
            s.DriveToken = kProgramToken;
            const QString programDrive = s.ProgramDrive.trimmed();
            if (programDrive.isEmpty() || !programDrive.contains(u':'))
                s.ProgramDrive = programFolderDrive();
            const QString drive = upToColon(s.ProgramDrive);
            if (drive.isEmpty()) {
                messages().message(QStringLiteral("強制ドライブ名を正しく検出していません。"));
                return line;
            }
            s.ForcedDrive = drive;
        } else if (line.contains(kAskToken)) {
            s.DriveToken = kAskToken;
            // Reading a list never waits for an answer: without a named drive the
            // line stays as it is, and showing the entry asks for the drive.
            if (!isUsableForcedDrive(s.ForcedDrive))
                return line;
            closeDriveWindow();
        } else {
            s.DriveToken = kListToken;
            return ExpandListFolder(line, GetParentFolder(currentListFile()));
        }
    }

    // The drive pair: every occurrence of DriveToken, compared exactly, so that a
    // pair "D:" to "E:" leaves "d:" alone.
    // The pair applies when its token occurs in any letter case; the replacement
    // itself is exact.
    if (!s.DriveToken.isEmpty() && !s.ForcedDrive.trimmed().isEmpty()
        && line.contains(s.DriveToken, Qt::CaseInsensitive))
        result = replaceAtPathStarts(line, s.DriveToken, s.ForcedDrive);

    return repairDoubleSeparators(result);
}

bool applyDriveStep()
{
    PlaceholderDriveState& s = drivesInForce();
    ListEntry* entry = listModel().currentEntry();
    if (!entry)
        return true;
    ListEntry& row = *entry;
    // Looked at in place, never copied in capitals: a list line can be megabytes
    // long. The placeholders hold no letters, and the drive of a pair matches in
    // any letter case.
    const QString& mainPath = row[0];

    if (s.ForcedDrive.trimmed().isEmpty() && (mainPath.contains(kProgramToken) || mainPath.contains(kAskToken))) {
        if (mainPath.contains(kAskToken)) {
            s.AskDriveRequested = True;
            if (driveQuestion)
                driveQuestion->ask();
            return false;
        }
        const QString drive = programFolderDrive();
        if (!drive.contains(u':')) {
            messages().message(QStringLiteral("強制ドライブ名が正しくありません"), {}, true);
            return false;
        }
        s.DriveToken = kProgramToken;
        s.ForcedDrive = upToColon(drive);
    }

    const QString token = s.DriveToken.toUpper();
    if (token.isEmpty() || !mainPath.contains(token, Qt::CaseInsensitive) || s.ForcedDrive.trimmed().isEmpty())
        return true;

    // Only the path columns: the main file, the companion file, and column 3 when it
    // names a comment file rather than holding an inline comment.
    auto resolve = [&](QString& column) {
        const QString up = column.toUpper();
        const qsizetype at = up.indexOf(token);
        if (at >= 0)
            column = s.ForcedDrive + up.mid(at + token.size());
    };
    resolve(row[0]);
    resolve(row[1]);
    if (!row[3].contains(kCommentMarker))
        resolve(row[3]);
    return true;
}

ScopedProgramFolder::ScopedProgramFolder(const QString& folder)
{
    hadPrevious_ = programFolderOverride().has_value();
    if (hadPrevious_)
        previous_ = *programFolderOverride();
    programFolderOverride() = folder;
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    if (hadPrevious_)
        programFolderOverride() = previous_;
    else
        programFolderOverride().reset();
}

} // namespace vt
