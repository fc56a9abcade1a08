// brushtrail-assetgen: writes every generated picture, atlas, sound, font and particle file of the
// game into a data folder.
//
//   brushtrail-assetgen --out DATA_DIR --source SOURCE_DATA_DIR
//                       [--contact-sheets DIR] [--only NAME,NAME...] [--threads N] [--list]
//
// NAME is a picture job (an atlas name such as "stage_lower", or a group of plain files such as
// "stage_thumbnails") or one of "sounds", "fonts", "particles". Exit status 0 when everything
// asked for was made.
#include "Pictures.h"
#include "fonts/Fonts.h"
#include "particles/Particles.h"
#include "sound/Sounds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> splitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) {
            names.push_back(list.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return names;
}

int usage()
{
    std::fprintf(stderr,
        "usage: brushtrail-assetgen --out DATA_DIR --source SOURCE_DATA_DIR [--contact-sheets DIR] "
        "[--only NAME,...] [--threads N] [--list]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    assetgen::PictureOptions pictures;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            for (const std::string& name : assetgen::pictureJobNames()) {
                std::printf("%s\n", name.c_str());
            }
            std::printf("sounds\nfonts\nparticles\n");
            return 0;
        } else if (arg == "--out" && hasValue) {
            pictures.dataDir = argv[++i];
        } else if (arg == "--source" && hasValue) {
            pictures.sourceDir = argv[++i];
        } else if (arg == "--contact-sheets" && hasValue) {
            pictures.contactDir = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only = splitNames(argv[++i]);
        } else if (arg == "--threads" && hasValue) {
            pictures.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            return usage();
        }
    }
    if (pictures.dataDir.empty() || pictures.sourceDir.empty()) {
        return usage();
    }

    const auto wanted = [&](const std::string& name) {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    };
    std::vector<std::string> pictureNames;
    for (const std::string& name : assetgen::pictureJobNames()) {
        if (wanted(name)) {
            pictureNames.push_back(name);
        }
    }
    for (const std::string& name : only) {
        const std::vector<std::string> all = assetgen::pictureJobNames();
        if (std::find(all.begin(), all.end(), name) == all.end() && name != "sounds" && name != "fonts"
            && name != "particles") {
            std::fprintf(stderr, "assetgen: no asset group is called \"%s\" (see --list)\n", name.c_str());
            return 2;
        }
    }

    // The sound, font and particle modules run beside the picture pool, each on its own thread.
    std::atomic<bool> ok { true };
    std::vector<std::thread> others;
    const auto side = [&](const char* name, bool (*generate)(const std::filesystem::path&)) {
        if (wanted(name)) {
            others.emplace_back([&ok, generate, dir = pictures.dataDir] {
                if (!generate(dir)) {
                    ok = false;
                }
            });
        }
    };
    side("sounds", assetgen::generateSounds);
    side("fonts", assetgen::generateFonts);
    side("particles", assetgen::generateParticles);

    if (!pictureNames.empty()) {
        if (!only.empty()) {
            pictures.only = pictureNames;
        }
        if (!assetgen::generatePictures(pictures)) {
            ok = false;
        }
    }
    for (std::thread& thread : others) {
        thread.join();
    }
    if (!ok) {
        std::fprintf(stderr, "assetgen: some assets were not made (see above)\n");
        return 1;
    }
    return 0;
}
