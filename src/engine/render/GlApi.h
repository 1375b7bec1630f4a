#pragma once
// The OpenGL declarations the renderer is written against: libepoxy on the desktop (it loads
// the driver's functions), the system's OpenGL ES 3.0 header in the browser build (WebGL 2).
// Everything the renderer calls exists in both.

#ifdef CURBSIDE_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
