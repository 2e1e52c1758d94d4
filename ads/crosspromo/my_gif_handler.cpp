/*
 * Fills the list of playable GIFs from the cache folder or the web and hands out random ones. The
 * loader walks the configured addresses in order: a package already in the list is skipped, a
 * whole cache entry is read back by SetTextureTo, and anything else goes to download; both
 * routines end by adding a record to Gifs.allGifs. Two flags let one read-back and one download
 * run side by side but no two of a kind: whoever starts the work sets the flag, and the routine
 * clears it on ending. Damaged entries are deleted and fetched again, and a view that asked too
 * early is served by the loader.
 */
#include "ads/crosspromo/my_gif_handler.h"

#include "ads/crosspromo/cross_promo_cache.h"
#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/gif_image_view.h"
#include "ads/crosspromo/gif_metadata.h"
#include "ads/mediation/ad_layer_seams.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/files.h"
#include "platform/web_transport.h"

using ZebAdSdk::OrvexAds;

namespace {

// An address that yields no name gives "", which the loader passes on to download to be logged and
// skipped.
std::string package_of(const std::string& url) {
    return OrvexAds::GetProductName(url).value_or("");
}

}  // namespace

void MyGifHandler::when_created() {
    instance = this;
    GifHouseAdSeam::cache = this;
    // The handler outlives the scene that carries it.
    if (!object().parent()) keep_alive(object());
}

void MyGifHandler::before_first_frame() {
    AdLayerSeams::note("MyGifHandler.start");
    LoadNSaveAll(OrvexAds::arlistgif);
}

void MyGifHandler::when_destroyed() {
    // Each pointer is cleared only while it still names this handler, so a newer one that has
    // taken over stays registered.
    if (instance == this) instance = nullptr;
    if (GifHouseAdSeam::cache == this) GifHouseAdSeam::cache = nullptr;
}

// With no GIF yet, the view is remembered and gets null; feed_waiting_view serves it once the list
// has something.
std::shared_ptr<MyGifManager> MyGifHandler::GetRandomGif(GifImageView* view) {
    if (IsEmpty()) {
        LastGifCalledForDisplay = view;
        return nullptr;
    }
    return GetRandomGif();
}

std::shared_ptr<MyGifManager> MyGifHandler::GetRandomGif() {
    // The check must come first: on an empty list `size() - 1` would wrap round to a huge index.
    if (IsEmpty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, Gifs.allGifs.size() - 1);
    return Gifs.allGifs[pick(ZebAdSdk::UtilsZebSdk::random())];
}

bool MyGifHandler::ExistInArray(const std::string& package) const {
    return GetFromArray(package) != nullptr;
}

// Frame 0 stands for the whole entry here, so true does not mean that the entry is complete. A
// package that gives no path counts as absent.
bool MyGifHandler::ExistInPersistantData(const std::string& package) const {
    const auto frame0 = CrossPromoCache::gif_frame_path(package, 0);
    return frame0 && CrossPromoCache::files().exists(*frame0);
}

bool MyGifHandler::Exist(const std::string& package) const {
    return ExistInArray(package) || ExistInPersistantData(package);
}

std::shared_ptr<MyGifManager> MyGifHandler::GetFromArray(const std::string& package) const {
    for (const auto& g : Gifs.allGifs)
        if (g->Name == package) return g;
    return nullptr;
}

void MyGifHandler::LoadNSaveAll(std::vector<std::string> list) {
    start_routine(loader(std::move(list)));
}

void MyGifHandler::GetFromOuterSpace(const std::string& url) {
    start_routine(download(url));
}

void MyGifHandler::SaveInListFromPersistantData(const std::string& package, std::string url) {
    start_routine(SetTextureTo(package, std::move(url)));
}

// An inactive view is passed over but stays remembered for a later pass of the loader.
void MyGifHandler::feed_waiting_view() {
    GifImageView* view = LastGifCalledForDisplay;
    if (!view || IsEmpty() || !view->object().active_in_hierarchy()) return;
    view->DisplayMyGif(GetRandomGif());
}

// False means either that nothing is stored or that a damaged entry has just been removed; both
// send the loader on to download. The cache paths are used unchecked below because the first test
// has already obtained one for this package.
bool MyGifHandler::usable_on_disk(const std::string& package) {
    if (!ExistInPersistantData(package)) return false;
    platform::Files& files = CrossPromoCache::files();
    const std::string metadata_file = *CrossPromoCache::gif_metadata_path(package);
    std::string why;
    if (auto text = files.read(metadata_file)) {
        ParsedGifMetadata parsed = parse_gif_metadata(*text);
        // The stored name must match too. Frame 0 was found above, so for a frame count of 3 only
        // files 1 and 2 are looked for. The pictures are not decoded here; SetTextureTo finds
        // damage inside them.
        if (parsed.value && parsed.value->name == package) {
            // A read-back short of a frame would stay short in every run.
            for (int n = 1; n < parsed.value->frame_count; ++n)
                if (!files.exists(*CrossPromoCache::gif_frame_path(package, n))) {
                    why = "no file of frame " + std::to_string(n);
                    break;
                }
            if (why.empty()) return true;
        } else {
            why = parsed.value ? "it names " + parsed.value->name : parsed.error;
        }
    } else {
        why = "no metadata file";
    }
    discard(package, why, true);  // the loader downloads it at once
    return false;
}

// Only deletes and logs: `fetched_again` alters the message, and starting the download is up to
// the caller.
void MyGifHandler::discard(const std::string& package, const std::string& why,
                           bool fetched_again) {
    const int removed = CrossPromoCache::remove_gif_files(CrossPromoCache::files(), package);
    engine::Debug::Log("Gif cache entry of " + package + " is damaged (" + why + "), " +
                       std::to_string(removed) + " files removed" +
                       (fetched_again ? "; fetched again" : ""));
}

// The index moves on only once an entry is skipped or handed over. When the flag it needs is
// taken, the same entry is examined again from the start on the next frame, as its state may have
// changed.
engine::Routine MyGifHandler::loader(std::vector<std::string> list) {
    std::size_t index = 0;
    while (index < list.size()) {
        const std::string& url = list[index];
        const std::string package = package_of(url);
        feed_waiting_view();
        if (!package.empty() && ExistInArray(package)) {
            ++index;
            co_await engine::NextFrame{};
        } else if (!package.empty() && usable_on_disk(package)) {
            if (IsLoadingAnyFromPersistance) {
                co_await engine::NextFrame{};
                continue;
            }
            // Set here rather than in the routine, so the mark is up before the loader looks at
            // its next entry.
            IsLoadingAnyFromPersistance = true;
            SaveInListFromPersistantData(package, url);
            ++index;
        } else {
            if (IsLoadingAnyFromOuterSpace) {
                co_await engine::NextFrame{};
                continue;
            }
            engine::Debug::Log("get call from outer space");
            IsLoadingAnyFromOuterSpace = true;
            GetFromOuterSpace(url);
            ++index;
        }
    }
}

engine::Routine MyGifHandler::download(std::string url) {
    // Clears the in-flight mark however the routine ends, hidden objects included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{IsLoadingAnyFromOuterSpace};
    if (url.empty()) {
        engine::Debug::Log("URL is nothing.");
        co_return;
    }
    const std::string package = package_of(url);
    // A name the cache refuses ends here, before any request is made.
    if (!CrossPromoCache::is_safe_name(package)) {
        engine::Debug::Log("Gif address names no cache file, skipped: " +
                           ZebAdSdk::ConfigAddress::shown(url));
        co_return;
    }
    // A name that is no web address is read from the streaming assets folder.
    auto www = ZebAdSdk::ConfigAddress::get_name(url, platform::WebContent::Gif);
    if (!www) co_return;  // refused, and logged by the address rule
    co_await engine::WaitForRequest{www};
    if (!www->error.empty()) {
        engine::Debug::Log("File load error.\n" + www->error);
        co_return;
    }
    std::string error;
    const auto gif = CrossPromoPicture::gif_frames(www->body, &error);
    // Swapping with an empty string gives the downloaded bytes' memory back, where clear() could
    // keep the capacity.
    std::string().swap(www->body);
    // Only the frames' PNGs wait for the hand-over, not their pixels.
    std::vector<GifFrame> frames;
    if (gif) {
        frames.reserve(gif->png.size());
        for (std::size_t i = 0; i < gif->png.size(); ++i)
            frames.push_back(CrossPromoPicture::cached_frame(*gif, i));
    }
    // The decoder hands its frames over a frame later, as the platform's does.
    co_await engine::NextFrame{};
    if (!gif) {
        engine::Debug::Log("Gif texture get error.");
        engine::Debug::Log("Gif of " + package + " refused: " + error);
        co_return;
    }
    const int count = static_cast<int>(frames.size());
    if (GetFromArray(package)) co_return;  // read back meanwhile under the same name
    Gifs.allGifs.push_back(std::make_shared<MyGifManager>(package, 0, std::move(frames), count,
                                                          gif->width, gif->height));
}

// Reads one entry back, at most one picture per game frame so that decoding does not stall the
// game: a GIF of 30 frames takes at least 30 game frames. Nothing is added to the list until every
// picture has passed.
engine::Routine MyGifHandler::SetTextureTo(std::string package, std::string url) {
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{IsLoadingAnyFromPersistance};
    platform::Files& files = CrossPromoCache::files();
    const auto frame0 = CrossPromoCache::gif_frame_path(package, 0);
    const auto metadata_file = CrossPromoCache::gif_metadata_path(package);
    if (!frame0 || !files.exists(*frame0) || !files.exists(*metadata_file)) co_return;
    auto text = files.read(*metadata_file);
    // A file that cannot be read becomes an empty text, which the parse rejects because the
    // required numbers are missing.
    ParsedGifMetadata parsed = parse_gif_metadata(text.value_or(""));
    if (!parsed.value) {
        engine::Debug::Log("Gif metadata of " + package + " is damaged: " + parsed.error);
        co_return;
    }
    const GifMetadata& m = *parsed.value;
    std::vector<GifFrame> frames;
    std::string why;  // why the entry does not read back whole
    // The first fault fills `why` and ends the loop, so an empty `why` afterwards means that
    // `frames` holds exactly frame_count pictures.
    for (int i = 0; i < m.frame_count && why.empty(); ++i) {
        const std::string frame = "frame " + std::to_string(i);
        auto png = files.read(*CrossPromoCache::gif_frame_path(package, i));
        std::string error;
        auto texture = png ? CrossPromoPicture::decode(*png, &error) : nullptr;
        if (!png) {
            why = "no file of " + frame;
        } else if (!texture) {
            why = frame + ": " + error;
        } else if (texture->width() != m.width || texture->height() != m.height) {
            why = frame + " is not of the stored size";
        } else {
            frames.push_back({std::move(texture), m.delay_at(frames.size())});
            co_await engine::NextFrame{};
        }
    }
    if (!why.empty()) {
        // Kept, it would be read back short in every run; fetched again, it is whole.
        const bool again = !url.empty() && fetched_again_.insert(package).second;
        // The files must go before fetch_again runs, because it gives up when Exist still finds
        // frame 0.
        discard(package, why, again);
        if (again) start_routine(fetch_again(package, std::move(url)));
        co_return;
    }
    // Reading took several frames, and a record of this package may have been added meanwhile; a
    // second would make random picks favour it.
    if (GetFromArray(package)) co_return;
    Gifs.allGifs.push_back(std::make_shared<MyGifManager>(m.name, m.id, std::move(frames),
                                                          m.frame_count, m.width, m.height));
}

// Waits in a routine of its own, so that SetTextureTo can end and free the read-back mark instead
// of holding it until the current download is over.
engine::Routine MyGifHandler::fetch_again(std::string package, std::string url) {
    while (IsLoadingAnyFromOuterSpace) co_await engine::NextFrame{};
    // The loader may have met the package again in its list meanwhile.
    if (Exist(package)) co_return;
    engine::Debug::Log("get call from outer space");
    // download only clears this mark, so it has to be set before the start, as the loader does.
    IsLoadingAnyFromOuterSpace = true;
    GetFromOuterSpace(url);
}
