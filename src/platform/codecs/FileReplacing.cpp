// Files replaced whole or left as they were: the bytes go to a temporary beside the file, which
// then takes its place; a temporary never outlives the write, not even one cut short by a
// signal that ends the process.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

#include "qtz/platform/GraphicErrors.h"
#include "qtz/platform/ImageWriter.h"

namespace qtz {

namespace {

[[noreturn]] void Fail(const std::string& FileName, const char* What, const std::string& Reason) {
    throw EWriteError(std::string("Cannot write the ") + What + " file \"" + FileName +
                      "\": " + Reason);
}

// The temporaries of the writes in flight, in storage of their own so that a signal handler
// reads them without allocating. A slot goes Free -> Claimed (its path being written) -> Live
// (a file of that name may exist) -> Free.
enum TSlotState : int { Free, Claimed, Live };
struct TInFlightSlot {
    std::atomic<int> State{Free};
    char Path[PATH_MAX];
};
constexpr size_t MaxInFlight = 64;
std::array<TInFlightSlot, MaxInFlight> InFlight;

// The signals whose default action ends the process, and the writer's handler for them, which
// is installed only while a write is in flight and only over the default action.
constexpr std::array<int, 2> EndingSignals{SIGINT, SIGTERM};

// C linkage, as a signal handler has, and internal: the handler is the writer's alone.
extern "C" {
static void RemoveAndEnd(int Signal) {
    const int Saved = errno;
    RemovePartialFiles();
    // The default action again, pending until the handler returns: the process ends by the
    // signal, as it would have without the write.
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    sigaction(Signal, &Default, nullptr);
    raise(Signal);
    errno = Saved;
}
}

bool IsOurs(const struct sigaction& Action) {
    return (Action.sa_flags & SA_SIGINFO) == 0 && Action.sa_handler == RemoveAndEnd;
}

// Counts the writes in flight; the first installs the handler where a signal has its default
// action, the last puts the default back unless someone has replaced the handler meanwhile.
class TSignalGuard {
public:
    TSignalGuard() {
        const std::lock_guard<std::mutex> Lock(Mutex());
        if (Writes()++ > 0) return;
        for (const int Signal : EndingSignals) {
            struct sigaction Current {};
            if (sigaction(Signal, nullptr, &Current) != 0 || (Current.sa_flags & SA_SIGINFO) ||
                Current.sa_handler != SIG_DFL)
                continue;
            struct sigaction Handler {};
            Handler.sa_handler = RemoveAndEnd;
            sigemptyset(&Handler.sa_mask);
            for (const int Other : EndingSignals) sigaddset(&Handler.sa_mask, Other);
            sigaction(Signal, &Handler, nullptr);
        }
    }
    ~TSignalGuard() {
        const std::lock_guard<std::mutex> Lock(Mutex());
        if (--Writes() > 0) return;
        for (const int Signal : EndingSignals) {
            struct sigaction Current {};
            if (sigaction(Signal, nullptr, &Current) != 0 || !IsOurs(Current)) continue;
            struct sigaction Default {};
            Default.sa_handler = SIG_DFL;
            sigemptyset(&Default.sa_mask);
            sigaction(Signal, &Default, nullptr);
        }
    }
    TSignalGuard(const TSignalGuard&) = delete;
    TSignalGuard& operator=(const TSignalGuard&) = delete;

private:
    static std::mutex& Mutex() {
        static std::mutex M;
        return M;
    }
    static int& Writes() {
        static int Count = 0;
        return Count;
    }
};

// A temporary file being written: registered for the signal handler, removed when it goes
// unless Keep was called after it took the target's place.
class TTemporary {
public:
    TTemporary() = default;
    ~TTemporary() {
        if (FFile)
            std::fclose(FFile);
        else if (FFd >= 0 && !FClosed)
            ::close(FFd);
        if (FFd >= 0 && !FKept) ::unlink(FName.c_str());
        Unregister();
    }
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;

    // Creates Name exclusively with Mode (less the umask); false with errno set when it cannot.
    bool Create(const std::string& Name, mode_t Mode) {
        FName = Name;
        Register();
        FFd = ::open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (FFd < 0) {
            const int Error = errno;
            Unregister();
            errno = Error;
            return false;
        }
        if (FSlot) FSlot->State.store(Live, std::memory_order_release);
        return true;
    }
    int Fd() const { return FFd; }
    const std::string& Name() const { return FName; }
    // The file as a stream, which the temporary closes; null with errno set when it cannot.
    FILE* Open() { return FFile = ::fdopen(FFd, "wb"); }
    // Closes the stream; false with errno set when the last bytes did not reach the file.
    bool Close() {
        FClosed = true;
        return std::fclose(std::exchange(FFile, nullptr)) == 0;
    }
    void Keep() { FKept = true; }

private:
    // Without a free slot, or for a path too long for one, the write goes on unguarded.
    void Register() {
        if (FName.size() >= PATH_MAX) return;
        for (TInFlightSlot& Slot : InFlight) {
            int Expected = Free;
            if (!Slot.State.compare_exchange_strong(Expected, Claimed, std::memory_order_acquire))
                continue;
            std::memcpy(Slot.Path, FName.c_str(), FName.size() + 1);
            FSlot = &Slot;
            return;
        }
    }
    void Unregister() {
        if (FSlot) FSlot->State.store(Free, std::memory_order_release);
        FSlot = nullptr;
    }

    std::string FName;
    TInFlightSlot* FSlot = nullptr;
    int FFd = -1;
    FILE* FFile = nullptr;
    bool FClosed = false;
    bool FKept = false;
};

// The folder part of Path with its slash, or "" for a name alone.
std::string FolderOf(const std::string& Path) {
    const size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

// The file a chain of symbolic links at FileName ends in, which need not exist yet; FileName
// itself when it is no link. Gives false with errno set for a loop or a link that cannot be
// read.
bool ResolveLinks(const std::string& FileName, std::string& Target) {
    Target = FileName;
    for (int Hop = 0; Hop < 40; ++Hop) {
        struct stat Info {};
        if (::lstat(Target.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return true;
        std::string Link(PATH_MAX, '\0');
        const ssize_t Length = ::readlink(Target.c_str(), Link.data(), Link.size());
        if (Length < 0) return false;
        if (static_cast<size_t>(Length) == Link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        Link.resize(static_cast<size_t>(Length));
        if (Link.front() == '/')
            Target = Link;
        else
            Target = FolderOf(Target).append(Link);
    }
    errno = ELOOP;
    return false;
}

// The name of the N-th temporary of this process for Target: Target's own name with a suffix,
// cut short so that it fits the folder's longest name.
std::string TemporaryName(const std::string& Target, unsigned N) {
    const std::string Folder = FolderOf(Target);
    const std::string Name = Target.substr(Folder.size());
    const std::string Suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(N);
    const long Limit = ::pathconf(Folder.empty() ? "." : Folder.c_str(), _PC_NAME_MAX);
    const size_t NameMax = Limit > 0 ? static_cast<size_t>(Limit) : NAME_MAX;
    size_t Keep = Name.size();
    if (Keep + Suffix.size() > NameMax) {
        Keep = NameMax > Suffix.size() ? NameMax - Suffix.size() : 1;
        // Not inside a UTF-8 sequence.
        while (Keep > 1 && (static_cast<unsigned char>(Name[Keep]) & 0xC0) == 0x80) --Keep;
    }
    return Folder + Name.substr(0, Keep) + Suffix;
}

// A new temporary beside Target, unique within this process and among processes.
bool CreateTemporary(TTemporary& Temporary, const std::string& Target, mode_t Mode) {
    static std::atomic<unsigned> Counter{0};
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        if (Temporary.Create(TemporaryName(Target, Counter.fetch_add(1)), Mode)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the temporary the owner, where allowed, and the mode of the file it replaces. A mode
// that cannot be set is fine where the file's own allows no more than the old one.
bool KeepAccess(int Fd, const struct stat& Old) {
    if (::fchown(Fd, Old.st_uid, Old.st_gid) != 0)
        (void)::fchown(Fd, static_cast<uid_t>(-1), Old.st_gid);
    const mode_t Mode = Old.st_mode & 07777;
    if (::fchmod(Fd, Mode) == 0) return true;
    const int Error = errno;
    struct stat New {};
    if (::fstat(Fd, &New) == 0 && (New.st_mode & 07777 & ~Mode) == 0) return true;
    errno = Error;
    return false;
}

}  // namespace

void RemovePartialFiles() noexcept {
    for (TInFlightSlot& Slot : InFlight)
        if (Slot.State.load(std::memory_order_acquire) == Live) ::unlink(Slot.Path);
}

void WriteFileReplacing(const std::string& FileName, const char* What,
                        const std::function<bool(FILE* File, std::string& Reason)>& Write) {
    std::string Target;
    if (!ResolveLinks(FileName, Target)) Fail(FileName, What, std::strerror(errno));
    struct stat Old {};
    const bool Replacing = ::stat(Target.c_str(), &Old) == 0 && S_ISREG(Old.st_mode);

    const TSignalGuard Signals;
    TTemporary Temporary;
    // A file replaced is made private until it has the old file's access.
    if (!CreateTemporary(Temporary, Target, Replacing ? 0600 : 0666) ||
        (Replacing && !KeepAccess(Temporary.Fd(), Old)))
        Fail(FileName, What, std::strerror(errno));
    FILE* File = Temporary.Open();
    if (!File) Fail(FileName, What, std::strerror(errno));

    std::string Reason;
    bool Written = Write(File, Reason);
    // A full disk or a size limit shows at the latest when the buffers reach the file.
    errno = 0;
    if (Written && (std::fflush(File) != 0 || std::ferror(File) || ::fsync(Temporary.Fd()) != 0)) {
        Written = false;
        Reason = std::strerror(errno ? errno : EIO);
    }
    if (!Temporary.Close() && Written) {
        Written = false;
        Reason = std::strerror(errno);
    }
    if (Written && std::rename(Temporary.Name().c_str(), Target.c_str()) != 0) {
        Written = false;
        Reason = std::strerror(errno);
    }
    if (!Written) Fail(FileName, What, Reason);
    Temporary.Keep();
}

}  // namespace qtz
