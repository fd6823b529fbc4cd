// Standard input split into lines, each byte looked at once. A line longer
// than kMaxLine bytes is refused whole: the caller hears of it once and the
// rest of it is skipped up to its newline, so memory stays bounded.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

namespace kvpad {

class LineReader {
public:
    static constexpr size_t kMaxLine = 4096;  // bytes, newline not counted

    // onLine(line) for each complete line, returning false to stop reading
    // (the rest of data is dropped); onTooLong() once per refused line.
    template <class OnLine, class OnTooLong>
    void feed(const char* data, size_t size, OnLine&& onLine, OnTooLong&& onTooLong) {
        const char* end = data + size;
        while (data < end) {
            auto* newline = static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(end - data)));
            const char* stop = newline ? newline : end;
            if (!skipping_) {
                size_t n = static_cast<size_t>(stop - data);
                if (line_.size() + n > kMaxLine) {
                    skipping_ = true;
                    line_.clear();
                    onTooLong();
                } else {
                    line_.append(data, n);
                }
            }
            if (!newline) return;
            data = newline + 1;
            bool go = true;
            if (!skipping_) go = onLine(line_);
            line_.clear();
            skipping_ = false;
            if (!go) return;
        }
    }

    // At the end of input: the last line when it had no newline.
    std::optional<std::string> finish() {
        std::optional<std::string> last;
        if (!skipping_ && !line_.empty()) last = line_;
        line_.clear();
        skipping_ = false;
        return last;
    }

private:
    std::string line_;
    bool skipping_ = false;  // inside a line that was refused
};

}  // namespace kvpad
