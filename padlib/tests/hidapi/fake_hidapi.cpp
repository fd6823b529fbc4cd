/*
 * Implements the scripted hidapi double and the hid_* C entry points that route into it. The hid_*
 * functions at the end convert between hidapi's C types and FakeHidapi's methods. hid_open_path
 * wraps a Handle in a hid_device, and hid_enumerate turns the filtered interface list into a
 * malloc'd linked list. All state lives in the one process-wide FakeHidapi behind mutex_. Each
 * change a waiting thread may need (queued reads, taken reads, blocked readers, unplugs) is
 * followed by changed_.notify_all(), which lets read() block and the test's wait helpers return. A
 * test scripts interfaces, reads and write results first, then drives the backend, then inspects
 * counts and written reports.
 */
#include "fake_hidapi.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kpad::test {

// Per-open state behind a hid_device. The path keys every per-interface map. A Handle stays
// allocated until close even after unplug marks it gone.
struct FakeHidapi::Handle {
    std::string path;
    bool gone = false;  // unplugged while open; guarded by FakeHidapi::mutex_
};

// Function-local static: one instance for the whole test process, built on first use and shared by
// every test and every hid_* call.
FakeHidapi& fakeHidapi() {
    static FakeHidapi f;
    return f;
}

// handles_ is left alone so handles from an earlier test can still be closed later; openHandles
// restarts from how many remain, so those closes bring it back toward zero.
void FakeHidapi::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    initFails_ = false;
    interfaces_.clear();
    reads_.clear();
    writeResults_.clear();
    written_.clear();
    blockedReaders_.clear();
    responder_ = nullptr;
    // Handles still open belong to a test that is ending; their counts stay
    // visible to its checks.
    counts_ = Counts{};
    counts_.openHandles = int(handles_.size());
    opened_.clear();
}

void FakeHidapi::setInitFails(bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    initFails_ = fails;
}

void FakeHidapi::setInterfaces(std::vector<HidInterface> list) {
    std::lock_guard<std::mutex> lock(mutex_);
    interfaces_ = std::move(list);
}

void FakeHidapi::addInterface(HidInterface i) {
    std::lock_guard<std::mutex> lock(mutex_);
    interfaces_.push_back(std::move(i));
}

void FakeHidapi::setOpens(const std::string& path, bool opens) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& i : interfaces_)
        if (i.path == path) i.opens = opens;
}

// Queued steps for the path are discarded, so a gone handle's read returns -1 instead of taking a
// leftover report. The notify after unlocking wakes any read blocked on the path.
void FakeHidapi::unplug(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        interfaces_.erase(std::remove_if(interfaces_.begin(), interfaces_.end(),
                                         [&](const HidInterface& i) { return i.path == path; }),
                          interfaces_.end());
        reads_.erase(path);
        for (Handle* h : handles_)
            if (h->path == path) h->gone = true;
    }
    changed_.notify_all();
}

void FakeHidapi::queueRead(const std::string& path, ReadStep step) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reads_[path].push_back(std::move(step));
    }
    changed_.notify_all();
}

void FakeHidapi::setWriteResult(const std::string& path, WriteResult result) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeResults_[path] = result;
}

void FakeHidapi::setResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(responder);
}

std::vector<Bytes> FakeHidapi::written(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_[path];
}

// operator[] creates a zero entry for a path no read has touched yet, so calling this before the
// read starts simply waits. Returns false when the timeout passes first.
bool FakeHidapi::waitBlockedRead(const std::string& path, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return blockedReaders_[path] > 0; });
}

// Also returns true at once when nothing was ever queued for the path.
bool FakeHidapi::waitReadsTaken(const std::string& path, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return reads_[path].empty(); });
}

FakeHidapi::Counts FakeHidapi::counts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

std::vector<std::string> FakeHidapi::openedPaths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return opened_;
}

// Counts every call, whether or not it is scripted to fail.
int FakeHidapi::init() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.inits;
    return initFails_ ? -1 : 0;
}

int FakeHidapi::exit() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.exits;
    return 0;
}

// A zero vendor or product ID matches any value. liveLists is raised only for a non-empty result,
// because hid_enumerate then returns null and hid_free_enumeration skips listFreed for null, which
// keeps the count balanced.
std::vector<HidInterface> FakeHidapi::enumerate(uint16_t vendorId, uint16_t productId) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.enumerations;
    std::vector<HidInterface> list;
    for (const auto& i : interfaces_)
        if ((vendorId == 0 || i.vendorId == vendorId) && (productId == 0 || i.productId == productId))
            list.push_back(i);
    if (!list.empty()) ++counts_.liveLists;
    return list;
}

void FakeHidapi::listFreed() {
    std::lock_guard<std::mutex> lock(mutex_);
    --counts_.liveLists;
}

// Only listed interfaces can be opened, so an unplugged or never-listed path fails with ENOENT,
// and one marked not to open fails with its openErrno. handles_ tracks the new Handle so unplug
// can mark it gone.
FakeHidapi::Handle* FakeHidapi::open(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(interfaces_.begin(), interfaces_.end(),
                           [&](const HidInterface& i) { return i.path == path; });
    if (it == interfaces_.end()) {
        errno = ENOENT;
        return nullptr;
    }
    if (!it->opens) {
        errno = it->openErrno;
        return nullptr;
    }
    auto* h = new Handle{path};
    handles_.push_back(h);
    ++counts_.opens;
    ++counts_.openHandles;
    opened_.push_back(path);
    return h;
}

// The Handle is deleted after the lock is released; no other thread may still be inside read or
// write with it, since both dereference it.
void FakeHidapi::close(Handle* h) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handles_.erase(std::remove(handles_.begin(), handles_.end(), h), handles_.end());
        --counts_.openHandles;
    }
    delete h;
}

// Order matters: a gone handle fails with ENODEV before any scripted result, and Fails returns
// before the report is recorded, so written() holds only Written and Short writes. The responder
// runs with mutex_ held, so it must not call back into FakeHidapi. Its answers are appended as
// Report steps after anything already queued on that path. Short reports one byte less: a 64-byte
// write returns 63.
int FakeHidapi::write(Handle* h, const uint8_t* data, size_t length) {
    std::vector<Bytes> answers;
    int result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_.writes;
        if (h->gone) {
            errno = ENODEV;
            return -1;
        }
        auto mode = writeResults_.count(h->path) ? writeResults_[h->path] : WriteResult::Written;
        if (mode == WriteResult::Fails) {
            errno = EIO;
            return -1;
        }
        Bytes report(data, data + length);
        written_[h->path].push_back(report);
        if (responder_) answers = responder_(report);
        for (auto& a : answers) reads_[h->path].push_back(readReport(std::move(a)));
        result = mode == WriteResult::Short ? int(length) - 1 : int(length);
    }
    changed_.notify_all();
    return result;
}

// Blocks only when the handle is live and nothing is queued. blockedReaders_ is raised and
// notified before waiting so waitBlockedRead can see it, and a negative timeout waits without
// limit. After the wait, gone wins and returns -1 without setting errno; an empty queue means the
// time ran out and gives 0. Taking a step notifies waitReadsTaken. A report longer than length is
// cut: 65 bytes into a 64-byte buffer copies and returns 64.
int FakeHidapi::read(Handle* h, uint8_t* data, size_t length, int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++counts_.reads;
    auto ready = [&] { return h->gone || !reads_[h->path].empty(); };
    if (!ready()) {
        ++blockedReaders_[h->path];
        changed_.notify_all();
        if (milliseconds < 0)
            changed_.wait(lock, ready);
        else
            changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
        --blockedReaders_[h->path];
    }
    if (h->gone) return -1;
    auto& queue = reads_[h->path];
    if (queue.empty()) return 0;
    ReadStep step = std::move(queue.front());
    queue.pop_front();
    changed_.notify_all();
    switch (step.kind) {
    case ReadStep::EmptySlice:
        return 0;
    case ReadStep::Error:
        errno = step.error;
        return -1;
    case ReadStep::Report:
        break;
    }
    const size_t n = std::min(length, step.report.size());
    std::memcpy(data, step.report.data(), n);
    return int(n);
}

}  // namespace kpad::test

// ---- The hidapi functions the backend links against ----

using kpad::test::fakeHidapi;

// hidapi declares hid_device as this incomplete struct, so the library completes it here to carry
// a Handle.
struct hid_device_ {
    kpad::test::FakeHidapi::Handle* handle;
};

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) { return fakeHidapi().init(); }

int HID_API_EXPORT HID_API_CALL hid_exit(void) { return fakeHidapi().exit(); }

// Links nodes in enumeration order through a pointer to the last next field. calloc leaves every
// unset field zero and each next null until the following node is linked. An empty match returns
// null.
struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    for (const auto& i : fakeHidapi().enumerate(vendor_id, product_id)) {
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(i.path.c_str());
        info->vendor_id = i.vendorId;
        info->product_id = i.productId;
        info->usage_page = i.usagePage;
        info->interface_number = i.interfaceNumber;
        info->bus_type = HID_API_BUS_USB;
        *tail = info;
        tail = &info->next;
    }
    return head;
}

// Frees each node's strdup'd path, then the node. listFreed is reported once per non-null list,
// matching enumerate, which counts only non-empty lists.
void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    if (!devs) return;
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs);
        devs = next;
    }
    fakeHidapi().listFreed();
}

// A failed open returns null with errno as FakeHidapi::open set it.
HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    auto* h = fakeHidapi().open(path);
    return h ? new hid_device{h} : nullptr;
}

// A null device is ignored. Otherwise the Handle is released first, then its wrapper.
void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
    if (!dev) return;
    fakeHidapi().close(dev->handle);
    delete dev;
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length) {
    return fakeHidapi().write(dev->handle, data, length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length,
                                                 int milliseconds) {
    return fakeHidapi().read(dev->handle, data, length, milliseconds);
}

}  // extern "C"
