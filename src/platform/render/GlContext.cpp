#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <fmt/format.h>

namespace hunt {
namespace {

std::string EglError(const char* what) { return fmt::format("{} failed (EGL error 0x{:x})", what, eglGetError()); }

// The surfaceless display: needs no window system, works the same on a desktop and in CI.
EGLDisplay SurfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(std::string& error) {
  EGLDisplay display = SurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    error = "no surfaceless EGL display (Mesa's EGL is needed for offscreen rendering)";
    return nullptr;
  }
  if (!eglInitialize(display, nullptr, nullptr)) {
    error = EglError("eglInitialize");
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglError("eglBindAPI(GL ES)");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  // The context never draws to an EGL surface, so it needs no config where EGL allows none.
  EGLContext context =
      eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = EglError("eglCreateContext(GL ES 3.0)");
    return nullptr;
  }
  std::unique_ptr<OffscreenGlContext> made(new OffscreenGlContext());
  made->display_ = display;
  made->context_ = context;
  if (!made->MakeCurrent()) {
    error = EglError("eglMakeCurrent");
    return nullptr;
  }
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  made->renderer_ = name ? name : "unknown";
  return made;
}

OffscreenGlContext::~OffscreenGlContext() {
  if (!context_) return;
  if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  // The display stays initialised: EGL counts no references, and another context of the run may use it.
}

bool OffscreenGlContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace hunt
