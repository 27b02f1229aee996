#pragma once

#include <QWidget>

namespace korvanta {

// The top of the sidebar: the application's icon beside its name and the
// line "GESTURE AUTOMATION". A screen reader reads it as one element.
class AppBrandHeader final : public QWidget {
    Q_OBJECT

public:
    explicit AppBrandHeader(QWidget* parent = nullptr);

    static constexpr const char* accessibilityLabel = "Korvanta gesture control";
    static constexpr int iconSize = 46; // points
    static constexpr int spacing = 13; // points between the icon and the texts
    static constexpr int textSpacing = 3; // points
    static constexpr int horizontalPadding = 16; // points
    static constexpr int topPadding = 15; // points
    static constexpr int bottomPadding = 13; // points

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvanta
