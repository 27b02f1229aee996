#include "platform/updates/dialog_user_driver.h"

#include "platform/updates/release_notes_document.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace korvanta {

namespace {

// Headings and paragraphs carry versions and messages that come from the
// feed or the archive: as plain text, nothing in them can name a resource.
QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel* paragraph(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Calls `answer` once, and only while the window it belongs to is current.
template <typename Answer>
auto once(std::shared_ptr<bool> live, Answer answer)
{
    auto held = std::make_shared<Answer>(std::move(answer));
    return [live = std::move(live), held](auto... value) {
        if (!*live || !*held)
            return;
        auto run = std::exchange(*held, nullptr);
        run(value...);
    };
}

} // namespace

DialogUserDriver::DialogUserDriver(QObject* parent)
    : QObject(parent)
{
}

DialogUserDriver::~DialogUserDriver()
{
    dismiss();
}

QDialog* DialogUserDriver::present(const QString& title)
{
    dismiss();
    m_live = std::make_shared<bool>(true);
    auto* window = new QDialog;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->setMinimumWidth(420);
    m_window = window;
    return window;
}

void DialogUserDriver::raise(QDialog* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void DialogUserDriver::showProgress(const QString& title, const QString& step, std::function<void()> cancel)
{
    QDialog* window = present(title);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(step));
    // Without a size yet, the bar only shows that something runs.
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto* label = paragraph(QString());
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    m_progressBar = bar;
    m_progressLabel = label;
    const auto answer = once(m_live, std::move(cancel));
    connect(window, &QDialog::finished, window, [answer] { answer(); });
    connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    raise(window);
}

void DialogUserDriver::dismiss()
{
    if (m_live)
        *m_live = false;
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

void DialogUserDriver::showChecking(std::function<void()> cancel)
{
    showProgress(tr("Software Update"), tr("Checking for updates…"), std::move(cancel));
}

void DialogUserDriver::showUpToDate(const QString& currentDisplayVersion)
{
    QDialog* window = present(tr("Software Update"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(tr("You’re up to date!")));
    layout->addWidget(paragraph(tr("Korvanta %1 is currently the newest version available.").arg(currentDisplayVersion)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    raise(window);
}

void DialogUserDriver::showUpdateFound(const AppcastItem& item, const QString& releaseNotes,
                                       const QString& currentDisplayVersion, std::function<void(UpdateChoice)> reply)
{
    QDialog* window = present(tr("Software Update"));
    window->resize(560, 420);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(tr("A new version of Korvanta is available!")));
    layout->addWidget(paragraph(tr("Korvanta %1 is now available—you have %2. Would you like to download it now?")
                                    .arg(item.displayVersion(), currentDisplayVersion)));
    layout->addWidget(paragraph(tr("Release Notes:")));
    // The notes come from the feed: shown as rich text, but nothing they
    // name is fetched or opened.
    auto* notes = new QTextBrowser;
    notes->setDocument(new ReleaseNotesDocument(notes));
    notes->setOpenLinks(false);
    notes->setOpenExternalLinks(false);
    if (releaseNotes.isEmpty())
        notes->setPlainText(tr("No release notes were published for this version."));
    else
        notes->setHtml(releaseNotes);
    layout->addWidget(notes, 1);

    // Skipping stands apart from the two answers that keep the version.
    auto* buttons = new QHBoxLayout;
    auto* skip = new QPushButton(tr("Skip This Version"));
    auto* later = new QPushButton(tr("Remind Me Later"));
    auto* install = new QPushButton(tr("Install Update"));
    buttons->addWidget(skip);
    buttons->addStretch(1);
    buttons->addWidget(later);
    buttons->addWidget(install);
    install->setDefault(true);
    install->setFocus();
    layout->addLayout(buttons);

    const auto answer = once(m_live, std::move(reply));
    connect(skip, &QPushButton::clicked, window, [answer, window] {
        answer(UpdateChoice::skip);
        window->close();
    });
    connect(later, &QPushButton::clicked, window, &QDialog::reject);
    connect(install, &QPushButton::clicked, window, [answer, window] {
        answer(UpdateChoice::install);
        window->close();
    });
    connect(window, &QDialog::finished, window, [answer] { answer(UpdateChoice::remindLater); });
    raise(window);
}

void DialogUserDriver::showDownloading(std::function<void()> cancel)
{
    showProgress(tr("Updating Korvanta"), tr("Downloading update…"), std::move(cancel));
}

bool DialogUserDriver::setProgress(qint64 done, qint64 total)
{
    if (!m_progressBar || !m_progressLabel || total <= 0)
        return false;
    // Per mille, so that sizes beyond an int still fit the bar.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setValue(static_cast<int>(std::clamp<qint64>(done, 0, total) * 1000 / total));
    return true;
}

void DialogUserDriver::showDownloadProgress(qint64 received, qint64 expected)
{
    if (!setProgress(received, expected))
        return;
    const QLocale locale;
    m_progressLabel->setText(tr("%1 of %2").arg(locale.formattedDataSize(received, 1, QLocale::DataSizeSIFormat),
                                                      locale.formattedDataSize(expected, 1, QLocale::DataSizeSIFormat)));
}

void DialogUserDriver::showReadyToInstall(const AppcastItem& item, std::function<void(bool install)> reply)
{
    QDialog* window = present(tr("Updating Korvanta"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(tr("Ready to Install")));
    layout->addWidget(paragraph(tr("Korvanta %1 has been downloaded and verified. Korvanta will be replaced and "
                                   "started again.")
                                    .arg(item.displayVersion())));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(tr("Not Now"), QDialogButtonBox::RejectRole);
    QPushButton* install = buttons->addButton(tr("Install and Relaunch"), QDialogButtonBox::AcceptRole);
    install->setDefault(true);
    layout->addWidget(buttons);
    const auto answer = once(m_live, std::move(reply));
    connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    connect(install, &QPushButton::clicked, window, [answer, window] {
        answer(true);
        window->close();
    });
    connect(window, &QDialog::finished, window, [answer] { answer(false); });
    raise(window);
}

void DialogUserDriver::showInstalling(std::function<void()> cancel)
{
    showProgress(tr("Updating Korvanta"), tr("Installing update…"), std::move(cancel));
}

void DialogUserDriver::showInstallProgress(qint64 done, qint64 total)
{
    setProgress(done, total);
}

void DialogUserDriver::showSavedToDownloads(const AppcastItem& item, const QString& path)
{
    QDialog* window = present(tr("Software Update"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(tr("Korvanta %1 has been downloaded").arg(item.displayVersion())));
    layout->addWidget(paragraph(tr("Korvanta cannot replace its own folder, so the verified update was saved as "
                                   "“%1”. Unpack it where Korvanta is installed to finish the update.")
                                    .arg(path)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    raise(window);
}

void DialogUserDriver::showError(const QString& message)
{
    QDialog* window = present(tr("Software Update"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading(tr("Update Error!")));
    layout->addWidget(paragraph(message));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    raise(window);
}

} // namespace korvanta
