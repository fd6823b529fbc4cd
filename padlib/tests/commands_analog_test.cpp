// Stick, trigger and motion settings, calibrations, gyro options.
#include <gtest/gtest.h>

#include "commands_cases.h"

namespace kpad::test {
namespace {

// Adds nothing to CommandTest: each test passes its table to runCases, which scripts the answers
// by code byte and compares the result and every written report.
class AnalogCommands : public CommandTest {};

// In each report here, byte 1 counts the bytes after byte 0 (SetTrigger's 8 bytes carry 7), and
// byte 2 is the code that script matches answers on.
TEST_F(AnalogCommands, ExportsWriteTheirReportsAndReadTheAnswers) {
    // Arguments travel as bytes: 95 is 0x5F and 33 is 0x21. SetBodyFeelCmd({1000,1,1,2,3,4,5,6})
    // sends enabled 1, enableMapping 2, triggerMode 3, triggerKey 6, deadZone 4, sensitivity 03
    // E8, then mappingMode 5. The gyro reads return the answer's third byte (9 for left, 0 for
    // right) or the echoed sub-code. SetLeftGyroStatus is true on a third byte of 1 and false on
    // 2, while SetGyroState(3,1) writes the same report and stays true on that 2.
    runCases({
        {"RockerCurveSet", [] { return RockerCurveSet(1, {5, 95, 33, 66, 0}, {5, 95, 34, 67, 1}); },
         {report({5, 0x0E, 0x3F, 1, 5, 0x5F, 0x21, 0x42, 0, 5, 0x5F, 0x22, 0x43, 1, 1})},
         {answer(0x3F, {1})}, true},
        {"RockerOtherSet, 256 travels as 0", [] { return RockerOtherSet({1, 2, 3, 4, 5}, {6, 7, 8, 9, 256}); },
         {report({5, 0x0D, 0x59, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1})}, {answer(0x59, {1})}, true},
        {"RockerLinearSet", [] { return RockerLinearSet({1, 2, 3, 4}, {5, 6, 7, 8}); },
         {report({5, 0x0B, 0x3E, 1, 2, 3, 4, 5, 6, 7, 8, 1})}, {answer(0x3E, {1})}, true},
        {"SetTrigger", [] { return SetTrigger(1, 50, 0, 60); }, {report({5, 7, 0x54, 1, 50, 0, 60, 1})},
         {answer(0x54, {1})}, true},
        {"SetTriggerDeadZone", [] { return SetTriggerDeadZone(5, 95, 5, 95); },
         {report({5, 7, 0x39, 5, 0x5F, 5, 0x5F, 1})}, {answer(0x39, {0})}, true},
        {"SetTriggerCurve", [] { return SetTriggerCurve({1, 2, 3, 4}, {5, 6, 7, 8}); },
         {report({5, 0x0B, 0x5A, 1, 2, 3, 4, 5, 6, 7, 8, 1})}, {answer(0x5A, {1})}, true},
        // sensitivity 1000 is 03 E8; reverseY (field 2) is not sent.
        {"SetBodyFeelCmd", [] { return SetBodyFeelCmd({1000, 1, 1, 2, 3, 4, 5, 6}); },
         {report({5, 0x0B, 0x5B, 1, 2, 3, 6, 4, 0x03, 0xE8, 5, 1})}, {answer(0x5B, {1})}, true},
        {"RockerCalibration", [] { return RockerCalibration(); }, {report({5, 3, 0x55, 1})}, {answer(0x55, {1})}, true},
        {"RockerCalibrationEnd", [] { return RockerCalibrationEnd(); }, {report({5, 3, 0x56, 1})}, {answer(0x56, {1})}, true},
        {"RockerCalibrationFinish", [] { return RockerCalibrationFinish(); }, {report({5, 3, 0x57, 1})}, {answer(0x57, {1})}, true},
        {"HandleFeelCalibration", [] { return HandleFeelCalibration(); }, {report({5, 3, 0x41, 1})}, {answer(0x41, {1})}, true},
        {"HandleFeelCalibrationEnd", [] { return HandleFeelCalibrationEnd(); }, {report({5, 3, 0x42, 1})}, {answer(0x42, {1})}, true},
        {"HandleFeelCalibrationFinish", [] { return HandleFeelCalibrationFinish(); }, {report({5, 3, 0x43, 1})}, {answer(0x43, {1})}, true},
        {"GetLeftGyroStatus", [] { return GetLeftGyroStatus(); }, {report({5, 5, 0x6A, 1, 3, 1})},
         {answer(0x6A, {1, 0, 9})}, 9},
        {"SetLeftGyroStatus", [] { return SetLeftGyroStatus(1); }, {report({5, 6, 0x6A, 2, 3, 1, 1})},
         {answer(0x6A, {2, 0, 1})}, true},
        {"SetLeftGyroStatus refused by the controller", [] { return SetLeftGyroStatus(1); },
         {report({5, 6, 0x6A, 2, 3, 1, 1})}, {answer(0x6A, {2, 0, 2})}, false},
        {"GetRightGyroStatus", [] { return GetRightGyroStatus(); }, {report({5, 5, 0x6A, 1, 4, 1})},
         {answer(0x6A, {1, 0, 0})}, 0},
        {"SetRightGyroStatus", [] { return SetRightGyroStatus(0); }, {report({5, 6, 0x6A, 2, 4, 0, 1})},
         {answer(0x6A, {2, 0, 1})}, true},
        {"SetGyroState: any non-zero status", [] { return SetGyroState(3, 1); }, {report({5, 6, 0x6A, 2, 3, 1, 1})},
         {answer(0x6A, {2, 0, 2})}, true},
        {"GetGyroMode: the echoed sub-code", [] { return GetGyroMode(); }, {report({5, 4, 0x6A, 4, 1})},
         {answer(0x6A, {4})}, 4},
        {"GetGyroModeStatus", [] { return GetGyroModeStatus(2, 3); }, {report({5, 7, 0x6A, 5, 1, 2, 3, 1})},
         {answer(0x6A, {5})}, 5},
        {"SetGyroModeStatus", [] { return SetGyroModeStatus(2, 3, 4); },
         {report({5, 8, 0x6A, 6, 1, 2, 3, 4, 1})}, {answer(0x6A, {6})}, 6},
    });
}

// With nothing scripted, each case still writes its one report, and the export must give its
// failure value.
TEST_F(AnalogCommands, WithoutAnswerEachKindFails) {
    // Three kinds of failure value: a bool setter gives false (0), and both a value read and an
    // echoed-sub-code read give -1, so -1 marks no answer, not a status.
    runCases({
        // A failed exchange is no longer reported as success.
        {"SetBodyFeelCmd", [] { return SetBodyFeelCmd({1000, 0, 1, 0, 0, 0, 0, 0}); },
         {report({5, 0x0B, 0x5B, 1, 0, 0, 0, 0, 0x03, 0xE8, 0, 1})}, {}, false},
        {"value", [] { return GetLeftGyroStatus(); }, {report({5, 5, 0x6A, 1, 3, 1})}, {}, -1},
        {"echoed sub-code", [] { return GetGyroMode(); }, {report({5, 4, 0x6A, 4, 1})}, {}, -1},
    });
}

}  // namespace
}  // namespace kpad::test
