/*
 * Binds a GIF record to an image element and keeps the right frame on it. DisplayMyGif stores the
 * record and hands its frame list to DisplayGif, which fits the element and calls play; play shows
 * frame 0 and starts the routine that picks later frames from the clock. frames_ is a bare
 * pointer, so its list must outlive playback.
 */
#include "ads/crosspromo/gif_image_view.h"

#include <cmath>

#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/gif_aspect_fitter.h"
#include "ads/crosspromo/my_gif_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

void GifImageView::when_created() {
    if (!image) image = object().get_component<engine::Image>();
    if (!aspect_fitter) aspect_fitter = object().get_component<GifAspectFitter>();
}

void GifImageView::when_destroyed() {
    // The handler keeps a bare pointer to the last view that asked for a GIF; it must not go on
    // pointing at a destroyed one.
    if (MyGifHandler::instance && MyGifHandler::instance->LastGifCalledForDisplay == this)
        MyGifHandler::instance->LastGifCalledForDisplay = nullptr;
}

void GifImageView::DisplayMyGif(std::shared_ptr<MyGifManager> record) {
    if (!record) return;
    my_gif_ = std::move(record);
    DisplayGif(&my_gif_->MyGif, my_gif_->LoopCount, my_gif_->Width, my_gif_->Height);
}

void GifImageView::DisplayGif(const std::vector<GifFrame>* frames, int frameCount, int width,
                              int height) {
    if (!frames) {
        engine::Debug::Log("Gif texture get error.");
        return;
    }
    when_created();  // a view asked before its own creation step still finds its parts
    frames_ = frames;
    frame_count_ = frameCount;
    width_ = width;
    height_ = height;
    if (aspect_fitter) aspect_fitter->fit(width, height);
    object().set_local_euler_angles({0, 0, 0});
    play();
}

void GifImageView::play() {
    // The old routine goes first, or two loops would drive the same element; it also must not run
    // on with a frame count below 1, which it divides by.
    if (routine_) stop_routine(routine_);
    routine_ = {};
    // A read-back may have fewer frames than its stored count: play only those there are.
    if (frame_count_ > static_cast<int>(frames_->size()))
        frame_count_ = static_cast<int>(frames_->size());
    if (!image || frame_count_ < 1) {
        engine::Debug::Log("Raw Image or GIF Texture is nothing.");
        return;
    }
    show(0);
    routine_ = start_routine(frame_routine());
}

engine::Routine GifImageView::frame_routine() {
    for (;;) {
        co_await engine::EndOfFrame{};
        // At 2.5 s of real time the tick is floor(27.5) = 27, so a GIF of 10 frames shows frame 7.
        const auto tick =
            static_cast<long long>(std::floor(engine::Time::real_time() * kFramesPerSecond));
        show(static_cast<int>(tick % frame_count_));
    }
}

void GifImageView::show(int index) {
    // The routine asks far more often than the frame changes, so an unchanged frame builds no new
    // sprite. The texture is compared as well, since a new GIF can start at the same index as the
    // old one.
    if (index == shown_frame_ && image->sprite &&
        image->sprite->texture == (*frames_)[index].texture)
        return;
    shown_frame_ = index;
    image->sprite = CrossPromoPicture::sprite((*frames_)[index].texture);
    image->set_enabled(true);
}

void GifImageView::OnClick() {
    if (!my_gif_) {
        engine::Debug::Log("No Gif to Click");
        return;
    }
    engine::Application::open_url("market://details?id=" + my_gif_->Name);
}
