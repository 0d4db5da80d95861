// The Windows interfaces the system calls (user, graphics device, kernel, shell path, multimedia timer),
// written for Linux on top of platform/host. Only what the system uses is declared; every type keeps its
// Windows name and its 32-bit width.
#pragma once

#include "platform/win32/com.h"
#include "platform/win32/find.h"
#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"
#include "platform/win32/memory.h"
#include "platform/win32/strings.h"
#include "platform/win32/types.h"
#include "platform/win32/user.h"
