#include "ui/legal_support_settings_section.h"

#include "model/to_qstring.h"
#include "platform/symbols/symbol_image.h"
#include "platform/workspace/workspace.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvanta {

namespace {

constexpr int symbolSpacing = 7; // points between a symbol and its text

QColor dimmedWhileDisabled(QColor colour, bool enabled)
{
    if (!enabled)
        colour.setAlphaF(colour.alphaF() * 0.45f);
    return colour;
}

} // namespace

CustomerResourceLinkRow::CustomerResourceLinkRow(CustomerResourceLink link, QWidget* parent)
    : QAbstractButton(parent)
    , m_link(link)
{
    setText(toQString(title(link)));
    setAccessibleName(text());
    setAccessibleDescription(QStringLiteral("Opens in your default web browser"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CustomerResourceLinkRow::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    const int width = symbolSize(font()) * 2 + symbolSpacing + metrics.horizontalAdvance(text());
    return {width + margins.left() + margins.right(), metrics.height() + margins.top() + margins.bottom()};
}

void CustomerResourceLinkRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    const int side = symbolSize(font());

    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        ring.setAlphaF(0.35);
        painter.setPen(QPen(ring, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 5, 5);
    }

    // A link takes the window's tint; the arrow only hints where it goes.
    const QColor tint = dimmedWhileDisabled(AppTheme::accent(), isEnabled());
    const QRect symbolRect(area.left(), area.center().y() - side / 2, side, side);
    painter.drawPixmap(symbolRect.topLeft(),
                       SymbolImage::pixmap(systemImage(m_link), symbolRect.size(), tint, devicePixelRatioF()));
    painter.setPen(dimmedWhileDisabled(AppTheme::accentText(palette()), isEnabled()));
    painter.setFont(font());
    const QRect textRect(symbolRect.right() + 1 + symbolSpacing, area.top(),
                         area.width() - 2 * side - symbolSpacing, area.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(this->text(), Qt::ElideRight, textRect.width()));

    const int arrowSide = symbolSize(AppTheme::font(font(), TextStyle::caption1));
    const QRect arrowRect(area.right() + 1 - arrowSide, area.center().y() - arrowSide / 2, arrowSide, arrowSide);
    const QColor arrowTint = dimmedWhileDisabled(AppTheme::secondaryText(palette()), isEnabled());
    painter.drawPixmap(arrowRect.topLeft(),
                       SymbolImage::pixmap("arrow.up.right", arrowRect.size(), arrowTint, devicePixelRatioF()));
}

LegalSupportSettingsSection::LegalSupportSettingsSection(Workspace& workspace, std::optional<QUrl> websiteRoot,
                                                         QWidget* parent)
    : SettingsSection(QStringLiteral("Legal & Support"), parent)
{
    for (const auto link : allCustomerResourceLinks) {
        auto* row = new CustomerResourceLinkRow(link);
        row->setEnabled(websiteRoot.has_value());
        addRow(row);
        if (websiteRoot) {
            const QUrl address = CustomerResourceLinks::url(link, *websiteRoot);
            connect(row, &QAbstractButton::clicked, this, [&workspace, address] { workspace.open(address); });
        }
    }
}

CustomerResourceLinkRow* LegalSupportSettingsSection::row(CustomerResourceLink link) const
{
    for (auto* row : findChildren<CustomerResourceLinkRow*>()) {
        if (row->link() == link)
            return row;
    }
    return nullptr;
}

} // namespace korvanta
