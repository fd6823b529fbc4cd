/*
 * Makes a fresh, uniquely named directory under /tmp when constructed and deletes it with
 * everything inside when destroyed; file() joins a name onto that path for use as a path inside
 * it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvpad::test {

// A private directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/kvpad-test-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        path_ = d ? d : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace kvpad::test
