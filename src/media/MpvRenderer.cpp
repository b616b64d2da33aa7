#include "MpvRenderer.h"

#include "MpvObject.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <mpv/render_gl.h>

MpvRenderer::MpvRenderer(mpv_handle *mpv, mpv_render_context *renderContext, MpvObject *item)
    : m_mpv(mpv)
    , m_renderCtx(renderContext)
    , m_item(item)
{ }

MpvRenderer::~MpvRenderer() = default;

QOpenGLFramebufferObject *MpvRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    format.setSamples(0);
    m_firstFrame = true;
    return new QOpenGLFramebufferObject(size, format);
}

void MpvRenderer::render()
{
    // The item owns the render context; it may have been created after this renderer (an
    // earlier creation failed) or freed with the scene graph.
    if (m_item && !m_item->m_renderCtx)
        m_item->ensureRenderContext();
    m_renderCtx = m_item ? m_item->m_renderCtx : nullptr;
    if (!m_renderCtx)
        return;

    const uint64_t flags = mpv_render_context_update(m_renderCtx);
    const bool newFrame = (flags & MPV_RENDER_UPDATE_FRAME) != 0;
    const int forced = m_item ? m_item->m_forceRedraw.exchange(0) : 0;

    if (m_firstFrame || forced != 0) {
        m_firstFrame = false;
        // A stopped item shows nothing, whatever frame libmpv still had queued.
        if (!newFrame || forced == 2) {
            if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
                QOpenGLFunctions *gl = context->functions();
                gl->glDisable(GL_SCISSOR_TEST);
                gl->glClearColor(0, 0, 0, 0);
                gl->glClear(GL_COLOR_BUFFER_BIT);
                m_item->recordRender(false);
            }
            return;
        }
    } else if (!newFrame) {
        return;
    }

    QOpenGLFramebufferObject *fbo = framebufferObject();
    mpv_opengl_fbo target { static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0 };
    int flipY = 0;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_OPENGL_FBO, &target },
        { MPV_RENDER_PARAM_FLIP_Y, &flipY },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    mpv_render_context_render(m_renderCtx, params);
    mpv_render_context_report_swap(m_renderCtx);
    m_item->recordRender(true);
}
