// Font faces through FreeType and cairo-ft; one FreeType library per drawing thread.
#include "Text.h"

#include "Failure.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>

namespace assetgen {

namespace {

// The faces of one thread; cairo keeps its own reference to each FreeType face.
class ThreadFonts {
public:
    // FreeType needs a lock when threads open or close faces on one shared library, so each thread
    // has a library of its own.
    ThreadFonts() { FT_Init_FreeType(&m_library); }
    ~ThreadFonts()
    {
        for (cairo_font_face_t* face : m_faces) {
            if (face != nullptr) {
                cairo_font_face_destroy(face);
            }
        }
        // Each FreeType face is released with its cairo face. The library is left to the end
        // of the process: cairo's own font cache may still hold faces made from it.
    }
    // A copy would release the same cairo faces a second time.
    ThreadFonts(const ThreadFonts&) = delete;
    ThreadFonts& operator=(const ThreadFonts&) = delete;

    cairo_font_face_t* face(Face which)
    {
        // A reference, so the assignment below fills the cache. The enumerator is the index, so a
        // fifth Face would need a larger array.
        cairo_font_face_t*& slot = m_faces[static_cast<std::size_t>(which)];
        if (slot != nullptr) {
            return slot;
        }
        FT_Face ftFace = nullptr;
        // A failed open throws with the slot still null, so the next request tries the file again.
        if (FT_New_Face(m_library, faceFile(which), 0, &ftFace) != 0) {
            throw AssetFailure(std::string("cannot open the font ") + faceFile(which));
        }
        slot = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        static const cairo_user_data_key_t key {};
        // cairo does not take over the FT_Face it is given. Tying its release to the cairo face
        // keeps it alive while cairo can still load glyphs from it.
        cairo_font_face_set_user_data(slot, &key, ftFace, [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
        return slot;
    }

private:
    FT_Library m_library = nullptr;
    std::array<cairo_font_face_t*, 4> m_faces {};
};

ThreadFonts& threadFonts()
{
    thread_local ThreadFonts fonts;
    return fonts;
}

} // namespace

const char* faceFile(Face face)
{
    switch (face) {
    case Face::Sans:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::SansBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::Display:
        return "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";
    case Face::Hangul:
        return "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
    }
    return "";
}

void selectFace(cairo_t* cr, Face face, double size)
{
    cairo_set_font_face(cr, threadFonts().face(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, shapes and advances are not snapped to whole pixels and scale evenly with
    // the size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Uses the font already set on cr, so selectFace comes first. The height comes from the face, not
// the letters, so texts of one size centred at the same cy share a baseline.
TextBox measureText(cairo_t* cr, const std::string& utf8)
{
    cairo_text_extents_t text;
    cairo_font_extents_t font;
    cairo_text_extents(cr, utf8.c_str(), &text);
    cairo_font_extents(cr, &font);
    return { text.x_advance, font.ascent + font.descent, font.ascent };
}

void textPathCentred(cairo_t* cr, const std::string& utf8, double cx, double cy)
{
    const TextBox box = measureText(cr, utf8);
    // Down from the box top to the baseline: ascent 30, descent 10 and cy 50 give 50 - 20 + 30 =
    // 60.
    cairo_move_to(cr, cx - box.width / 2, cy - box.height / 2 + box.ascent);
    cairo_text_path(cr, utf8.c_str());
}

void drawCaption(cairo_t* cr, const std::string& utf8, double cx, double cy, Ink fill, Ink outline, double outlineWidth)
{
    cairo_save(cr);
    // cairo_save does not cover the path, so one left by the caller would be drawn along with the
    // text.
    cairo_new_path(cr);
    textPathCentred(cr, utf8, cx, cy);
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke lies half inside its path. An outline of 2.5 is stroked 5 wide, and the fill
        // painted after it covers the inner half.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
