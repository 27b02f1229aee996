#include "ui/storage_notices.h"

#include "platform/defaults/user_defaults.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/inline_notice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr int margin = 16; // points

QString setAsideText(const UserDefaults::SetAside& aside)
{
    switch (aside.reason) {
    case UserDefaults::SetAsideReason::unreadable:
        return QStringLiteral("The settings file could not be read, so Korvanta started again from its default "
                              "settings. The old file is kept at %1.")
            .arg(aside.path);
    case UserDefaults::SetAsideReason::foreignOwner:
        return QStringLiteral("The settings file belonged to another user, so Korvanta did not use it and started "
                              "again from its default settings. The file is kept at %1.")
            .arg(aside.path);
    }
    return {};
}

} // namespace

StorageNotices::StorageNotices(const QList<const UserDefaults*>& domains, QWidget* parent)
    : QWidget(parent)
    , m_writeFailure(new InlineNotice(QStringLiteral("Changes cannot be saved"), {},
          QStringLiteral("exclamationmark.octagon.fill"), AppTheme::red(palette())))
    , m_setAsideRow(new QWidget)
    , m_setAside(new InlineNotice(QStringLiteral("Settings were reset"), {},
          QStringLiteral("arrow.uturn.backward.circle"), AppTheme::orange(palette())))
    , m_dismiss(new QPushButton(QStringLiteral("Dismiss")))
{
    for (const UserDefaults* domain : domains) {
        if (domain && !m_domains.contains(domain))
            m_domains.append(domain);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, 0);
    layout->setSpacing(8);
    layout->addWidget(m_writeFailure);
    auto* row = new QHBoxLayout(m_setAsideRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_setAside, 1);
    ButtonStyle::setControlSize(*m_dismiss, ButtonStyle::ControlSize::regular);
    row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    layout->addWidget(m_setAsideRow);

    connect(m_dismiss, &QPushButton::clicked, this, [this] {
        m_setAsideDismissed = true;
        refresh();
    });
    for (const UserDefaults* domain : m_domains)
        connect(&domain->notifier(), &UserDefaultsNotifier::writeErrorChanged, this, &StorageNotices::refresh);
    refresh();
}

void StorageNotices::refresh()
{
    QStringList failures;
    QStringList setAside;
    for (const UserDefaults* domain : m_domains) {
        if (const QString error = domain->lastWriteError(); !error.isEmpty())
            failures.append(error.endsWith(u'.') ? error : error + u'.');
        if (const auto aside = domain->setAside())
            setAside.append(setAsideText(*aside));
    }
    if (!failures.isEmpty()) {
        m_writeFailure->setContent(m_writeFailure->title(),
            failures.join(QLatin1Char(' '))
                + QStringLiteral(" Korvanta keeps working with your changes and saves them with the next change "
                                 "once the file can be written."),
            m_writeFailure->systemImage(), m_writeFailure->color());
    }
    m_writeFailure->setVisible(!failures.isEmpty());
    if (!setAside.isEmpty())
        m_setAside->setContent(m_setAside->title(), setAside.join(QLatin1Char(' ')), m_setAside->systemImage(),
            m_setAside->color());
    const bool showsSetAside = !setAside.isEmpty() && !m_setAsideDismissed;
    m_setAsideRow->setVisible(showsSetAside);
    setVisible(!failures.isEmpty() || showsSetAside);
}

} // namespace korvanta
