#include "apps/StyleTargets.h"

#include <optional>

#include <QList>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "corewindows/FormStop.h"
#include "platform/Values.h"
#include "ports/Ports.h"
#include "ports/StyledWindows.h"

namespace vt {
namespace {

std::optional<std::uint32_t> bgrOf(const QString& colour)
{
    const QColor c = colourFromText(colour);
    if (!c.isValid())
        return std::nullopt;
    return colourToBgr(c);
}

// The windows that show a kind, in the order they are restyled. The comment window
// and the selection window are loaded (hidden) to take the style; the others only
// when loaded, since they read the style from the settings record when they load.
QList<StyledWindow*> windowsShowing(StyleKind kind)
{
    QList<StyledWindow*> windows;
    const auto addIfLoaded = [&windows](StyledWindow* window) {
        if (window)
            windows.append(window);
    };
    switch (kind) {
    case StyleKind::Comment:
        windows.append(&port<CommentWindowStyle>());
        addIfLoaded(portIfLoaded<MainWindowStyle>());
        addIfLoaded(portIfLoaded<CommentStampStyle>());
        break;
    case StyleKind::Text:
    case StyleKind::PictBack:
        addIfLoaded(portIfLoaded<MainWindowStyle>());
        break;
    case StyleKind::EditText:
        windows.append(&port<SelectionWindowStyle>());
        addIfLoaded(portIfLoaded<MainWindowStyle>());
        addIfLoaded(portIfLoaded<SearchWindowStyle>());
        break;
    case StyleKind::None:
        break;
    }
    return windows;
}

} // namespace

void applyStyleFont(StyleKind kind, const QString& name, const QString& size)
{
    for (StyledWindow* window : windowsShowing(kind))
        window->restyleFont(kind, name, size);
}

void applyStyleBack(StyleKind kind, const QString& colour)
{
    if (const std::optional<std::uint32_t> bgr = bgrOf(colour)) {
        for (StyledWindow* window : windowsShowing(kind))
            window->restyleBack(kind, *bgr);
    }
}

void applyStyleFore(StyleKind kind, const QString& colour)
{
    if (const std::optional<std::uint32_t> bgr = bgrOf(colour)) {
        for (StyledWindow* window : windowsShowing(kind))
            window->restyleFore(kind, *bgr);
    }
}

void applyProgressWindowFont()
{
    setProgressTextFont(TrimFixStr(DirecData().EditTextFontName));
}

} // namespace vt
