#include "actions/action_cue_panel.h"

#include <QPainter>
#include <QPainterPath>

namespace korvanta {

namespace {
// The dark heads-up glass the cue sits on.
const QColor glassColour(30, 30, 32);
} // namespace

ActionCuePanel::ActionCuePanel(QWidget* parent)
    : QWidget(parent,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                  | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(panelWidth, panelHeight);
}

void ActionCuePanel::setContent(ActionCueView* view, double backgroundAlpha)
{
    delete m_content;
    m_content = view;
    m_backgroundAlpha = backgroundAlpha;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
    }
    update();
}

void ActionCuePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath glass;
    glass.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    QColor fill = glassColour;
    fill.setAlphaF(float(m_backgroundAlpha));
    painter.fillPath(glass, fill);
}

} // namespace korvanta
