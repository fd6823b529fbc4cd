// The --state file, held by one controller at a time.
#pragma once

#include <string>

#include "controller_state.h"

namespace kvpad {

// The controller's memory file for as long as the controller runs. It holds
// an exclusive flock() on the file itself; each new version is locked before
// it is renamed over the old one, so a second controller on the same file
// is refused at any moment. Only a regular file (or a missing one) is used;
// a symbolic link is followed and its target rewritten in place of it.
//
// Not thread-safe: the owner calls open(), then save() from one thread at a
// time, then close().
class StateFile {
public:
    StateFile() = default;
    ~StateFile() { close(); }
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;

    // Takes the file and loads it. A missing file is created with the
    // factory state; a corrupt one is kept as TARGET.bad (TARGET.bad.1 ...
    // when that name is taken: an earlier copy is never replaced) and
    // replaced by the factory state (said in *warning). False, with the
    // reason in *error and nothing changed, when the path is not a regular
    // file, another controller holds it, or it cannot be read or written.
    bool open(const std::string& path, ControllerState& out, std::string* warning, std::string* error);
    // Replaces the file: temp file beside it, flushed, locked, renamed over it.
    bool save(const ControllerState& s, std::string* error);
    // Releases the file; another controller may take it then. Idempotent.
    void close();

    bool isOpen() const { return fd_ >= 0; }

private:
    bool load(ControllerState& out, std::string* warning, std::string* error);

    std::string path_;    // as given, for messages
    std::string target_;  // the file it names, symbolic links followed
    int fd_ = -1;         // the current version of target_, locked
};

}  // namespace kvpad
