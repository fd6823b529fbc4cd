// Saves and blocking calls: one blocking library call off the calling thread
// while it keeps handling its events (the command-line tool), and what a save
// procedure works on.
#pragma once

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Runs task on a new thread and returns its result; meanwhile the calling
// thread keeps handling its Qt events. An exception of the task is rethrown
// here after the thread has been joined.
int runBlockingTask(std::function<int()> task);

// What a save procedure works on and reports: the profile it started with (a
// save never follows a later change of profile), and whether the controller
// confirmed every device call. Setters go through send(): after the first
// call that was not confirmed the save has stopped, and the setters after it
// are skipped instead of each waiting out its own time-out. The bracket's end
// goes through check(), so it is still sent once and the controller does not
// stay inside the bracket. A save that works makes every call in its order.
class SaveContext {
public:
    SaveContext(int profileNo, int profileIndex) : profileNo_(profileNo), profileIndex_(profileIndex) {}

    int profileNo() const { return profileNo_; }       // 1-4
    int profileIndex() const { return profileIndex_; } // 0-3, -1 when no profile was opened

    // Calls setter(args...) unless the save has stopped, and records its
    // result: ctx.send(SetX, a, b). false when skipped.
    template <class Setter, class... Args>
    bool send(Setter&& setter, Args&&... args)
    {
        if (failed_)
            return false;
        return check(std::invoke(std::forward<Setter>(setter), std::forward<Args>(args)...));
    }
    // Records the result of a call that is made in any case (the bracket's
    // end); a false one stops the save. Returns confirmed, so a call reads
    // ctx.check(EndSaveProfileCmd(i)).
    bool check(bool confirmed)
    {
        if (!confirmed)
            failed_ = true;
        return confirmed;
    }
    bool confirmed() const { return !failed_; }

private:
    int profileNo_;
    int profileIndex_;
    std::atomic<bool> failed_{false};
};

using SaveProcedure = std::function<void(SaveContext&)>;
