// What the library's read-back callbacks delivered (the turbo table, the key
// map, a macro stream), for the tests that read through them. The callbacks
// run on the calling thread; the lock keeps the record honest all the same.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kpad::test::callbacks {

inline std::mutex seenMutex;  // guards the three vectors below
inline std::vector<std::string> turboCalls;
inline std::vector<std::pair<int, int>> keyMapSeen;
inline std::vector<int> macroSeen;

inline void onClear() {
    std::lock_guard<std::mutex> lock(seenMutex);
    turboCalls.push_back("clear");
}
inline void onInsert(int button, int first, int second) {
    std::lock_guard<std::mutex> lock(seenMutex);
    turboCalls.push_back("insert " + std::to_string(button) + " " + std::to_string(first) + " " +
                         std::to_string(second));
}
inline void onKeyMap(int source, int target) {
    std::lock_guard<std::mutex> lock(seenMutex);
    keyMapSeen.emplace_back(source, target);
}
inline void onMacroByte(int b) {
    std::lock_guard<std::mutex> lock(seenMutex);
    macroSeen.push_back(b);
}

// A copy of one of the records, taken under the lock.
template <class T>
T seen(const T& v) {
    std::lock_guard<std::mutex> lock(seenMutex);
    return v;
}

inline void forget() {
    std::lock_guard<std::mutex> lock(seenMutex);
    turboCalls.clear();
    keyMapSeen.clear();
    macroSeen.clear();
}

}  // namespace kpad::test::callbacks
