// The controller this program configures, named the same on every page, the
// streamer window and the tray.
#pragma once

constexpr const char* kControllerModel = "KARVONITE T8 Air";
