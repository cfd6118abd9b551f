// Writing the settings file: what a failed, interrupted or refused write
// leaves behind, and which links and special files it writes through.
#include "app/safefile.h"
#include "app/settings.h"
#include "settingsfixture.h"
#include "syscallfault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Nobody's user and group: the owner of "another user's" files below.
constexpr uid_t kOtherUser = 65534;

// The owner's bits for owner, group and others alike.
QFile::Permissions forAll(QFile::Permissions p)
{
    // The owner's bits are the top hexadecimal digit: ReadOwner is 0x4000, and shifted by 8 and by
    // 12 it gives ReadGroup, 0x0040, and ReadOther, 0x0004. Pass owner bits alone, as any others
    // would be shifted onto the wrong class.
    return p | QFile::Permissions::fromInt(p.toInt() >> 8) |
           QFile::Permissions::fromInt(p.toInt() >> 12);
}

// In a child: gives up the superuser's right to write anywhere, so that the
// permissions of `dirPath` bind; false when they still do not.
bool dropPrivileges(const QString &dirPath)
{
    // The groups go first and the user last, because after setuid the process no longer has the
    // right to change its groups. None of this can be undone, which is why it must run in a child.
    // A process that is not the superuser goes straight to the probe.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0))
        return false;
    // Tries to create a file there: a failed open is the proof that the permissions bind.
    return !QFile(dirPath + u"/probe"_s).open(QIODevice::WriteOnly);
}

TEST_F(SettingsFileTest, WriteIntoMissingDirectoryFails)
{
    const QString missing = dir.filePath(u"no/such/dir/Tarquil.ini"_s);
    EXPECT_FALSE(writeSettings(defaultState(), {0, 0, 9000, 6300}, missing));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SettingsFileTest, ReadOnlyDirectory)
{
    struct Row
    {
        const char *name;
        QFile::Permissions filePermissions;
        int childResult;
        QByteArray after;
    };
    const auto readOnly = forAll(QFile::ReadOwner);
    const Row rows[] = {
        // No temporary can be made beside the file, and it is not rewritten
        // in place, which a crash half way would leave cut.
        {"writable file is left as it was", forAll(QFile::ReadOwner | QFile::WriteOwner), 1,
         "old content"},
        {"read-only file is left as it was", readOnly, 1, "old content"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile("old content");
        ASSERT_TRUE(QFile::setPermissions(path(), row.filePermissions));
        // Without write permission no name can be added, removed or renamed in the directory. The
        // execute bit stays, since without it the file inside could not be reached at all.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), forAll(QFile::ReadOwner | QFile::ExeOwner)));
        const QString target = path();
        const QString dirPath = dir.path();
        // The first function prepares the child and the second does the write. The result is
        // kPrepareFailed if the preparation returned false; otherwise a write that returned false
        // shows as 1.
        const int result =
            runInChild([&dirPath] { return dropPrivileges(dirPath); },
                       [&target] {
                           return writeSettings(defaultState(), {0, 0, 9000, 6300}, target);
                       });
        // The permissions go back before any check can leave the test, as the next row's writeFile
        // and the removal of the scratch directory both need them.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        if (result == kPrepareFailed)
            GTEST_SKIP() << "directory permissions do not apply even to an unprivileged child";
        EXPECT_EQ(result, row.childResult);
        EXPECT_EQ(fileBytes(), row.after);
        // Neither a temporary file nor the probe may remain beside the settings file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Tarquil.ini"_s});
    }
}

// Restores the file size limit and SIGXFSZ when the test ends.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // failing writes return EFBIG instead
        rlimit limit = saved_;
        // The soft limit alone is lowered. The hard limit stays, so even an unprivileged process
        // may raise the soft one back to its old value.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal's handler returns, so at no moment can a write
        // over the limit raise a SIGXFSZ that is not ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(SettingsFileTest, WriteThatRunsOutOfSpaceLeavesTheOldFile)
{
    const QByteArray old = kDefaultText;
    writeFile(old);
    AppState s = defaultState();
    s.frequencyHz = 2.45e9;
    // Starts as true, so the check below passes only if writeSettings itself returned false.
    bool written = true;
    {
        // Like a full disk: the new text is longer than the limit.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        written = writeSettings(s, {0, 0, 9000, 6300}, path());
    }
    // The checks come after the limit is lifted, because it holds for the whole process: a failure
    // message sent to a log file would be cut off too.
    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Tarquil.ini"_s})
        << "no temporary file is left behind";
}

// Removes everything in the scratch directory and lets the user write there.
void emptyDirectory(const QString &dirPath)
{
    // Comes first, since entries cannot be removed from a directory that is still read-only.
    QFile::setPermissions(dirPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir scratch(dirPath);
    // The System filter is needed to list FIFOs, device nodes and links that lead nowhere; without
    // it they would stay behind and disturb the next round.
    for (const QString &name :
         scratch.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFileInfo entry(scratch.filePath(name));
        // isDir() follows links, so a link to a directory has to be told apart and removed as a
        // link, not emptied through its target.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            scratch.remove(name);
    }
}

// The child is stopped at each of its system calls in turn, killed there or
// with that call failing, until it runs through. Whatever it had done by
// then, the file holds the old text or the new one, and a write that
// reported success left the new one.
TEST_F(SettingsFileTest, AWriteStoppedAtAnyMomentLeavesTheOldOrTheNewText)
{
    AppState next = defaultState();
    next.frequencyHz = 2.45e9;
    const WindowGeometry window{0, 0, 9000, 6300};
    const QByteArray newText = settingsText(next, window).toLatin1();
    const QString target = path();
    const QString dirPath = dir.path();
    // Runs in the child under a fault, and later in the parent as the ordinary write that follows
    // an interrupted one.
    const auto write = [&] { return writeSettings(next, window, target); };

    std::vector<SyscallFault> faults{SyscallFault::Kill};
    if (canFailSyscalls())
        faults.push_back(SyscallFault::Fail);
    for (const bool readOnlyDirectory : {false, true}) {
        for (const SyscallFault fault : faults) {
            SCOPED_TRACE(std::string(readOnlyDirectory ? "read-only directory, " : "directory, ") +
                         (fault == SyscallFault::Kill ? "killed" : "call fails"));
            // In a writable directory there is nothing to give up, so the child keeps its rights.
            const auto prepare = [&] { return !readOnlyDirectory || dropPrivileges(dirPath); };
            bool sawOld = false;
            bool sawNew = false;
            // No upper bound is needed: the number of the stopped call grows until the write
            // finishes before reaching it, and that round ends the loop. Each round starts from an
            // emptied directory and the old text, so the rounds do not influence each other.
            for (int call = 0;; ++call) {
                emptyDirectory(dirPath);
                writeFile(kDefaultText);
                if (readOnlyDirectory) {
                    QFile::setPermissions(target, forAll(QFile::ReadOwner | QFile::WriteOwner));
                    QFile::setPermissions(dirPath, forAll(QFile::ReadOwner | QFile::ExeOwner));
                }
                const ChildOutcome outcome = runWithSyscallFault(call, fault, prepare, write);
                // Opened up again at once, because the skip below leaves the test and the next
                // round has to empty the directory.
                QFile::setPermissions(dirPath,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                if (outcome.exitCode == kPrepareFailed)
                    GTEST_SKIP() << "directory permissions do not bind an unprivileged child";
                const QByteArray text = fileBytes();
                ASSERT_TRUE(text == kDefaultText || text == newText)
                    << "stopped at system call " << call << ", the file holds:\n"
                    << text.constData();
                // A call may fail without spoiling the write, so success is allowed even with a
                // fault, but then the new text must be in place. The reverse is not demanded: a
                // child stopped after the replacement reports no success although the new text is
                // there.
                if (outcome.exitCode == 0) {
                    ASSERT_EQ(text, newText) << "success reported at system call " << call;
                }
                // The file itself is writable by anyone here, so a writer that fell back to
                // overwriting it in place would be caught by this check.
                if (readOnlyDirectory) {
                    ASSERT_EQ(text, kDefaultText) << "written in place at system call " << call;
                }
                sawOld = sawOld || text == kDefaultText;
                sawNew = sawNew || text == newText;
                if (!readOnlyDirectory) {
                    // A temporary the stopped write left behind is in nobody's way.
                    ASSERT_TRUE(write()) << "after a stop at system call " << call;
                    ASSERT_EQ(fileBytes(), newText);
                }
                // The write ended before the chosen call came up, so nothing disturbed it. It must
                // then succeed in a writable directory and return false, exit code 1, in a
                // read-only one.
                if (!outcome.reached) {
                    EXPECT_EQ(outcome.exitCode, readOnlyDirectory ? 1 : 0) << "ran through";
                    break;
                }
            }
            // The old text can be left in a writable directory only by a stop that came before the
            // replacement, so this shows that the faults really struck during the write.
            EXPECT_TRUE(sawOld);
            EXPECT_EQ(sawNew, !readOnlyDirectory);
        }
    }
}

// The type bits of what a name itself is: file, link, FIFO, directory.
mode_t typeOf(const QString &path)
{
    struct stat info
    {
    };
    // lstat looks at the name itself, where stat would report what a link leads to. A name that
    // does not exist gives 0, which matches no file type.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// The target is stored as given and need not exist; a relative one such as "real.ini" is looked up
// from the link's own directory. lchown hands over the link and leaves its target's owner alone,
// and needs the superuser.
bool makeLink(const QString &target, const QString &link, bool othersLink = false)
{
    const QByteArray name = QFile::encodeName(link);
    return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0 &&
           (!othersLink || ::lchown(name.constData(), kOtherUser, kOtherUser) == 0);
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A node of the null device: writes to it would vanish.
bool makeDevice(const QString &path)
{
    // Making a device node needs the superuser, so the rows that call this are marked needsRoot.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

TEST_F(SettingsFileTest, WritesThroughOnlyTheUsersOwnLinksToTheUsersOwnFiles)
{
    const QString real = dir.filePath(u"real.ini"_s);
    const QString middle = dir.filePath(u"middle.ini"_s);
    const QString name = path();
    // The inner block closes the file before its owner is changed, so the buffered text is on disk
    // by then.
    const auto makeReal = [&real](bool others) {
        {
            QFile file(real);
            if (!file.open(QIODevice::WriteOnly) || file.write(kDefaultText) != kDefaultText.size())
                return false;
        }
        return !others || ::chown(QFile::encodeName(real).constData(), kOtherUser, kOtherUser) == 0;
    };
    struct Row
    {
        const char *name;
        std::function<bool()> make;
        bool written;
        bool needsRoot; // files of another user, device nodes
    };
    // Each make function sets up an emptied directory, with the settings name as the start of the
    // chain. Ownership is tested at each step of it, the first link, a link in the middle and the
    // final file, and one foreign step is enough for a refusal. A link to nothing is refused too,
    // and its target is not created.
    const std::vector<Row> rows = {
        {"own link to own file", [&] { return makeReal(false) && makeLink(u"real.ini"_s, name); },
         true, false},
        {"own links all the way",
         [&] {
             return makeReal(false) && makeLink(real, middle) && makeLink(u"middle.ini"_s, name);
         },
         true, false},
        {"own link to another user's file",
         [&] { return makeReal(true) && makeLink(u"real.ini"_s, name); }, false, true},
        {"another user's link to own file",
         [&] { return makeReal(false) && makeLink(u"real.ini"_s, name, true); }, false, true},
        {"another user's link on the way",
         [&] {
             return makeReal(false) && makeLink(real, middle, true) &&
                    makeLink(u"middle.ini"_s, name);
         },
         false, true},
        {"link to a directory",
         [&] { return QDir(dir.path()).mkdir(u"sub"_s) && makeLink(u"sub"_s, name); }, false,
         false},
        {"link to a FIFO",
         [&] { return makeFifo(dir.filePath(u"fifo"_s)) && makeLink(u"fifo"_s, name); }, false,
         false},
        {"link to nothing", [&] { return makeLink(u"missing.ini"_s, name); }, false, false},
        {"FIFO under the name", [&] { return makeFifo(name); }, false, false},
        {"device under the name", [&] { return makeDevice(name); }, false, true},
        {"link to a device",
         [&] { return makeDevice(dir.filePath(u"null"_s)) && makeLink(u"null"_s, name); }, false,
         true},
    };
    AppState next = defaultState();
    next.frequencyHz = 2.45e9;
    const QByteArray newText = settingsText(next, {0, 0, 9000, 6300}).toLatin1();
    const QDir scratch(dir.path());
    const auto entries = [&scratch] {
        return scratch.entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                 QDir::NoDotAndDotDot);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Goes on to the next row instead of skipping the test, as the rows without foreign files
        // or devices work for any user.
        if (row.needsRoot && geteuid() != 0) {
            std::cout << "[   NOTE   ] skipped, needs root to make its files: " << row.name << '\n';
            continue;
        }
        emptyDirectory(dir.path());
        ASSERT_TRUE(row.make());
        const QStringList before = entries();
        const mode_t type = typeOf(name);
        EXPECT_EQ(writeSettings(next, {0, 0, 9000, 6300}, name), row.written);
        // The list must be the same after a successful write as well: the new text takes over the
        // name real.ini, and the links in front of it stay.
        EXPECT_EQ(entries(), before) << "nothing made, nothing left behind";
        EXPECT_EQ(typeOf(name), type) << "the name itself is not replaced";
        // Some rows have no real.ini, since their name leads to a directory, a FIFO, a device or
        // nothing, so there is no content to compare.
        if (QFileInfo(real).isFile()) {
            QFile file(real);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(),
                      (row.written ? newText : kDefaultText).toStdString());
            // Reading goes through any link.
            AppState back = defaultState();
            // A frequency that neither text contains, so the check below cannot pass unless the
            // file was read.
            back.frequencyHz = 1;
            EXPECT_TRUE(readSettings(back, name));
            EXPECT_EQ(back.frequencyHz, row.written ? 2.45e9 : 1e9);
        }
    }
}

// What comes under the name after it was checked, before the new file is
// renamed over it: a link is neither followed nor replaced, nor is a FIFO.
TEST_F(SettingsFileTest, WhatIsPlantedAfterTheCheckIsNotWrittenThrough)
{
    const QString name = path();
    const QString real = dir.filePath(u"real.ini"_s);
    const QString victim = dir.filePath(u"other/victim"_s);
    const QByteArray precious = "PRECIOUS\n";
    const auto plantLink = [&](const QString &at) {
        // The path is captured by value, because the function is called long after plantLink has
        // returned and its argument is gone.
        return [&, at] {
            ASSERT_TRUE(QFile::remove(at) || !QFile::exists(at)) << "cannot remove";
            ASSERT_TRUE(makeLink(victim, at));
        };
    };
    struct Row
    {
        const char *name;
        std::function<void()> before; // what is there at the check
        std::function<void()> plant;  // what comes meanwhile
        bool written;
    };
    // A file that vanishes meanwhile is no obstacle, and the write puts the new one in its place.
    // In the third row the settings name stays an own link, and it is the file behind it that is
    // exchanged for a link to the victim.
    const std::vector<Row> rows = {
        {"link where nothing was", [] {}, plantLink(name), false},
        {"link for a file", [&] { writeFile(kDefaultText); }, plantLink(name), false},
        {"link for the file an own link led to",
         [&] {
             QFile file(real);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(makeLink(u"real.ini"_s, name));
         },
         plantLink(real), false},
        {"FIFO where nothing was", [] {}, [&] { ASSERT_TRUE(makeFifo(name)); }, false},
        {"the file removed", [&] { writeFile(kDefaultText); },
         [&] { ASSERT_TRUE(QFile::remove(name)); }, true},
    };
    const QByteArray newText = "new text\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        emptyDirectory(dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"other"_s));
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(precious), precious.size());
        }
        row.before();
        QStringList planted;
        // The function passed in runs inside replaceFile, after the check and before the rename.
        // The directory is listed there, right after the planting, so the list can also hold the
        // temporary file, which is filtered out below by the ".ini." in its name.
        const bool written = replaceFile(name, newText, [&] {
            row.plant();
            planted =
                QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        });
        EXPECT_EQ(written, row.written);
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), precious);
        // The temporary is gone, and what was planted is still there.
        planted.removeIf([](const QString &entry) { return entry.contains(u".ini."_s); });
        // In the row that succeeds the file had just been removed when the list was taken, so its
        // name is added back to what is expected.
        if (row.written)
            planted.append(u"Tarquil.ini"_s);
        // Both lists are sorted by the same rule, since the added name sits at the end and the
        // directory listing has an order of its own.
        planted.sort();
        QStringList after =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        after.sort();
        EXPECT_EQ(after.join(u' ').toStdString(), planted.join(u' ').toStdString());
        // In the other rows the name is a link to the victim or a FIFO, and opening a FIFO with no
        // writer would block the test.
        if (row.written) {
            EXPECT_EQ(fileBytes(), newText);
        }
    }
}

} // namespace
