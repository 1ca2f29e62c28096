#pragma once
// The front form's three-dimensional view: an OpenGL window of the
// fixed-function pipeline (a compatibility profile) that lights and draws
// the decorative beam model while a 50 ms timer turns the camera; a click
// stops or resumes the turning. Without a rendering context the view stays
// blank after the message.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "cellbeam/drawing/beam_model.h"

class QOpenGLFunctions_1_1;

namespace cellbeam {

inline constexpr const char* kTextNoRenderingContext = "Erzeugung des Renderingkontexts schlug fehl.";
inline constexpr const char* kTextOldOpenGl = "Diese OpenGL version ist veraltet.";

class TGLSurface;

class TGLControl : public QWidget {
 public:
  explicit TGLControl(QWidget* parent = nullptr);
  ~TGLControl() override;

  QColor Background() const { return background_; }
  // Nothing when unchanged; otherwise the clear colour and a repaint.
  void SetBackground(const QColor& colour);
  int BackgroundApplied() const { return backgroundApplied_; }

  // The viewport, its height never 0.
  const TViewProjection& Projection() const { return projection_; }
  // The context's functions while it is current; null without a context.
  QOpenGLFunctions_1_1* Gl() const { return gl_; }
  // The message of a failed start ("" when the view runs).
  const char* Failure() const { return failure_; }

  std::function<void(TGLControl&)> OnSetup;
  std::function<void(TGLControl&)> OnRender;
  std::function<void()> OnClick;

  void ResizeViewport(int width, int height);
  // Repaints the view.
  void Invalidate();
  // The last frame; empty without a context.
  QImage GrabFrame();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  friend class TGLSurface;
  void Initialize();
  void Resize(int width, int height);
  void Render();
  void SetupProjection();
  void ApplyBackground();

  TGLSurface* surface_ = nullptr;

  QColor background_{218, 242, 254};
  int backgroundApplied_ = 0;
  TViewProjection projection_;
  QOpenGLFunctions_1_1* gl_ = nullptr;
  const char* failure_ = "";
  bool failureShown_ = false;
};

// The scene's lights and material (with the context current).
void SetupBeamScene(QOpenGLFunctions_1_1& gl);
// The two beams seen from the camera.
void RenderBeamScene(QOpenGLFunctions_1_1& gl, const TOrbitCamera& camera, const TBeamModel& plain,
                     const TBeamModel& raised);

}  // namespace cellbeam
