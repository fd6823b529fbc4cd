#include "firmware/frames.h"

#include <algorithm>

#include "firmware.h"

namespace kvpad::fw {

Report frame(uint8_t code, std::initializer_list<uint8_t> rest) {
    Report r(kReportSize, 0);
    r[0] = kInputReportId;
    size_t n = 2 + rest.size();  // frame bytes d[0..n-1]
    r[1] = static_cast<uint8_t>(n + 1);
    r[2] = code;
    std::copy(rest.begin(), rest.end(), r.begin() + 3);
    r[1 + n] = 0x01;
    return r;
}

Report frame(uint8_t code, const std::vector<uint8_t>& rest, bool terminator) {
    Report r(kReportSize, 0);
    r[0] = kInputReportId;
    size_t count = std::min<size_t>(rest.size(), kReportSize - 4);
    size_t n = 2 + count;
    r[1] = static_cast<uint8_t>(n + 1);
    r[2] = code;
    std::copy(rest.begin(), rest.begin() + count, r.begin() + 3);
    if (terminator) r[1 + n] = 0x01;
    return r;
}

Report subAnswer(uint8_t code, int sub, bool ok, std::vector<uint8_t> values) {
    values.insert(values.begin(), {static_cast<uint8_t>(sub), static_cast<uint8_t>(ok ? 1 : 0)});
    return frame(code, values);
}

void be(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// The library keeps fragment 1 from d[0] up to d[L-2], middle fragments from
// d[s] up to d[L-2] and the last from d[s] up to d[L-1] (s = 4, or 5 after a
// sub-code), so L is set per fragment to hand over exactly the body bytes.
// Always two fragments at least: a single one would be taken whole, zero
// padding included.
void fragmented(uint8_t code, int sub, const std::vector<uint8_t>& body, std::vector<Report>& out) {
    const size_t s = sub > 0 ? 5 : 4;
    const size_t maxBody = 62 - s;  // keeps every L below 63
    size_t n = std::max<size_t>(2, (body.size() + maxBody - 1) / maxBody);
    n = std::min<size_t>(n, 255);
    size_t per = std::min(maxBody, (body.size() + n - 1) / n);
    size_t pos = 0;
    for (size_t k = 1; k <= n; ++k) {
        size_t len = std::min(per, body.size() - std::min(pos, body.size()));
        if (k == n) len = std::min(maxBody, body.size() - std::min(pos, body.size()));
        Report r(kReportSize, 0);
        uint8_t* d = r.data() + 1;
        d[1] = code;
        if (sub > 0) {
            d[2] = static_cast<uint8_t>(sub);
            d[3] = static_cast<uint8_t>(n);
            d[4] = static_cast<uint8_t>(k);
        } else {
            d[2] = static_cast<uint8_t>(n);
            d[3] = static_cast<uint8_t>(k);
        }
        std::copy(body.begin() + pos, body.begin() + pos + len, d + s);
        if (k < n) {
            d[0] = static_cast<uint8_t>(s + len + 1);
            d[s + len] = 0x01;
        } else {
            d[0] = static_cast<uint8_t>(s + len);
        }
        r[0] = kInputReportId;
        out.push_back(std::move(r));
        pos += len;
    }
}

uint16_t clamp16(Clock::duration d) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return static_cast<uint16_t>(std::clamp<long long>(ms, 0, 0xFFFF));
}

}  // namespace kvpad::fw
