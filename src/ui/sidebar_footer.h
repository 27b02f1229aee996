#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace korvanta {

// The bar at the foot of the sidebar: Add Gesture (Ctrl+N), Delete, and
// Settings (Ctrl+,). It shows what the window gives it and announces the
// buttons; a disabled button's shortcut does nothing.
class SidebarFooter final : public QWidget {
    Q_OBJECT

public:
    explicit SidebarFooter(QWidget* parent = nullptr);

    void setState(bool canAddNewGesture, const QString& addGestureHelp, bool hasSelection, bool isSettingsSelected);

    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* settingsButton() const { return m_settings; }

    static constexpr int spacing = 8; // points
    static constexpr int padding = 14; // points

signals:
    void addRequested();
    void deleteRequested();
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_settings;
};

} // namespace korvanta
