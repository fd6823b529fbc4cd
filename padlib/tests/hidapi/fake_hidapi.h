// A scripted stand-in for hidapi, linked into the hidapi backend's tests in
// place of the real library: it defines the hid_* functions the backend
// calls, so no test can reach a real device.
#pragma once

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "exchange/protocol.h"

namespace kpad::test {

using Bytes = std::vector<uint8_t>;

// One entry of hid_enumerate(), in the order the list gives them.
struct HidInterface {
    std::string path;
    uint16_t vendorId = kVendorId;
    uint16_t productId = kT8AirProductId;
    uint16_t usagePage = kVendorUsagePage;
    int interfaceNumber = 0;
    bool opens = true;  // false: hid_open_path fails, as on a node without permission
    int openErrno = EACCES;  // errno of that failure (EBUSY: another program holds it)
};

// One result of hid_read_timeout() on an interface.
struct ReadStep {
    enum Kind { Report, EmptySlice, Error } kind = Report;
    Bytes report;   // Report: the bytes read
    int error = 0;  // Error: errno as read() left it
};
inline ReadStep readReport(Bytes b) { return {ReadStep::Report, std::move(b)}; }
inline ReadStep emptySlice() { return {ReadStep::EmptySlice, {}}; }
inline ReadStep readError(int error = EIO) { return {ReadStep::Error, {}, error}; }

// Fails: hid_write returns -1 with errno EIO (a device that broke off the
// bus); a handle on an unplugged interface fails with ENODEV.
enum class WriteResult { Written, Fails, Short };

class FakeHidapi {
public:
    // Input reports (as hid_read gives them) answering one written report.
    using Responder = std::function<std::vector<Bytes>(const Bytes& written)>;

    // No interfaces, nothing queued, every count zero.
    void reset();

    void setInitFails(bool fails);
    void setInterfaces(std::vector<HidInterface> list);
    void addInterface(HidInterface i);
    void setOpens(const std::string& path, bool opens);
    // The interface leaves the list; every handle on it fails its reads and
    // writes from now on, and a blocked read returns -1 at once. Reads fail
    // as hidapi's do on a hang-up: without an errno.
    void unplug(const std::string& path);

    // Reads on `path` take these in order; with none queued a read blocks
    // until one is queued or its time is up (then 0).
    void queueRead(const std::string& path, ReadStep step);
    void setWriteResult(const std::string& path, WriteResult result);
    void setResponder(Responder responder);

    std::vector<Bytes> written(const std::string& path);
    // Blocks until a read on `path` waits with nothing queued.
    bool waitBlockedRead(const std::string& path, int timeoutMs);
    // Blocks until every step queued for `path` was taken by a read.
    bool waitReadsTaken(const std::string& path, int timeoutMs);

    struct Counts {
        int inits = 0, exits = 0, enumerations = 0;
        int liveLists = 0;    // enumerations not yet freed
        int opens = 0;        // successful hid_open_path calls
        int openHandles = 0;  // opened and not yet closed
        int reads = 0, writes = 0;
    };
    Counts counts();
    std::vector<std::string> openedPaths();  // of the successful opens, in order

    // ---- Called by the hid_* definitions ----
    struct Handle;
    int init();
    int exit();
    std::vector<HidInterface> enumerate(uint16_t vendorId, uint16_t productId);
    void listFreed();
    Handle* open(const char* path);
    void close(Handle* h);
    int write(Handle* h, const uint8_t* data, size_t length);
    int read(Handle* h, uint8_t* data, size_t length, int milliseconds);

private:
    std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    bool initFails_ = false;
    std::vector<HidInterface> interfaces_;
    std::map<std::string, std::deque<ReadStep>> reads_;
    std::map<std::string, WriteResult> writeResults_;
    std::map<std::string, std::vector<Bytes>> written_;
    std::map<std::string, int> blockedReaders_;
    std::vector<Handle*> handles_;
    Responder responder_;
    Counts counts_;
    std::vector<std::string> opened_;
};

// The process's stand-in; every hid_* call goes to it.
FakeHidapi& fakeHidapi();

}  // namespace kpad::test
