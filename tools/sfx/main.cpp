// keyhole_sfx RECIPE.json OUTPUT.(wav|ogg): synthesises one sound clip or the main theme
// from its recipe. Run by the build for every recipe under assets/audio/recipes.
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/sfx/ClipSynth.h"
#include "tools/sfx/Recipe.h"
#include "tools/sfx/Theme.h"
#include "tools/sfx/WavWriter.h"

// Exit status is 0 on success, 1 when reading, parsing, rendering or writing throws, and 2 for a
// wrong argument count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: keyhole_sfx RECIPE.json OUTPUT.wav|OUTPUT.ogg\n";
        return 2;
    }
    const std::string recipePath = argv[1];
    const std::string outPath = argv[2];
    try {
        std::ifstream in(recipePath);
        if (!in) throw std::runtime_error(recipePath + ": cannot open");
        nlohmann::json doc;
        try {
            // The `true` makes syntax errors throw instead of returning a discarded value; the
            // null is an unused callback.
            doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(recipePath + ": " + e.what());
        }
        if (sfx::IsTheme(doc)) {
            // The parsed recipe is a temporary that lives to the end of this statement, long
            // enough for the references RenderTheme keeps while it works.
            const sfx::StereoBuffer theme = sfx::RenderTheme(sfx::ParseTheme(doc, recipePath));
            sfx::WriteAudio(outPath, {&theme.left, &theme.right});
        } else {
            const std::vector<double> clip = sfx::RenderClip(sfx::ParseClip(doc, recipePath));
            sfx::WriteAudio(outPath, {&clip});
        }
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // rfind from position 0 tests for a prefix. Messages that already start with the recipe
        // path stay as they are; one from WriteAudio starts with the output path and gets the
        // recipe path in front.
        std::cerr << "keyhole_sfx: "
                  << (what.rfind(recipePath, 0) == 0 ? what : recipePath + ": " + what) << "\n";
        return 1;
    }
    return 0;
}
