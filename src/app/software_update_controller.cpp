#include "app/software_update_controller.h"

#include "platform/bundle/app_bundle.h"

#include <QMetaObject>

namespace korvanta {

namespace {

// An absolute https address (the scheme in any letter case) that names a host.
std::optional<QUrl> secureFeedUrl(const AppBundle& bundle)
{
    const auto text = bundle.stringValue(QLatin1String(SoftwareUpdateController::feedUrlKey));
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Standard Base64, strictly: padded, nothing outside the alphabet, and
// exactly the 32 bytes of an Ed25519 public key.
std::optional<QByteArray> signingKey(const AppBundle& bundle)
{
    const auto text = bundle.stringValue(QLatin1String(SoftwareUpdateController::publicKeyKey));
    if (!text || text->size() % 4 != 0)
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

SoftwareUpdateController::SoftwareUpdateController(const AppBundle& bundle, const UpdaterFactory& makeUpdater,
                                                   QObject* parent)
    : QObject(parent)
{
    const auto feedUrl = secureFeedUrl(bundle);
    if (!feedUrl) {
        m_configurationMessage = QString::fromUtf8(feedNotConfiguredMessage);
        return;
    }
    const auto publicKey = signingKey(bundle);
    if (!publicKey) {
        m_configurationMessage = QString::fromUtf8(signingNotConfiguredMessage);
        return;
    }
    m_updater = makeUpdater(UpdaterConfiguration{*feedUrl, *publicKey}, *this);
}

SoftwareUpdateController::~SoftwareUpdateController() = default;

void SoftwareUpdateController::start()
{
    if (m_hasStarted || !m_updater)
        return;
    m_hasStarted = true;
    m_updater->start();

    // The updater may announce a change on any thread; the handlers touch
    // nothing there and leave the reading to a later main-thread task, which
    // Qt drops if this object has gone by then.
    const auto publishCanCheck = [this] {
        QMetaObject::invokeMethod(this, &SoftwareUpdateController::publishCanCheckForUpdates, Qt::QueuedConnection);
    };
    const auto publishAutomaticChecks = [this] {
        QMetaObject::invokeMethod(this, &SoftwareUpdateController::publishAutomaticallyChecksForUpdates,
                                  Qt::QueuedConnection);
    };
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, m_updater.get(), publishCanCheck,
            Qt::DirectConnection);
    connect(m_updater.get(), &Updater::automaticallyChecksForUpdatesChanged, m_updater.get(), publishAutomaticChecks,
            Qt::DirectConnection);
    // The current values, delivered the same way.
    publishCanCheck();
    publishAutomaticChecks();
}

void SoftwareUpdateController::checkForUpdates()
{
    if (m_canCheckForUpdates && m_updater)
        m_updater->checkForUpdates();
}

void SoftwareUpdateController::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (m_hasStarted && m_updater)
        m_updater->setAutomaticallyChecksForUpdates(enabled);
}

QStringList SoftwareUpdateController::allowedSystemProfileKeys(const Updater&) const
{
    return {};
}

// The updater's value now, not the one a notice carried: notices may arrive
// out of order from several threads.
void SoftwareUpdateController::publishCanCheckForUpdates()
{
    const bool canCheck = m_updater->canCheckForUpdates();
    if (canCheck == m_canCheckForUpdates)
        return;
    m_canCheckForUpdates = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void SoftwareUpdateController::publishAutomaticallyChecksForUpdates()
{
    const bool enabled = m_updater->automaticallyChecksForUpdates();
    if (enabled == m_automaticallyChecksForUpdates)
        return;
    m_automaticallyChecksForUpdates = enabled;
    emit automaticallyChecksForUpdatesChanged(enabled);
}

} // namespace korvanta
