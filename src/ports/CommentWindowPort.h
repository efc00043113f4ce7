#pragma once

#include <cstdint>

#include <QFont>
#include <QSize>
#include <QString>

namespace vt {

// How the comment window shows its comment: the label's font, text colour, the text
// as laid out and the label's size, and the window's back colour.
struct CommentLook {
    QFont font;
    std::uint32_t foreBgr = 0;
    std::uint32_t backBgr = 0;
    QString text;
    QSize labelSize;
};

// What the other windows need of the floating comment window: to fill it, and to
// take its look for a preview of the same comment elsewhere.
class CommentWindowPort {
public:
    static constexpr const char* kFormName = "FormComment";
    virtual ~CommentWindowPort() = default;

    // Puts a comment into the window (lines joined by CR LF) and fits the window.
    virtual void setCaption(const QString& text) = 0;
    virtual CommentLook look() const = 0;
};

} // namespace vt
