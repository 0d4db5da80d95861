// Control of the headless host, for tests and benchmarks: a virtual clock, events scheduled on it, the frames
// presented, the message boxes shown, and faults to inject into named platform functions.
#pragma once

#include "platform/host/host.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Puts the host back to its start: clock at its start value, no events, frames, boxes or faults.
void Reset();

// The virtual clock (host::Milliseconds). It moves only when set, advanced, or waited on.
void SetClock(uint32_t ms);
void AdvanceClock(uint32_t ms);
uint32_t Clock();

// The wall clock (host::LocalTime); fixed at 2004/3/7 9:05:12 until set.
void SetLocalTime(const host::DateTime& time);

// Events become ready once the clock reaches their time; events of one time come in the order scheduled.
void ScheduleEvent(uint32_t atMs, host::EventKind kind);
// key is a name of the key table ("Z", "Up", "LeftCtrl", "Escape"); false when the name is unknown.
bool ScheduleKey(uint32_t atMs, const char* key, bool down);

// True while the key of the DirectInput key number is down.
bool KeyStateDown(int dik);

// The window as the platform left it.
bool WindowOpen();
bool Fullscreen();
bool CursorVisible();

// Frames given to host::Present, counted from 1. The hook, when set, sees every frame as it comes.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows from the top, pitch = width
    bool repeat = false;          // presented as the picture of the frame before
};
int FrameCount();
const Frame& LastFrame();
void SetFrameHook(std::function<void(int index, const Frame& frame)> hook);
// Writes a frame as an 8-bit RGB PNG file; false when it cannot be written.
bool SavePng(const Frame& frame, const char* path);

// Message boxes shown, in order (caption and text as the platform gave them, UTF-8).
struct Box {
    std::string caption;
    std::string text;
};
const std::vector<Box>& Boxes();

// count more calls of the named platform function fail: the first count calls from now, once the first after
// calls have passed, that do not fail already (after 1, count 1: the second call from now fails).
void FailNext(const char* function, int count = 1, int after = 0);

// Sound: the audio sources are mixed for the time the clock advances (44100 frames a second). From
// StartAudioCapture on, the mix is kept: interleaved 16-bit left and right samples.
void StartAudioCapture();
const std::vector<int16_t>& AudioCapture();

// Game controllers: none until a test attaches one (until Reset). OpenJoystickCount counts the controllers
// that the platform holds open.
void AttachJoystick(const char* name, int axes, int buttons, int hats);
int OpenJoystickCount();

} // namespace headless
