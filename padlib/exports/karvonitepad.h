/*
 * KarvonitePad: the device library of the KARVONITE T8 Air controller.
 *
 * Every command export builds one 64-byte output report, writes it and waits
 * for the controller's answer: at most 500 ms for the write and 500 ms for the
 * answer. Commands from several threads are serialised; a second caller waits
 * until the first command is answered or has timed out.
 *
 * Result kinds used below:
 *   acknowledged  true when the controller answered in time
 *   status 1      true when the answer's status byte is exactly 1
 *   value         a byte of the answer, or -1 without an answer
 *   record        filled through the caller's pointer; zeros without an answer
 *                 unless stated otherwise
 * An answer that is read beyond its status byte counts only when it arrived
 * whole: every report of a multi-report answer, in order, none cut short of
 * its frame length. One that did not gives the same failure value as no
 * answer, and its callbacks report nothing of it.
 * "init-checked" exports return their failure value at once before Init().
 * The others are safe before Init() too: they fail because no device is open.
 * A null record pointer, or a list or payload that cannot fit one report, is
 * refused: the failure value, and nothing is sent.
 *
 * Callbacks registered here run on the library's own threads (presence: the
 * device-watch thread; reports: the dispatcher thread; read-back entries: the
 * caller's thread). They must return quickly and must not block on the caller.
 */
#ifndef KARVONITEPAD_H
#define KARVONITEPAD_H

#include <stdbool.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#include "karvonitepad_types.h"

#if defined(_WIN32)
#define KPAD_API __declspec(dllexport)
#else
#define KPAD_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Initialisation and errors ---- */

/* Starts the library's threads (once) and searches for the controller. */
KPAD_API void Init(void);
/* As Init(); true when a controller was found and opened. */
KPAD_API bool dllInit(void);
/* 0 nothing failed, 1 I/O without an open device, 3 enumeration found no
 * controller; -1 before Init(). Never reset. */
KPAD_API int GetLastErr(void);

/* The open interface: IDs and path (NUL-terminated, cut to fit). false, and
 * *out zero-filled, when no controller is open or out is null. */
KPAD_API bool KpGetDeviceInfo(KpDeviceInfo* out);

/* ---- Why no controller is open (records: karvonitepad_types.h) ---- */

/* init-checked; the verdict (KP_DIAG_*) with *out filled, -1 before Init or
 * for a null pointer (*out zero-filled when given). Every interface the
 * library does not hold is opened and closed again; virtual-bus sockets are
 * tried together, and the call returns within about a second whatever the
 * bus holds (notExamined counts what it had no time for). Still, call it
 * where waiting does no harm. A virtual-bus socket that accepts but never
 * sends its descriptor is reported with ETIMEDOUT (not answering), one whose
 * listen queue is full with EBUSY. KP_DIAG_OPENABLE also starts a search on
 * the device-watch thread, reported like an arrival (presence callback 1). */
KPAD_API int KpDiagnose(KpDiagnosis* out);

/* ---- Presence and status callbacks (first registration wins; false before Init) ---- */
KPAD_API bool SetFindDeviceFunc(KpPresenceFn fn);
KPAD_API bool SetLinkStateBackFunc(KpLinkStateFn fn);
KPAD_API bool SetPowerBackFunc(KpPowerFn fn);

/* ---- Report callbacks ---- */
/* First wins per slot, no init check; returns the stick slot's content. */
KPAD_API KpStickFn SendButtonTest(KpButtonsFn buttons, KpTriggerFn trigger, KpUnusedFn unused3,
                                  KpUnusedFn unused4, KpStickFn stick);
/* Overwrites. */
KPAD_API void setRockerDataBackFunc(KpRockerDataFn fn);
/* First wins, no init check; returns the slot's content. */
KPAD_API KpCalibrationFn feelRockback(KpCalibrationFn fn);
/* Overwrite; true. */
KPAD_API bool addcombVecCmd(KpByteFn fn);
KPAD_API bool addMacroDescCmd(KpMacroDescFn fn);
KPAD_API bool MacroRecordReportEndBackFunc(KpVoidFn fn);
/* First wins; false before Init. */
KPAD_API bool SetStickBackFunc(KpStickStatusFn fn);
KPAD_API bool SetTriggerBackFunc(KpIntPairFn fn);
KPAD_API bool SetTestButtonBackFunc(KpTestButtonsFn fn);
KPAD_API bool SetFPSSwitchBackFun(KpIntFn fn);
KPAD_API bool SetGyroStateCbFunc(KpIntPairFn fn);
KPAD_API bool SetUpdateBackFun(KpIntFn fn);
/* Does nothing. */
KPAD_API void setTriggerDataBackFunc(KpTriggerFn fn);

/* ---- Profiles and key maps ---- */
/* acknowledged; profile 0-3, false without sending for any other. */
KPAD_API bool StartSaveProfile(int profile);
/* acknowledged; the argument is not used. */
KPAD_API bool EndSaveProfileCmd(int profile);
/* 0 and *profile set when answered, -1 without a whole answer (or for a
 * null pointer), -2 for a wrong answer. */
KPAD_API int GetCurrentActiveProfile(int* profile);
/* true when the whole answer arrived and every block of it decoded: *out
 * filled, and the turbo entries reported through InsertMapFunc after one
 * ClearKeyMapFunc call. Otherwise false, *out untouched, and only the
 * ClearKeyMapFunc call. profile 1-4. */
KPAD_API bool GetPropertiesByProfileIndex(int profile, ProfileProperties* out);
/* true when the whole answer arrived and carries every entry its byte count
 * claims: each entry reported through addKeyMap. Otherwise false and nothing
 * reported (never the entries before a lost fragment, never a one-report
 * answer's zero padding as entries). profile 1-4. */
KPAD_API bool GetKeyMap(int profile);
/* acknowledged; target byte of page 0, 1, 2, 3 respectively. */
KPAD_API bool SetYButton2(int button, int target);
KPAD_API bool SetYButton3(int button, int target);
KPAD_API bool SetYButton4(int button, int target);
KPAD_API bool SetYButton5(int button, int target);
/* init-checked; status byte d[4] == 1. */
KPAD_API bool SetYButton(int a, int b, int c);
/* init-checked; value d[4] or -1. */
KPAD_API int GetYButton(int a, int b);
/* acknowledged. */
KPAD_API bool setMode(int mode);
KPAD_API bool SetSwitchMode(int mode);
/* init-checked; d[4] == 1. */
KPAD_API bool SetGamePadMode(int mode);
/* init-checked; value d[4] or -1. */
KPAD_API int GetGamePadMode(void);
/* Writes one report without waiting for an answer; true when it was written. */
KPAD_API bool setHandleMode(int mode);
/* Read-back entry callbacks: overwrite, true, no init check. */
KPAD_API bool ClearKeyMapFunc(KpVoidFn fn);
KPAD_API bool InsertMapFunc(KpInsertMapFn fn);
KPAD_API bool addKeyMap(KpKeyMapFn fn);

/* ---- Sticks, triggers, motion ---- */
/* acknowledged. */
KPAD_API bool RockerCurveSet(int stick, StickAxisGroup x, StickAxisGroup y);
/* acknowledged, init-checked. */
KPAD_API bool RockerOtherSet(StickOtherGroup left, StickOtherGroup right);
/* acknowledged. */
KPAD_API bool RockerLinearSet(StickLinearGroup left, StickLinearGroup right);
/* acknowledged, init-checked. */
KPAD_API bool SetTrigger(int leftEnableMacro, int leftThreshold, int rightEnableMacro,
                         int rightThreshold);
KPAD_API bool SetTriggerDeadZone(int leftStart, int leftStop, int rightStart, int rightStop);
KPAD_API bool SetTriggerCurve(TriggerCurve left, TriggerCurve right);
/* acknowledged. */
KPAD_API bool SetBodyFeelCmd(feelCfg cfg);
/* acknowledged; arguments, where callers pass any, are ignored. */
KPAD_API bool RockerCalibration(void);
KPAD_API bool RockerCalibrationEnd(void);
KPAD_API bool RockerCalibrationFinish(void);
KPAD_API bool HandleFeelCalibration(void);
KPAD_API bool HandleFeelCalibrationEnd(void);
KPAD_API bool HandleFeelCalibrationFinish(void);
/* Gyro, all init-checked. Getters: value d[4] or -1. Setters: d[4] == 1
 * (SetGyroState: d[4] != 0). Mode exports: the echoed sub-code, -1 without
 * an answer, 0 before Init. */
KPAD_API int GetLeftGyroStatus(void);
KPAD_API bool SetLeftGyroStatus(int status);
KPAD_API int GetRightGyroStatus(void);
KPAD_API bool SetRightGyroStatus(int status);
KPAD_API bool SetGyroState(int which, int state);
KPAD_API int GetGyroMode(void);
KPAD_API int GetGyroModeStatus(int a, int b);
KPAD_API int SetGyroModeStatus(int a, int b, int c);

/* ---- Macros and turbo ---- */
/* acknowledged. */
KPAD_API bool StartMacroSetCmd(void);
KPAD_API bool EndMacroSetCmd(int n);
/* One macro step: values 3 and 4 travel as 16-bit big-endian, the others as
 * bytes. acknowledged; false without sending when count is not 0-59 or
 * values is null with count > 0. */
KPAD_API bool SaveMacroRecordCmd(const int32_t* values, int count);
/* init-checked; acknowledged. */
KPAD_API bool SetMacroCircle(int profile, int macroKey, int interval);
/* true when the whole answer arrived: every byte of it reported through
 * addMacUiCombFunc. Otherwise false and nothing reported. */
KPAD_API bool GetMacroCmd(int a);
/* acknowledged. */
KPAD_API bool SetDoubleHintSpeed(int keyCode, int mode, int speed);
/* Overwrite; true. The two "All" registrations do nothing. */
KPAD_API bool addMacUiCombFunc(KpByteFn fn);
KPAD_API bool addMacUiAllFunc(KpUnusedFn fn);
KPAD_API bool addMacUiAllVecFunc(KpUnusedFn fn);

/* ---- Lighting ---- */
/* Two exchanges (colour, then mode); true when both were answered. */
KPAD_API bool SetLightProperty(LightBlock block);
/* true when the whole answer arrived and decoded: *out filled. Otherwise
 * false, *out untouched. */
KPAD_API bool GetLightProperty(LightProperties* out);
/* init-checked. */
KPAD_API bool GetLlightingEffectEnable(int a);
KPAD_API bool SetLightingEnable(int a, int enable);
KPAD_API bool SetQuickLightingEffectEnable(int a, int enable);
KPAD_API int GetQuickLightingEffectEnable(int a);
/* Fills *out; true when the whole answer arrived, else false and zeros. */
KPAD_API bool GetCurrentLightProfile(int value, LightEffectProfile* out);
KPAD_API bool SetLightingEffectProfileID(int a, LightEffectProfile profile);
KPAD_API int GetQuickLightingEffect(int a);
KPAD_API bool SetQuickLightingEffect(int a, int effect);

/* ---- Vibration (not init-checked) ---- */
/* acknowledged; flag 0 first motor, otherwise second motor. */
KPAD_API bool sendVibrate(int flag, int strength);
/* Levels 0-4 for both motors (any other level sends the command without
 * strengths); no result. */
KPAD_API void MotorShackStartTest(int left, int right);
KPAD_API void MotorShackStopTest(void);
/* Start bracket, strengths, end bracket. 0, or -1 without sending for a
 * profile outside 0-3. Levels 0-4 become 0, 25, ..., 100; any other level
 * sends the strength command without strengths. */
KPAD_API int SaveMotorShack(int profile, int left, int right);
/* The strengths alone, for a save bracket the caller has opened
 * (StartSaveProfile ... EndSaveProfileCmd). Levels 0-4 become 0, 25, ..., 100.
 * acknowledged; false without sending when a level is outside 0-4. */
KPAD_API bool SetMotorShakePower(int left, int right);
/* init-checked. */
KPAD_API int GetVibrationStatus(int a);
KPAD_API bool SetVibrationStatus(int a, int status);

/* ---- Device settings, identity, test (init-checked unless stated) ---- */
KPAD_API bool SetAutoSleepTime(int time);
KPAD_API bool SetDeviceDefault(void);
/* true when the whole answer arrived; *out zero-filled otherwise. */
KPAD_API bool getUSBVerify(int which, IdentityRecord* out);
KPAD_API bool getUSBVerifyOld(IdentityRecord* out);
KPAD_API bool GetUpdateState(void);
KPAD_API bool SetTestInputMode(int mode);
/* Not init-checked. values[0] is the command code, values[1..] the payload
 * bytes. acknowledged; false without sending for fewer than 2 or more than 61
 * entries. */
KPAD_API bool SetTestCmd(const int32_t* values, int count);

/* Mouse mode. */
KPAD_API int GetMouseCurrentDPI(void);
KPAD_API bool SetMouseDPI(int dpi);
/* true when the whole answer arrived; *out zero-filled otherwise. */
KPAD_API bool GetMouseDPIList(DpiList* out);
/* The echoed sub-code 4 when answered, -1 without an answer, 0 before Init. */
KPAD_API int GetMouseDPIProfileID(void);
KPAD_API bool SetMouseDPIProfileID(int id);

/* FPS mode and key mapping. */
KPAD_API int GetFPSModeStatus(void);
KPAD_API int GetFPSMode(int a);
KPAD_API bool SetFPSMode(int a, int mode);
KPAD_API int GetFPSKMPButonValue(int a, int b, int c);
KPAD_API bool SetFPSKMP(int a, int b, int c, int d);
/* Writes the key map as UTF-16 JSON text, at most capacityBytes bytes and
 * no terminator (nothing when text is null); returns the full length in
 * bytes, as snprintf does. A walk that lost, repeated or skipped a step, or
 * never reached its count, gives the text of no answer: "[]". */
KPAD_API int GetFPSKMP(int a, int b, char16_t* text, int capacityBytes);

/* Touch pad and track pad. */
KPAD_API int GetTouchPadStatus(void);
KPAD_API bool SetTouchPadStatus(int status);
KPAD_API bool GetTrackpadStatus(int a);
KPAD_API bool SetTrackpadStatus(int a, int status);

#ifdef __cplusplus
}
#endif

#endif /* KARVONITEPAD_H */
