/*
 * Puts a fixed-function OpenGL scene into a Qt widget and draws beam models in it. The control
 * first tries out a short-lived context; when that succeeds it creates an inner surface, whose GL
 * callbacks come back to the control as Initialize, Resize and Render. Initialize fetches the
 * function table gl_, and while that pointer is null the later steps leave GL alone. What is drawn
 * comes from outside through two hooks: OnSetup runs at the end of Initialize, OnRender after each
 * frame's clear. The free functions at the end set up lights and material and draw two models from
 * an orbiting camera.
 */
#include "cellbeam/ui/gl_view.h"

#include <QGuiApplication>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QVBoxLayout>

#include "framecalc/kernel/message_box.h"

namespace cellbeam {

namespace fk = framecalc::kernel;

namespace {

// The compatibility profile is required because the drawing below uses glBegin, the matrix stack
// and built-in lighting, which a core profile does not have. The depth buffer serves the
// GL_DEPTH_TEST that SetupBeamScene turns on.
QSurfaceFormat ViewFormat() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(0);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

// The offscreen platform shows no window at all, so it has no view to
// make and nothing to say about it.
bool ViewPossible() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// Whether a context of the view's kind can be made here.
const char* ContextFailure() {
  QOpenGLContext context;
  context.setFormat(ViewFormat());
  if (!context.create()) return kTextNoRenderingContext;
  QOffscreenSurface surface;
  // The surface takes the format the context really received, which may differ from the one
  // requested, so that makeCurrent is given a matching pair.
  surface.setFormat(context.format());
  surface.create();
  if (!context.makeCurrent(&surface)) return kTextNoRenderingContext;
  // The pairs compare major number first, then minor: 1.0 counts as old, 1.1 and 2.1 do not. An
  // OpenGL ES context is refused whatever its number, as it lacks the desktop functions used here.
  const bool old = context.isOpenGLES() || context.format().version() < qMakePair(1, 1);
  context.doneCurrent();
  return old ? kTextOldOpenGl : "";
}

}  // namespace

// The OpenGL window inside the control.
class TGLSurface final : public QOpenGLWidget {
 public:
  // The format has to be set before Qt creates the widget's context, so it is done in the
  // constructor.
  explicit TGLSurface(TGLControl& control) : QOpenGLWidget(&control), control_(control) { setFormat(ViewFormat()); }

 protected:
  void initializeGL() override { control_.Initialize(); }
  void resizeGL(int width, int height) override { control_.Resize(width, height); }
  void paintGL() override { control_.Render(); }
  void mousePressEvent(QMouseEvent* event) override {
    QOpenGLWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && control_.OnClick) control_.OnClick();
  }

 private:
  TGLControl& control_;
};

TGLControl::TGLControl(QWidget* parent) : QWidget(parent) {
  setObjectName("GLControl");
  resize(150, 150);
  projection_ = ProjectionFor(150, 150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Returning here leaves failure_ at its initial value, so showEvent raises no box; surface_ and
  // gl_ stay null and the drawing methods do nothing.
  if (!ViewPossible()) return;
  failure_ = ContextFailure();
  if (*failure_ == 0) {
    // The control is the surface's Qt parent and deletes it; surface_ is a plain pointer that owns
    // nothing.
    surface_ = new TGLSurface(*this);
    layout->addWidget(surface_);
  }
}

TGLControl::~TGLControl() = default;

void TGLControl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (*failure_ != 0 && !failureShown_) {
    // The flag is set before the box opens, so a show event arriving while the box is up does not
    // raise a second one. Initialize shares the flag.
    failureShown_ = true;
    fk::AppMessageBox(failure_, fk::kMbOk | fk::kMbIconError);
  }
}

void TGLControl::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && OnClick) OnClick();
}

void TGLControl::Invalidate() {
  if (surface_) surface_->update();
}

QImage TGLControl::GrabFrame() { return surface_ && gl_ ? surface_->grabFramebuffer() : QImage(); }

void TGLControl::SetBackground(const QColor& colour) {
  if (colour == background_) return;
  background_ = colour;
  ApplyBackground();
}

void TGLControl::ApplyBackground() {
  // Counted before the context test, so the count rises without a context too. The colour is kept
  // in background_ and reaches GL later, in Initialize.
  ++backgroundApplied_;
  if (!gl_ || !surface_) return;
  // Qt makes the context current by itself just around the surface's GL callbacks; a colour change
  // comes from outside them and has to do it here.
  surface_->makeCurrent();
  gl_->glClearColor(static_cast<float>(background_.redF()), static_cast<float>(background_.greenF()),
                    static_cast<float>(background_.blueF()), 1.0f);
  surface_->doneCurrent();
  surface_->update();
}

void TGLControl::ResizeViewport(int width, int height) {
  projection_ = ProjectionFor(width, height);
  if (gl_) SetupProjection();
}

void TGLControl::SetupProjection() {
  // Callers check gl_ first. The matrix mode goes back to GL_MODELVIEW at the end, because the
  // calls that follow, such as glLoadIdentity in Initialize, must not overwrite the projection.
  gl_->glMatrixMode(GL_PROJECTION);
  QMatrix4x4 m;
  m.perspective(TViewProjection::kFieldOfView, static_cast<float>(projection_.Aspect), TViewProjection::kNear,
                TViewProjection::kFar);
  gl_->glLoadMatrixf(m.constData());
  gl_->glMatrixMode(GL_MODELVIEW);
  gl_->glViewport(0, 0, projection_.Width, projection_.Height);
}

void TGLControl::Initialize() {
  QOpenGLContext* ctx = surface_->context();
  if (!ctx || !ctx->isValid()) {
    failure_ = kTextNoRenderingContext;
  } else if (ctx->isOpenGLES() || ctx->format().version() < qMakePair(1, 1)) {
    failure_ = kTextOldOpenGl;
  } else {
    gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(ctx);
    if (!gl_ || !gl_->initializeOpenGLFunctions()) {
      gl_ = nullptr;
      failure_ = kTextOldOpenGl;
    }
  }
  if (!gl_) {
    if (!failureShown_) {
      failureShown_ = true;
      fk::AppMessageBox(failure_, fk::kMbOk | fk::kMbIconError);
    }
    return;
  }
  projection_ = ProjectionFor(surface_->width(), surface_->height());
  SetupProjection();
  // Set directly instead of through ApplyBackground, whose doneCurrent would release the context
  // before OnSetup runs.
  gl_->glClearColor(static_cast<float>(background_.redF()), static_cast<float>(background_.greenF()),
                    static_cast<float>(background_.blueF()), 1.0f);
  gl_->glLoadIdentity();
  if (OnSetup) OnSetup(*this);
}

void TGLControl::Resize(int width, int height) {
  projection_ = ProjectionFor(width, height);
  if (gl_) SetupProjection();
}

void TGLControl::Render() {
  if (!gl_) return;
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_->glMatrixMode(GL_MODELVIEW);
  // RenderBeamScene multiplies its view matrix onto the current one, so without this reset each
  // frame's camera would pile up on the last.
  gl_->glLoadIdentity();
  if (OnRender) OnRender(*this);
}

void SetupBeamScene(QOpenGLFunctions_1_1& gl) {
  gl.glEnable(GL_LIGHTING);
  const GLfloat position[] = {-100, 20, -10, 1};
  const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 0.05f};
  // GL transforms the position by the modelview matrix of the moment. Set under an identity
  // matrix, the light stays fixed to the viewer while the camera moves. The fourth value, 1, makes
  // it a point in space and not a direction.
  gl.glLightfv(GL_LIGHT0, GL_POSITION, position);
  gl.glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  gl.glEnable(GL_LIGHT0);
  gl.glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
  gl.glEnable(GL_LINE_STIPPLE);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glEnable(GL_NORMALIZE);
  gl.glEnable(GL_COLOR_MATERIAL);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLfloat diffuse[] = {0.5f, 0.5f, 0.5f, 1};
  const GLfloat emission[] = {0.3f, 0.3f, 0.3f, 1};
  gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

namespace {

void DrawModel(QOpenGLFunctions_1_1& gl, const TBeamModel& model) {
  // GL_QUADS takes vertices in fours, so each quad must supply four corners or the following ones
  // shift. The one normal per quad gives flat faces.
  gl.glBegin(GL_QUADS);
  for (const TGlQuad& q : model.Quads) {
    gl.glColor4f(q.Colour.R, q.Colour.G, q.Colour.B, q.Colour.A);
    gl.glNormal3f(static_cast<float>(q.Normal.X), static_cast<float>(q.Normal.Y), static_cast<float>(q.Normal.Z));
    for (const TVec3& c : q.Corners)
      gl.glVertex3f(static_cast<float>(c.X), static_cast<float>(c.Y), static_cast<float>(c.Z));
  }
  gl.glEnd();
  // The line width may not change between glBegin and glEnd, so it is set between the two batches.
  gl.glLineWidth(1);
  gl.glBegin(GL_LINES);
  for (const TGlLine& l : model.Lines) {
    gl.glColor4f(l.Colour.R, l.Colour.G, l.Colour.B, l.Colour.A);
    gl.glVertex3f(static_cast<float>(l.From.X), static_cast<float>(l.From.Y), static_cast<float>(l.From.Z));
    gl.glVertex3f(static_cast<float>(l.To.X), static_cast<float>(l.To.Y), static_cast<float>(l.To.Z));
  }
  gl.glEnd();
}

}  // namespace

void RenderBeamScene(QOpenGLFunctions_1_1& gl, const TOrbitCamera& camera, const TBeamModel& plain,
                     const TBeamModel& raised) {
  const TVec3 eye = camera.Eye();
  QMatrix4x4 view;
  view.lookAt(QVector3D(static_cast<float>(eye.X), static_cast<float>(eye.Y), static_cast<float>(eye.Z)),
              QVector3D(static_cast<float>(camera.Target.X), static_cast<float>(camera.Target.Y),
                        static_cast<float>(camera.Target.Z)),
              QVector3D(0, 1, 0));
  gl.glMultMatrixf(view.constData());
  gl.glPushMatrix();
  gl.glTranslatef(0, -100, 0);
  DrawModel(gl, plain);
  gl.glPopMatrix();
  gl.glPushMatrix();
  gl.glTranslatef(0, 40, 0);
  // GL applies the last call first: the model turns about its own Y axis and is then lifted. The
  // point (1, 0, 0) goes to (0, 0, -1) and then to (0, 40, -1). With the two calls swapped, a
  // sideways shift would be turned along with the model.
  gl.glRotatef(90, 0, 1, 0);
  DrawModel(gl, raised);
  gl.glPopMatrix();
}

}  // namespace cellbeam
