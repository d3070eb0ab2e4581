// The OpenGL API of the platform: libepoxy's loader on the desktop (OpenGL 3.3 core or OpenGL ES 3.0),
// WebGL 2 through Emscripten's OpenGL ES 3.0 headers in a browser. The render back end includes this
// instead of a GL header, so it never needs to know which platform it runs on.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::platform {

/// The current context's version as major * 10 + minor (33 for OpenGL 3.3, 30 for ES 3.0).
inline int GlVersion() {
#ifdef __EMSCRIPTEN__
    return 30;  // WebGL 2 is OpenGL ES 3.0
#else
    return epoxy_gl_version();
#endif
}

/// True for desktop OpenGL, false for OpenGL ES and WebGL.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine::platform
