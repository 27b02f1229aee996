#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace korvanta {

// Keeps the mouse wheel for scrolling: a slider, picker or number field under
// the pointer turns with the wheel only once it has the keyboard focus, so
// that scrolling a page past it never changes a setting. Until then the turn
// goes on to the page, which scrolls. Covers every such control inside
// `root`, made before or after. Main thread.
class FocusedWheel final : public QObject {
    Q_OBJECT

public:
    explicit FocusedWheel(QWidget& root);
    ~FocusedWheel() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_root;
};

} // namespace korvanta
