// The program's start: Init() on a bus where socket files sorted before the
// controller do not behave and the controller itself is busy with another
// client (a first copy of the program). Init must return soon, and the
// controller must be reported once the other client lets go. A process of
// its own: the library is initialised once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "fake_device.h"
#include "karvonitepad.h"
#include "odd_socket.h"

namespace kpad::test {
namespace {

std::mutex presenceMutex;  // guards presence
std::condition_variable presenceChanged;
std::vector<int> presence;

void onPresence(int present) {
    {
        std::lock_guard<std::mutex> lock(presenceMutex);
        presence.push_back(present);
    }
    presenceChanged.notify_all();
}

// Connects like another program and keeps the connection until closed.
class OtherClient {
public:
    explicit OtherClient(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            throw std::runtime_error("cannot connect to " + path);
    }
    ~OtherClient() { close(); }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

TEST(StartUp, OddSocketsDoNotBlockInitAndABusyControllerIsFoundWhenFree) {
    FakeBus bus;
    bus.setAsProcessBus();
    OddSocket stuck(bus.dir(), "a-stuck", Oddity::NeverAccepts);
    OddSocket full(bus.dir(), "b-full", Oddity::QueueFull);
    FakeDevice ctl(bus.dir(), "c-ctl");
    ctl.setRule([](const Bytes& out) { return std::vector<Bytes>{answer(out[2], {1})}; });
    OtherClient first(bus.dir() + "/c-ctl");
    ASSERT_TRUE(ctl.waitConnected(3000));

    // Generous bound: only a search that blocks can exceed it. If it does,
    // closing the sockets frees it.
    std::promise<bool> initResult;
    auto found = initResult.get_future();
    std::thread init([&] { initResult.set_value(dllInit()); });
    const bool inTime = found.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    if (!inTime) {
        stuck.close();
        full.close();
        first.close();
    }
    init.join();
    ASSERT_TRUE(inTime) << "Init blocked on a socket";
    EXPECT_FALSE(found.get()) << "the controller was busy";
    EXPECT_EQ(GetLastErr(), 3);
    ASSERT_TRUE(SetFindDeviceFunc(onPresence));

    // No file changes from here on: only trying the busy controller again
    // can find it.
    first.close();
    {
        std::unique_lock<std::mutex> lock(presenceMutex);
        EXPECT_TRUE(presenceChanged.wait_for(lock, std::chrono::seconds(5), [] { return !presence.empty(); }))
            << "the controller was not found after the other client quit";
        EXPECT_EQ(presence, std::vector<int>{1});
    }
    EXPECT_TRUE(setMode(2));
}

}  // namespace
}  // namespace kpad::test
