#include "ui/system_gesture_warning_view.h"

#include "model/to_qstring.h"
#include "ui/app_theme.h"

#include <QEvent>

namespace korvanta {

SystemGestureWarningView::SystemGestureWarningView(const SystemGestureWarning& warning, QWidget* parent)
    : InlineNotice({}, {}, {}, {}, parent)
{
    setWarning(warning);
}

void SystemGestureWarningView::setWarning(const SystemGestureWarning& warning)
{
    setContent(toQString(warning.title), toQString(warning.detail), QString::fromLatin1(symbolName),
        AppTheme::orange(palette()));
}

void SystemGestureWarningView::changeEvent(QEvent* event)
{
    // Orange has a lighter variant in the dark appearance.
    if (event->type() == QEvent::PaletteChange)
        setContent(title(), detail(), systemImage(), AppTheme::orange(palette()));
    InlineNotice::changeEvent(event);
}

} // namespace korvanta
