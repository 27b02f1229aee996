#pragma once

#include <QString>
#include <QWidget>

namespace korvanta {

// A symbol drawn in the widget's text colour at the height of its font, so
// that it takes the colour, size and dimming of the text it stands beside.
class SymbolLabel final : public QWidget {
    Q_OBJECT

public:
    explicit SymbolLabel(const QString& symbolName = {}, QWidget* parent = nullptr);

    QString symbolName() const { return m_symbolName; }
    void setSymbolName(const QString& symbolName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbolName;
};

} // namespace korvanta
