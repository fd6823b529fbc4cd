// karvonite-virtualpad: the virtual controller as a program, driven by lines
// on standard input.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "line_reader.h"
#include "virtual_controller.h"

namespace {

// A printf format, not plain text: its six conversions (%04X, %04X, %zu, %04X, %04X, %zu) are
// filled in order by the arguments at the --help branch below, so adding, moving or removing a
// placeholder needs the same change there, and a literal percent sign would have to be written as
// %%.
const char* kHelp = R"(Usage: karvonite-virtualpad --bus DIR [options]

Serves a virtual KARVONITE T8 Air controller (vendor 0x%04X, usage page
0x%04X, %zu-byte reports) on the virtual HID bus: a SOCK_SEQPACKET socket
DIR/NAME that the device library finds when KARVONITE_HID_BUS=DIR.

Options:
  --bus DIR             bus directory (created when missing); required
  --state FILE          the controller's memory as JSON: loaded at start,
                        created with factory defaults when missing, rewritten
                        (temp file + rename) after every change. A corrupt file
                        is reported and kept as FILE.bad. FILE must be a
                        regular file; a symbolic link is followed and its
                        target rewritten. One controller at a time holds FILE
                        (a lock): a second one on it refuses to start. Without
                        --state the memory lives only as long as the program.
  --name NAME           socket file name (default karvonite-t8air)
  --pid ID              product ID (default 0x%04X)
  --active N            make profile N (1-4) the active profile at start
  --live-rate HZ        live-state reports per second in live mode (default 125)
  --keyboard-interface  also serve a keyboard interface (same IDs, usage page
                        0x%04X) named +kbd-NAME, which sorts first and never answers
  --demo                move the sticks and triggers and cycle the buttons by itself
  --help                this text

Profiles: setters inside a save bracket (StartSaveProfile ... EndSaveProfileCmd)
write into the bracket's profile. Setters outside a bracket, GetLightProperty
and read-backs without a profile number use the profile last addressed on the
current connection by a bracket or a read-back with a profile number
(GetPropertiesByProfileIndex, GetKeyMap, GetMacroCmd); before that, the active
profile. SetDeviceDefault restores the factory memory but keeps the identity.

Live mode: setMode(2) or setMode(3) starts the live-state reports (code 0x07),
any other mode stops them; unplugging ends it. Macro recording (StartMacroSetCmd ...
EndMacroSetCmd) reports one step (code 0x48: index, hold ms, gap ms, key
codes; a stick's direction counts as a key: 225-232 left, 241-248 right)
each time new buttons are pressed or a stick takes another direction after
the previous step, the last step at the end, then code 0x49. While it
records, the live-state reports run as in live mode.

Vibration: each vibration test (code 0x45) that changes a motor's strength,
back to 0 included, prints the strengths of both motors (0-255) on standard
error, e.g. "karvonite-virtualpad: motors left 0 right 200".

Commands on standard input, one a line of at most %zu bytes:
  press NAME...         hold buttons (A B X Y LFT RGT UP DOWN START LB LT LS
                        RB RT RS BACK HOME FN)
  release [NAME...]     let go of the buttons named, or of all
  stick L|R X Y         stick position, 0-255 (128 at rest)
  trigger L|R VALUE     trigger value, 0-255
  profile N             make profile N (1-4) the active profile
  unplug                close the connection and remove the socket file
  plug                  create the socket file again
  freeze                stay connected but answer nothing (a hung controller)
  thaw                  answer again
  quit                  stop

The end of standard input stops the program too when the input is a
terminal, a pipe or a socket: whoever drove it has gone. At the end of a
file or of /dev/null (a service manager, a background job) it goes on
serving until SIGINT or SIGTERM.
)";

// Base 0 lets strtol take decimal, 0x hex or leading-zero octal, so "--pid 0x1234" and "--pid
// 4660" give the same ID while "--active 010" reads as 8. An empty string, trailing characters, a
// range error or a value outside min..max fail and leave out untouched.
bool parseNumber(const char* s, long min, long max, long& out) {
    char* end = nullptr;
    // strtol sets errno only on a range error, so a stale errno left by an earlier call would
    // otherwise refuse a valid number.
    errno = 0;
    long v = std::strtol(s, &end, 0);
    if (errno || !*s || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// Exit status 2 marks a bad command line, apart from the 1 that main returns when the pipe or the
// controller fails to start.
int usageError(const std::string& msg) {
    std::fprintf(stderr, "karvonite-virtualpad: %s\nTry --help.\n", msg.c_str());
    return 2;
}

// True when the end of fd means whoever drove the program has gone (a
// terminal, a pipe, a socket); false for a file or a device like /dev/null,
// which simply has nothing more to say.
bool endOfInputQuits(int fd) {
    struct stat st {};
    // When fstat fails the end of input counts as not quitting, so the program keeps serving.
    if (::fstat(fd, &st) != 0) return false;
    return ::isatty(fd) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

// A closed standard descriptor would be taken by the next file opened (a
// socket, the state file), then read or written as if it were the terminal.
void openMissingStandardFds() {
    // Going upward matters: open returns the lowest free descriptor, and every lower one has
    // already been filled, so the /dev/null opened here lands on exactly the fd being checked.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

// The signal handler only writes one byte here; the main loop polls the read end, so the shutdown
// work runs outside the handler.
int signalPipe[2] = {-1, -1};
void onSignal(int) {
    char c = 1;
    ssize_t n = ::write(signalPipe[1], &c, 1);
    (void)n;
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before pipe2 and pad.start open anything, or they could take descriptors 0-2.
    openMissingStandardFds();
    kvpad::VirtualController::Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument by advancing i, and returns null when the option is the
        // last word; the label is unused.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        long n;
        if (a == "--help" || a == "-h") {
            // The argument order matches the placeholders of kHelp one for one.
            std::printf(kHelp, kpad::kVendorId, kpad::kVendorUsagePage, kpad::kReportSize, kpad::kT8AirProductId,
                        kpad::kKeyboardUsagePage, kvpad::LineReader::kMaxLine);
            return 0;
        } else if (a == "--bus") {
            const char* v = value("DIR");
            if (!v) return usageError("--bus needs a directory");
            o.busDir = v;
        } else if (a == "--state") {
            const char* v = value("FILE");
            if (!v) return usageError("--state needs a file");
            o.statePath = v;
        } else if (a == "--name") {
            const char* v = value("NAME");
            if (!v) return usageError("--name needs a name");
            o.name = v;
        } else if (a == "--pid") {
            const char* v = value("ID");
            if (!v || !parseNumber(v, 0, 0xFFFF, n)) return usageError("--pid needs a number 0-0xFFFF");
            o.productId = static_cast<uint16_t>(n);
        } else if (a == "--active") {
            const char* v = value("N");
            if (!v || !parseNumber(v, 1, 4, n)) return usageError("--active needs 1-4");
            o.active = static_cast<int>(n);
        } else if (a == "--live-rate") {
            const char* v = value("HZ");
            if (!v || !parseNumber(v, 1, 1000, n)) return usageError("--live-rate needs 1-1000");
            o.liveRateHz = static_cast<int>(n);
        } else if (a == "--keyboard-interface") {
            o.keyboardInterface = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    // Checked after the loop so that --bus may appear anywhere among the options.
    if (o.busDir.empty()) return usageError("--bus DIR is required");

    if (::pipe2(signalPipe, O_CLOEXEC) != 0) {
        std::perror("karvonite-virtualpad: pipe");
        return 1;
    }
    // Installed before start, so a SIGINT or SIGTERM during start leaves a byte in the pipe and
    // the first poll ends the loop.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Ignoring SIGPIPE turns a write to a peer that has gone into an EPIPE error instead of the
    // program's death.
    std::signal(SIGPIPE, SIG_IGN);

    kvpad::VirtualController pad(o);
    std::string err;
    if (!pad.start(&err)) {
        std::fprintf(stderr, "karvonite-virtualpad: %s\n", err.c_str());
        return 1;
    }
    std::fprintf(stderr, "karvonite-virtualpad: serving %s\n", pad.socketPath().c_str());

    // Lines from standard input until quit, a signal, or the end of an input
    // whose end means its writer has gone.
    const bool endQuits = endOfInputQuits(STDIN_FILENO);
    kvpad::LineReader lines;
    // Returning false once quit is requested makes LineReader::feed drop the rest of the chunk, so
    // no command after quit runs.
    auto run = [&](const std::string& line) {
        if (!pad.command(line, &err)) std::fprintf(stderr, "karvonite-virtualpad: %s\n", err.c_str());
        return !pad.quitRequested();
    };
    auto refuse = [] {
        std::fprintf(stderr, "karvonite-virtualpad: line too long (over %zu bytes); ignored\n",
                     kvpad::LineReader::kMaxLine);
    };
    bool inputOpen = true;
    while (!pad.quitRequested()) {
        // Rebuilt each time round; once input has ended only the signal pipe is watched (count 1),
        // since a descriptor at its end stays readable and poll would return at once forever.
        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        int rc = ::poll(fds, inputOpen ? 2 : 1, -1);
        if (rc < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // The signal pipe wins over ready input: any event on it ends the loop even when a line is
        // waiting.
        if (fds[0].revents) break;
        if (!inputOpen || !fds[1].revents) continue;
        char chunk[4096];
        ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // Any other read error is handled like end of input by the branch below.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            inputOpen = false;
            // A last line without a newline is still run, e.g. input "press A" then the end.
            if (auto last = lines.finish()) run(*last);
            // quitRequested is checked too, because that last line may itself have been quit.
            if (endQuits || pad.quitRequested()) break;
            std::fprintf(stderr, "karvonite-virtualpad: end of standard input; serving until SIGINT or SIGTERM\n");
            continue;
        }
        lines.feed(chunk, static_cast<size_t>(n), run, refuse);
    }
    // Reached on every way out of the loop (quit, signal, poll failure, end of input), and all of
    // them exit with 0.
    pad.stop();
    return 0;
}
