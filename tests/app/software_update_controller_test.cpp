#include "app/software_update_controller.h"

#include "fake_updater.h"
#include "platform/bundle/app_bundle.h"
#include "qt_test_printers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <thread>

namespace korvanta {
namespace {

const QString feedKey = QLatin1String(SoftwareUpdateController::feedUrlKey);
const QString keyKey = QLatin1String(SoftwareUpdateController::publicKeyKey);
const QString feedMessage = QString::fromUtf8(SoftwareUpdateController::feedNotConfiguredMessage);
const QString signingMessage = QString::fromUtf8(SoftwareUpdateController::signingNotConfiguredMessage);

QString base64OfLength(int bytes)
{
    return QString::fromLatin1(QByteArray(bytes, '\x5a').toBase64());
}

const QString validFeed = QStringLiteral("https://updates.example.com/appcast.xml");
const QString validKey = base64OfLength(32);

// Makes fake updaters and remembers the last one.
struct UpdaterMaker {
    UpdaterFactory factory()
    {
        return [this](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
            ++made;
            auto updater = std::make_unique<FakeUpdater>(configuration, delegate);
            last = updater.get();
            return updater;
        };
    }
    int made = 0;
    FakeUpdater* last = nullptr;
};

TEST(SoftwareUpdateController, OffersUpdatesOnlyForASecureFeedAndAWellFormedKey)
{
    struct Row {
        const char* name;
        QVariantMap information;
        std::optional<QString> message; // none: available
    };
    const std::vector<Row> rows = {
        {"secure feed and key", {{feedKey, validFeed}, {keyKey, validKey}}, std::nullopt},
        {"scheme in capitals", {{feedKey, QStringLiteral("HTTPS://updates.example.com/a.xml")}, {keyKey, validKey}},
         std::nullopt},
        {"no feed", {{keyKey, validKey}}, feedMessage},
        {"plain http", {{feedKey, QStringLiteral("http://updates.example.com/a.xml")}, {keyKey, validKey}},
         feedMessage},
        {"no host", {{feedKey, QStringLiteral("https:///appcast.xml")}, {keyKey, validKey}}, feedMessage},
        {"not an address", {{feedKey, QStringLiteral("updates.example.com/appcast.xml")}, {keyKey, validKey}},
         feedMessage},
        {"feed of another type", {{feedKey, QUrl(validFeed)}, {keyKey, validKey}}, feedMessage},
        {"feed invalid, key missing too", {{feedKey, QStringLiteral("ftp://x")}}, feedMessage},
        {"no key", {{feedKey, validFeed}}, signingMessage},
        {"key of 31 bytes", {{feedKey, validFeed}, {keyKey, base64OfLength(31)}}, signingMessage},
        {"key of 33 bytes", {{feedKey, validFeed}, {keyKey, base64OfLength(33)}}, signingMessage},
        {"key outside the alphabet", {{feedKey, validFeed}, {keyKey, QString(validKey).replace(3, 1, u'!')}},
         signingMessage},
        {"key in the web-safe alphabet", {{feedKey, validFeed}, {keyKey, QString(validKey).replace(3, 2, QStringLiteral("-_"))}},
         signingMessage},
        {"key without its padding", {{feedKey, validFeed}, {keyKey, validKey.chopped(1)}}, signingMessage},
        {"key with a line break", {{feedKey, validFeed}, {keyKey, validKey.left(20) + u'\n' + validKey.mid(20)}},
         signingMessage},
        {"key of another type", {{feedKey, validFeed}, {keyKey, QByteArray(32, '\x5a')}}, signingMessage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UpdaterMaker maker;
        SoftwareUpdateController controller(AppBundle(row.information), maker.factory());
        EXPECT_EQ(controller.isAvailable(), !row.message);
        EXPECT_EQ(controller.configurationMessage(), row.message);
        EXPECT_EQ(maker.made, row.message ? 0 : 1);
        EXPECT_FALSE(controller.canCheckForUpdates());
        EXPECT_FALSE(controller.automaticallyChecksForUpdates());
    }
}

TEST(SoftwareUpdateController, HandsTheUpdaterTheCheckedFeedAndKeyWithoutStartingIt)
{
    UpdaterMaker maker;
    SoftwareUpdateController controller(AppBundle({{feedKey, validFeed}, {keyKey, validKey}}), maker.factory());
    ASSERT_TRUE(maker.last);
    EXPECT_EQ(maker.last->configuration.feedUrl, QUrl(validFeed));
    EXPECT_EQ(maker.last->configuration.publicKey, QByteArray(32, '\x5a'));
    EXPECT_EQ(&maker.last->delegate, &controller);
    EXPECT_EQ(maker.last->startCount, 0);
    EXPECT_TRUE(controller.allowedSystemProfileKeys(*maker.last).isEmpty());
}

class StartedController : public testing::Test {
protected:
    StartedController()
        : controller(AppBundle({{feedKey, validFeed}, {keyKey, validKey}}), maker.factory())
        , updater(*maker.last)
    {
    }

    UpdaterMaker maker;
    SoftwareUpdateController controller;
    FakeUpdater& updater;
    QSignalSpy canCheckSpy{&controller, &SoftwareUpdateController::canCheckForUpdatesChanged};
    QSignalSpy automaticSpy{&controller, &SoftwareUpdateController::automaticallyChecksForUpdatesChanged};
};

TEST_F(StartedController, DoesNothingBeforeStart)
{
    updater.changeCanCheckForUpdates(true);
    updater.changeAutomaticallyChecksForUpdates(false);
    controller.setAutomaticallyChecksForUpdates(true);
    controller.checkForUpdates();
    QCoreApplication::processEvents();

    EXPECT_EQ(updater.automaticCheckWrites, 0);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_EQ(updater.checkCount, 0);
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());
    EXPECT_EQ(canCheckSpy.count(), 0);
    EXPECT_EQ(automaticSpy.count(), 0);
}

TEST_F(StartedController, PublishesTheUpdatersFlagsInALaterMainThreadTask)
{
    updater.changeCanCheckForUpdates(true);
    updater.changeAutomaticallyChecksForUpdates(true);
    controller.start();
    EXPECT_EQ(updater.startCount, 1);
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());

    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.canCheckForUpdates());
    EXPECT_TRUE(controller.automaticallyChecksForUpdates());
    EXPECT_EQ(canCheckSpy.count(), 1);
    EXPECT_EQ(automaticSpy.count(), 1);
}

TEST_F(StartedController, ASecondStartNeitherStartsNorObservesAgain)
{
    controller.start();
    controller.start();
    EXPECT_EQ(updater.startCount, 1);
    EXPECT_EQ(updater.canCheckObserverCount(), 1);
    EXPECT_EQ(updater.automaticCheckObserverCount(), 1);
}

TEST_F(StartedController, ChecksOnlyWhileTheUpdaterAllowsIt)
{
    controller.start();
    updater.changeCanCheckForUpdates(true);
    QCoreApplication::processEvents();
    controller.checkForUpdates();
    EXPECT_EQ(updater.checkCount, 1);

    // A check runs: the updater no longer allows another.
    updater.changeCanCheckForUpdates(false);
    QCoreApplication::processEvents();
    controller.checkForUpdates();
    EXPECT_EQ(updater.checkCount, 1);
    EXPECT_EQ(canCheckSpy.count(), 2);
}

TEST_F(StartedController, TheAutomaticCheckSwitchFollowsTheUpdaterNotTheCall)
{
    controller.start();
    QCoreApplication::processEvents();
    controller.setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(updater.automaticallyChecksForUpdates());
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.automaticallyChecksForUpdates());
    EXPECT_EQ(automaticSpy.count(), 1);
}

TEST_F(StartedController, ReadsTheCurrentValueOfChangesAnnouncedOnAnotherThread)
{
    controller.start();
    QCoreApplication::processEvents();
    // Two notices in a row: only the value at the time of publishing counts,
    // so the flag never shows the short-lived "true".
    std::thread worker([&] {
        updater.changeCanCheckForUpdates(true);
        updater.changeCanCheckForUpdates(false);
        updater.changeAutomaticallyChecksForUpdates(true);
    });
    worker.join();
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());

    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_EQ(canCheckSpy.count(), 0);
    EXPECT_TRUE(controller.automaticallyChecksForUpdates());
    EXPECT_EQ(automaticSpy.count(), 1);
}

TEST(SoftwareUpdateController, WithoutAnUpdaterEveryOperationIsANoOp)
{
    UpdaterMaker maker;
    SoftwareUpdateController controller(AppBundle({{feedKey, QStringLiteral("http://x.example.com")}}),
                                        maker.factory());
    controller.start();
    controller.setAutomaticallyChecksForUpdates(true);
    controller.checkForUpdates();
    QCoreApplication::processEvents();
    EXPECT_EQ(maker.made, 0);
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());
}

TEST(SoftwareUpdateController, ANoticeLeftPendingWhenTheControllerGoesIsDropped)
{
    UpdaterMaker maker;
    auto controller = std::make_unique<SoftwareUpdateController>(
        AppBundle({{feedKey, validFeed}, {keyKey, validKey}}), maker.factory());
    controller->start();
    std::thread([&] { maker.last->changeCanCheckForUpdates(true); }).join();
    controller.reset();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace korvanta
