// Fuzzes the message catalogue with arbitrary message-file bytes: every section the game reads is
// loaded from it and its texts looked up; none may crash, and every text that comes back is
// valid UTF-8.
#include "app/GGlobals.h"
#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"
#include "text/GMsgCenter.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// A data folder of its own, holding only the message file under test.
struct Folder {
    Folder()
    {
        std::filesystem::create_directories(root / "locale" / "text" / "en");
        engine::DataFolder::setRoot(root);
        DenGame::g_language = 1;
    }
    ~Folder() { std::filesystem::remove_all(root); }
    std::filesystem::path root
        = std::filesystem::temp_directory_path() / ("brushtrail-fuzz-messages-" + std::to_string(::getpid()));
};

bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    const engine::log::Capture quiet;
    std::ofstream(folder.root / DenGame::GMsgCenter::messageFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto* messages = DenGame::GMsgCenter::getInstance();
    for (const char* section : { "play_msg", "once_msg", "" }) {
        messages->loadMessageData(section);
        for (const char* key : { "busy", "msg1", "", "0" })
            if (!validUtf8(messages->getMsg(section, key)))
                std::abort();
    }
    DenGame::GMsgCenter::release();
    return 0;
}
