#pragma once

#include <QLineEdit>

namespace korvanta {

// Shows a stored text in a field without disturbing the cursor of a field
// whose text is already the same (the one the user is typing in).
inline void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace korvanta
