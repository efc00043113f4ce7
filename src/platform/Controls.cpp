#include "platform/Controls.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextCursor>
#include <QVariant>
#include <QWidget>

#include "platform/TextCodec.h"
#include "platform/Values.h"

namespace vt {
namespace {

constexpr const char* kBackProperty = "vtBackColor";
constexpr const char* kForeProperty = "vtForeColor";

void applyColours(QWidget* control)
{
    QPalette palette = control->palette();
    const QVariant back = control->property(kBackProperty);
    const QVariant fore = control->property(kForeProperty);
    if (back.isValid()) {
        // Only the role that paints this kind of control, so that a window's colour
        // does not spill into the text boxes and buttons on it.
        const QColor c = colourFromBgr(back.toUInt());
        if (qobject_cast<QAbstractButton*>(control)) {
            palette.setColor(QPalette::Button, c);
            palette.setColor(QPalette::Window, c);
        } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractScrollArea*>(control)) {
            palette.setColor(QPalette::Base, c);
        } else {
            palette.setColor(QPalette::Window, c);
        }
        control->setAutoFillBackground(true);
    }
    if (fore.isValid()) {
        const QColor c = colourFromBgr(fore.toUInt());
        palette.setColor(QPalette::WindowText, c);
        palette.setColor(QPalette::ButtonText, c);
        palette.setColor(QPalette::Text, c);
    }
    control->setPalette(palette);
}

} // namespace

void setBackColor(QWidget* control, std::uint32_t bgr)
{
    control->setProperty(kBackProperty, QVariant::fromValue(bgr));
    applyColours(control);
}

std::uint32_t backColor(const QWidget* control)
{
    return control->property(kBackProperty).toUInt();
}

void setForeColor(QWidget* control, std::uint32_t bgr)
{
    control->setProperty(kForeProperty, QVariant::fromValue(bgr));
    applyColours(control);
}

std::uint32_t foreColor(const QWidget* control)
{
    return control->property(kForeProperty).toUInt();
}

void moveTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QRect outerTwips(const QWidget& window)
{
    const QRect g = window.frameGeometry();
    return QRect(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height()));
}

void setCrLfText(QPlainTextEdit* box, const QString& text)
{
    // Every line end (CR LF, a lone CR or LF) becomes one line break of the box, as
    // the box itself breaks the text it is given; a line end at the very end stays,
    // so that text added later starts on a line of its own.
    box->setPlainText(text);
}

namespace {

// A line of the box and the text it is to hold.
struct LineChange {
    int from;  // the first character of the line that changes
    int end;   // the end of the line, before its line break
    QStringView added;
};

// The lines of `text` as the box would break them, when every line end is CR LF or
// LF; nothing when a line end of another kind (a lone CR, a paragraph or frame mark)
// makes the box break the text elsewhere.
std::optional<std::vector<QStringView>> crLfLines(QStringView text)
{
    std::vector<QStringView> lines;
    lines.reserve(static_cast<std::size_t>(text.count(u'\n')) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n') {
            const qsizetype end = i > start && text[i - 1] == u'\r' ? i - 1 : i;
            lines.push_back(text.sliced(start, end - start));
            start = i + 1;
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return std::nullopt;
        } else if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1) {
            return std::nullopt;
        }
    }
    lines.push_back(text.sliced(start));
    return lines;
}

// The changes that turn the box's lines into `lines`, first line first; nothing when
// the counts differ or when so many lines are rewritten whole that filling the box
// anew costs less. The box's lines are read from one copy of its own text, in which
// a paragraph mark ends each line: a copy of each line would cost more than the
// comparing.
std::optional<std::vector<LineChange>> lineChanges(const QTextDocument* document, const std::vector<QStringView>& lines)
{
    if (document->blockCount() != static_cast<int>(lines.size()))
        return std::nullopt;
    const QString held = document->toRawText();
    std::vector<LineChange> changes;
    std::size_t rewritten = 0;
    qsizetype start = 0;
    for (const QStringView& line : lines) {
        if (start > held.size())
            return std::nullopt;
        qsizetype end = held.indexOf(QChar::ParagraphSeparator, start);
        if (end < 0)
            end = held.size();
        const QStringView current = QStringView(held).sliced(start, end - start);
        if (current.size() <= line.size() && line.startsWith(current)) {
            if (current.size() < line.size())
                changes.push_back({static_cast<int>(end), static_cast<int>(end), line.sliced(current.size())});
        } else {
            changes.push_back({static_cast<int>(start), static_cast<int>(end), line});
            if (++rewritten > lines.size() / 4)
                return std::nullopt;
        }
        start = end + 1;
    }
    return changes;
}

} // namespace

void updateCrLfText(QPlainTextEdit* box, const QString& text)
{
    QTextDocument* document = box->document();
    const std::optional<std::vector<QStringView>> lines = crLfLines(text);
    const std::optional<std::vector<LineChange>> changes = lines ? lineChanges(document, *lines) : std::nullopt;
    if (!changes) {
        setCrLfText(box, text);
        return;
    }
    // As a new text, the result is nothing to undo; its characters take the format
    // that setting the whole text gives them all, the one at the box's caret.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    const QTextCharFormat format = box->textCursor().charFormat();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // From the last line up, so that the places found before stay true. The added
    // text is read where it lies in `text`, which outlives the insertion.
    for (auto change = changes->rbegin(); change != changes->rend(); ++change) {
        cursor.setPosition(change->from);
        cursor.setPosition(change->end, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromRawData(change->added.data(), change->added.size()), format);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    box->moveCursor(QTextCursor::Start);
}

QString crLfText(const QPlainTextEdit* box)
{
    return box->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

bool crLfTextIsBlank(const QPlainTextEdit* box)
{
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            return false;
    }
    return true;
}

namespace {

// Where a line of the box starts in its CR LF text: its place in the box and one
// more for each line break before it. The offsets are found through the box's
// table of lines, never through a copy of its whole text: a list of 32,000 lines
// is clicked through row by row.
qsizetype crLfStart(const QTextBlock& line)
{
    return static_cast<qsizetype>(line.position()) + line.blockNumber();
}

// The box's position of a CR LF offset: an offset inside a line break lies after it.
int boxPosition(const QTextDocument* document, qsizetype offset)
{
    if (offset <= 0)
        return 0;
    int low = 0;
    int high = document->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (crLfStart(document->findBlockByNumber(middle)) <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock line = document->findBlockByNumber(low);
    const qsizetype inside = offset - crLfStart(line);
    // length() counts the line's break, or the end of the text after the last line.
    if (inside < line.length())
        return static_cast<int>(line.position() + inside);
    const QTextBlock next = line.next();
    return next.isValid() ? next.position() : line.position() + line.length() - 1;
}

} // namespace

qsizetype crLfCaret(const QPlainTextEdit* box)
{
    const QTextCursor cursor = box->textCursor();
    const int position = std::min(cursor.position(), cursor.anchor());
    return position + box->document()->findBlock(position).blockNumber();
}

void setCrLfSelection(QPlainTextEdit* box, qsizetype start, qsizetype length)
{
    const QTextDocument* document = box->document();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(boxPosition(document, start));
    cursor.setPosition(boxPosition(document, start + length), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

int mouseButtonMask(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

int keyShiftMask(Qt::KeyboardModifiers modifiers)
{
    int result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= 1;
    if (modifiers & Qt::ControlModifier)
        result |= 2;
    if (modifiers & Qt::AltModifier)
        result |= 4;
    return result;
}

QString installedFontFamily(const QString& name)
{
    // The settings record keeps 15 characters of a font name: a longer family comes
    // back cut, and is found again as the installed family that begins with it.
    if (name.size() < kStoredFontNameLength || QFontDatabase::hasFamily(name))
        return name;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.startsWith(name, Qt::CaseInsensitive))
            return family;
    }
    return name;
}

void applyFontTexts(QWidget* control, const QString& name, const QString& size)
{
    QFont font = control->font();
    if (!name.isEmpty())
        font.setFamily(installedFontFamily(name));
    const double points = Val(size);
    if (points > 0)
        font.setPointSizeF(points);
    control->setFont(font);
}

} // namespace vt
