// The synthesiser's two jobs as the program and its tests call them: rendering recipe files into WAV
// files, and checking a folder of built sounds (levels, clipping, DC, loop joins and the track list).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace zelk::synth {

// The shared voices of `root`/instruments.json (empty when there is none). Throws RecipeError.
std::map<std::string, nlohmann::json> LoadInstruments(const std::filesystem::path& root);

// Renders `root`/`recipe` ("fx/draw_card.json") into `out`/"fx/draw_card.wav" and prints one line of
// measurements to `log`. Throws RecipeError on a bad recipe or a failed write.
void RenderRecipeFile(const std::filesystem::path& root, const std::filesystem::path& recipe,
                      const std::filesystem::path& out,
                      const std::map<std::string, nlohmann::json>& instruments, std::ostream& log);

// Checks every WAV file under `folder` and the track list `folder`/tracks.json; prints a table and
// every problem to `log` and returns the number of problems.
int CheckFolder(const std::filesystem::path& folder, std::ostream& log);

} // namespace zelk::synth
