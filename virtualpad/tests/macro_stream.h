// Decodes the macro byte stream (as GetMacroCmd delivers it) the way the
// macro page does, from byte 5 on. Empty when the stream is cut short.
#pragma once

#include <cstdint>
#include <vector>

#include "controller_state.h"

namespace kvpad::test {

inline std::vector<Macro> parseMacroStream(const std::vector<uint8_t>& s) {
    std::vector<Macro> list;
    size_t i = 4, n = s.size();
    while (i + 7 < n) {
        Macro m;
        m.key = s[i + 1];
        m.loopMode = s[i + 2];
        m.interval = static_cast<uint32_t>(s[i + 3]) << 24 | s[i + 4] << 16 | s[i + 5] << 8 | s[i + 6];
        int steps = s[i + 7];
        i += 7;
        for (int k = 0; k < steps; ++k) {
            if (i + 7 > n) return {};
            MacroStep st;
            st.index = s[i + 1];
            st.hold = static_cast<uint16_t>(s[i + 2] << 8 | s[i + 3]);
            st.gap = static_cast<uint16_t>(s[i + 4] << 8 | s[i + 5]);
            int keys = s[i + 6];
            i += 6;
            for (int j = 0; j < keys; ++j) {
                if (i + 1 >= n) return {};
                st.keys.push_back(s[++i]);
            }
            m.steps.push_back(st);
        }
        list.push_back(m);
    }
    return list;
}

}  // namespace kvpad::test
