#pragma once
// Plays one cached GIF on an image element at 11 frames per second of real
// time, looping for ever: the frame shown is (whole real-time seconds x 11,
// floored) modulo the frame count, so playback keeps its pace while the game's
// time scale is 0 and the file's own delays are not used for timing. The frame
// routine runs at the end of every frame until the view is hidden; showing the
// view again does not restart it (its widget displays a GIF again).
#include <memory>
#include <string>
#include <vector>

#include "ads/crosspromo/my_gif_manager.h"
#include "platform/engine/component.h"

namespace engine {
class Image;
}
class GifAspectFitter;

/// The GIF view of a widget.
class GifImageView : public engine::Component {
  public:
    /// Frames per second of every GIF.
    static constexpr double kFramesPerSecond = 11;

    /// The element that shows one frame; the object's own image when left unset.
    engine::Image* image = nullptr;
    /// Keeps the element in the GIF's aspect ratio; the object's own fitter when left unset.
    GifAspectFitter* aspect_fitter = nullptr;

    std::string type_name() const override { return "GifImageView"; }
    void when_created() override;
    void when_destroyed() override;

    /// Remembers `record` and plays it. Callers pass a record, never null.
    void DisplayMyGif(std::shared_ptr<MyGifManager> record);
    /// Plays `frames`; with no list, logs "Gif texture get error.".
    void DisplayGif(const std::vector<GifFrame>* frames, int frameCount, int width, int height);
    /// Opens the store page of the GIF shown, or logs "No Gif to Click".
    void OnClick();

    /// The record shown now, or null.
    const std::shared_ptr<MyGifManager>& MyGif() const { return my_gif_; }
    /// The index of the frame on the element now, or -1.
    int shown_frame() const { return shown_frame_; }

  private:
    void play();
    engine::Routine frame_routine();
    void show(int index);

    std::shared_ptr<MyGifManager> my_gif_;
    // The frame list in play belongs to the record (kept alive by my_gif_) or to a caller.
    const std::vector<GifFrame>* frames_ = nullptr;
    int frame_count_ = 0;
    int width_ = 0;
    int height_ = 0;
    int shown_frame_ = -1;
    engine::RoutineHandle routine_;
};
