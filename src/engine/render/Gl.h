#pragma once

// The one place that picks the OpenGL header. The renderer keeps to what OpenGL 3.3 core and OpenGL ES 3.0
// (WebGL 2) share, so the same calls serve a desktop context and a browser build; shaders start with
// GLSL_VERSION_LINE.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define YOLK_GLSL_VERSION_LINE "#version 300 es\nprecision mediump float;\n"
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#define YOLK_GLSL_VERSION_LINE "#version 330 core\n"
#endif
