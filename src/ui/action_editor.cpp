#include "ui/action_editor.h"

#include "actions/web_address.h"
#include "ui/app_theme.h"
#include "ui/application_action_editor.h"
#include "ui/file_action_editor.h"
#include "ui/grouped_form_box.h"
#include "ui/inline_notice.h"
#include "ui/keyboard_shortcut_editor.h"
#include "ui/shell_command_editor.h"
#include "ui/text_fields.h"

#include <QLineEdit>

#include <optional>

namespace korvanta {

namespace {

enum class NoticeTint { accent, orange };

struct KindNotice {
    ActionKind kind;
    const char* title;
    const char* detail;
    const char* systemImage;
    NoticeTint tint;
};

const std::array<KindNotice, 6> kindNotices{{
    {ActionKind::unconfigured, "Choose an action",
        "Select what Korvanta should perform when this gesture is recognized.", "info.circle.fill",
        NoticeTint::accent},
    {ActionKind::middleClick, "Middle mouse click", "Clicks the middle mouse button at the current pointer location.",
        "computermouse.fill", NoticeTint::accent},
    {ActionKind::closeWindow, "Close window",
        "Closes the focused window of the frontmost app using its close button. Requires an X display with XTEST. "
        "Sends no keyboard shortcut. Apps without an accessible, enabled close button are left unchanged; save "
        "dialogs remain under your control.",
        "xmark.rectangle", NoticeTint::accent},
    {ActionKind::toggleConfigurationWindow, "Toggle configuration window",
        "Shows Korvanta when its configuration window is hidden, or hides it when it is visible.", "macwindow",
        NoticeTint::accent},
    {ActionKind::disableAllRules, "Disables every rule",
        "Turns off all configured rules, including the rule that runs this action. Re-enable rules from Korvanta to "
        "use them again.",
        "pause.circle.fill", NoticeTint::orange},
    {ActionKind::adjustVolume, "Adjust system volume",
        "Slide upward to raise volume or downward to lower it. Korvanta uses the desktop's volume steps and "
        "onscreen indicator.",
        "speaker.wave.2.fill", NoticeTint::accent},
}};

std::optional<KindNotice> noticeOf(ActionKind kind)
{
    for (const KindNotice& notice : kindNotices) {
        if (notice.kind == kind)
            return notice;
    }
    return std::nullopt;
}

} // namespace

ActionEditor::ActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(action)
    , m_shortcut(new KeyboardShortcutEditor(action, box, this))
    , m_webAddress(new QLineEdit)
    , m_webAddressNotice(new InlineNotice(QStringLiteral("Nothing will open"), {},
          QStringLiteral("exclamationmark.triangle.fill"), AppTheme::orange(m_webAddress->palette())))
    , m_file(new FileActionEditor(action, box, this))
    , m_application(new ApplicationActionEditor(action, box, this))
    , m_shell(new ShellCommandEditor(action, box, this))
    , m_notice(new InlineNotice({}, {}, {}, AppTheme::accent()))
{
    m_webAddress->setPlaceholderText(QStringLiteral("https://example.com"));
    m_webAddress->setAccessibleName(QStringLiteral("Web address"));
    m_webAddressRow = box->addPaddedRow(m_webAddress);
    box->addRow(m_webAddressNotice);
    box->addRow(m_notice);
    connect(m_webAddress, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_action.setValue(text);
        refreshWebAddressNotice(true, text);
    });
}

void ActionEditor::refresh(bool shellCommandsEnabled)
{
    const GestureAction action = m_action.get();
    m_shortcut->setVisible(action.kind == ActionKind::keyboardShortcut);
    m_shortcut->refresh();
    m_webAddressRow->setVisible(action.kind == ActionKind::openURL);
    showText(m_webAddress, action.value);
    refreshWebAddressNotice(action.kind == ActionKind::openURL, action.value);
    m_file->setVisible(action.kind == ActionKind::openFileOrFolder);
    m_file->refresh();
    m_application->setVisible(action.kind == ActionKind::launchApplication);
    m_application->refresh();
    m_shell->setVisible(action.kind == ActionKind::shellCommand);
    m_shell->refresh(shellCommandsEnabled);

    const std::optional<KindNotice> notice = noticeOf(action.kind);
    m_notice->setVisible(notice.has_value());
    if (notice) {
        const QColor tint
            = notice->tint == NoticeTint::orange ? AppTheme::orange(m_notice->palette()) : AppTheme::accent();
        m_notice->setContent(QString::fromUtf8(notice->title), QString::fromUtf8(notice->detail),
            QString::fromLatin1(notice->systemImage), tint);
    }
}

void ActionEditor::refreshWebAddressNotice(bool isWebAddress, const QString& value)
{
    // A blank field is an action not yet configured, which the rule says.
    std::optional<QString> detail;
    if (isWebAddress && !value.isEmpty()) {
        const auto address = resolvedWebAddress(value);
        if (const auto* problem = std::get_if<WebAddressProblem>(&address)) {
            switch (*problem) {
            case WebAddressProblem::notAnAddress:
                detail = QStringLiteral("\u201c%1\u201d is not a web address Korvanta can read.").arg(value);
                break;
            case WebAddressProblem::noScheme:
                detail = QStringLiteral("\u201c%1\u201d has no scheme, so nothing opens. Begin it with https:// to "
                                        "open it in your web browser.")
                             .arg(value);
                break;
            case WebAddressProblem::unsupportedScheme:
                detail = QStringLiteral("Korvanta opens only http and https addresses in your web browser, and "
                                        "\u201c%1:\u201d is neither.")
                             .arg(QUrl(value).scheme());
                break;
            }
        }
    }
    if (detail)
        m_webAddressNotice->setContent(m_webAddressNotice->title(), *detail, m_webAddressNotice->systemImage(),
            m_webAddressNotice->color());
    m_webAddressNotice->setVisible(detail.has_value());
}

} // namespace korvanta
