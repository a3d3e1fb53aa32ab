// Work done in a forked child process. The child's caches hold what the parent's held at the
// fork and no more, so what it computes does not depend on anything the parent does later,
// such as filling the process's font caches from several threads.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Runs Work (returning std::string) in a child process and returns what it returned.
template <typename TWork>
std::string RunInChildProcess(TWork&& Work) {
    int Pipe[2];
    if (pipe(Pipe) != 0) throw std::runtime_error("no pipe to the child process");
    const pid_t Child = fork();
    if (Child < 0) throw std::runtime_error("the child process could not be started");
    if (Child == 0) {
        close(Pipe[0]);
        int Status = 1;
        try {
            const std::string Bytes = Work();
            size_t Written = 0;
            while (Written < Bytes.size()) {
                const ssize_t N = write(Pipe[1], Bytes.data() + Written, Bytes.size() - Written);
                if (N < 0 && errno == EINTR) continue;
                if (N <= 0) break;
                Written += static_cast<size_t>(N);
            }
            if (Written == Bytes.size()) Status = 0;
        } catch (...) {
        }
        _exit(Status);
    }
    close(Pipe[1]);
    std::string Bytes;
    char Buffer[1 << 16];
    for (;;) {
        const ssize_t N = read(Pipe[0], Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Bytes.append(Buffer, static_cast<size_t>(N));
    }
    close(Pipe[0]);
    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error("the child process failed");
    return Bytes;
}

// Plain values and vectors of them, packed for the trip from the child.
template <typename T>
void Put(std::string& Bytes, const T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

template <typename T>
void Put(std::string& Bytes, const std::vector<T>& Values) {
    Put(Bytes, Values.size());
    if (!Values.empty())
        Bytes.append(reinterpret_cast<const char*>(Values.data()), Values.size() * sizeof(T));
}

template <typename T>
T Take(std::string_view& Bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (Bytes.size() < sizeof(T)) throw std::runtime_error("the child's answer is cut short");
    T Value;
    std::memcpy(&Value, Bytes.data(), sizeof Value);
    Bytes.remove_prefix(sizeof Value);
    return Value;
}

template <typename T>
std::vector<T> TakeVector(std::string_view& Bytes) {
    const size_t Count = Take<size_t>(Bytes);
    if (Bytes.size() / sizeof(T) < Count)
        throw std::runtime_error("the child's answer is cut short");
    std::vector<T> Values(Count);
    if (Count > 0) std::memcpy(Values.data(), Bytes.data(), Count * sizeof(T));
    Bytes.remove_prefix(Count * sizeof(T));
    return Values;
}
