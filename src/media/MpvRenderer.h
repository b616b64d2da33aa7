// Draws the libmpv video item's frames into its framebuffer object on the scene graph's render
// thread. It borrows the item's libmpv handle and render context and frees neither; a frame is
// drawn only when libmpv has a new one, a new or forcibly redrawn buffer is cleared to transparent.
#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>

struct mpv_handle;
struct mpv_render_context;
class MpvObject;

class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    MpvRenderer(mpv_handle *mpv, mpv_render_context *renderContext, MpvObject *item);
    ~MpvRenderer() override;

    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;

private:
    mpv_handle *m_mpv;
    mpv_render_context *m_renderCtx;
    QPointer<MpvObject> m_item;
    bool m_firstFrame = true;
};
