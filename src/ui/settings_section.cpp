#include "ui/settings_section.h"

#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace korvanta {

namespace {

constexpr int boxCornerRadius = 8; // points

// The rounded box behind a section's rows, with a hairline above every
// shown row but the first, so a row that hides takes its line with it.
class SectionBox final : public QWidget {
public:
    explicit SectionBox(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

    QVBoxLayout* rows = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::border(palette()), 1));
        painter.setBrush(AppTheme::surface(palette()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxCornerRadius, boxCornerRadius);
        painter.setPen(QPen(AppTheme::separator(palette()), 1));

        bool first = true;
        for (int index = 0; index < rows->count(); ++index) {
            QWidget* row = rows->itemAt(index)->widget();
            if (!row || row->isHidden())
                continue;
            if (!first) {
                const qreal y = row->geometry().top() - 0.5;
                painter.drawLine(QPointF(SettingsSection::rowHorizontalPadding, y),
                                 QPointF(width() - SettingsSection::rowHorizontalPadding, y));
            }
            first = false;
        }
    }
};

} // namespace

SettingsSection::SettingsSection(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    AppTheme::setTextStyle(m_title, TextStyle::headline);
    m_title->setContentsMargins(rowHorizontalPadding, 0, 0, 0);
    m_title->setAccessibleName(title);
    layout->addWidget(m_title);

    auto* box = new SectionBox(this);
    m_rows = new QVBoxLayout(box);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    box->rows = m_rows;
    m_box = box;
    layout->addWidget(box);
}

void SettingsSection::addRow(QWidget* row)
{
    row->setParent(m_box);
    row->setContentsMargins(rowHorizontalPadding, rowVerticalPadding, rowHorizontalPadding, rowVerticalPadding);
    m_rows->addWidget(row);
}

QWidget* SettingsSection::addLabeledRow(const QString& text, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, row);
    label->setBuddy(control);
    layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(control);
    control->setAccessibleName(text);
    addRow(row);
    return row;
}

} // namespace korvanta
