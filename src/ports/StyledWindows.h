#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// The four style kinds of the style window: the comment, the text view, the
// editor view (the general font of the lists and text boxes) and the picture
// background. None when the kind word matches no kind.
enum class StyleKind { None, Comment, Text, EditText, PictBack };

// What the style window needs of a window it restyles: to put one value of a
// style kind on the controls that show that kind there. A kind the window does not
// show, or a value it has no control for, changes nothing.
class StyledWindow {
public:
    virtual ~StyledWindow() = default;

    // Font name and size as stored (an empty name or a size that is no positive
    // number keeps that part).
    virtual void restyleFont(StyleKind kind, const QString& name, const QString& size) = 0;
    // Colours as 0x00BBGGRR numbers.
    virtual void restyleBack(StyleKind kind, std::uint32_t bgr) = 0;
    virtual void restyleFore(StyleKind kind, std::uint32_t bgr) = 0;
};

// The windows that show styles, each reached by its name.
class MainWindowStyle : public StyledWindow {
public:
    static constexpr const char* kFormName = "FormMain";
};

class CommentWindowStyle : public StyledWindow {
public:
    static constexpr const char* kFormName = "FormComment";
};

class SelectionWindowStyle : public StyledWindow {
public:
    static constexpr const char* kFormName = "FormSelectFile";
};

class SearchWindowStyle : public StyledWindow {
public:
    static constexpr const char* kFormName = "FormGiveFilter";
};

class CommentStampStyle : public StyledWindow {
public:
    static constexpr const char* kFormName = "FormPastComment";
};

} // namespace vt
