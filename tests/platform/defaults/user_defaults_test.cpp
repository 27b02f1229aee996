#include "platform/defaults/user_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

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

mode_t modeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

TEST_F(UserDefaultsTest, TheFolderIsCreatedPrivateAndMadePrivateWhenOthersMayChangeIt)
{
    const QString folder = dir.path() + QLatin1String("/config/korvanta");
    {
        UserDefaults defaults(QStringLiteral("d"), folder);
        ASSERT_TRUE(defaults.setBool(QStringLiteral("a"), true));
    }
    EXPECT_EQ(modeOf(folder), mode_t{0700});
    EXPECT_EQ(modeOf(folder + QLatin1String("/d.json")), mode_t{0600});

    for (const mode_t loose : {mode_t{0777}, mode_t{0770}, mode_t{0702}}) {
        SCOPED_TRACE(loose);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), loose), 0);
        // Tightened as the domain opens, before its file is believed.
        UserDefaults defaults(QStringLiteral("d"), folder);
        EXPECT_EQ(modeOf(folder), mode_t{0700});
        EXPECT_EQ(defaults.boolValue(QStringLiteral("a")), true);
    }
}

TEST_F(UserDefaultsTest, AFileOwnedByAnotherUserIsSetAsideUnread)
{
    writeFile(R"({"shellCommandActionsEnabled.v1": {"bool": true}})");
    const QByteArray bytes = [this] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    if (::chown(QFile::encodeName(path()).constData(), ::geteuid() + 4242, ::getegid()) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";

    auto defaults = open();
    EXPECT_FALSE(defaults->contains(QStringLiteral("shellCommandActionsEnabled.v1")));
    const auto aside = defaults->setAside();
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->reason, UserDefaults::SetAsideReason::foreignOwner);
    EXPECT_FALSE(QFile::exists(path()));
    QFile kept(aside->path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);

    EXPECT_TRUE(defaults->setBool(QStringLiteral("b"), true));
    EXPECT_EQ(QFileInfo(path()).ownerId(), ::geteuid());
    EXPECT_EQ(open()->boolValue(QStringLiteral("b")), true);
}

// A small file system of its own, full or read only, where this machine lets
// the tests mount one.
class MountedFolder {
public:
    explicit MountedFolder(const QString& path) : m_path(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~MountedFolder()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool setReadOnly(bool readOnly)
    {
        return ::mount("tmpfs", m_path.constData(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                       "size=64k,mode=0700") == 0;
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

TEST_F(UserDefaultsTest, AFailedWriteIsToldWithTheFileAndTheReasonUntilAWriteSucceeds)
{
    struct Case {
        const char* name;
        const char* reason;
        // Makes writing fail (false when this machine cannot), and mends it.
        std::function<bool(const QString& folder)> breakWriting;
        std::function<void(const QString& folder)> mendWriting;
        bool needsMount;
    };
    std::unique_ptr<MountedFolder> mount;
    const QList<Case> cases = {
        {"folder is a plain file", "Not a directory",
         [](const QString& folder) {
             QFile blocker(folder);
             return blocker.open(QIODevice::WriteOnly);
         },
         [](const QString& folder) {
             QFile::remove(folder);
         },
         false},
        {"disk full", "No space left on device",
         [](const QString& folder) {
             QFile filler(folder + QLatin1String("/filler"));
             if (!filler.open(QIODevice::WriteOnly))
                 return false;
             const QByteArray block(1024, 'x');
             while (filler.write(block) == block.size() && filler.flush()) {
             }
             return true;
         },
         [](const QString& folder) { QFile::remove(folder + QLatin1String("/filler")); }, true},
        {"read-only file system", "Read-only file system",
         [&mount](const QString&) { return mount->setReadOnly(true); },
         [&mount](const QString&) { mount->setReadOnly(false); }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = dir.path() + QLatin1Char('/') + QString::fromLatin1(row.name).replace(u' ', u'-');
        if (row.needsMount) {
            mount = std::make_unique<MountedFolder>(folder);
            if (!mount->mounted())
                GTEST_SKIP() << "the rest needs a small file system of its own, which only root can mount";
        }
        UserDefaults defaults(QStringLiteral("d"), folder);
        if (row.needsMount) {
            ASSERT_TRUE(defaults.setBool(QStringLiteral("before"), true));
        }
        QSignalSpy told(&defaults.notifier(), &UserDefaultsNotifier::writeErrorChanged);
        ASSERT_TRUE(row.breakWriting(folder));

        // Large enough not to fit in what is left of a full disk.
        EXPECT_FALSE(defaults.setData(QStringLiteral("a"), QByteArray(16 * 1024, 'a')));
        const QString error = defaults.lastWriteError();
        EXPECT_TRUE(error.contains(folder)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << error.toStdString();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.at(0).at(0).toString(), error);
        // The program goes on from memory, and the same failure is told once.
        EXPECT_EQ(defaults.dataValue(QStringLiteral("a")), QByteArray(16 * 1024, 'a'));
        EXPECT_FALSE(defaults.setBool(QStringLiteral("b"), true));
        EXPECT_EQ(told.size(), 1);

        row.mendWriting(folder);
        EXPECT_TRUE(defaults.setBool(QStringLiteral("c"), true));
        EXPECT_TRUE(defaults.lastWriteError().isEmpty());
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told.at(1).at(0).toString().isEmpty());
        // The next write carries every change made while writing failed.
        UserDefaults reopened(QStringLiteral("d"), folder);
        EXPECT_EQ(reopened.dataValue(QStringLiteral("a")), QByteArray(16 * 1024, 'a'));
        EXPECT_EQ(reopened.boolValue(QStringLiteral("b")), true);
        mount.reset();
    }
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
