#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

namespace korvanta {

class InlineNotice;
class UserDefaults;

// Tells in the window what became of the settings files: a change that could
// not be written, for as long as writing fails, and a file that was set aside
// when the program started (unreadable, or another user's), until the user
// dismisses it. Hidden while there is nothing to tell. Main thread.
class StorageNotices final : public QWidget {
    Q_OBJECT

public:
    // The domains the program writes to; the same domain twice counts once.
    // It shows and hides itself, so it needs its place in a parent at once.
    StorageNotices(const QList<const UserDefaults*>& domains, QWidget* parent);

    InlineNotice* writeFailureNotice() const { return m_writeFailure; }
    InlineNotice* setAsideNotice() const { return m_setAside; }
    QPushButton* dismissButton() const { return m_dismiss; }

private:
    void refresh();

    QList<const UserDefaults*> m_domains;
    InlineNotice* m_writeFailure;
    QWidget* m_setAsideRow;
    InlineNotice* m_setAside;
    QPushButton* m_dismiss;
    bool m_setAsideDismissed = false;
};

} // namespace korvanta
