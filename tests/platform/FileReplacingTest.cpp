// Files replaced whole: through symbolic links, with their mode, under long names, and with no
// temporary left by a failure or by a signal that ends the process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "qtz/platform/GraphicErrors.h"
#include "qtz/platform/ImageWriter.h"
#include "tests/support/FileBytes.h"

namespace {

using namespace qtz;
namespace fs = std::filesystem;

class ReplacedFile : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(Folder); }
    void TearDown() override { fs::remove_all(Folder); }

    std::string Path(const std::string& Name) const { return (Folder / Name).string(); }
    // Every entry under Folder, relative to it, in order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::recursive_directory_iterator(Folder))
            Names.push_back(Entry.path().lexically_relative(Folder).string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }
    static void Put(const std::string& Path, const std::string& Text) {
        std::ofstream(Path, std::ios::binary) << Text;
    }
    static void Write(const std::string& Path, const std::string& Text) {
        WriteFileReplacing(Path, "text", [&](FILE* File, std::string&) {
            return std::fputs(Text.c_str(), File) >= 0;
        });
    }
    static mode_t ModeOf(const std::string& Path) {
        struct stat Info {};
        EXPECT_EQ(::stat(Path.c_str(), &Info), 0) << Path;
        return Info.st_mode & 07777;
    }

    fs::path Folder =
        fs::path(testing::TempDir()) / ("file_replacing_test_" + std::to_string(getpid()));
};

TEST_F(ReplacedFile, ASymbolicLinkStaysAndTheFileItLeadsToIsWritten) {
    fs::create_directory(Path("real"));
    Put(Path("real/a.txt"), "old");
    fs::create_symlink("real/a.txt", Path("link.txt"));       // relative to the link's folder
    fs::create_symlink(Path("link.txt"), Path("chain.txt"));  // a link to a link
    fs::create_symlink("real/new.txt", Path("dangling.txt"));

    Write(Path("link.txt"), "one");
    EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
    EXPECT_EQ(FileBytes(Path("real/a.txt")), "one");
    Write(Path("chain.txt"), "two");
    EXPECT_TRUE(fs::is_symlink(Path("chain.txt")));
    EXPECT_EQ(FileBytes(Path("real/a.txt")), "two");
    // A link that leads nowhere yet makes the file it names.
    Write(Path("dangling.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(Path("dangling.txt")));
    EXPECT_EQ(FileBytes(Path("real/new.txt")), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"chain.txt", "dangling.txt", "link.txt", "real",
                                                   "real/a.txt", "real/new.txt"}));

    // A loop of links is an error naming the file, and leaves nothing.
    fs::create_symlink("loop2.txt", Path("loop1.txt"));
    fs::create_symlink("loop1.txt", Path("loop2.txt"));
    try {
        Write(Path("loop1.txt"), "x");
        ADD_FAILURE() << "a loop of links was written";
    } catch (const EWriteError& E) {
        EXPECT_EQ(E.Message(), "Cannot write the text file \"" + Path("loop1.txt") +
                                   "\": " + std::strerror(ELOOP));
    }
    EXPECT_TRUE(fs::is_symlink(Path("loop1.txt")));
}

TEST_F(ReplacedFile, AReplacedFileKeepsItsModeAndOwnerAndANewOneGetsTheUmasks) {
    for (const mode_t Mode : {0600, 0640, 0755, 0400}) {
        Put(Path("a.txt"), "old");
        fs::permissions(Path("a.txt"), static_cast<fs::perms>(Mode));
        Write(Path("a.txt"), "new");
        EXPECT_EQ(FileBytes(Path("a.txt")), "new");
        EXPECT_EQ(ModeOf(Path("a.txt")), Mode) << std::oct << Mode;
        fs::remove(Path("a.txt"));
    }
    // The owner and the group, where the process may give them.
    if (::geteuid() == 0) {
        Put(Path("owned.txt"), "old");
        ASSERT_EQ(::chown(Path("owned.txt").c_str(), 65534, 65534), 0);
        Write(Path("owned.txt"), "new");
        struct stat Info {};
        ASSERT_EQ(::stat(Path("owned.txt").c_str(), &Info), 0);
        EXPECT_EQ(Info.st_uid, 65534u);
        EXPECT_EQ(Info.st_gid, 65534u);
        fs::remove(Path("owned.txt"));
    }
    for (const mode_t Mask : {022, 077, 027}) {
        const mode_t Before = ::umask(Mask);
        Write(Path("new.txt"), "new");
        ::umask(Before);
        EXPECT_EQ(ModeOf(Path("new.txt")), 0666 & ~Mask) << std::oct << Mask;
        fs::remove(Path("new.txt"));
    }
}

TEST_F(ReplacedFile, ANameAsLongAsTheFolderTakesIsWritten) {
    const long NameMax = ::pathconf(Folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(NameMax, 250);
    // The longest name, and one whose cut would fall inside a two-byte character.
    const std::string Long = std::string(static_cast<size_t>(NameMax) - 4, 'a') + ".txt";
    std::string Accented;
    while (Accented.size() + 6 <= static_cast<size_t>(NameMax)) Accented += "\xC3\xA9";
    Accented += ".txt";
    for (const std::string& Name : {Long, Accented}) {
        Put(Path(Name), "old");
        Write(Path(Name), "new");
        EXPECT_EQ(FileBytes(Path(Name)), "new");
        EXPECT_EQ(Entries(), std::vector<std::string>{Name});
        fs::remove(Path(Name));
    }
}

TEST_F(ReplacedFile, AWriterThatFailsOrThrowsLeavesTheOldFileAndNoTemporary) {
    Put(Path("a.txt"), "old");
    EXPECT_THROW(WriteFileReplacing(Path("a.txt"), "text",
                                    [](FILE* File, std::string& Reason) {
                                        std::fputs("half", File);
                                        Reason = "broken";
                                        return false;
                                    }),
                 EWriteError);
    EXPECT_THROW(WriteFileReplacing(Path("a.txt"), "text",
                                    [](FILE* File, std::string&) -> bool {
                                        std::fputs("half", File);
                                        throw std::runtime_error("gone");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(FileBytes(Path("a.txt")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});
}

// The handler for SIGINT and SIGTERM is the writer's only while a write is in flight and only
// where the signal had its default action.
TEST_F(ReplacedFile, TheWriterTakesOnlyDefaultSignalsAndOnlyWhileItWrites) {
    const auto HandlerOf = [](int Signal) {
        struct sigaction Action {};
        sigaction(Signal, nullptr, &Action);
        return Action.sa_handler;
    };
    const auto Own = [](int) {};
    struct sigaction Before[2]{};
    sigaction(SIGINT, nullptr, &Before[0]);
    sigaction(SIGTERM, nullptr, &Before[1]);
    for (const auto Previous : {SIG_DFL, SIG_IGN, static_cast<void (*)(int)>(Own)}) {
        std::signal(SIGINT, Previous);
        std::signal(SIGTERM, SIG_DFL);
        void (*During[2])(int) = {};
        WriteFileReplacing(Path("a.txt"), "text", [&](FILE*, std::string&) {
            During[0] = HandlerOf(SIGINT);
            During[1] = HandlerOf(SIGTERM);
            return true;
        });
        EXPECT_NE(During[1], SIG_DFL);
        if (Previous == SIG_DFL)
            EXPECT_EQ(During[0], During[1]);
        else
            EXPECT_EQ(During[0], Previous);
        EXPECT_EQ(HandlerOf(SIGINT), Previous);
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    }
    sigaction(SIGINT, &Before[0], nullptr);
    sigaction(SIGTERM, &Before[1], nullptr);
}

// A child starts a write and stops half way; the signal that ends it leaves no temporary.
class SignalledWrite : public ReplacedFile {
protected:
    // Runs Prepare, then a write of Path("a.txt") in a child that the signal ends while the
    // temporary holds part of the file; gives the child's status.
    int StatusAfter(int Signal, void (*Prepare)()) {
        Put(Path("a.txt"), "old");
        int Pipe[2];
        EXPECT_EQ(::pipe(Pipe), 0);
        const pid_t Child = ::fork();
        if (Child == 0) {
            ::close(Pipe[0]);
            Prepare();
            WriteFileReplacing(Path("a.txt"), "text", [&](FILE* File, std::string&) {
                std::fputs("half", File);
                std::fflush(File);
                const char Ready = 1;
                (void)::write(Pipe[1], &Ready, 1);
                for (;;) ::pause();
                return true;
            });
            ::_exit(0);
        }
        ::close(Pipe[1]);
        char Ready = 0;
        EXPECT_EQ(::read(Pipe[0], &Ready, 1), 1);
        ::close(Pipe[0]);
        // The write is in flight: the old file and the temporary beside it.
        EXPECT_EQ(Entries().size(), 2u);
        ::kill(Child, Signal);
        int Status = 0;
        EXPECT_EQ(::waitpid(Child, &Status, 0), Child);
        EXPECT_EQ(FileBytes(Path("a.txt")), "old");
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});
        return Status;
    }
};

TEST_F(SignalledWrite, EndsByTheSignalWithNoTemporaryLeft) {
    for (const int Signal : {SIGTERM, SIGINT}) {
        const int Status = StatusAfter(Signal, [] {
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
        });
        EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal) << Signal << ": " << Status;
    }
}

TEST_F(SignalledWrite, AnApplicationsHandlerRemovesTheTemporaryAndEndsAsItChooses) {
    const int Status = StatusAfter(SIGTERM, [] {
        std::signal(SIGTERM, [](int) {
            RemovePartialFiles();
            ::_exit(3);
        });
    });
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 3) << Status;
}

}  // namespace
