#pragma once
// The gallery: renders every world template, sheet by sheet, every interface sprite and car
// icon into PNG files, and writes every synthesised sound as a WAV file, so artists and
// reviewers can look at (and listen to) the whole look of the game without playing it.
//
// Files written into the folder: roads.png, buildings_city1.png .. buildings_city4.png,
// traffic_cars.png, player_cars.png, obstacles_props.png, effects.png, ui_sprites.png (the
// interface art's own sheet), car_icons.png, city1.png .. city4.png (the dressed city scenes), one
// <sound>.wav per sound, and index.txt naming what each sheet shows in reading order.

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

/// The files the gallery writes (names only), in the order it writes them.
std::vector<std::string> GalleryFiles();

/// Renders and writes the gallery into `dir` (created when missing). Needs a graphics
/// context. Returns 0 when every file was written, 1 otherwise (each failure is logged).
int RunGallery(engine::Engine& engine, const std::string& dir);

}  // namespace content
