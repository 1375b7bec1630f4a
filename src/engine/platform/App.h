#pragma once
// The platform's window (or page) and frame loop, and its other services, under one set of
// names for the game's entry point: the SDL back-end on the desktop, the browser's canvas in the
// web build. Both back-ends offer the same operations.

#ifdef __EMSCRIPTEN__
#include "engine/platform/WebApp.h"
#include "engine/platform/WebLinks.h"
namespace engine::platform {
using App = WebApp;
using PlatformLinks = WebLinks;
}  // namespace engine::platform
#else
#include "engine/platform/SdlApp.h"
#include "engine/platform/SdlLinks.h"
namespace engine::platform {
using App = SdlApp;
using PlatformLinks = SdlLinks;
}  // namespace engine::platform
#endif
