// DirectShow: the filter graph that plays media files, with its control, event and seeking interfaces.
//
// The layer's graph renders nothing: every file gives an empty graph that runs and stops without a sound and
// without events. (The system's one user, the mp3 track player, is switched off.)
#pragma once

#include "platform/win32.h"

#include <cstdint>

typedef int64_t LONGLONG;
typedef intptr_t LONG_PTR;

#define VFW_E_CANNOT_RENDER ((HRESULT)0x80040218)
#define E_ABORT ((HRESULT)0x80004004)

// Event codes.
#define EC_COMPLETE 0x01

// Seeking flags.
#define AM_SEEKING_NoPositioning 0x0
#define AM_SEEKING_AbsolutePositioning 0x1

extern const CLSID CLSID_FilterGraph;
extern const IID IID_IGraphBuilder;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaEventEx;
extern const IID IID_IMediaSeeking;

class IGraphBuilder : public IUnknown {
public:
    virtual HRESULT RenderFile(const WCHAR* file, const WCHAR* playList) = 0;
};

class IMediaControl : public IUnknown {
public:
    virtual HRESULT Run() = 0;
    virtual HRESULT Stop() = 0;
};

class IMediaEventEx : public IUnknown {
public:
    // The next event, waiting at most timeout milliseconds; E_ABORT when none came.
    virtual HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) = 0;
    virtual HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};

class IMediaSeeking : public IUnknown {
public:
    virtual HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) = 0;
};
