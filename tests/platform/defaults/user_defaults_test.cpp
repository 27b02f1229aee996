#include "platform/defaults/user_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvanta {
namespace {

class UserDefaultsTest : public testing::Test {
protected:
    QTemporaryDir dir;

    std::unique_ptr<UserDefaults> open(const QString& domain = QStringLiteral("com.velmor.korvanta"))
    {
        return std::make_unique<UserDefaults>(domain, dir.path());
    }

    QString path(const QString& domain = QStringLiteral("com.velmor.korvanta")) const
    {
        return dir.path() + QLatin1Char('/') + domain + QLatin1String(".json");
    }

    void writeFile(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(UserDefaultsTest, TypedValuesSurviveAReopen)
{
    const QByteArray data("\x00\xff{\"x\"", 6);
    {
        auto defaults = open();
        EXPECT_TRUE(defaults->setBool(QStringLiteral("b"), false));
        EXPECT_TRUE(defaults->setInteger(QStringLiteral("i"), std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(defaults->setInteger(QStringLiteral("big"), (std::int64_t{1} << 53) + 1));
        EXPECT_TRUE(defaults->setDouble(QStringLiteral("d"), 0.62));
        EXPECT_TRUE(defaults->setDouble(QStringLiteral("inf"), INFINITY));
        EXPECT_TRUE(defaults->setDouble(QStringLiteral("nan"), std::nan("")));
        EXPECT_TRUE(defaults->setString(QStringLiteral("s"), QStringLiteral("Choose a gesture…")));
        EXPECT_TRUE(defaults->setData(QStringLiteral("data"), data));
    }
    auto defaults = open();
    EXPECT_EQ(defaults->boolValue(QStringLiteral("b")), false);
    EXPECT_EQ(defaults->integerValue(QStringLiteral("i")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(defaults->integerValue(QStringLiteral("big")), (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(defaults->numberValue(QStringLiteral("d")), 0.62);
    EXPECT_EQ(defaults->numberValue(QStringLiteral("inf")), INFINITY);
    ASSERT_TRUE(defaults->numberValue(QStringLiteral("nan")));
    EXPECT_TRUE(std::isnan(*defaults->numberValue(QStringLiteral("nan"))));
    EXPECT_EQ(defaults->stringValue(QStringLiteral("s")), QStringLiteral("Choose a gesture…"));
    EXPECT_EQ(defaults->dataValue(QStringLiteral("data")), data);
}

TEST_F(UserDefaultsTest, AValueOfAnotherTypeReadsAsAbsent)
{
    auto defaults = open();
    defaults->setString(QStringLiteral("key"), QStringLiteral("true"));
    EXPECT_TRUE(defaults->contains(QStringLiteral("key")));
    EXPECT_FALSE(defaults->boolValue(QStringLiteral("key")));
    EXPECT_FALSE(defaults->dataValue(QStringLiteral("key")));
    EXPECT_FALSE(defaults->numberValue(QStringLiteral("key")));
    EXPECT_FALSE(defaults->stringValue(QStringLiteral("missing")));

    // An integer is a number, but a double is not an integer.
    defaults->setInteger(QStringLiteral("n"), 250);
    defaults->setDouble(QStringLiteral("x"), 250.0);
    EXPECT_EQ(defaults->numberValue(QStringLiteral("n")), 250.0);
    EXPECT_FALSE(defaults->integerValue(QStringLiteral("x")));
    EXPECT_FALSE(defaults->boolValue(QStringLiteral("n")));
}

TEST_F(UserDefaultsTest, RemoveAndOverwritePersist)
{
    {
        auto defaults = open();
        defaults->setBool(QStringLiteral("a"), true);
        defaults->setInteger(QStringLiteral("b"), 1);
        defaults->setString(QStringLiteral("b"), QStringLiteral("now text"));
        defaults->remove(QStringLiteral("a"));
    }
    auto defaults = open();
    EXPECT_FALSE(defaults->contains(QStringLiteral("a")));
    EXPECT_FALSE(defaults->integerValue(QStringLiteral("b")));
    EXPECT_EQ(defaults->stringValue(QStringLiteral("b")), QStringLiteral("now text"));
}

TEST_F(UserDefaultsTest, EveryChangeIsAnnouncedOnceItCanBeRead)
{
    auto defaults = open();
    QStringList seen;
    QObject::connect(&defaults->notifier(), &UserDefaultsNotifier::valueChanged, [&](const QString& key) {
        // Reading inside the announcement must find the new state, not a locked domain.
        seen << key + QLatin1Char('=') + (defaults->contains(key) ? QStringLiteral("set") : QStringLiteral("gone"));
    });
    defaults->setBool(QStringLiteral("a"), true);
    defaults->setBool(QStringLiteral("a"), true);
    defaults->remove(QStringLiteral("a"));
    defaults->remove(QStringLiteral("never"));
    EXPECT_EQ(seen, (QStringList{"a=set", "a=set", "a=gone"}));
}

TEST_F(UserDefaultsTest, TheFileIsTheUsersAlone)
{
    const auto othersMayTouch = [this] {
        return QFileInfo(path()).permissions()
            & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    };
    auto defaults = open();
    defaults->setBool(QStringLiteral("a"), true);
    EXPECT_EQ(othersMayTouch(), QFileDevice::Permissions{});

    // A file that others could read is made the user's alone by the next write.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::ReadOther));
    defaults = open();
    defaults->setBool(QStringLiteral("b"), true);
    EXPECT_EQ(othersMayTouch(), QFileDevice::Permissions{});
    EXPECT_EQ(open()->boolValue(QStringLiteral("a")), true);
}

TEST_F(UserDefaultsTest, ANamedSuiteIsKeptApartFromTheStandardDomain)
{
    auto standard = open();
    auto suite = open(QStringLiteral("com.velmor.korvanta.window-close-test"));
    standard->setInteger(QStringLiteral("k"), 1);
    suite->setInteger(QStringLiteral("k"), 2);
    EXPECT_EQ(open()->integerValue(QStringLiteral("k")), 1);
    EXPECT_EQ(open(QStringLiteral("com.velmor.korvanta.window-close-test"))->integerValue(QStringLiteral("k")), 2);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("com.velmor.korvanta.window-close-test"))));
}

TEST(UserDefaultsSuite, OneInstanceAFileApartFromTheStandardDomain)
{
    const QString name = QStringLiteral("com.velmor.korvanta.window-close-test");
    UserDefaults* suite = UserDefaults::suite(name);
    ASSERT_NE(suite, nullptr);
    EXPECT_EQ(UserDefaults::suite(name), suite);
    UserDefaults& standard = UserDefaults::standard();
    EXPECT_EQ(standard.domain(), QStringLiteral("com.velmor.korvanta"));
    EXPECT_EQ(suite->domain(), name);
    EXPECT_EQ(QFileInfo(suite->filePath()).dir(), QFileInfo(standard.filePath()).dir());
    EXPECT_NE(suite->filePath(), standard.filePath());

    const QString key = QStringLiteral("suite-test.v1");
    suite->setString(key, QStringLiteral("suite"));
    EXPECT_FALSE(standard.contains(key));
    standard.setString(key, QStringLiteral("standard"));
    EXPECT_EQ(suite->stringValue(key), QStringLiteral("suite"));
    EXPECT_EQ(UserDefaults(name, QFileInfo(suite->filePath()).path()).stringValue(key), QStringLiteral("suite"));
    standard.remove(key);
    suite->remove(key);
}

TEST_F(UserDefaultsTest, SuiteNamesThatCannotNameAFileGiveNoSuite)
{
    for (const char* name : {"", "a/b", "..", "com.velmor.korvanta"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UserDefaults::suite(QString::fromLatin1(name)), nullptr);
    }
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsMovedAsideWithItsBytesIntact)
{
    const QList<QByteArray> unreadable = {
        "{\"gestureRules.v1\": {\"data\": ",          // cut short
        "[1, 2, 3]",                                    // not an object
        "{\"a\": {\"bool\": true}, \"b\": 12}",         // an entry without its type
        "{\"a\": {\"integer\": \"twelve\"}}",           // not an integer
    };
    for (const QByteArray& bytes : unreadable) {
        SCOPED_TRACE(bytes.toStdString());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeFile(bytes);

        auto defaults = open();
        EXPECT_FALSE(defaults->contains(QStringLiteral("a")));
        ASSERT_TRUE(defaults->movedAsidePath());
        EXPECT_TRUE(defaults->movedAsidePath()->contains(QLatin1String(".unreadable-")));
        QFile moved(*defaults->movedAsidePath());
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), bytes);

        EXPECT_TRUE(defaults->setBool(QStringLiteral("a"), true));
        EXPECT_EQ(open()->boolValue(QStringLiteral("a")), true);
        moved.close();
        QFile again(*defaults->movedAsidePath());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), bytes);
    }
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedAndTheValueKept)
{
    // The domain's folder is a plain file, so nothing can be saved there.
    QFile blocker(dir.path() + QLatin1String("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserDefaults defaults(QStringLiteral("d"), blocker.fileName());
    EXPECT_FALSE(defaults.setBool(QStringLiteral("a"), true));
    EXPECT_FALSE(defaults.lastWriteError().isEmpty());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("a")), true);
}

TEST(UserDefaultsLocation, FollowsXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/korvanta-config");
    EXPECT_EQ(UserDefaults::defaultDirectory(), QStringLiteral("/tmp/korvanta-config/korvanta"));
    qputenv("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(UserDefaults::defaultDirectory(), QDir::homePath() + QStringLiteral("/.config/korvanta"));
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
} // namespace korvanta
