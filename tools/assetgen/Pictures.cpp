// Runs the picture jobs on a small pool of threads; each job writes only its own files.
#include "Pictures.h"

#include "Catalogue.h"
#include "FileOut.h"
#include "Preview.h"
#include "Svg.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace assetgen {

// Picks the picture jobs to make and spreads them over threads that take the next index from a
// shared counter. A failed job clears a shared flag and the others still run. Once every thread
// has joined, a full run with a contact folder also draws the two stage previews on the calling
// thread.
std::vector<std::string> pictureJobNames()
{
    std::vector<std::string> names;
    for (const PictureJob& job : pictureJobs({})) {
        names.push_back(job.name);
    }
    return names;
}

bool generatePictures(const PictureOptions& options)
{
    // Set before any worker starts, because the art folder is a plain global that drawing code
    // reads without a lock.
    setArtFolder(options.sourceDir / "art");
    std::vector<PictureJob> jobs = pictureJobs(options.sourceDir / "stage");
    if (!options.only.empty()) {
        std::erase_if(jobs, [&](const PictureJob& job) {
            return std::find(options.only.begin(), options.only.end(), job.name) == options.only.end();
        });
    }
    std::atomic<std::size_t> nextJob { 0 };
    std::atomic<bool> allOk { true };
    auto worker = [&] {
        // The atomic step hands each index to one worker; after the last job the counter just runs
        // past the end.
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            if (!runPictureJob(jobs[i], options.dataDir, options.contactDir)) {
                allOk = false;
            }
        }
    };
    unsigned count = options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // Three jobs on sixteen hardware threads start three workers; an empty list still starts one,
    // which finds nothing to do.
    count = std::min<unsigned>(count, static_cast<unsigned>(std::max<std::size_t>(1, jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back(worker);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (!options.contactDir.empty() && options.only.empty()) {
        for (int chapter = 1; chapter <= 2; ++chapter) {
            const std::string name = "preview_stage" + std::to_string(chapter) + ".png";
            try {
                if (!writePng(options.contactDir / name, stagePreview(chapter))) {
                    allOk = false;
                }
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "assetgen: cannot make the review picture %s: %s\n", name.c_str(), failure.what());
                allOk = false;
            }
        }
    }
    return allOk;
}

} // namespace assetgen
