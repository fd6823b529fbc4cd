// The karvonite-virtualpad program as a child process, for what only the
// program does: standard input and signals. Every wait has a limit, and a
// child still running at the end is killed.
#pragma once

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kvpad::test {

class Program {
public:
    enum class Input {
        Pipe,      // write() and closeInput() drive it
        Terminal,  // a pseudo-terminal; write() types into it
        File,      // the file named by inputFile
        DevNull,
        Closed,
    };

    // A write to a program that has ended must fail, not end the test.
    Program() { std::signal(SIGPIPE, SIG_IGN); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            reap(std::chrono::seconds(10));
        }
        closeInput();
        if (errThread_.joinable()) errThread_.join();
        if (pidFd_ >= 0) ::close(pidFd_);
    }

    bool start(const std::vector<std::string>& args, Input input, const std::string& inputFile = {}) {
        int errPipe[2];
        if (::pipe2(errPipe, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        int childIn = -1;
        if (input == Input::Pipe) {
            int in[2];
            if (::pipe2(in, O_CLOEXEC) != 0) return false;
            childIn = in[0];
            inFd_ = in[1];
        } else if (input == Input::Terminal) {
            inFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (inFd_ < 0 || ::grantpt(inFd_) != 0 || ::unlockpt(inFd_) != 0) return false;
            childIn = ::open(::ptsname(inFd_), O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (childIn < 0) return false;
        } else if (input == Input::Closed) {
            posix_spawn_file_actions_addclose(&fa, 0);
        } else {
            posix_spawn_file_actions_addopen(&fa, 0, input == Input::File ? inputFile.c_str() : "/dev/null",
                                             O_RDONLY, 0);
        }
        if (childIn >= 0) posix_spawn_file_actions_adddup2(&fa, childIn, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);

        std::vector<std::string> all{KVPAD_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = ::posix_spawn(&pid_, KVPAD_PROGRAM, &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(errPipe[1]);
        if (childIn >= 0) ::close(childIn);
        if (rc != 0) {
            pid_ = -1;
            ::close(errPipe[0]);
            return false;
        }
        pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        errThread_ = std::thread([this, fd = errPipe[0]] { readErrors(fd); });
        return pidFd_ >= 0;
    }

    bool write(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            ssize_t n = ::write(inFd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    void closeInput() {
        if (inFd_ >= 0) ::close(inFd_);
        inFd_ = -1;
    }
    void signal(int sig) {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    // True once standard error holds text; false when it did not appear
    // within the time or the program closed its standard error first.
    bool waitForError(const std::string& text, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lk(mutex_);
        return errChanged_.wait_for(lk, timeout, [&] { return err_.find(text) != std::string::npos || errClosed_; }) &&
               err_.find(text) != std::string::npos;
    }
    std::string errors() {
        std::lock_guard<std::mutex> lk(mutex_);
        return err_;
    }

    // The exit code once the program has ended within the time; nullopt
    // when it is still running (or died of a signal).
    std::optional<int> waitExit(std::chrono::milliseconds timeout) {
        if (pid_ > 0 && !reap(timeout)) return std::nullopt;
        if (errThread_.joinable()) errThread_.join();
        return WIFEXITED(status_) ? std::optional<int>(WEXITSTATUS(status_)) : std::nullopt;
    }
    bool running() {
        pollfd p{pidFd_, POLLIN, 0};
        return pid_ > 0 && ::poll(&p, 1, 0) == 0;
    }

private:
    bool reap(std::chrono::milliseconds timeout) {
        pollfd p{pidFd_, POLLIN, 0};
        int rc;
        do rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
        while (rc < 0 && errno == EINTR);
        if (rc <= 0) return false;
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        return true;
    }

    void readErrors(int fd) {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            std::lock_guard<std::mutex> lk(mutex_);
            if (n <= 0) {
                errClosed_ = true;
                errChanged_.notify_all();
                break;
            }
            err_.append(buf, static_cast<size_t>(n));
            errChanged_.notify_all();
        }
        ::close(fd);
    }

    pid_t pid_ = -1;
    int pidFd_ = -1;
    int inFd_ = -1;
    int status_ = 0;
    std::thread errThread_;
    std::mutex mutex_;  // guards err_ and errClosed_
    std::condition_variable errChanged_;
    std::string err_;
    bool errClosed_ = false;
};

}  // namespace kvpad::test
