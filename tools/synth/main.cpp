// zelk-synth: builds the game's sounds from the recipes under assets/sound/.
//
//   zelk-synth --root assets/sound --out build/assets/Sounds fx/draw_card.json ...
//   zelk-synth --root assets/sound --out build/assets/Sounds --all
//   zelk-synth --check build/assets/Sounds
//
// The build runs one recipe a call, so that Ninja renders them in parallel and redoes only the
// recipes that changed.
#include "recipe.h"
#include "synth.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <iostream>
#include <vector>

// Exit status is 0 on success, 1 when a check or a render fails and 2 when the command line is
// wrong, so a build can tell the cases apart.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path root, out, check;
    bool all = false;
    std::vector<fs::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option at the very end has no value, so it matches none of the value branches and
        // falls through to the usage message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--root" && hasValue)
            root = argv[++i];
        else if (arg == "--out" && hasValue)
            out = argv[++i];
        else if (arg == "--check" && hasValue)
            check = argv[++i];
        else if (arg == "--all")
            all = true;
        else if (!arg.empty() && arg[0] != '-')
            recipes.emplace_back(arg);
        else {
            std::cerr << "usage: zelk-synth --root DIR --out DIR (--all | RECIPE...) | --check DIR\n";
            return 2;
        }
    }
    // A check needs neither root nor output folder, so it is settled before those are demanded,
    // and nothing is rendered.
    if (!check.empty())
        return zelk::synth::CheckFolder(check, std::cout) == 0 ? 0 : 1;
    if (root.empty() || out.empty() || (recipes.empty() && !all)) {
        std::cerr << "usage: zelk-synth --root DIR --out DIR (--all | RECIPE...) | --check DIR\n";
        return 2;
    }
    try {
        if (all) {
            // JSON files directly in the root are passed over; only those in subfolders count as
            // recipes. Paths are stored relative to the root, the same form the command line
            // takes, such as fx/draw_card.json.
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                    entry.path().parent_path() != root)
                    recipes.push_back(fs::relative(entry.path(), root));
            // Directory iteration has no specified order, so sorting keeps the order of work and
            // output steady.
            std::sort(recipes.begin(), recipes.end());
        }
        const auto instruments = zelk::synth::LoadInstruments(root);
        // Started after the instruments are loaded, so the reported time covers the recipes alone.
        const auto started = std::chrono::steady_clock::now();
        for (const fs::path& recipe : recipes)
            zelk::synth::RenderRecipeFile(root, recipe, out, instruments, std::cout);
        if (all)
            std::cout << fmt::format(
                "{} sounds in {:.2f} s\n", recipes.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    } catch (const std::exception& e) {
        // The first exception ends the run, and the recipes after it are not rendered.
        std::cerr << "zelk-synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
