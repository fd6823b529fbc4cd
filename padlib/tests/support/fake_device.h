// A scripted controller on the virtual HID bus, for the library's tests:
// it answers by rule and records every output report it receives.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exchange/bus_descriptor.h"
#include "exchange/protocol.h"

namespace kpad::test {

using Bytes = std::vector<uint8_t>;

using Descriptor = BusDescriptor;

// A private bus directory; exported as KARVONITE_HID_BUS by setAsProcessBus().
class FakeBus {
public:
    FakeBus();
    ~FakeBus();
    const std::string& dir() const { return dir_; }
    void setAsProcessBus() const;

private:
    std::string dir_;
};

// An input report: the input report ID, frame length, code, then the given
// bytes, zero-padded to the report size. The frame length is 3 + rest.size()
// unless given.
Bytes answer(uint8_t code, const Bytes& rest = {}, int frameLength = -1);

class FakeDevice {
public:
    // Answers for one output report (each a complete input report).
    using Rule = std::function<std::vector<Bytes>(const Bytes& outputReport)>;

    FakeDevice(std::string dir, std::string name, Descriptor d = {});
    ~FakeDevice();

    void setRule(Rule rule);           // default: never answer
    void send(const Bytes& report);    // an unsolicited input report
    std::vector<Bytes> received();     // output reports so far
    void clearReceived();
    // Blocks until at least n output reports were received or the time is up.
    bool waitReceived(size_t n, int timeoutMs);
    // Blocks until the library has connected (and the descriptor was sent).
    bool waitConnected(int timeoutMs);
    // Blocks until n connections were accepted in all (short ones included).
    bool waitConnections(size_t n, int timeoutMs);

    void dropConnection();  // closes the connection, keeps serving the file
    void unplug();   // closes the connection and removes the socket file
    void plug();     // serves again under the same name
    bool connected();

private:
    void serve();
    void stopServing();

    std::string dir_, name_, path_;
    Descriptor desc_;
    std::mutex mutex_;  // guards rule_, received_, conn_, connected_, connections_
    std::condition_variable changed_;
    std::shared_ptr<const Rule> rule_;
    std::vector<Bytes> received_;
    int listenFd_ = -1;
    int conn_ = -1;
    int wakeFd_ = -1;  // eventfd: stops serve()
    bool connected_ = false;
    size_t connections_ = 0;
    std::thread thread_;
};

}  // namespace kpad::test
