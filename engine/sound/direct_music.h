// tpCDirectMusic: a DirectMusic player with its performance, default audio path and loader.
#pragma once

#include "platform/win32.h"

class tpCDirectMusic {
public:
    tpCDirectMusic();
    virtual ~tpCDirectMusic();
    virtual bool CreateAudio(HWND* window);
    virtual void ReleaseAudio();
};

extern tpCDirectMusic g_Sound;
extern tpCDirectMusic g_SoundMidi;
